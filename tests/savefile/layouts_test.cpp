// The record layouts, checked three ways against each other: hand-written byte images of every kind
// of record (offsets as the file formats give them, not as the code computes them), the save-file
// writer's images of the same records, and the fields read back from the images through the
// layouts and through the field tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "savefile/fields.h"
#include "savefile/layouts.h"
#include "tools/save_writer/box_score_file.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// ---- Hand-written images --------------------------------------------------------------------------

struct span {
    // Counted in bytes from the start of the record, so the hand-written numbers can be held
    // against the file format directly.
    std::size_t offset;
    bytes values;
};

// `size` zero bytes with the spans written over them.
bytes image(std::size_t size, std::initializer_list<span> spans) {
    // Bytes that no span names stay zero, and the callers compare whole images. An image therefore
    // also states that the rest of the record is zero, such as the padding after a name.
    bytes out(size, 0);
    for (const span& s : spans) {
        // This expectation doesn't stop the function, so the loop below repeats the bound: a span
        // that is too long fails the test but writes nothing past the buffer.
        EXPECT_LE(s.offset + s.values.size(), size) << "a span past the end of the image";
        for (std::size_t i = 0; i < s.values.size() && s.offset + i < size; ++i) out[s.offset + i] = s.values[i];
    }
    return out;
}

// Takes an int so that negative ids and raw patterns both pass through. The cast wraps modulo
// 65536: -201 becomes 0xFF37 and gives the bytes 37 FF, while 0xBEEF gives EF BE.
bytes le16(int value) {
    const auto v = static_cast<std::uint16_t>(value);
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}

// Floats are passed as their IEEE 754 bit patterns, which keeps the expected bytes independent of
// the code under test: 2.5 is 0x40200000 and gives 00 00 20 40.
bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// Leaves out the terminating zero. A shorter name gets its terminator from the zero fill of the
// image, and a name that fills its field has none.
bytes text(const char* t) { return bytes(t, t + std::strlen(t)); }

// A field of a packed record as a value of its own (a reference to it could be misaligned).
template <typename T>
T value(T field) {
    return field;
}

// Copies the bytes into a zeroed struct instead of casting the pointer, which avoids alignment
// trouble. The smaller of the two sizes is copied, so a mismatch fails the expectation without
// reading past the vector. Callers with a longer file must cut out one record first.
template <typename Layout>
Layout read_as(const bytes& b) {
    EXPECT_EQ(b.size(), sizeof(Layout));
    Layout layout{};
    std::memcpy(&layout, b.data(), sizeof layout < b.size() ? sizeof layout : b.size());
    return layout;
}

// Looks the field up by name and decodes one element as an integer. The record pointer must be the
// base that the table's offsets count from; for the stats and quals tables that is the start of
// the whole player record.
std::int64_t field_value(const bytes& record, const savefile::field_table& table, const char* name,
                         std::size_t element = 0) {
    return savefile::integer_of(record.data(), savefile::field_named(table, name), element);
}

// ---- The field tables -----------------------------------------------------------------------------

TEST(FieldTables, EachCoversItsRecordWholeInFileOrderWithNoGapOrOverlap) {
    for (const savefile::field_table* table : savefile::all_field_tables()) {
        SCOPED_TRACE(table->name);
        ASSERT_FALSE(table->fields.empty());
        // A table may describe a later part of a record, so the walk begins at its start and not
        // at zero. From then on, next is the first byte after the previous field: a larger offset
        // would be a gap, a smaller one an overlap.
        std::size_t next = table->start;
        for (const savefile::field& f : table->fields) {
            EXPECT_EQ(f.offset, next) << f.name;
            EXPECT_GE(f.count, 1U) << f.name;
            // Stays zero for a kind the switch doesn't name, so the width check below would fail
            // for it. Text and bytes have no fixed width and are compared with their own.
            std::size_t natural = 0;
            switch (f.kind) {
            case savefile::field_kind::u8: natural = 1; break;
            case savefile::field_kind::i16:
            case savefile::field_kind::u16: natural = 2; break;
            case savefile::field_kind::i32:
            case savefile::field_kind::f32: natural = 4; break;
            case savefile::field_kind::text:
            case savefile::field_kind::bytes: natural = f.width; break;
            }
            EXPECT_EQ(f.width, natural) << f.name;
            // The width is that of one element, so an array field advances by all its elements.
            next = f.offset + f.width * f.count;
        }
        // Catches a missing or surplus field at the end, which the comparison of neighbours can't
        // see.
        EXPECT_EQ(next, table->start + table->size);
    }
}

// Fields are looked up by name, so two fields sharing a name in one table would make a lookup
// ambiguous. Starting j after i compares each pair once and never a field with itself.
TEST(FieldTables, NamesAreUniqueWithinEachTable) {
    for (const savefile::field_table* table : savefile::all_field_tables())
        for (std::size_t i = 0; i < table->fields.size(); ++i)
            for (std::size_t j = i + 1; j < table->fields.size(); ++j)
                EXPECT_STRNE(table->fields[i].name, table->fields[j].name) << table->name;
}

TEST(FieldTables, ThePartsOfAPlayerRecordMeetAndTheBlocksFitTheirFields) {
    using namespace savefile;
    // The stats table must end exactly where the quals table starts, and the quals table at the
    // record's full size. Together with the walk above, this leaves no byte of the 160 or 320
    // undescribed.
    EXPECT_EQ(pitcher_stats_fields.start + pitcher_stats_fields.size, pitcher_quals_fields.start);
    EXPECT_EQ(pitcher_quals_fields.start + pitcher_quals_fields.size, 160U);
    EXPECT_EQ(batter_stats_fields.start + batter_stats_fields.size, batter_quals_fields.start);
    EXPECT_EQ(batter_quals_fields.start + batter_quals_fields.size, 320U);
    // A nested block has its own table, while the enclosing table sees it as raw bytes. The width
    // there is the size of one block, so if the two disagreed, stepping to the second block would
    // land at the wrong place.
    EXPECT_EQ(field_named(box_score_fields, "batting").width, batting_block_fields.size);
    EXPECT_EQ(field_named(box_score_fields, "pitching").width, pitching_block_fields.size);
    EXPECT_EQ(field_named(special_series_fields, "division_teams").width, division_team_fields.size);
}

// ---- Every kind of record -------------------------------------------------------------------------

TEST(RecordImages, TeamRecord) {
    save_writer::team t;
    t.name = "Northgate Wolves";
    // The writer's arrays count from 0, but the layout and the field table count from 1. The id
    // 101 at index 0 here is read back below as batter_ids[1].
    for (int k = 0; k < 14; ++k) t.batter_ids[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(101 + k);
    for (int k = 0; k < 10; ++k) t.pitcher_ids[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(-201 - k);
    // Batter slot n lies at 46 + 2n and pitcher slot n at 96 + 2n: slot 14 is at 74 and pitcher
    // slot 10 at 116. Slot 0 of both, at 46 and 96, isn't listed and so must be zero.
    const bytes golden = image(148, {{0, text("Northgate Wolves")},
                                     {48, le16(101)}, {50, le16(102)}, {74, le16(114)},
                                     {98, le16(-201)}, {100, le16(-202)}, {116, le16(-210)},
                                     {52, le16(103)}, {54, le16(104)}, {56, le16(105)}, {58, le16(106)},
                                     {60, le16(107)}, {62, le16(108)}, {64, le16(109)}, {66, le16(110)},
                                     {68, le16(111)}, {70, le16(112)}, {72, le16(113)},
                                     {102, le16(-203)}, {104, le16(-204)}, {106, le16(-205)}, {108, le16(-206)},
                                     {110, le16(-207)}, {112, le16(-208)}, {114, le16(-209)}});
    EXPECT_EQ(save_writer::team_record(t).bytes(), golden);

    const teamstruct r = read_as<teamstruct>(golden);
    EXPECT_STREQ(r.name, "Northgate Wolves");
    EXPECT_EQ(value(r.batter_ids[1]), 101);
    EXPECT_EQ(value(r.batter_ids[14]), 114);
    EXPECT_EQ(value(r.pitcher_ids[10]), -210);
    EXPECT_EQ(field_value(golden, savefile::team_fields, "batter_ids", 14), 114);
    EXPECT_EQ(field_value(golden, savefile::team_fields, "pitcher_ids", 1), -201);
}

// Index 0 is the away side and index 1 the home side in the paired arrays. Values are set at the
// far ends of arrays, such as entry 13 of the batters and entry 9 of the pitchers, where a wrong
// stride or length would show.
TEST(RecordImages, BoxScoreRecord) {
    save_writer::box_score g;
    g.pitcher_count = {3, 2};
    g.batter_count = {9, 14};
    g.team_name = {"Away Club", "A home name of twenty-two"};  // the second fills its 20 bytes
    g.batting[0].name[0] = "First Batter";
    g.batting[0].unread[0] = 0xAA;
    g.batting[0].ab[0] = 4;
    g.batting[1].e[13] = 2;
    g.pitching[0].ip[2] = 2.5F;
    g.pitching[0].win[0] = 1;
    g.pitching[1].save[9] = 1;
    g.pitching[1].so[9] = 11;
    g.innings[1][0] = 3;
    g.innings[12][1] = 2;
    g.runs = {5, 6};
    g.hits = {9, 10};
    g.errors = {1, 0};
    // The home name is cut to 20 bytes, 24 to 43, with no terminator, so it must not be read as a
    // C string. The second pitching block lies 420 bytes after the first, which takes 1464 to
    // 1884; 20 more reach save, and entry 9 is at 1913. Innings hold two bytes, away then home:
    // inning index 12, home, is 2004 + 24 + 1 = 2029.
    const bytes golden = image(2110, {{0, {3, 2}}, {2, {9, 14}},
                                      {4, text("Away Club")}, {24, text("A home name of twent")},
                                      {44, text("First Batter")}, {464, {0xAA}}, {478, {4}},
                                      {1150 + 13, {2}},
                                      {1494 + 8, le32(0x40200000)},  // 2.5
                                      {1464, {1}}, {1884 + 20 + 9, {1}}, {1994 + 9, {11}},
                                      {2006, {3}}, {2004 + 24 + 1, {2}},
                                      {2104, {5, 6}}, {2106, {9, 10}}, {2108, {1, 0}}});
    EXPECT_EQ(save_writer::box_score_record(g).bytes(), golden);

    const box_score r = read_as<box_score>(golden);
    EXPECT_EQ(value(r.pitcher_count[1]), 2);
    EXPECT_EQ(value(r.batting[0].ab[0]), 4);
    EXPECT_EQ(value(r.batting[0].unread[0]), 0xAA);
    EXPECT_EQ(value(r.batting[1].e[13]), 2);
    EXPECT_EQ(value(r.pitching[0].ip[2]), 2.5F);
    EXPECT_EQ(value(r.pitching[1].save[9]), 1);
    EXPECT_EQ(value(r.innings[12][1]), 2);
    EXPECT_EQ(value(r.runs[1]), 6);
    EXPECT_EQ(value(r.errors[0]), 1);

    // The table sees the two-dimensional array as a flat run, so row 12, column 1 is element 2 *
    // 12 + 1 = 25.
    const savefile::field& innings = savefile::field_named(savefile::box_score_fields, "innings");
    EXPECT_EQ(savefile::integer_of(golden.data(), innings, 2 * 12 + 1), 2);
    const savefile::field& pitching = savefile::field_named(savefile::box_score_fields, "pitching");
    // Reading inside a block takes two steps: bytes_of finds the block within the record, then the
    // block's own table applies, with offsets counted from that pointer.
    const unsigned char* home_pitching = savefile::bytes_of(golden.data(), pitching, 1);
    EXPECT_EQ(savefile::integer_of(home_pitching, savefile::field_named(savefile::pitching_block_fields, "so"), 9), 11);
    const unsigned char* away_pitching = savefile::bytes_of(golden.data(), pitching, 0);
    EXPECT_EQ(savefile::real_of(away_pitching, savefile::field_named(savefile::pitching_block_fields, "ip"), 2), 2.5F);
}

TEST(RecordImages, PitcherRecord) {
    // The id given here appears twice in the image, at 0 for the stats and at 44 for the quals.
    save_writer::pitcher_record p = save_writer::make_pitcher(-7, "Cal Ripley");
    p.era = 2.5F;
    p.wins = 15;
    p.innings = 0.5F;
    p.wild_pitches = -3;
    // Four different byte values, so a wrong byte order can't go unnoticed: the file holds 04 03
    // 02 01.
    p.unshown_130 = 0x01020304;
    p.changeup = 1;
    p.unshown_148[3] = 0xBEEF;
    p.unshown_156 = -2.0F;
    const bytes golden = image(160, {{0, le16(-7)}, {6, le32(0x40200000)}, {10, le16(15)}, {24, le32(0x3F000000)},
                                     {42, le16(-3)}, {44, le16(-7)}, {46, text("Cal Ripley")},
                                     {130, le32(0x01020304)}, {146, le16(1)}, {154, le16(0xBEEF)},
                                     {156, le32(0xC0000000)}});
    EXPECT_EQ(save_writer::pitcher_image(p).bytes(), golden);

    const pitcher_file_record r = read_as<pitcher_file_record>(golden);
    EXPECT_EQ(value(r.stats.player_id), -7);
    EXPECT_EQ(value(r.stats.era), 2.5F);
    EXPECT_EQ(value(r.stats.wild_pitches), -3);
    EXPECT_EQ(value(r.quals.player_id), -7);
    EXPECT_STREQ(r.quals.player_name, "Cal Ripley");
    EXPECT_EQ(value(r.quals.changeup), 1);
    EXPECT_EQ(field_value(golden, savefile::pitcher_quals_fields, "unshown_130"), 0x01020304);
    // The writer's unshown_148[3] lies at 148 + 2 * 3 = 154, and the table gives it a field of its
    // own under that offset. It is unsigned: 0xBEEF must come back as 48879, not as a negative
    // number.
    EXPECT_EQ(field_value(golden, savefile::pitcher_quals_fields, "unshown_154"), 0xBEEF);
    EXPECT_EQ(savefile::real_of(golden.data(), savefile::field_named(savefile::pitcher_stats_fields, "innings")), 0.5F);
}

TEST(RecordImages, BatterRecord) {
    save_writer::batter_record b = save_writer::make_batter(300, "Hank Aron");
    b.average = 0.25F;
    b.games_at[2] = 80;  // catcher
    b.caught_stealing = 4;
    b.errors_at[9] = 6;  // right field
    b.position_reals[9] = 1.0F;
    b.unloaded_124[39] = 0x5A;
    b.unshown_248 = 0xFFFFFFFF;
    // Right field is index 8 here but 9 in errors_at, so an index can't be carried from one array
    // to the other.
    b.fielding_grade[8] = 2;  // right field
    b.unshown_296[5] = 0.5F;
    // The indexed values follow from their array starts: games_at[2] is 12 + 4 = 16, errors_at[9]
    // is 64 + 18 = 82, position_reals[9] is 84 + 36 = 120 and fielding_grade[8] is 278 + 16 = 294.
    const bytes golden = image(320, {{0, le16(300)}, {2, le32(0x3E800000)}, {16, le16(80)}, {60, le16(4)},
                                     {82, le16(6)}, {120, le32(0x3F800000)}, {163, {0x5A}},
                                     {164, le16(300)}, {166, text("Hank Aron")}, {248, le32(0xFFFFFFFF)},
                                     {294, le16(2)}, {316, le32(0x3F000000)}});
    EXPECT_EQ(save_writer::batter_image(b).bytes(), golden);

    const batter_file_record r = read_as<batter_file_record>(golden);
    EXPECT_EQ(value(r.stats.average), 0.25F);
    EXPECT_EQ(value(r.stats.games_at[2]), 80);
    EXPECT_EQ(value(r.stats.errors_at[9]), 6);
    EXPECT_EQ(value(r.unloaded_124[39]), 0x5A);
    // The layout reads this field as signed, so the pattern FF FF FF FF written above comes back
    // as -1. The table must agree, as checked below.
    EXPECT_EQ(value(r.quals.unshown_248), -1);
    EXPECT_EQ(value(r.quals.fielding_grade[8]), 2);
    EXPECT_EQ(field_value(golden, savefile::batter_stats_fields, "games_c"), 80);
    EXPECT_EQ(field_value(golden, savefile::batter_stats_fields, "errors_rf"), 6);
    EXPECT_EQ(field_value(golden, savefile::batter_quals_fields, "grade_right"), 2);
    EXPECT_EQ(field_value(golden, savefile::batter_quals_fields, "unshown_248"), -1);
    EXPECT_EQ(savefile::real_of(golden.data(), savefile::field_named(savefile::batter_quals_fields, "unshown_316")), 0.5F);
}

TEST(RecordImages, RecordsAndPostseasonFiles) {
    save_writer::division_records d;
    d.header[21] = 0x11;
    // A record is three bytes: team, wins, losses. The 255 is the largest value a byte holds.
    d.records = {{3, 90, 72}, {6, 255, 0}};
    const bytes division = save_writer::division_records_file(d).bytes();
    EXPECT_EQ(division, image(28, {{21, {0x11}}, {22, {3, 90, 72}}, {25, {6, 255, 0}}}));
    // Cuts out the first record after the 22-byte header, because read_as expects exactly one
    // record's size.
    const bytes one_record(division.begin() + 22, division.begin() + 25);
    const record r = read_as<record>(one_record);
    EXPECT_EQ(value(r.team), 3);
    EXPECT_EQ(value(r.wins), 90);
    EXPECT_EQ(value(r.losses), 72);

    save_writer::special_series s;
    s.tie_breaking = 1;
    s.num_tied = 2;
    s.unread_27 = {0x27, 0x28};
    s.tied_teams[6] = 9;
    s.division_teams[6].eliminated = 1;
    s.division_teams[0].unread_0 = {0xA0, 0xA1};
    // Division team entries are three bytes long from 36 on, with eliminated last: entry 6 has it
    // at 36 + 18 + 2 = 56, the final byte of the file.
    const bytes special = image(57, {{25, {1, 2, 0x27, 0x28}}, {35, {9}}, {36, {0xA0, 0xA1}}, {56, {1}}});
    EXPECT_EQ(save_writer::special_series_file(s).bytes(), special);
    const special_series sr = read_as<special_series>(special);
    EXPECT_EQ(value(sr.num_tied), 2);
    EXPECT_EQ(value(sr.tied_teams[6]), 9);
    EXPECT_EQ(value(sr.division_teams[6].eliminated), 1);
    const unsigned char* entry =
        savefile::bytes_of(special.data(), savefile::field_named(savefile::special_series_fields, "division_teams"), 6);
    EXPECT_EQ(savefile::integer_of(entry, savefile::field_named(savefile::division_team_fields, "eliminated")), 1);

    save_writer::playoff p;
    p.season_over = 1;
    p.unread_22[22] = 0x44;
    const bytes playoff_image = image(45, {{21, {1}}, {44, {0x44}}});
    EXPECT_EQ(save_writer::playoff_file(p).bytes(), playoff_image);
    EXPECT_EQ(read_as<playoff>(playoff_image).season_over, 1);

    save_writer::world_series w;
    w.playoffs_over = 1;
    const bytes series_image = image(54, {{23, {1}}});
    EXPECT_EQ(save_writer::world_series_file(w).bytes(), series_image);
    EXPECT_EQ(read_as<world_series>(series_image).playoffs_over, 1);

    save_writer::ws_records teams;
    teams.teams[0] = {4, 0, 3, 0x33};
    teams.teams[1] = {11, 1, 2, 0};
    // Entries here are four bytes, one more than a division record. The odd value 0x33 in the
    // fourth byte shows that the writer keeps it.
    const bytes teams_image = image(30, {{22, {4, 0, 3, 0x33}}, {26, {11, 1, 2, 0}}});
    EXPECT_EQ(save_writer::ws_records_file(teams).bytes(), teams_image);
    const ws_record second = read_as<ws_record>(bytes(teams_image.begin() + 26, teams_image.end()));
    EXPECT_EQ(value(second.team), 11);
    EXPECT_EQ(value(second.league), 1);
    EXPECT_EQ(value(second.wins), 2);

    save_writer::playoff_records pr;
    pr.records[1] = {5, 3, 1};
    // The records start at 20 in this file, not at 22 as in the division file: the second is at 20
    // + 3 = 23 and ends the 26 bytes.
    EXPECT_EQ(save_writer::playoff_records_file(pr).bytes(), image(26, {{23, {5, 3, 1}}}));
}

}  // namespace
