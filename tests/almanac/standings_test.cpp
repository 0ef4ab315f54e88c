// The standings view of the sample league's export against the standings viewer's own screens:
// for every division the same teams in the same order, with the same wins, losses, percentage
// and games behind.
#include <gtest/gtest.h>

#include <string>

#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "tests/almanac/export_fixture.h"

namespace {

// The text of `length` cells from (column, row), without the blanks and cleared cells after it.
std::string cells(const pc::script::screen_image& s, int column, int row, int length) {
    std::string text = pc::script::text(s, column, row, length);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\a' || text.back() == '\0')) text.pop_back();
    return text;
}

TEST(StandingsView, IsTheViewersStandingsRowForRow) {
    almanac_tests::sample_league league;
    const auto run = league.export_with("--sqlite league.db");
    ASSERT_EQ(run.status, 0) << run.err;
    almanac_tests::database db(league.root() + "/league.db");

    pc::script::session script;
    reset_pennantbook_globals();
    pc::script::set_directory(league.root());
    pc::script::press({2, 3, 4, 5});  // each division in turn, then ESCAPE
    pennantbook_main();
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 5U);

    const char* divisions[4][2] = {{"AL", "East"}, {"AL", "West"}, {"NL", "East"}, {"NL", "West"}};
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(std::string(divisions[d][0]) + " " + divisions[d][1]);
        const auto rows = db.query(std::string("SELECT place, name, wins, losses, pct_shown, games_behind_shown FROM standings") +
                                   " WHERE league = '" + divisions[d][0] + "' AND division = '" + divisions[d][1] + "' ORDER BY place");
        const auto& screen = waits[static_cast<std::size_t>(d) + 1];
        ASSERT_GE(rows.size(), 6U);
        for (const auto& r : rows) {
            const int row = 7 + static_cast<int>(r[0].integer) - 1;
            EXPECT_EQ(r[1].text, cells(screen, 5, row, 25)) << "place " << r[0].text;
            EXPECT_EQ(r[2].text, cells(screen, 31, row, 7));
            EXPECT_EQ(r[3].text, cells(screen, 39, row, 9));
            EXPECT_EQ(r[4].text, cells(screen, 49, row, 9));
            EXPECT_EQ(r[5].text, cells(screen, 58, row, 12));
        }
        // The row below the last team is empty on the screen.
        EXPECT_EQ(cells(screen, 0, 7 + static_cast<int>(rows.size()), 80), "");
    }
}

}  // namespace
