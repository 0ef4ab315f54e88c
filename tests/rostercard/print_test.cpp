// rostercard --print: the roster of a team, or of every team in one session, on standard output,
// byte for byte what ENTER prints in the player browser of a run that opened the same teams from
// the menu, from a run with no terminal that creates and changes no file; teams the league does
// not have are usage errors, and a missing statistics file is status 1 after the printout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/league.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "rostercard/players.h"
#include "rostercard/rostercard.h"
#include "tests/support/file_text.h"
#include "tests/support/print_option.h"
#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"
#include "tests/tools/sample_fixture.h"

namespace {

using print_test::joined;
using test_support::run_result;

// A team of the menu: its league (0 AL, 1 NL) and its index, which its label key opens.
struct team_key {
    int league;
    int team;
};

int label_key(int team) {
    constexpr int letters[] = {pc::scan::key_a, pc::scan::key_b, pc::scan::key_c, pc::scan::key_d};
    if (team == 0) return pc::scan::digit_0;
    return team <= 9 ? pc::scan::digit_1 + team - 1 : letters[team - 10];
}

// What the printer file of one interactive run receives that opens each team in turn from the
// menu (the league picked with LEFT or RIGHT), presses ENTER and goes back with ESCAPE.
std::string enter_on_teams(const std::string& root, const std::vector<team_key>& teams) {
    reset_rostercard_globals();
    pc::script::session script;
    pc::script::set_directory(root);
    for (const team_key& t : teams) {
        pc::script::press({t.league == 0 ? pc::scan::left : pc::scan::right, label_key(t.team), pc::scan::enter,
                           pc::scan::escape});
    }
    EXPECT_EQ(rostercard_main(), 0);
    return pc::script::printed();
}

std::vector<team_key> every_team(int nl_teams) {
    std::vector<team_key> teams;
    for (int team = 0; team < 14; ++team) teams.push_back({0, team});
    for (int team = 0; team < nl_teams; ++team) teams.push_back({1, team});
    return teams;
}

run_result print(const std::string& root, const std::string& arguments) {
    return print_test::run_without_terminal(ROSTERCARD_BINARY, root, arguments);
}

// Sets a roster slot of a team in the team file to an id no statistics file holds.
void lose_player(const test_support::save_dir& dir, const char* team_file, int team, std::size_t slot_offset) {
    std::string bytes = test_support::file_text(dir.path(team_file));
    const std::size_t at = 32 + 148 * static_cast<std::size_t>(team) + slot_offset;
    ASSERT_LT(at + 1, bytes.size());
    bytes[at] = static_cast<char>(0x39);  // -199: the sample's ids are positive
    bytes[at + 1] = static_cast<char>(0xFF);
    dir.write(team_file, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class RostercardPrint : public ::testing::Test {
protected:
    void SetUp() override {
        sample_league::options o;
        o.seed = 32;
        sample_test::generate_sample(dir, o);
        // AL team 5 and NL team 0 each lose a batter (slot 2) and a pitcher (slot 3) from the
        // statistics files: opened after another team, those slots keep that team's players.
        for (const char* file : {"al_teams.sav", "nl_teams.sav"}) {
            const int team = file[0] == 'a' ? 5 : 0;
            lose_player(dir, file, team, 46 + 2 * 2);
            lose_player(dir, file, team, 96 + 2 * 3);
        }
    }
    test_support::save_dir dir;
};

TEST_F(RostercardPrint, WritesWhatEnterPrintsInTheSameSessionWithNoTerminal) {
    struct case_ {
        const char* value;
        std::vector<team_key> teams;
    };
    const std::vector<case_> cases = {
        {"al:4", {{0, 4}}},
        {"al:5", {{0, 5}}},  // a fresh run: the lost players' slots are empty
        {"AL:B", {{0, 11}}},
        {"nl:0", {{1, 0}}},
        {"nl:D", {{1, 13}}},  // an expansion season's fourteenth team
        {"all", every_team(14)},
    };
    const std::string before = print_test::folder_snapshot(dir.root());
    for (const case_& c : cases) {
        const std::string paper = enter_on_teams(dir.root(), c.teams);
        ASSERT_FALSE(paper.empty()) << c.value;
        const run_result r = print(dir.root(), joined({"--print ", c.value}));
        EXPECT_EQ(r.status, 0) << c.value;
        EXPECT_EQ(r.err, "") << c.value;
        EXPECT_TRUE(r.out == paper) << c.value << ": " << r.out.size() << " bytes printed, ENTER prints "
                                    << paper.size();
        EXPECT_EQ(print_test::folder_snapshot(dir.root()), before) << c.value;
    }
    // The lost players make the session matter: the rosters of one run differ from those of one
    // run per team.
    std::string one_run_each;
    for (const team_key& t : every_team(14)) one_run_each += enter_on_teams(dir.root(), {t});
    EXPECT_NE(enter_on_teams(dir.root(), every_team(14)), one_run_each);
}

TEST_F(RostercardPrint, TeamsTheLeagueDoesNotHaveAreUsageErrors) {
    test_support::save_dir twelve;
    sample_league::options o;
    o.seed = 33;
    o.nl_teams = 12;
    sample_test::generate_sample(twelve, o);
    struct case_ {
        const std::string* root;
        const char* value;
        const char* reason;
    };
    const std::string& full = dir.root();
    const std::string& small = twelve.root();
    const char* const malformed = "' names no team: give al: or nl: and the team's label on the team menu "
                                  "(al:0, nl:b), or all";
    const std::vector<case_> cases = {
        {&small, "nl:c", "--print: the NL has 12 teams this season, so there is no team nl:c"},
        {&small, "NL:D", "--print: the NL has 12 teams this season, so there is no team NL:D"},
        {&full, "al:e", "--print: there is no team al:e: the team menu labels its teams 0-9 and a-d"},
        {&full, "nl:z", "--print: there is no team nl:z: the team menu labels its teams 0-9 and a-d"},
        {&full, "al:)", "--print: there is no team al:): the team menu labels its teams 0-9 and a-d"},
        {&full, "xx:1", malformed},
        {&full, "al:10", malformed},
        {&full, "al-1", malformed},
        {&full, "al:", malformed},
        {&full, "a", malformed},
        {&full, "", malformed},
    };
    for (const case_& c : cases) {
        const run_result r = print(*c.root, joined({"--print '", c.value, "'"}));
        EXPECT_EQ(r.status, 2) << c.value;
        EXPECT_EQ(r.out, "") << c.value;
        const std::vector<std::string> lines = print_test::text_lines(r.err);
        ASSERT_EQ(lines.size(), 2U) << c.value << ":\n" << r.err;
        const std::string reason = c.reason == malformed ? joined({"--print: '", c.value, malformed}) : c.reason;
        EXPECT_EQ(lines[0], joined({"rostercard: ", reason})) << c.value;
        EXPECT_EQ(lines[1].rfind("Usage: rostercard ", 0), 0U) << c.value;
    }
    // The twelve teams it does have print.
    const run_result b = print(small, "--print nl:b");
    EXPECT_EQ(b.status, 0);
    EXPECT_TRUE(b.out == enter_on_teams(small, {{1, 11}}));
    const run_result all = print(small, "--print all");
    EXPECT_EQ(all.status, 0);
    EXPECT_TRUE(all.out == enter_on_teams(small, every_team(12)));
}

// A file a roster needs and cannot have: status 1, the program's messages on standard error, and
// on standard output what ENTER prints from what was read. The NL team file is not needed for an
// AL roster.
TEST_F(RostercardPrint, AMissingFileIsStatus1WhereTheRosterNeedsIt) {
    struct case_ {
        const char* removed;
        const char* value;
        team_key team;
        int status;
        int messages;  // "Cannot open <removed> for read." lines
    };
    const case_ cases[] = {
        {"batters.nal", "al:2", {0, 2}, 1, 28},  // this season's stats and qualities of 14 batters
        {"pitchers.onl", "nl:1", {1, 1}, 1, 10},
        {"pitchers.onl", "al:1", {0, 1}, 0, 0},  // not opened for an AL roster
        {"nl_teams.sav", "al:1", {0, 1}, 0, 1},
        {"nl_teams.sav", "nl:1", {1, 1}, 1, 1},
        {"al_teams.sav", "al:1", {0, 1}, 1, 1},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(joined({c.removed, " removed, --print ", c.value}));
        test_support::save_dir damaged;
        sample_league::options o;
        o.seed = 32;
        sample_test::generate_sample(damaged, o);
        damaged.remove(c.removed);
        const std::string paper = enter_on_teams(damaged.root(), {c.team});
        const run_result r = print(damaged.root(), joined({"--print ", c.value}));
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out == paper) << r.out.size() << " bytes printed, ENTER prints " << paper.size();
        std::string messages;
        for (int i = 0; i < c.messages; ++i) messages += joined({"Cannot open ", c.removed, " for read.\n"});
        EXPECT_EQ(r.err, messages);
    }
}

}  // namespace
