// gamesheet itself on a real terminal, in tmux: paging, the home side, the line score, the help
// screen, printing into the PRN file, and a terminal given back as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamesheet/printout.h"
#include "pc/script.h"
#include "tests/e2e/e2e_support.h"
#include "tests/gamesheet/fixtures.h"
#include "tests/support/file_text.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/box_score_file.h"

namespace {

using e2e::ansi;
using test_support::file_text;

// The bytes one printout of numbered game n puts on paper, as the program's own printout makes them.
std::string printout_of_game(int n) {
    pc::script::session script;
    print_box_score(gamesheet_test::record_of(gamesheet_test::numbered_game(n)));
    return pc::script::printed();
}

e2e::launch run_in(const std::string& directory, const std::string& printer) {
    return e2e::program_in(GAMESHEET_PATH, directory, printer);
}

// A clean end, and the cursor shown again.
void expect_terminal_given_back(e2e::tmux_session& tmux) {
    ASSERT_NO_FATAL_FAILURE(e2e::expect_clean_exit(tmux));
    EXPECT_TRUE(tmux.modes().cursor_visible);
}

TEST(GamesheetEndToEnd, PagesViewsHelpAndPrintsThenGivesTheTerminalBack) {
    test_support::save_dir dir;
    dir.write("boxscore", gamesheet_test::numbered_file(12));
    e2e::tmux_session tmux(run_in(dir.root(), dir.root() + "/printout.txt"));
    const std::string printer = dir.root() + "/printout.txt";

    ASSERT_TRUE(tmux.wait_for_text("Away Team (against the Home 1)"));
    e2e::screen page = tmux.wait_stable();
    EXPECT_EQ(page.text(0, 0, 7), "Away 1 ");
    EXPECT_EQ(page.at(0, 0).fg, ansi(10));
    EXPECT_EQ(page.at(25, 0).fg, ansi(12));
    EXPECT_EQ(page.text(0, 1, 41), "Away Batter                     \u2502 ab \u2502 r ");
    EXPECT_EQ(page.at(32, 1).fg, ansi(15));
    EXPECT_EQ(page.text(0, 2, 20), "Batter of game 1    ");
    EXPECT_EQ(page.at(0, 2).fg, ansi(11));

    // Across the chunk boundary and back.
    for (int n = 2; n <= 11; ++n) {
        tmux.send_keys({"Right"});
        ASSERT_TRUE(tmux.wait_for_text("(against the Home " + std::to_string(n) + ")"));
    }
    tmux.send_keys({"Left"});
    ASSERT_TRUE(tmux.wait_for_text("(against the Home 10)"));
    tmux.send_keys({"KP6"});  // the keypad's 6 is RIGHT too
    ASSERT_TRUE(tmux.wait_for_text("(against the Home 11)"));

    tmux.send_keys({"Down"});
    ASSERT_TRUE(tmux.wait_for_text("Home Team (against the Away 11)"));
    EXPECT_EQ(tmux.wait_stable().text(0, 18, 12), "Home Pitcher");

    tmux.send_keys({"IC"});
    ASSERT_TRUE(tmux.wait_for_text("\u2502 R   H   E"));
    page = tmux.wait_stable();
    EXPECT_EQ(page.text(0, 12, 7), "Away 11");
    EXPECT_EQ(page.at(0, 12).fg, ansi(14));  // 4-0: the away side won
    EXPECT_EQ(page.at(0, 14).fg, ansi(7));
    EXPECT_EQ(page.text(20, 11, 2), "\u2500\u2500");

    tmux.send_keys({"F1"});
    ASSERT_TRUE(tmux.wait_for_text("BOX SCORE VIEWER CONTROLS:"));
    EXPECT_TRUE(tmux.wait_stable().contains("Press ESCAPE to exit HELP."));
    tmux.send_keys({"Escape"});
    ASSERT_TRUE(tmux.wait_for_no_text("BOX SCORE VIEWER CONTROLS:"));
    const e2e::screen back = tmux.wait_stable();
    EXPECT_EQ(back.all_text(), page.all_text()) << "the line score is back as it was";

    const std::string once = printout_of_game(11);
    ASSERT_EQ(once.rfind("\nAway 11                Away Team (against the Home 11)", 0), 0U);
    tmux.send_keys({"Enter"});
    ASSERT_TRUE(tmux.wait_until([&](const e2e::screen&) { return file_text(printer) == once; },
                                "the printout in the PRN file"));
    tmux.send_keys({"Enter"});
    ASSERT_TRUE(tmux.wait_until([&](const e2e::screen&) { return file_text(printer) == once + once; },
                                "the second printout appended"));
    EXPECT_EQ(tmux.wait_stable().all_text(), page.all_text()) << "printing leaves the screen as it was";

    tmux.send_keys({"Escape"});
    expect_terminal_given_back(tmux);
}

TEST(GamesheetEndToEnd, FindsAnUpperCaseSaveDirectory) {
    test_support::save_dir dir("BASESAVE");
    dir.write("BOXSCORE", gamesheet_test::numbered_file(3));
    e2e::tmux_session tmux(run_in(dir.root(), dir.root() + "/printout.txt"));
    ASSERT_TRUE(tmux.wait_for_text("Away Team (against the Home 1)"));
    tmux.send_keys({"Right"});
    ASSERT_TRUE(tmux.wait_for_text("Away Team (against the Home 2)"));
    tmux.send_keys({"Escape"});
    expect_terminal_given_back(tmux);
}

TEST(GamesheetEndToEnd, EmptyFileShowsTheNoBoxScoreScreen) {
    test_support::save_dir dir;
    dir.write("boxscore", save_writer::byte_image());
    e2e::tmux_session tmux(run_in(dir.root(), dir.root() + "/printout.txt"));
    ASSERT_TRUE(tmux.wait_for_text("THERE ARE NO BOX SCORES TO READ!"));
    EXPECT_EQ(tmux.wait_stable().text(10, 15, 21), "Press ESCAPE to exit.");
    tmux.send_keys({"Enter", "Right"});
    EXPECT_TRUE(tmux.wait_stable().contains("THERE ARE NO BOX SCORES TO READ!"));
    tmux.send_keys({"Escape"});
    expect_terminal_given_back(tmux);
}

TEST(GamesheetEndToEnd, MissingFileIsReportedAndEndsWithStatusOne) {
    test_support::save_dir dir;
    e2e::launch how = run_in(dir.root(), dir.root() + "/printout.txt");
    how.stdout_file = dir.root() + "/stdout.txt";
    e2e::tmux_session tmux(how);
    const auto end = tmux.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->code, 1);
    EXPECT_TRUE(end->modes_same);
    EXPECT_EQ(file_text(dir.root() + "/stdout.txt"), "\nCannot open boxscore for read.\n");
    EXPECT_FALSE(tmux.modes().alternate_screen);
}

// Whether two captures show the same cells in their first `rows` rows: glyphs and colours.
bool same_cells(const e2e::screen& a, const e2e::screen& b, int rows) {
    if (a.columns != b.columns || a.rows < rows || b.rows < rows) return false;
    const auto count = static_cast<std::size_t>(a.columns) * static_cast<std::size_t>(rows);
    for (std::size_t i = 0; i < count; ++i) {
        const e2e::cell& x = a.cells[i];
        const e2e::cell& y = b.cells[i];
        if (x.glyph != y.glyph || x.fg != y.fg || x.bg != y.bg || x.bold != y.bold || x.reverse != y.reverse) return false;
    }
    return true;
}

// Keys that arrive together (a paste, a held key, a script) are all acted on, each as if pressed
// alone: the page they end on is the one the same keys give one at a time, across chunks and back,
// with the help screen and a printout among them; the status line below tells of the same game.
TEST(GamesheetEndToEnd, KeysArrivingTogetherEndOnThePageTheyGiveOneAtATime) {
    test_support::save_dir dir;
    dir.write("boxscore", gamesheet_test::numbered_file(60));
    std::vector<std::string> keys(47, "Right");
    // ESCAPE comes last: with another key right behind it, the two would be that key with Alt.
    keys.insert(keys.end(), {"Left", "Left", "Down", "IC", "Right", "Right", "Up", "Right", "Enter", "Right", "F1",
                             "Escape"});
    // The game each key leaves current, and the text its page shows.
    std::vector<std::string> marks;
    int game = 1;
    for (const std::string& key : keys) {
        if (key == "Right") ++game;
        if (key == "Left") --game;
        if (key == "Down") marks.push_back("Home Team (against the Away " + std::to_string(game) + ")");
        else if (key == "IC") marks.push_back("Away " + std::to_string(game));
        else if (key == "F1") marks.push_back("BOX SCORE VIEWER CONTROLS:");
        else marks.push_back("Away Team (against the Home " + std::to_string(game) + ")");
    }
    const std::string printed_together = dir.root() + "/together.txt";
    const std::string printed_alone = dir.root() + "/alone.txt";
    const std::string status = "Box score 50 of 60 (away): Away 50 at Home 50";

    e2e::launch how = run_in(dir.root(), printed_together);
    how.rows = 26;
    e2e::tmux_session together(how);
    ASSERT_TRUE(together.wait_for_text("(against the Home 1)"));
    together.send_keys(keys);
    ASSERT_TRUE(together.wait_for_text(status));
    const e2e::screen pasted = together.wait_stable();
    EXPECT_EQ(pasted.text(0, 0, 8), "Away 50 ") << pasted.dump();

    how = run_in(dir.root(), printed_alone);
    how.rows = 26;
    e2e::tmux_session alone(how);
    ASSERT_TRUE(alone.wait_for_text("(against the Home 1)"));
    for (std::size_t k = 0; k < keys.size(); ++k) {
        alone.send_keys({keys[k]});
        ASSERT_TRUE(alone.wait_for_text(marks[k])) << "key " << k + 1 << ", " << keys[k];
        if (k + 1 < keys.size() && marks[k + 1] == marks[k]) (void)alone.wait_stable(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(alone.wait_for_text(status));
    const e2e::screen one_by_one = alone.wait_stable();
    EXPECT_TRUE(same_cells(pasted, one_by_one, 25)) << pasted.dump() << one_by_one.dump();
    for (int row = 0; row < 25; ++row) EXPECT_EQ(pasted.row_text(row), one_by_one.row_text(row)) << "row " << row;
    // The status line tells of the same game (after where the printout went, while it says so).
    const auto told = [&status](std::string row, const std::string& printer) {
        const std::string note = "printed to " + printer + "  |  ";
        if (row.rfind(note, 0) == 0) row.erase(0, note.size());
        return row.substr(0, status.size());
    };
    EXPECT_EQ(told(pasted.row_text(25), printed_together), status);
    EXPECT_EQ(told(one_by_one.row_text(25), printed_alone), status);
    const std::string printout = file_text(printed_together);
    EXPECT_NE(printout.find("Away 49"), std::string::npos) << printout;
    EXPECT_EQ(printout, file_text(printed_alone));
    together.send_keys({"Escape"});
    alone.send_keys({"Escape"});
    ASSERT_NO_FATAL_FAILURE(expect_terminal_given_back(together));
    ASSERT_NO_FATAL_FAILURE(expect_terminal_given_back(alone));
}

// With a row to spare below the page, the status line says where the user is and which keys act
// there, in the terminal's own colours; after ENTER it says for a few seconds where the printout
// went. The page above it is the page of an 80 x 25 terminal, cell for cell.
TEST(GamesheetEndToEnd, TheStatusLineBelowThePageOnATallerTerminal) {
    test_support::save_dir dir;
    dir.write("boxscore", gamesheet_test::numbered_file(12));
    const std::string printer = dir.root() + "/printout.txt";
    e2e::launch how = run_in(dir.root(), printer);
    e2e::tmux_session plain(how);
    how.rows = 26;
    e2e::tmux_session tall(how);
    ASSERT_TRUE(plain.wait_for_text("(against the Home 1)"));
    ASSERT_TRUE(tall.wait_for_text("Box score 1 of 12 (away): Away 1 at Home 1   ? help"));
    e2e::screen s = tall.wait_stable();
    const e2e::screen page = plain.wait_stable();
    for (int row = 0; row < 25; ++row) EXPECT_EQ(s.row_text(row), page.row_text(row)) << "row " << row;
    EXPECT_EQ(s.at(0, 25).fg, -1) << "the terminal's own colours";
    EXPECT_EQ(s.at(0, 25).bg, -1);
    EXPECT_FALSE(page.contains("Box score 1 of 12")) << "no status line on 25 rows";

    ASSERT_NO_FATAL_FAILURE(e2e::expect_status_lines(
        tall, {{"Right", "Box score 2 of 12 (away): Away 2 at Home 2   ? help  Left/Right game"},
               {"Down", "Box score 2 of 12 (home): Away 2 at Home 2"},
               {"IC", "Line score 2 of 12: Away 2 at Home 2   ? help  Left/Right game  Up/Down box"},
               // The keyboards without INSERT: i stands in for it.
               {"Up", "Box score 2 of 12 (away): Away 2 at Home 2   ? help  Left/Right game"},
               {"i", "Line score 2 of 12: Away 2 at Home 2   ? help  Left/Right game  Up/Down box"},
               {"F1", "Help   Esc back to the box score"},
               {"Escape", "Line score 2 of 12: Away 2 at Home 2"},
               {"Enter", "printed to "}}));
    EXPECT_EQ(tall.capture().row_text(25).substr(0, 11 + printer.size() + 5), "printed to " + printer + "  |  ");
    ASSERT_TRUE(tall.wait_until([](const e2e::screen& now) { return now.row_text(25).rfind("Line score 2 of 12", 0) == 0; },
                                "the printout's note gone", std::chrono::seconds(8)));
    tall.send_keys({"Escape"});
    plain.send_keys({"Escape"});
    ASSERT_NO_FATAL_FAILURE(expect_terminal_given_back(tall));
    ASSERT_NO_FATAL_FAILURE(expect_terminal_given_back(plain));
}

// --game opens at a game of a file larger than the position table (8003 chunks and 3 games):
// the first, one in the middle, the last, and one past the end, which opens the last game and
// says so on standard error. Only the games looked at are records; the rest of the file is zero.
TEST(GamesheetEndToEnd, OpensAtTheGameTheCommandLineNames) {
    test_support::save_dir dir;
    constexpr std::size_t games = 80033;
    std::vector<std::pair<std::size_t, save_writer::box_score>> placed;
    for (std::size_t g : {std::size_t{0}, std::size_t{39999}, games - 1}) placed.emplace_back(g, gamesheet_test::numbered_game(static_cast<int>(g + 1)));
    ASSERT_TRUE(save_writer::write_sparse_box_score_file(dir.path("boxscore"), games, placed));
    struct case_ {
        const char* game;
        const char* title;
        const char* status;
        std::string error;
    };
    const case_ cases[] = {
        {"1", "Away 1 ", "Box score 1 of 80,033 (away): Away 1 at Home 1", ""},
        {"40000", "Away 40000 ", "Box score 40,000 of 80,033 (away): Away 40000 at Home 40000", ""},
        {"last", "Away 80033 ", "Box score 80,033 of 80,033 (away)", ""},
        {"90000", "Away 80033 ", "Box score 80,033 of 80,033 (away)",
         "gamesheet: the box score file holds 80,033 games; game 90,000 is past its end, so the last one is shown.\n"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.game);
        e2e::launch how = run_in(dir.root(), dir.root() + "/printout.txt");
        how.command.push_back("--game");
        how.command.push_back(c.game);
        how.rows = 26;
        how.stderr_file = dir.root() + "/err.txt";
        e2e::tmux_session tmux(how);
        ASSERT_TRUE(tmux.wait_for_text(c.status));
        EXPECT_EQ(tmux.wait_stable().text(0, 0, static_cast<int>(std::strlen(c.title))), c.title);
        if (std::string(c.game) == "40000") {  // and from there the keys go on as ever, across chunks
            tmux.send_keys({"Left"});
            ASSERT_TRUE(tmux.wait_for_text("Box score 39,999 of 80,033"));
        }
        tmux.send_keys({"Escape"});
        ASSERT_NO_FATAL_FAILURE(expect_terminal_given_back(tmux));
        EXPECT_EQ(file_text(how.stderr_file), c.error);
    }
}

}  // namespace
