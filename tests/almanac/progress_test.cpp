// almanac on a terminal, in tmux: an export or a website that takes longer than a second tells
// how far it has come on standard error, and Ctrl-C ends it with nothing left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/almanac/export_fixture.h"
#include "tests/e2e/e2e_support.h"

namespace {

namespace fs = std::filesystem;

// Both kinds of run read the box scores game by game: the export (here into both outputs) and
// the website, which writes a page for each.
struct long_run {
    const char* name;
    std::vector<std::string> arguments;
    const char* progress;  // the words of the progress line before the count
    long long games;
};

const long_run long_runs[] = {
    {"Export", {"--sqlite", "league.db", "--csv", "csv"}, "almanac: games ", 400000},
    {"Website", {"--html", "site"}, "almanac: box score pages ", 40000},
};

void PrintTo(const long_run& run, std::ostream* out) { *out << run.name; }

class AlmanacOnATerminal : public ::testing::TestWithParam<long_run> {};

TEST_P(AlmanacOnATerminal, ALongRunShowsItsProgressAndCtrlCLeavesNothing) {
    const long_run& run = GetParam();
    almanac_tests::sample_league league;
    // A box score file of empty games (sparse): a run of several seconds.
    ASSERT_EQ(truncate(league.dir().path("boxscore").c_str(), 2110LL * run.games), 0);
    e2e::launch how;
    how.command = {ALMANAC_PATH};
    for (const std::string& a : run.arguments) how.command.push_back(a);
    how.directory = league.root();
    e2e::tmux_session tmux(how);
    EXPECT_TRUE(tmux.wait_for_text(run.progress, std::chrono::seconds(10))) << tmux.capture().dump();
    EXPECT_TRUE(tmux.wait_for_text(" of " + std::to_string(run.games))) << tmux.capture().dump();
    tmux.send_keys({"C-c"});
    // Ctrl-C stops the run between two pages, then the pages written so far are removed: on a disk
    // that other runs keep busy with syncs, many thousands of removals may take a while.
    const auto end = tmux.wait_exit(std::chrono::seconds(60));
    ASSERT_TRUE(end.has_value());
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->code, 130);
    EXPECT_FALSE(tmux.capture().contains(run.progress)) << "the progress line is taken away";
    for (const auto& e : fs::directory_iterator(league.root()))
        EXPECT_EQ(e.path().filename(), "basesave") << "left behind: " << e.path();
}

INSTANTIATE_TEST_SUITE_P(Runs, AlmanacOnATerminal, ::testing::ValuesIn(long_runs),
                         [](const ::testing::TestParamInfo<long_run>& run) { return std::string(run.param.name); });

}  // namespace
