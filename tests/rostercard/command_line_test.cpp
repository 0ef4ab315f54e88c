// The rostercard executable's command line: -h/--help and -V/--version answer on standard output, any
// other argument is a usage error, and without a terminal the program ends before it reads or
// prints anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"

namespace {

using test_support::run_result;

// Runs the program in `directory` in a session of its own (so it has no controlling terminal),
// standard input from /dev/null, PRN pointing into the directory.
run_result run(const std::string& directory, const std::string& arguments) {
    test_support::run_options options;
    options.directory = directory;
    options.environment = {{"PRN", directory + "/printout.txt"}};
    options.own_session = true;
    return test_support::run_program(ROSTERCARD_BINARY, arguments, options);
}

TEST(CommandLine, HelpSaysWhatTheProgramShowsItsKeysAndItsFiles) {
    test_support::save_dir dir;
    const run_result r = run(dir.root(), "--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* needle : {"Usage: rostercard", "batting", "pitching", "RIGHT ARROW", "LEFT ARROW", "ENTER",
                               "ESCAPE", "0-9, A-D", "basesave/", "BASESAVE/", "only ever read", "PRN", "printer.txt",
                               "--version"})
        EXPECT_NE(r.out.find(needle), std::string::npos) << needle;
}

TEST(CommandLine, VersionAndUsageErrors) {
    test_support::save_dir dir;
    run_result r = run(dir.root(), "--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("rostercard ", 0), 0U) << r.out;
    for (const char* arguments : {"-x", "--help extra", "basesave", "--versions"}) {
        r = run(dir.root(), arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_NE(r.err.find("Usage: rostercard"), std::string::npos) << arguments;
    }
}

TEST(CommandLine, WithoutATerminalNothingIsReadOrPrinted) {
    test_support::save_dir dir;
    dir.remove("");  // no basesave at all: a program that read files would report them missing
    const run_result r = run(dir.root(), "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.root() + "/printout.txt"));
}

}  // namespace
