// The sample league opened by pennantbook: the standings it loads are the season's games, and
// every screen of the records and postseason menus has the state of a real season on it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "league/league.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "tests/tools/sample_fixture.h"
#include "tests/tools/save_reader.h"

namespace {

namespace sl = sample_league;
using pc::script::screen_image;

class SampleInPennantbook : public ::testing::Test {
protected:
    void SetUp() override { reset_pennantbook_globals(); }
    void generate(sl::options o) {
        summary = sample_test::generate_sample(dir, o);
        pc::script::set_directory(dir.root());
    }
    sl::summary summary;
    test_support::save_dir dir;
    pc::script::session script;
};

// Where a row's text starts to differ from blank cells: the text from a column to the end of the
// row with the cleared cells turned into spaces.
std::string row_from(const screen_image& s, int row, int column = 0) {
    std::string text = pc::script::row_text(s, row).substr(static_cast<std::size_t>(column));
    for (char& c : text)
        if (c == 7) c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

TEST_F(SampleInPennantbook, LoadsTheStandingsOfTheSeasonsGames) {
    sl::options o;
    o.seed = 23;
    generate(o);
    get_team_characteristics();
    get_records();
    EXPECT_EQ(pc::script::output(), "");
    ASSERT_EQ(expansion, 1);
    // Count the regular season's results from the box scores.
    const auto games = save_reader::read_box_scores(save_reader::read_file(dir.path("boxscore")));
    std::map<std::string, std::pair<int, int>> counted;
    for (long n = 0; n < summary.regular_games; ++n) {
        const auto& g = games[static_cast<std::size_t>(n)];
        const int w = g.runs[1] > g.runs[0] ? 1 : 0;
        ++counted[g.team[w]].first;
        ++counted[g.team[1 - w]].second;
    }
    const record* divisions[4] = {al_east_records, al_west_records, nl_east_records, nl_west_records};
    for (int d = 0; d < 4; ++d)
        for (int i = 0; i < 7; ++i) {
            const record& r = divisions[d][i];
            const teamstruct* teams = d < 2 ? al_teams : nl_teams;
            EXPECT_EQ(r.team, (d % 2) * 7 + i);
            const auto& c = counted[teams[r.team].name];
            EXPECT_EQ(r.wins, c.first) << teams[r.team].name;
            EXPECT_EQ(r.losses, c.second) << teams[r.team].name;
        }
    const special_series* specials[4] = {&al_east_special, &al_west_special, &nl_east_special, &nl_west_special};
    EXPECT_EQ(specials[summary.tie_league * 2 + summary.tie_division]->tie_breaking, 1);
    EXPECT_EQ(al_playoffs.season_over, 1);
    EXPECT_EQ(nl_playoffs.season_over, 1);
    EXPECT_EQ(world_series_struct.playoffs_over, 1);
    EXPECT_EQ(world_series_records[0].league, 0);
    EXPECT_NE(world_series_records[1].league, 0);
}

TEST_F(SampleInPennantbook, EveryScreenShowsTheWorldSeriesStage) {
    sl::options o;
    o.seed = 1;  // the league make run shows
    generate(o);
    pc::script::press({pc::scan::digit_1, pc::scan::digit_1 + 1, pc::scan::digit_1 + 2, pc::scan::digit_1 + 3,
                       pc::scan::digit_1 + 4, pc::scan::digit_1, pc::scan::digit_1 + 1, pc::scan::digit_1 + 2,
                       pc::scan::enter, pc::scan::escape, pc::scan::escape});
    EXPECT_EQ(pennantbook_main(), 0);
    EXPECT_EQ(pc::script::output(), "");
    const auto& waits = pc::script::waits();
    ASSERT_GE(waits.size(), 11U);
    // The four divisions: seven teams each, the tied ones level at the top.
    for (int d = 0; d < 4; ++d) {
        const screen_image& s = waits[static_cast<std::size_t>(1 + d)];
        for (int row = 7; row <= 13; ++row) EXPECT_FALSE(row_from(s, row, 5).empty()) << "division " << d << " row " << row;
        int level = 0;
        for (int row = 7; row <= 13; ++row) level += row_from(s, row, 58) == "--";
        if (d == summary.tie_league * 2 + summary.tie_division) {
            EXPECT_GE(level, 3) << "three teams tied at the top";
        } else {
            EXPECT_GE(level, 1);
        }
    }
    // The tie-breaking series: the tied division lists its eliminated teams over two lines and
    // the one that remains; the others needed no games.
    const screen_image& tie = waits[6];
    int needed_none = 0;
    for (int block = 0; block < 4; ++block) {
        const int r = 1 + 5 * block;
        if (block == summary.tie_league * 2 + summary.tie_division) {
            EXPECT_EQ(row_from(tie, r).substr(0, 11), "ELIMINATED:");
            EXPECT_FALSE(row_from(tie, r + 1).empty()) << "a fifth and sixth team on the second line";
            // Four names fit the first line: nothing runs over into the second line's margin.
            EXPECT_EQ(row_from(tie, r + 1).substr(0, 12), std::string(12, ' ')) << row_from(tie, r + 1);
            EXPECT_EQ(row_from(tie, r + 2).substr(0, 10), "REMAINING:");
            EXPECT_GT(row_from(tie, r + 2).size(), 12U);
        } else {
            needed_none += row_from(tie, r) == "     Tie-breaking games were not needed.";
        }
    }
    EXPECT_GE(needed_none, 1);
    // The playoffs are decided, the World Series under way.
    EXPECT_EQ(row_from(waits[7], 2).rfind("The ", 0), 0U);
    EXPECT_NE(row_from(waits[7], 2).find(" beat the "), std::string::npos) << row_from(waits[7], 2);
    EXPECT_NE(row_from(waits[7], 11).find(" beat the "), std::string::npos) << row_from(waits[7], 11);
    const std::string ws = row_from(waits[8], 3) + " " + row_from(waits[8], 4);
    EXPECT_TRUE(ws.find(" are beating the ") != std::string::npos || ws.find("are tied at ") != std::string::npos) << ws;
    // The postseason printout says the same.
    const std::string printed = pc::script::printed();
    EXPECT_NE(printed.find("\nELIMINATED: "), std::string::npos);
    EXPECT_NE(printed.find("\nWORLD SERIES"), std::string::npos);
}

TEST_F(SampleInPennantbook, TheSeasonOverStageShowsASeriesUnderWayAndAPlayoffAboutToBegin) {
    sl::options o;
    o.seed = 24;
    o.at = sl::stage::season_over;
    generate(o);
    pc::script::press({pc::scan::digit_1 + 4, pc::scan::digit_1, pc::scan::digit_1 + 1, pc::scan::digit_1 + 2,
                       pc::scan::escape, pc::scan::escape});
    EXPECT_EQ(pennantbook_main(), 0);
    const auto& waits = pc::script::waits();
    ASSERT_GE(waits.size(), 5U);
    const int block = summary.tie_league * 2 + summary.tie_division;
    const int r = 1 + 5 * block;
    const std::string remaining = row_from(waits[2], r + 2);
    EXPECT_EQ(remaining.substr(0, 10), "REMAINING:");
    // Two teams still in it: two names of the tied ones.
    int names = 0;
    for (const std::string& name : summary.tied_teams) names += remaining.find(name) != std::string::npos;
    EXPECT_EQ(names, 2) << remaining;
    const int other = 1 - summary.tie_league;
    const std::string playoff = row_from(waits[3], other == 0 ? 2 : 11);
    EXPECT_EQ(playoff.rfind("The series is tied.  Both the ", 0), 0U) << playoff;
    EXPECT_EQ(row_from(waits[3], other == 0 ? 3 : 12), "have zero wins.");
    EXPECT_EQ(row_from(waits[3], summary.tie_league == 0 ? 2 : 11), "     The regular season is not over yet.");
    EXPECT_EQ(row_from(waits[4], 2), "     The playoffs have not been completed yet.");
}

}  // namespace
