// gamesheet --print: the box scores of the games asked for on standard output, byte for byte what
// ENTER prints on each of them in turn, from a run with no terminal that creates and changes no
// file; values that name no games of the file are usage errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "tests/support/print_option.h"
#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"
#include "tests/tools/sample_fixture.h"

namespace {

using test_support::run_result;

// What the printer file of an interactive run receives: RIGHT to game `first`, then ENTER on
// every game up to `last`, stepping on with RIGHT.
std::string enter_on_games(const std::string& root, std::int64_t first, std::int64_t last) {
    // The browser keeps its position in globals, and this helper runs it inside the test process
    // several times, so each run has to start from a fresh state.
    reset_gamesheet_globals();
    pc::script::session script;
    pc::script::set_directory(root);
    // Only the printed bytes matter here, so one kept screen is enough however many keys are
    // pressed.
    pc::script::keep_waits(1);
    // The browser opens on game 1, so reaching game `first` takes first - 1 presses: 7 for game 8,
    // none for game 1.
    pc::script::press(pc::scan::right, static_cast<int>(first - 1));
    for (std::int64_t game = first; game <= last; ++game) {
        pc::script::press(pc::scan::enter);
        // No RIGHT follows the last ENTER. For 3 to 5 the keys are two RIGHTs, then ENTER, RIGHT,
        // ENTER, RIGHT, ENTER.
        if (game < last) pc::script::press(pc::scan::right);
    }
    // No ESCAPE is queued: the key loop also ends with 0 once the scripted keys run out.
    EXPECT_EQ(gamesheet_main(), 0);
    return pc::script::printed();
}

run_result print(const std::string& root, const std::string& arguments) {
    return print_test::run_without_terminal(GAMESHEET_PATH, root, arguments);
}

// Status 2, nothing on standard output, and on standard error the reason and the usage line.
void expect_usage_error(const run_result& r, const std::string& reason, const std::string& what) {
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_EQ(r.out, "") << what;
    const std::vector<std::string> lines = print_test::text_lines(r.err);
    // Has to be an ASSERT, since the checks below index both lines; it also fails when anything
    // beyond the reason and the usage line is written.
    ASSERT_EQ(lines.size(), 2U) << what << ":\n" << r.err;
    EXPECT_EQ(lines[0], print_test::joined({"gamesheet: ", reason})) << what;
    EXPECT_EQ(lines[1].rfind("Usage: gamesheet ", 0), 0U) << what;
}

// Generates a sample league into a fresh save directory for each test. The seed is fixed, and the
// game count comes from the generator's summary, so expectations are built from `games` and not
// from a literal.
class GamesheetPrint : public ::testing::Test {
protected:
    void SetUp() override {
        sample_league::options o;
        o.seed = 31;
        const sample_league::summary s = sample_test::generate_sample(dir, o);
        games = s.regular_games + s.postseason_games;
        // The ranges used below, such as 8-23 and 12 to the last game, need this many games to
        // exist and to span several chunks of ten.
        ASSERT_GT(games, 30);
    }
    test_support::save_dir dir;
    std::int64_t games = 0;
};

// Runs the key loop in this process to get the expected bytes, then the real executable on the
// same directory, and compares the two outputs whole.
TEST_F(GamesheetPrint, WritesWhatEnterPrintsOnEachGameWithNoTerminal) {
    struct case_ {
        std::string value;
        std::int64_t first, last;
    };
    const std::string last_game = std::to_string(games);
    // Chunks hold ten games, so 8-23 starts in the first (1-10), passes through the second (11-20)
    // and ends in the third (21-30).
    const std::vector<case_> cases = {
        {"1", 1, 1},
        {"8-23", 8, 23},  // across two chunk boundaries
        {last_game, games, games},
        {print_test::joined({"12-", last_game}), 12, games},
        {"all", 1, games},
    };
    // Taken once before any run, so a file left behind or changed by an earlier case also fails
    // the later ones.
    const std::string before = print_test::folder_snapshot(dir.root());
    for (const case_& c : cases) {
        const std::string paper = enter_on_games(dir.root(), c.first, c.last);
        ASSERT_FALSE(paper.empty()) << c.value;
        const run_result r = print(dir.root(), print_test::joined({"--print ", c.value}));
        EXPECT_EQ(r.status, 0) << c.value;
        EXPECT_EQ(r.err, "") << c.value;
        // Compared with EXPECT_TRUE so that a mismatch reports two sizes and not two whole
        // printouts.
        EXPECT_TRUE(r.out == paper) << c.value << ": " << r.out.size() << " bytes printed, ENTER prints "
                                    << paper.size();
        // No printer file, nothing in the save directory written or touched.
        EXPECT_EQ(print_test::folder_snapshot(dir.root()), before) << c.value;
    }
}

// The same bytes must come out when standard output is a pipe, and a failed write must end in
// status 1.
TEST_F(GamesheetPrint, WritesThroughAPipeAndToAClosedTerminalAlike) {
    const std::string paper = enter_on_games(dir.root(), 3, 5);
    std::string command = "-c \"'";
    command += GAMESHEET_PATH;
    command += "' --print=3-5 | cat\"";
    test_support::run_options options;
    options.directory = dir.root();
    options.own_session = true;
    // The shell reports the status of cat, the last command in the pipe, so it is the byte
    // comparison that tests the program's output.
    const run_result piped = test_support::run_program("sh", command, options);
    EXPECT_EQ(piped.status, 0);
    EXPECT_TRUE(piped.out == paper) << piped.out.size() << " bytes, ENTER prints " << paper.size();

    // Standard output that cannot take the printout: said on standard error, status 1.
    command = "-c \"'";
    command += GAMESHEET_PATH;
    command += "' --print all >/dev/full\"";
    // On Linux, /dev/full fails writes with a no-space error, which stands in for a full disk.
    const run_result full = test_support::run_program("sh", command, options);
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("gamesheet: --print: the printout could not be written to standard output"),
              std::string::npos)
        << full.err;
}

TEST_F(GamesheetPrint, ValuesThatNameNoGamesOfTheFileAreUsageErrors) {
    using print_test::joined;
    // The smallest number that is out of range, so an off-by-one in the bounds check would show.
    const std::string past = std::to_string(games + 1);
    const std::string past_end = joined({"--print: game ", past, " is past the end of the box score file, which holds ",
                                         std::to_string(games), " games"});
    struct case_ {
        std::string arguments;
        std::string reason;
    };
    // Leading zeros are dropped from the number reported: 2-000 followed by `past` gives the same
    // message as `past` alone. The twenty-digit value does not fit in 64 bits, yet is reported
    // digit for digit as past the end.
    const std::vector<case_> cases = {
        {"--print 0", "--print: there is no game 0: games are numbered from 1"},
        {"--print 0-4", "--print: there is no game 0: games are numbered from 1"},
        {joined({"--print ", past}), past_end},
        {joined({"--print 2-000", past}), past_end},
        {"--print 99999999999999999999",
         joined({"--print: game 99999999999999999999 is past the end of the box score file, which holds ",
                 std::to_string(games), " games"})},
        {"--print 3-1", "--print: the range 3-1 ends before it begins: give the earlier game first"},
        {"--print x", "--print: 'x' names no games: give all, a game number N or a range of games N-M"},
        {"--print 1-", "--print: '1-' names no games: give all, a game number N or a range of games N-M"},
        {"--print -2", "--print: '-2' names no games: give all, a game number N or a range of games N-M"},
        {"--print ' 2'", "--print: ' 2' names no games: give all, a game number N or a range of games N-M"},
        {"--print 1-2-3", "--print: '1-2-3' names no games: give all, a game number N or a range of games N-M"},
        {"--print=", "--print: '' names no games: give all, a game number N or a range of games N-M"},
        {"--print 1 --game 2", "--print and --game cannot be given together: --game opens the screen at a game, "
                               "--print shows no screen"},
        {"--game=last --print=all", "--print and --game cannot be given together: --game opens the screen at a "
                                    "game, --print shows no screen"},
        {"--print 1 --print 2", "--print is given more than once"},
        {"--print", "--print needs a value: GAMES"},
    };
    for (const case_& c : cases) expect_usage_error(print(dir.root(), c.arguments), c.reason, c.arguments);
}

// A file that cannot be opened is a failure with status 1, while one that opens but holds no whole
// game is a normal run with status 0 and a note on standard error.
TEST(GamesheetPrintFiles, AMissingFileIsStatus1AndAnEmptyOneHasNothingToPrint) {
    test_support::save_dir dir;
    const run_result missing = print(dir.root(), "--print all");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "\nCannot open boxscore for read.\n");

    // A record's worth short of one game holds none.
    dir.write("boxscore", save_writer::byte_image(2109));
    const run_result all = print(dir.root(), "--print all");
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.out, "");
    EXPECT_EQ(all.err, "gamesheet: --print: the box score file holds no games; there is nothing to print.\n");
    // Naming a game is different from `all`: with no games in the file even game 1 is past the
    // end, so this is a usage error with status 2.
    expect_usage_error(print(dir.root(), "--print 1"),
                       "--print: game 1 is past the end of the box score file, which holds no games", "--print 1");
}

}  // namespace
