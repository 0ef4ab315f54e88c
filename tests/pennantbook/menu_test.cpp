// The records menu: start-up, the division keys, ENTER, the postseason menu and back, leaving.
#include <string>
#include <vector>

#include "tests/pennantbook/fixture.h"

namespace pennantbook_test {
namespace {

using pennantbook_expected::al_east_print;
using pennantbook_expected::nl_west_six_print;
using pennantbook_expected::print_titles;

using test_support::picture;
using test_support::shows;
using testkit::division;

// AL East 10-0 down to 4-6, AL West 7-13 at 30-0 down, NL East 12-0 down, NL West 20-0 with two
// more losses a place.
save_writer::records_set season(int nl_division) {
    save_writer::records_set s;
    // Wins fall by one a place and losses rise by the last argument, which fixes the games behind:
    // half the sum of both differences. One loss a place gives whole games, 1, 2, 3 and so on.
    s.al_east = division(0, 7, 10, 1);
    // Three losses a place put each team two games further back: 29-3 against 30-0 is (1 + 3) / 2
    // = 2.
    s.al_west = division(7, 7, 30, 3);
    s.nl_east = division(0, nl_division, 12, 1);
    // Two losses a place give halves: 19-2 against 20-0 is (1 + 2) / 2, shown as "1 1/2".
    s.nl_west = division(nl_division, nl_division, 20, 2);
    return s;
}

// The divisions of the season over the records menu, rows 0-18.
const picture al_east{
    .last_row = 18,
    .text = {"", "", "",
             "                    AL EAST",
             "", standings_titles, "",
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "     AL 0                      10      0         1.000    --",
            "     AL 1                      9       1         .899     1",
            "     AL 2                      8       2         .800     2",
            "     AL 3                      7       3         .699     3",
            "     AL 4                      6       4         .600     4",
            "     AL 5                      5       5         .500     5",
            "     AL 6                      4       6         .400     6"},
    .colours = {"", "", "", "W", "", standings_title_colours, "",
                "     GGGG                      GG      G         GGGGG    GG",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C"}};

// Each colour string lies under the text row of the same index, one letter for each coloured cell:
// W white, G light green, C light cyan. The letters follow the width of the text, so "AL 10" needs
// five where "AL 9" needs four. The third line can be checked by hand: 28-6 is 28 / 34 = .824, and
// (2 + 6) / 2 = 4 games behind.
const picture al_west{
    .last_row = 18,
    .text = {"", "", "",
             "                    AL WEST",
             "", standings_titles, "",
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "     AL 7                      30      0         1.000    --",
            "     AL 8                      29      3         .906     2",
            "     AL 9                      28      6         .824     4",
            "     AL 10                     27      9         .750     6",
            "     AL 11                     26      12        .684     8",
            "     AL 12                     25      15        .625     10",
            "     AL 13                     24      18        .571     12"},
    .colours = {"", "", "", "W", "", standings_title_colours, "",
                "     GGGG                      GG      G         GGGGG    GG",
                "     CCCC                      CC      C         CCCC     C",
                "     CCCC                      CC      C         CCCC     C",
                "     CCCCC                     CC      C         CCCC     C",
                "     CCCCC                     CC      CC        CCCC     C",
                "     CCCCC                     CC      CC        CCCC     CC",
                "     CCCCC                     CC      CC        CCCC     CC"}};

// A 12-team NL: two divisions of six.
const picture nl_east_of_six{
    .last_row = 18,
    .text = {"", "", "",
             "                    NL EAST",
             "", standings_titles, "",
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "     NL 0                      12      0         1.000    --",
            "     NL 1                      11      1         .917     1",
            "     NL 2                      10      2         .833     2",
            "     NL 3                      9       3         .750     3",
            "     NL 4                      8       4         .667     4",
            "     NL 5                      7       5         .583     5"},
    .colours = {"", "", "", "W", "", standings_title_colours, "",
                "     GGGG                      GG      G         GGGGG    GG",
                "     CCCC                      CC      C         CCCC     C",
                "     CCCC                      CC      C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C"}};

// The screen and the printout do not agree in the last digit: 19-2 is .905 here and .904 in
// nl_west_six_print, 16-8 is .667 here and .666 there. Change the two expectations separately. In
// the games-behind column the blank inside "1 1/2" is coloured as well, hence five letters.
const picture nl_west_of_six{
    .last_row = 18,
    .text = {"", "", "",
             "                    NL WEST",
             "", standings_titles, "",
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "     NL 6                      20      0         1.000    --",
            "     NL 7                      19      2         .905     1 1/2",
            "     NL 8                      18      4         .818     3",
            "     NL 9                      17      6         .739     4 1/2",
            "     NL 10                     16      8         .667     6",
            "     NL 11                     15      10        .600     7 1/2"},
    .colours = {"", "", "", "W", "", standings_title_colours, "",
                "     GGGG                      GG      G         GGGGG    GG",
                "     CCCC                      CC      C         CCCC     CCCCC",
                "     CCCC                      CC      C         CCCC     C",
                "     CCCC                      CC      C         CCCC     CCCCC",
                "     CCCCC                     CC      C         CCCC     C",
                "     CCCCC                     CC      CC        CCCC     CCCCC"}};

// A 14-team NL: two divisions of seven.
const picture nl_east_of_seven{
    .last_row = 18,
    .text = {"", "", "",
             "                    NL EAST",
             "", standings_titles, "",
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "     NL 0                      12      0         1.000    --",
            "     NL 1                      11      1         .917     1",
            "     NL 2                      10      2         .833     2",
            "     NL 3                      9       3         .750     3",
            "     NL 4                      8       4         .667     4",
            "     NL 5                      7       5         .583     5",
            "     NL 6                      6       6         .500     6"},
    .colours = {"", "", "", "W", "", standings_title_colours, "",
                "     GGGG                      GG      G         GGGGG    GG",
                "     CCCC                      CC      C         CCCC     C",
                "     CCCC                      CC      C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C",
                "     CCCC                      C       C         CCCC     C"}};

const picture nl_west_of_seven{
    .last_row = 18,
    .text = {"", "", "",
             "                    NL WEST",
             "", standings_titles, "",
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "     NL 7                      20      0         1.000    --",
            "     NL 8                      19      2         .905     1 1/2",
            "     NL 9                      18      4         .818     3",
            "     NL 10                     17      6         .739     4 1/2",
            "     NL 11                     16      8         .667     6",
            "     NL 12                     15      10        .600     7 1/2",
            "     NL 13                     14      12        .538     9"},
    .colours = {"", "", "", "W", "", standings_title_colours, "",
                "     GGGG                      GG      G         GGGGG    GG",
                "     CCCC                      CC      C         CCCC     CCCCC",
                "     CCCC                      CC      C         CCCC     C",
                "     CCCCC                     CC      C         CCCC     CCCCC",
                "     CCCCC                     CC      C         CCCC     C",
                "     CCCCC                     CC      CC        CCCC     CCCCC",
                "     CCCCC                     CC      CC        CCCC     C"}};

// Adds one helper that writes a whole season, so that the team files and the division files agree
// on the size of the NL. The tests then script the keys, run pennantbook_main to its end and look
// at the pictures recorded at each wait for a key.
class MenuTest : public Fixture {
protected:
    // Expects an even count, 12 or 14, as the tests pass it. Nothing here sets expansion: the
    // program has to find the size of the league from the files.
    void write_season(int nl_count) {
        write_teams(nl_count);
        // Half the league is one division: 12 gives teams 0-5 and 6-11, 14 gives 0-6 and 7-13.
        write_records(season(nl_count / 2));
    }
};

// No key is scripted, so the program reaches its first wait and then leaves.
TEST_F(MenuTest, StartsWithTheMenuAloneAndLeavesWithTheScreenClearedAndTheCursorBack) {
    write_season(12);
    EXPECT_EQ(pennantbook_main(), 0);
    EXPECT_EQ(pc::script::output(), "");
    EXPECT_TRUE(pc::script::text_mode_set());
    const auto& waits = pc::script::waits();
    // One picture is recorded per wait, so a run with n scripted keys leaves n + 1 of them, and
    // waits[0] is the screen before the first key. The other tests index by this rule.
    ASSERT_EQ(waits.size(), 1U);
    EXPECT_TRUE(shows(waits[0], above_the_records_menu));
    EXPECT_TRUE(shows(waits[0], records_menu));
    EXPECT_EQ(pc::script::cursor(), 2);
    // now() is the screen after the program has returned, unlike the recorded pictures. A picture
    // with nothing filled in stands for a blank screen.
    EXPECT_TRUE(shows(pc::script::now(), picture{}));
    EXPECT_EQ(pc::script::printed(), "");
}

TEST_F(MenuTest, DigitKeysShowEachDivisionUnderItsHeading) {
    for (const int nl_count : {12, 14}) {
        SCOPED_TRACE(nl_count);
        // The fixture prepares only one run, and this loop makes two. Starting the script afresh
        // makes it necessary to name the save directory again.
        pc::script::start();  // a fresh script: no keys, no pictures, nothing printed
        reset_pennantbook_globals();
        pc::script::set_directory(dir.root());
        write_season(nl_count);
        // Keys are given as scan codes, where a top-row digit from 1 to 9 is its number plus one.
        // This is 1, 2, 3, 4, 1, 1.
        pc::script::press({2, 3, 4, 5, 2, 2});
        pennantbook_main();
        const auto& waits = pc::script::waits();
        ASSERT_EQ(waits.size(), 7U);
        // Only the NL pictures depend on the size of the league; the AL has seven teams a division
        // in both rounds.
        const picture* divisions[] = {&al_east, &al_west, nl_count == 12 ? &nl_east_of_six : &nl_east_of_seven,
                                      nl_count == 12 ? &nl_west_of_six : &nl_west_of_seven};
        for (std::size_t d = 0; d < 4; ++d) {
            // waits[0] is the menu alone, so the picture after key d + 1 has the index d + 1.
            EXPECT_TRUE(shows(waits[d + 1], *divisions[d])) << "key " << d + 1;
            EXPECT_TRUE(shows(waits[d + 1], records_menu)) << "key " << d + 1;
        }
        // The first key shown again, and again: the same picture.
        EXPECT_TRUE(shows(waits[5], waits[1]));
        // The repeats cover two cases: waits[5] is drawn over the NL West table, waits[6] over the
        // AL East table itself.
        EXPECT_TRUE(shows(waits[6], waits[1]));
    }
}

TEST_F(MenuTest, EnterPrintsTheDivisionLastShownAndAlEastBeforeAnyWasShown) {
    write_season(12);
    // ENTER; 4 (NL West) ENTER; 5, 1 in the postseason menu, ESCAPE back, ENTER.
    pc::script::press({28, 5, 28, 6, 2, pc::scan::escape, 28});
    pennantbook_main();
    const auto& waits = pc::script::waits();
    // Seven keys and the start. waits[4] and waits[5] belong to the postseason menu, and its
    // ESCAPE leads back here instead of ending the program, so the last ENTER still gets an
    // answer.
    ASSERT_EQ(waits.size(), 8U);
    EXPECT_TRUE(shows(waits[1], waits[0]));  // ENTER leaves the screen as it is
    EXPECT_TRUE(shows(waits[3], waits[2]));
    // Back from the postseason menu the table is gone, yet ENTER prints the NL West.
    EXPECT_TRUE(shows(waits[6], above_the_records_menu));
    // waits[7] must equal this picture: ENTER prints the division but does not draw its table
    // again.
    EXPECT_TRUE(shows(waits[6], records_menu));
    EXPECT_TRUE(shows(waits[7], waits[6]));
    // Three printouts for three ENTER keys: AL East by default, then the NL West twice.
    EXPECT_EQ(pc::script::printed(),
              "\n\n\nAL EAST" + al_east_print + "\n\n\nNL WEST" + nl_west_six_print + "\n\n\nNL WEST" + nl_west_six_print);
}

TEST_F(MenuTest, EnterPrintsSevenLinesForAFourteenTeamNl) {
    write_season(14);
    // Scan codes again: 3 for the NL East, ENTER, 2 for the AL West, ENTER.
    pc::script::press({4, 28, 3, 28});
    pennantbook_main();
    const std::string printed = pc::script::printed();
    // Three line feeds and the seven characters of the heading make the ten compared here. It is
    // an ASSERT because the counts below mean little if the first printout is a different one.
    ASSERT_EQ(printed.substr(0, 10), "\n\n\nNL EAST");
    std::size_t lines = 0;
    for (char c : printed) lines += c == '\n' ? 1 : 0;
    // Each printout has three line feeds before its heading, two in the titles and one before each
    // of seven teams: 12, and 24 for both.
    EXPECT_EQ(lines, 2 * (3 + 2 + 7));
    // Team 6 belongs to the East only in a 14-team league. At 6-6 behind 12-0 it is (6 + 6) / 2 =
    // 6 games back.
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
    // 18 keys and the start.
    ASSERT_EQ(waits.size(), 19U);
    // The comparison starts at 2 because waits[1] is the AL East picture that the later ones must
    // equal.
    for (std::size_t i = 2; i < waits.size(); ++i) EXPECT_TRUE(shows(waits[i], waits[1])) << "key " << i;
    EXPECT_EQ(pc::script::printed(), "");
}

TEST_F(MenuTest, MissingFilesAreReportedAndTheMenuRunsOnZeros) {
    // No file has been written, so the save directory is empty when the program starts.
    pc::script::press({2, 28});
    pennantbook_main();
    // Two messages, not one per file: nl_teams.sav goes unmentioned after al_teams.sav fails, and
    // the records files after al_east.rec are not tried either.
    EXPECT_EQ(pc::script::output(), "Cannot open al_teams.sav for read.\nCannot open al_east.rec for read.\n");
    // The names are empty.
    const picture zeros{
        .last_row = 18,
        .text = {"", "", "",
                 "                    AL EAST",
                 "", standings_titles, "",
               //0         1         2         3         4         5         6         7
               //01234567890123456789012345678901234567890123456789012345678901234567890123456789
                "                               0       0         .000     --",
                "                               0       0         .000     --",
                "                               0       0         .000     --",
                "                               0       0         .000     --",
                "                               0       0         .000     --",
                "                               0       0         .000     --",
                "                               0       0         .000     --"},
        .colours = {"", "", "", "W", "", standings_title_colours, "",
                    "                               G       G         GGGG     GG",
                    "                               C       C         CCCC     CC",
                    "                               C       C         CCCC     CC",
                    "                               C       C         CCCC     CC",
                    "                               C       C         CCCC     CC",
                    "                               C       C         CCCC     CC",
                    "                               C       C         CCCC     CC"}};
    // A record of 0-0 must come out as .000 and not as a division by zero. No team is behind
    // another, so "--" stands on all seven lines, yet only the first has the leader's green.
    EXPECT_TRUE(shows(pc::script::waits()[1], zeros));
    EXPECT_TRUE(shows(pc::script::waits()[1], records_menu));
    std::string expected = "\n\n\nAL EAST" + print_titles;
    // The paper shows the same zeros: the name column is blank, and the line feeds come before
    // each line, so the text ends without one.
    for (int i = 0; i < 7; ++i) expected += "\n                         0        0       .000     --";
    EXPECT_EQ(pc::script::printed(), expected);
}

TEST_F(MenuTest, ReadsAnUpperCaseSaveFolder) {
    test_support::save_dir upper("BASESAVE");
    // Turns the script away from the fixture's own directory, which holds no files in this test.
    pc::script::set_directory(upper.root());
    upper.write("AL_TEAMS.SAV", save_writer::team_file(league_of(14, "AL"), 14));
    upper.write("NL_TEAMS.SAV", save_writer::team_file(league_of(14, "NL"), 14));
    // The loop variable is a non-const reference because the names are changed in place before
    // writing.
    for (save_writer::named_file& f : save_writer::records_files(season(7))) {
        // toupper is defined only for values of unsigned char and EOF, so a plain char, which may
        // be negative, is converted first.
        for (char& c : f.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        upper.write(f.name, f.image);
    }
    pc::script::press(28);
    pennantbook_main();
    // Any file not found under its capital name would have left a "Cannot open" line here.
    EXPECT_EQ(pc::script::output(), "");
    EXPECT_EQ(pc::script::printed(), "\n\n\nAL EAST" + al_east_print);
}

}  // namespace
}  // namespace pennantbook_test
