// The division standings on the screen and on paper: order, percentages, games behind.
#include <string>
#include <vector>

#include "tests/pennantbook/fixture.h"

namespace pennantbook_test {
namespace {

using test_support::picture;
using test_support::shows;

// Copies the values into a division's array from entry 0 on; entries past the end of the list stay
// as they were. The array's length is not checked, so a caller must not pass more records than it
// holds. A record reads team index, wins, losses: {4, 7, 3} is team 4 with 7 wins and 3 losses.
void set_records(record* records, const std::vector<record>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) records[i] = values[i];
}

using pennantbook_expected::print_titles;

// Gives the teams names that carry their index, such as AL 5 for entry 5 of al_teams, so a row on
// the screen or on paper shows which team index its record held. The records are not touched here;
// a test fills the division it needs.
class StandingsTest : public Fixture {
protected:
    void SetUp() override {
        // GoogleTest calls only the overriding SetUp, so without this line the base fixture's
        // preparation would be skipped. It stays ahead of the naming so that nothing it prepares
        // can undo the names.
        Fixture::SetUp();
        name_all_teams();
    }
};

// Games behind is half the gap between the leader's wins minus losses and the team's. The 6-0
// leader stands at +6, so 7-3 at +4 is 1 behind, 2-1 at +1 is 2 1/2 behind and 0-5 at -5 is 5 1/2
// behind. Rows are ordered by percentage alone, which is why 0-5 may stand between two 0-0 teams
// that are only 3 behind.
TEST_F(StandingsTest, SevenTeamsByPercentageWithEqualPercentagesInFileOrder) {
    // 4-2 and 2-1 are both 2/3 and keep their file order; the 0-0 team stands with the winless
    // teams, in file order among them; 7-3 is the single-precision 0.7, just below it.
    set_records(al_east_records, {{0, 4, 2}, {1, 2, 1}, {2, 0, 0}, {3, 0, 5}, {4, 7, 3}, {5, 6, 0}, {6, 0, 0}});
    display_7_records(al_teams, al_east_records);
    // An entry's position in the lists is its screen row, counted from 0: titles in row 5, teams
    // from row 7. The colours line up with the text column by column. The first team's row is in G
    // and the others in C; a space inside one text, as in "2 1/2", has a colour, while the gaps
    // between the columns have none.
    const picture table{
        .text = {"", "", "", "", "", standings_titles, "",
               //0         1         2         3         4         5         6         7
               //01234567890123456789012345678901234567890123456789012345678901234567890123456789
                "     AL 5                      6       0         1.000    --",
                "     AL 4                      7       3         .699     1",
                "     AL 0                      4       2         .667     2",
                "     AL 1                      2       1         .667     2 1/2",
                "     AL 2                      0       0         .000     3",
                "     AL 3                      0       5         .000     5 1/2",
                "     AL 6                      0       0         .000     3"},
        .colours = {"", "", "", "", "", standings_title_colours, "",
                    "     GGGG                      G       G         GGGGG    GG",
                    "     CCCC                      C       C         CCCC     C",
                    "     CCCC                      C       C         CCCC     C",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     C",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     C"}};
    EXPECT_TRUE(shows(pc::script::now(), table));

    // The same records go to paper after the screen. The comparison below covers the whole
    // printout, so it also shows that drawing the table put nothing on paper.
    print_7_records(al_teams, al_east_records);
    // On paper a row starts with its newline and the last row ends without one. 2/3 is cut to .666
    // here while the screen shows .667, yet 0.7 reads .699 in both places, so neither expected
    // table can be derived from the other by plain rounding.
    EXPECT_EQ(pc::script::printed(), print_titles +
                                         "\nAL 5                     6        0      1.000     --"
                                         "\nAL 4                     7        3       .699     1"
                                         "\nAL 0                     4        2       .666     2"
                                         "\nAL 1                     2        1       .666     2 1/2"
                                         "\nAL 2                     0        0       .000     3"
                                         "\nAL 3                     0        5       .000     5 1/2"
                                         "\nAL 6                     0        0       .000     3");
}

// Both 10-5 and 11-6 are at +5, and a gap of zero is written as "--" for any team, not just the
// leader. 0-15 is at -15, a gap of 20, so it shows 10 with no fraction; 8-8 has a gap of 5 and
// shows 2 1/2.
TEST_F(StandingsTest, SixTeamsWithHalfGamesAndLevelDifferences) {
    // 11-6 (.647) is level with the 10-5 leader (.667) on games; 9-5 is half a game back and
    // shows .643 but prints .642.
    set_records(nl_west_records, {{0, 10, 5}, {1, 9, 5}, {2, 11, 6}, {3, 5, 10}, {4, 0, 15}, {5, 8, 8}, {13, 99, 0}});
    // The array holds a seventh record, 99-0 for team 13, which would lead at 1.000 if it were
    // read. Its absence from both tables shows that the six-team functions stop after six entries.
    display_6_records(nl_teams, nl_west_records);
    const picture table{
        .text = {"", "", "", "", "", standings_titles, "",
               //0         1         2         3         4         5         6         7
               //01234567890123456789012345678901234567890123456789012345678901234567890123456789
                "     NL 0                      10      5         .667     --",
                "     NL 2                      11      6         .647     --",
                "     NL 1                      9       5         .643     0 1/2",
                "     NL 5                      8       8         .500     2 1/2",
                "     NL 3                      5       10        .333     5",
                "     NL 4                      0       15        .000     10"},
        .colours = {"", "", "", "", "", standings_title_colours, "",
                    "     GGGG                      GG      G         GGGG     GG",
                    "     CCCC                      CC      C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       CC        CCCC     C",
                    "     CCCC                      C       CC        CCCC     CC"}};
    EXPECT_TRUE(shows(pc::script::now(), table));

    print_6_records(nl_teams, nl_west_records);
    // The wins are right-aligned, so 10 and 9 end in the same column, unlike on the screen, where
    // figures start in the same column. 9/14 is 0.64285..., cut to .642 on paper.
    EXPECT_EQ(pc::script::printed(), print_titles +
                                         "\nNL 0                    10        5       .666     --"
                                         "\nNL 2                    11        6       .647     --"
                                         "\nNL 1                     9        5       .642     0 1/2"
                                         "\nNL 5                     8        8       .500     2 1/2"
                                         "\nNL 3                     5       10       .333     5"
                                         "\nNL 4                     0       15       .000     10");
}

// The leader at 1-0 is only +1. 5-1 is at +4, which gives (1 - 4) / 2, shown as -1 1/2; 3-1 is at
// +2 and gives half a game the other way. There the whole part is zero and cannot carry a sign of
// its own, so the minus in "-0 1/2" has to be written separately.
TEST_F(StandingsTest, TeamsAheadOfTheLeaderOnGamesShowAMinusSign) {
    // The 1-0 leader has the best percentage, yet 5-1 and 3-1 have won more net of losses.
    set_records(al_west_records, {{0, 1, 0}, {1, 3, 1}, {2, 5, 1}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
    display_7_records(al_teams, al_west_records);
    const picture table{
        .text = {"", "", "", "", "", standings_titles, "",
               //0         1         2         3         4         5         6         7
               //01234567890123456789012345678901234567890123456789012345678901234567890123456789
                "     AL 0                      1       0         1.000    --",
                "     AL 2                      5       1         .833     -1 1/2",
                "     AL 1                      3       1         .750     -0 1/2",
                "     AL 3                      0       0         .000     0 1/2",
                "     AL 4                      0       0         .000     0 1/2",
                "     AL 5                      0       0         .000     0 1/2",
                "     AL 6                      0       0         .000     0 1/2"},
        .colours = {"", "", "", "", "", standings_title_colours, "",
                    "     GGGG                      G       G         GGGGG    GG",
                    "     CCCC                      C       C         CCCC     CCCCCC",
                    "     CCCC                      C       C         CCCC     CCCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC"}};
    EXPECT_TRUE(shows(pc::script::now(), table));

    print_7_records(al_teams, al_west_records);
    // Only the first four rows are spelled out, because teams 4 to 6 have the same 0-0 record as
    // team 3 and their rows differ just in the name.
    const std::string expected = print_titles +
                                 "\nAL 0                     1        0      1.000     --"
                                 "\nAL 2                     5        1       .833     -1 1/2"
                                 "\nAL 1                     3        1       .750     -0 1/2"
                                 "\nAL 3                     0        0       .000     0 1/2";
    // One character more than the expected text is compared. It must be the newline that starts
    // the next row, which proves that the row of AL 3 ends after "0 1/2" with nothing behind it.
    EXPECT_EQ(pc::script::printed().substr(0, expected.size() + 1), expected + "\n");
}

// No records are set, so the test relies on the fixture leaving them at zero. A zeroed record
// names team 0, hence the same name seven times, and its percentage would be 0 divided by 0, which
// has to come out as .000.
TEST_F(StandingsTest, ADivisionThatWasNotReadListsTheFirstTeamWithZeros) {
    display_7_records(al_teams, al_east_records);
    const picture table{
        .text = {"", "", "", "", "", standings_titles, "",
               //0         1         2         3         4         5         6         7
               //01234567890123456789012345678901234567890123456789012345678901234567890123456789
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --"},
        .colours = {"", "", "", "", "", standings_title_colours, "",
                    "     GGGG                      G       G         GGGG     GG",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC"}};
    EXPECT_TRUE(shows(pc::script::now(), table));
    print_7_records(al_teams, al_east_records);
    // Unlike the tests that compare a leading part, this one builds the complete printout: the
    // seven rows are identical, and nothing may follow the last.
    std::string expected = print_titles;
    for (int i = 0; i < 7; ++i) expected += "\nAL 0                     0        0       .000     --";
    EXPECT_EQ(pc::script::printed(), expected);
}

// With 255 wins and 255 losses the games add up to 510, more than eight bits hold, and .500 comes
// out only if the sum is made in a wider type. Against that leader at 0, a 0-255 team is at -255,
// and half of 255 gives 127 1/2. The 0-0 teams are level with the leader and show "--", though
// they stand below it.
TEST_F(StandingsTest, TeamsOutsideTheLeagueAreNamedByTheirIndex) {
    // A 12-team NL has no team 12; the AL has no team 14.
    set_records(al_east_records, {{14, 255, 255}, {255, 0, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    display_7_records(al_teams, al_east_records);
    const picture al{
        .text = {"", "", "", "", "", standings_titles, "",
               //0         1         2         3         4         5         6         7
               //01234567890123456789012345678901234567890123456789012345678901234567890123456789
                "     Unknown AL team 14        255     255       .500     --",
                "     Unknown AL team 255       0       255       .000     127 1/2",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --",
                "     AL 0                      0       0         .000     --"},
        .colours = {"", "", "", "", "", standings_title_colours, "",
                    "     GGGGGGGGGGGGGGGGGG        GGG     GGG       GGGG     GG",
                    "     CCCCCCCCCCCCCCCCCCC       C       CCC       CCCC     CCCCCCC",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC",
                    "     CCCC                      C       C         CCCC     CC"}};
    EXPECT_TRUE(shows(pc::script::now(), al));
    print_7_records(al_teams, al_east_records);
    // The length covers two rows of different size, not two of 57: the first takes 54 characters
    // with its leading newline, the second 59, and one more is the newline that starts the third
    // row, 114 in all.
    EXPECT_EQ(pc::script::printed().substr(print_titles.size(), 2 * 57),
              "\nUnknown AL team 14     255      255       .500     --"
              "\nUnknown AL team 255      0      255       .000     127 1/2\n");

    // The seven-row AL table is still on the screen, and a six-row table drawn over it would leave
    // its last row standing.
    cl_top();
    // Index 11 is the last team of a 12-team league and index 12 the first one past it, so the two
    // records test both sides of the limit. With a 1-0 leader, 0-1 is one game behind and 0-0 half
    // a game.
    set_records(nl_east_records, {{12, 1, 0}, {11, 0, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    display_6_records(nl_teams, nl_east_records);
    // Not const, unlike the other pictures: the row of team 12 is replaced further down, when the
    // league grows to 14 teams.
    picture nl{
        .text = {"", "", "", "", "", standings_titles, "",
               //0         1         2         3         4         5         6         7
               //01234567890123456789012345678901234567890123456789012345678901234567890123456789
                "     Unknown NL team 12        1       0         1.000    --",
                "     NL 11                     0       1         .000     1",
                "     NL 0                      0       0         .000     0 1/2",
                "     NL 0                      0       0         .000     0 1/2",
                "     NL 0                      0       0         .000     0 1/2",
                "     NL 0                      0       0         .000     0 1/2"},
        .colours = {"", "", "", "", "", standings_title_colours, "",
                    "     GGGGGGGGGGGGGGGGGG        G       G         GGGGG    GG",
                    "     CCCCC                     C       C         CCCC     C",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC"}};
    EXPECT_TRUE(shows(pc::script::now(), nl));
    expansion = 1;  // a 14-team NL has a team 12
    // Without clearing, the shorter "NL 12" could leave the tail of "Unknown NL team 12" behind
    // it.
    cl_top();
    display_6_records(nl_teams, nl_east_records);
    // Only row 7 changes with the league's size; the records and the other five rows stay the
    // same, so the rest of the picture is used again.
    nl.text[7] = "     NL 12                     1       0         1.000    --";
    nl.colours[7] = "     GGGGG                     G       G         GGGGG    GG";
    EXPECT_TRUE(shows(pc::script::now(), nl));
}

TEST_F(StandingsTest, LongNamesRunIntoTheFiguresOnScreenAndPushThemRightOnPaper) {
    const std::string name = "A team name well beyond twenty-five";
    // Replaces the name that SetUp gave team 3. The name has 35 characters, so from column 5 it
    // reaches column 39 and covers both the wins and the losses columns.
    set_name(al_teams, 3, name);
    // 12-3 is exactly 0.8, and its nearest single-precision value lies just above that, so it
    // shows .800 where 0.7 shows .699. The leader is at +9, which puts the 0-0 teams 4 1/2 behind.
    set_records(al_east_records, {{3, 12, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    display_7_records(al_teams, al_east_records);
    // The name from column 5 to 39, with the wins (columns 31-32) and losses (column 39) over it.
    const picture table{
        .text = {"", "", "", "", "", standings_titles, "",
               //0         1         2         3         4         5         6         7
               //01234567890123456789012345678901234567890123456789012345678901234567890123456789
                "     A team name well beyond tw12ty-fiv3         .800     --",
                "     AL 0                      0       0         .000     4 1/2",
                "     AL 0                      0       0         .000     4 1/2",
                "     AL 0                      0       0         .000     4 1/2",
                "     AL 0                      0       0         .000     4 1/2",
                "     AL 0                      0       0         .000     4 1/2",
                "     AL 0                      0       0         .000     4 1/2"},
        .colours = {"", "", "", "", "", standings_title_colours, "",
                    "     GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG         GGGG     GG",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC",
                    "     CCCC                      C       C         CCCC     CCCCC"}};
    // The figures must be drawn after the name: "twenty-five" turns into "tw12ty-fiv3", with 12
    // over "en" and 3 over the final "e". The name's colours run on without a gap because the
    // figures on that row have the same colour.
    EXPECT_TRUE(shows(pc::script::now(), table));
    print_7_records(al_teams, al_east_records);
    // On paper the name is printed whole and the figures move right. The 70 characters are the
    // leading newline, 35 for the name, 33 for the figures with their spacing, and the newline
    // that starts the next row.
    EXPECT_EQ(pc::script::printed().substr(print_titles.size(), 70),
              "\nA team name well beyond twenty-five    12        3       .800     --\n");
}

}  // namespace
}  // namespace pennantbook_test
