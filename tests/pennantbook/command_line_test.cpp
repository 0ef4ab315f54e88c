// The pennantbook executable's command line: --help, --version, and anything else refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/save_dir.h"

namespace {

struct run_result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with `arguments` (shell words), standard input from /dev/null.
run_result run(const std::string& arguments) {
    test_support::save_dir dir;
    const std::string out = dir.root() + "/out";
    const std::string err = dir.root() + "/err";
    const std::string command = "cd '" + dir.root() + "' && '" PENNANTBOOK_PATH "' " + arguments + " </dev/null >'" +
                                out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    run_result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

TEST(CommandLineTest, HelpSaysWhatTheProgramShowsAndWhereItReadsAndPrints) {
    const run_result r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* part : {"Usage: pennantbook", "standings", "tie-breaking series", "World Series", "ENTER",
                             "ESCAPE", "basesave/", "BASESAVE/", "never written", "PRN", "printer.txt"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(CommandLineTest, VersionNamesTheProgram) {
    const run_result r = run("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("pennantbook ", 0), 0U) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(CommandLineTest, AnyOtherArgumentIsAUsageError) {
    for (const char* arguments : {"--helpme", "-h", "basesave", "--help --version"}) {
        const run_result r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_NE(r.err.find("Usage: pennantbook"), std::string::npos) << arguments;
    }
}

}  // namespace
