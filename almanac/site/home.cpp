// The home page of the league website: the four division standings as the standings viewer
// orders and figures them, with what the regular season's box scores add (home and away, runs,
// last ten, streak), each with its pennant race drawn from the box scores, and the
// postseason in the viewer's own sentences (league/postseason.h), each block a heading and its
// paragraphs.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "almanac/messages.h"
#include "almanac/site/html.h"
#include "almanac/site/page.h"
#include "almanac/site/state.h"
#include "league/postseason.h"
#include "league/standings.h"
#include "screen/figures.h"

namespace almanac::site {

std::string division_title(int d) {
    std::string t = division_names[d].heading;
    for (std::size_t i = 3; i < t.size(); ++i)
        if (t[i - 1] != ' ') t[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
    return t;
}

namespace {

// "al-east" for the AL East, the id of its part of the home page.
std::string section_id(int d) {
    std::string id = division_title(d);
    for (char& c : id) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

}  // namespace

int league_of(int d) { return division_names[d].league == savefile::league::nl ? 1 : 0; }

namespace {

// A won-lost record's cell, sorted by wins less losses.
void record_cell(std::string& page, std::int64_t wins, std::int64_t losses) {
    sorted_cell(page, won_lost_text(wins, losses), std::to_string(wins - losses));
}

// The columns the regular season's box scores give a team's row.
void tally_cells(std::string& page, const team_tally& t) {
    record_cell(page, t.home_wins, t.home_losses);
    record_cell(page, t.away_wins, t.away_losses);
    data_cell(page, std::to_string(t.runs_scored));
    data_cell(page, std::to_string(t.runs_allowed));
    const int last_ten = last_ten_wins(t);
    sorted_cell(page, won_lost_text(last_ten, t.recent_count - last_ten), std::to_string(last_ten));
    sorted_cell(page, streak_text(t), std::to_string(t.streak));
}

// The teams of the division whose won-lost record in the box scores is not the records file's,
// each "Name (box scores 80-82, records 81-81)".
void mismatch_note(std::string& page, const std::vector<std::string>& teams) {
    if (teams.empty()) return;
    std::string text = "The box scores do not agree with the records file for ";
    for (std::size_t k = 0; k < teams.size(); ++k) {
        if (k > 0) text += k + 1 == teams.size() ? " and " : ", ";
        text += teams[k];
    }
    text += ". Wins, Losses, Pct. and GB are the records file's, as the standings viewer shows them; the other "
            "columns are counted from the box scores.";
    page += "<p class=\"mismatch\">";
    append_escaped(page, text);
    page += "</p>\n";
}

void standings_table(std::string& page, const site_state& st, int d) {
    const int league = league_of(d);
    const league_view teams = st.m.viewer_league(league);
    const record* records = st.m.viewer_records.division[d];
    const standings s = st.m.viewer_standings(d);
    const bool box_scores = st.files.box_scores;
    table_start(page, std::string(division_names[d].heading) + " standings", "standings sortable");
    for (const char* h : {"Team Name", "Wins", "Losses", "Pct."}) header_cell(page, h);
    key_header_cell(page, "GB");
    if (box_scores)
        for (const char* h : {"Home", "Away", "RS", "RA", "L10", "Strk"}) header_cell(page, h);
    close_header(page);
    std::vector<std::string> mismatches;
    for (int place = 0; place < s.count; ++place) {
        const record& r = records[s.order[place]];
        row_start(page, place == 0 ? "leader" : "");
        const team_name_text name = team_name_of(teams, r.team);
        const std::string text = name_text(name.text, std::strlen(name.text));
        if (static_cast<int>(r.team) < teams.count) {
            std::string html = "<a href=\"teams/";
            html += team_page(league, r.team);
            html += "\">";
            append_escaped(html, text);
            html += "</a>";
            row_header_html(page, html);
        } else {
            row_header_html(page, escaped(text));
        }
        data_cell(page, count_text(r.wins).text);
        data_cell(page, count_text(r.losses).text);
        data_cell(page, percentage_text(s.percentage[place], percentage_form::screen).text);
        sorted_cell(page, games_behind_text(s.behind[place]).text, std::to_string(s.behind[place]), "key");
        if (box_scores) {
            const team_tally* found = tally_of_team(st, league, r.team);
            const team_tally t = found != nullptr ? *found : team_tally{};
            tally_cells(page, t);
            if (t.wins != r.wins || t.losses != r.losses)
                mismatches.push_back(text + " (box scores " + won_lost_text(t.wins, t.losses) + ", records " +
                                     won_lost_text(r.wins, r.losses) + ")");
        }
        row_end(page);
    }
    table_end(page);
    if (!box_scores) unavailable(page, "Home, away, runs, last ten and streak are unavailable: basesave/boxscore cannot be opened.");
    mismatch_note(page, mismatches);
}

// ---- The postseason -------------------------------------------------------------------------------

// A paragraph of the printed lines given, as the standings viewer builds them: each line without
// its trailing blanks, the lines joined by one space, an empty line left out.
void paragraph(std::string& page, std::initializer_list<std::string> lines) {
    std::string text;
    for (std::string line : lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (line.empty()) continue;
        if (!text.empty()) text += ' ';
        text += line;
    }
    if (text.empty()) return;
    page += "<p>";
    append_escaped(page, name_text(text.data(), text.size()));
    page += "</p>\n";
}

void heading(std::string& page, const char* text) {
    page += "<h3>";
    append_escaped(page, text);
    page += "</h3>\n";
}

// The lines of a list of teams (at most two), each built as the viewer builds it.
struct list_lines {
    std::string first, second;
};

list_lines lines_of(const team_list& list, const league_view& league) {
    list_lines lines;
    char text[postseason_line_size];
    for (int line = 0; line < name_line_count(list); ++line) {
        build_name_line({text, sizeof text}, list, line, league);
        (line == 0 ? lines.first : lines.second) = text;
    }
    return lines;
}

void tie_breaking_block(std::string& page, const site_state& st, int d) {
    const standings_files& files = st.m.viewer_records;
    const league_view league = st.m.viewer_league(league_of(d));
    heading(page, tie_breaking_heading(division_names[d].heading).text);
    const special_series& series = files.special[d];
    if (series.tie_breaking == 0) {
        paragraph(page, {no_series_sentence(files.playoffs[league_of(d)])});
        return;
    }
    const division_place place = {division_names[d].half, st.m.viewer_division_size(d)};
    const list_lines eliminated = lines_of(eliminated_teams(series, place), league);
    paragraph(page, {"ELIMINATED: " + eliminated.first, eliminated.second});
    const list_lines remaining = lines_of(remaining_teams(series, place), league);
    paragraph(page, {"REMAINING: " + remaining.first, remaining.second});
}

void playoff_block(std::string& page, const site_state& st, int league) {
    const standings_files& files = st.m.viewer_records;
    heading(page, league == 0 ? "AL PLAYOFFS" : "NL PLAYOFFS");
    if (files.playoffs[league].season_over == 0) {
        paragraph(page, {season_not_over});
        return;
    }
    char lines[2][postseason_line_size];
    for (int line = 0; line < 2; ++line)
        build_series_line({lines[line], sizeof lines[line]}, line, files.playoff_records[league], st.m.viewer_league(league),
                          files.series.playoffs_over != 0);
    paragraph(page, {lines[0], lines[1]});
}

void world_series_block(std::string& page, const site_state& st) {
    const standings_files& files = st.m.viewer_records;
    heading(page, "WORLD SERIES");
    if (files.series.playoffs_over == 0) {
        paragraph(page, {playoffs_not_completed});
        return;
    }
    char lines[2][postseason_line_size];
    for (int line = 0; line < 2; ++line)
        build_world_series_line({lines[line], sizeof lines[line]}, line, files.series_teams, st.m.viewer_league(0),
                                st.m.viewer_league(1));
    paragraph(page, {lines[0], lines[1]});
}

// ---- The parts of the page -------------------------------------------------------------------------

void race_section(std::string& page, const site_state& st, int d) {
    const race_state& r = st.races[d];
    if (!st.files.box_scores) {
        unavailable(page, "The pennant race is unavailable: basesave/boxscore cannot be opened.");
        return;
    }
    // The x axis runs over the season in team games: to the most games of a standings record.
    int season = 0;
    for (int i = 0; i < r.count; ++i) season = std::max(season, r.season[i]);
    // Each line is named with where it ends, in the standings' own words ("Iron Bay Stokers (8)"),
    // so the chart can be read against the table above it, and starts level before the first game.
    std::vector<race_line> lines = r.lines;
    for (race_line& line : lines) {
        if (line.points.empty()) continue;
        line.points.insert(line.points.begin(), race_point{0, 0});
        line.team += " (";
        line.team += games_behind_text(line.points.back().twice_behind).text;
        line.team += ')';
    }
    page += race_chart(division_title(d) + " pennant race", lines, season);
    if (r.overflow) {
        page += "<p>The chart ends after game ";
        page += std::to_string(r.ends_at);
        page += ": a team's wins or losses pass what a standings record holds.</p>\n";
    }
}

void division_section(std::string& page, const site_state& st, int d) {
    page += "<section id=\"";
    page += section_id(d);
    page += "\">\n<h2>";
    page += division_names[d].heading;
    page += "</h2>\n";
    if (!st.files.division[d]) {
        unavailable(page, std::string("The ") + division_names[d].heading +
                              " standings are unavailable: a team file or a records file up to basesave/" +
                              savefile::entry(division_names[d].records_file).name + " cannot be opened.");
    } else {
        standings_table(page, st, d);
        race_section(page, st, d);
    }
    page += "</section>\n";
}

void postseason_section(std::string& page, const site_state& st) {
    page += "<section id=\"postseason\">\n<h2>Postseason</h2>\n";
    if (!st.files.postseason) {
        unavailable(page, "The postseason is unavailable: a team file or a records file cannot be opened.");
    } else {
        for (int series = 0; series < series_count; ++series) postseason_sentences(page, st, series);
    }
    page += "<p><a href=\"postseason.html\">Every postseason game, series by series</a></p>\n</section>\n";
}

void teams_section(std::string& page, const site_state& st) {
    page += "<section id=\"teams\">\n<h2>Teams</h2>\n";
    for (int league = 0; league < 2; ++league) {
        page += "<h3>";
        page += league_name(league);
        page += "</h3>\n";
        if (!st.files.teams[league]) {
            unavailable(page, "The teams are unavailable: " + st.files.teams_missing[league] + ".");
            continue;
        }
        const league_view teams = st.m.viewer_league(league);
        page += "<ul class=\"teams\">\n";
        for (int i = 0; i < teams.count; ++i) {
            page += "<li>";
            link(page, "teams/" + team_page(league, i), team_utf8(teams.teams[i]));
            page += "</li>\n";
        }
        page += "</ul>\n";
    }
    page += "</section>\n";
}

}  // namespace

void postseason_sentences(std::string& page, const site_state& st, int series) {
    if (series >= 0 && series < division_count) tie_breaking_block(page, st, series);
    else if (series == playoff_series_id(0) || series == playoff_series_id(1)) playoff_block(page, st, series - playoff_series_id(0));
    else if (series == world_series_id) world_series_block(page, st);
}

void count_team_games(site_state& st) {
    for (int league = 0; league < 2; ++league)
        if (st.files.division[league * 2] && st.files.division[league * 2 + 1]) st.team_games[league] = 0;
    for (int d = 0; d < division_count; ++d) {
        if (!st.files.division[d]) continue;
        const int league = league_of(d);
        for (int i = 0; i < st.m.viewer_division_size(d); ++i) {
            const record& r = st.m.viewer_records.division[d][i];
            st.team_games[league] = std::max(st.team_games[league], r.wins + r.losses);
        }
    }
    for (int league = 0; league < 2; ++league)
        if (!(st.files.division[league * 2] && st.files.division[league * 2 + 1])) st.team_games[league] = -1;
}

void set_up_races(site_state& st) {
    for (int d = 0; d < division_count; ++d) {
        race_state& r = st.races[d];
        if (!st.files.division[d]) continue;
        const league_view teams = st.m.viewer_league(league_of(d));
        const record* records = st.m.viewer_records.division[d];
        r.drawn = true;
        r.count = st.m.viewer_division_size(d);
        r.lines.resize(static_cast<std::size_t>(r.count));
        for (int i = 0; i < r.count; ++i) {
            const unsigned team = records[i].team;
            r.team[i] = static_cast<int>(team);
            r.season[i] = records[i].wins + records[i].losses;
            const team_name_text name = team_name_of(teams, team);
            r.lines[static_cast<std::size_t>(i)].team = name_text(name.text, std::strlen(name.text));
            if (static_cast<int>(team) >= teams.count) continue;
            const auto found = st.team_by_key.find(box_score_key(team_name(teams.teams[team]).text));
            if (found == st.team_by_key.end()) continue;
            box_team& b = st.teams[static_cast<std::size_t>(found->second)];
            if (b.division < 0) {
                b.division = d;
                b.position = i;
            }
        }
    }
}

// The won-lost records of the divisions of the game's teams move on, and each team of those
// divisions gets a point at its games behind, ordered as the standings order them, at the games
// the division's teams have played (the most of any of them). A tie moves
// nothing. Only a team's regular season counts: once it has played the games of its standings
// record, its later games (tie-breaking series, playoffs, World Series) are left out, so the race
// ends where the standings stand. The counts stay within what a standings record holds (255).
void race_step(site_state& st, const game_summary& g, std::int64_t number) {
    if (g.runs[0] == g.runs[1]) return;
    const int winner = g.runs[0] > g.runs[1] ? 0 : 1;
    int touched[2] = {-1, -1};
    for (int side = 0; side < 2; ++side) {
        const box_team& t = st.teams[static_cast<std::size_t>(g.team[side])];
        if (t.division < 0) continue;
        race_state& r = st.races[t.division];
        if (!r.drawn || r.overflow) continue;
        if (r.wins[t.position] + r.losses[t.position] >= r.season[t.position]) continue;
        int& count = side == winner ? r.wins[t.position] : r.losses[t.position];
        if (count == 255) {
            r.overflow = true;
            r.ends_at = number - 1;
            continue;
        }
        ++count;
        touched[side] = t.division;
    }
    for (int side = 0; side < 2; ++side) {
        const int d = touched[side];
        if (d < 0 || (side == 1 && touched[0] == d)) continue;
        race_state& r = st.races[d];
        record records[division_size_max];
        for (int i = 0; i < r.count; ++i)
            records[i] = {static_cast<std::uint8_t>(r.team[i]), static_cast<std::uint8_t>(r.wins[i]),
                          static_cast<std::uint8_t>(r.losses[i])};
        const standings s = order_division(records, r.count);
        int played = 0;  // the x of the points: the most games a team of the division has played
        for (int i = 0; i < r.count; ++i) played = std::max(played, r.wins[i] + r.losses[i]);
        for (int place = 0; place < s.count; ++place)
            r.lines[static_cast<std::size_t>(s.order[place])].points.push_back({played, s.behind[place]});
    }
}

bool write_home(site_sink& out, site_state& st) {
    std::string& page = st.page;
    page.clear();
    page_start(page, "League standings and postseason", "");
    // A long page: its parts listed at the top.
    page += "<nav class=\"contents\" aria-label=\"On this page\">\n";
    for (int d = 0; d < division_count; ++d) {
        page += "<a href=\"#";
        page += section_id(d);
        page += "\">";
        page += division_title(d);
        page += "</a>\n";
    }
    page += "<a href=\"#postseason\">Postseason</a>\n<a href=\"#teams\">Teams</a>\n</nav>\n";
    for (int d = 0; d < division_count; ++d) division_section(page, st, d);
    postseason_section(page, st);
    teams_section(page, st);
    page += "<section>\n<h2>More</h2>\n<ul>\n<li><a href=\"games/index.html\">Every box score, by "
            "team</a></li>\n<li><a href=\"leaders.html\">This season's leaders</a></li>\n</ul>\n</section>\n";
    page_end(page);
    return out.file("index.html", page);
}

}  // namespace almanac::site
