// The league team files, from fixture files written by the save-file writer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/league.h"
#include "pc/script.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/team_file.h"

namespace {

// Builds teams whose ids tell team and slot apart: team i, slot k gets batter id 1000 * (i + 1) +
// k + 1, and pitcher ids are the same sum negated. Team 2, slot 0 is 3001. The ids fit 16 bits up
// to 32 teams.
std::vector<save_writer::team> league_of(int count, const std::string& prefix) {
    std::vector<save_writer::team> teams;
    for (int i = 0; i < count; ++i) {
        save_writer::team t;
        t.name = prefix + " team " + std::to_string(i);
        for (int k = 0; k < 14; ++k) t.batter_ids[k] = static_cast<std::int16_t>(1000 * (i + 1) + k + 1);
        for (int k = 0; k < 10; ++k) t.pitcher_ids[k] = static_cast<std::int16_t>(-(1000 * (i + 1) + k + 1));
        teams.push_back(t);
    }
    return teams;
}

class LeagueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The team tables and the expansion flag are globals, so data from an earlier test would
        // otherwise pass for data read here.
        reset_league_globals();
        pc::script::set_directory(dir.root());
    }
    test_support::save_dir dir;
    // Declared after the directory, so it is destroyed first; both exist before SetUp points the
    // session at the directory.
    pc::script::session script;
};

TEST_F(LeagueTest, ReadsNamesAndPlayerIdsByTeamIndex) {
    dir.write("al_teams.sav", save_writer::team_file(league_of(14, "AL"), 0));
    dir.write("nl_teams.sav", save_writer::team_file(league_of(14, "NL"), 14));
    get_team_characteristics();
    EXPECT_EQ(pc::script::output(), "");
    EXPECT_EQ(expansion, 1);
    EXPECT_STREQ(al_teams[0].name, "AL team 0");
    EXPECT_STREQ(al_teams[13].name, "AL team 13");
    EXPECT_STREQ(nl_teams[13].name, "NL team 13");
    // The writer's slots count from 0 and the loaded ones from 1: slot 0 of team 2, 3001, is read
    // back at index 1.
    EXPECT_EQ(al_teams[2].batter_ids[1], 3001);
    EXPECT_EQ(al_teams[2].batter_ids[14], 3014);
    EXPECT_EQ(nl_teams[5].pitcher_ids[1], -6001);
    EXPECT_EQ(nl_teams[5].pitcher_ids[10], -6010);
}

TEST_F(LeagueTest, NlHeaderByteThirtyDecidesTheTeamCount) {
    const struct {
        unsigned count_byte;
        int expansion_flag;
    } cases[] = {{14, 1}, {12, 0}, {13, 0}, {15, 0}, {0, 0}, {114, 0}};
    for (const auto& c : cases) {
        // Without this, names 12 and 13 loaded by the 14-team case would still be there in the
        // cases that expect them empty.
        std::memset(nl_teams, 0, sizeof nl_teams);
        dir.write("al_teams.sav", save_writer::team_file(league_of(14, "AL"), 12));  // AL byte 30 is never looked at
        // The file holds 14 records in each case, so only the count byte can keep team 12 out.
        dir.write("nl_teams.sav", save_writer::team_file(league_of(14, "NL"), c.count_byte));
        get_team_characteristics();
        EXPECT_EQ(expansion, c.expansion_flag) << c.count_byte;
        EXPECT_STREQ(al_teams[13].name, "AL team 13");
        EXPECT_STREQ(nl_teams[11].name, "NL team 11");
        EXPECT_STREQ(nl_teams[12].name, c.expansion_flag ? "NL team 12" : "") << c.count_byte;
    }
}

TEST_F(LeagueTest, MissingAlFileStopsBeforeTheNlFile) {
    // A good NL file is there, so its empty names show that loading stopped at the AL file.
    dir.write("nl_teams.sav", save_writer::team_file(league_of(14, "NL"), 14));
    get_team_characteristics();
    EXPECT_EQ(pc::script::output(), "Cannot open al_teams.sav for read.\n");
    EXPECT_EQ(expansion, 0);
    EXPECT_STREQ(nl_teams[0].name, "");
}

TEST_F(LeagueTest, MissingNlFileLeavesTheNlTeamsEmpty) {
    // Written in capitals but still found, since the lookup ignores case; the message names only
    // the NL file.
    dir.write("AL_TEAMS.SAV", save_writer::team_file(league_of(14, "AL"), 14));
    get_team_characteristics();
    EXPECT_EQ(pc::script::output(), "Cannot open nl_teams.sav for read.\n");
    EXPECT_EQ(expansion, 0);
    EXPECT_STREQ(al_teams[3].name, "AL team 3");
    EXPECT_STREQ(nl_teams[0].name, "");
}

TEST_F(LeagueTest, ShortFilesLeaveTheMissingRecordsZero) {
    save_writer::byte_image al = save_writer::team_file(league_of(14, "AL"), 0);
    // 32 + 444 + 60 = 536 bytes: the cut falls after the fourth team's first batter id and before
    // its first pitcher id.
    al.resize(32 + 148 * 3 + 60);  // three whole records and part of a fourth
    dir.write("al_teams.sav", al);
    save_writer::byte_image nl = save_writer::team_file({}, 14);
    nl.resize(20);  // not even the whole header: byte 30 is not there
    dir.write("nl_teams.sav", nl);
    get_team_characteristics();
    EXPECT_EQ(pc::script::output(), "");
    EXPECT_STREQ(al_teams[2].name, "AL team 2");
    EXPECT_EQ(al_teams[3].batter_ids[1], 4001);  // the part that was there
    EXPECT_EQ(al_teams[3].pitcher_ids[1], 0);
    EXPECT_STREQ(al_teams[4].name, "");
    EXPECT_EQ(expansion, 0);
}

TEST_F(LeagueTest, ANameFillingAllFortySixBytesEndsThere) {
    auto teams = league_of(14, "AL");
    // 51 characters, five too many; the first batter id checked below shows that the excess does
    // not run into the ids.
    teams[0].name = std::string(46, 'N') + "spill";
    dir.write("al_teams.sav", save_writer::team_file(teams, 0));
    get_team_characteristics();
    EXPECT_EQ(std::strlen(al_teams[0].name), 46U);
    EXPECT_EQ(std::string(al_teams[0].name), std::string(46, 'N'));
    EXPECT_EQ(al_teams[0].batter_ids[1], 1001);
}

}  // namespace
