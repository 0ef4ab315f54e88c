// Every end-to-end test runs the program in tmux. On a machine without tmux they are skipped, with
// the reason, rather than failed one by one; where tools are required (CI), a missing tmux is a
// failure. A skip in the global set-up runs no test at all and GoogleTest then reports nothing as
// skipped, so the set-up says so itself, in the line that CTest takes for a skip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/run_program.h"

namespace {

class tmux_required : public ::testing::Environment {
public:
    void SetUp() override {
        if (test_support::on_path("tmux")) return;
        if (test_support::tools_required()) {
            // A failure here would still be reported as skipped tests: end the run as failed.
            std::fprintf(stderr, "tmux is not installed, and VIEWERS_REQUIRE_TOOLS=1 forbids skipping the end-to-end tests\n");
            std::exit(1);
        }
        std::printf("[  SKIPPED ] every test here: tmux is not installed (scripts/install-deps --tests)\n");
        GTEST_SKIP() << "tmux is not installed";
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new tmux_required);

}  // namespace
