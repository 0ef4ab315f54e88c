// The gamesheet executable's command line: --help and --version answered, anything else refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct result {
    int status = -1;
    std::string out;
};

// Runs the program with `arguments`, standard error joined to standard output, stdin closed.
result run(const std::string& arguments) {
    result r;
    const std::string command = std::string("'") + GAMESHEET_PATH + "' " + arguments + " 2>&1 </dev/null";
    std::FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return r;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(GamesheetCommandLine, HelpSaysWhatItShowsItsKeysAndItsFiles) {
    const result r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* part : {"Usage: gamesheet", "box score", "line score", "Right Arrow", "INSERT", "ENTER",
                             "F1", "ESCAPE", "basesave/boxscore", "BASESAVE/BOXSCORE", "never writes", "PRN",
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
