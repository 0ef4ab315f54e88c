// The two league team files: the teams table and the rosters table. Every whole record of a file
// is a team; those past the league's count (14 AL teams; 14 NL teams when byte 30 of the NL header
// is 14, else 12) are marked as no viewer reads them. A name ends at its first NUL and is at most 46
// characters.
#include "almanac/export_rows.h"
#include "almanac/export.h"

namespace almanac {

namespace {

// The one-character labels by team index: index 9 gives "9", index 10 "a" and index 13 "d". There
// are 14 of them, so an index must stay below that.
constexpr char labels[] = "0123456789abcd";

// The columns here are matched by position with the cells write_team_tables adds for a team, so a
// column added or moved here needs the same change there.
table_shape teams_shape() {
    return {"teams",
            "one team of a league team file, in file order",
            {text_column("league", "AL or NL"),
             int_column("team_index", "the team's position in its league file, from 0 (East teams first)"),
             text_column("label", "the key that opens the team in the player viewer's menu (0-9, a-d); null for a team it does not list"),
             text_column("name", "the team's name, decoded from code page 437"),
             text_column("name_field", "the 46 bytes of the name field as hex, the bytes after the NUL included"),
             int_column("batter_slot_0", "batter id slot 0, which holds no player"),
             text_column("unread_76", "the 20 bytes at offset 76 as hex"),
             int_column("pitcher_slot_0", "pitcher id slot 0, which holds no player"),
             text_column("unread_118", "the 30 bytes at offset 118 as hex"), read_by_viewers_column()},
            {"league", "team_index"},
            {}};
}

// Its rows point back at a teams row by league and team_index, and the four key columns together
// tell one slot from another. Slot 0 of either role is left to the teams table.
table_shape rosters_shape() {
    return {"rosters",
            "one roster slot of a team: the player id the player viewer looks up",
            {text_column("league", "AL or NL"), int_column("team_index", "the team"),
             text_column("role", "batter (slots 1-14) or pitcher (slots 1-10)"), int_column("slot", "the slot, from 1"),
             int_column("player_id", "the id looked up in the statistics files"), read_by_viewers_column()},
            {"league", "team_index", "role", "slot"},
            {{{"league", "team_index"}, "teams", {"league", "team_index"}, true}}};
}

}  // namespace

// Fills two tables, teams at first_table and rosters at the number after it, so a caller must keep
// both numbers for it. The records are walked once for each table, because teams is ended before
// rosters is added. The first failure of the output ends the work with false.
bool write_team_tables(const league_model& m, output& out, int first_table) {
    using savefile::field_named;
    using savefile::team_fields;
    // The layout entries are looked up by name on the first call only and kept as references for
    // later ones.
    static const savefile::field& name = field_named(team_fields, "name");
    static const savefile::field& batter_ids = field_named(team_fields, "batter_ids");
    static const savefile::field& unread_76 = field_named(team_fields, "unread_76");
    static const savefile::field& pitcher_ids = field_named(team_fields, "pitcher_ids");
    static const savefile::field& unread_118 = field_named(team_fields, "unread_118");

    row_builder row;
    const int teams_table = first_table;
    if (!out.add_table(teams_shape())) return false;
    for (int l = 0; l < 2; ++l) {
        const league_teams& league = m.teams[l];
        for (std::size_t i = 0; i < league.records.size(); ++i) {
            const unsigned char* t = bytes_of(league.records[i]);
            // A record past the league's count still gets its row, with 0 in the last column. In
            // an NL of 12 teams, records 12 and up are such rows.
            const bool read = static_cast<int>(i) < league.team_count;
            row.clear();
            row.text(league_code(l));
            row.integer(static_cast<std::int64_t>(i));
            // The test also keeps the index inside the labels, since a file may hold more records
            // than there are characters.
            if (read) row.text(std::string_view(&labels[i], 1));
            else row.null();
            // The same field goes out twice: once as text, once as the hex of its bytes, which
            // keeps what follows the NUL.
            row.field(t, name);
            row.hex_of(t, name);
            row.field(t, batter_ids, 0);
            row.field(t, unread_76);
            row.field(t, pitcher_ids, 0);
            row.field(t, unread_118);
            row.integer(read ? 1 : 0);
            if (!row.write(out, teams_table)) return false;
        }
    }
    if (!out.end_table(teams_table)) return false;

    const int rosters_table = first_table + 1;
    if (!out.add_table(rosters_shape())) return false;
    for (int l = 0; l < 2; ++l) {
        const league_teams& league = m.teams[l];
        for (std::size_t i = 0; i < league.records.size(); ++i) {
            const unsigned char* t = bytes_of(league.records[i]);
            const bool read = static_cast<int>(i) < league.team_count;
            for (int role = 0; role < 2; ++role) {
                // With 14 batter and 10 pitcher slots, a team gives 24 rows.
                const int slots = role == 0 ? roster_batter_slots : roster_pitcher_slots;
                // Counts from 1 to the slot count inclusive, as element 0 of each id array is
                // already in the teams row.
                for (int slot = 1; slot <= slots; ++slot) {
                    row.clear();
                    row.text(league_code(l));
                    row.integer(static_cast<std::int64_t>(i));
                    row.text(role == 0 ? "batter" : "pitcher");
                    row.integer(slot);
                    // The id is written as it stands, without a look at the statistics files, so a
                    // slot gives a row whatever its id.
                    row.field(t, role == 0 ? batter_ids : pitcher_ids, static_cast<std::size_t>(slot));
                    row.integer(read ? 1 : 0);
                    if (!row.write(out, rosters_table)) return false;
                }
            }
        }
    }
    return out.end_table(rosters_table);
}

}  // namespace almanac
