// A box score file of more than 8000 chunks (80,000 games): every game is reachable forwards to
// the end and backwards to the first, past the last slot of the position table.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "tests/gamesheet/fixtures.h"
#include "tests/support/save_dir.h"

namespace {

// 8003 whole chunks and 3 games more. The file is sparse: only the games where the position
// table runs out (chunks 7990 to the end) and the first chunks hold records; every other record
// is zero, with empty team names, so landing on a wrong chunk shows.
constexpr std::size_t game_count = 80033;

class LargeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_gamesheet_globals();
        std::vector<std::pair<std::size_t, save_writer::box_score>> placed;
        for (std::size_t g = 0; g < game_count; ++g)
            if (g < 20 || g >= 79900) {
                placed.emplace_back(g, gamesheet_test::numbered_game(static_cast<int>(g)));
                real.insert(g);
            }
        ASSERT_TRUE(save_writer::write_sparse_box_score_file(dir.path("boxscore"), game_count, placed));
    }
    void TearDown() override {
        if (box_file != nullptr) std::fclose(box_file);
        box_file = nullptr;
    }
    // The record the browser stands on, checked against the game it should be.
    void expect_at(std::size_t g) {
        ASSERT_GE(box_index, 0);
        ASSERT_LT(box_index, box_max);
        const auto chunk = static_cast<std::size_t>(filepos_index) + static_cast<std::size_t>(chunks_past_table);
        ASSERT_EQ(chunk * 10 + static_cast<std::size_t>(box_index), g);
        const std::string expected = real.count(g) != 0 ? "Away " + std::to_string(g) : "";
        ASSERT_EQ(std::string(boxscores[box_index].team_name[0]), expected) << "game " << g;
    }
    test_support::save_dir dir;
    std::set<std::size_t> real;
};

TEST_F(LargeFileTest, EveryGameForwardsToTheEndAndBackToTheFirst) {
    box_file = std::fopen(dir.path("boxscore").c_str(), "rb");
    ASSERT_NE(box_file, nullptr);
    ASSERT_EQ(load_first_chunk(), 10);
    expect_at(0);
    for (std::size_t g = 1; g < game_count; ++g) {
        ASSERT_TRUE(step_to_next_game());
        expect_at(g);
    }
    EXPECT_EQ(filepos_index, 7999);
    EXPECT_EQ(chunks_past_table, 4);
    for (int extra = 0; extra < 3; ++extra) {  // the last game stays current
        ASSERT_TRUE(step_to_next_game());
        expect_at(game_count - 1);
    }
    for (std::size_t g = game_count - 1; g-- > 0;) {
        ASSERT_TRUE(step_to_previous_game());
        expect_at(g);
    }
    ASSERT_TRUE(step_to_previous_game());
    expect_at(0);
}

TEST_F(LargeFileTest, TheKeyLoopReachesTheLastGameAndReturnsToTheFirst) {
    pc::script::session script;
    pc::script::set_directory(dir.root());
    pc::script::keep_waits(1);
    pc::script::press(pc::scan::right, static_cast<int>(game_count));
    pc::script::press({pc::scan::escape});
    EXPECT_EQ(gamesheet_main(), 0);
    ASSERT_EQ(pc::script::waits().size(), 1U);
    EXPECT_EQ(gamesheet_test::title_team(pc::script::waits()[0]), "Away " + std::to_string(game_count - 1));

    pc::script::start();
    pc::script::set_directory(dir.root());
    pc::script::keep_waits(1);
    pc::script::press(pc::scan::right, static_cast<int>(game_count));
    pc::script::press(pc::scan::left, static_cast<int>(game_count));
    EXPECT_EQ(gamesheet_main(), 0);
    EXPECT_EQ(gamesheet_test::title_team(pc::script::waits()[0]), "Away 0");
}

}  // namespace
