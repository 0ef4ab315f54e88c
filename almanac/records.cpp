// The fourteen records files: the division records, the tie-breaking series, the league playoffs
// and their records, and the World Series. Each is read from its first byte as the standings
// viewer reads it (a division holds 7 teams in the AL and 6, or 7 in an expansion season, in the
// NL); only whole records become rows, and every byte of them goes out, the unread ones as hex.
#include <vector>

#include "almanac/reader.h"
#include "savefile/catalogue.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "pennantbook/records.h"

namespace almanac {

namespace {

// The export works in two phases. First every file is read into a zeroed local array by
// read_records, whose return value says how many entries are usable. Then seven tables are written
// one after another from those arrays, with one row builder cleared before each row. The shape
// functions declare the columns, and the row code must append its cells in the same order. A file
// that is absent or short only means fewer rows, while a failure of the output ends the export at
// once.
struct division_file {
    const char* league;
    const char* division;
    const char* records_file;
    const char* special_file;
    // Times the division's size, this gives the league index of the division's first team.
    int half;  // 0 East, 1 West
};

// The place in this array is the index d shared by the record arrays, the counts read and the rows
// written, so its order is also the order of the files read and of the rows in the tables.
constexpr division_file division_files[] = {{"AL", "East", "al_east.rec", "al_east.spc", 0},
                                            {"AL", "West", "al_west.rec", "al_west.spc", 1},
                                            {"NL", "East", "nl_east.rec", "nl_east.spc", 0},
                                            {"NL", "West", "nl_west.rec", "nl_west.spc", 1}};

// The expansion flag matters to the NL alone. The result sets both how many records are read and
// where a West division's league indexes begin, so the two agree.
int division_size(const export_state& state, const division_file& d) {
    return std::string(d.league) == "AL" ? 7 : state.nl_expansion ? 7 : 6;
}

// Reads `count` records of `size` bytes after a header; the whole ones go into `into`. A file
// that holds fewer is reported.
int read_records(export_state& state, const char* name, std::size_t header, std::size_t size, int count, void* into) {
    save_file f(state, name);
    // A file that is not open counts as holding no records. The caller's loops then write no rows
    // for it and the export goes on.
    if (f.file == nullptr) return 0;
    // Set before anything is read, so that the report has the full size even when the file turns
    // out shorter.
    f.report->expected_bytes = static_cast<std::int64_t>(header + size * static_cast<std::size_t>(count));
    // A header size of 0 means the records start at the first byte, as in the .spc and .ply files.
    if (header > 0 && !f.read_header(header)) {
        report_short(state, *f.report, "it ends inside its header, so it holds no records.");
        return 0;
    }
    int read = 0;
    // The destination is untyped, so it is stepped in bytes. The caller must pass room for count
    // records of exactly this size, laid out as in the file.
    auto* bytes = static_cast<unsigned char*>(into);
    while (read < count && f.read(bytes + size * static_cast<std::size_t>(read), size) == size) ++read;
    // A partial last record is not counted. With 7 expected and 5 whole ones in the file, this is
    // 5, and callers that stop at the returned count never look at the sixth slot.
    f.report->records = read;
    if (read < count)
        report_fewer_records(state, *f.report, read, count, count == 1 ? "record, which is left out." : "records; the rest are left out.");
    return read;
}

// The key is the position and not the team, so two records that name the same team still make
// distinct rows.
table_shape division_records_shape() {
    return {"division_records",
            "one team's won-lost record in its division's records file, in file order",
            {text_column("league", "AL or NL"), text_column("division", "East or West"),
             int_column("position", "the record's position in the file, from 0 (the standings' tie-break)"),
             int_column("team", "the team's index in its league"), int_column("wins", "games won"), int_column("losses", "games lost")},
            {"league", "division", "position"},
            {{{"league", "team"}, "teams", {"league", "team_index"}}}};
}

// The flag and the count fill the two bytes between the unread stretches, offsets 25 and 26.
table_shape tie_breaks_shape() {
    std::vector<column> c = {text_column("league", "AL or NL"), text_column("division", "East or West"),
                             int_column("tie_breaking", "nonzero: tie-breaking games are (or were) needed"),
                             int_column("num_tied", "how many of the tied_team columns are valid, as stored")};
    // The row code appends one cell for each element of tied_teams, so this loop must make exactly
    // as many columns as that array has elements.
    for (int i = 1; i <= tied_teams_max; ++i) c.push_back(int_column("tied_team_" + std::to_string(i), "league index of a tied team, as stored"));
    c.push_back(text_column("unread_0", "the 25 bytes at offset 0 as hex"));
    c.push_back(text_column("unread_27", "the 2 bytes at offset 27 as hex"));
    return {"tie_breaks", "a division's tie-breaking series file", c, {"league", "division"}, {}};
}

// Its rows refer to tie_breaks. Both tables skip the same divisions, those whose special file was
// not read, so each entry has its parent row.
table_shape tie_break_teams_shape() {
    return {"tie_break_teams",
            "one of the seven team entries of a tie-breaking series file, by division position",
            {text_column("league", "AL or NL"), text_column("division", "East or West"),
             int_column("position", "the division position, from 0"),
             int_column("team_index", "the league index of that position; null for the seventh entry of a six-team division"),
             int_column("eliminated", "nonzero: out of the race for the division title"),
             text_column("unread", "the entry's first 2 bytes as hex")},
            {"league", "division", "position"},
            {{{"league", "division"}, "tie_breaks", {"league", "division"}}}};
}

// The hex columns are named by offset: bytes 0 to 20, then the flag at 21, then bytes 22 to 44.
table_shape playoffs_shape() {
    return {"playoffs",
            "a league's playoff file",
            {text_column("league", "AL or NL"), int_column("season_over", "nonzero: the regular season is finished"),
             text_column("unread_0", "the 21 bytes at offset 0 as hex"), text_column("unread_22", "the 23 bytes at offset 22 as hex")},
            {"league"},
            {}};
}

table_shape playoff_records_shape() {
    return {"playoff_records",
            "one of the two teams of a league's playoff series",
            {text_column("league", "AL or NL"), int_column("position", "0 or 1, in file order"),
             int_column("team", "the team's index in its league"), int_column("wins", "games won in the series"),
             int_column("losses", "as stored (not used by the viewer)")},
            {"league", "position"},
            {{{"league", "team"}, "teams", {"league", "team_index"}}}};
}

// There is no key because the table holds one row at most. The flag is the byte at offset 23,
// between the two unread stretches.
table_shape world_series_shape() {
    return {"world_series",
            "the World Series file (one row)",
            {int_column("playoffs_over", "nonzero: both league playoff series are complete"),
             text_column("unread_0", "the 23 bytes at offset 0 as hex"), text_column("unread_24", "the 30 bytes at offset 24 as hex")},
            {},
            {}};
}

// The text league is there to refer to the teams table. The raw byte is kept beside it because
// every nonzero value reads as NL: a stored 2 gives NL, and only league_byte still shows the 2.
table_shape world_series_teams_shape() {
    return {"world_series_teams",
            "one of the two World Series teams",
            {int_column("position", "0 or 1, in file order"), int_column("team", "the team's index in its league"),
             text_column("league", "AL when league_byte is 0, else NL"), int_column("league_byte", "as stored"),
             int_column("wins", "World Series games won"), int_column("unread_3", "the record's last byte")},
            {"position"},
            {{{"league", "team"}, "teams", {"league", "team_index"}}}};
}

}  // namespace

// Returns false only when the output fails, and then at once, leaving the current table
// unfinished. Trouble with a records file never makes it false.
bool export_records(export_state& state, output& out) {
    row_builder row;

    // The files are read in the viewer's order, each into its own table's rows.
    record division[4][division_size_max] = {};
    int division_count_read[4] = {};
    for (int d = 0; d < 4; ++d)
        division_count_read[d] = read_records(state, division_files[d].records_file, savefile::division_header_size, sizeof(record),
                                              division_size(state, division_files[d]), division[d]);
    special_series special[4] = {};
    int special_read[4] = {};
    // One record without a header, so special_read is 0 or 1 and serves as a yes or no below.
    for (int d = 0; d < 4; ++d) special_read[d] = read_records(state, division_files[d].special_file, 0, sizeof(special_series), 1, &special[d]);
    playoff playoffs[2] = {};
    int playoffs_read[2] = {};
    // Index 0 is the AL and 1 the NL here and in the playoff team arrays; the row loops name the
    // league from that index.
    playoffs_read[0] = read_records(state, "al.ply", 0, sizeof(playoff), 1, &playoffs[0]);
    playoffs_read[1] = read_records(state, "nl.ply", 0, sizeof(playoff), 1, &playoffs[1]);
    record playoff_teams[2][2] = {};
    int playoff_teams_read[2] = {};
    playoff_teams_read[0] = read_records(state, "al_play.rec", savefile::playoff_records_header_size, sizeof(record), 2, playoff_teams[0]);
    playoff_teams_read[1] = read_records(state, "nl_play.rec", savefile::playoff_records_header_size, sizeof(record), 2, playoff_teams[1]);
    world_series series{};
    const int series_read = read_records(state, "worldser.ies", 0, sizeof(world_series), 1, &series);
    ws_record series_teams[2] = {};
    const int series_teams_read = read_records(state, "ws.rec", savefile::ws_header_size, sizeof(ws_record), 2, series_teams);

    if (!out.begin_table(division_records_shape())) return false;
    for (int d = 0; d < 4; ++d) {
        // Bounded by the count read and not by the division's size, so the zeroed slots of a short
        // file never become teams with a 0-0 record.
        for (int i = 0; i < division_count_read[d]; ++i) {
            row.clear();
            row.text(division_files[d].league);
            row.text(division_files[d].division);
            row.integer(i);
            row.integer(division[d][i].team);
            row.integer(division[d][i].wins);
            row.integer(division[d][i].losses);
            if (!row.write(out)) return false;
        }
    }
    // The next table is begun only if the last one ended well. The same pairing joins all the
    // tables below.
    if (!out.end_table() || !out.begin_table(tie_breaks_shape())) return false;
    for (int d = 0; d < 4; ++d) {
        if (special_read[d] == 0) continue;
        const special_series& s = special[d];
        row.clear();
        row.text(division_files[d].league);
        row.text(division_files[d].division);
        row.integer(s.tie_breaking);
        row.integer(s.num_tied);
        for (const std::uint8_t t : s.tied_teams) row.integer(t);
        row.hex_text(s.unread_0, sizeof s.unread_0);
        row.hex_text(s.unread_27, sizeof s.unread_27);
        if (!row.write(out)) return false;
    }
    if (!out.end_table() || !out.begin_table(tie_break_teams_shape())) return false;
    for (int d = 0; d < 4; ++d) {
        if (special_read[d] == 0) continue;
        const int size = division_size(state, division_files[d]);
        // All seven entries are written even for a six-team division, so that the seventh entry's
        // bytes go out too.
        for (int i = 0; i < division_size_max; ++i) {
            const division_team& t = special[d].division_teams[i];
            row.clear();
            row.text(division_files[d].league);
            row.text(division_files[d].division);
            row.integer(i);
            // In a six-team NL West, position 2 is league index 1 * 6 + 2 = 8. Position 6 would
            // give 12, past the league's last index of 11, so it is null. With seven teams,
            // position 6 of the West is 13.
            if (i < size) row.integer(division_files[d].half * size + i);
            else row.add(null_cell());
            row.integer(t.eliminated);
            row.hex_text(t.unread_0, sizeof t.unread_0);
            if (!row.write(out)) return false;
        }
    }
    if (!out.end_table() || !out.begin_table(playoffs_shape())) return false;
    for (int l = 0; l < 2; ++l) {
        if (playoffs_read[l] == 0) continue;
        row.clear();
        row.text(l == 0 ? "AL" : "NL");
        row.integer(playoffs[l].season_over);
        row.hex_text(playoffs[l].unread_0, sizeof playoffs[l].unread_0);
        row.hex_text(playoffs[l].unread_22, sizeof playoffs[l].unread_22);
        if (!row.write(out)) return false;
    }
    if (!out.end_table() || !out.begin_table(playoff_records_shape())) return false;
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < playoff_teams_read[l]; ++i) {
            row.clear();
            row.text(l == 0 ? "AL" : "NL");
            row.integer(i);
            row.integer(playoff_teams[l][i].team);
            row.integer(playoff_teams[l][i].wins);
            row.integer(playoff_teams[l][i].losses);
            if (!row.write(out)) return false;
        }
    }
    if (!out.end_table() || !out.begin_table(world_series_shape())) return false;
    // Without the file the table is still begun and ended, just with no row.
    if (series_read == 1) {
        row.clear();
        row.integer(series.playoffs_over);
        row.hex_text(series.unread_0, sizeof series.unread_0);
        row.hex_text(series.unread_24, sizeof series.unread_24);
        if (!row.write(out)) return false;
    }
    if (!out.end_table() || !out.begin_table(world_series_teams_shape())) return false;
    for (int i = 0; i < series_teams_read; ++i) {
        const ws_record& w = series_teams[i];
        row.clear();
        row.integer(i);
        row.integer(w.team);
        // Here the league comes from the record itself, as one file holds both teams; in the other
        // tables it follows from which file was read.
        row.text(w.league == 0 ? "AL" : "NL");
        row.integer(w.league);
        row.integer(w.wins);
        row.integer(w.unread_3);
        if (!row.write(out)) return false;
    }
    return out.end_table();
}

}  // namespace almanac
