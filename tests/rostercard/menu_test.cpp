// The whole program under the scripted PC: the team menu of both leagues, the keys that open a
// team, the player browser's steps and printing, and the way back.
#include <string>
#include <vector>

#include "pc/pc.h"
#include "screen/screen.h"
#include "rostercard/rostercard.h"
#include "tests/rostercard/fixture.h"
#include "tests/support/screen_picture.h"

namespace {

using namespace rostercard_test;
using pc::script::screen_image;
using test_support::picture;
using test_support::shows;
namespace scan = pc::scan;

// MenuTest drives rostercard_main from outside: a test writes save files, queues keys, lets the
// program run to its end and then compares the screens recorded at the key waits. Nothing is
// checked while the program runs, so a test finds its screen by counting the keys pressed before
// it.
class MenuTest : public RostercardTest {
protected:
    // Runs the program to its end with the keys given (ESCAPE after them).
    int run(std::initializer_list<int> keys) {
        // The keys join those a test has queued already, and the program starts after that. Once
        // the queue is empty the script answers with ESCAPE as often as it is asked: with a player
        // browser open, the first one closes the browser and the second ends the program.
        pc::script::press(keys);
        return rostercard_main();
    }
    // Returns the screen as it stood at key wait i. Wait 0 is the first menu, before any key, so
    // wait(n) shows what the first n keys have led to.
    const screen_image& wait(std::size_t i) {
        const auto& waits = pc::script::waits();
        // A run with too few waits fails the test here and goes on with a blank screen instead of
        // reading past the end of the vector. The blank one is static because the method returns a
        // reference, which has to outlive the call.
        if (i >= waits.size()) {
            ADD_FAILURE() << "only " << waits.size() << " key waits";
            static const screen_image none{};
            return none;
        }
        return waits[i];
    }
    // The list of a league's teams from row 3, each under the key that opens it:
    //                     0) AL Team 0
    //                     1) AL Team 1
    static picture team_list(const std::vector<std::string>& names) {
        // Rows 0 to 2 are blank, so names[i] lands on row 3 + i. The text and the colours grow
        // together, one entry a row.
        picture p{.text = {"", "", ""}, .colours = {"", "", ""}};
        // There are 14 labels, so names may hold at most 14 entries: team 10 gets a, team 13 gets
        // d. A fifteenth would pick up the string's terminating zero.
        const char* labels = "0123456789abcd";
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string row(20, ' ');
            row += labels[i];
            row += ") ";
            row += names[i];
            p.text.push_back(row);
            std::string colours(20, ' ');
            // The space after the bracket has no colour of its own; the name starts at column 23.
            // An empty name adds nothing and leaves the bare label.
            colours += "WW ";
            colours += std::string(names[i].size(), 'C');
            p.colours.push_back(colours);
        }
        return p;
    }
    // The team menu: the list, and the keys from row 20.
    static picture menu(const std::vector<std::string>& names) {
        picture p = team_list(names);
        // Pads the list so that the key lines start on row 20 for either league size: 14 teams end
        // on row 16, 12 teams on row 14.
        p.text.resize(20);
        p.colours.resize(20);
        const std::vector<std::string> keys = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "              Press the number or letter of the team you wish to see.",
            "                    LEFT ARROW to see AL teams.",
            "                    RIGHT ARROW to see NL teams.",
            "                    ESCAPE to exit program.",
        };
        p.text.insert(p.text.end(), keys.begin(), keys.end());
        p.colours.insert(p.colours.end(), {"W", "W", "W", "W"});
        return p;
    }
    // Builds the names that teams_of in the fixture writes to the team files, so the two must
    // change together.
    static std::vector<std::string> names(const std::string& prefix, int count) {
        std::vector<std::string> v;
        for (int i = 0; i < count; ++i) v.push_back(prefix + " Team " + std::to_string(i));
        return v;
    }
    // Row 1 of the player browser's page, the heading of this season's half: whose page it is
    // ("Batter" or "Pitcher"), his team and the season.
    static picture heading(const std::string& kind, const std::string& player, const std::string& team) {
        // The player's name follows its label directly, so its column depends on the kind:
        // "Batter: " has 8 characters and puts the name at column 9, "Pitcher: " has 9 and puts it
        // at column 10.
        std::string label = kind;
        label += ": ";
        const bool batter = kind == "Batter";
        // Limits the comparison to row 1, so a test can tell whose page is open without spelling
        // out the figures below it.
        picture p{.first_row = 1, .last_row = 1};
        p.put(1, 1, label, 'W').put(1 + static_cast<int>(label.size()), 1, player, batter ? 'C' : 'B');
        return p.put(50, 1, team, 'g').put(69, 1, "THIS SEASON", 'G');
    }
    // The same for a player of the sample teams, whose names say which they are.
    static picture heading(const std::string& player, const std::string& team) {
        // player_label sets the kind between spaces, as in "AL new batter 13/1". A name without "
        // batter " in it counts as a pitcher's.
        return heading(player.find(" batter ") != std::string::npos ? "Batter" : "Pitcher", player, team);
    }
};

TEST_F(MenuTest, StartsOnTheAlListAndEndsWithTheScreenCleared) {
    write_teams(12);
    EXPECT_EQ(run({}), 0);
    // The ESCAPE given at the first menu ends the program without another key being asked for.
    ASSERT_EQ(pc::script::waits().size(), 1U);
    EXPECT_TRUE(shows(wait(0), menu(names("AL", 14))));
    EXPECT_EQ(pc::script::cursor(), 2);
    const screen_image end = pc::script::now();
    EXPECT_TRUE(shows(end, picture{}));
    EXPECT_EQ(pc::script::output(), "");
}

TEST_F(MenuTest, TwelveTeamNlListLeavesRowsFifteenAndSixteenBlankAndIgnoresCAndD) {
    write_teams(12);
    write_players(12);
    run({scan::right, scan::key_c, scan::key_d, scan::right, scan::left, scan::left, scan::key_d});
    EXPECT_TRUE(shows(wait(1), menu(names("NL", 12)))) << "rows 15 and 16 blank";
    EXPECT_TRUE(shows(wait(2), menu(names("NL", 12)))) << "C opens nothing";
    EXPECT_TRUE(shows(wait(3), menu(names("NL", 12)))) << "D opens nothing";
    EXPECT_TRUE(shows(wait(4), menu(names("NL", 12)))) << "RIGHT again only redraws";
    EXPECT_TRUE(shows(wait(5), menu(names("AL", 14))));
    EXPECT_TRUE(shows(wait(6), menu(names("AL", 14))));
    // D on the AL list opens team 13.
    EXPECT_TRUE(shows(wait(7), heading("AL new batter 13/1", "AL Team 13")));
    // Seven keys were given, and two ESCAPEs follow them: one leaves the browser of team 13, the
    // other leaves the menu.
    EXPECT_EQ(pc::script::waits().size(), 9U);
}

TEST_F(MenuTest, FourteenTeamNlListOpensTeamsTwelveAndThirteen) {
    write_teams(14);
    write_players(14);
    // ESCAPE has to close the page of team 12 before D can act as a menu key. That D then opens an
    // NL team shows that the league chosen survives a visit to the browser.
    run({scan::right, scan::key_c, scan::escape, scan::key_d});
    EXPECT_TRUE(shows(wait(1), menu(names("NL", 14))));
    EXPECT_TRUE(shows(wait(2), heading("NL new batter 12/1", "NL Team 12")));
    EXPECT_TRUE(shows(wait(3), menu(names("NL", 14)))) << "back on the NL list";
    EXPECT_TRUE(shows(wait(4), heading("NL new batter 13/1", "NL Team 13")));
}

TEST_F(MenuTest, EveryLabelKeyOpensItsTeam) {
    write_teams(12);
    write_players(12);
    // The digits 1 to 9 are given as plain scan codes, each one more than its digit: code 2 is the
    // 1 key and opens team 1, code 10 is the 9 key and opens team 9. The 0 key stands outside that
    // run.
    const struct {
        int key;
        int team;
    } keys[] = {{scan::digit_0, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9},
                {scan::key_a, 10}, {scan::key_b, 11}, {scan::key_c, 12}, {scan::key_d, 13}};
    // The ESCAPE brings the menu back, so that the next label is read there and not by the
    // browser. Label i thus leaves its page at wait(1 + 2i) and the menu at wait(2 + 2i); for D, i
    // is 13 and the waits are 27 and 28.
    for (const auto& k : keys) pc::script::press({k.key, scan::escape});
    // These eight keys follow 28 others, so their results are waits 29 to 36.
    pc::script::press({scan::f1, scan::up, scan::down, scan::insert, scan::enter, 0, 71, 79});
    rostercard_main();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const std::string team = std::to_string(keys[i].team);
        std::string player = "AL new batter ";
        player += team;
        player += "/1";
        std::string team_name = "AL Team ";
        team_name += team;
        EXPECT_TRUE(shows(wait(1 + 2 * i), heading(player, team_name))) << keys[i].key;
        EXPECT_TRUE(shows(wait(2 + 2 * i), menu(names("AL", 14)))) << keys[i].key;
    }
    // Keys that are no team's label (keypad Home and End among them) leave the menu as it is.
    for (std::size_t i = 29; i < 37; ++i) EXPECT_TRUE(shows(wait(i), menu(names("AL", 14)))) << i;
    EXPECT_EQ(pc::script::printed(), "") << "ENTER prints nothing on the menu";
}

TEST_F(MenuTest, BrowserPageAndHelpLines) {
    write_teams(12);
    write_players(12);
    // The codes of the digit keys follow one another, so one past the 1 key is the 2 key.
    run({scan::digit_1 + 1});  // team 2
    // The first batter of the team's file: its player and figures, the help lines under them.
    const picture browser_page{
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "",
            " Batter: AL new batter 2/1                        AL Team 2          THIS SEASON",
            " Avg: .250  Slugging: .000  G: 101                Pos:  G:  E:   Pos:  G:  E:",
            " AB: 2   H: 0   2B: 0  3B: 0  HR: 0                 C   0   0    LF    0   0",
            " SB: 0  out of 0  R: 0  RBI: 0   BB: 0  SO: 0      1B   0   0    CF    0   0",
            " SH: 0    SF: 0    HBP: 0    E: 0                  2B   0   0    RF    0   0",
            " Good: catcher                                     3B   0   0    DH    0",
            " Very good:                                        SS   0   0",
            "",
            " Batter: AL new batter 2/1                        AL Team 2          LAST SEASON",
            " Avg: .250  Slugging: .000  G: 121                Pos:  G:  E:   Pos:  G:  E:",
            " AB: 2   H: 0   2B: 0  3B: 0  HR: 0                 C   0   0    LF    0   0",
            " SB: 0  out of 0  R: 0  RBI: 0   BB: 0  SO: 0      1B   0   0    CF    0   0",
            " SH: 0    SF: 0    HBP: 0    E: 0                  2B   0   0    RF    0   0",
            "                                                   3B   0   0    DH    0",
            "                                                   SS   0   0",
            "",
            "",
            "",
            "",
            "",
            "                                  Press RIGHT ARROW to see next player.",
            "                                        LEFT ARROW to see previous player.",
            "                                        ENTER to print team roster.",
            "                                        ESCAPE to return to previous menu.",
        },
        .colours = {
            "",
            " WWWWWWWWCCCCCCCCCCCCCCCCC                        ggggggggg          GGGGGGGGGGG",
            " WWWWWCCCC  WWWWWWWWWWCCCC  WWWCCC                WWWWWWWWWWWWWWWWWWWWWWWWWWW",
            " WWWWC   WWWC   WWWWC  WWWWC  WWWWC                CC   B   R    CC    B   R",
            " WWWWC  CCCCCCCC  WWWC  WWWWWC   WWWWC  WWWWC      CC   B   R    CC    B   R",
            " WWWWC    WWWWC    WWWWWC    WWWC                  CC   B   R    CC    B   R",
            " WWWWWWCCCCCCCC                                    CC   B   R    CC    B",
            " WWWWWWWWWWW                                       CC   B   R",
            "",
            " WWWWWWWWBBBBBBBBBBBBBBBBB                        ggggggggg          RRRRRRRRRRR",
            " WWWWWBBBB  WWWWWWWWWWBBBB  WWWBBB                WWWWWWWWWWWWWWWWWWWWWWWWWWW",
            " WWWWB   WWWB   WWWWB  WWWWB  WWWWB                CC   B   R    CC    B   R",
            " WWWWB  BBBBBBBB  WWWB  WWWWWB   WWWWB  WWWWB      CC   B   R    CC    B   R",
            " WWWWB    WWWWB    WWWWWB    WWWB                  CC   B   R    CC    B   R",
            "                                                   CC   B   R    CC    B",
            "                                                   CC   B   R",
            "",
            "",
            "",
            "",
            "",
            "W",
            "W",
            "W",
            "W",
        }};
    // The figures come from sample_batter for team 2, slot 1: 100 + 1 = 101 games and 20 more last
    // season, 2 at bats, and a grade of 1 % 3 = 1 at index 1, which puts the catcher under "Good".
    EXPECT_TRUE(shows(wait(1), browser_page));
    EXPECT_TRUE(shows(wait(2), menu(names("AL", 14)))) << "the browser leaves nothing behind";
}

TEST_F(MenuTest, RightArrowStepsThroughBattersThenPitchersAndStopsAtTheLast) {
    write_teams(12);
    write_players(12);
    pc::script::press(scan::key_a);
    pc::script::press(scan::right, 25);
    rostercard_main();
    // The team has 14 + 10 = 24 players, so 23 steps reach the last. Presses 0 to 13 show batters
    // 1 to 14, press 14 shows pitcher 1, press 23 shows pitcher 10, and presses 24 and 25 stay
    // there.
    for (int presses = 0; presses <= 25; ++presses) {
        std::string expected = presses < 14 ? "AL new batter 10/" + std::to_string(presses + 1)
                                            : "AL new pitcher 10/" + std::to_string(presses < 23 ? presses - 13 : 10);
        EXPECT_TRUE(shows(wait(static_cast<std::size_t>(1 + presses)), heading(expected, "AL Team 10")))
            << presses << " presses";
    }
    EXPECT_TRUE(shows(wait(25), picture{.first_row = 20, .last_row = 20})) << "row 20 stays clear";
    // Every step redraws, also at the last pitcher: the picture after 24 and 25 presses is the
    // one after 23.
    EXPECT_TRUE(shows(wait(25), wait(24)));
    EXPECT_TRUE(shows(wait(26), wait(24)));
}

TEST_F(MenuTest, LeftArrowGoesBackFromTheFirstPitcherToTheLastBatter) {
    write_teams(12);
    write_players(12);
    pc::script::press(scan::digit_0);
    pc::script::press(scan::left, 1);  // at batter 1: stays
    // Thirteen of these steps lead from batter 1 to batter 14, the next to pitcher 1 and the last
    // to pitcher 2. With the opening key and the LEFT before them that is wait(17).
    pc::script::press(scan::right, 15);
    pc::script::press(scan::left, 3);
    rostercard_main();
    EXPECT_TRUE(shows(wait(2), heading("AL new batter 0/1", "AL Team 0")));
    EXPECT_TRUE(shows(wait(2), wait(1)));
    EXPECT_TRUE(shows(wait(17), heading("AL new pitcher 0/2", "AL Team 0")));
    EXPECT_TRUE(shows(wait(18), heading("AL new pitcher 0/1", "AL Team 0")));
    EXPECT_TRUE(shows(wait(19), heading("AL new batter 0/14", "AL Team 0")));
    EXPECT_TRUE(shows(wait(20), heading("AL new batter 0/13", "AL Team 0")));
}

TEST_F(MenuTest, EnterPrintsTheRosterAndLeavesTheScreenAlone) {
    write_teams(14);
    write_players(14);
    // RIGHT moves on to batter 2 first, so wait(3) is the page that both printouts must leave as
    // it was.
    run({scan::right, scan::key_b, scan::right, scan::enter, scan::enter});
    EXPECT_TRUE(shows(wait(4), wait(3)));
    EXPECT_TRUE(shows(wait(5), wait(4)));
    const std::string out = pc::script::printed();
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the printout begins.
    EXPECT_EQ(out.rfind("TEAM ROSTER: NL Team 11\n", 0), 0U);
    EXPECT_EQ(occurrences(out, "TEAM ROSTER: "), 2);
    EXPECT_EQ(occurrences(out, "\n"), 2 * 490);
    // Two printouts times the two halves of a block make four. Last season's half also carries the
    // "new" name, though that season's file calls the player "old".
    EXPECT_EQ(occurrences(out, "Batter: NL new batter 11/14 "), 4);
    EXPECT_EQ(occurrences(out, "Pitcher: NL new pitcher 11/10 "), 4);
}

TEST_F(MenuTest, EveryEntryLoadsTheRosterAgain) {
    write_teams(12);
    write_players(12);
    // Team 0 is opened in the AL, the NL and the AL again. A roster kept from the visit before
    // would show the wrong league's player at wait(4) or wait(7).
    pc::script::press({scan::digit_0, scan::escape});
    pc::script::press(scan::right);
    pc::script::press({scan::digit_0, scan::escape});
    pc::script::press(scan::left);
    pc::script::press(scan::digit_0);
    rostercard_main();
    EXPECT_TRUE(shows(wait(1), heading("AL new batter 0/1", "AL Team 0")));
    EXPECT_TRUE(shows(wait(4), heading("NL new batter 0/1", "NL Team 0")));
    EXPECT_TRUE(shows(wait(7), heading("AL new batter 0/1", "AL Team 0")));
}

TEST_F(MenuTest, MissingFilesAreReportedAndTheBrowserStillDrawsItsPage) {
    write_teams(12);
    write_players(12);
    // The player's name is still on the page afterwards, so it does not come from the file removed
    // here.
    dir.remove("batters.oal");
    run({scan::digit_0});
    std::string expected;
    // One message for each of the 14 batters: the file is tried again for every slot, and a
    // failure does not end the loading. The whole output is compared, so no other file may be
    // reported.
    for (int i = 0; i < 14; ++i) expected += "Cannot open batters.oal for read.\n";
    EXPECT_EQ(pc::script::output(), expected);
    EXPECT_TRUE(shows(wait(1), heading("AL new batter 0/1", "AL Team 0")));
}

TEST_F(MenuTest, WithoutTeamFilesTheMenuShowsLabelsOnly) {
    run({scan::right, scan::key_c, scan::digit_0});
    // Just the start of the output is checked, since other files are missing too and are reported
    // after this one.
    EXPECT_EQ(pc::script::output().rfind("Cannot open al_teams.sav for read.\n", 0), 0U);
    EXPECT_TRUE(shows(wait(0), menu(std::vector<std::string>(14, ""))));
    // With no file to fill it, the NL list still comes out with 12 labels, against 14 for the AL.
    EXPECT_TRUE(shows(wait(1), menu(std::vector<std::string>(12, ""))));
    EXPECT_TRUE(shows(wait(2), menu(std::vector<std::string>(12, "")))) << "C: the NL has 12 teams";
    // The kind is passed by hand here, because the shorter heading() would take an empty name for
    // a pitcher's.
    EXPECT_TRUE(shows(wait(3), heading("Batter", "", "")));
}

TEST_F(MenuTest, ShowTeamListDrawsNoMoreThanFourteen) {
    // rostercard_main does not run in this test, so the screen has to be set up and the team names
    // loaded by hand before the list can be drawn.
    init_screen();
    write_teams(14);
    get_team_characteristics();
    show_team_list(99, al_teams);
    // The expected picture has no key lines, as the list is drawn on its own. The screen is read
    // with now() because nothing has waited for a key.
    EXPECT_TRUE(shows(pc::script::now(), team_list(names("AL", 14))));
}

}  // namespace
