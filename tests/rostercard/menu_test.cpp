// The whole program under the scripted PC: the team menu of both leagues, the keys that open a
// team, the player browser's steps and printing, and the way back.
#include <string>
#include <vector>

#include "pc/pc.h"
#include "screen/screen.h"
#include "rostercard/rostercard.h"
#include "tests/rostercard/fixture.h"

namespace {

using namespace rostercard_test;
using pc::script::screen_image;
namespace scan = pc::scan;

class MenuTest : public RostercardTest {
protected:
    // Runs the program to its end with the keys given (ESCAPE after them).
    int run(std::initializer_list<int> keys) {
        pc::script::press(keys);
        return rostercard_main();
    }
    const screen_image& wait(std::size_t i) {
        const auto& waits = pc::script::waits();
        if (i >= waits.size()) {
            ADD_FAILURE() << "only " << waits.size() << " key waits";
            static const screen_image none{};
            return none;
        }
        return waits[i];
    }
    static picture menu(const std::vector<std::string>& names) {
        picture p;
        p.put(14, 20, "Press the number or letter of the team you wish to see.", 15);
        p.put(20, 21, "LEFT ARROW to see AL teams.", 15);
        p.put(20, 22, "RIGHT ARROW to see NL teams.", 15);
        p.put(20, 23, "ESCAPE to exit program.", 15);
        const char* labels = "0123456789abcd";
        for (std::size_t i = 0; i < names.size(); ++i) {
            p.put(20, static_cast<int>(3 + i), std::string(1, labels[i]) + ")", 15);
            p.put(23, static_cast<int>(3 + i), names[i], 11);
        }
        return p;
    }
    static std::vector<std::string> names(const std::string& prefix, int count) {
        std::vector<std::string> v;
        for (int i = 0; i < count; ++i) v.push_back(prefix + " Team " + std::to_string(i));
        return v;
    }
    // The name on the browser's page (batter or pitcher), from column 9 or 10 of row 1.
    static std::string player_on(const screen_image& s) {
        const bool batter = pc::script::text(s, 1, 1, 8) == "Batter: ";
        std::string name;
        for (int c = batter ? 9 : 10; c < 50 && pc::script::ch(s, c, 1) != 7; ++c) name += static_cast<char>(pc::script::ch(s, c, 1));
        return name;
    }
};

TEST_F(MenuTest, StartsOnTheAlListAndEndsWithTheScreenCleared) {
    write_teams(12);
    EXPECT_EQ(run({}), 0);
    ASSERT_EQ(pc::script::waits().size(), 1U);
    EXPECT_TRUE(same_cells(wait(0), menu(names("AL", 14))));
    EXPECT_EQ(pc::script::cursor(), 2);
    const screen_image end = pc::script::now();
    EXPECT_TRUE(same_cells(end, picture{}));
    EXPECT_EQ(pc::script::output(), "");
}

TEST_F(MenuTest, TwelveTeamNlListLeavesRowsFifteenAndSixteenBlankAndIgnoresCAndD) {
    write_teams(12);
    write_players(12);
    run({scan::right, scan::key_c, scan::key_d, scan::right, scan::left, scan::left, scan::key_d});
    EXPECT_TRUE(same_cells(wait(1), menu(names("NL", 12))));
    for (int row : {15, 16}) EXPECT_EQ(pc::script::row_text(wait(1), row), std::string(80, '\7')) << row;
    EXPECT_TRUE(same_cells(wait(2), menu(names("NL", 12)))) << "C opens nothing";
    EXPECT_TRUE(same_cells(wait(3), menu(names("NL", 12)))) << "D opens nothing";
    EXPECT_TRUE(same_cells(wait(4), menu(names("NL", 12)))) << "RIGHT again only redraws";
    EXPECT_TRUE(same_cells(wait(5), menu(names("AL", 14))));
    EXPECT_TRUE(same_cells(wait(6), menu(names("AL", 14))));
    // D on the AL list opens team 13.
    EXPECT_EQ(pc::script::text(wait(7), 50, 1, 10), "AL Team 13");
    EXPECT_EQ(player_on(wait(7)), "AL new batter 13/1");
    EXPECT_EQ(pc::script::waits().size(), 9U);
}

TEST_F(MenuTest, FourteenTeamNlListOpensTeamsTwelveAndThirteen) {
    write_teams(14);
    write_players(14);
    run({scan::right, scan::key_c, scan::escape, scan::key_d});
    EXPECT_TRUE(same_cells(wait(1), menu(names("NL", 14))));
    EXPECT_EQ(player_on(wait(2)), "NL new batter 12/1");
    EXPECT_EQ(pc::script::text(wait(2), 50, 1, 10), "NL Team 12");
    EXPECT_TRUE(same_cells(wait(3), menu(names("NL", 14)))) << "back on the NL list";
    EXPECT_EQ(player_on(wait(4)), "NL new batter 13/1");
}

TEST_F(MenuTest, EveryLabelKeyOpensItsTeam) {
    write_teams(12);
    write_players(12);
    const struct {
        int key;
        int team;
    } keys[] = {{scan::digit_0, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9},
                {scan::key_a, 10}, {scan::key_b, 11}, {scan::key_c, 12}, {scan::key_d, 13}};
    for (const auto& k : keys) pc::script::press({k.key, scan::escape});
    pc::script::press({scan::f1, scan::up, scan::down, scan::insert, scan::enter, 0, 71, 79});
    rostercard_main();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(player_on(wait(1 + 2 * i)), "AL new batter " + std::to_string(keys[i].team) + "/1") << keys[i].key;
        EXPECT_TRUE(same_cells(wait(2 + 2 * i), menu(names("AL", 14)))) << keys[i].key;
    }
    // Keys that are no team's label (keypad Home and End among them) leave the menu as it is.
    for (std::size_t i = 29; i < 37; ++i) EXPECT_TRUE(same_cells(wait(i), menu(names("AL", 14)))) << i;
    EXPECT_EQ(pc::script::printed(), "") << "ENTER prints nothing on the menu";
}

TEST_F(MenuTest, BrowserPageAndHelpLines) {
    write_teams(12);
    write_players(12);
    run({scan::digit_1 + 1});  // team 2
    const screen_image& s = wait(1);
    EXPECT_EQ(player_on(s), "AL new batter 2/1");
    EXPECT_EQ(pc::script::text(s, 69, 1, 11), "THIS SEASON");
    EXPECT_EQ(pc::script::text(s, 50, 1, 9), "AL Team 2");
    picture help;
    help.put(34, 21, "Press RIGHT ARROW to see next player.", 15);
    help.put(40, 22, "LEFT ARROW to see previous player.", 15);
    help.put(40, 23, "ENTER to print team roster.", 15);
    help.put(40, 24, "ESCAPE to return to previous menu.", 15);
    EXPECT_TRUE(same_cells(s, help, 20, 24));
    EXPECT_TRUE(same_cells(wait(2), menu(names("AL", 14)))) << "the browser leaves nothing behind";
}

TEST_F(MenuTest, RightArrowStepsThroughBattersThenPitchersAndStopsAtTheLast) {
    write_teams(12);
    write_players(12);
    pc::script::press(scan::key_a);
    pc::script::press(scan::right, 25);
    rostercard_main();
    for (int presses = 0; presses <= 25; ++presses) {
        std::string expected = presses < 14 ? "AL new batter 10/" + std::to_string(presses + 1)
                                            : "AL new pitcher 10/" + std::to_string(presses < 23 ? presses - 13 : 10);
        EXPECT_EQ(player_on(wait(static_cast<std::size_t>(1 + presses))), expected) << presses << " presses";
    }
    EXPECT_EQ(pc::script::text(wait(15), 1, 1, 9), "Pitcher: ") << "14 presses: pitcher 1";
    EXPECT_TRUE(same_cells(wait(25), picture{}.put(0, 0, "", 0), 20, 20)) << "row 20 stays clear";
    // Every step redraws, also at the last pitcher: the picture after 24 and 25 presses is the
    // one after 23.
    EXPECT_EQ(wait(24), wait(25));
    EXPECT_EQ(wait(26), wait(24));
}

TEST_F(MenuTest, LeftArrowGoesBackFromTheFirstPitcherToTheLastBatter) {
    write_teams(12);
    write_players(12);
    pc::script::press(scan::digit_0);
    pc::script::press(scan::left, 1);  // at batter 1: stays
    pc::script::press(scan::right, 15);
    pc::script::press(scan::left, 3);
    rostercard_main();
    EXPECT_EQ(player_on(wait(2)), "AL new batter 0/1");
    EXPECT_EQ(wait(2), wait(1));
    EXPECT_EQ(player_on(wait(17)), "AL new pitcher 0/2");
    EXPECT_EQ(player_on(wait(18)), "AL new pitcher 0/1");
    EXPECT_EQ(player_on(wait(19)), "AL new batter 0/14");
    EXPECT_EQ(player_on(wait(20)), "AL new batter 0/13");
}

TEST_F(MenuTest, EnterPrintsTheRosterAndLeavesTheScreenAlone) {
    write_teams(14);
    write_players(14);
    run({scan::right, scan::key_b, scan::right, scan::enter, scan::enter});
    EXPECT_EQ(wait(3), wait(4));
    EXPECT_EQ(wait(4), wait(5));
    const std::string out = pc::script::printed();
    EXPECT_EQ(out.rfind("TEAM ROSTER: NL Team 11\n", 0), 0U);
    EXPECT_EQ(occurrences(out, "TEAM ROSTER: "), 2);
    EXPECT_EQ(occurrences(out, "\n"), 2 * 490);
    EXPECT_EQ(occurrences(out, "Batter: NL new batter 11/14 "), 4);
    EXPECT_EQ(occurrences(out, "Pitcher: NL new pitcher 11/10 "), 4);
}

TEST_F(MenuTest, EveryEntryLoadsTheRosterAgain) {
    write_teams(12);
    write_players(12);
    pc::script::press({scan::digit_0, scan::escape});
    pc::script::press(scan::right);
    pc::script::press({scan::digit_0, scan::escape});
    pc::script::press(scan::left);
    pc::script::press(scan::digit_0);
    rostercard_main();
    EXPECT_EQ(player_on(wait(1)), "AL new batter 0/1");
    EXPECT_EQ(player_on(wait(4)), "NL new batter 0/1");
    EXPECT_EQ(player_on(wait(7)), "AL new batter 0/1");
}

TEST_F(MenuTest, MissingFilesAreReportedAndTheBrowserStillDrawsItsPage) {
    write_teams(12);
    write_players(12);
    dir.remove("batters.oal");
    run({scan::digit_0});
    std::string expected;
    for (int i = 0; i < 14; ++i) expected += "Cannot open batters.oal for read.\n";
    EXPECT_EQ(pc::script::output(), expected);
    EXPECT_EQ(player_on(wait(1)), "AL new batter 0/1");
}

TEST_F(MenuTest, WithoutTeamFilesTheMenuShowsLabelsOnly) {
    run({scan::right, scan::key_c, scan::digit_0});
    EXPECT_EQ(pc::script::output().rfind("Cannot open al_teams.sav for read.\n", 0), 0U);
    EXPECT_TRUE(same_cells(wait(0), menu(std::vector<std::string>(14, ""))));
    EXPECT_TRUE(same_cells(wait(1), menu(std::vector<std::string>(12, ""))));
    EXPECT_TRUE(same_cells(wait(2), menu(std::vector<std::string>(12, "")))) << "C: the NL has 12 teams";
    EXPECT_EQ(pc::script::text(wait(3), 1, 1, 8), "Batter: ");
}

TEST_F(MenuTest, ShowTeamListDrawsNoMoreThanFourteen) {
    init_screen();
    write_teams(14);
    get_team_characteristics();
    show_team_list(99, al_teams);
    EXPECT_TRUE(same_cells(pc::script::now(), picture{}.put(0, 0, "", 0), 17, 24));
    EXPECT_EQ(pc::script::text(pc::script::now(), 20, 16, 13), std::string("d)\7AL Team 13"));
}

}  // namespace
