// The sample league opened by gamesheet: its browser reads every game of the box score file, and
// each view of a game has the game's own content.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "gamesheet/box_score.h"
#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "tests/tools/sample_fixture.h"
#include "tools/sample_league/model.h"

namespace {

namespace sl = sample_league;
using pc::script::screen_image;

std::set<std::string> team_names(const sl::world& w) {
    std::set<std::string> names;
    for (const auto& league : w.teams)
        for (const sl::team& t : league) names.insert(t.name);
    return names;
}

class SampleInGamesheet : public ::testing::Test {
protected:
    void SetUp() override {
        reset_gamesheet_globals();
        options.seed = 21;
        summary = sample_test::generate_sample(dir, options);
        pc::script::set_directory(dir.root());
    }
    sl::options options;
    sl::summary summary;
    test_support::save_dir dir;
    pc::script::session script;
};

TEST_F(SampleInGamesheet, TheBrowserReadsEveryGameOfTheSample) {
    const std::set<std::string> names = team_names(sl::build_world(sl::league_setup{21, 14}));
    box_file = pc::dos_fopen("basesave\\boxscore", "rb");
    ASSERT_NE(box_file, nullptr);
    ASSERT_EQ(load_first_chunk(), 10);
    const long games = summary.regular_games + summary.postseason_games;
    box_score last{};
    for (long n = 0; n < games; ++n) {
        if (n > 0) {
            ASSERT_TRUE(step_to_next_game());
        }
        const box_score& g = boxscores[box_index];
        SCOPED_TRACE("game " + std::to_string(n));
        char team[2][team_text_size];
        team_text(team[0], g, 0);
        team_text(team[1], g, 1);
        EXPECT_EQ(names.count(team[0]), 1U) << team[0];
        EXPECT_EQ(names.count(team[1]), 1U) << team[1];
        EXPECT_NE(std::string(team[0]), std::string(team[1]));
        const int length = savefile::game_length(g);
        EXPECT_GE(length, 9);
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(savefile::listed_batters(g, side), g.batter_count[side]);
            EXPECT_EQ(savefile::listed_pitchers(g, side), g.pitcher_count[side]);
            int runs = 0;
            for (int inning = 1; inning <= length; ++inning) runs += g.innings[inning][side];
            EXPECT_EQ(runs, g.runs[side]);
            for (int j = 0; j < g.pitcher_count[side]; ++j)
                EXPECT_NE(savefile::earned_run_average(g.pitching[side].ip[j], g.pitching[side].er[j]).kind, savefile::era_kind::unknown);
        }
        last = g;
    }
    // One more step finds no further game: the last one stays.
    ASSERT_TRUE(step_to_next_game());
    EXPECT_EQ(std::memcmp(&boxscores[box_index], &last, sizeof last), 0);
    std::fclose(box_file);
    box_file = nullptr;
}

TEST_F(SampleInGamesheet, EveryViewOfAGameHasItsContent) {
    pc::script::press({pc::scan::right, pc::scan::down, pc::scan::insert, pc::scan::enter, pc::scan::f1,
                       pc::scan::escape, pc::scan::escape});
    EXPECT_EQ(gamesheet_main(), 0);
    EXPECT_EQ(pc::script::output(), "");
    const auto& waits = pc::script::waits();
    ASSERT_GE(waits.size(), 7U);
    // The second game, away side: both names in the title, a line for every batter and up to
    // six pitchers, with figures in them.
    const screen_image& away = waits[1];
    const std::string title = pc::script::row_text(away, 0);
    EXPECT_NE(title.find("Away Team (against the "), std::string::npos) << title;
    int batter_rows = 0;
    for (int row = 2; row < 16; ++row) batter_rows += pc::script::ch(away, 0, row) != 7 && pc::script::ch(away, 0, row) != ' ';
    EXPECT_GE(batter_rows, 9);
    EXPECT_NE(pc::script::row_text(away, 18).find("Away Pitcher"), std::string::npos);
    EXPECT_NE(pc::script::ch(away, 0, 19), 7) << "a starting pitcher";
    EXPECT_NE(pc::script::row_text(waits[2], 0).find("Home Team (against the "), std::string::npos);
    // The line score: innings and the totals block.
    EXPECT_NE(pc::script::row_text(waits[3], 10).find("R   H   E"), std::string::npos);
    EXPECT_NE(pc::script::ch(waits[3], 0, 12), 7);
    EXPECT_NE(pc::script::ch(waits[3], 0, 14), 7);
    // The printout of that game names both teams and lists both sides.
    const std::string printed = pc::script::printed();
    EXPECT_NE(printed.find("Away Batter"), std::string::npos);
    EXPECT_NE(printed.find("Home Pitcher"), std::string::npos);
    const std::string away_team = title.substr(0, title.find('\x07'));  // up to the first cleared cell
    ASSERT_FALSE(away_team.empty());
    EXPECT_NE(printed.find("\n" + away_team), std::string::npos) << away_team;
    EXPECT_NE(pc::script::row_text(waits[5], 1).find("BOX SCORE VIEWER CONTROLS:"), std::string::npos);
}

}  // namespace
