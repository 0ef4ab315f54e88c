// The gamesheet executable's command line: --help and --version answered, anything else refused.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"

namespace {

using result = test_support::run_result;

// Runs the program with `arguments`, standard error joined to standard output, stdin closed.
result run(const std::string& arguments) {
    test_support::run_options options;
    options.join_error = true;
    return test_support::run_program(GAMESHEET_PATH, arguments, options);
}

TEST(GamesheetCommandLine, HelpSaysWhatItShowsItsKeysAndItsFiles) {
    const result r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"Usage: gamesheet", "box score", "line score", "RIGHT ARROW", "INSERT", "ENTER",
                             "F1", "ESCAPE", "basesave/boxscore", "BASESAVE/BOXSCORE", "only ever read", "PRN",
                             "printer.txt"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(GamesheetCommandLine, VersionAndUsageErrors) {
    const result version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("gamesheet ", 0), 0U) << version.out;
    for (const char* bad : {"--bogus", "boxscore", "--help extra"}) {
        const result r = run(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("Usage: gamesheet"), std::string::npos) << bad;
    }
}

}  // namespace
