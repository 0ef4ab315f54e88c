// The postseason named: what each game of a series is ("World Series, game 3"), where its series
// stands after it, and the postseason page, which lists the series in order with their games and
// the standings viewer's sentences on each. The wording is made once, when the run takes the
// game, and the game page, the games index, the team pages' game lists and the postseason page
// all give it as it was made. A series is never called won here: the standings viewer's sentences
// say who beat whom, from the postseason files, once those files say so.
#include <algorithm>
#include <string>
#include <vector>

#include "almanac/site/html.h"
#include "almanac/site/page.h"
#include "almanac/site/state.h"
#include "league/divisions.h"
#include "league/teams.h"
#include "screen/figures.h"

namespace almanac::site {
namespace {

// The series' tally after the game: each of the game's teams with its wins in the series as the
// classifier counted them, a team new to the series added at the end.
const series_tally& tally_game(site_state& st, const game_summary& g) {
    series_tally& t = st.series[g.kind.series];
    for (int s = 0; s < 2; ++s) {
        const auto at = std::find(t.team.begin(), t.team.end(), g.team[s]);
        if (at == t.team.end()) {
            t.team.push_back(g.team[s]);
            t.wins.push_back(g.kind.wins[s]);
        } else {
            t.wins[static_cast<std::size_t>(at - t.team.begin())] = g.kind.wins[s];
        }
    }
    return t;
}

const std::string& team_name_of(const site_state& st, int slot) { return st.teams[static_cast<std::size_t>(slot)].name; }

// "Marrow Tarpons lead the series 2-1" or "Series tied 1-1" for a series of two teams; for a
// division's tie-breaking series of more teams (or of teams the files do not name), each team's
// wins: "Series wins: Northgate Wolves 1, Glenrock Wrens 0, Pinecrest Bears 0".
std::string standing_text(const site_state& st, const game_summary& g, const series_tally& t) {
    const bool two_teams = g.kind.type != game_type::tie_break || (t.teams_known && t.team.size() == 2);
    std::string text;
    if (two_teams && g.team[0] != g.team[1]) {
        const int away = g.kind.wins[0], home = g.kind.wins[1];
        if (away == home) {
            text = "Series tied ";
        } else {
            text = team_name_of(st, g.team[away > home ? 0 : 1]);
            text += " lead the series ";
        }
        text += std::to_string(std::max(away, home));
        text += '-';
        text += std::to_string(std::min(away, home));
        return text;
    }
    text = "Series wins: ";
    for (std::size_t k = 0; k < t.team.size(); ++k) {
        if (k > 0) text += ", ";
        text += team_name_of(st, t.team[k]);
        text += ' ';
        text += std::to_string(t.wins[k]);
    }
    return text;
}

// One game of the postseason as an item of a list: its name, linked, the score and the series
// after it.
void postseason_item(std::string& page, const site_state& st, const postseason_game& p, std::string_view to_games) {
    const game_summary& g = st.games[static_cast<std::size_t>(p.number - 1)];
    page += "<li><a href=\"";
    page += to_games;
    page += game_page(p.number);
    page += "\">";
    append_escaped(page, p.label);
    page += "</a>: ";
    for (int s = 0; s < 2; ++s) {
        if (s == 1) page += ", ";
        append_escaped(page, team_name_of(st, g.team[s]));
        page += ' ';
        page += count_text(g.runs[s]).text;
    }
    page += " (";
    append_escaped(page, p.standing);
    page += ")</li>\n";
}

void series_table(std::string& page, const site_state& st, int series, const std::vector<const postseason_game*>& games) {
    table_start(page, series_name(series) + " games", "series");
    for (const char* h : {"Game", "Away", "R", "Home", "R", "Series after the game"}) header_cell(page, h, h[0] != 'R');
    close_header(page);
    for (const postseason_game* p : games) {
        const game_summary& g = st.games[static_cast<std::size_t>(p->number - 1)];
        row_start(page);
        std::string game = "<a href=\"games/";
        game += game_page(p->number);
        game += "\">Game ";
        game += std::to_string(g.kind.series_game);
        game += "</a>";
        row_header_html(page, game);
        for (int s = 0; s < 2; ++s) {
            text_cell(page, team_name_of(st, g.team[s]));
            data_cell(page, count_text(g.runs[s]).text);
        }
        text_cell(page, p->standing);
        row_end(page);
    }
    table_end(page);
}

}  // namespace

std::string series_name(int series) {
    if (series >= 0 && series < division_count) return division_title(series) + " tie-breaking series";
    if (series == playoff_series_id(0)) return "AL playoff";
    if (series == playoff_series_id(1)) return "NL playoff";
    return "World Series";
}

void set_up_series(site_state& st) {
    if (!st.files.postseason) return;
    for (int d = 0; d < division_count; ++d) {
        const special_series& s = st.m.viewer_records.special[d];
        if (s.tie_breaking == 0 || s.num_tied == 0 || s.num_tied > tied_teams_max) continue;
        const league_view league = st.m.viewer_league(division_names[d].league == savefile::league::nl ? 1 : 0);
        series_tally& t = st.series[d];
        t.teams_known = true;
        for (int k = 0; k < s.num_tied; ++k) {
            const auto found = s.tied_teams[k] < league.count
                                   ? st.team_by_key.find(box_score_key(team_name(league.teams[s.tied_teams[k]]).text))
                                   : st.team_by_key.end();
            // A tied team the files cannot name leaves the series' teams unknown.
            if (found == st.team_by_key.end()) {
                t = series_tally{};
                break;
            }
            if (std::find(t.team.begin(), t.team.end(), found->second) != t.team.end()) continue;
            t.team.push_back(found->second);
            t.wins.push_back(0);
        }
    }
}

const postseason_game* name_game(site_state& st, const game_summary& g, const std::string (&names)[2], std::int64_t n) {
    if (g.kind.series < 0 || g.kind.series >= series_count) return nullptr;
    postseason_game p;
    p.number = n;
    p.label = series_name(g.kind.series) + ", game " + std::to_string(g.kind.series_game);
    p.title = p.label + ": " + names[0] + " at " + names[1];
    p.standing = standing_text(st, g, tally_game(st, g));
    st.postseason.push_back(std::move(p));
    return &st.postseason.back();
}

const postseason_game* postseason_game_of(const site_state& st, std::int64_t n) {
    const auto at = std::lower_bound(st.postseason.begin(), st.postseason.end(), n,
                                     [](const postseason_game& p, std::int64_t number) { return p.number < number; });
    return at != st.postseason.end() && at->number == n ? &*at : nullptr;
}

void postseason_list(std::string& page, const site_state& st, const std::vector<std::int64_t>& games, std::string_view to_games) {
    page += "<ul class=\"games postseason\">\n";
    for (const std::int64_t n : games)
        if (const postseason_game* p = postseason_game_of(st, n)) postseason_item(page, st, *p, to_games);
    page += "</ul>\n";
}

bool write_postseason(site_sink& out, site_state& st) {
    std::string& page = st.page;
    page.clear();
    page_start(page, "Postseason", "");
    page += "<p>The series of the postseason in the order they are played: each division's tie-breaking series "
            "that was needed, the two league playoffs and the World Series, each with its games as the box "
            "scores hold them and the standings' own sentences on it.</p>\n";
    if (!st.files.postseason)
        unavailable(page, "The postseason records are unavailable: a team file or a records file cannot be opened.");
    if (!st.files.box_scores) unavailable(page, "The postseason games are unavailable: basesave/boxscore cannot be opened.");
    std::vector<const postseason_game*> games[series_count];
    for (const postseason_game& p : st.postseason) games[st.games[static_cast<std::size_t>(p.number - 1)].kind.series].push_back(&p);
    for (int series = 0; series < series_count; ++series) {
        const bool tie_break = series < division_count;
        if (tie_break && games[series].empty() && !(st.files.postseason && st.m.viewer_records.special[series].tie_breaking != 0))
            continue;
        page += "<section>\n<h2>";
        append_escaped(page, series_name(series));
        page += "</h2>\n";
        if (st.files.postseason) postseason_sentences(page, st, series);
        if (games[series].empty()) {
            if (st.files.box_scores) page += "<p>No game of this series is in the box scores.</p>\n";
        } else {
            series_table(page, st, series, games[series]);
        }
        page += "</section>\n";
    }
    page_end(page);
    return out.file("postseason.html", page);
}

}  // namespace almanac::site
