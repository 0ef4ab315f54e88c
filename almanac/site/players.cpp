// The players of the league website: one page per player of either league's statistics files,
// with his seasons as the player viewer shows them, his grades or good pitches, his team and his
// game log from the box scores, and the A-Z index of them all. A player is an id of a file kind
// and league, and the records that stand for it are the ones the player viewer's lookups find.
#include "almanac/site/players.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include "almanac/messages.h"
#include "almanac/site/html.h"
#include "almanac/site/page.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "screen/player_words.h"

namespace almanac::site {

// ---- A player's records ----------------------------------------------------------------------------

std::string player_label(const league_model& m, const player_ref& p) {
    // Index 0 of the batters and pitchers holds this season's file. The lookup gives nullptr for
    // an id without a record there, such as a player found only in last season's file, and the id
    // is passed along so that the label can still be made; the overload called has to accept a
    // null record.
    if (p.kind == player_kind::batter) return player_label(m.batters[0][p.league].with_quals_id(p.id), p.id);
    return player_label(m.pitchers[0][p.league].with_quals_id(p.id), p.id);
}

namespace {

// A word list as UTF-8 text, without its last space.
std::string words_of(const char* list) {
    // The list has to end in a zero byte, because strlen sets how much of it is converted.
    std::string words = almanac::name_text(list, std::strlen(list));
    while (!words.empty() && words.back() == ' ') words.pop_back();
    // An empty list comes back as an empty string, and the callers put their own wording in its
    // place.
    return words;
}

}  // namespace

// The result is plain text, not HTML: pitcher_sections escapes it, and prints "none" when it is
// empty.
std::string pitch_words(const pqual& q) {
    char list[200];
    pitch_list_text(q, "trick", list, sizeof list);
    return words_of(list);
}

// One call gives one of the two lists, so batter_sections calls it twice, first for the good
// positions and then for the very good ones. As with pitch_words, the text is unescaped and may be
// empty.
std::string grade_words(const bqual& q, bool very_good) {
    char list[200];
    grade_list_text(q, very_good, list, sizeof list);
    return words_of(list);
}

// ---- The rows of a season ---------------------------------------------------------------------------

const char* const batter_headers[batter_columns] = {"Batter", "G",  "Avg", "Slugging", "AB", "R",  "H",   "2B", "3B",
                                                    "HR",     "RBI", "SB", "SB tries", "BB", "SO", "SH", "SF", "HBP", "E"};
// The order is the order in which pitcher_row writes its cells: the header cell, four figures,
// five counts, the innings and eight more counts make 19. A column added here needs its cell at
// the same place there. The first entry is for tables with a row per pitcher; a player's own page
// puts "Season" in its place.
const char* const pitcher_headers[pitcher_columns] = {"Pitcher", "W",  "L", "ERA", "Ratio", "G",  "Starts", "CG", "Sho", "Saves",
                                                      "IP",      "H",  "R", "ER",  "HR",    "BB", "SO",     "HB", "WP"};

// Writes a complete row, closing it too, unlike pitcher_row. The cells follow batter_headers: the
// header cell, three figures and the 15 counts of the loop make 19.
void batter_row(std::string& page, std::string_view header_html, const bstat& b) {
    row_start(page);
    row_header_html(page, header_html);
    data_cell(page, count_text(b.games).text);
    data_cell(page, average_text(b.average).text);
    data_cell(page, average_text(b.slugging).text);
    // A braced list in a range for needs a single element type, hence int{} around each field; the
    // sum is an int already. The steal tries are not stored but added up here: 30 stolen and 10
    // caught give 40 in the "SB tries" column.
    for (const int v : {int{b.at_bats}, int{b.runs}, int{b.hits}, int{b.doubles}, int{b.triples}, int{b.home_runs},
                        int{b.rbi}, int{b.stolen_bases}, b.stolen_bases + b.caught_stealing, int{b.walks},
                        int{b.strikeouts}, int{b.sacrifice_hits}, int{b.sacrifice_flies}, int{b.hit_by_pitch},
                        savefile::error_total(b)})
        data_cell(page, count_text(v).text);
    row_end(page);
}

// Leaves the row open, so that a caller can add cells of its own after the last figure. Each
// caller must therefore call row_end itself, as pitcher_sections does.
void pitcher_row(std::string& page, std::string_view header_html, const pstat& p) {
    row_start(page);
    row_header_html(page, header_html);
    data_cell(page, count_text(p.wins).text);
    data_cell(page, count_text(p.losses).text);
    data_cell(page, era_text(p.era).text);
    data_cell(page, era_text(p.ratio).text);
    for (const int v : {p.games, p.starts, p.complete_games, p.shutouts, p.saves}) data_cell(page, count_text(v).text);
    data_cell(page, innings_text(p.innings, innings_form::screen).text);
    for (const int v : {p.hits, p.runs, p.earned_runs, p.home_runs, p.walks, p.strikeouts, p.hit_batsmen, p.wild_pitches})
        data_cell(page, count_text(v).text);
}

// Stands in for a row of figures when the file was read but has no record of the player. It closes
// its row itself, so a caller that ends pitcher_row's rows must not do the same after this one.
void not_found_row(std::string& page, std::string_view header_html, std::size_t columns, const char* what) {
    row_start(page);
    row_header_html(page, header_html);
    page += "<td class=\"name\" colspan=\"";
    // The row header takes the first column, so a table of 19 columns gets a cell spanning 18.
    page += std::to_string(columns - 1);
    page += "\">";
    // The text goes in unescaped, so it has to be valid HTML already; the strings of missing_text
    // are.
    page += what;
    page += "</td>";
    row_end(page);
}

// Only for a season whose file was opened. A file that could not be read is reported by
// season_unavailable instead, and gets no row.
const char* missing_text(bool this_season) {
    return this_season ? "not in this season's statistics file" : "not in last season's statistics file";
}

namespace {

// The positions by their numbers in the statistics; the designated hitter (10) makes no errors.
constexpr struct {
    const char* label;
    // Used directly as the index into games_at and errors_at of a bstat.
    int number;
} positions[] = {{"C", 2}, {"1B", 3}, {"2B", 4}, {"3B", 5}, {"SS", 6}, {"LF", 7}, {"CF", 8}, {"RF", 9}, {"DH", 10}};

}  // namespace

// Gives nine games columns and then eight error columns, 17 in all, since the designated hitter
// has no "E" column. fielding_cells walks the same table with the same test, which keeps headers
// and cells in step; a change to one loop needs the same change in the other.
void fielding_headers(std::string& page) {
    for (const auto& p : positions) header_cell(page, std::string(p.label) + " G");
    for (const auto& p : positions)
        if (p.number < 10) header_cell(page, std::string(p.label) + " E");
}

void fielding_cells(std::string& page, const bstat& b) {
    for (const auto& p : positions) data_cell(page, count_text(b.games_at[p.number]).text);
    for (const auto& p : positions)
        if (p.number < 10) data_cell(page, count_text(b.errors_at[p.number]).text);
}

// Fills the eight columns from "decision" to "so" of a pitching log, in that order, in a row the
// caller has opened and will close. The five counts are all unsigned char, so the compiler does
// not notice two of them swapped in a call: runs come before earned runs, then hits, walks and
// strikeouts.
void pitching_line_cells(std::string& page, savefile::decision decision, float ip, unsigned char r, unsigned char er,
                         unsigned char h, unsigned char bb, unsigned char so) {
    const std::string mark = savefile::decision_mark(decision);
    // A pitcher without a decision still gets an empty cell; without it his other figures would
    // move one column to the left.
    if (mark.empty()) {
        page += "<td></td>";
    } else {
        page += "<td class=\"mark\">";
        append_escaped(page, mark);
        page += "</td>";
    }
    // The average is worked out for this one line from its innings and earned runs; it is not the
    // season's figure that pitcher_row shows.
    data_cell(page, line_era_text(savefile::earned_run_average(ip, er)).text);
    data_cell(page, innings_text(ip, innings_form::screen).text);
    for (const unsigned char v : {r, er, h, bb, so}) data_cell(page, count_text(v).text);
}

// ---- Links to a player ------------------------------------------------------------------------------

namespace {

// The order of every pair indexed by kind: 0 for batters, 1 for pitchers, in player_team and in
// by_kind of a roster.
int kind_index(player_kind k) { return k == player_kind::batter ? 0 : 1; }

// The entry has three meanings: -2 for an id with no page, -1 for a player who has a page but is
// on no roster, and 0 or more for the index of his team within the league.
int team_entry(const site_state& st, const player_ref& p) {
    const std::vector<std::int8_t>& teams = st.player_team[p.league][kind_index(p.kind)];
    // The tables are empty until set_up_players has filled them, and until then no player has a
    // page.
    if (teams.empty()) return -2;
    // The cast turns a negative id into an index in the upper half of the 65536 entries: -1 reads
    // entry 65535. set_up_players writes with the same cast, so both sides must change together.
    return teams[static_cast<std::uint16_t>(p.id)];
}

}  // namespace

bool has_player_page(const site_state& st, const player_ref& p) { return team_entry(st, p) >= -1; }
// Folds "no page" into "no team", so a caller needs to test only for a negative result. To tell
// the two apart, use has_player_page.
int team_of_player(const site_state& st, const player_ref& p) { return std::max(team_entry(st, p), -1); }

// Writes the link without asking whether the page exists. Callers either know that it does or go
// through player_name_html, which checks first and falls back to the bare name. `root` is "../" on
// a page one level down, giving "../players/" and the page's name.
void player_link_html(std::string& page, std::string_view root, const player_ref& p, std::string_view name) {
    page += "<a href=\"";
    page += root;
    page += "players/";
    page += player_page(p);
    page += "\">";
    append_escaped(page, name);
    page += "</a>";
}

void player_name_html(std::string& page, const site_state& st, std::string_view root, const player_ref& p, std::string_view name) {
    if (has_player_page(st, p)) player_link_html(page, root, p, name);
    else append_escaped(page, name);
}

std::string player_name_link(const site_state& st, std::string_view root, const player_ref& p, std::string_view name) {
    std::string html;
    player_name_html(html, st, root, p, name);
    return html;
}

// Shows the name as the box score has it, not the label of the player's page. Whether it becomes a
// link was settled earlier, when log_game matched the line and filled in the player.
void line_name_html(std::string& page, std::string_view root, const line_player& player, const char* name_field) {
    const std::string name = name_text(name_field, box_player_name_width);
    if (player.linked) player_link_html(page, root, player.ref, name);
    else append_escaped(page, name);
}

// ---- Box score lines --------------------------------------------------------------------------------

namespace {

// The key a box score line and a roster name are compared by: the first 30 characters as stored.
std::string_view line_key(const char* field) { return {field, strnlen(field, box_player_name_width)}; }

// The name this season's file gives the player, as stored; nullptr for none.
const char* stored_name(const league_model& m, const player_ref& p) {
    // An id is unique only within a kind and a league, so the kind decides which file is searched.
    // The pointer returned leads into the record itself, not to a copy.
    if (p.kind == player_kind::batter) {
        const batter_file_record* r = m.batters[0][p.league].with_quals_id(p.id);
        return r == nullptr ? nullptr : r->quals.player_name;
    }
    const pitcher_file_record* r = m.pitchers[0][p.league].with_quals_id(p.id);
    return r == nullptr ? nullptr : r->quals.player_name;
}

// Gives the player a log, if he has none yet, and files his name under this roster. Both maps hold
// indices into st.logs. A player with no record or no name in this season's file is skipped, so
// box score lines cannot be matched to him.
void add_roster_name(site_state& st, roster_names& names, const player_ref& p) {
    const char* name = stored_name(st.m, p);
    if (name == nullptr) return;
    const std::string_view key = line_key(name);
    if (key.empty()) return;  // an empty field names nobody
    // The index offered is the one the next log will get, and it is kept only if the player is
    // new. If another team's roster brought him in before, emplace leaves the map alone and
    // log->second is his existing log, so he has one log across all his teams.
    auto [log, added] = st.log_by_ref.emplace(player_key(p), static_cast<int>(st.logs.size()));
    if (added) st.logs.push_back({p, {}, {}});
    // A name already in the map keeps its first entry. If that entry belongs to a different
    // player, the name becomes -1 for good: two batters of one team stored under the same name
    // both go unmatched, rather than one getting the other's lines.
    auto [at, first] = names.by_kind[kind_index(p.kind)].emplace(key, log->second);
    // The same player in two slots is still one player.
    if (!first && at->second != log->second) at->second = -1;
}

// Returns an index into st.logs, or -1 when the line cannot be tied to one player: the team slot
// is out of range, the team has no roster, the name is on neither list, or several players of one
// kind share it.
int line_player_index(const site_state& st, int team_slot, const char* name_field, bool pitching) {
    if (team_slot < 0 || static_cast<std::size_t>(team_slot) >= st.teams.size()) return -1;
    const int roster = st.teams[static_cast<std::size_t>(team_slot)].roster;
    if (roster < 0) return -1;
    const roster_names& names = st.rosters[static_cast<std::size_t>(roster)];
    const std::string_view key = line_key(name_field);
    // The line's own kind is searched first and the other kind second, so a pitcher's batting line
    // finds him among the pitchers when no batter of the team has his name.
    for (const int kind : {pitching ? 1 : 0, pitching ? 0 : 1}) {
        const auto found = names.by_kind[kind].find(key);
        // A shared name's -1 is returned as well and ends the search: a name that two batters
        // share is not looked up among the pitchers.
        if (found != names.by_kind[kind].end()) return found->second;
    }
    return -1;
}

}  // namespace

// Must run once, before any log_game call and before pages are written. The steps depend on each
// other: pages are marked first, then teams are set for marked players only, then the roster names
// and their logs are made. It appends to st.players, so a second run would list every player
// twice.
void set_up_players(site_state& st) {
    for (int league = 0; league < 2; ++league) {
        for (const player_kind kind : {player_kind::batter, player_kind::pitcher}) {
            // One entry for each value of a 16-bit id, all starting as "no page".
            st.player_team[league][kind_index(kind)].assign(65536, -2);
        }
    }
    // Pages in the order of the site's list of players: by league, kind and id, unsigned as the
    // page names.
    for (const site_player& p : site_players(st)) {
        // From here on he counts as having a page, with no team known yet.
        st.player_team[p.ref.league][kind_index(p.ref.kind)][static_cast<std::uint16_t>(p.ref.id)] = -1;
        st.players.push_back(p.ref);
    }
    for (int league = 0; league < 2; ++league) {
        // Without the team file the league's players stay at -1; kind_and_team tests the same
        // flag, so it does not claim that they are on no roster.
        if (!st.files.teams[league]) continue;
        const league_view view = st.m.viewer_league(league);
        // The first team of the league whose roster holds him.
        for (int i = view.count - 1; i >= 0; --i) {
            // The teams are walked from last to first, so the lowest index is written last and
            // stays: a player in the rosters of teams 3 and 7 is given 7 and then 3.
            const teamstruct& t = view.teams[i];
            // Roster slots count from 1, and the last one is included.
            for (int slot = 1; slot <= roster_batter_slots; ++slot) {
                std::int8_t& team = st.player_team[league][0][static_cast<std::uint16_t>(t.batter_ids[slot])];
                // An id still at -2 has no record in the list of players and is left alone. Giving
                // it a team would make has_player_page true and produce links to a page that is
                // never written.
                if (team >= -1) team = static_cast<std::int8_t>(i);
            }
            for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
                std::int8_t& team = st.player_team[league][1][static_cast<std::uint16_t>(t.pitcher_ids[slot])];
                if (team >= -1) team = static_cast<std::int8_t>(i);
            }
        }
    }
    // The names of every league team's roster, for the box score lines.
    for (box_team& bt : st.teams) {
        // A box score team outside both leagues gets no roster here, and its lines stay unlinked.
        if (bt.league < 0) continue;
        const teamstruct& t = st.m.viewer_league(bt.league).teams[bt.index];
        roster_names names;
        for (int slot = 1; slot <= roster_batter_slots; ++slot)
            add_roster_name(st, names, {bt.league, player_kind::batter, t.batter_ids[slot]});
        for (int slot = 1; slot <= roster_pitcher_slots; ++slot)
            add_roster_name(st, names, {bt.league, player_kind::pitcher, t.pitcher_ids[slot]});
        // The index is taken before the push, so it is the place the names are about to fill.
        bt.roster = static_cast<int>(st.rosters.size());
        st.rosters.push_back(std::move(names));
    }
}

// The same lookup as log_game makes, but without counting or logging anything. The result is
// nullptr for a line that matches no single player, and otherwise points into st.logs.
const player_ref* box_line_player(const site_state& st, int team_slot, const char* name_field, bool pitching) {
    const int i = line_player_index(st, team_slot, name_field, pitching);
    return i < 0 ? nullptr : &st.logs[static_cast<std::size_t>(i)].ref;
}

// Matches every listed line of both teams to a player, notes him in `job` for the links of the
// game's page, and adds the line to his log. Log lines stand in the order of the calls, so games
// have to be passed in the order the logs should show. It changes st without a lock.
void log_game(site_state& st, const box_score& game, std::int64_t n, const int (&team)[2], game_page_job& job) {
    // A game past what a log line counts is linked but not logged; no file holds so many.
    const bool logged = n > 0 && n <= static_cast<std::int64_t>(UINT32_MAX);
    // The 0 is a filler that reaches no log, because both pushes below are guarded by `logged`.
    // This also means that a logged number is at least 1, which log_game_cells relies on.
    const auto game_number = static_cast<std::uint32_t>(logged ? n : 0);
    for (int s = 0; s < 2; ++s) {
        const batting_lines& b = game.batting[s];
        for (int i = 0; i < savefile::listed_batters(game, s); ++i) {
            // Counts every line, matched or not; unlinked_lines counts the unmatched ones among
            // them.
            ++st.box_lines;
            const int k = line_player_index(st, team[s], b.name[i], false);
            if (k < 0) {
                ++st.unlinked_lines;
                continue;
            }
            player_log& log = st.logs[static_cast<std::size_t>(k)];
            job.batting_players[s][i] = {true, log.ref};
            // The figures are given by position and most are of one small type, so a reordered
            // field would compile and show up in the wrong column.
            if (logged)
                log.batting.push_back({game_number, static_cast<unsigned char>(s), b.ab[i], b.r[i], b.h[i], b.rbi[i], b.hr[i],
                                       b.doubles[i], b.triples[i], b.sb[i], b.e[i]});
        }
        const pitching_lines& p = game.pitching[s];
        for (int j = 0; j < savefile::listed_pitchers(game, s); ++j) {
            ++st.box_lines;
            const int k = line_player_index(st, team[s], p.name[j], true);
            if (k < 0) {
                ++st.unlinked_lines;
                continue;
            }
            player_log& log = st.logs[static_cast<std::size_t>(k)];
            job.pitching_players[s][j] = {true, log.ref};
            // Stored as a plain byte in the log and cast back to savefile::decision when the row
            // is written.
            const auto decision = static_cast<unsigned char>(savefile::decision_of(p, j, savefile::decision_order::printout));
            if (logged)
                log.pitching.push_back({game_number, p.ip[j], static_cast<unsigned char>(s), decision, p.r[j], p.er[j], p.h[j],
                                        p.bb[j], p.so[j]});
        }
    }
}

// ---- A player's page ----------------------------------------------------------------------------------

namespace {

// A null result means that no roster gave the player a log; a log without lines means that he has
// one but no box score line matched him. game_log_section words the two cases differently.
const player_log* log_of(const site_state& st, const player_ref& p) {
    const auto found = st.log_by_ref.find(player_key(p));
    return found == st.log_by_ref.end() ? nullptr : &st.logs[static_cast<std::size_t>(found->second)];
}

// Which statistics file of the league holds a season, by its name below basesave/.
std::string statistics_file(const player_ref& p, bool this_season) {
    // The name ends in 'n' for this season or 'o' for last season, then the league's code. It is
    // only shown in messages; nothing is opened here.
    std::string name = p.kind == player_kind::batter ? "basesave/batters." : "basesave/pitchers.";
    name += this_season ? 'n' : 'o';
    name += league_code(p.league);
    return name;
}

bool season_loaded(const site_state& st, const player_ref& p, bool this_season) {
    const loaded& f = st.files;
    if (p.kind == player_kind::batter) return this_season ? f.new_batters[p.league] : f.old_batters[p.league];
    return this_season ? f.new_pitchers[p.league] : f.old_pitchers[p.league];
}

// Writes one notice for each season whose file could not be read, so there may be none, one or
// two. The tables that follow leave those seasons out.
void season_unavailable(std::string& page, const site_state& st, const player_ref& p) {
    for (const bool this_season : {true, false}) {
        if (season_loaded(st, p, this_season)) continue;
        unavailable(page, std::string(this_season ? "The figures of this season" : "The figures of last season") + " are unavailable: " +
                              statistics_file(p, this_season) + " cannot be opened.");
    }
}

const char* season_name(bool this_season) { return this_season ? "This season" : "Last season"; }

void batter_sections(std::string& page, const site_state& st, const player_ref& p, const std::string& name) {
    page += "<h2>Batting</h2>\n";
    season_unavailable(page, st, p);
    const slot_player<batter_file_record, bstat> seasons[2] = {batter_of(st.m, p.league, p.id, true),
                                                               batter_of(st.m, p.league, p.id, false)};
    // `shown` says that the season's file was read, and a null `stats` that the player is not in
    // it. So a season has three outcomes: no row, a row saying he is not in the file, or his
    // figures.
    const bool shown[2] = {season_loaded(st, p, true), season_loaded(st, p, false)};
    if (shown[0] || shown[1]) {
        table_start(page, name + ": batting");
        header_cell(page, "Season", true);
        // Starts at 1 because "Season" has just taken the place of the first header, "Batter".
        for (std::size_t c = 1; c < std::size(batter_headers); ++c) header_cell(page, batter_headers[c]);
        close_header(page);
        for (const int s : {0, 1}) {
            if (!shown[s]) continue;
            if (seasons[s].stats == nullptr) not_found_row(page, season_name(s == 0), std::size(batter_headers), missing_text(s == 0));
            else batter_row(page, season_name(s == 0), *seasons[s].stats);
        }
        table_end(page);
    }
    page += "<h2>Fielding</h2>\n";
    // Unlike batting, a season without his record gets no row here, so the table is written only
    // if at least one season has figures.
    if ((shown[0] && seasons[0].stats != nullptr) || (shown[1] && seasons[1].stats != nullptr)) {
        table_start(page, name + ": fielding");
        header_cell(page, "Season", true);
        fielding_headers(page);
        close_header(page);
        for (const int s : {0, 1}) {
            if (!shown[s] || seasons[s].stats == nullptr) continue;
            row_start(page);
            row_header_html(page, season_name(s == 0));
            fielding_cells(page, *seasons[s].stats);
            row_end(page);
        }
        table_end(page);
    } else {
        page += "<p>No fielding figures.</p>\n";
    }
    if (seasons[0].named != nullptr) {
        page += "<p>Fielding grades this season: good at ";
        // The two lists come from separate calls, and each may be empty on its own.
        const std::string good = grade_words(seasons[0].named->quals, false), very = grade_words(seasons[0].named->quals, true);
        append_escaped(page, good.empty() ? "no position" : good);
        page += "; very good at ";
        append_escaped(page, very.empty() ? "no position" : very);
        page += ".</p>\n";
    }
}

void pitcher_sections(std::string& page, const site_state& st, const player_ref& p, const std::string& name) {
    page += "<h2>Pitching</h2>\n";
    season_unavailable(page, st, p);
    const slot_player<pitcher_file_record, pstat> seasons[2] = {pitcher_of(st.m, p.league, p.id, true),
                                                                pitcher_of(st.m, p.league, p.id, false)};
    const bool shown[2] = {season_loaded(st, p, true), season_loaded(st, p, false)};
    if (shown[0] || shown[1]) {
        table_start(page, name + ": pitching");
        header_cell(page, "Season", true);
        for (std::size_t c = 1; c < std::size(pitcher_headers); ++c) header_cell(page, pitcher_headers[c]);
        close_header(page);
        for (const int s : {0, 1}) {
            if (!shown[s]) continue;
            if (seasons[s].stats == nullptr) {
                not_found_row(page, season_name(s == 0), std::size(pitcher_headers), missing_text(s == 0));
                // not_found_row has already closed its row, so the row_end below must be skipped.
                continue;
            }
            pitcher_row(page, season_name(s == 0), *seasons[s].stats);
            // Closes the row that pitcher_row left open.
            row_end(page);
        }
        table_end(page);
    }
    if (seasons[0].named != nullptr) {
        const std::string pitches = pitch_words(seasons[0].named->quals);
        page += "<p>Good pitches this season: ";
        append_escaped(page, pitches.empty() ? "none" : pitches);
        page += ".</p>\n";
    }
}

// The game, the opponent (at or against) and the result, the first cells of a game log's row.
void log_game_cells(std::string& page, const site_state& st, std::uint32_t n, int side) {
    row_start(page);
    std::string game = "<a href=\"../games/";
    game += game_page(n);
    game += "\">Game ";
    game += std::to_string(n);
    game += "</a>";
    row_header_html(page, game);
    // Games are numbered from 1, so game 1 is st.games[0]; a number of 0 would wrap around to an
    // index far out of range.
    const game_summary& g = st.games[n - 1];
    page += "<td class=\"name\">";
    page += side == 0 ? "at " : "vs. ";
    // The opponent is the other side: for a visiting player (side 0) it is team[1], written after
    // "at".
    team_link_html(page, st, g.team[1 - side], "../");
    page += "</td>";
    const int ours = g.runs[side], theirs = g.runs[1 - side];
    // The player's team comes first in the score: with runs of 3 for the visitors and 5 for the
    // home team, a visitor's row reads "L 3-5" and a home player's "W 5-3".
    std::string result = ours > theirs ? "W " : ours < theirs ? "L " : "T ";
    result += count_text(ours).text;
    result += '-';
    result += count_text(theirs).text;
    text_cell(page, result);
}

void game_log_section(std::string& page, const site_state& st, const player_ref& p, const std::string& name) {
    page += "<h2>Game log</h2>\n";
    // The lines are matched to the rosters of the team files by this season's names.
    if (!st.files.box_scores) {
        unavailable(page, "The game log is unavailable: basesave/boxscore cannot be opened.");
        return;
    }
    if (!st.files.teams[p.league]) {
        unavailable(page, "The game log is unavailable: " + st.files.teams_missing[p.league] + ".");
        return;
    }
    if (!season_loaded(st, p, true)) {
        unavailable(page, "The game log is unavailable: " + statistics_file(p, true) +
                              " cannot be opened, and the box score lines are matched by its names.");
        return;
    }
    const player_log* log = log_of(st, p);
    if (log == nullptr || (log->batting.empty() && log->pitching.empty())) {
        page += log == nullptr ? "<p>He is on no roster, so no box score line is his.</p>\n"
                               : "<p>No box score line of his team names him.</p>\n";
        return;
    }
    // Both tables can appear on one page: a pitcher whose batting lines were matched has batting
    // rows as well as pitching rows.
    if (!log->batting.empty()) {
        table_start(page, name + ": game log, batting", "lines");
        header_cell(page, "Game", true);
        header_cell(page, "Opponent", true);
        header_cell(page, "Result", true);
        for (const char* h : {"ab", "r", "h", "rbi", "hr", "2b", "3b", "sb", "e"}) header_cell(page, h);
        close_header(page);
        for (const batting_log_line& l : log->batting) {
            log_game_cells(page, st, l.game, l.side);
            // The order must stay that of the nine headers above.
            for (const unsigned char v : {l.ab, l.r, l.h, l.rbi, l.hr, l.doubles, l.triples, l.sb, l.e}) data_cell(page, count_text(v).text);
            row_end(page);
        }
        table_end(page);
    }
    if (!log->pitching.empty()) {
        table_start(page, name + ": game log, pitching", "lines");
        header_cell(page, "Game", true);
        header_cell(page, "Opponent", true);
        header_cell(page, "Result", true);
        // These eight headers are filled by pitching_line_cells, in its order.
        for (const char* h : {"decision", "era", "ip", "r", "er", "h", "bb", "so"}) header_cell(page, h);
        close_header(page);
        for (const pitching_log_line& l : log->pitching) {
            log_game_cells(page, st, l.game, l.side);
            pitching_line_cells(page, static_cast<savefile::decision>(l.decision), l.ip, l.r, l.er, l.h, l.bb, l.so);
            row_end(page);
        }
        table_end(page);
    }
}

// "American League batter" and his team, linked from a page below the top, or "on no roster";
// nothing of a team where the league's team file could not be read.
void kind_and_team(std::string& page, const site_state& st, const player_ref& p) {
    page += league_name(p.league);
    page += p.kind == player_kind::batter ? " batter" : " pitcher";
    if (!st.files.teams[p.league]) return;
    const int team = team_of_player(st, p);
    if (team < 0) {
        page += ", on no roster";
        return;
    }
    std::string href = "../teams/";
    href += team_page(p.league, team);
    page += ", ";
    link(page, href, team_utf8(st.m.viewer_league(p.league).teams[team]));
}

}  // namespace

void player_page_html(std::string& page, const site_state& st, const player_ref& p) {
    const std::string name = player_label(st.m, p);
    // The caller may pass the same string for page after page; clearing it drops the previous
    // player's text.
    page.clear();
    page_start(page, name, "../");
    page += "<p>";
    kind_and_team(page, st, p);
    page += ". <a href=\"index.html\">All players</a></p>\n";
    // kind_and_team says nothing of a team in this case, so the reason is given here.
    if (!st.files.teams[p.league]) unavailable(page, "His team is unavailable: " + st.files.teams_missing[p.league] + ".");
    if (p.kind == player_kind::batter) batter_sections(page, st, p, name);
    else pitcher_sections(page, st, p, name);
    game_log_section(page, st, p, name);
    page_end(page);
}

// ---- The index -----------------------------------------------------------------------------------------

namespace {

// The letter a name is filed under: its first letter A to Z in either case, "#" for any other start.
char index_letter(const std::string& name) {
    // An empty name is filed under "#", and so is one that starts with a byte outside ASCII, such
    // as an accented letter in UTF-8.
    const unsigned char c = name.empty() ? '#' : static_cast<unsigned char>(name[0]);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c);
    return '#';
}

std::string index_html(const site_state& st) {
    struct entry {
        std::string name;
        char letter;
        // The place in st.players, which still leads to the player after the entries have been
        // sorted.
        std::size_t player;
    };
    std::vector<entry> entries;
    entries.reserve(st.players.size());
    for (std::size_t k = 0; k < st.players.size(); ++k) {
        std::string name = player_label(st.m, st.players[k]);
        const char letter = index_letter(name);
        entries.push_back({std::move(name), letter, k});
    }
    // By letter ("#" first), then by name; one name's players in league, kind and id order.
    std::stable_sort(entries.begin(), entries.end(), [](const entry& a, const entry& b) {
        // '#' comes before 'A' in ASCII, which puts the other names first. Within a letter, names
        // are compared byte by byte, so those starting with a small letter follow all those
        // starting with the capital.
        if (a.letter != b.letter) return a.letter < b.letter;
        return a.name < b.name;
    });
    std::string page;
    page_start(page, "Players", "../");
    if (entries.empty()) {
        page += "<p>No player is in the statistics files.</p>\n";
        page_end(page);
        return page;
    }
    page += "<p>";
    page += std::to_string(entries.size());
    page += entries.size() == 1 ? " player" : " players";
    page += " of both leagues' statistics files, this season's and last, by name.</p>\n";
    for (int league = 0; league < 2; ++league) {
        if (st.files.teams[league]) continue;
        unavailable(page, std::string("The teams of the ") + league_name(league) + " are unavailable: " + st.files.teams_missing[league] + ".");
    }
    page += "<nav class=\"contents\" aria-label=\"Letters\">";
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // The entries are sorted by letter, so a change from the entry before marks a new letter.
        // Each letter in use gets one link, and letters without players get none.
        if (k > 0 && entries[k].letter == entries[k - 1].letter) continue;
        page += "<a href=\"#letter-";
        // "#" is spelled "other" in the anchor; the heading's id below is formed the same way, and
        // the two must agree for the link to work.
        page += entries[k].letter == '#' ? std::string("other") : std::string(1, entries[k].letter);
        page += "\">";
        page += entries[k].letter;
        page += "</a>";
    }
    page += "</nav>\n";
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const entry& e = entries[k];
        if (k == 0 || e.letter != entries[k - 1].letter) {
            // Each new letter closes the list of the one before; the last list is closed after the
            // loop. The early return for no entries ensures that there is one to close.
            if (k > 0) page += "</ul>\n";
            page += "<h2 id=\"letter-";
            page += e.letter == '#' ? std::string("other") : std::string(1, e.letter);
            page += "\">";
            page += e.letter;
            page += "</h2>\n<ul class=\"players\">\n";
        }
        const player_ref& p = st.players[e.player];
        page += "<li><a href=\"";
        // The index lies in players/ itself, so the page's name alone is the link.
        page += player_page(p);
        page += "\">";
        append_escaped(page, e.name);
        page += "</a>: ";
        kind_and_team(page, st, p);
        page += "</li>\n";
    }
    page += "</ul>\n";
    page_end(page);
    return page;
}

}  // namespace

// Writes the players' pages on up to `threads` threads, this one included, and the index last. The
// threads share st without a lock, so set_up_players and all log_game calls must have finished,
// and out.file is called from several threads at once. Returns false if a file could not be
// written or a quit signal came.
bool write_players(site_sink& out, const site_state& st, unsigned threads) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const std::size_t total = st.players.size();
    const auto work = [&](bool main) {
        // Each thread has its own string and reuses it for all its pages.
        std::string page;
        for (;;) {
            // Hands each index to exactly one thread, so no page is written twice. At the end
            // every thread draws one number at or past the total and stops.
            const std::size_t k = next.fetch_add(1);
            if (k >= total || failed.load()) return;
            const player_ref& p = st.players[k];
            player_page_html(page, st, p);
            // A quit signal is handled like a failed write: the flag stops the other threads when
            // they draw their next page, while a page already begun is still finished.
            if (!out.file("players/" + player_page(p), page) || quit_signal() != 0) {
                failed = true;
                return;
            }
            // Only the calling thread reports, and only when it happens to draw a multiple of 256.
            // The index comes from the shared counter, so the figure covers the work of all
            // threads.
            if (main && k % 256 == 0) progress("player pages", static_cast<std::int64_t>(k), static_cast<std::int64_t>(total));
        }
    };
    std::vector<std::thread> helpers;
    try {
        // Counts from 1 because the calling thread is one of the workers; with 0 or 1 threads it
        // does all the work alone.
        for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work, false);
    } catch (const std::system_error&) {
        // The pages are then written by the threads that did start and this one.
    }
    work(true);
    // All helpers have to be done before the flag is read and before the function returns, since
    // they use its local variables.
    for (std::thread& t : helpers) t.join();
    if (failed.load()) return false;
    // The index is written only once every player's page has been, so all the pages it links to
    // exist by then.
    return out.file("players/index.html", index_html(st)) && quit_signal() == 0;
}

}  // namespace almanac::site
