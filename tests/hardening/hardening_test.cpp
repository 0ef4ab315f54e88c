// The programs around their files, on the real binaries in tmux: standard streams closed at start,
// a printer that is a named pipe (nobody reading it, a reader, a reader that leaves, a reader that
// stops reading) and a quit signal while a slow team open is under way.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/e2e_support.h"
#include "tests/support/executables.h"
#include "tests/support/file_text.h"
#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"

namespace {

using namespace std::chrono_literals;

// A whole sample league in a save directory of its own.
class sample_league {
public:
    sample_league() {
        const test_support::run_result r = test_support::run_program(MAKE_SAMPLE_LEAGUE_PATH, "'" + dir.root() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
    }
    const std::string& root() const { return dir.root(); }
    std::string path(const std::string& name) const { return dir.path(name); }

private:
    test_support::save_dir dir;
};

// What each program shows first on the sample league.
struct first_page {
    const char* program;
    const char* path;
    const char* shows;
};
const first_page first_pages[] = {
    {"gamesheet", GAMESHEET_PATH, "Away Batter"},
    {"rostercard", ROSTERCARD_PATH, "Press the number or letter of the team you wish to see."},
    {"pennantbook", PENNANTBOOK_PATH, "Press 1) to see AL East records."},
};

TEST(ClosedStandardStreams, EveryProgramShowsItsPageAndEndsNormally) {
    const sample_league league;
    for (const first_page& p : first_pages) {
        for (const char* closing : {"0<&-", ">&-", "2>&-", "0<&- >&- 2>&-"}) {
            SCOPED_TRACE(std::string(p.program) + " " + closing);
            e2e::launch how;
            how.command = {"/bin/sh", "-c", std::string("exec '") + p.path + "' " + closing};
            how.directory = league.root();
            how.environment = {{"PRN", league.root() + "/printout.txt"}};
            e2e::tmux_session tmux(how);
            ASSERT_TRUE(tmux.wait_for_text(p.shows));
            e2e::end_with_escape(tmux);
        }
    }
}

// gamesheet on the sample league with its printer a named pipe, standard output in a file.
class PipePrinter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::mkfifo(pipe_path().c_str(), 0600), 0); }
    void TearDown() override {
        if (reader >= 0) ::close(reader);
    }

    std::string pipe_path() const { return league.root() + "/printer-pipe"; }
    std::string out_path() const { return league.root() + "/out.txt"; }

    e2e::launch how(const std::string& printer) const {
        e2e::launch l = e2e::program_in(GAMESHEET_PATH, league.root(), printer);
        l.stdout_file = out_path();
        return l;
    }
    // The box score of the first game as ENTER appends it to a plain file.
    std::string printout_of_first_game() const {
        const std::string file = league.root() + "/plain.txt";
        e2e::tmux_session tmux(how(file));
        EXPECT_TRUE(tmux.wait_for_text("Away Batter"));
        tmux.send_keys({"Enter"});
        e2e::end_with_escape(tmux);
        return test_support::file_text(file);
    }
    void open_reader() { reader = ::open(pipe_path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
    // What the pipe holds, read until `size` bytes came or it stays empty for a second.
    std::string read_pipe(std::size_t size) const {
        std::string got;
        char buffer[4096];
        while (got.size() < size) {
            pollfd in{reader, POLLIN, 0};
            if (::poll(&in, 1, 1000) <= 0) break;
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    sample_league league;
    int reader = -1;
};

TEST_F(PipePrinter, NobodyReadingItDiscardsEachPrintoutWithAMessageAndNothingWaits) {
    e2e::tmux_session tmux(how(pipe_path()));
    ASSERT_TRUE(tmux.wait_for_text("Away Batter"));
    tmux.send_keys({"Enter", "Right", "Enter"});
    e2e::end_with_escape(tmux);
    const std::string line = "The printer pipe " + pipe_path() + " has no reader; this printout is discarded.\n";
    EXPECT_EQ(test_support::file_text(out_path()), line + line);
}

TEST_F(PipePrinter, AReaderGetsTheBytesAFileGets) {
    const std::string expected = printout_of_first_game();
    ASSERT_FALSE(expected.empty());
    open_reader();
    ASSERT_GE(reader, 0);
    e2e::tmux_session tmux(how(pipe_path()));
    ASSERT_TRUE(tmux.wait_for_text("Away Batter"));
    tmux.send_keys({"Enter"});
    EXPECT_EQ(read_pipe(expected.size()), expected);
    e2e::end_with_escape(tmux);
    EXPECT_EQ(test_support::file_text(out_path()), "");
}

// The reader takes the first printout and goes: the second printout is lost with a message, the
// third finds nobody and says so; the program goes on and ends normally (no SIGPIPE).
TEST_F(PipePrinter, AReaderThatLeavesLosesTheRestAndTheNextPrintoutTriesAgain) {
    const std::string expected = printout_of_first_game();
    open_reader();
    ASSERT_GE(reader, 0);
    e2e::tmux_session tmux(how(pipe_path()));
    ASSERT_TRUE(tmux.wait_for_text("Away Batter"));
    tmux.send_keys({"Enter"});
    ASSERT_EQ(read_pipe(expected.size()), expected);
    ::close(reader);
    reader = -1;
    tmux.send_keys({"Enter"});
    std::this_thread::sleep_for(300ms);  // the second printout meets the closed pipe before the third
    tmux.send_keys({"Enter"});
    e2e::end_with_escape(tmux);
    EXPECT_EQ(test_support::file_text(out_path()),
              "The printer pipe " + pipe_path() + " has no reader any more; the rest of this printout is lost.\n"
              "The printer pipe " + pipe_path() + " has no reader; this printout is discarded.\n");
}

// A reader that never reads: once the pipe is full the program waits for it, and a quit signal
// still ends that wait with the terminal given back.
TEST_F(PipePrinter, AFullPipeWaitsButAQuitSignalEndsTheWait) {
    open_reader();
    ASSERT_GE(reader, 0);
    e2e::tmux_session tmux(how(pipe_path()));
    ASSERT_TRUE(tmux.wait_for_text("Away Batter"));
    for (int i = 0; i < 60; ++i) tmux.send_keys({"Enter"});  // far more than a pipe holds
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(tmux.ended());
    tmux.signal(SIGTERM);
    const auto end = tmux.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->code, 128 + SIGTERM);
    EXPECT_TRUE(end->modes_same);
    EXPECT_FALSE(tmux.modes().alternate_screen);
}

// A team open that looks through a huge statistics file (sparse, so it takes no room, and holding
// no player, so every lookup reads all of it) takes minutes; a SIGTERM during it ends the program
// then, not when the open is done.
TEST(SlowTeamOpen, AQuitSignalEndsTheProgramDuringTheOpen) {
    const sample_league league;
    std::filesystem::resize_file(league.path("batters.nal"), 24);  // the header alone
    std::filesystem::resize_file(league.path("batters.nal"), 16ULL << 30);
    e2e::tmux_session tmux(e2e::program_in(ROSTERCARD_PATH, league.root(), league.root() + "/printout.txt"));
    ASSERT_TRUE(tmux.wait_for_text("Press the number or letter of the team you wish to see."));
    tmux.send_keys({"0"});
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(tmux.ended()) << "the open ended already: the file is not large enough to test this";
    tmux.signal(SIGTERM);
    const auto end = tmux.wait_exit(3s);  // the open itself would take far longer
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->code, 128 + SIGTERM);
    EXPECT_TRUE(end->modes_same);
    EXPECT_FALSE(tmux.modes().alternate_screen);
}

// Run where there is no save directory, or with save files missing, a program still writes the
// messages it always wrote to standard output, exactly; then, once its screen is gone, one line
// on standard error tells why: no basesave/ where it looked (with the full path and how to run
// it), or how many of the save files it could not open.
TEST(MissingSaveFiles, OneLineOnStandardErrorSaysWhyAfterTheMessages) {
    const sample_league league;
    test_support::save_dir empty;
    std::filesystem::remove_all(empty.path(""));  // no basesave/ at all
    std::filesystem::remove(league.path("batters.nal"));
    std::filesystem::remove(league.path("ws.rec"));
    struct case_ {
        const char* program;
        const char* path;
        std::string directory;
        const char* screen;  // what shows that the program is up and waiting; "" for none
        std::string error;
    };
    const std::string nothing_here = "; run it in the folder that holds basesave/ (make_sample_league DIR writes a sample league into DIR).\n";
    const case_ cases[] = {
        {"gamesheet", GAMESHEET_PATH, empty.root(), "",
         "gamesheet: there is no basesave/ folder in " + empty.root() + "/" + nothing_here},
        {"rostercard", ROSTERCARD_PATH, empty.root(), "ESCAPE to exit program.",
         "rostercard: there is no basesave/ folder in " + empty.root() + "/" + nothing_here},
        {"rostercard", ROSTERCARD_PATH, league.root(), "ESCAPE to exit program.",
         "rostercard: 1 of the save files in " + league.root() + "/basesave/ could not be opened.\n"},
        {"pennantbook", PENNANTBOOK_PATH, league.root(), "ESCAPE to quit.",
         "pennantbook: 1 of the save files in " + league.root() + "/basesave/ could not be opened.\n"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " in " + c.directory);
        e2e::launch how = e2e::program_in(c.path, c.directory, c.directory + "/printout.txt");
        how.stdout_file = league.root() + "/out.txt";
        how.stderr_file = league.root() + "/err.txt";
        e2e::tmux_session tmux(how);
        if (c.screen[0] != '\0') {
            ASSERT_TRUE(tmux.wait_for_text(c.screen));
            if (std::string(c.program) == "rostercard") {
                tmux.send_keys({"0"});  // a team open looks the missing file up
                ASSERT_TRUE(tmux.wait_for_text("ESCAPE to return to previous menu."));
                tmux.send_keys({"Escape"});
                ASSERT_TRUE(tmux.wait_for_text(c.screen));
            }
            tmux.send_keys({"Escape"});
        }
        const auto end = tmux.wait_exit();
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->code, std::string(c.program) == "gamesheet" ? 1 : 0);
        EXPECT_EQ(test_support::file_text(how.stderr_file), c.error);
        // Standard output: the programs' own messages and nothing else.
        const std::string out = test_support::file_text(how.stdout_file);
        EXPECT_FALSE(out.empty());
        std::size_t start = 0;
        for (std::size_t end_of_line; (end_of_line = out.find('\n', start)) != std::string::npos; start = end_of_line + 1) {
            const std::string line = out.substr(start, end_of_line - start);
            if (line.empty()) continue;
            EXPECT_EQ(line.rfind("Cannot open ", 0), 0U) << line;
            EXPECT_EQ(line.substr(line.size() - 10), " for read.") << line;
        }
    }
}

// On 80 x 24, the default size of most terminals, each program's first page on the sample league
// is its 80 x 25 page without its last blank row, cell for cell.
TEST(TwentyFourRows, EveryProgramsFirstPageShowsWithoutItsLastBlankRow) {
    const sample_league league;
    for (const first_page& p : first_pages) {
        SCOPED_TRACE(p.program);
        e2e::launch how = e2e::program_in(p.path, league.root(), league.root() + "/printout.txt");
        e2e::tmux_session full(how);
        how.rows = 24;
        e2e::tmux_session short_one(how);
        ASSERT_TRUE(full.wait_for_text(p.shows));
        ASSERT_TRUE(short_one.wait_for_text(p.shows));
        const e2e::screen page = full.wait_stable();
        const e2e::screen shown = short_one.wait_stable();
        int left_out = -1;
        for (int r = 24; r >= 0 && left_out < 0; --r)
            if (page.row_text(r) == std::string(80, ' ')) left_out = r;
        ASSERT_GE(left_out, 0) << page.dump();
        for (int r = 0, t = 0; r < 25; ++r) {
            if (r == left_out) continue;
            EXPECT_EQ(shown.row_text(t), page.row_text(r)) << "page row " << r;
            for (int c = 0; c < 80; ++c) EXPECT_EQ(shown.at(c, t).fg, page.at(c, r).fg) << c << "," << r;
            ++t;
        }
        e2e::end_with_escape(full);
        e2e::end_with_escape(short_one);
    }
}

}  // namespace
