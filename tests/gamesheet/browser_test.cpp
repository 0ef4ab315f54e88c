// The box score browser: start-up, paging through the file in chunks, the views of a game, the
// help screen and the end of the run, driven through the scripted PC.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "tests/gamesheet/fixtures.h"
#include "tests/gamesheet/globals.h"
#include "tests/support/save_dir.h"

namespace {

using gamesheet_test::numbered_file;
using gamesheet_test::title_team;
using pc::script::screen_image;
namespace scan = pc::scan;

bool all_cleared(const screen_image& s) {
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column)
            if (pc::script::ch(s, column, row) != 7 || pc::script::attr(s, column, row) != 0) return false;
    return true;
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        gamesheet_test::reset_globals();
        pc::script::set_directory(dir.root());
    }
    // The game each key wait showed, by its away team's number, and whether it was the away side.
    std::vector<std::string> shown_titles() const {
        std::vector<std::string> titles;
        for (const screen_image& s : pc::script::waits()) titles.push_back(title_team(s));
        return titles;
    }
    test_support::save_dir dir;
    pc::script::session script;
};

// ---- Start-up -------------------------------------------------------------------------------

TEST_F(BrowserTest, FileThatCannotBeOpenedIsReportedBeforeTheScreenIsTouched) {
    for (const bool as_directory : {false, true}) {
        if (as_directory) std::filesystem::create_directory(dir.path("boxscore"));
        pc::script::start();
        pc::script::set_directory(dir.root());
        EXPECT_EQ(gamesheet_main(), 1);
        EXPECT_EQ(pc::script::output(), "\nCannot open boxscore for read.\n");
        EXPECT_FALSE(pc::script::text_mode_set());
        EXPECT_EQ(pc::script::cursor(), -1);
        EXPECT_TRUE(pc::script::waits().empty());
        EXPECT_EQ(pc::script::printed(), "");
    }
}

TEST_F(BrowserTest, FileWithoutAWholeRecordShowsTheNoBoxScoreScreenUntilEscape) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{2109}}) {
        pc::script::start();
        pc::script::set_directory(dir.root());
        savefile::byte_image image = numbered_file(1);
        image.resize(size);
        dir.write("boxscore", image);
        pc::script::press({scan::right, scan::left, scan::enter, scan::f1, scan::insert, scan::key_a});
        EXPECT_EQ(gamesheet_main(), 0);

        const auto& waits = pc::script::waits();
        ASSERT_EQ(waits.size(), 7U) << size;  // six ignored keys, then ESCAPE
        for (const screen_image& s : waits) EXPECT_EQ(s, waits[0]);
        const screen_image& s = waits[0];
        EXPECT_EQ(pc::script::text(s, 10, 10, 32), "THERE ARE NO BOX SCORES TO READ!");
        EXPECT_EQ(pc::script::text(s, 10, 15, 21), "Press ESCAPE to exit.");
        int written = 0;
        for (int row = 0; row < 25; ++row)
            for (int column = 0; column < 80; ++column)
                if (pc::script::attr(s, column, row) != 0) {
                    ++written;
                    EXPECT_EQ(pc::script::attr(s, column, row), 15);
                }
        EXPECT_EQ(written, 32 + 21);
        EXPECT_EQ(pc::script::printed(), "");
        EXPECT_EQ(pc::script::cursor(), pc::normal_cursor);
        EXPECT_TRUE(all_cleared(pc::script::now()));
    }
}

TEST_F(BrowserTest, UpperCaseSaveDirectoryIsFound) {
    test_support::save_dir upper("BASESAVE");
    upper.write("BOXSCORE", numbered_file(2));
    pc::script::set_directory(upper.root());
    pc::script::press({scan::right});
    EXPECT_EQ(gamesheet_main(), 0);
    EXPECT_EQ(shown_titles(), (std::vector<std::string>{"Away 1", "Away 2"}));
    EXPECT_EQ(pc::script::output(), "");
}

TEST_F(BrowserTest, EscapeEndsWithTheNormalCursorAndAClearedScreen) {
    dir.write("boxscore", numbered_file(1));
    EXPECT_EQ(gamesheet_main(), 0);
    EXPECT_TRUE(pc::script::text_mode_set());
    EXPECT_EQ(pc::script::waits().size(), 1U);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pc::script::cursor(), pc::normal_cursor);
    EXPECT_TRUE(all_cleared(pc::script::now()));
    EXPECT_EQ(box_file, nullptr);
}

// ---- Paging ---------------------------------------------------------------------------------

TEST_F(BrowserTest, SingleGameStaysCurrentBothWays) {
    dir.write("boxscore", numbered_file(1));
    pc::script::press({scan::left, scan::right, scan::right, scan::left});
    gamesheet_main();
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 5U);
    for (const screen_image& s : waits) EXPECT_EQ(s, waits[0]);
    EXPECT_EQ(title_team(waits[0]), "Away 1");
    EXPECT_EQ(pc::script::text(waits[0], 25, 0, 9), "Away Team");
}

TEST_F(BrowserTest, TenGamesEndWithTheTenthWhateverTrailsThem) {
    // 2110 x 10 bytes, and the same with 5 bytes more that are not a record.
    for (const std::size_t extra : {std::size_t{0}, std::size_t{5}}) {
        gamesheet_test::reset_globals();
        pc::script::start();
        pc::script::set_directory(dir.root());
        savefile::byte_image image = numbered_file(10);
        image.resize(image.size() + extra);
        dir.write("boxscore", image);
        pc::script::press(scan::right, 11);
        pc::script::press({scan::left});
        gamesheet_main();
        std::vector<std::string> expected;
        for (int n = 1; n <= 10; ++n) expected.push_back("Away " + std::to_string(n));
        expected.push_back("Away 10");
        expected.push_back("Away 10");
        expected.push_back("Away 9");
        EXPECT_EQ(shown_titles(), expected) << extra;
        EXPECT_EQ(filepos[1], 21100) << "chunk 1 starts right after the tenth record";
    }
}

TEST_F(BrowserTest, TwentyFiveGamesForwardsToTheEndAndBackAcrossChunks) {
    dir.write("boxscore", numbered_file(25));
    pc::script::press(scan::right, 25);
    pc::script::press(scan::left, 25);
    gamesheet_main();
    std::vector<std::string> expected;
    for (int n = 1; n <= 25; ++n) expected.push_back("Away " + std::to_string(n));
    expected.push_back("Away 25");  // the 25th RIGHT
    for (int n = 24; n >= 1; --n) expected.push_back("Away " + std::to_string(n));
    expected.push_back("Away 1");  // the 25th LEFT
    EXPECT_EQ(shown_titles(), expected);
    for (const screen_image& s : pc::script::waits()) EXPECT_EQ(pc::script::text(s, 25, 0, 9), "Away Team");
    EXPECT_EQ(filepos[1], 21100);
    EXPECT_EQ(filepos[2], 42200);
}

// ---- Views and keys -------------------------------------------------------------------------

TEST_F(BrowserTest, ArrowsChooseTheSideAndEveryMoveShowsTheAwaySide) {
    dir.write("boxscore", numbered_file(3));
    pc::script::press({scan::down, scan::up, scan::down, scan::right, scan::down, scan::left, scan::insert,
                       scan::right});
    gamesheet_main();
    const auto& w = pc::script::waits();
    ASSERT_EQ(w.size(), 9U);
    const struct {
        int wait;
        const char* team;
        const char* side;
    } views[] = {{0, "Away 1", "Away Team"}, {1, "Home 1", "Home Team"}, {2, "Away 1", "Away Team"},
                 {3, "Home 1", "Home Team"}, {4, "Away 2", "Away Team"}, {5, "Home 2", "Home Team"},
                 {6, "Away 1", "Away Team"}, {8, "Away 2", "Away Team"}};
    for (const auto& v : views) {
        EXPECT_EQ(title_team(w[v.wait]), v.team) << v.wait;
        EXPECT_EQ(pc::script::text(w[v.wait], 25, 0, 9), v.side) << v.wait;
    }
    // INSERT: the line score of game 1 (names in rows 12 and 14, nothing in row 0).
    EXPECT_EQ(pc::script::text(w[7], 0, 12, 6), "Away 1");
    EXPECT_EQ(pc::script::text(w[7], 0, 14, 6), "Home 1");
    EXPECT_EQ(pc::script::ch(w[7], 0, 0), 7);
}

TEST_F(BrowserTest, HelpScreenCoversTheViewAndRestoresItExactly) {
    dir.write("boxscore", numbered_file(2));
    // Over the away side, the home side and the line score; F1 and other keys inside the help
    // screen are ignored.
    pc::script::press({scan::f1, scan::f1, scan::right, scan::escape});
    pc::script::press({scan::down, scan::f1, scan::escape});
    pc::script::press({scan::insert, scan::f1, scan::enter, scan::escape});
    gamesheet_main();
    const auto& w = pc::script::waits();
    ASSERT_EQ(w.size(), 12U);
    // Away side: w0 view, w1-w3 help, w4 back.
    EXPECT_EQ(w[4], w[0]);
    EXPECT_EQ(w[1], w[2]);
    EXPECT_EQ(w[1], w[3]);
    // Home side: w5 view, w6 help, w7 back.
    EXPECT_EQ(pc::script::text(w[5], 25, 0, 9), "Home Team");
    EXPECT_EQ(w[7], w[5]);
    // Line score: w8 view, w9-w10 help, w11 back; nothing was printed inside the help screen.
    EXPECT_EQ(w[11], w[8]);
    EXPECT_EQ(pc::script::printed(), "");
    EXPECT_EQ(w[6], w[1]);

    const screen_image& help = w[1];
    const struct {
        int column, row, attribute;
        const char* text;
    } texts[] = {
        {5, 1, 15, "BOX SCORE VIEWER CONTROLS:"},
        {10, 5, 11, "Up Arrow (keypad 8):"},
        {10, 7, 11, "Down Arrow (keypad 2):"},
        {10, 9, 11, "Left Arrow (keypad 4):"},
        {10, 11, 11, "Right Arrow (keypad 6):"},
        {10, 13, 11, "INSERT key:"},
        {10, 15, 11, "ENTER key:"},
        {10, 17, 11, "F1 key:"},
        {10, 19, 11, "ESCAPE key:"},
        {34, 5, 13, "View away stats for current box score."},
        {34, 7, 13, "View home stats for current box score."},
        {34, 9, 13, "View previous (earlier) box score."},
        {34, 11, 13, "View next (later) box score."},
        {34, 13, 13, "View line score."},
        {34, 15, 13, "Print out a box score."},
        {34, 17, 13, "View help screen (this screen)."},
        {34, 19, 13, "Quit box score viewer."},
        {40, 24, 15, "Press ESCAPE to exit HELP."},
    };
    int cells = 0;
    for (const auto& t : texts) {
        const int length = static_cast<int>(std::strlen(t.text));
        EXPECT_EQ(pc::script::text(help, t.column, t.row, length), t.text);
        for (int i = 0; i < length; ++i) EXPECT_EQ(pc::script::attr(help, t.column + i, t.row), t.attribute) << t.text;
        cells += length;
    }
    int written = 0;
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; ++column) written += pc::script::attr(help, column, row) != 0 ? 1 : 0;
    EXPECT_EQ(written, cells) << "nothing but the texts";
    EXPECT_EQ(screen_buffer[0], w[8][0]);
}

TEST_F(BrowserTest, EnterPrintsTheCurrentGameAndLeavesTheScreenAsItWas) {
    dir.write("boxscore", numbered_file(3));
    pc::script::press({scan::right, scan::down, scan::enter, scan::key_b, scan::digit_1, scan::enter});
    gamesheet_main();
    const auto& w = pc::script::waits();
    ASSERT_EQ(w.size(), 7U);
    for (std::size_t i = 3; i < w.size(); ++i) EXPECT_EQ(w[i], w[2]) << i;
    const std::string heading = "\nAway 2                 Away Team (against the Home 2)";
    const std::string out = pc::script::printed();
    ASSERT_EQ(out.compare(0, heading.size(), heading), 0) << out;
    // Two printouts one after the other, the second starting with its own line feed.
    const std::size_t second = out.find(heading, heading.size());
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(out.substr(second), out.substr(0, second));
    EXPECT_NE(out[second - 1], '\n');
}

// ---- A file that changes while the program runs ----------------------------------------------

class ChangingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        gamesheet_test::reset_globals();
        dir.write("boxscore", numbered_file(25));
        box_file = std::fopen(dir.path("boxscore").c_str(), "rb");
        ASSERT_NE(box_file, nullptr);
        ASSERT_EQ(load_first_chunk(), 10);
    }
    void TearDown() override {
        if (box_file != nullptr) std::fclose(box_file);
        box_file = nullptr;
    }
    void shrink_to(std::size_t records) {
        ASSERT_EQ(::truncate(dir.path("boxscore").c_str(), static_cast<off_t>(records * 2110)), 0);
    }
    // The number of the current game; checks first that it lies inside the chunk.
    std::string current() const {
        EXPECT_GE(box_index, 0);
        EXPECT_LT(box_index, box_max);
        if (box_index < 0 || box_index >= box_max) return "outside the chunk";
        return boxscores[box_index].team_name[0];
    }
    test_support::save_dir dir;
};

TEST_F(ChangingFileTest, ChunkThatShrankOnTheWayBackGivesItsLastRemainingGame) {
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 21");
    shrink_to(12);
    EXPECT_TRUE(step_to_previous_game());
    EXPECT_EQ(current(), "Away 12");
    EXPECT_TRUE(step_to_next_game());  // the end of the file now
    EXPECT_EQ(current(), "Away 12");
    EXPECT_TRUE(step_to_previous_game());
    EXPECT_EQ(current(), "Away 11");
}

TEST_F(ChangingFileTest, GoneChunksArePassedOverOnTheWayBack) {
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(step_to_next_game());
    shrink_to(3);
    // Games 22-25 are still in memory; past them, chunks 3, 2 and 1 are gone.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 25");
    EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 3");
    EXPECT_EQ(filepos_index, 0);
}

TEST_F(ChangingFileTest, FileEmptiedLeavesNoGameToShow) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 11");
    shrink_to(0);
    EXPECT_FALSE(step_to_previous_game());
    EXPECT_EQ(box_max, 0);
    EXPECT_EQ(box_index, 0);
    EXPECT_EQ(filepos_index, 0);
}

TEST_F(ChangingFileTest, FileThatGrewIsReadOnAtItsEnd) {
    for (int i = 0; i < 24; ++i) ASSERT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 25");
    EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 25");
    dir.write("boxscore", numbered_file(32));
    EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 26");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 32");
    for (int i = 0; i < 31; ++i) EXPECT_TRUE(step_to_previous_game());
    EXPECT_EQ(current(), "Away 1");
}

}  // namespace
