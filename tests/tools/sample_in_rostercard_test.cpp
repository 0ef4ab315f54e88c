// The sample league opened by rostercard: every roster of both leagues loads whole from the
// statistics files, and the player pages and the roster printout have real content.
#include <gtest/gtest.h>

#include <string>

#include "league/league.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "rostercard/players.h"
#include "rostercard/rostercard.h"
#include "tests/tools/sample_fixture.h"
#include "tools/sample_league/model.h"

namespace {

namespace sl = sample_league;

class SampleInRostercard : public ::testing::Test {
protected:
    void SetUp() override {
        reset_rostercard_globals();
        sl::options o;
        o.seed = 22;
        sample_test::generate_sample(dir, o);
        pc::script::set_directory(dir.root());
    }
    test_support::save_dir dir;
    pc::script::session script;
};

TEST_F(SampleInRostercard, EveryRosterLoadsItsPlayersFromBothSeasons) {
    const sl::world w = sl::build_world(sl::league_setup{22, 14});
    get_team_characteristics();
    ASSERT_EQ(expansion, 1);
    for (int league = 0; league < 2; ++league) {
        show_al_nl = static_cast<std::int16_t>(league);
        for (int team = 0; team < 14; ++team) {
            const sl::team& meant = w.teams[league][static_cast<std::size_t>(team)];
            SCOPED_TRACE(meant.name);
            reset_roster_globals();
            get_stats_and_quals(team);
            EXPECT_STREQ((league == 0 ? al_teams : nl_teams)[team].name, meant.name.c_str());
            for (int k = 1; k <= 10; ++k) {
                const sl::pitcher& p = meant.pitchers[static_cast<std::size_t>(k - 1)];
                EXPECT_EQ(pitcher[k].player_id, p.id);
                EXPECT_EQ(old_pitcher[k].player_id, p.id);
                EXPECT_EQ(pitcher_qualities[k].player_id, p.id);
                EXPECT_STREQ(pitcher_qualities[k].player_name, p.name.c_str());
                EXPECT_GT(pitcher[k].games, 0);
                EXPECT_GT(old_pitcher[k].games, 0);
                EXPECT_EQ(pitcher_qualities[k].fastball != 0, p.fastball);
            }
            for (int k = 1; k <= 14; ++k) {
                const sl::batter& b = meant.batters[static_cast<std::size_t>(k - 1)];
                EXPECT_EQ(batter[k].player_id, b.id);
                EXPECT_EQ(old_batter[k].player_id, b.id);
                EXPECT_EQ(batter_qualities[k].player_id, b.id);
                EXPECT_STREQ(batter_qualities[k].player_name, b.name.c_str());
                if (k <= 9) {
                    EXPECT_GT(batter[k].at_bats, 300) << "a regular bats all season";
                    EXPECT_GT(old_batter[k].at_bats, 300);
                }
            }
        }
    }
    EXPECT_EQ(pc::script::output(), "") << "every file opened";
}

TEST_F(SampleInRostercard, PlayerPagesAndTheRosterPrintoutHaveTheirContent) {
    const sl::world w = sl::build_world(sl::league_setup{22, 14});
    // Team 1 of the AL: the first batter, on to the first pitcher, print the roster; then the
    // NL list and its team 12.
    pc::script::press(pc::scan::digit_1 + 0);
    pc::script::press(pc::scan::right, 14);
    pc::script::press({pc::scan::enter, pc::scan::escape, pc::scan::right, pc::scan::key_c, pc::scan::escape,
                       pc::scan::escape});
    EXPECT_EQ(rostercard_main(), 0);
    EXPECT_EQ(pc::script::output(), "");
    const auto& waits = pc::script::waits();
    ASSERT_GE(waits.size(), 20U);
    const sl::team& team1 = w.teams[0][1];
    // The team menu lists the 14 AL teams.
    EXPECT_NE(pc::script::row_text(waits[0], 3).find(w.teams[0][0].name), std::string::npos);
    EXPECT_NE(pc::script::row_text(waits[0], 16).find(w.teams[0][13].name), std::string::npos);
    // The first batter's page: this season and last season.
    const auto& first_batter = waits[1];
    EXPECT_EQ(pc::script::text(first_batter, 1, 1, 8 + team1.batters[0].name.size()), "Batter: " + team1.batters[0].name);
    EXPECT_EQ(pc::script::text(first_batter, 69, 1, 11), "THIS SEASON");
    EXPECT_EQ(pc::script::text(first_batter, 69, 9, 11), "LAST SEASON");
    EXPECT_NE(pc::script::text(first_batter, 5, 3, 3), std::string(3, '\x07')) << "at bats this season";
    // Fourteen steps later, the first pitcher.
    const auto& first_pitcher = waits[15];
    EXPECT_EQ(pc::script::text(first_pitcher, 1, 1, 9 + team1.pitchers[0].name.size()), "Pitcher: " + team1.pitchers[0].name);
    EXPECT_EQ(pc::script::text(first_pitcher, 1, 2, 8), "Record: ");
    // The roster printout: the title, then every batter and pitcher by name.
    const std::string printed = pc::script::printed();
    EXPECT_EQ(printed.rfind("TEAM ROSTER: " + team1.name, 0), 0U);
    for (const sl::batter& b : team1.batters) EXPECT_NE(printed.find("Batter: " + b.name), std::string::npos) << b.name;
    for (const sl::pitcher& p : team1.pitchers) EXPECT_NE(printed.find("Pitcher: " + p.name), std::string::npos) << p.name;
    // The NL list has 14 teams in an expansion season, and C opens team 12.
    bool nl_team_12 = false;
    for (const auto& s : waits)
        nl_team_12 = nl_team_12 || pc::script::text(s, 1, 1, 8 + w.teams[1][12].batters[0].name.size()) ==
                                       "Batter: " + w.teams[1][12].batters[0].name;
    EXPECT_TRUE(nl_team_12);
}

}  // namespace
