// The box score pages of the league website: one page per game, as the box score viewer shows
// it (both teams' batting and pitching lines with the decisions, the line score with the winner
// marked), with totals rows, the decisions with each pitcher's record so far and the extra innings
// said, and the index of every game by team. A page is text, like the printed box score, and
// marks a line with more than one decision flag as the printout does.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "almanac/messages.h"
#include "almanac/site/html.h"
#include "almanac/site/page.h"
#include "almanac/site/players.h"
#include "almanac/site/state.h"
#include "savefile/rules.h"
#include "screen/figures.h"

namespace almanac::site {
namespace {

// Games go through two steps. take_game enters a game into the shared site state (team slots,
// summaries, pitchers' records, series and race) and gathers what its page needs in a job;
// game_page_html then builds the page from that job and the total alone. Games must be taken in
// order from number 1, because records accumulate and summaries are looked up by number. A team
// gets its slot in the state's list when its box score key is first seen, and keeps it. The index
// comes last, once every game is in the state.
int box_team_of(site_state& st, const char* name_field) {
    const std::string key = box_score_key(name_field);
    const auto found = st.team_by_key.find(key);
    if (found != st.team_by_key.end()) return found->second;
    box_team t;
    t.name = name_text(name_field, box_team_name_width);
    st.teams.push_back(std::move(t));
    const int slot = static_cast<int>(st.teams.size()) - 1;
    st.team_by_key.emplace(key, slot);
    return slot;
}

// A line's name, linked to its player's page where the line was matched to one.
void line_name(std::string& page, const line_player& player, const char* field) {
    std::string header;
    line_name_html(header, "../", player, field);
    row_header_html(page, header);
}

// The header names, the cells of a line and the sums are three lists in the same order; a column
// added to one must be added to the others, and the size of the totals array with them.
void batting_table(std::string& page, const game_page_job& job, int s, const std::string& team) {
    const box_score& game = job.game;
    table_start(page, team + " batting", "lines");
    for (const char* h : {"Batter", "ab", "r", "h", "rbi", "hr", "2b", "3b", "sb", "e"}) header_cell(page, h);
    close_header(page);
    const batting_lines& b = game.batting[s];
    for (int i = 0; i < savefile::listed_batters(game, s); ++i) {
        row_start(page);
        line_name(page, job.batting_players[s][i], b.name[i]);
        for (const unsigned char v : {b.ab[i], b.r[i], b.h[i], b.rbi[i], b.hr[i], b.doubles[i], b.triples[i], b.sb[i], b.e[i]})
            data_cell(page, count_text(v).text);
        row_end(page);
    }
    // The lines listed, added up.
    int totals[9] = {};
    // The sums are ints because the stored counts are single bytes, and a team's total could pass
    // 255. The column counter k starts again at 0 for each batter.
    for (int i = 0; i < savefile::listed_batters(game, s); ++i) {
        int k = 0;
        for (const unsigned char v : {b.ab[i], b.r[i], b.h[i], b.rbi[i], b.hr[i], b.doubles[i], b.triples[i], b.sb[i], b.e[i]})
            totals[k++] += v;
    }
    footer_start(page);
    row_start(page, "totals");
    row_header_html(page, "Totals");
    for (const int v : totals) data_cell(page, count_text(v).text);
    row_end(page);
    footer_end(page);
}

void pitching_table(std::string& page, const game_page_job& job, int s, const std::string& team) {
    const box_score& game = job.game;
    table_start(page, team + " pitching", "lines");
    for (const char* h : {"Pitcher", "decision", "era", "ip", "r", "er", "h", "bb", "so"}) header_cell(page, h);
    close_header(page);
    const pitching_lines& p = game.pitching[s];
    for (int j = 0; j < savefile::listed_pitchers(game, s); ++j) {
        row_start(page);
        line_name(page, job.pitching_players[s][j], p.name[j]);
        // The decision is chosen in the printout's order, the same as in count_decisions, so this
        // cell and the decisions line name the same decision for a pitcher.
        pitching_line_cells(page, savefile::decision_of(p, j, savefile::decision_order::printout), p.ip[j], p.r[j], p.er[j],
                            p.h[j], p.bb[j], p.so[j]);
        row_end(page);
    }
    // The lines listed, added up: the innings as innings add up, no decision and no ERA.
    const int listed = savefile::listed_pitchers(game, s);
    // Runs, earned runs, hits, walks and strikeouts, in the order of the last five columns.
    int totals[5] = {};
    for (int j = 0; j < listed; ++j) {
        int k = 0;
        for (const unsigned char v : {p.r[j], p.er[j], p.h[j], p.bb[j], p.so[j]}) totals[k++] += v;
    }
    footer_start(page);
    row_start(page, "totals");
    row_header_html(page, "Totals");
    // Empty cells under decision and era, so that the innings total falls in the ip column.
    page += "<td></td><td></td>";
    data_cell(page, innings_text(savefile::innings_sum(p, listed), innings_form::screen).text);
    for (const int v : totals) data_cell(page, count_text(v).text);
    row_end(page);
    footer_end(page);
}

// "W: name (12-5), L: name (8-9), SV: name (3)": the wins first, then the losses, then the saves,
// each pitcher with his record up to and including the game. Nothing when no line has a decision.
void decisions_line(std::string& page, const game_page_job& job) {
    // Built apart from the page, so that a game without decisions leaves no empty paragraph.
    std::string html;
    // The outer loop groups by kind of decision. Within a kind, the entries keep the order
    // count_decisions gave them: the away side first, then by line.
    for (const savefile::decision d : {savefile::decision::win, savefile::decision::loss, savefile::decision::save}) {
        for (const game_decision& entry : job.decisions) {
            if (entry.decision != d) continue;
            if (!html.empty()) html += ", ";
            html += savefile::decision_letters(d);
            html += ": ";
            line_name_html(html, "../", job.pitching_players[entry.side][entry.line], job.game.pitching[entry.side].name[entry.line]);
            html += " (";
            // A save shows the saves alone; a win or a loss shows both wins and losses.
            html += d == savefile::decision::save ? std::to_string(entry.record.saves)
                                                  : won_lost_text(entry.record.wins, entry.record.losses);
            html += ')';
        }
    }
    if (html.empty()) return;
    page += "<p class=\"decisions\">";
    page += html;
    page += "</p>\n";
}

// The key a pitcher's decisions are counted by: his team's place and his 30-character name.
std::string pitcher_key(int team, const char (&name)[box_player_name_width]) {
    // The colon keeps the team number apart from a name that begins with a digit: team 1 with "2X"
    // gives "1:2X", and team 12 with "X" gives "12:X". Pitchers of the same name on two teams are
    // counted apart.
    std::string key = std::to_string(team);
    key += ':';
    key.append(name, savefile::field_length(name, box_player_name_width));
    return key;
}

// The decisions of the game's lines, each pitcher's record moved on by it.
void count_decisions(site_state& st, game_page_job& job, const game_summary& g) {
    // Regular season decisions have one tally and all other games another, so a postseason win
    // does not add to a regular season record.
    auto& records = st.pitcher_decisions[g.kind.type == game_type::regular ? 0 : 1];
    for (int s = 0; s < 2; ++s) {
        const pitching_lines& p = job.game.pitching[s];
        for (int j = 0; j < savefile::listed_pitchers(job.game, s); ++j) {
            const savefile::decision d = savefile::decision_of(p, j, savefile::decision_order::printout);
            if (d == savefile::decision::none) continue;
            // A reference into the shared tally, so the increment below carries over to the
            // pitcher's later games. Lines without a decision were skipped above and make no
            // entry.
            decision_record& r = records[pitcher_key(g.team[s], p.name[j])];
            ++(d == savefile::decision::win ? r.wins : d == savefile::decision::loss ? r.losses : r.saves);
            // Recorded after the increment, so the game itself is included: a pitcher at 11-5 who
            // wins is listed as 12-5.
            job.decisions.push_back({d, s, j, r});
        }
    }
}

void line_score_table(std::string& page, const box_score& game, const std::string (&names)[2]) {
    const int last = savefile::game_length(game);
    // At most 20 innings get columns of their own, and a longer game adds only its last one. A
    // game of 23 innings shows 1 to 20 and then 23; innings 21 and 22 are left out, though the R
    // column still counts their runs.
    const int shown = last > 20 ? 20 : last;
    // The winner's row is the one the line score picks out (the away row on a tie).
    const int marked = game.runs[0] >= game.runs[1] ? 0 : 1;
    table_start(page, "Line score", "line-score");
    header_cell(page, "Team");
    for (int n = 1; n <= shown; ++n) header_cell(page, count_text(n).text);
    if (last > 20) header_cell(page, count_text(last).text);
    for (const char* h : {"R", "H", "E"}) header_cell(page, h);
    close_header(page);
    for (int s = 0; s < 2; ++s) {
        row_start(page, s == marked ? "winner" : "");
        std::string head = escaped(names[s]);
        // On a tie the away row keeps the winner style, but neither row gets the word.
        if (s == marked && game.runs[0] != game.runs[1]) head += " <span class=\"mark\">(winner)</span>";
        row_header_html(page, head);
        // Innings are indexed from 1 here, by their own number.
        for (int n = 1; n <= shown; ++n) data_cell(page, count_text(game.innings[n][s]).text);
        // The same test as for the header, so that the cells stay under their columns.
        if (last > 20) data_cell(page, count_text(game.innings[last][s]).text);
        for (const unsigned char v : {game.runs[s], game.hits[s], game.errors[s]}) data_cell(page, count_text(v).text);
        row_end(page);
    }
    table_end(page);
}

// The away team is names[0], so it comes before "at".
std::string game_title(const std::string (&names)[2], std::int64_t n) {
    std::string title = "Game ";
    title += std::to_string(n);
    title += ": ";
    title += names[0];
    title += " at ";
    title += names[1];
    return title;
}

// to_games is put before each page name and leads from the page being written to the games folder;
// it is empty when that page is in the folder itself.
void regular_list(std::string& page, const site_state& st, const std::vector<std::int64_t>& games, std::string_view to_games) {
    page += "<ul class=\"games\">\n";
    for (const std::int64_t n : games) {
        // Games are numbered from 1 and stored from 0, so game 1 is st.games[0]. This holds only
        // while take_game is called once for each number, in order.
        const game_summary& g = st.games[static_cast<std::size_t>(n - 1)];
        page += "<li><a href=\"";
        page += to_games;
        page += game_page(n);
        page += "\">Game ";
        page += std::to_string(n);
        page += "</a>: ";
        append_escaped(page, st.teams[static_cast<std::size_t>(g.team[0])].name);
        page += ' ';
        page += count_text(g.runs[0]).text;
        page += ", ";
        append_escaped(page, st.teams[static_cast<std::size_t>(g.team[1])].name);
        page += ' ';
        page += count_text(g.runs[1]).text;
        page += "</li>\n";
    }
    page += "</ul>\n";
}

}  // namespace

// A negative league marks a box score team that has no team page to link to, so its name is
// written as plain text. Otherwise root, which must end in a slash or be empty, leads from the
// page to the top of the site.
void team_link_html(std::string& page, const site_state& st, int slot, std::string_view root) {
    const box_team& t = st.teams[static_cast<std::size_t>(slot)];
    if (t.league < 0) {
        append_escaped(page, t.name);
        return;
    }
    std::string href(root);
    href += "teams/";
    href += team_page(t.league, t.index);
    link(page, href, t.name);
}

// Changes the shared state at nearly every step, so it must run for one game at a time, in the
// order played. What it returns is enough to build the page later.
game_page_job take_game(site_state& st, const box_score& game, std::int64_t n) {
    game_page_job job;
    job.game = game;
    job.number = n;
    for (int s = 0; s < 2; ++s) job.names[s] = name_text(game.team_name[s], box_team_name_width);
    // A braced list is evaluated from left to right, so a new away team gets its slot before a new
    // home team, and both before the game is classified.
    const game_summary g = {{box_team_of(st, game.team_name[0]), box_team_of(st, game.team_name[1])},
                            {game.runs[0], game.runs[1]},
                            st.classify.next(game)};
    // Made now, while the state is at hand, so that building the page does not need it.
    for (int s = 0; s < 2; ++s) team_link_html(job.team_links[s], st, g.team[s], "../");
    st.games.push_back(g);
    log_game(st, game, n, g.team, job);
    // Needs the summary's game type, to choose the tally, and its team slots, to make the
    // pitchers' keys.
    count_decisions(st, job, g);
    // A null result means the game belongs to no postseason series. The standing then stays empty,
    // and the page leaves out its series paragraph.
    if (const postseason_game* p = name_game(st, g, job.names, n)) {
        job.title = p->title;
        job.standing = p->standing;
    } else {
        job.title = game_title(job.names, n);
    }
    for (int s = 0; s < 2; ++s) {
        std::vector<std::int64_t>& list = st.teams[static_cast<std::size_t>(g.team[s])].games;
        // If both names lead to the same slot, the second pass finds n already at the end and does
        // not list the game twice.
        if (list.empty() || list.back() != n) list.push_back(n);
    }
    race_step(st, g, n);
    return job;
}

// Reads only the job and the total, never the site state. The page is cleared first, so a caller
// can use one buffer for many pages.
void game_page_html(std::string& page, const game_page_job& job, std::int64_t total) {
    const box_score& game = job.game;
    const std::int64_t n = job.number;
    page.clear();
    page_start(page, job.title, "../");
    page += "<nav class=\"pager\" aria-label=\"Games\">";
    // The first game has no previous link and the last has no next one, so no link points to a
    // page outside 1 to total.
    if (n > 1) link(page, game_page(n - 1), "Previous game");
    if (n < total) link(page, game_page(n + 1), "Next game");
    link(page, "index.html", "All games");
    page += "</nav>\n";
    if (!job.standing.empty()) {
        page += "<p class=\"series\">";
        append_escaped(page, job.standing);
        page += ". Game ";
        page += std::to_string(n);
        page += " of the box scores; <a href=\"../postseason.html\">the postseason</a>.</p>\n";
    }
    page += "<p>";
    page += job.team_links[0];
    page += ' ';
    page += count_text(game.runs[0]).text;
    page += ", ";
    page += job.team_links[1];
    page += ' ';
    page += count_text(game.runs[1]).text;
    const int length = savefile::game_length(game);
    if (length > 9) {
        page += " <span class=\"mark\">(";
        page += std::to_string(length);
        page += " innings)</span>";
    }
    page += "</p>\n";
    decisions_line(page, job);
    line_score_table(page, game, job.names);
    // Side 0 is the away team and side 1 the home team, so 1 - s is the opponent.
    for (int s = 0; s < 2; ++s) {
        page += "<h2>";
        append_escaped(page, job.names[s]);
        page += s == 0 ? ": Away Team (against the " : ": Home Team (against the ";
        append_escaped(page, job.names[1 - s]);
        page += ")</h2>\n";
        batting_table(page, job, s, job.names[s]);
        pitching_table(page, job, s, job.names[s]);
    }
    page_end(page);
}

bool write_game(site_sink& out, site_state& st, const box_score& game, std::int64_t n) {
    const game_page_job job = take_game(st, game, n);
    game_page_html(st.page, job, st.m.games);
    return out.file("games/" + game_page(n), st.page);
}

void game_list(std::string& page, const site_state& st, const std::vector<std::int64_t>& games, std::string_view to_games) {
    std::vector<std::int64_t> regular, postseason;
    // Splits the list without changing its order, so each part still runs as the games were
    // played.
    for (const std::int64_t n : games) (postseason_game_of(st, n) != nullptr ? postseason : regular).push_back(n);
    // Without postseason games there is no heading at all. With them, the regular season gets its
    // heading only if it has games, so no heading stands over an empty list.
    if (postseason.empty()) {
        regular_list(page, st, regular, to_games);
        return;
    }
    if (!regular.empty()) {
        page += "<h3>Regular season</h3>\n";
        regular_list(page, st, regular, to_games);
    }
    page += "<h3>Postseason</h3>\n";
    postseason_list(page, st, postseason, to_games);
}

// Must run after the last game is taken, since it reads the finished game lists of all teams. Each
// game is listed under both of its teams.
bool write_game_index(site_sink& out, site_state& st) {
    std::string page;
    page_start(page, "Box scores by team", "../");
    // An unavailable file and a season without games are told apart, as both would leave the list
    // empty. The page is written in either case, so links to it still work.
    if (!st.files.box_scores) {
        unavailable(page, "The box scores are unavailable: basesave/boxscore cannot be opened.");
    } else if (st.games.empty()) {
        page += "<p>No game has been played yet.</p>\n";
    } else {
        page += "<p>";
        page += std::to_string(st.games.size());
        page += st.games.size() == 1 ? " game" : " games";
        page += " in the order they were played; each team's games below, the regular season's and the postseason's "
                "apart. <a href=\"../postseason.html\">The postseason</a> lists its series.</p>\n";
        // Teams come in slot order, and the slot is also the heading's id, so a link to a team's
        // section must use the same number.
        for (std::size_t slot = 0; slot < st.teams.size(); ++slot) {
            const box_team& t = st.teams[slot];
            if (t.games.empty()) continue;
            page += "<h2 id=\"team-";
            page += std::to_string(slot);
            page += "\">";
            append_escaped(page, t.name);
            page += "</h2>\n";
            // The index lies in the games folder itself, so its links need no prefix.
            game_list(page, st, t.games, "");
        }
    }
    page_end(page);
    return out.file("games/index.html", page);
}


}  // namespace almanac::site
