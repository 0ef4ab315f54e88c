// The two league team files: the teams table and the rosters table. The files are read with the
// viewers' rules: 14 AL teams; 14 NL teams when byte 30 of the NL header is 14, else 12; a name
// ends at its first NUL and is at most 46 characters.
#include <cstring>

#include "almanac/reader.h"
#include "league/league.h"

namespace almanac {

namespace {

// The character at a team's file index is its label: index 9 gives 9, index 10 gives a, index 13
// gives d. The string must hold at least as many characters as the largest count read_league can
// return.
constexpr char labels[] = "0123456789abcd";

// The columns stand in the order in which export_teams appends its cells, so a change here needs
// the same change there.
table_shape teams_shape() {
    return {"teams",
            "one team of a league team file, in file order",
            {text_column("league", "AL or NL"),
             int_column("team_index", "the team's position in its league file, from 0 (East teams first)"),
             text_column("label", "the key that opens the team in the player viewer's menu (0-9, a-d)"),
             text_column("name", "the team's name, decoded from code page 437"),
             text_column("name_field", "the 46 bytes of the name field as hex, the bytes after the NUL included"),
             int_column("batter_slot_0", "batter id slot 0, which holds no player"),
             text_column("unread_76", "the 20 bytes at offset 76 as hex"),
             int_column("pitcher_slot_0", "pitcher id slot 0, which holds no player"),
             text_column("unread_118", "the 30 bytes at offset 118 as hex")},
            {"league", "team_index"},
            {}};
}

// The slot numbers restart at 1 for each role, so the key needs the role as well as the slot.
// League and team index together refer back to a row of the teams table.
table_shape rosters_shape() {
    return {"rosters",
            "one roster slot of a team: the player id the player viewer looks up",
            {text_column("league", "AL or NL"), int_column("team_index", "the team"),
             text_column("role", "batter (slots 1-14) or pitcher (slots 1-10)"), int_column("slot", "the slot, from 1"),
             int_column("player_id", "the id looked up in the statistics files")},
            {"league", "team_index", "role", "slot"},
            {{{"league", "team_index"}, "teams", {"league", "team_index"}}}};
}

struct league_file {
    const char* name;
    const char* league;
};

// The position in this array is also the index into teams and counts in export_teams, so its order
// decides the order of the rows.
constexpr league_file league_files[] = {{"al_teams.sav", "AL"}, {"nl_teams.sav", "NL"}};

// Reads one league's team records (as many as the viewers read, and as the file holds whole).
int read_league(export_state& state, const league_file& which, teamstruct (&teams)[teams_per_league]) {
    save_file f(state, which.name);
    // A missing file gives no rows and is not an error. For the NL file, the expansion flag and
    // team count in the state then keep the values they had.
    if (f.file == nullptr) return 0;
    unsigned char header[team_file_header_size] = {};
    const std::size_t got = f.read(header, sizeof header);
    f.report->header = hex(header, got);
    const bool nl = std::strcmp(which.league, "NL") == 0;
    int count = teams_per_league;
    if (nl) {
        // The length test keeps a header cut off before the count byte from deciding anything:
        // such a file counts as a league of 12.
        state.nl_expansion = got > nl_team_count_byte && header[nl_team_count_byte] == 14;
        count = state.nl_expansion ? 14 : 12;
        state.nl_team_count = count;
    }
    // This is set before the check for a short header, so that the report has the expected size
    // even when no team can be read.
    f.report->expected_bytes = team_file_header_size + static_cast<std::int64_t>(count) * sizeof(teamstruct);
    if (got < sizeof header) {
        report_short(state, *f.report, "it ends inside its header, so it holds no teams.");
        return 0;
    }
    // The index is tested before the read, so no record goes past the array. A record cut off by
    // the end of the file is not counted, and callers may use only the entries below the returned
    // count.
    int read = 0;
    while (read < count && f.read(&teams[read], sizeof(teamstruct)) == sizeof(teamstruct)) ++read;
    f.report->records = read;
    if (read < count) report_fewer_records(state, *f.report, read, count, "teams.");
    return read;
}

}  // namespace

bool export_teams(export_state& state, output& out) {
    // Static storage keeps the records off the stack, but a second call reuses the same array. The
    // counts, not the array's contents, say which entries belong to this call.
    static teamstruct teams[2][teams_per_league];
    int counts[2] = {};
    for (int l = 0; l < 2; ++l) counts[l] = read_league(state, league_files[l], teams[l]);

    row_builder row;
    // Teams are finished before rosters begin, so the team rows that the roster rows refer to come
    // first.
    if (!out.begin_table(teams_shape())) return false;
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < counts[l]; ++i) {
            const teamstruct& t = teams[l][i];
            row.clear();
            row.text(league_files[l].league);
            row.integer(i);
            row.text(std::string(1, labels[i]));
            row.text(name_text(t.name, team_name_size));
            row.hex_text(t.name, team_name_size);
            row.integer(t.batter_ids[0]);
            row.hex_text(t.unread_76, sizeof t.unread_76);
            row.integer(t.pitcher_ids[0]);
            row.hex_text(t.unread_118, sizeof t.unread_118);
            if (!row.write(out)) return false;
        }
    }
    if (!out.end_table() || !out.begin_table(rosters_shape())) return false;
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < counts[l]; ++i) {
            const teamstruct& t = teams[l][i];
            for (int role = 0; role < 2; ++role) {
                const int slots = role == 0 ? 14 : 10;
                // Slot 0 is left out because it has its own column in the teams table. Every other
                // slot gets a row whatever id it holds, so each team adds 14 + 10 = 24 rows.
                for (int slot = 1; slot <= slots; ++slot) {
                    row.clear();
                    row.text(league_files[l].league);
                    row.integer(i);
                    row.text(role == 0 ? "batter" : "pitcher");
                    row.integer(slot);
                    row.integer(role == 0 ? t.batter_ids[slot] : t.pitcher_ids[slot]);
                    if (!row.write(out)) return false;
                }
            }
        }
    }
    return out.end_table();
}

}  // namespace almanac
