// The fourteen records files: the division records, the tie-breaking series, the league playoffs
// and their records, and the World Series. A division holds 7 teams in the AL and 6, or 7 in an
// expansion season, in the NL; a records file of teams (division, playoff and World Series records)
// is given record by record to its end, the records past those the viewers read marked so. Only
// whole records become rows, and every byte of them goes out, the unread ones as hex. The database
// keeps each division's standings as the standings viewer orders and figures them.
#include <algorithm>
#include <string>
#include <vector>

#include "almanac/export.h"
#include "almanac/export_rows.h"
#include "league/divisions.h"
#include "league/standings.h"
#include "almanac/messages.h"
#include "screen/figures.h"

namespace almanac {

namespace {

using savefile::field_named;

const char* division_word(int d) { return division_names[d].half == 0 ? "East" : "West"; }
// Gives the 0 or 1 that indexes the model's league arrays and that league_code turns into text.
// Whatever is not marked nl counts as 0.
int league_of(int d) { return division_names[d].league == savefile::league::nl ? 1 : 0; }

// Cells are matched to columns by position alone, so this order has to be the order in which
// tie_break_rows adds them. The same holds for each shape here and its row writer.
table_shape tie_breaks_shape() {
    std::vector<column> c = {text_column("league", "AL or NL"), text_column("division", "East or West"),
                             int_column("tie_breaking", "nonzero: tie-breaking games are (or were) needed"),
                             int_column("num_tied", "how many of the tied_team columns are valid, as stored")};
    // The row side adds tied_teams.count cells where this adds tied_teams_max columns. The two
    // counts have to agree, or the two unread texts after them land in the wrong columns.
    for (int i = 1; i <= tied_teams_max; ++i) c.push_back(int_column("tied_team_" + std::to_string(i), "league index of a tied team, as stored"));
    c.push_back(text_column("unread_0", "the 25 bytes at offset 0 as hex"));
    c.push_back(text_column("unread_27", "the 2 bytes at offset 27 as hex"));
    return {"tie_breaks", "a division's tie-breaking series file", c, {"league", "division"}, {}};
}

// A row here refers to its division's row in tie_breaks. tie_break_rows skips the same divisions
// in both tables, so no entry is left without that row.
table_shape tie_break_teams_shape() {
    return {"tie_break_teams",
            "one of the seven team entries of a tie-breaking series file, by division position",
            {text_column("league", "AL or NL"), text_column("division", "East or West"),
             int_column("position", "the division position, from 0"),
             int_column("team_index", "the league index of that position; null for the seventh entry of a six-team division"),
             int_column("eliminated", "nonzero: out of the race for the division title"),
             text_column("unread", "the entry's first 2 bytes as hex")},
            {"league", "division", "position"},
            {{{"league", "division"}, "tie_breaks", {"league", "division"}, true}}};
}

table_shape playoffs_shape() {
    return {"playoffs",
            "a league's playoff file",
            {text_column("league", "AL or NL"), int_column("season_over", "nonzero: the regular season is finished"),
             text_column("unread_0", "the 21 bytes at offset 0 as hex"), text_column("unread_22", "the 23 bytes at offset 22 as hex")},
            {"league"},
            {}};
}

// Team, wins and losses stand in the order of savefile::record_fields, because playoff_rows writes
// that whole field table in a loop and not field by field by name.
table_shape playoff_records_shape() {
    return {"playoff_records",
            "one of the two teams of a league's playoff series",
            {text_column("league", "AL or NL"), int_column("position", "0 or 1, in file order"),
             int_column("team", "the team's index in its league"), int_column("wins", "games won in the series"),
             int_column("losses", "as stored (not used by the viewer)"), read_by_viewers_column()},
            {"league", "position"},
            {{{"league", "team"}, "teams", {"league", "team_index"}}}};
}

// The table has no key columns, as it never gets more than one row; it stays empty when the model
// holds no World Series record.
table_shape world_series_shape() {
    return {"world_series",
            "the World Series file (one row)",
            {int_column("playoffs_over", "nonzero: both league playoff series are complete"),
             text_column("unread_0", "the 23 bytes at offset 0 as hex"), text_column("unread_24", "the 30 bytes at offset 24 as hex")},
            {},
            {}};
}

// The stored league byte cannot point at the teams table, whose key holds the league as text. The
// league column is therefore worked out from the byte, and the byte itself is kept beside it.
table_shape world_series_teams_shape() {
    return {"world_series_teams",
            "one of the two World Series teams",
            {int_column("position", "0 or 1, in file order"), int_column("team", "the team's index in its league"),
             text_column("league", "AL when league_byte is 0, else NL"), int_column("league_byte", "as stored"),
             int_column("wins", "World Series games won"), int_column("unread_3", "the record's last byte"),
             read_by_viewers_column()},
            {"position"},
            {{{"league", "team"}, "teams", {"league", "team_index"}}}};
}

// A team's name as the standings write it, by the export's teams: the record's name where the file
// holds it, "" where it does not, and "Unknown AL team 17" for an index the league does not have.
std::string standings_name(const league_model& m, int league, unsigned team) {
    const league_teams& t = m.teams[league];
    // Two limits are tested in turn: how many teams the league has, then how many records the file
    // gave. An index within the league but past a short file's end gets the empty name, not the
    // "Unknown" text, so this test has to come first.
    if (team >= static_cast<unsigned>(t.team_count)) {
        std::string unknown = "Unknown ";
        unknown += league_code(league);
        unknown += " team ";
        unknown += std::to_string(team);
        return unknown;
    }
    if (team >= t.records.size()) return "";
    return name_text(t.records[team].name, team_name_size);
}

// A division's standings, in the viewer's order, and each record's place in them.
struct division_places {
    // Also the bound for using place_of: records from this index on have no place of their own.
    int read = 0;  // the records in the standings
    standings s;
    // The inverse of s.order, indexed by the record's position in the file. With an order of 2, 0,
    // 1 it holds 1, 2, 0: record 0 is second, record 1 third and record 2 first.
    int place_of[division_size_max] = {};
};

division_places places_of(const league_model& m, int d) {
    division_places p;
    const std::vector<record>& records = m.division[d];
    // Limits the standings at both ends. A file cut short ranks just the records it has, and one
    // with 9 records in a six-team division ranks the first 6, which also keeps the indexes within
    // place_of.
    p.read = std::min(static_cast<int>(records.size()), m.division_team_count[d]);
    p.s = order_division(records.data(), p.read);
    for (int place = 0; place < p.s.count; ++place) p.place_of[p.s.order[place]] = place;
    return p;
}

// Builds the row without writing it. Here p has to come from places_of for the same d, and i has
// to be below the number of records in that division, since neither is checked.
void division_row(const league_model& m, int d, std::size_t i, const division_places& p, row_builder& row) {
    // Static, so that the lookups by name happen on the first call and not again for every row.
    static const savefile::field& team = field_named(savefile::record_fields, "team");
    static const savefile::field& wins = field_named(savefile::record_fields, "wins");
    static const savefile::field& losses = field_named(savefile::record_fields, "losses");
    const std::vector<record>& records = m.division[d];
    const unsigned char* r = bytes_of(records[i]);
    row.clear();
    row.text(league_code(league_of(d)));
    row.text(division_word(d));
    row.integer(static_cast<std::int64_t>(i));
    row.field(r, team);
    row.field(r, wins);
    row.field(r, losses);
    // Guards the lookup in place_of: a record past p.read has no entry of its own there, and with
    // a long file its index could run past the array.
    const bool in_standings = static_cast<int>(i) < p.read;
    row.integer(in_standings ? 1 : 0);
    if (in_standings) {
        const standings& s = p.s;
        // From here on the standings are read by place, not by file position. Using i for
        // percentage or behind would give one team another team's figures.
        const int place = p.place_of[i];
        row.integer(place + 1);
        row.text(standings_name(m, league_of(d), records[i].team));
        row.add(real_cell(s.percentage[place]));
        // Both texts come from the same percentage but differ in the last digit: a team at 2-1 has
        // .6666..., shown as .667 on the screen and cut to .666 in the printout.
        row.text(percentage_text(s.percentage[place], percentage_form::screen).text);
        row.text(percentage_text(s.percentage[place], percentage_form::printout).text);
        // The standings count the distance in half games, so 7 becomes 3.5 here and "3 1/2" in the
        // next cell. Dividing by 2.0 keeps the half that an integer division would drop.
        row.add(real_cell(s.behind[place] / 2.0));
        row.text(games_behind_text(s.behind[place]).text);
    } else {
        // One null for each column the other branch fills: place, name, pct, its two texts,
        // games_behind and its text. A column added there needs this count raised too.
        for (int c = 0; c < 7; ++c) row.null();
    }
}

// Works out the standings once per division, then walks the file to its end, not just to the last
// ranked record, so surplus records get rows as well.
bool division_rows(const league_model& m, output& out, int table, row_builder& row) {
    for (int d = 0; d < division_count; ++d) {
        const division_places p = places_of(m, d);
        for (std::size_t i = 0; i < m.division[d].size(); ++i) {
            division_row(m, d, i, p, row);
            if (!row.write(out, table)) return false;
        }
    }
    return true;
}

// Goes through the divisions twice, because the first table is ended before the second is added.
// The entries therefore can't be written alongside the row they belong to.
bool tie_break_rows(const league_model& m, output& out, int tie_breaks, int entries, row_builder& row) {
    using savefile::special_series_fields;
    const savefile::field& tie_breaking = field_named(special_series_fields, "tie_breaking");
    const savefile::field& num_tied = field_named(special_series_fields, "num_tied");
    const savefile::field& tied_teams = field_named(special_series_fields, "tied_teams");
    const savefile::field& unread_0 = field_named(special_series_fields, "unread_0");
    const savefile::field& unread_27 = field_named(special_series_fields, "unread_27");
    const savefile::field& division_teams = field_named(special_series_fields, "division_teams");
    const savefile::field& eliminated = field_named(savefile::division_team_fields, "eliminated");
    const savefile::field& entry_unread = field_named(savefile::division_team_fields, "unread_0");
    if (!out.add_table(tie_breaks_shape())) return false;
    for (int d = 0; d < division_count; ++d) {
        // Without a whole record there is nothing to decode, and front() on an empty vector is
        // undefined. The division then has no row in either table.
        if (m.special[d].empty()) continue;
        const unsigned char* s = bytes_of(m.special[d].front());
        row.clear();
        row.text(league_code(league_of(d)));
        row.text(division_word(d));
        row.field(s, tie_breaking);
        row.field(s, num_tied);
        for (std::size_t i = 0; i < tied_teams.count; ++i) row.field(s, tied_teams, i);
        row.field(s, unread_0);
        row.field(s, unread_27);
        if (!row.write(out, tie_breaks)) return false;
    }
    if (!out.end_table(tie_breaks) || !out.add_table(tie_break_teams_shape())) return false;
    for (int d = 0; d < division_count; ++d) {
        if (m.special[d].empty()) continue;
        const unsigned char* s = bytes_of(m.special[d].front());
        const int size = m.division_team_count[d];
        for (std::size_t i = 0; i < division_teams.count; ++i) {
            // The fields of division_team_fields are laid out from the start of an entry, so they
            // are decoded from this pointer and not from the start of the record.
            const unsigned char* entry = savefile::bytes_of(s, division_teams, i);
            row.clear();
            row.text(league_code(league_of(d)));
            row.text(division_word(d));
            row.integer(static_cast<std::int64_t>(i));
            // East teams come first in a league's index and West teams follow. Position 2 in the
            // West of a seven-team division is 1 * 7 + 2 = 9; in a six-team one it is 8. The
            // seventh entry of a six-team East would come out as 6, which is the West's first
            // team, hence the null.
            if (static_cast<int>(i) < size) row.integer(division_names[d].half * size + static_cast<int>(i));
            else row.null();
            row.field(entry, eliminated);
            row.field(entry, entry_unread);
            if (!row.write(out, entries)) return false;
        }
    }
    return out.end_table(entries);
}

// Same course as the tie-breaking tables: all rows of the first table, its end, then the second
// table. A league without a playoff record is left out of the first, but its team records are
// still written to the second.
bool playoff_rows(const league_model& m, output& out, int playoffs, int records_table, row_builder& row) {
    const savefile::field& season_over = field_named(savefile::playoff_fields, "season_over");
    const savefile::field& unread_0 = field_named(savefile::playoff_fields, "unread_0");
    const savefile::field& unread_22 = field_named(savefile::playoff_fields, "unread_22");
    if (!out.add_table(playoffs_shape())) return false;
    for (int l = 0; l < 2; ++l) {
        if (m.playoffs[l].empty()) continue;
        const unsigned char* p = bytes_of(m.playoffs[l].front());
        row.clear();
        row.text(league_code(l));
        row.field(p, season_over);
        row.field(p, unread_0);
        row.field(p, unread_22);
        if (!row.write(out, playoffs)) return false;
    }
    if (!out.end_table(playoffs) || !out.add_table(playoff_records_shape())) return false;
    // The American League file's record count from the catalogue serves for both leagues.
    const int read = savefile::entry(savefile::file_id::al_play_rec).records;
    for (int l = 0; l < 2; ++l) {
        for (std::size_t i = 0; i < m.playoff_records[l].size(); ++i) {
            const unsigned char* r = bytes_of(m.playoff_records[l][i]);
            row.clear();
            row.text(league_code(l));
            row.integer(static_cast<std::int64_t>(i));
            // Writes each field of the table in its own order. A field added to record_fields
            // would push the viewers' mark out of its column unless playoff_records_shape gains a
            // column too.
            for (const savefile::field& f : savefile::record_fields.fields) row.field(r, f);
            row.integer(static_cast<int>(i) < read ? 1 : 0);
            if (!row.write(out, records_table)) return false;
        }
    }
    return out.end_table(records_table);
}

bool world_series_rows(const league_model& m, output& out, int series, int teams, row_builder& row) {
    const savefile::field& playoffs_over = field_named(savefile::world_series_fields, "playoffs_over");
    const savefile::field& unread_0 = field_named(savefile::world_series_fields, "unread_0");
    const savefile::field& unread_24 = field_named(savefile::world_series_fields, "unread_24");
    const savefile::field& team = field_named(savefile::ws_record_fields, "team");
    const savefile::field& league = field_named(savefile::ws_record_fields, "league");
    const savefile::field& wins = field_named(savefile::ws_record_fields, "wins");
    const savefile::field& unread_3 = field_named(savefile::ws_record_fields, "unread_3");
    if (!out.add_table(world_series_shape())) return false;
    // An absent record leaves out just the row. The table is still added and ended, so the table
    // numbers after it stay right.
    if (!m.series.empty()) {
        const unsigned char* w = bytes_of(m.series.front());
        row.clear();
        row.field(w, playoffs_over);
        row.field(w, unread_0);
        row.field(w, unread_24);
        if (!row.write(out, series)) return false;
    }
    if (!out.end_table(series) || !out.add_table(world_series_teams_shape())) return false;
    const int read = savefile::entry(savefile::file_id::ws_rec).records;
    for (std::size_t i = 0; i < m.series_teams.size(); ++i) {
        const unsigned char* w = bytes_of(m.series_teams[i]);
        row.clear();
        row.integer(static_cast<std::int64_t>(i));
        row.field(w, team);
        // Zero gives AL and every other value NL, so an odd byte such as 5 still yields a league
        // the teams table can know. The next cell keeps the 5.
        row.text(savefile::integer_of(w, league) == 0 ? "AL" : "NL");
        row.field(w, league);
        row.field(w, wins);
        row.field(w, unread_3);
        row.integer(static_cast<int>(i) < read ? 1 : 0);
        if (!row.write(out, teams)) return false;
    }
    return out.end_table(teams);
}

}  // namespace

table_shape division_records_shape() {
    column pct = real_column("pct", "the winning percentage in single precision, as the standings work it out");
    column games_behind = real_column("games_behind", "games behind the leader (a half for each game apart)");
    // int_column and real_column leave this mark off while shown_column sets it, so the three
    // numeric figures from the standings get it by hand and match the texts beside them.
    pct.database_only = games_behind.database_only = true;
    column place = int_column("place", "the team's place in the standings, from 1; null for a record no viewer reads");
    place.database_only = true;
    return {"division_records",
            "one team's won-lost record in its division's records file, in file order",
            {text_column("league", "AL or NL"), text_column("division", "East or West"),
             int_column("position", "the record's position in the file, from 0 (the standings' tie-break)"),
             int_column("team", "the team's index in its league"), int_column("wins", "games won"), int_column("losses", "games lost"),
             read_by_viewers_column(), place, shown_column("name", "the team's name as the standings show it"), pct,
             shown_column("pct_shown", "the percentage as the standings screen shows it, rounded (.667)"),
             shown_column("pct_printed", "the percentage as the standings printout writes it, cut off (.666)"), games_behind,
             shown_column("games_behind_shown", "games behind as the standings show them (--, 3 1/2)")},
            {"league", "division", "position"},
            {{{"league", "team"}, "teams", {"league", "team_index"}}}};
}

// Orders the whole division again for one row, which suits single lookups. For a whole file,
// division_rows does that work once per division. The caller has to keep i within the division's
// records.
void division_record_row(const league_model& m, int d, std::size_t i, row_builder& row) {
    division_row(m, d, i, places_of(m, d), row);
}

// Fills seven tables in a row, first_table to first_table + 6; with first_records_table at 11 that
// is 11 to 17, just before save_files_table. The numbers have to follow the order in which the
// tables are added. One row builder serves them all, and the first failure stops the rest.
bool write_records_tables(const league_model& m, output& out, int first_table) {
    row_builder row;
    if (!out.add_table(division_records_shape()) || !division_rows(m, out, first_table, row) || !out.end_table(first_table))
        return false;
    return tie_break_rows(m, out, first_table + 1, first_table + 2, row) &&
           playoff_rows(m, out, first_table + 3, first_table + 4, row) &&
           world_series_rows(m, out, first_table + 5, first_table + 6, row);
}

}  // namespace almanac
