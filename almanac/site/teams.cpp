// The team pages of the league website, one per team: its place in the standings and its runs,
// its roster's statistics of this season and the last as the player viewer shows them, and its
// results game by game; and the page of
// this season's leaders of either league. A roster slot's player is the one the player viewer's
// lookups find for its id: the first record of the statistics file that carries it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "almanac/messages.h"
#include "almanac/site/html.h"
#include "almanac/site/page.h"
#include "almanac/site/players.h"
#include "almanac/site/players_list.h"
#include "almanac/site/state.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "screen/player_words.h"

namespace almanac::site {
namespace {

// ---- The tables of a team page ---------------------------------------------------------------------

// A roster slot's name, linked to the player's page.
std::string slot_name(const site_state& st, int league, player_kind kind, std::int16_t id, const std::string& label) {
    // Team pages are written under teams/, so a link to a player starts one folder up; the
    // leaders' page lies at the root and passes an empty prefix in the same call.
    return player_name_link(st, "../", {league, kind, id}, label);
}

// Walks the same roster slots as batters_table but leaves out a batter without a record for the
// season, because batters_table, which statistics_section puts just before it, already has a row
// saying that he was not found. If nobody has a record the table is still written, with its header
// alone.
void fielding_table(std::string& page, const site_state& st, int league, const teamstruct& t, bool this_season,
                    const std::string& caption) {
    table_start(page, caption, sortable_table);
    header_cell(page, "Batter");
    fielding_headers(page);
    if (this_season) {
        header_cell(page, "Good", true);
        header_cell(page, "Very Good", true);
    }
    close_header(page);
    // Slots are counted from 1 up to and including roster_batter_slots; element 0 of the id array
    // is not read. The other roster loops here count the same way, those of write_leaders
    // included.
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        const auto player = batter_of(st.m, league, id, this_season);
        if (player.stats == nullptr) continue;
        row_start(page);
        row_header_html(page, slot_name(st, league, player_kind::batter, id, player_label(player.named, id)));
        fielding_cells(page, *player.stats);
        if (this_season) {
            // False comes first to match the header, Good before Very Good. stats and named are
            // separate pointers, so a batter with figures but no named record still gets both
            // cells, empty, and the row keeps its width.
            for (const bool very_good : {false, true})
                text_cell(page, player.named != nullptr ? grade_words(player.named->quals, very_good) : "");
        }
        row_end(page);
    }
    table_end(page);
}

void batters_table(std::string& page, const site_state& st, int league, const teamstruct& t, bool this_season,
                   const std::string& caption) {
    table_start(page, caption, sortable_table);
    for (const char* h : batter_headers) header_cell(page, h);
    close_header(page);
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        const auto player = batter_of(st.m, league, id, this_season);
        const std::string label = slot_name(st, league, player_kind::batter, id, player_label(player.named, id));
        if (player.stats == nullptr) not_found_row(page, label, std::size(batter_headers), missing_text(this_season));
        else batter_row(page, label, *player.stats);
    }
    table_end(page);
}

void pitchers_table(std::string& page, const site_state& st, int league, const teamstruct& t, bool this_season,
                    const std::string& caption) {
    table_start(page, caption, sortable_table);
    for (const char* h : pitcher_headers) header_cell(page, h);
    if (this_season) header_cell(page, "Good pitches", true);
    close_header(page);
    for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
        const std::int16_t id = t.pitcher_ids[slot];
        const auto player = pitcher_of(st.m, league, id, this_season);
        const std::string label = slot_name(st, league, player_kind::pitcher, id, player_label(player.named, id));
        // The row for a missing pitcher has to fill the table's width, so this count follows the
        // header: the length of pitcher_headers, plus one this season for the Good pitches column.
        const std::size_t columns = std::size(pitcher_headers) + (this_season ? 1 : 0);
        if (player.stats == nullptr) {
            not_found_row(page, label, columns, missing_text(this_season));
            continue;
        }
        pitcher_row(page, label, *player.stats);
        if (this_season) text_cell(page, player.named != nullptr ? pitch_words(player.named->quals) : "");
        row_end(page);
    }
    table_end(page);
}

// One of the four tables of statistics, or why it is unavailable.
struct season_table {
    const char* caption;
    bool batters, this_season, available;
    const char* file;
};

void statistics_section(std::string& page, const site_state& st, int league, const teamstruct& t, const std::string& name,
                        const season_table& table) {
    page += "<h2>";
    page += table.caption;
    page += "</h2>\n";
    if (!table.available) {
        std::string why = table.caption;
        why += " are unavailable: a statistics file of the ";
        why += league_name(league);
        why += " (basesave/";
        why += table.file;
        why += league_code(league);
        why += ", or this season's file with the players' names) cannot be opened.";
        unavailable(page, why);
        return;
    }
    if (table.batters) {
        batters_table(page, st, league, t, table.this_season, name + ": " + table.caption);
        fielding_table(page, st, league, t, table.this_season,
                       name + ": " + (table.this_season ? "fielding, this season" : "fielding, last season"));
    } else {
        pitchers_table(page, st, league, t, table.this_season, name + ": " + table.caption);
    }
}

// ---- The header and the results -------------------------------------------------------------------

// "1st", "2nd", "3rd", "4th", ... for a place from 1.
std::string ordinal(int n) {
    // The last two digits are looked at before the last one, because 11, 12 and 13 take "th" in
    // every hundred: 112 gives tens 12 and so "112th", while 122 gives tens 22 and last 2, so
    // "122nd".
    const int tens = n % 100, last = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

// The term goes into the page as HTML, unescaped, so it has to be fixed text; anything that comes
// from the save files, such as a name, belongs in the value.
void header_item(std::string& page, const char* term, const std::string& value) {
    page += "<dt>";
    page += term;
    page += "</dt><dd>";
    append_escaped(page, value);
    page += "</dd>\n";
}

// The team's division, its won-lost record, place and games behind as the standings viewer shows
// them, and its runs scored and allowed in the regular season's box scores.
void team_header(std::string& page, const site_state& st, int league, int team) {
    int division = -1, place = -1;
    standings s{};
    const record* r = nullptr;
    int unread = -1;  // the first division of the league whose standings cannot be read
    // League 0 has divisions 0 and 1, league 1 has 2 and 3. The search ends at the first division
    // that lists the team. One that cannot be read is just noted in unread, since the team may be
    // in the other; if it is found there, no message appears.
    for (int d = 2 * league; d < 2 * league + 2 && division < 0; ++d) {
        if (!st.files.division[d]) {
            if (unread < 0) unread = d;
            continue;
        }
        const record* records = st.m.viewer_records.division[d];
        s = st.m.viewer_standings(d);
        for (int p = 0; p < s.count; ++p) {
            // p is a place, not a record number: order[p] gives the record that holds it. With an
            // order of 2, 0, 1 the leader is records[2]. The percentage and behind arrays go by
            // place already, which is why the header reads them with place but the wins and losses
            // through r.
            if (static_cast<int>(records[s.order[p]].team) != team) continue;
            division = d;
            place = p;
            r = &records[s.order[p]];
            break;
        }
    }
    page += "<dl class=\"team-summary\">\n";
    header_item(page, "League", division >= 0 ? std::string(league_name(league)) + ", " + division_title(division)
                                               : std::string(league_name(league)));
    if (division >= 0) {
        header_item(page, "Record", std::string(count_text(r->wins).text) + "-" + count_text(r->losses).text + ", " +
                                        percentage_text(s.percentage[place], percentage_form::screen).text);
        header_item(page, "Place", ordinal(place + 1) + " of " + std::to_string(s.count));
        header_item(page, "Games behind", games_behind_text(s.behind[place]).text);
    }
    const team_tally* tally = st.files.box_scores ? tally_of_team(st, league, team) : nullptr;
    if (st.files.box_scores) {
        // A null tally with readable box scores is shown as zeros, not left out: a team without a
        // game in them has scored 0 and allowed 0. Unreadable box scores give no such lines at
        // all, and a message follows the list.
        const team_tally t = tally != nullptr ? *tally : team_tally{};
        const std::int64_t difference = t.runs_scored - t.runs_allowed;
        header_item(page, "Runs scored", std::to_string(t.runs_scored));
        header_item(page, "Runs allowed", std::to_string(t.runs_allowed));
        header_item(page, "Run differential", (difference > 0 ? "+" : "") + std::to_string(difference));
    }
    page += "</dl>\n";
    // When the team is in no division that could be read, the cause decides the text: an unread
    // division may have held it, so its records file is named; with both read, the page can say
    // that the records do not list it.
    if (division < 0 && unread >= 0)
        unavailable(page, std::string("The standings are unavailable: a team file or a records file up to basesave/") +
                              savefile::entry(division_names[unread].records_file).name + " cannot be opened.");
    else if (division < 0)
        page += "<p>The records files do not list this team.</p>\n";
    if (!st.files.box_scores) unavailable(page, "Runs scored and allowed are unavailable: basesave/boxscore cannot be opened.");
}

// One table of the team's games, the regular season's or the postseason's: each game with its
// opponent, the team's result and score, and its record and streak after it.
void results_table(std::string& page, const site_state& st, int slot, bool regular, const std::string& caption) {
    // count_game moves this local tally on row by row, so Record and Streak show how the team
    // stood after each game. It is apart from st.tallies, which holds the season's totals, and a
    // new one serves each table, so the postseason does not carry on the regular season's record.
    team_tally t;
    bool any = false;
    for (const std::int64_t n : st.teams[static_cast<std::size_t>(slot)].games) {
        const game_summary& g = st.games[static_cast<std::size_t>(n - 1)];
        if ((g.kind.type == game_type::regular) != regular) continue;
        for (int side = 0; side < 2; ++side) {
            if (g.team[side] != slot) continue;
            // The table is opened at the first matching game, so a team with none gets a sentence
            // in place of an empty table. The flag also decides at the end whether there is a
            // table to close.
            if (!any) {
                table_start(page, caption, "results sortable");
                for (const char* h : {"Game", "Opponent", "Home or away", "Result"}) header_cell(page, h, true);
                for (const char* h : {"Score", "Record", "Streak"}) header_cell(page, h);
                close_header(page);
                any = true;
            }
            // This must come before the cells below, as the record and the streak of a row include
            // its own game: for a team at 3-2 that wins, the row reads "4-2".
            count_game(t, g, side);
            const int scored = g.runs[side], allowed = g.runs[1 - side];
            row_start(page);
            // Sorted by the game's number, not its text ("Game 17" after "Game 3").
            page += "<th scope=\"row\" data-sort=\"";
            page += std::to_string(n);
            page += "\">";
            link(page, "../games/" + game_page(n), "Game " + std::to_string(n));
            page += "</th>";
            const box_team& opponent = st.teams[static_cast<std::size_t>(g.team[1 - side])];
            page += "<td class=\"name\">";
            if (opponent.league >= 0) link(page, team_page(opponent.league, opponent.index), opponent.name);
            else append_escaped(page, opponent.name);
            page += "</td>";
            text_cell(page, side == 1 ? "Home" : "Away");
            text_cell(page, scored > allowed ? "W" : scored < allowed ? "L" : "T");
            // The second text of these cells is their sort key, as the shown one would sort badly:
            // a score of "10-2" sorts as 8, a record of "4-7" as -3, and a streak of "L3" as -3,
            // below "W1" at 1. Ties enter neither the record's text nor its key.
            sorted_cell(page, std::string(count_text(scored).text) + "-" + count_text(allowed).text,
                        std::to_string(scored - allowed));
            sorted_cell(page, won_lost_text(t.wins, t.losses), std::to_string(t.wins - t.losses));
            sorted_cell(page, streak_text(t), std::to_string(t.streak));
            row_end(page);
        }
    }
    if (any) table_end(page);
    else page += regular ? "<p>No game of this team's regular season is in the box scores.</p>\n"
                         : "<p>No postseason game of this team is in the box scores.</p>\n";
}

void games_section(std::string& page, const site_state& st, const teamstruct& t, const std::string& name) {
    page += "<h2>Games</h2>\n";
    if (!st.files.box_scores) {
        unavailable(page, "The games are unavailable: basesave/boxscore cannot be opened.");
        return;
    }
    const auto found = st.team_by_key.find(box_score_key(team_name(t).text));
    if (found == st.team_by_key.end()) {
        page += "<p>No game of this team is in the box scores.</p>\n";
        return;
    }
    page += "<h3>Regular season</h3>\n";
    results_table(page, st, found->second, true, name + ": regular season");
    page += "<h3>Postseason</h3>\n";
    results_table(page, st, found->second, false, name + ": postseason");
}

bool write_team(site_sink& out, site_state& st, int league, int team) {
    const teamstruct& t = st.m.viewer_league(league).teams[team];
    const std::string name = team_utf8(t);
    // The page is built in the buffer kept in st, cleared and used again for each team. Nothing
    // called before out.file may use st.page for text of its own, or it would mix into this page.
    std::string& page = st.page;
    page.clear();
    page_start(page, name, "../");
    team_header(page, st, league, team);
    const loaded& f = st.files;
    // Last season's tables need two files: their own for the figures and this season's for the
    // players' names. If pitchers.o opens but pitchers.n does not, both pitchers' sections give a
    // reason instead of a table. The order of the array is the order on the page.
    const season_table tables[] = {
        {"Batters, this season", true, true, f.new_batters[league], "batters.n"},
        {"Pitchers, this season", false, true, f.new_pitchers[league], "pitchers.n"},
        {"Batters, last season", true, false, f.old_batters[league] && f.new_batters[league], "batters.o"},
        {"Pitchers, last season", false, false, f.old_pitchers[league] && f.new_pitchers[league], "pitchers.o"},
    };
    for (const season_table& table : tables) statistics_section(page, st, league, t, name, table);
    games_section(page, st, t, name);
    page_end(page);
    return out.file("teams/" + team_page(league, team), page);
}

}  // namespace

bool write_teams(site_sink& out, site_state& st) {
    for (int league = 0; league < 2; ++league) {
        if (!st.files.teams[league]) continue;
        for (int team = 0; team < st.m.viewer_league(league).count; ++team) {
            if (!write_team(out, st, league, team)) return false;
            // The signal is looked at after a page is finished, so an interrupted run ends between
            // pages. False then tells the caller the same as a page that could not be written:
            // stop.
            if (quit_signal() != 0) return false;
        }
    }
    return true;
}

// ---- Leaders ----------------------------------------------------------------------------------------

namespace {

// Who may lead a category: anyone, a batter with 3.1 plate appearances per team game, a pitcher
// with an inning per team game, or a pitcher with a decision per ten team games.
enum class minimum { none, appearances, innings, decisions };

// Players are ranked by value but share a rank by text, so both functions have to come from the
// same figure. They are plain function pointers, so the lambdas that fill them may capture
// nothing.
template <class Record>
struct leader_category {
    const char* caption;  // "Batting average"
    const char* figure;   // "Avg", the value column's header
    bool lowest_first;    // ERA and WHIP: the lowest leads
    minimum needs;
    double (*value)(const Record&);       // what is ranked; not a number: not ranked
    std::string (*text)(const Record&);   // the figure as the pages show it
};

struct leader_entry {
    std::string rank;    // "1", "T-2"
    int place;           // the rank as a number, to sort by
    std::string player;  // HTML: his name, linked to his page
    int team;  // -1: on no roster
    std::string value;
};

// The list can be empty while tied_left_out is not 0, when a large tie begins at first place, so
// an empty list alone does not mean that nobody qualified. The two strings at the end are filled
// only when a tie was left out.
struct leader_list {
    std::vector<leader_entry> shown;
    std::size_t tied_left_out = 0;  // players tied at the last place who are not listed
    std::string tied_rank, tied_value;
};

constexpr std::size_t leaders_shown = 10;
// A tie at the tenth place is listed whole when the table stays within this many rows; a larger
// one (a count most players share) is told in one line under the table instead.
constexpr std::size_t leaders_shown_with_ties = 15;

bool qualifies(const batter_file_record& r, minimum needs, int games) {
    const bstat& b = r.stats;
    if (needs != minimum::appearances) return true;
    const long appearances = long{b.at_bats} + b.walks + b.hit_by_pitch + b.sacrifice_hits + b.sacrifice_flies;
    // Both sides are multiplied by ten to keep 3.1 in whole numbers, so that the exact limit
    // passes: over 50 games, 155 appearances give 1550 against 1550 and qualify, while 154 give
    // 1540 and do not.
    return appearances * 10 >= 31L * games;
}

bool qualifies(const pitcher_file_record& r, minimum needs, int games) {
    const pstat& p = r.stats;
    if (needs == minimum::innings) return p.innings >= static_cast<float>(games);
    // Multiplying the decisions, instead of dividing the games by ten, keeps a part of ten games
    // from being dropped: after 25 games two decisions give 20 and fall short, three give 30 and
    // qualify.
    if (needs == minimum::decisions) return (long{p.wins} + p.losses) * 10 >= long{games};
    return true;
}

// The qualifying players of `records` best first (ties in file order). Players whose figures read
// the same share the rank of the first of them, marked "T-" when more than one holds it, and the
// next rank skips as many places. The first `leaders_shown` are listed, and the others tied at the
// last place listed as long as the list stays within leaders_shown_with_ties.
template <class Records, class Record, class Name, class Team>
leader_list leaders_of(const Records& records, const leader_category<Record>& c, int games, Name name, Team team) {
    // order holds record numbers and values is indexed by them, which is why it has an entry for
    // each record, ranked or not. texts, made after the sort, goes by rank instead: texts[k]
    // belongs to records[order[k]].
    std::vector<std::size_t> order;
    std::vector<double> values(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        values[i] = c.value(records[i]);
        // A value that is not a number has to be dropped before the sort: it compares false with
        // everything, and std::stable_sort needs a consistent order.
        if (!std::isnan(values[i]) && qualifies(records[i], c.needs, games)) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return c.lowest_first ? values[a] < values[b] : values[a] > values[b];
    });
    std::vector<std::string> texts;
    texts.reserve(order.size());
    for (const std::size_t i : order) texts.push_back(c.text(records[i]));
    leader_list out;
    std::size_t count = std::min(order.size(), leaders_shown);
    // A tie crosses the cut when the first player left out reads the same as the last one in. With
    // equal texts at indexes 8 to 12, first is 8 and end is 13, so thirteen are listed. With 7 to
    // 19, end is 20, over fifteen: seven are listed and thirteen are counted as tied at T-8.
    if (count > 0 && count < order.size() && texts[count] == texts[count - 1]) {
        std::size_t first = count - 1, end = count;
        while (first > 0 && texts[first - 1] == texts[count - 1]) --first;
        while (end < order.size() && texts[end] == texts[count - 1]) ++end;
        if (end <= leaders_shown_with_ties) {
            count = end;
        } else {
            // The whole tie goes, even those of it inside the first ten, as listing some of them
            // would suggest a difference that the figures do not show. When the tie begins at the
            // top, first is 0 and nobody is listed.
            count = first;
            out.tied_left_out = end - first;
            out.tied_rank = "T-" + std::to_string(first + 1);
            out.tied_value = texts[first];
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t first = k;
        while (first > 0 && texts[first - 1] == texts[k]) --first;
        // A tie is looked for on both sides, before through first and after in the next text.
        // Averages of .310, .300, .300 and .290 give the ranks 1, T-2, T-2 and 4: the last has
        // first at 3, so its place is 4.
        const bool tied = first != k || (k + 1 < texts.size() && texts[k + 1] == texts[k]);
        const int place = static_cast<int>(first + 1);
        out.shown.push_back({(tied ? "T-" : "") + std::to_string(place), place, name(records[order[k]]),
                             team(records[order[k]]), texts[k]});
    }
    return out;
}

void leader_table(std::string& page, const site_state& st, int league, const std::string& caption, const char* figure,
                  const leader_list& list) {
    if (list.shown.empty() && list.tied_left_out == 0) {
        page += "<p>";
        append_escaped(page, caption);
        page += ": no player qualifies.</p>\n";
        return;
    }
    page += "<div>\n";
    if (!list.shown.empty()) {
        table_start(page, caption, "leaders sortable");
        header_cell(page, "Rank");
        header_cell(page, "Player", true);
        key_header_cell(page, figure);
        header_cell(page, "Team", true);
        close_header(page);
        for (const leader_entry& e : list.shown) {
            row_start(page);
            // The place is the sort key because the rank's text would not do: as text, "T-10"
            // comes before "T-2". Players who share a rank share the key.
            page += "<th scope=\"row\" data-sort=\"";
            page += std::to_string(e.place);
            page += "\">";
            page += e.rank;
            page += "</th>";
            page += "<td class=\"name\">";
            page += e.player;
            page += "</td>";
            key_cell(page, e.value);
            page += "<td class=\"name\">";
            if (e.team >= 0) {
                std::string href = "teams/";
                href += team_page(league, e.team);
                link(page, href, team_utf8(st.m.viewer_league(league).teams[e.team]));
            }
            page += "</td>";
            row_end(page);
        }
        table_end(page);
    }
    if (list.tied_left_out > 0) {
        page += "<p class=\"tied\">";
        append_escaped(page, caption);
        page += ": ";
        page += std::to_string(list.tied_left_out);
        page += " players tied at ";
        page += list.tied_rank;
        page += " with ";
        append_escaped(page, list.tied_value);
        page += ", not listed.</p>\n";
    }
    page += "</div>\n";
}

// One kind of player's leaders: the heading, the files they come from and the categories.
template <class Record>
struct leader_kind {
    const char* heading;    // "Batters"
    const char* players;    // "batting", for the unavailable text
    const char* file_kind;  // "batters"
    std::int16_t (*team_id)(const Record&);  // the id the rosters name him by, and his page
    player_kind kind;
    std::vector<leader_category<Record>> categories;
};

template <class Record>
void leader_block(std::string& page, const site_state& st, int league, const leader_kind<Record>& kind,
                  const player_file<Record>& file, bool available, const std::unordered_map<int, int>& team_of_id) {
    page += "<h3>";
    page += kind.heading;
    page += "</h3>\n";
    if (!available) {
        unavailable(page, std::string("The ") + kind.players + " leaders are unavailable: basesave/" + kind.file_kind + ".n" +
                              (league == 0 ? "al" : "nl") + " cannot be opened.");
        return;
    }
    // leaders_of calls name and team just for the players it lists, so no links are made for the
    // rest of the file. Both take the id from kind.team_id, which keeps a player's link and his
    // roster lookup on the same id.
    const auto name = [&](const Record& r) {
        return player_name_link(st, "", {league, kind.kind, kind.team_id(r)}, player_name_utf8(r.quals.player_name));
    };
    const auto team = [&](const Record& r) {
        const auto f = team_of_id.find(kind.team_id(r));
        return f == team_of_id.end() ? -1 : f->second;
    };
    const int games = st.team_games[league];
    page += "<div class=\"leader-grid\">\n";
    for (const leader_category<Record>& c : kind.categories) {
        // A minimum needs the number of games. Below 0 it is unknown, and at 0 the limit itself
        // would be 0 and let everybody through, so both cases get a sentence instead of a table.
        // Categories without a minimum are listed whatever the number is.
        if (c.needs != minimum::none && games < 0) {
            unavailable(page, std::string(c.caption) + " is unavailable: the standings that give the games played cannot be read.");
        } else if (c.needs != minimum::none && games == 0) {
            page += "<p>";
            page += c.caption;
            page += ": no game has been played yet.</p>\n";
        } else {
            leader_table(page, st, league, c.caption, c.figure, leaders_of(file.records, c, games, name, team));
        }
    }
    page += "</div>\n";
}

// The field is a template argument so that the lambdas need no capture; with one they could not
// turn into the function pointers that leader_category holds. A count made this way has no
// minimum, and the highest leads.
template <std::int16_t bstat::*field>
leader_category<batter_file_record> batter_count(const char* caption, const char* figure) {
    return {caption, figure, false, minimum::none, [](const batter_file_record& r) { return static_cast<double>(r.stats.*field); },
            [](const batter_file_record& r) { return std::string(count_text(r.stats.*field).text); }};
}

// The same for pitchers: the member pointer's type ties the field to pstat, so a batter's field
// given here does not compile.
template <std::int16_t pstat::*field>
leader_category<pitcher_file_record> pitcher_count(const char* caption, const char* figure) {
    return {caption, figure, false, minimum::none, [](const pitcher_file_record& r) { return static_cast<double>(r.stats.*field); },
            [](const pitcher_file_record& r) { return std::string(count_text(r.stats.*field).text); }};
}

const leader_kind<batter_file_record> batter_leaders = {
    "Batters", "batting", "batters",
    [](const batter_file_record& r) { return r.stats.player_id; },
    player_kind::batter,
    {
        {"Batting average", "Avg", false, minimum::appearances,
         [](const batter_file_record& r) { return static_cast<double>(r.stats.average); },
         [](const batter_file_record& r) { return std::string(average_text(r.stats.average).text); }},
        {"On-base percentage", "OBP", false, minimum::appearances,
         [](const batter_file_record& r) { return static_cast<double>(savefile::on_base_percentage(r.stats)); },
         [](const batter_file_record& r) { return std::string(average_text(savefile::on_base_percentage(r.stats)).text); }},
        {"Slugging percentage", "SLG", false, minimum::appearances,
         [](const batter_file_record& r) { return static_cast<double>(r.stats.slugging); },
         [](const batter_file_record& r) { return std::string(rate_text(r.stats.slugging).text); }},
        {"On-base plus slugging", "OPS", false, minimum::appearances,
         [](const batter_file_record& r) { return static_cast<double>(savefile::on_base_plus_slugging(r.stats)); },
         [](const batter_file_record& r) { return std::string(rate_text(savefile::on_base_plus_slugging(r.stats)).text); }},
        batter_count<&bstat::hits>("Hits", "H"),
        batter_count<&bstat::runs>("Runs", "R"),
        batter_count<&bstat::doubles>("Doubles", "2B"),
        batter_count<&bstat::triples>("Triples", "3B"),
        batter_count<&bstat::home_runs>("Home runs", "HR"),
        batter_count<&bstat::rbi>("Runs batted in", "RBI"),
        batter_count<&bstat::walks>("Walks", "BB"),
        batter_count<&bstat::stolen_bases>("Stolen bases", "SB"),
    },
};

// The first two categories put the lowest first, so without the innings minimum a pitcher with a
// single scoreless inning could lead them. Pitchers are matched to rosters by the id in quals,
// batters by the one in stats.
const leader_kind<pitcher_file_record> pitcher_leaders = {
    "Pitchers", "pitching", "pitchers",
    [](const pitcher_file_record& r) { return r.quals.player_id; },
    player_kind::pitcher,
    {
        {"Earned run average", "ERA", true, minimum::innings,
         [](const pitcher_file_record& r) { return static_cast<double>(r.stats.era); },
         [](const pitcher_file_record& r) { return std::string(era_text(r.stats.era).text); }},
        {"Walks and hits per inning", "WHIP", true, minimum::innings,
         [](const pitcher_file_record& r) { return static_cast<double>(savefile::walks_hits_per_inning(r.stats)); },
         [](const pitcher_file_record& r) { return std::string(era_text(savefile::walks_hits_per_inning(r.stats)).text); }},
        {"Won-lost percentage", "Pct.", false, minimum::decisions,
         [](const pitcher_file_record& r) { return static_cast<double>(savefile::won_lost_percentage(r.stats)); },
         [](const pitcher_file_record& r) {
             return std::string(percentage_text(savefile::won_lost_percentage(r.stats), percentage_form::screen).text);
         }},
        pitcher_count<&pstat::wins>("Wins", "W"),
        pitcher_count<&pstat::saves>("Saves", "Saves"),
        pitcher_count<&pstat::strikeouts>("Strikeouts", "SO"),
        {"Innings pitched", "IP", false, minimum::none,
         [](const pitcher_file_record& r) { return savefile::innings_outs(r.stats.innings); },
         [](const pitcher_file_record& r) { return std::string(innings_text(r.stats.innings, innings_form::screen).text); }},
    },
};

}  // namespace

bool write_leaders(site_sink& out, site_state& st) {
    std::string& page = st.page;
    page.clear();
    page_start(page, "This season's leaders", "");
    // This text repeats limits that the code keeps elsewhere: 3.1, one and a tenth in the two
    // qualifies functions, ten and fifteen in leaders_shown and leaders_shown_with_ties. A change
    // to any of them has to be made here by hand as well.
    page += "<p>The leaders of each league in this season's statistics. To lead in batting average, on-base "
            "percentage, slugging percentage or on-base plus slugging a batter needs 3.1 plate appearances (at "
            "bats, walks, times hit by a pitch, sacrifice hits and flies) for every game played by the team of his "
            "league that has played the most; to lead in earned run average or in walks and hits per inning a "
            "pitcher needs one inning pitched for every such game, and to lead in won-lost percentage one decision "
            "(a win or a loss) for every ten such games. The other categories have no minimum.</p>\n"
            "<p>Players whose figures read the same share a rank, marked T- (T-2), and the next rank skips their "
            "places; among them the order is that of the statistics file. Ten players are listed in each category, "
            "and everyone tied at the tenth place with them as long as the table stays within fifteen; a larger tie "
            "is counted under the table instead.</p>\n";
    for (int league = 0; league < 2; ++league) {
        page += "<h2>";
        page += league_name(league);
        page += "</h2>\n";
        if (!st.files.teams[league]) {
            unavailable(page, "The leaders are unavailable: " + st.files.teams_missing[league] + ".");
            continue;
        }
        // A player on several rosters counts for the first team.
        std::unordered_map<int, int> batter_team, pitcher_team;
        const league_view teams = st.m.viewer_league(league);
        // Going down through the teams lets the lowest index write last and win: an id on the
        // rosters of teams 2 and 5 is set to 5 first and then to 2. Batters and pitchers have maps
        // of their own, so the same number in both kinds does not clash.
        for (int i = teams.count - 1; i >= 0; --i) {
            for (int slot = 1; slot <= roster_batter_slots; ++slot) batter_team[teams.teams[i].batter_ids[slot]] = i;
            for (int slot = 1; slot <= roster_pitcher_slots; ++slot) pitcher_team[teams.teams[i].pitcher_ids[slot]] = i;
        }
        // An unreadable statistics file costs just its own block: the flag goes along with the
        // file, and leader_block writes the reason and returns before it looks at the records.
        leader_block(page, st, league, batter_leaders, st.m.batters[0][league], st.files.new_batters[league], batter_team);
        leader_block(page, st, league, pitcher_leaders, st.m.pitchers[0][league], st.files.new_pitchers[league], pitcher_team);
    }
    page_end(page);
    return out.file("leaders.html", page);
}

}  // namespace almanac::site
