// The pennantbook executable's command line: --help, --version, and anything else refused.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"

namespace {

using test_support::run_result;

// Runs the program with `arguments` (shell words) in a fresh save directory, standard input from
// /dev/null.
run_result run(const std::string& arguments) {
    // The directory is a local, so it outlives the run: run_program has already handed back the
    // status and both output texts when dir goes out of scope.
    test_support::save_dir dir;
    test_support::run_options options;
    options.directory = dir.root();
    return test_support::run_program(PENNANTBOOK_PATH, arguments, options);
}

TEST(CommandLineTest, HelpSaysWhatTheProgramShowsAndWhereItReadsAndPrints) {
    const run_result r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The parts are searched for one by one, so their order and the wording between them may
    // change without failing the test.
    for (const char* part : {"Usage: pennantbook", "standings", "tie-breaking series", "World Series", "ENTER",
                             "ESCAPE", "basesave/", "BASESAVE/", "only ever read", "PRN", "printer.txt"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(CommandLineTest, VersionNamesTheProgram) {
    const run_result r = run("--version");
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 can match only at the start, so this is a prefix test. The trailing
    // space keeps a longer first word from passing.
    EXPECT_EQ(r.out.rfind("pennantbook ", 0), 0U) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(CommandLineTest, AnyOtherArgumentIsAUsageError) {
    // --helpme begins like a valid option, and the last entry joins two options that are each
    // accepted alone. Both must be refused with status 2, the usage text going to standard error
    // and standard output left empty.
    for (const char* arguments : {"--helpme", "-x", "basesave", "--help --version"}) {
        const run_result r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_NE(r.err.find("Usage: pennantbook"), std::string::npos) << arguments;
    }
}

}  // namespace
