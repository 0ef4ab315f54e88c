// The box score browser: start-up, paging through the file in chunks, the views of a game, the
// help screen and the end of the run, driven through the scripted PC.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "tests/gamesheet/fixtures.h"
#include "tests/support/save_dir.h"
#include "tests/support/screen_picture.h"

namespace {

using gamesheet_test::numbered_file;
using gamesheet_test::title_team;
using pc::script::screen_image;
using test_support::picture;
using test_support::shows;
namespace scan = pc::scan;

// Row 0 of a view of numbered game n's box score: the side's team, then which side it is and
// against whom.
picture title_of(int n, bool home) {
    // For game 2 and the home side this gives "Home 2" at column 0 and "Home Team (against the
    // Away 2)" at column 25: both teams carry the game's number, so the row identifies the game as
    // well as the side.
    const std::string number = std::to_string(n);
    std::string team = home ? "Home " : "Away ";
    team += number;
    std::string side = home ? "Home Team (against the Away " : "Away Team (against the Home ";
    side += number;
    side += ")";
    return picture{.last_row = 0}.put(0, 0, team, 'G').put(25, 0, side, 'R');
}

// Runs the whole browser in-process through gamesheet_main. Each test gets a save directory and a
// scripted PC of its own, queues its keys beforehand and afterwards examines the screens recorded
// at the key waits.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The browser keeps its state in globals such as filepos, done and box_file, which outlive
        // a run of gamesheet_main. Without the reset a test would start from what the one before
        // it left.
        reset_gamesheet_globals();
        pc::script::set_directory(dir.root());
    }
    // The game each key wait showed, by its away team's number, and whether it was the away side.
    std::vector<std::string> shown_titles() const {
        std::vector<std::string> titles;
        // A wait is recorded before its key is delivered, so wait 0 is the opening screen and wait
        // i shows the effect of the i-th key. Queuing n keys gives n + 1 entries, because the
        // script answers the last wait with ESCAPE itself.
        for (const screen_image& s : pc::script::waits()) titles.push_back(title_team(s));
        return titles;
    }
    // Declared before the script session, so it is destroyed after it: the directory outlasts the
    // session that was pointed at it.
    test_support::save_dir dir;
    pc::script::session script;
};

// ---- Start-up -------------------------------------------------------------------------------

TEST_F(BrowserTest, FileThatCannotBeOpenedIsReportedBeforeTheScreenIsTouched) {
    // The missing file has to come first, since the directory made in the second pass stays. A
    // directory is the harder case: on POSIX systems opening one for reading can succeed and only
    // the first read fails.
    for (const bool as_directory : {false, true}) {
        if (as_directory) std::filesystem::create_directory(dir.path("boxscore"));
        // Starts the recording afresh, so that the second pass expects the message once and not
        // twice. The directory is set again after each start.
        pc::script::start();
        pc::script::set_directory(dir.root());
        EXPECT_EQ(gamesheet_main(), 1);
        EXPECT_EQ(pc::script::output(), "\nCannot open boxscore for read.\n");
        EXPECT_FALSE(pc::script::text_mode_set());
        // With no text mode set, the cursor still at -1 and no key wait recorded, the run must
        // have ended before any screen set-up.
        EXPECT_EQ(pc::script::cursor(), -1);
        EXPECT_TRUE(pc::script::waits().empty());
        EXPECT_EQ(pc::script::printed(), "");
    }
}

TEST_F(BrowserTest, FileWithoutAWholeRecordShowsTheNoBoxScoreScreenUntilEscape) {
    // A record is 2110 bytes, so 2109 is the largest file that still holds no whole game, and 0 is
    // the smallest.
    for (const std::size_t size : {std::size_t{0}, std::size_t{2109}}) {
        pc::script::start();
        pc::script::set_directory(dir.root());
        save_writer::byte_image image = numbered_file(1);
        image.resize(size);
        dir.write("boxscore", image);
        // Keys that would page, print, open the help screen or show the line score if there were a
        // game. None of them may have an effect here.
        pc::script::press({scan::right, scan::left, scan::enter, scan::f1, scan::insert, scan::key_a});
        EXPECT_EQ(gamesheet_main(), 0);

        const auto& waits = pc::script::waits();
        ASSERT_EQ(waits.size(), 7U) << size;  // six ignored keys, then ESCAPE
        const picture no_box_scores{
            .text = {"", "", "", "", "", "", "", "", "", "",
                     "          THERE ARE NO BOX SCORES TO READ!",
                     "", "", "", "",
                     "          Press ESCAPE to exit."},
            .colours = {"", "", "", "", "", "", "", "", "", "",
                        "W",
                        "", "", "", "",
                        "W"}};
        for (const screen_image& s : waits) EXPECT_TRUE(shows(s, no_box_scores)) << size;
        EXPECT_EQ(pc::script::printed(), "");
        EXPECT_EQ(pc::script::cursor(), pc::normal_cursor);
        // The default picture is a blank screen: the message has to be cleared on the way out, as
        // a game's page is.
        EXPECT_TRUE(shows(pc::script::now(), picture{}));
    }
}

TEST_F(BrowserTest, UpperCaseSaveDirectoryIsFound) {
    // A second directory replaces the one from SetUp, so the lower-case name the browser asks for
    // exists nowhere. On a case-sensitive file system the file is found only if the upper-case
    // spelling is tried too.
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
    // No key is queued, so the first wait gets the script's closing ESCAPE. That is why exactly
    // one wait is expected below.
    EXPECT_EQ(gamesheet_main(), 0);
    EXPECT_TRUE(pc::script::text_mode_set());
    EXPECT_EQ(pc::script::waits().size(), 1U);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pc::script::cursor(), pc::normal_cursor);
    EXPECT_TRUE(shows(pc::script::now(), picture{}));
    // The handle is a global, so it has to be null again after the run; a leftover pointer would
    // look like an open file to whatever runs next.
    EXPECT_EQ(box_file, nullptr);
}

// ---- Paging ---------------------------------------------------------------------------------

TEST_F(BrowserTest, SingleGameStaysCurrentBothWays) {
    dir.write("boxscore", numbered_file(1));
    // Tries both ends twice, LEFT from the first game and RIGHT from the last, which are the same
    // game here.
    pc::script::press({scan::left, scan::right, scan::right, scan::left});
    gamesheet_main();
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 5U);
    // Comparing whole screens with the first wait shows that nothing at all changed; the title
    // check after the loop then settles which game that was.
    for (const screen_image& s : waits) EXPECT_TRUE(shows(s, waits[0]));
    EXPECT_TRUE(shows(waits[0], title_of(1, false)));
}

TEST_F(BrowserTest, TenGamesEndWithTheTenthWhateverTrailsThem) {
    // 2110 x 10 bytes, and the same with 5 bytes more that are not a record.
    for (const std::size_t extra : {std::size_t{0}, std::size_t{5}}) {
        // filepos survives a run, so without this the check on filepos[1] in the second pass could
        // be met by the value from the first.
        reset_gamesheet_globals();
        pc::script::start();
        pc::script::set_directory(dir.root());
        save_writer::byte_image image = numbered_file(10);
        image.resize(image.size() + extra);
        dir.write("boxscore", image);
        // Nine of the eleven RIGHTs reach game 10. The other two find no whole record after it and
        // must stay there, and the LEFT then gives game 9, which proves that the position did not
        // run past the end.
        pc::script::press(scan::right, 11);
        pc::script::press({scan::left});
        gamesheet_main();
        std::vector<std::string> expected;
        for (int n = 1; n <= 10; ++n) expected.push_back("Away " + std::to_string(n));
        expected.push_back("Away 10");
        expected.push_back("Away 10");
        expected.push_back("Away 9");
        EXPECT_EQ(shown_titles(), expected) << extra;
        // The offset is 10 x 2110. The 5 stray bytes of the second pass must not move it to 21105,
        // or a later read of that chunk would start in the middle of a record.
        EXPECT_EQ(filepos[1], 21100) << "chunk 1 starts right after the tenth record";
    }
}

TEST_F(BrowserTest, TwentyFiveGamesForwardsToTheEndAndBackAcrossChunks) {
    dir.write("boxscore", numbered_file(25));
    // A chunk holds ten games, so these 25 lie in chunks of 10, 10 and 5. The walk crosses a
    // boundary between games 10 and 11 and between 20 and 21, once in each direction, and presses
    // one key too many at either end.
    pc::script::press(scan::right, 25);
    pc::script::press(scan::left, 25);
    gamesheet_main();
    std::vector<int> games;
    for (int n = 1; n <= 25; ++n) games.push_back(n);
    games.push_back(25);  // the 25th RIGHT
    for (int n = 24; n >= 1; --n) games.push_back(n);
    games.push_back(1);  // the 25th LEFT
    std::vector<std::string> expected;
    for (int n : games) expected.push_back("Away " + std::to_string(n));
    EXPECT_EQ(shown_titles(), expected);
    const auto& waits = pc::script::waits();
    // There are 50 keys and the closing ESCAPE, hence 51 waits. The sizes must agree before the
    // loop below indexes both lists.
    ASSERT_EQ(waits.size(), games.size());
    for (std::size_t i = 0; i < games.size(); ++i) EXPECT_TRUE(shows(waits[i], title_of(games[i], false))) << "wait " << i;
    EXPECT_EQ(filepos[1], 21100);
    // filepos holds the offset at which each chunk starts: 20 x 2110 = 42200 for chunk 2. Walking
    // back must leave these values as the way forward set them.
    EXPECT_EQ(filepos[2], 42200);
}

// ---- Views and keys -------------------------------------------------------------------------

TEST_F(BrowserTest, ArrowsChooseTheSideAndEveryMoveShowsTheAwaySide) {
    dir.write("boxscore", numbered_file(3));
    // DOWN comes before each change of game, so the away side shown after RIGHT or LEFT is a real
    // return to it. The last RIGHT does the same from the line score.
    pc::script::press({scan::down, scan::up, scan::down, scan::right, scan::down, scan::left, scan::insert,
                       scan::right});
    gamesheet_main();
    const auto& w = pc::script::waits();
    ASSERT_EQ(w.size(), 9U);
    const struct {
        int wait;
        int game;
        bool home;
    } views[] = {{0, 1, false}, {1, 1, true}, {2, 1, false}, {3, 1, true},
                 {4, 2, false}, {5, 2, true}, {6, 1, false}, {8, 2, false}};
    // Wait 7 is left out of the table because the line score has no title row; it is compared as a
    // whole further down.
    for (const auto& v : views) EXPECT_TRUE(shows(w[v.wait], title_of(v.game, v.home))) << "wait " << v.wait;
    // INSERT: the line score of game 1, nothing else.
    const picture line_score{
        .text = {"", "", "", "", "", "", "", "", "", "",
                 "                    1 2 3 4 5 6 7 8 9  │ R   H   E",
                 "                    ───────────────────────────────",
                 "Away 1              1 0 0 0 0 0 0 0 0    1   0   0",
                 "",
                 "Home 1              0 0 0 0 0 0 0 0 0    0   0   0"},
        .colours = {"", "", "", "", "", "", "", "", "", "",
                    "                    W W W W W W W W W WWWWWWWWWWWWW",
                    "W",
                    "YYYYYY              Y Y Y Y Y Y Y Y Y    Y   Y   Y",
                    "",
                    "wwwwww              w w w w w w w w w    w   w   w"}};
    EXPECT_TRUE(shows(w[7], line_score));
}

TEST_F(BrowserTest, HelpScreenCoversTheViewAndRestoresItExactly) {
    dir.write("boxscore", numbered_file(2));
    // Over the away side, the home side and the line score; F1 and other keys inside the help
    // screen are ignored.
    pc::script::press({scan::f1, scan::f1, scan::right, scan::escape});
    // ESCAPE inside the help screen closes only that screen. The run therefore goes on to these
    // keys, and it takes the script's own ESCAPE at the end to leave the browser.
    pc::script::press({scan::down, scan::f1, scan::escape});
    pc::script::press({scan::insert, scan::f1, scan::enter, scan::escape});
    gamesheet_main();
    const auto& w = pc::script::waits();
    // The three batches hold 4, 3 and 4 keys, which with the closing ESCAPE makes 12 waits.
    ASSERT_EQ(w.size(), 12U);
    // Away side: w0 view, w1-w3 help, w4 back.
    EXPECT_TRUE(shows(w[4], w[0]));
    EXPECT_TRUE(shows(w[2], w[1]));
    EXPECT_TRUE(shows(w[3], w[1]));
    // Home side: w5 view, w6 help, w7 back.
    EXPECT_TRUE(shows(w[5], title_of(1, true)));
    // The home side has to come back as it was. A browser that redrew the page from the start
    // would show the away side here.
    EXPECT_TRUE(shows(w[7], w[5]));
    // Line score: w8 view, w9-w10 help, w11 back; nothing was printed inside the help screen.
    EXPECT_TRUE(shows(w[11], w[8]));
    EXPECT_EQ(pc::script::printed(), "");
    // Help opened over the home side equals help opened over the away side, so no part of the
    // covered view shows through, and the full comparison below is needed for one of them only.
    EXPECT_TRUE(shows(w[6], w[1]));

    const picture help{
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "",
            "     BOX SCORE VIEWER CONTROLS:",
            "",
            "",
            "",
            "          Up Arrow (keypad 8):    View away stats for current box score.",
            "",
            "          Down Arrow (keypad 2):  View home stats for current box score.",
            "",
            "          Left Arrow (keypad 4):  View previous (earlier) box score.",
            "",
            "          Right Arrow (keypad 6): View next (later) box score.",
            "",
            "          INSERT key:             View line score.",
            "",
            "          ENTER key:              Print out a box score.",
            "",
            "          F1 key:                 View help screen (this screen).",
            "",
            "          ESCAPE key:             Quit box score viewer.",
            "",
            "",
            "",
            "",
            "                                        Press ESCAPE to exit HELP.",
        },
        .colours = {
            "",
            "W",
            "",
            "",
            "",
            "          CCCCCCCCCCCCCCCCCCCC    MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
            "",
            "          CCCCCCCCCCCCCCCCCCCCCC  MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
            "",
            "          CCCCCCCCCCCCCCCCCCCCCC  MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
            "",
            "          CCCCCCCCCCCCCCCCCCCCCCC MMMMMMMMMMMMMMMMMMMMMMMMMMMM",
            "",
            "          CCCCCCCCCCC             MMMMMMMMMMMMMMMM",
            "",
            "          CCCCCCCCCC              MMMMMMMMMMMMMMMMMMMMMM",
            "",
            "          CCCCCCC                 MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
            "",
            "          CCCCCCCCCCC             MMMMMMMMMMMMMMMMMMMMMM",
            "",
            "",
            "",
            "",
            "W",
        }};
    EXPECT_TRUE(shows(w[1], help));
    // screen_buffer still holds what the last F1 put aside, and that F1 was pressed over the line
    // score of wait 8.
    EXPECT_EQ(screen_buffer[0], w[8][0]);
}

TEST_F(BrowserTest, EnterPrintsTheCurrentGameAndLeavesTheScreenAsItWas) {
    dir.write("boxscore", numbered_file(3));
    // The first ENTER is pressed on the home side of game 2, so the printout can be seen to begin
    // with the away side whatever is on the screen. B and 1 in between must neither print nor
    // draw.
    pc::script::press({scan::right, scan::down, scan::enter, scan::key_b, scan::digit_1, scan::enter});
    gamesheet_main();
    const auto& w = pc::script::waits();
    ASSERT_EQ(w.size(), 7U);
    // Wait 2 is the page before the first ENTER; waits 3 to 6 follow the two printouts and the two
    // ignored keys.
    for (std::size_t i = 3; i < w.size(); ++i) EXPECT_TRUE(shows(w[i], w[2])) << i;
    const std::string heading = "\nAway 2                 Away Team (against the Home 2)";
    const std::string out = pc::script::printed();
    ASSERT_EQ(out.compare(0, heading.size(), heading), 0) << out;
    // Two printouts one after the other, the second starting with its own line feed.
    const std::size_t second = out.find(heading, heading.size());
    ASSERT_NE(second, std::string::npos);
    // The rest of the output must equal everything before it, so there are exactly two printouts
    // and they are identical.
    EXPECT_EQ(out.substr(second), out.substr(0, second));
    // A printout does not end its last line itself; the only break between the two is the line
    // feed that opens the second.
    EXPECT_NE(out[second - 1], '\n');
}

// Keys typed ahead (a paste) leave the pages that a later key replaces undrawn, and end on the
// screen, printout and status line that the same keys give typed one at a time.
TEST_F(BrowserTest, KeysTypedAheadEndAsTheSameKeysTypedOneAtATime) {
    // Twenty-five games let the second script cross a chunk boundary both ways: twelve RIGHTs lead
    // from game 1 to 13 in the second chunk, and three LEFTs return to 10 in the first.
    dir.write("boxscore", numbered_file(25));
    const std::vector<std::vector<int>> scripts = {
        {scan::right, scan::right, scan::right},
        {scan::right, scan::right, scan::right, scan::right, scan::right, scan::right, scan::right, scan::right,
         scan::right, scan::right, scan::right, scan::right, scan::left, scan::left, scan::left},
        {scan::right, scan::right, scan::f1, scan::right, scan::escape},
        {scan::right, scan::right, scan::enter, scan::right, scan::key_a, scan::enter},
        {scan::right, scan::down, scan::right, scan::insert, scan::right, scan::up, scan::right, scan::down},
        {scan::left, scan::left, scan::right, scan::insert},
    };
    for (const std::vector<int>& keys : scripts) {
        // One result for each way of typing: runs[0] one key at a time, runs[1] typed ahead. The
        // bool of the loop below serves as the index.
        struct run {
            screen_image last;
            std::string printed;
            std::string status;
            std::vector<std::string> titles;
        } runs[2];
        for (const bool ahead : {false, true}) {
            pc::script::start();
            // Both runs have to start from the same globals, or a difference between them could
            // come from the first run and not from the typing.
            reset_gamesheet_globals();
            pc::script::set_directory(dir.root());
            pc::script::type_ahead(ahead);
            for (const int key : keys) pc::script::press(key);
            EXPECT_EQ(gamesheet_main(), 0);
            // The last wait is taken, not the screen after the run: the browser clears that on
            // leaving, so it would be equal in both runs whatever had been drawn.
            runs[ahead] = {pc::script::waits().back(), pc::script::printed(), pc::script::status(), shown_titles()};
        }
        const std::string what = "a script of " + std::to_string(keys.size()) + " keys starting " +
                                 std::to_string(keys[0]) + " " + std::to_string(keys[1]);
        EXPECT_TRUE(runs[0].last == runs[1].last) << what;
        EXPECT_EQ(runs[0].printed, runs[1].printed) << what;
        EXPECT_EQ(runs[0].status, runs[1].status) << what;
        // Only the first script has three keys. Both runs record four waits, so skipping a page
        // does not skip a key; the waits in between simply still show game 1.
        if (keys.size() == 3) {
            EXPECT_EQ(runs[0].titles, (std::vector<std::string>{"Away 1", "Away 2", "Away 3", "Away 4"}));
            // Typed ahead, the pages of games 2 and 3 were never drawn.
            EXPECT_EQ(runs[1].titles, (std::vector<std::string>{"Away 1", "Away 1", "Away 1", "Away 4"}));
        }
    }
}

// ---- A file that changes while the program runs ----------------------------------------------

class ChangingFileTest : public ::testing::Test {
protected:
    // Does the browser's start-up by hand, without gamesheet_main, so that a test can change the
    // file between two steps. The steps read through the global box_file, which therefore has to
    // be open before the first chunk is loaded.
    void SetUp() override {
        reset_gamesheet_globals();
        dir.write("boxscore", numbered_file(25));
        box_file = std::fopen(dir.path("boxscore").c_str(), "rb");
        ASSERT_NE(box_file, nullptr);
        // The return value is the number of games loaded: a full chunk of ten, with game 1 as the
        // current one.
        ASSERT_EQ(load_first_chunk(), 10);
    }
    // GoogleTest calls this even when an assertion in SetUp failed, so the file may never have
    // been opened.
    void TearDown() override {
        if (box_file != nullptr) std::fclose(box_file);
        box_file = nullptr;
    }
    void shrink_to(std::size_t records) {
        // Cuts the file in place, so the handle that is already open sees the shorter file.
        // shrink_to(12) leaves 25320 bytes.
        ASSERT_EQ(::truncate(dir.path("boxscore").c_str(), static_cast<off_t>(records * 2110)), 0);
    }
    // The number of the current game; checks first that it lies inside the chunk.
    std::string current() const {
        // These are EXPECTs because an ASSERT can only be used in a function returning void. The
        // test carries on after a failure, so the range is checked again before the array is
        // indexed.
        EXPECT_GE(box_index, 0);
        EXPECT_LT(box_index, box_max);
        if (box_index < 0 || box_index >= box_max) return "outside the chunk";
        return boxscores[box_index].team_name[0];
    }
    test_support::save_dir dir;
};

TEST_F(ChangingFileTest, ChunkThatShrankOnTheWayBackGivesItsLastRemainingGame) {
    // Twenty steps from game 1 lead to game 21, the first of chunk 2, so that the next step back
    // has to read chunk 1 again.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 21");
    shrink_to(12);
    // Game 20 would be next, but chunk 1 now holds only games 11 and 12. The index must be fitted
    // to what was read, not set to the tenth place.
    EXPECT_TRUE(step_to_previous_game());
    EXPECT_EQ(current(), "Away 12");
    EXPECT_TRUE(step_to_next_game());  // the end of the file now
    EXPECT_EQ(current(), "Away 12");
    EXPECT_TRUE(step_to_previous_game());
    EXPECT_EQ(current(), "Away 11");
}

TEST_F(ChangingFileTest, GoneChunksArePassedOverOnTheWayBack) {
    // Stops at game 21 with chunk 2 in memory, so the cut that follows removes the current game
    // from the file but not from memory.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(step_to_next_game());
    shrink_to(3);
    // Games 22-25 are still in memory; past them, chunks 3, 2 and 1 are gone.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 25");
    // There is nothing after game 25, and going back the first chunk with any games left is chunk
    // 0. Its last game becomes current, and the step still counts as a success because there is a
    // game to show.
    EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 3");
    EXPECT_EQ(filepos_index, 0);
}

TEST_F(ChangingFileTest, FileEmptiedLeavesNoGameToShow) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 11");
    shrink_to(0);
    // False means that no game is left at all, unlike a step that stays where it is at either end
    // of the file, which returns true.
    EXPECT_FALSE(step_to_previous_game());
    EXPECT_EQ(box_max, 0);
    // current() is not used here: with box_max at 0 no index is inside the chunk, so its range
    // check would fail.
    EXPECT_EQ(box_index, 0);
    EXPECT_EQ(filepos_index, 0);
}

TEST_F(ChangingFileTest, FileThatGrewIsReadOnAtItsEnd) {
    for (int i = 0; i < 24; ++i) ASSERT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 25");
    // Runs into the end once before the file grows. Having met the end must not be remembered as
    // final.
    EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 25");
    dir.write("boxscore", numbered_file(32));
    // Game 26 begins at 25 x 2110 = 52750, where the file used to end. The last chunk was read
    // with only five games, so reading has to go on from there and not ten records after the
    // chunk's start.
    EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 26");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(step_to_next_game());
    EXPECT_EQ(current(), "Away 32");
    // Goes from game 32 back to 1, over the place where the file was extended. A game skipped or
    // shown twice there would leave the walk on another number.
    for (int i = 0; i < 31; ++i) EXPECT_TRUE(step_to_previous_game());
    EXPECT_EQ(current(), "Away 1");
}

}  // namespace
