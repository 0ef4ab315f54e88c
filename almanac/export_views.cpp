// The views of the figures as the viewers show them, and the same rows for the CSV folder. A view
// is a list of columns of the export's own tables: the database selects them from the tables,
// and batting.csv, pitching.csv and standings.csv take them from the very rows those tables are
// written from, so a spreadsheet gets what a query of the view gives. Which team a player is on
// is the player_teams table's, from the one rule of player_teams.h.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "almanac/export.h"
#include "almanac/export_rows.h"
#include "almanac/messages.h"
#include "almanac/player_teams.h"
#include "league/divisions.h"

namespace almanac {

namespace {

const char* role_word(int role) { return role == 0 ? "batter" : "pitcher"; }

}  // namespace

// ---- The player_teams table ---------------------------------------------------------------------

table_shape player_teams_shape() {
    return {"player_teams",
            "a player of a statistics file on a team's roster: the team whose roster slot the player viewer finds his "
            "record from (the first team when several)",
            {text_column("season", "this or last"), text_column("league", "AL or NL"),
             text_column("role", "batter or pitcher: his record's file"), int_column("record", "the record in its file"),
             int_column("team_index", "the team"), text_column("team", "the team's name")},
            {"season", "league", "role", "record"},
            {{{"league", "team_index"}, "teams", {"league", "team_index"}}}};
}

namespace {

// The row of the record's player in player_teams; false, and no row, when he is on no team.
bool player_team_row(const player_teams& teams, int role, int season, int league, std::size_t record, row_builder& row) {
    const int team = role == 0 ? teams.batter_team(season, league, record) : teams.pitcher_team(season, league, record);
    if (team < 0) return false;
    row.clear();
    row.text(season_code(season));
    row.text(league_code(league));
    row.text(role_word(role));
    row.integer(static_cast<std::int64_t>(record));
    row.integer(team);
    row.text(teams.team_name(league, team));
    return true;
}

std::size_t records_of(const league_model& m, int role, int season, int league) {
    return role == 0 ? m.batters[season][league].records.size() : m.pitchers[season][league].records.size();
}

}  // namespace

bool write_player_teams_table(const league_model& m, output& out, int table) {
    if (!out.add_table(player_teams_shape())) return false;
    const player_teams teams(m);
    row_builder row;
    for (int season = 0; season < 2; ++season)
        for (int league = 0; league < 2; ++league)
            for (int role = 0; role < 2; ++role)
                for (std::size_t r = 0; r < records_of(m, role, season, league); ++r)
                    if (player_team_row(teams, role, season, league, r, row) && !row.write(out, table)) return false;
    return out.end_table(table);
}

// ---- The views ------------------------------------------------------------------------------------

namespace {

// A view: columns of its tables (each named in the SQL by its alias), what follows them in its
// SELECT, and the table of the rows in the CSV folder, shaped from the tables' own columns.
struct view_table {
    std::string name, about;
    std::vector<std::pair<const char*, table_shape>> tables;  // alias, table
    std::vector<std::pair<int, std::string>> columns;          // table, column
    std::string from;                                          // " FROM ..."
};

std::vector<std::pair<int, std::string>> columns_of(int table, std::initializer_list<const char*> names) {
    std::vector<std::pair<int, std::string>> columns;
    for (const char* n : names) columns.emplace_back(table, n);
    return columns;
}

void append(std::vector<std::pair<int, std::string>>& to, const std::vector<std::pair<int, std::string>>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The view of a kind of statistics records (role 0 batters, 1 pitchers): the statistics part's
// figures and texts, the qualities part's name and the player's team.
view_table player_view(int role) {
    view_table v;
    const int stats = role == 0 ? 0 : 2;
    v.tables = {{"s", player_table_shape(stats)}, {"q", player_table_shape(stats + 1)}, {"t", player_teams_shape()}};
    v.columns = columns_of(0, {"season", "league", "record", "player_id"});
    append(v.columns, columns_of(1, {"name"}));
    if (role == 0) {
        v.name = "batting";
        v.about = "this and last season's batters with their averages as the player viewer shows them";
        append(v.columns, columns_of(0, {"games", "at_bats", "runs", "hits", "doubles", "triples", "home_runs", "rbi", "walks",
                                         "strikeouts", "stolen_bases", "caught_stealing", "average", "average_shown",
                                         "slugging", "slugging_shown"}));
    } else {
        v.name = "pitching";
        v.about = "this and last season's pitchers with ERA and ratio as the player viewer shows them and innings as its "
                  "printout writes them";
        append(v.columns, columns_of(0, {"wins", "losses", "games", "starts", "complete_games", "shutouts", "saves", "innings",
                                         "innings_shown", "hits", "runs", "earned_runs", "home_runs", "walks", "strikeouts",
                                         "era", "era_shown", "ratio", "ratio_shown"}));
    }
    append(v.columns, columns_of(2, {"team_index", "team"}));
    const std::string stats_table = v.tables[0].second.name, quals_table = v.tables[1].second.name;
    v.from = " FROM " + stats_table + " s LEFT JOIN " + quals_table + " q USING (season, league, record)" +
             " LEFT JOIN player_teams t ON t.season = s.season AND t.league = s.league AND t.role = '" + role_word(role) +
             "' AND t.record = s.record";
    return v;
}

view_table standings_view() {
    view_table v;
    v.name = "standings";
    v.about = "the division standings in the viewer's order, with percentage and games behind";
    v.tables = {{"d", division_records_shape()}};
    v.columns = columns_of(0, {"league", "division", "place", "position", "team", "name", "wins", "losses", "pct", "pct_shown",
                               "pct_printed", "games_behind", "games_behind_shown"});
    v.from = " FROM division_records d WHERE d.place IS NOT NULL ORDER BY d.league, d.division, d.place";
    return v;
}

view_table view_of(int which) { return which == 0 ? player_view(0) : which == 1 ? player_view(1) : standings_view(); }

// Where each of the view's columns is in its table.
std::vector<std::size_t> column_places(const view_table& v) {
    std::vector<std::size_t> places;
    for (const auto& wanted : v.columns) {
        const std::vector<column>& columns = v.tables[static_cast<std::size_t>(wanted.first)].second.columns;
        const std::string& name = wanted.second;
        const auto at = std::find_if(columns.begin(), columns.end(), [&](const column& c) { return c.name == name; });
        places.push_back(static_cast<std::size_t>(at - columns.begin()));  // every name is one of the table's
    }
    return places;
}

// Which columns of each of its tables the view takes.
std::vector<std::vector<bool>> wanted_columns(const view_table& v, const std::vector<std::size_t>& places) {
    std::vector<std::vector<bool>> wanted;
    for (const auto& table : v.tables) wanted.emplace_back(table.second.columns.size(), false);
    for (std::size_t k = 0; k < v.columns.size(); ++k) wanted[static_cast<std::size_t>(v.columns[k].first)][places[k]] = true;
    return wanted;
}

table_shape csv_shape(const view_table& v) {
    table_shape s{v.name, v.about, {}, {}, {}};
    const std::vector<std::size_t> places = column_places(v);
    for (std::size_t k = 0; k < v.columns.size(); ++k) {
        column c = v.tables[static_cast<std::size_t>(v.columns[k].first)].second.columns[places[k]];
        c.database_only = false;  // a view's text columns are what it is for
        s.columns.push_back(std::move(c));
    }
    s.database_view = true;
    return s;
}

// The view's row from the rows of its tables (an empty span: a table with no row for it, whose
// columns are null, as the view's outer join gives them).
void view_row(const view_table& v, const std::vector<std::size_t>& places, const std::span<const cell>* rows,
              row_builder& row) {
    row.clear();
    for (std::size_t k = 0; k < v.columns.size(); ++k) {
        const std::span<const cell> from = rows[v.columns[k].first];
        if (from.empty()) {
            row.null();
            continue;
        }
        const cell& c = from[places[k]];
        if (c.kind == cell::text) row.text(c.t);
        else row.add(c);
    }
}

bool write_player_view(const league_model& m, int role, output& out, int table) {
    const view_table v = player_view(role);
    if (!out.add_table(csv_shape(v))) return false;
    if (!out.keeps_rows(table)) return out.end_table(table);
    const std::vector<std::size_t> places = column_places(v);
    // The parts' rows need only the columns the view takes.
    const std::vector<std::vector<bool>> wanted = wanted_columns(v, places);
    const player_teams teams(m);
    row_builder stats, quals, team, row;
    const int first_part = role == 0 ? 0 : 2;
    for (int season = 0; season < 2; ++season) {
        for (int league = 0; league < 2; ++league) {
            const std::size_t records = records_of(m, role, season, league);
            for (std::size_t r = 0; r < records; ++r) {
                player_table_row(m, first_part, season, league, r, stats, &wanted[0]);
                player_table_row(m, first_part + 1, season, league, r, quals, &wanted[1]);
                const std::span<const cell> rows[] = {
                    stats.cells(), quals.cells(),
                    player_team_row(teams, role, season, league, r, team) ? team.cells() : std::span<const cell>()};
                view_row(v, places, rows, row);
                if (!row.write(out, table)) return false;
                if (r % 4096 == 4095 && quit_signal() != 0) return false;
            }
        }
    }
    return out.end_table(table);
}

// The division records in the standings, each division's in the order of their places.
bool write_standings_view(const league_model& m, output& out, int table) {
    const view_table v = standings_view();
    if (!out.add_table(csv_shape(v))) return false;
    if (!out.keeps_rows(table)) return out.end_table(table);
    const std::vector<std::size_t> places = column_places(v);
    const std::size_t place = places[2];
    std::vector<row_builder> records;
    std::vector<std::pair<std::int64_t, std::size_t>> order;  // place, record
    row_builder row;
    for (int d = 0; d < division_count; ++d) {
        records.resize(std::max(records.size(), m.division[d].size()));
        order.clear();
        for (std::size_t i = 0; i < m.division[d].size(); ++i) {
            division_record_row(m, d, i, records[i]);
            const cell& c = records[i].cells()[place];
            if (c.kind == cell::integer) order.emplace_back(c.i, i);
        }
        std::sort(order.begin(), order.end());
        for (const auto& [at, i] : order) {
            const std::span<const cell> rows[] = {records[i].cells()};
            view_row(v, places, rows, row);
            if (!row.write(out, table)) return false;
        }
    }
    return out.end_table(table);
}

}  // namespace

bool write_view_table(const league_model& m, int which, output& out, int table) {
    return which < 2 ? write_player_view(m, which, out, table) : write_standings_view(m, out, table);
}

bool write_view_tables(const league_model& m, output& out, int first_table) {
    for (int which = 0; which < view_tables; ++which)
        if (!write_view_table(m, which, out, first_table + which)) return false;
    return true;
}

std::vector<view_shape> views() {
    std::vector<view_shape> all;
    for (int which = 0; which < view_tables; ++which) {
        const view_table v = view_of(which);
        std::string select = "SELECT ";
        for (std::size_t k = 0; k < v.columns.size(); ++k) {
            if (k > 0) select += ", ";
            select += v.tables[static_cast<std::size_t>(v.columns[k].first)].first;
            select += '.';
            select += v.columns[k].second;
        }
        all.push_back({v.name, v.about, select + v.from});
    }
    // The box score's own ERA of a line has no rows of its own for the CSV folder: its lines are
    // pitching_lines.csv.
    all.insert(all.begin() + 2, {"box_score_era",
                                 "each pitching line's earned run average, er x 9 / ip in single precision, as the box score shows it",
                                 "SELECT game, side, line, name, ip, er, era, era_shown FROM pitching_lines"});
    return all;
}

}  // namespace almanac
