// The command line that the four executables share: -h is --help and -V is --version, the version
// line is "NAME VERSION", anything else is refused with status 2, and the three viewers' help
// texts have one shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/executables.h"
#include "tests/support/run_program.h"

namespace {

using test_support::run_result;

using test_support::executable;
using test_support::executables;
using test_support::lines_of;

// The usage line: the program's own options, then the shared ones.
std::string usage_of(const executable& e) {
    std::string usage = "Usage: ";
    usage += e.name;
    if (std::string(e.name) == "gamesheet") usage += " [--game N|last] [--print GAMES]";
    if (std::string(e.name) == "rostercard") usage += " [--print TEAM|all]";
    if (std::string(e.name) == "pennantbook") usage += " [--print PRINTOUT]";
    usage += " [-h | --help | -V | --version]";
    return usage;
}

run_result run(const executable& e, const std::string& arguments) {
    test_support::run_options options;
    options.own_session = true;  // no terminal: the answers must not need one
    return test_support::run_program(e.path, arguments, options);
}

// The usage, however many options a program has, fits an 80-column terminal: its lines are the
// first of --help, up to the first that is not part of it.
TEST(SharedCommandLine, TheUsageFitsEightyColumns) {
    for (const executable& e : executables) {
        const run_result help = run(e, "--help");
        const std::vector<std::string> lines = lines_of(help.out);
        ASSERT_FALSE(lines.empty()) << e.name;
        EXPECT_EQ(lines[0].rfind(std::string("Usage: ") + e.name, 0), 0U) << e.name;
        for (std::size_t k = 0; k < lines.size() && (k == 0 || lines[k].rfind("      ", 0) == 0); ++k)
            EXPECT_LE(lines[k].size(), 80U) << e.name << ": " << lines[k];
    }
}

TEST(SharedCommandLine, ShortOptionsAnswerAsTheLongOnes) {
    for (const executable& e : executables) {
        const run_result help = run(e, "--help");
        const run_result h = run(e, "-h");
        EXPECT_EQ(help.status, 0) << e.name;
        EXPECT_EQ(help.out.rfind(std::string("Usage: ") + e.name, 0), 0U) << e.name << ":\n" << help.out;
        EXPECT_EQ(h.status, 0) << e.name;
        EXPECT_EQ(h.out, help.out) << e.name;

        const std::string version_line = std::string(e.name) + " " + VIEWERS_VERSION + "\n";
        for (const char* option : {"--version", "-V"}) {
            const run_result v = run(e, option);
            EXPECT_EQ(v.status, 0) << e.name << " " << option;
            EXPECT_EQ(v.out, version_line) << e.name << " " << option;
            EXPECT_EQ(v.err, "") << e.name << " " << option;
        }
    }
}

TEST(SharedCommandLine, ViewersRefuseEverythingElse) {
    for (const executable& e : executables) {
        if (!e.viewer) continue;
        for (const char* arguments : {"-v", "-H", "--Help", "-hV", "-V extra", "basesave"}) {
            const run_result r = run(e, arguments);
            EXPECT_EQ(r.status, 2) << e.name << " " << arguments;
            EXPECT_EQ(r.out, "") << e.name << " " << arguments;
            EXPECT_NE(r.err.find(usage_of(e)), std::string::npos)
                << e.name << " " << arguments << ": " << r.err;
        }
    }
}

// Usage line, one sentence of purpose, the keys of each screen, files, environment, exit status,
// options: in that order, each section headed, no line wider than 79 columns.
TEST(SharedCommandLine, ViewerHelpTextsShareOneShape) {
    for (const executable& e : executables) {
        if (!e.viewer) continue;
        const std::vector<std::string> lines = lines_of(run(e, "--help").out);
        ASSERT_GT(lines.size(), 3U) << e.name;
        EXPECT_EQ(lines[0], usage_of(e));

        std::string purpose;
        std::size_t i = 1;
        for (; i < lines.size() && !lines[i].empty(); ++i) purpose += lines[i] + " ";
        EXPECT_EQ(purpose.find(". "), purpose.size() - 2) << e.name << ": one sentence: " << purpose;

        std::vector<std::string> headings;
        for (; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 79U) << e.name << ": " << lines[i];
            if (i > 0 && lines[i - 1].empty()) {
                EXPECT_EQ(lines[i].back(), ':') << e.name << ": a section starts with its heading: " << lines[i];
                headings.push_back(lines[i].rfind("Keys in ", 0) == 0 ? "Keys in" : lines[i]);
            } else if (!lines[i].empty()) {
                EXPECT_EQ(lines[i].rfind("  ", 0), 0U) << e.name << ": entries are indented: " << lines[i];
            }
        }
        ASSERT_GE(headings.size(), 6U) << e.name;
        std::size_t k = 0;
        while (k < headings.size() && headings[k] == "Keys in") ++k;
        EXPECT_GE(k, 1U) << e.name;
        const std::vector<std::string> rest(headings.begin() + static_cast<long>(k), headings.end());
        EXPECT_EQ(rest, (std::vector<std::string>{"Files:", "Environment:", "Exit status:", "Options:"})) << e.name;
    }
}

// gamesheet's --game: a game number from 1 or "last"; anything else, or no value, is a usage
// error with its reason.
TEST(SharedCommandLine, GamesheetTakesAGameNumberOrLast) {
    const executable* gamesheet = nullptr;
    for (const executable& e : executables)
        if (std::string(e.name) == "gamesheet") gamesheet = &e;
    ASSERT_NE(gamesheet, nullptr);
    struct case_ {
        const char* arguments;
        const char* reason;
    };
    for (const case_& c : {case_{"--game 0", "gamesheet: --game takes a game number from 1, or last\n"},
                           case_{"--game=-3", "gamesheet: --game takes a game number from 1, or last\n"},
                           case_{"--game 12x", "gamesheet: --game takes a game number from 1, or last\n"},
                           case_{"--game", "gamesheet: --game needs a value: N|last\n"},
                           case_{"--game 5 extra", "gamesheet: unexpected argument 'extra'\n"}}) {
        const run_result r = run(*gamesheet, c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(r.err, std::string(c.reason) + usage_of(*gamesheet) + "\n") << c.arguments;
    }
    // A good value gets as far as looking for a terminal, which this run has none of.
    for (const char* arguments : {"--game 5", "--game=last"}) {
        const run_result r = run(*gamesheet, arguments);
        EXPECT_EQ(r.status, 1) << arguments;
        EXPECT_NE(r.err.find("no terminal to show the screen on"), std::string::npos) << arguments << ": " << r.err;
    }
}

}  // namespace
