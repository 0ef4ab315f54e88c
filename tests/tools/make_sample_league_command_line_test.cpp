// The make_sample_league executable: what it says and the status it ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"

namespace {

using test_support::run_result;

// Runs the generator in dir with `arguments` (shell words).
run_result run(const test_support::save_dir& dir, const std::string& arguments) {
    // The generator starts with the throw-away root as its working directory, so the relative
    // folders in the tests, such as league or basesave/ws.rec, are resolved inside it and nothing
    // lands in the source tree.
    test_support::run_options options;
    options.directory = dir.root();
    return test_support::run_program(MAKE_SAMPLE_LEAGUE_PATH, arguments, options);
}

TEST(MakeSampleLeagueCommandLine, WritesTheLeagueAndSaysWhatItWrote) {
    test_support::save_dir dir;
    const run_result r = run(dir, "league --games 300 --seed 4");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // rfind with position 0 matches only at the very start, so this is a prefix test. The text
    // stops before the postseason count, which depends on how the series went.
    EXPECT_EQ(r.out.rfind("make_sample_league: wrote league/basesave: 300 regular-season games and ", 0), 0U) << r.out;
    EXPECT_NE(r.out.find("ended in a tie at the top between the "), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.root() + "/league/basesave/boxscore"));
}

TEST(MakeSampleLeagueCommandLine, ClipsAreNotedOnStandardError) {
    test_support::save_dir dir;
    // 8000 games shared by 28 teams are about 571 each, so even an average team wins some 285,
    // more than 255.
    const run_result r = run(dir, "league --games 8000 --stage mid-season");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("make_sample_league: note: some teams won or lost more than 255 games"), std::string::npos) << r.err;
}

TEST(MakeSampleLeagueCommandLine, HelpAndRefusals) {
    test_support::save_dir dir;
    const struct {
        const char* arguments;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"--help", 0, "Usage: make_sample_league DIR", ""},
        {"", 2, "", "make_sample_league: no folder given"},
        {"x --nl-teams 13", 2, "", "make_sample_league: --nl-teams takes 12 or 14, not '13'\nTry 'make_sample_league --help'.\n"},
        {"basesave/ws.rec", 1, "", "make_sample_league: basesave/ws.rec is not a folder"},
    };
    {
        // The block closes the stream before the loop starts, so the generator meets a finished
        // file on disk.
        std::ofstream file(dir.path("ws.rec"));  // a file where a folder is asked for
    }
    for (const auto& c : cases) {
        const run_result r = run(dir, c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments;
        EXPECT_EQ(r.out.find(c.out), 0U) << c.arguments << ": " << r.out;
        // An empty prefix is found at 0 in any text, so a row that expects silence on standard
        // error compares the whole string instead.
        if (*c.err == '\0') {
            EXPECT_EQ(r.err, "") << c.arguments;
        } else {
            EXPECT_EQ(r.err.find(c.err), 0U) << c.arguments << ": " << r.err;
        }
    }
}

}  // namespace
