// pennantbook --print: a division's standings, the postseason report, or all five in turn, on
// standard output, byte for byte what ENTER prints on the records menu and on the postseason menu,
// from a run with no terminal that creates and changes no file; other values are usage errors,
// and a missing file the printout needs is status 1 after the printout.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "tests/support/print_option.h"
#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"
#include "tests/tools/sample_fixture.h"

namespace {

using print_test::joined;
using test_support::run_result;

// The keys of an interactive run that prints: a division's digit and ENTER on the records menu,
// or 5, ENTER and ESCAPE for the postseason report.
constexpr int postseason = 4;
std::vector<int> keys_printing(std::initializer_list<int> printouts) {
    std::vector<int> keys;
    // One key at a time: g++ 12 at -O3 misreads inserting a list into the vector.
    for (const int p : printouts) {
        keys.push_back(p == postseason ? pc::scan::digit_5 : pc::scan::digit_1 + p);
        keys.push_back(pc::scan::enter);
        if (p == postseason) keys.push_back(pc::scan::escape);
    }
    return keys;
}

// What the printer file of an interactive run with those keys receives.
std::string enter_on(const std::string& root, const std::vector<int>& keys) {
    reset_pennantbook_globals();
    pc::script::session script;
    pc::script::set_directory(root);
    for (const int key : keys) pc::script::press(key);
    EXPECT_EQ(pennantbook_main(), 0);
    return pc::script::printed();
}

run_result print(const std::string& root, const std::string& value) {
    return print_test::run_without_terminal(PENNANTBOOK_PATH, root, joined({"--print '", value, "'"}));
}

std::string sample(const test_support::save_dir& dir, int nl_teams) {
    sample_league::options o;
    o.seed = 34;
    o.nl_teams = nl_teams;
    sample_test::generate_sample(dir, o);
    return dir.root();
}

TEST(PennantbookPrint, WritesWhatEnterPrintsWithNoTerminal) {
    test_support::save_dir fourteen_dir;
    test_support::save_dir twelve_dir;
    const std::string fourteen = sample(fourteen_dir, 14);
    const std::string twelve = sample(twelve_dir, 12);
    struct case_ {
        const std::string* root;
        const char* value;
        std::vector<int> keys;
    };
    const std::vector<case_> cases = {
        {&fourteen, "al-east", keys_printing({0})},
        {&fourteen, "al-west", keys_printing({1})},
        {&fourteen, "nl-east", keys_printing({2})},
        {&fourteen, "NL-West", keys_printing({3})},
        {&fourteen, "postseason", keys_printing({postseason})},
        {&fourteen, "all", keys_printing({0, 1, 2, 3, postseason})},
        {&twelve, "nl-east", keys_printing({2})},  // six-team divisions
        {&twelve, "all", keys_printing({0, 1, 2, 3, postseason})},
        // ENTER before any division is shown prints the AL East.
        {&twelve, "al-east", {pc::scan::enter}},
    };
    for (const std::string* root : {&fourteen, &twelve}) {
        const std::string before = print_test::folder_snapshot(*root);
        for (const case_& c : cases) {
            if (c.root != root) continue;
            const std::string paper = enter_on(*root, c.keys);
            ASSERT_FALSE(paper.empty()) << c.value;
            const run_result r = print(*root, c.value);
            EXPECT_EQ(r.status, 0) << c.value;
            EXPECT_EQ(r.err, "") << c.value;
            EXPECT_EQ(r.out, paper) << c.value;
            EXPECT_EQ(print_test::folder_snapshot(*root), before) << c.value;
        }
    }
}

TEST(PennantbookPrint, ValuesThatNameNoPrintoutAreUsageErrors) {
    test_support::save_dir dir;
    for (const char* value : {"east", "al_east", "al-east,nl-west", "al-east ", "ws", "al", ""}) {
        const run_result r = print(dir.root(), value);
        EXPECT_EQ(r.status, 2) << value;
        EXPECT_EQ(r.out, "") << value;
        const std::vector<std::string> lines = print_test::text_lines(r.err);
        ASSERT_EQ(lines.size(), 2U) << value << ":\n" << r.err;
        EXPECT_EQ(lines[0], joined({"pennantbook: --print: '", value,
                                    "' names no printout: give al-east, al-west, nl-east, nl-west, postseason or all"}));
        EXPECT_EQ(lines[1].rfind("Usage: pennantbook ", 0), 0U) << value;
    }
}

// A missing file: its message on standard error, on standard output what ENTER prints from what
// was read, and status 1 when the printout needs the file. Loading stops at the first records file
// that is missing, so a division's standings need the records files before its own as well.
TEST(PennantbookPrint, AMissingFileIsStatus1WhereThePrintoutNeedsIt) {
    struct case_ {
        const char* removed;
        const char* value;
        std::vector<int> keys;
        int status;
    };
    const std::vector<case_> cases = {
        {"nl_east.rec", "al-west", keys_printing({1}), 0},
        {"nl_east.rec", "nl-east", keys_printing({2}), 1},
        {"nl_east.rec", "nl-west", keys_printing({3}), 1},
        {"nl_east.rec", "postseason", keys_printing({postseason}), 1},
        {"ws.rec", "nl-west", keys_printing({3}), 0},
        {"ws.rec", "postseason", keys_printing({postseason}), 1},
        {"al_east.spc", "all", keys_printing({0, 1, 2, 3, postseason}), 1},
        {"nl_teams.sav", "al-east", keys_printing({0}), 0},
        {"nl_teams.sav", "nl-west", keys_printing({3}), 1},
        {"al_teams.sav", "al-east", keys_printing({0}), 1},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(joined({c.removed, " removed, --print ", c.value}));
        test_support::save_dir dir;
        sample(dir, 14);
        dir.remove(c.removed);
        const std::string paper = enter_on(dir.root(), c.keys);
        const run_result r = print(dir.root(), c.value);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, paper);
        EXPECT_EQ(r.err, joined({"Cannot open ", c.removed, " for read.\n"}));
    }
}

}  // namespace
