// gamesheet on the same box score bytes from a host directory and from the in-memory save files:
// the same screens at every key, the same printout and messages, for whole files, files that end
// inside a record and the file's absence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "tests/pc/program_runs.h"
#include "tools/save_writer/box_score_file.h"

namespace {

using namespace memory_files_test;
namespace scan = pc::scan;

save_writer::byte_image box_scores(unsigned games, std::size_t cut = 0) {
    std::vector<save_writer::box_score> list;
    for (unsigned n = 0; n < games; ++n) list.push_back(save_writer::example_box_score(n));
    save_writer::byte_image file = save_writer::box_score_file(list);
    file.truncate(file.size() > cut ? file.size() - cut : 0);
    return file;
}

struct gamesheet_case {
    const char* name;
    save_files files;
    int status;
    const char* evidence;  // text some screen of the run, or its messages, must show
};

TEST(MemoryFilesGamesheet, ShowsTheSameScreensAsFromTheHost) {
    const std::vector<gamesheet_case> cases = {
        {"three whole games", {{"boxscore", box_scores(3)}}, 0, "Quit box score viewer."},
        {"the last record cut short", {{"boxscore", box_scores(3, 1000)}}, 0, "Quit box score viewer."},
        {"twelve games, the second chunk short", {{"BOXSCORE", box_scores(12)}}, 0, "Quit box score viewer."},
        {"one game's bytes but one", {{"boxscore", box_scores(1, 1)}}, 0, "THERE ARE NO BOX SCORES TO READ!"},
        {"an empty file", {{"boxscore", save_writer::byte_image()}}, 0, "THERE ARE NO BOX SCORES TO READ!"},
        {"no file", {}, 1, "Cannot open boxscore for read."},
    };
    for (const gamesheet_case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = [&](source from) {
            return run_program(from, c.files,
                               {scan::right, scan::down, scan::insert, scan::enter, scan::right, scan::right, scan::right,
                                scan::right, scan::right, scan::right, scan::right, scan::right, scan::right, scan::right,
                                scan::f1, scan::escape, scan::left, scan::left, scan::enter},
                               reset_gamesheet_globals, gamesheet_main);
        };
        const program_run host = run(source::host);
        EXPECT_EQ(host.status, c.status);
        EXPECT_TRUE(shown(host, c.evidence) || host.output.find(c.evidence) != std::string::npos);
        expect_same_run(host, run(source::memory));
    }
}

}  // namespace
