// almanac on a terminal, in tmux: an export that takes longer than a second tells how far it has
// come on standard error, and Ctrl-C ends it with nothing left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/almanac/export_fixture.h"
#include "tests/e2e/e2e_support.h"

namespace {

namespace fs = std::filesystem;

TEST(AlmanacOnATerminal, ALongExportShowsItsProgressAndCtrlCLeavesNothing) {
    almanac_tests::sample_league league;
    // A box score file of 400,000 empty games (sparse): an export of several seconds.
    ASSERT_EQ(truncate(league.dir().path("boxscore").c_str(), 2110LL * 400000), 0);
    e2e::launch how;
    how.command = {ALMANAC_PATH, "--sqlite", "league.db", "--csv", "csv"};
    how.directory = league.root();
    e2e::tmux_session tmux(how);
    EXPECT_TRUE(tmux.wait_for_text("almanac: games ", std::chrono::seconds(10))) << tmux.capture().dump();
    EXPECT_TRUE(tmux.wait_for_text(" of 400000")) << tmux.capture().dump();
    tmux.send_keys({"C-c"});
    const auto end = tmux.wait_exit(std::chrono::seconds(10));
    ASSERT_TRUE(end.has_value());
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->code, 130);
    EXPECT_FALSE(tmux.capture().contains("almanac: games")) << "the progress line is taken away";
    for (const auto& e : fs::directory_iterator(league.root()))
        EXPECT_EQ(e.path().filename(), "basesave") << "left behind: " << e.path();
}

}  // namespace
