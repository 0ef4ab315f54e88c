// The records menu: start-up, the division keys, ENTER, the postseason menu and back, leaving.
#include <string>
#include <vector>

#include "tests/pennantbook/fixture.h"

namespace pennantbook_test {
namespace {

using pennantbook_expected::al_east_print;
using pennantbook_expected::nl_west_six_print;
using pennantbook_expected::print_titles;

savefile::division_records division(int first_team, int count, int top_wins, int loss_step) {
    savefile::division_records d;
    for (int i = 0; i < count; ++i)
        d.records.push_back({static_cast<std::uint8_t>(first_team + i), static_cast<std::uint8_t>(top_wins - i),
                             static_cast<std::uint8_t>(loss_step * i)});
    return d;
}

// AL East 10-0 down to 4-6, AL West 7-13 at 30-0 down, NL East 12-0 down, NL West 20-0 with two
// more losses a place.
savefile::records_set season(int nl_division) {
    savefile::records_set s;
    s.al_east = division(0, 7, 10, 1);
    s.al_west = division(7, 7, 30, 3);
    s.nl_east = division(0, nl_division, 12, 1);
    s.nl_west = division(nl_division, nl_division, 20, 2);
    return s;
}

void expect_records_menu(const pc::script::screen_image& s) {
    EXPECT_EQ(row_of(s, 19), expected_row({{34, "Press 1) to see AL East records.", 15}}));
    EXPECT_EQ(row_of(s, 20), expected_row({{40, "2) to see AL West records.", 15}}));
    EXPECT_EQ(row_of(s, 21), expected_row({{40, "3) to see NL East records.", 15}}));
    EXPECT_EQ(row_of(s, 22), expected_row({{40, "4) to see NL West records.", 15}}));
    EXPECT_EQ(row_of(s, 23), expected_row({{40, "5) to see postseason records.", 15}}));
    EXPECT_EQ(row_of(s, 24), expected_row({{40, "ENTER to print records, ESCAPE to quit.", 15}}));
}

// The heading, titles and team lines of a division picture; returns the number of team lines.
int team_lines(const pc::script::screen_image& s) {
    int lines = 0;
    while (lines < 12 && pc::script::ch(s, 5, 7 + lines) != 7) ++lines;
    return lines;
}

class MenuTest : public Fixture {
protected:
    void write_season(int nl_count) {
        write_teams(nl_count);
        write_records(season(nl_count / 2));
    }
};

TEST_F(MenuTest, StartsWithTheMenuAloneAndLeavesWithTheScreenClearedAndTheCursorBack) {
    write_season(12);
    EXPECT_EQ(pennantbook_main(), 0);
    EXPECT_EQ(pc::script::output(), "");
    EXPECT_TRUE(pc::script::text_mode_set());
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 1U);
    for (int r = 0; r < 19; ++r) EXPECT_EQ(row_of(waits[0], r), cleared_row()) << "row " << r;
    expect_records_menu(waits[0]);
    EXPECT_EQ(pc::script::cursor(), 2);
    for (int r = 0; r < 25; ++r) EXPECT_EQ(row_now(r), cleared_row());
    EXPECT_EQ(pc::script::printed(), "");
}

TEST_F(MenuTest, DigitKeysShowEachDivisionUnderItsHeading) {
    for (const int nl_count : {12, 14}) {
        SCOPED_TRACE(nl_count);
        pc::script::start();  // a fresh script: no keys, no pictures, nothing printed
        reset_globals();
        pc::script::set_directory(dir.root());
        write_season(nl_count);
        pc::script::press({2, 3, 4, 5, 2, 2});
        pennantbook_main();
        const auto& waits = pc::script::waits();
        ASSERT_EQ(waits.size(), 7U);
        const char* headings[] = {"AL EAST", "AL WEST", "NL EAST", "NL WEST"};
        const int sizes[] = {7, 7, nl_count / 2, nl_count / 2};
        for (int d = 0; d < 4; ++d) {
            const auto& s = waits[static_cast<std::size_t>(d + 1)];
            EXPECT_EQ(row_of(s, 3), expected_row({{20, headings[d], 15}})) << headings[d];
            EXPECT_EQ(pc::script::text(s, 5, 5, 9), "Team Name");
            EXPECT_EQ(team_lines(s), sizes[d]) << headings[d];
            expect_records_menu(s);
        }
        EXPECT_EQ(pc::script::text(waits[1], 5, 7, 4), "AL 0");
        EXPECT_EQ(pc::script::text(waits[2], 5, 7, 4), "AL 7");
        EXPECT_EQ(pc::script::text(waits[3], 5, 7, 4), "NL 0");
        EXPECT_EQ(pc::script::text(waits[4], 5, 7, 5), nl_count == 12 ? "NL 6\x07" : "NL 7\x07");
        EXPECT_EQ(pc::script::text(waits[4], 5, 7 + nl_count / 2 - 1, 5), nl_count == 12 ? "NL 11" : "NL 13");
        // The first key shown again, and again: the same picture.
        EXPECT_EQ(waits[5], waits[1]);
        EXPECT_EQ(waits[6], waits[1]);
    }
}

TEST_F(MenuTest, EnterPrintsTheDivisionLastShownAndAlEastBeforeAnyWasShown) {
    write_season(12);
    // ENTER; 4 (NL West) ENTER; 5, 1 in the postseason menu, ESCAPE back, ENTER.
    pc::script::press({28, 5, 28, 6, 2, pc::scan::escape, 28});
    pennantbook_main();
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 8U);
    EXPECT_EQ(waits[1], waits[0]);  // ENTER leaves the screen as it is
    EXPECT_EQ(waits[3], waits[2]);
    // Back from the postseason menu the table is gone, yet ENTER prints the NL West.
    for (int r = 0; r < 19; ++r) EXPECT_EQ(row_of(waits[6], r), cleared_row()) << "row " << r;
    expect_records_menu(waits[6]);
    EXPECT_EQ(waits[7], waits[6]);
    EXPECT_EQ(pc::script::printed(),
              "\n\n\nAL EAST" + al_east_print + "\n\n\nNL WEST" + nl_west_six_print + "\n\n\nNL WEST" + nl_west_six_print);
}

TEST_F(MenuTest, EnterPrintsSevenLinesForAFourteenTeamNl) {
    write_season(14);
    pc::script::press({4, 28, 3, 28});
    pennantbook_main();
    const std::string printed = pc::script::printed();
    ASSERT_EQ(printed.substr(0, 10), "\n\n\nNL EAST");
    std::size_t lines = 0;
    for (char c : printed) lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, 2 * (3 + 2 + 7));
    EXPECT_NE(printed.find("\nNL 6                     6        6       .500     6"), std::string::npos);
    EXPECT_NE(printed.find("\n\n\nAL WEST" + print_titles + "\nAL 7                    30        0      1.000     --"),
              std::string::npos);
}

TEST_F(MenuTest, OtherKeysDoNothing) {
    write_season(12);
    // Digit 6, 9 and 0, the keypad's digits and arrows, INSERT, F1, A.
    pc::script::press({2, 7, 10, 11, 71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83, pc::scan::f1, pc::scan::key_a, 0});
    pennantbook_main();
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 19U);
    for (std::size_t i = 2; i < waits.size(); ++i) EXPECT_EQ(waits[i], waits[1]) << "key " << i;
    EXPECT_EQ(pc::script::printed(), "");
}

TEST_F(MenuTest, MissingFilesAreReportedAndTheMenuRunsOnZeros) {
    pc::script::press({2, 28});
    pennantbook_main();
    EXPECT_EQ(pc::script::output(), "Cannot open al_teams.sav for read.\nCannot open al_east.rec for read.\n");
    const auto& s = pc::script::waits()[1];
    EXPECT_EQ(row_of(s, 7), expected_row({{31, "0", 10}, {39, "0", 10}, {49, ".000", 10}, {58, "--", 10}}));
    EXPECT_EQ(team_lines(s), 0);  // the names are empty
    std::string expected = "\n\n\nAL EAST" + print_titles;
    for (int i = 0; i < 7; ++i) expected += "\n                         0        0       .000     --";
    EXPECT_EQ(pc::script::printed(), expected);
}

TEST_F(MenuTest, ReadsAnUpperCaseSaveFolder) {
    test_support::save_dir upper("BASESAVE");
    pc::script::set_directory(upper.root());
    upper.write("AL_TEAMS.SAV", savefile::team_file(league_of(14, "AL"), 14));
    upper.write("NL_TEAMS.SAV", savefile::team_file(league_of(14, "NL"), 14));
    for (savefile::named_file& f : savefile::records_files(season(7))) {
        for (char& c : f.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        upper.write(f.name, f.image);
    }
    pc::script::press(28);
    pennantbook_main();
    EXPECT_EQ(pc::script::output(), "");
    EXPECT_EQ(pc::script::printed(), "\n\n\nAL EAST" + al_east_print);
}

}  // namespace
}  // namespace pennantbook_test
