// The home page of the league website: the four division standings as the standings viewer
// orders and figures them, each with its pennant race drawn from the box scores, and the
// postseason in the viewer's own sentences; and the loading of the records it needs.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "almanac/site/html.h"
#include "savefile/catalogue.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "almanac/site/page.h"
#include "almanac/site/shown.h"
#include "almanac/site/state.h"
#include "pc/pc.h"
#include "pennantbook/pennantbook.h"
#include "pennantbook/texts.h"

namespace almanac::site {

static_assert(race_divisions == division_count && race_teams_max == division_size_max);

namespace {

// "AL EAST" as "AL East", for headings in running text: the league's letters, then each word
// with a capital first.
std::string division_title(int d) {
    std::string t = divisions[d].heading;
    for (std::size_t i = 3; i < t.size(); ++i)
        if (t[i - 1] != ' ') t[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
    return t;
}

// "al-east" for the AL East, the id of its part of the home page.
std::string section_id(int d) {
    std::string id = division_title(d);
    for (char& c : id) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

void standings_table(std::string& page, int d) {
    const division_info& info = divisions[d];
    const int league = d < 2 ? 0 : 1;
    const int count = division_team_count(info);
    const standings s = order_division(info.records, count);
    table_start(page, std::string(info.heading) + " standings", "standings");
    for (const char* h : {"Team Name", "Wins", "Losses", "Pct.", "GB"}) header_cell(page, h);
    close_header(page);
    for (int place = 0; place < count; ++place) {
        const record& r = info.records[s.order[place]];
        row_start(page, place == 0 ? "leader" : "");
        const team_name_text name = name_of(info.teams, r.team);
        const std::string text = name_text(name.text, std::strlen(name.text));
        if (static_cast<int>(r.team) < league_size(league)) {
            std::string html = "<a href=\"teams/";
            html += team_page(league, r.team);
            html += "\">";
            append_escaped(html, text);
            html += "</a>";
            row_header_html(page, html);
        } else {
            row_header_html(page, escaped(text));
        }
        data_cell(page, shown_number(r.wins));
        data_cell(page, shown_number(r.losses));
        data_cell(page, shown_avg(s.percentage[place]));
        data_cell(page, games_behind_text(s.behind[place]).text);
        row_end(page);
    }
    table_end(page);
}

// The postseason printout, read back from the printer stream, as headings and paragraphs: a line
// with no lower-case letter that opens a block (or that ends "Series:") heads what follows; the
// lines of a block between blank lines are one paragraph.
void postseason_html(std::string& page) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* printout = ::open_memstream(&text, &size);
    if (printout == nullptr) {
        unavailable(page, "The postseason could not be read.");
        return;
    }
    pc::redirect_printer(printout);
    print_postseason_records();
    std::fflush(printout);
    pc::redirect_printer(nullptr);
    const std::string all(text, size);
    std::fclose(printout);
    std::free(text);

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = name_text(all.data() + start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    std::string paragraph;
    const auto close_paragraph = [&] {
        if (paragraph.empty()) return;
        page += "<p>";
        append_escaped(page, paragraph);
        page += "</p>\n";
        paragraph.clear();
    };
    bool block_start = true;
    for (const std::string& line : lines) {
        if (line.empty()) {
            close_paragraph();
            block_start = true;
            continue;
        }
        const bool lower = std::any_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        const bool heading = (block_start && !lower && line.find(':') == std::string::npos) ||
                             (line.size() >= 7 && line.compare(line.size() - 7, 7, "Series:") == 0);
        if (heading) {
            close_paragraph();
            page += "<h3>";
            append_escaped(page, line);
            page += "</h3>\n";
        } else {
            if (!paragraph.empty()) paragraph += ' ';
            paragraph += line;
        }
        block_start = false;
    }
    close_paragraph();
}

}  // namespace

void load_records(site_state& st) {
    get_records();
    for (int league = 0; league < 2; ++league)
        if (st.files.division[league * 2] && st.files.division[league * 2 + 1]) st.team_games[league] = 0;
    for (int d = 0; d < division_count; ++d) {
        if (!st.files.division[d]) continue;
        const int league = d < 2 ? 0 : 1;
        for (int i = 0; i < division_team_count(divisions[d]); ++i) {
            const record& r = divisions[d].records[i];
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
        const division_info& info = divisions[d];
        r.drawn = true;
        r.count = division_team_count(info);
        r.lines.resize(static_cast<std::size_t>(r.count));
        const int league = d < 2 ? 0 : 1;
        for (int i = 0; i < r.count; ++i) {
            const unsigned team = info.records[i].team;
            r.team[i] = static_cast<int>(team);
            r.season[i] = info.records[i].wins + info.records[i].losses;
            const team_name_text name = name_of(info.teams, team);
            r.lines[static_cast<std::size_t>(i)].team = name_text(name.text, std::strlen(name.text));
            if (static_cast<int>(team) >= league_size(league)) continue;
            const auto found = st.team_by_key.find(box_score_key(team_name(info.teams[team]).text));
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
// divisions gets a point at its games behind, ordered as the standings order them. A tie moves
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
        r.last_game = number;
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
        for (int place = 0; place < s.count; ++place)
            r.lines[static_cast<std::size_t>(s.order[place])].points.push_back(
                {static_cast<int>(number), s.behind[place]});
    }
}

bool write_home(site_sink& out, const site_state& st) {
    std::string page;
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
    for (int d = 0; d < division_count; ++d) {
        page += "<section id=\"";
        page += section_id(d);
        page += "\">\n<h2>";
        page += divisions[d].heading;
        page += "</h2>\n";
        if (!st.files.division[d]) {
            unavailable(page, std::string("The ") + divisions[d].heading +
                                  " standings are unavailable: a team file or a records file up to basesave/" +
                                  divisions[d].records_file + " cannot be opened.");
        } else {
            standings_table(page, d);
            const race_state& r = st.races[d];
            if (!st.box_scores) {
                unavailable(page, "The pennant race is unavailable: basesave/boxscore cannot be opened.");
            } else {
                const std::int64_t last = r.overflow ? r.ends_at : r.last_game;
                // Each line is named with where it ends, in the standings' own words ("Iron Bay
                // Stokers (8)"), so the chart can be read against the table above it.
                std::vector<race_line> lines = r.lines;
                for (race_line& line : lines) {
                    if (line.points.empty()) continue;
                    line.team += " (";
                    line.team += games_behind_text(line.points.back().twice_behind).text;
                    line.team += ')';
                }
                page += race_chart(division_title(d) + " pennant race", lines, static_cast<int>(last));
                if (r.overflow) {
                    page += "<p>The chart ends after game ";
                    page += std::to_string(r.ends_at);
                    page += ": a team's wins or losses pass what a standings record holds.</p>\n";
                }
            }
        }
        page += "</section>\n";
    }
    page += "<section id=\"postseason\">\n<h2>Postseason</h2>\n";
    if (!st.files.postseason) unavailable(page, "The postseason is unavailable: a team file or a records file cannot be opened.");
    else postseason_html(page);
    page += "</section>\n<section id=\"teams\">\n<h2>Teams</h2>\n";
    for (int league = 0; league < 2; ++league) {
        page += "<h3>";
        page += league_name(league);
        page += "</h3>\n";
        if (!st.files.teams[league]) {
            unavailable(page, "The teams are unavailable: " + st.files.teams_missing[league] + ".");
            continue;
        }
        page += "<ul class=\"teams\">\n";
        for (int i = 0; i < league_size(league); ++i) {
            page += "<li>";
            link(page, "teams/" + team_page(league, i), team_utf8(league_teams(league)[i]));
            page += "</li>\n";
        }
        page += "</ul>\n";
    }
    page += "</section>\n<section>\n<h2>More</h2>\n<ul>\n<li><a href=\"games/index.html\">Every box score, by "
            "team</a></li>\n<li><a href=\"leaders.html\">This season's leaders</a></li>\n</ul>\n</section>\n";
    page_end(page);
    return out.file("index.html", page);
}


}  // namespace almanac::site
