// Loading the fourteen records files: layouts, order, the first missing file, short files.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tests/pennantbook/fixture.h"

namespace pennantbook_test {
namespace {

// Writes records files filled with recognisable values, has get_records load them and compares the
// program's globals with what was written. full_set builds the values, steps pairs each file with
// its global in load order, and all_zero tells whether a global was left alone. The globals
// outlive a single load, so a test that loads more than once resets them in between, and sets
// expansion again after the reset when it wants seven-team NL divisions.
std::array<std::uint8_t, 22> header_of(std::uint8_t fill) {
    std::array<std::uint8_t, 22> h{};
    h.fill(fill);
    return h;
}

// Wins from `base` up, losses from `base` + 20 up, under a header of 0xEE bytes.
save_writer::division_records division(std::uint8_t first_team, int count, std::uint8_t base) {
    // The step of -1 turns the usual drop in wins into a rise. With base 10 the records run 10-30,
    // 11-31 and so on up to 16-36 for seven teams.
    save_writer::division_records d = testkit::division(first_team, count, base, 1, -1, base + 20);
    // 0xEE is far above any team, win or loss number used here, so a loader that began reading
    // inside the header would show it at once.
    d.header = header_of(0xEE);
    return d;
}

// Every file with something in it that its global must show, headers and unread bytes full of
// other values that must not.
save_writer::records_set full_set(int nl_division) {
    save_writer::records_set s;
    // The bases lie 20 apart, so the win ranges (10-16, 30-36, 50-56, 70-76) do not overlap and a
    // division loaded into the wrong global is noticed.
    s.al_east = division(0, 7, 10);
    s.al_west = division(7, 7, 30);
    s.nl_east = division(0, nl_division, 50);
    // The West's first team equals the size of the East: team 6 or team 7.
    s.nl_west = division(static_cast<std::uint8_t>(nl_division), nl_division, 70);
    // A tag from 1 to 4, one for each special series, from which its other values are derived.
    std::uint8_t n = 1;
    for (save_writer::special_series* sp : {&s.al_east_special, &s.al_west_special, &s.nl_east_special, &s.nl_west_special}) {
        sp->unread_0.fill(0xA5);
        sp->unread_27.fill(0xA5);
        sp->tie_breaking = n;
        sp->num_tied = static_cast<std::uint8_t>(n + 1);
        // The tag gives the tens and the slot the units: slot 2 of the NL West, tag 4, holds 42.
        for (std::size_t k = 0; k < 7; ++k) sp->tied_teams[k] = static_cast<std::uint8_t>(n * 10 + k);
        for (std::size_t i = 0; i < 7; ++i) {
            sp->division_teams[i].unread_0 = {0x5A, 0x5A};
            // Even slots hold the tag and odd ones zero, so a read that slips by one team shows
            // up.
            sp->division_teams[i].eliminated = static_cast<std::uint8_t>(i % 2 == 0 ? n : 0);
        }
        ++n;
    }
    s.al_playoffs.unread_0.fill(0xC3);
    // The flags go on from the tags with 3, 4 and 5; being non-zero, they also let a loaded global
    // be told from an untouched one.
    s.al_playoffs.season_over = 3;
    s.nl_playoffs.unread_22.fill(0xC3);
    s.nl_playoffs.season_over = 4;
    s.al_playoff_records.header.fill(0x77);
    s.al_playoff_records.records = {{{2, 4, 9}, {9, 1, 8}}};
    s.nl_playoff_records.header.fill(0x77);
    s.nl_playoff_records.records = {{{3, 2, 7}, {8, 3, 6}}};
    s.world_series_struct.unread_0.fill(0x99);
    s.world_series_struct.unread_24.fill(0x99);
    s.world_series_struct.playoffs_over = 5;
    s.world_series_records.header = header_of(0x66);
    // The order is team, league, wins and a filler byte that no check looks at.
    s.world_series_records.teams = {{{2, 0, 3, 0x44}, {8, 2, 1, 0x44}}};
    return s;
}

// Looks at raw bytes, so one function serves arrays and structs of different types. A size of zero
// counts as all zero.
bool all_zero(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// The globals of the fourteen steps, in load order.
struct step_global {
    const char* file;
    // Points at the live global, so the same table is good before and after a load or a reset.
    const void* data;
    std::size_t size;
};

// The order is part of the test: the index of a missing file decides which globals must be filled
// and which must stay zero. A new file belongs at the place where get_records reads it.
const std::vector<step_global>& steps() {
    static const std::vector<step_global> all = {
        {"al_east.rec", al_east_records, sizeof al_east_records},
        {"al_west.rec", al_west_records, sizeof al_west_records},
        {"nl_east.rec", nl_east_records, sizeof nl_east_records},
        {"nl_west.rec", nl_west_records, sizeof nl_west_records},
        {"al_east.spc", &al_east_special, sizeof al_east_special},
        {"al_west.spc", &al_west_special, sizeof al_west_special},
        {"nl_east.spc", &nl_east_special, sizeof nl_east_special},
        {"nl_west.spc", &nl_west_special, sizeof nl_west_special},
        {"al.ply", &al_playoffs, sizeof al_playoffs},
        {"nl.ply", &nl_playoffs, sizeof nl_playoffs},
        {"al_play.rec", al_playoff_records, sizeof al_playoff_records},
        {"nl_play.rec", nl_playoff_records, sizeof nl_playoff_records},
        {"worldser.ies", &world_series_struct, sizeof world_series_struct},
        {"ws.rec", world_series_records, sizeof world_series_records},
    };
    return all;
}

using LoadingTest = Fixture;

TEST_F(LoadingTest, EveryFileLandsInItsGlobalField) {
    // Without this the NL divisions would be read with six records, and slot 6 checked below would
    // stay zero.
    expansion = 1;
    write_records(full_set(7));
    get_records();
    EXPECT_EQ(pc::script::output(), "");

    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(al_east_records[i].team, i);
        EXPECT_EQ(al_east_records[i].wins, 10 + i);
        EXPECT_EQ(al_east_records[i].losses, 30 + i);
        EXPECT_EQ(al_west_records[i].team, 7 + i);
        EXPECT_EQ(nl_east_records[i].wins, 50 + i);
        EXPECT_EQ(nl_west_records[i].team, 7 + i);
        EXPECT_EQ(nl_west_records[i].losses, 90 + i);
    }
    const special_series* specials[] = {&al_east_special, &al_west_special, &nl_east_special, &nl_west_special};
    // n runs through the tags that full_set gave the series, in the same order.
    for (int n = 1; n <= 4; ++n) {
        const special_series& sp = *specials[n - 1];
        EXPECT_EQ(sp.tie_breaking, n);
        EXPECT_EQ(sp.num_tied, n + 1);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(sp.tied_teams[k], n * 10 + k);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(sp.division_teams[i].eliminated, i % 2 == 0 ? n : 0);
        EXPECT_EQ(sp.unread_0[24], 0xA5);  // carried along as it stands
    }
    EXPECT_EQ(al_playoffs.season_over, 3);
    EXPECT_EQ(nl_playoffs.season_over, 4);
    EXPECT_EQ(al_playoff_records[0].team, 2);
    EXPECT_EQ(al_playoff_records[0].wins, 4);
    EXPECT_EQ(al_playoff_records[1].team, 9);
    EXPECT_EQ(al_playoff_records[1].wins, 1);
    EXPECT_EQ(nl_playoff_records[1].team, 8);
    EXPECT_EQ(nl_playoff_records[1].wins, 3);
    EXPECT_EQ(world_series_struct.playoffs_over, 5);
    EXPECT_EQ(world_series_records[0].team, 2);
    EXPECT_EQ(world_series_records[0].league, 0);
    EXPECT_EQ(world_series_records[0].wins, 3);
    EXPECT_EQ(world_series_records[1].team, 8);
    EXPECT_EQ(world_series_records[1].league, 2);
    EXPECT_EQ(world_series_records[1].wins, 1);
}

TEST_F(LoadingTest, TheFirstFileThatCannotBeOpenedEndsThePass) {
    for (std::size_t missing = 0; missing < steps().size(); ++missing) {
        // Without the reset, values from the previous round would still stand in the globals that
        // this round expects to be zero. It also undoes expansion, which is why that is set again.
        reset_pennantbook_globals();
        expansion = 1;
        // Writing the whole set brings back the file removed in the round before.
        write_records(full_set(7));
        dir.remove(steps()[missing].file);
        // Output piles up over the rounds, so only the part added by this load is compared.
        const std::size_t output_before = pc::script::output().size();
        get_records();
        EXPECT_EQ(pc::script::output().substr(output_before),
                  std::string("Cannot open ") + steps()[missing].file + " for read.\n");
        for (std::size_t s = 0; s < steps().size(); ++s)
            EXPECT_EQ(all_zero(steps()[s].data, steps()[s].size), s >= missing)
                << steps()[s].file << " with " << steps()[missing].file << " missing";
    }
}

TEST_F(LoadingTest, NlDivisionsHoldSixTeamsOrSevenByExpansion) {
    // A 12-team NL reads six records of a seven-record file.
    write_records(full_set(7));
    // expansion stays at its reset value here, which means six teams. The seventh record in the
    // file, 56 wins for the East, must not appear in slot 6.
    get_records();
    EXPECT_EQ(nl_east_records[5].wins, 55);
    EXPECT_EQ(nl_east_records[6].team, 0);
    EXPECT_EQ(nl_east_records[6].wins, 0);
    EXPECT_EQ(nl_west_records[5].wins, 75);
    EXPECT_EQ(nl_west_records[6].wins, 0);
    EXPECT_EQ(al_east_records[6].wins, 16);  // the AL always reads seven

    // A 14-team NL whose files have only six: the seventh slot stays team 0, 0-0.
    reset_pennantbook_globals();
    expansion = 1;
    write_records(full_set(6));
    get_records();
    EXPECT_EQ(pc::script::output(), "");
    // The West starts at team 6 in this set, so its sixth record is team 11.
    EXPECT_EQ(nl_west_records[5].team, 11);
    EXPECT_EQ(nl_west_records[6].team, 0);
    EXPECT_EQ(nl_west_records[6].wins, 0);
    EXPECT_EQ(nl_west_records[6].losses, 0);
    // 3 is the tag of the NL East series, whose file comes after both short division files.
    EXPECT_EQ(nl_east_special.tie_breaking, 3);  // and the pass goes on
}

TEST_F(LoadingTest, ShortAndLongFilesFillWhatTheyHave) {
    save_writer::records_set s = full_set(6);
    std::vector<save_writer::named_file> files = save_writer::records_files(s);
    for (save_writer::named_file& f : files) {
        // 22 header bytes, two records of three bytes and one more byte make 29.
        if (f.name == "al_east.rec") f.image.resize(22 + 3 * 2 + 1);  // two records and a team byte
        if (f.name == "al_west.rec") f.image.resize(10);              // not even the header
        if (f.name == "al_east.spc") f.image.resize(30);              // up to tied_teams[0]
        if (f.name == "al_play.rec") f.image.resize(24);              // record 0 and a team byte
        if (f.name == "ws.rec") f.image.append(save_writer::byte_image(40));  // longer: no effect
        // An empty file still opens, so it is not reported and the load goes on to ws.rec.
        if (f.name == "worldser.ies") f.image.resize(0);
        dir.write(f.name, f.image);
    }
    get_records();
    EXPECT_EQ(pc::script::output(), "");
    EXPECT_EQ(al_east_records[1].losses, 31);
    EXPECT_EQ(al_east_records[2].team, 2);
    EXPECT_EQ(al_east_records[2].wins, 0);
    // Slots 3 to 6, which the cut file never reached.
    EXPECT_TRUE(all_zero(&al_east_records[3], 4 * sizeof(record)));
    EXPECT_TRUE(all_zero(al_west_records, sizeof al_west_records));
    EXPECT_EQ(al_east_special.tie_breaking, 1);
    EXPECT_EQ(al_east_special.tied_teams[0], 10);
    EXPECT_EQ(al_east_special.tied_teams[1], 0);
    EXPECT_EQ(al_east_special.division_teams[0].eliminated, 0);
    EXPECT_EQ(al_playoff_records[0].wins, 4);
    EXPECT_EQ(al_playoff_records[1].team, 9);
    EXPECT_EQ(al_playoff_records[1].wins, 0);
    EXPECT_EQ(world_series_struct.playoffs_over, 0);
    // Comes from the file with 40 extra bytes, read after the empty one.
    EXPECT_EQ(world_series_records[1].wins, 1);
    EXPECT_EQ(nl_west_records[5].team, 11);
}

}  // namespace
}  // namespace pennantbook_test
