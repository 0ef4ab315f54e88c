// The box score screen and the line score screen, cell by cell.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "gamesheet/screens.h"
#include "pc/script.h"
#include "screen/screen.h"
#include "tests/gamesheet/fixtures.h"
#include "tests/support/screen_picture.h"

namespace {

using gamesheet_test::record_of;
using pc::script::screen_image;
using test_support::picture;
using test_support::shows;

// Games built by the helpers below are drawn through box() or line(), and the screen that results
// is compared with a picture holding one text character and one colour letter per cell. The
// session is a member, so it is in place before SetUp() calls init_screen(). Tests that draw
// several times do so on the same screen without clearing it themselves, which means that remains
// of an earlier drawing would show up in the comparison.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_screen();
        // Cleared for the same reason as the screen: the buffer is global, and text left by an
        // earlier test must not reach this one's fields.
        std::memset(gamesheet::tempstr, 0, sizeof gamesheet::tempstr);
    }
    // Draws one team's page and returns the screen as it stands afterwards. Side 0 is the away
    // team.
    screen_image box(const save_writer::box_score& game, std::int16_t side) {
        display_box_score(record_of(game), side);
        return pc::script::now();
    }
    // Draws both teams at once, so it needs no side.
    screen_image line(const save_writer::box_score& game) {
        display_line_score(record_of(game));
        return pc::script::now();
    }
    pc::script::session script;
};

// ---- Box score screen -----------------------------------------------------------------------

save_writer::box_score fourteen_batters() {
    save_writer::box_score g;
    g.team_name = {"Visitors", "Hosts"};
    // Nine home batters are counted although only the first gets a name and at bats below; the
    // other eight are expected as rows of zeros.
    g.batter_count = {14, 9};
    for (int i = 0; i < 14; ++i) {
        auto& b = g.batting[0];
        b.name[i] = "Batter " + std::to_string(i + 1);
        b.ab[i] = static_cast<std::uint8_t>(i + 1);  // two digits from the tenth batter on
        // Remainders by 3, 4 and 5 repeat at different rates, so runs, hits and runs batted in
        // differ from row to row and swapped columns would show. Batter 5 (i = 4) gets 1, 0 and 4.
        b.r[i] = static_cast<std::uint8_t>(i % 3);
        b.h[i] = static_cast<std::uint8_t>(i % 4);
        b.rbi[i] = static_cast<std::uint8_t>(i % 5);
        // Three different constants pin down the column order, which is not the order of these
        // lines: the screen shows home runs first, so a row reads 3, 1, 2.
        b.doubles[i] = 1;
        b.triples[i] = 2;
        b.hr[i] = 3;
        // The last batter alone gets a two-digit figure here. It fills columns 63-64 and leaves
        // the line in column 65 standing.
        b.sb[i] = static_cast<std::uint8_t>(i == 13 ? 12 : 0);
        b.e[i] = static_cast<std::uint8_t>(i == 0 ? 1 : 0);
        // 0xEE is 238, which occurs nowhere in the expected page, so a row that showed this field
        // would not match.
        b.unread[i] = 0xEE;
    }
    g.batting[1].name[0] = "Home Lead-Off";
    g.batting[1].ab[0] = 5;
    return g;
}

// The away side of fourteen_batters(). Two-digit at bats fill columns 35-36 and leave the line in
// column 37.
const picture fourteen_batters_page{
    .text = {
       //0         1         2         3         4         5         6         7
       //01234567890123456789012345678901234567890123456789012345678901234567890123456789
        "Visitors                 Away Team (against the Hosts)",
        "Away Batter                     │ ab │ r │ h │rbi│ hr│ 2b│ 3b│ sb│ e",
        "Batter 1                        │  1 │ 0 │ 0 │ 0 │ 3 │ 1 │ 2 │ 0 │ 1",
        "Batter 2                        │  2 │ 1 │ 1 │ 1 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 3                        │  3 │ 2 │ 2 │ 2 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 4                        │  4 │ 0 │ 3 │ 3 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 5                        │  5 │ 1 │ 0 │ 4 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 6                        │  6 │ 2 │ 1 │ 0 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 7                        │  7 │ 0 │ 2 │ 1 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 8                        │  8 │ 1 │ 3 │ 2 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 9                        │  9 │ 2 │ 0 │ 3 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 10                       │  10│ 0 │ 1 │ 4 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 11                       │  11│ 1 │ 2 │ 0 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 12                       │  12│ 2 │ 3 │ 1 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 13                       │  13│ 0 │ 0 │ 2 │ 3 │ 1 │ 2 │ 0 │ 0",
        "Batter 14                       │  14│ 1 │ 1 │ 3 │ 3 │ 1 │ 2 │ 12│ 0",
        "",
        "",
        "Away Pitcher                    │ era │  ip  │ r │ er│ h │ bb│ so",
    },
    .colours = {
        "GGGGGGGG                 RRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWCCWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWCCWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWCCWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWCCWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
        "CCCCCCCCCWWWWWWWWWWWWWWWWWWWWWWWWWWCCWWCWWWCWWWCWWWCWWWCWWWCWWWCCWWC",
        "",
        "",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    }};

// Batter i, counted from 0, belongs in row i + 2, which puts the fourteenth in row 15. Rows 16 and
// 17 stay empty and the pitcher header stands in row 18. Colours are checked along with the text:
// a figure's cells differ in colour from the lines beside it, so the colour rows also show how
// wide each figure was written.
TEST_F(ScreensTest, FourteenBattersFillRowsTwoToFifteenUnderTheirHeader) {
    EXPECT_TRUE(shows(box(fourteen_batters(), 0), fourteen_batters_page));
}

// Nine batters end in row 10, and rows 11-17 must be blank. The pitcher header still stands in row
// 18, so its place does not depend on the number of batters.
TEST_F(ScreensTest, HomeSideShowsTheHomeLinesAgainstTheAwayTeam) {
    // Batters 2-9 have empty names and zero figures; the home side has no pitcher.
    const picture expected{
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "Hosts                    Home Team (against the Visitors)",
            "Home Batter                     │ ab │ r │ h │rbi│ hr│ 2b│ 3b│ sb│ e",
            "Home Lead-Off                   │  5 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "                                │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "                                │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "                                │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "                                │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "                                │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "                                │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "                                │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "                                │  0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0 │ 0",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "Home Pitcher                    │ era │  ip  │ r │ er│ h │ bb│ so",
        },
        .colours = {
            "GGGGG                    RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
            "CCCCCCCCCCCCCWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        }};
    for (const std::int16_t side : {std::int16_t{1}, std::int16_t{-3}})  // any side but 0 is the home side
        EXPECT_TRUE(shows(box(fourteen_batters(), side), expected)) << "side " << side;
}

// Covers each form an average can take on the screen and the combinations of marks. Only the first
// six entries are meant to be seen; the last four are there to be left out.
save_writer::box_score ten_pitchers() {
    save_writer::box_score g;
    g.team_name = {"Visitors", "Hosts"};
    g.pitcher_count = {10, 0};
    auto& p = g.pitching[0];
    const struct {
        const char* name;
        float ip;
        unsigned er;
    } lines[] = {
        {"Five In One Out", 1.0F / 3.0F, 5},  // 135.00, over the line in column 38
        {"Two In Five Outs", 5.0F / 3.0F, 2}, // 10.80
        {"One In Three Outs", 1.0F, 1},   // 9.00
        {"Runs Without Outs", 0.0F, 3},   // X.XX
        {"Nothing At All", 0.0F, 0},      // 0.00
        {"Win And Save", 2.0F, 0},        // (SV) only
        {"Seventh Arm", 1.0F, 0},  {"Eighth Arm", 1.0F, 0}, {"Ninth Arm", 1.0F, 0}, {"Tenth Arm", 1.0F, 0},
    };
    for (int j = 0; j < 10; ++j) {
        p.name[j] = lines[j].name;
        p.ip[j] = lines[j].ip;
        p.er[j] = static_cast<std::uint8_t>(lines[j].er);
        // The second pitcher alone gets a run that was not earned, 3 against 2, which tells the
        // two columns apart.
        p.r[j] = static_cast<std::uint8_t>(lines[j].er + (j == 1 ? 1 : 0));
        // Hits, walks and strikeouts follow different patterns so that a swapped column is
        // noticed. The 11 walks of the first pitcher fill both cells of that field, columns 59-60.
        p.h[j] = static_cast<std::uint8_t>(j);
        p.bb[j] = static_cast<std::uint8_t>(j == 0 ? 11 : 1);
        p.so[j] = static_cast<std::uint8_t>(j + 2);
    }
    p.loss[0] = 1;
    p.win[2] = 1;
    // With a win and a save together the screen is expected to show (SV), whereas the printout
    // test expects (W) for the same pair. The two outputs have their own rules, so a change to one
    // should not be carried over to the other.
    p.win[5] = 1;
    p.save[5] = 1;
    p.loss[4] = 1;
    p.win[4] = 1;  // (L) written over (W)
    return g;
}

// Pitcher j, counted from 0, belongs in row 19 + j, so six of them reach row 24. Marks end in
// column 29: (L) and (W) start in 27, (SV) in 26. Numeric averages end in column 37, as 9.00 in
// 34-37 and 10.80 in 33-37, while X.XX starts in 33 and leaves 37 blank. Innings show thirds as
// outs: 5/3 is 1.6667 and reads 1.2.
TEST_F(ScreensTest, SixOfTenPitchersWithTheirAveragesAndMarks) {
    // Pitchers 7-10 are not shown; 135.00 covers the line in column 38.
    const picture expected{
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "Visitors                 Away Team (against the Hosts)",
            "Away Batter                     │ ab │ r │ h │rbi│ hr│ 2b│ 3b│ sb│ e",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "Away Pitcher                    │ era │  ip  │ r │ er│ h │ bb│ so",
            "Five In One Out            (L)  │135.00 0.1  │ 5 │ 5 │ 0 │ 11│ 2",
            "Two In Five Outs                │10.80│ 1.2  │ 3 │ 2 │ 1 │ 1 │ 3",
            "One In Three Outs          (W)  │ 9.00│ 1.0  │ 1 │ 1 │ 2 │ 1 │ 4",
            "Runs Without Outs               │X.XX │ 0.0  │ 3 │ 3 │ 3 │ 1 │ 5",
            "Nothing At All             (L)  │ 0.00│ 0.0  │ 0 │ 0 │ 4 │ 1 │ 6",
            "Win And Save              (SV)  │ 0.00│ 2.0  │ 0 │ 0 │ 5 │ 1 │ 7",
        },
        .colours = {
            "GGGGGGGG                 RRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
            "CCCCCCCCCCCCCCCWWWWWWWWWWWWYYYWWWCCCCCCWCCCWWWWCWWWCWWWCWWWCCWWCW",
            "CCCCCCCCCCCCCCCCWWWWWWWWWWWWWWWWWCCCCCWWCCCWWWWCWWWCWWWCWWWCWWWCW",
            "CCCCCCCCCCCCCCCCCWWWWWWWWWWYYYWWWWCCCCWWCCCWWWWCWWWCWWWCWWWCWWWCW",
            "CCCCCCCCCCCCCCCCCWWWWWWWWWWWWWWWWCCCCWWWCCCWWWWCWWWCWWWCWWWCWWWCW",
            "CCCCCCCCCCCCCCWWWWWWWWWWWWWYYYWWWWCCCCWWCCCWWWWCWWWCWWWCWWWCWWWCW",
            "CCCCCCCCCCCCWWWWWWWWWWWWWWYYYYWWWWCCCCWWCCCWWWWCWWWCWWWCWWWCWWWCW",
        }};
    // Kept as the reference for the loop below, which compares whole screens with it instead of
    // repeating the picture.
    const screen_image s = box(ten_pitchers(), 0);
    EXPECT_TRUE(shows(s, expected));

    // Seven, eight or nine pitchers show the same six rows.
    for (const std::uint8_t count : {7, 8, 9}) {
        save_writer::box_score fewer = ten_pitchers();
        // Only the count changes while all ten pitchers stay in the record, so a difference could
        // come from nothing but the count.
        fewer.pitcher_count[0] = count;
        EXPECT_TRUE(shows(box(fewer, 0), s)) << int{count};
    }
}

TEST_F(ScreensTest, DamagedCountsNamesAndInningsStayInsideTheirFields) {
    // Starting from the known batters lets the expected page be reused, with only the rows that
    // the damage touches replaced.
    save_writer::box_score g = fourteen_batters();
    // The away side is the one drawn, so 255 and 11 are the counts put to the test; fourteen
    // batters and six pitchers are expected.
    g.batter_count = {255, 15};
    g.pitcher_count = {11, 255};
    g.team_name = {std::string(20, 'V'), std::string(20, 'H')};  // no NUL in either field
    // Row 2 must stop after 30 letters, and row 3 must still read Batter 2.
    g.batting[0].name[0] = std::string(30, 'N');                  // runs on into the next name's bytes
    auto& p = g.pitching[0];
    for (int j = 0; j < 10; ++j) p.name[j] = std::string(30, static_cast<char>('a' + j));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The slots pair up with er on the next line. In the fifth, 255 * 9 / 1e30 is so close to zero
    // that the average reads 0.00, while the innings stop at 65535.0. In the sixth, one earned run
    // against innings below zero gives X.XX.
    p.ip = {nan, inf, 1e-40F, -2.3333F, 1e30F, -inf, 0, 0, 0, 0};
    p.er = {4, 4, 9, 4, 255, 1, 0, 0, 0, 0};

    // The fourteen batters' screen with the long names in rows 0 and 2, and six pitchers at most.
    // Innings that are not a number give no average (row 19). Endless innings: no earned runs
    // per inning, a counter's worth of innings (row 20). Earned runs in a vanishing fraction of
    // an inning: the average is capped at 10000.00, and the innings take their own field back
    // from column 40 (row 21). Negative innings count as no outs (row 22).
    picture expected = fourteen_batters_page;
    // The name fills columns 0-19 and the heading still starts in column 25, as it does after the
    // shorter Visitors.
    expected.text[0] = "VVVVVVVVVVVVVVVVVVVV     Away Team (against the HHHHHHHHHHHHHHHHHHHH)";
    expected.colours[0] = "GGGGGGGGGGGGGGGGGGGG     RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR";
    // The name takes columns 0-29, which leaves two blanks before the line in column 32, so the
    // figures stay where they were.
    expected.text[2] = "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN  │  1 │ 0 │ 0 │ 0 │ 3 │ 1 │ 2 │ 0 │ 1";
    expected.colours[2] = "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCWWWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWCWWWC";
    // Fields have fixed starting columns, and a wide value covers what follows until the next
    // field is written. 65535.00 is 65535.0 in columns 40-46, over the line in 45, followed by the
    // 0 runs in 47. 10000.00.0 is an average from column 33 whose last digit gave way to the
    // innings 0.0 in 40. In the fifth row, 255 earned runs take 51-53 and hide the line in 53.
    const std::vector<std::string> pitcher_rows = {
       //0         1         2         3         4         5         6         7
       //01234567890123456789012345678901234567890123456789012345678901234567890123456789
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa  │ -.--│ -.-  │ 0 │ 4 │ 0 │ 0 │ 0",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb  │ 0.00│ 65535.00 │ 4 │ 0 │ 0 │ 0",
        "cccccccccccccccccccccccccccccc  │10000.00.0  │ 0 │ 9 │ 0 │ 0 │ 0",
        "dddddddddddddddddddddddddddddd  │X.XX │ -2.1 │ 0 │ 4 │ 0 │ 0 │ 0",
        "eeeeeeeeeeeeeeeeeeeeeeeeeeeeee  │ 0.00│ 65535.00 │ 255 0 │ 0 │ 0",
        "ffffffffffffffffffffffffffffff  │X.XX │ -65535.0 │ 1 │ 0 │ 0 │ 0",
    };
    // A covered line takes the colour of the figure on top of it, which is why the 65535.0 rows
    // have eight equal letters from column 40: seven for the innings and one for the runs.
    const std::vector<std::string> pitcher_colours = {
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCWWWWCCCCWWCCCWWWWCWWWCWWWCWWWCWWWCW",
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCWWWWCCCCWWCCCCCCCCWWWCWWWCWWWCWWWCW",
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCWWWCCCCCCCCCCWWWWCWWWCWWWCWWWCWWWCW",
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCWWWCCCCWWWCCCCWWWCWWWCWWWCWWWCWWWCW",
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCWWWWCCCCWWCCCCCCCCWWWCCCWCWWWCWWWCW",
        "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCWWWCCCCWWWCCCCCCCCWWWCWWWCWWWCWWWCW",
    };
    // The shared page ends with row 18, so the six rows appended here become rows 19-24. Text and
    // colours must grow together, because they are matched row by row.
    expected.text.insert(expected.text.end(), pitcher_rows.begin(), pitcher_rows.end());
    expected.colours.insert(expected.colours.end(), pitcher_colours.begin(), pitcher_colours.end());
    EXPECT_TRUE(shows(box(g, 0), expected));
}

// ---- Line score screen ----------------------------------------------------------------------

// A game of `last` innings: the away side scores inning by inning from `away`, the home side
// from `home` (missing innings are 0), with totals as given.
save_writer::box_score line_game(const std::vector<int>& away, const std::vector<int>& home, int runs0, int runs1) {
    save_writer::box_score g;
    g.team_name = {"Visitors", "Hosts"};
    // Index 0 of the list is inning 1. Lists of different lengths, even empty ones, are fine:
    // innings without an entry keep the zero they start with.
    for (std::size_t n = 0; n < away.size(); ++n) g.innings[n + 1][0] = static_cast<std::uint8_t>(away[n]);
    for (std::size_t n = 0; n < home.size(); ++n) g.innings[n + 1][1] = static_cast<std::uint8_t>(home[n]);
    g.innings[0] = {99, 99};  // inning 0 is never shown
    // The totals are taken as given and not added up from the innings, so a caller has to pass
    // figures that fit its lists.
    g.runs = {static_cast<std::uint8_t>(runs0), static_cast<std::uint8_t>(runs1)};
    // Eleven hits put a two-digit total in the home row of each game built here, which checks that
    // it spreads to the right from its column without moving the errors.
    g.hits = {8, 11};
    g.errors = {1, 0};
    return g;
}

// The line score takes rows 10-14; the rows above it stay cleared.
const picture above_the_line_score{.last_row = 9};

// Inning n stands in column 20 + 2 * (n - 1), so the ninth is in 36. The line before the totals
// follows in 39, and the totals start in 41, 45 and 49. The home team wins 5-4 here, which puts
// the yellow on its row and leaves the away row in the other colour.
TEST_F(ScreensTest, NineInningLineScoreWithTheWinnersRowInYellow) {
    const picture expected{
        .first_row = 10,
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "                    1 2 3 4 5 6 7 8 9  │ R   H   E",
            "                    ───────────────────────────────",
            "Visitors            0 1 0 0 2 0 0 0 1    4   8   1",
            "",
            "Hosts               1 0 0 0 0 3 0 1 0    5   11  0",
        },
        .colours = {
            "                    W W W W W W W W W WWWWWWWWWWWWW",
            "W",
            "wwwwwwww            w w w w w w w w w    w   w   w",
            "",
            "YYYYY               Y Y Y Y Y Y Y Y Y    Y   YY  Y",
        }};
    const screen_image s = line(line_game({0, 1, 0, 0, 2, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 3, 0, 1, 0}, 4, 5));
    EXPECT_TRUE(shows(s, expected));
    // The same screen is compared a second time because the first picture starts at row 10 and
    // says nothing about the rows above.
    EXPECT_TRUE(shows(s, above_the_line_score));
}

// Together with the home win in the test before, these cases fix the rule: the home row is yellow
// only when the home team has more runs, and a tie goes to the away row.
TEST_F(ScreensTest, AwayWinAndTieBothShowTheAwayRowInYellow) {
    // The pictures cover just rows 12-14, where the two cases differ; the header and rule are
    // checked by the nine-inning test. One inning is filled in for each team, yet nine are
    // expected, so that is the fewest shown.
    const struct {
        int away, home;
        picture rows;
    } cases[] = {
        {5, 4, picture{.first_row = 12, .last_row = 14,
                       .text = {"Visitors            5 0 0 0 0 0 0 0 0    5   8   1",
                                "",
                                "Hosts               4 0 0 0 0 0 0 0 0    4   11  0"},
                       .colours = {"YYYYYYYY            Y Y Y Y Y Y Y Y Y    Y   Y   Y",
                                   "",
                                   "wwwww               w w w w w w w w w    w   ww  w"}}},
        {3, 3, picture{.first_row = 12, .last_row = 14,
                       .text = {"Visitors            3 0 0 0 0 0 0 0 0    3   8   1",
                                "",
                                "Hosts               3 0 0 0 0 0 0 0 0    3   11  0"},
                       .colours = {"YYYYYYYY            Y Y Y Y Y Y Y Y Y    Y   Y   Y",
                                   "",
                                   "wwwww               w w w w w w w w w    w   ww  w"}}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(shows(line(line_game({c.away}, {c.home}, c.away, c.home)), c.rows)) << c.away << "-" << c.home;
}

// Each inning past the ninth moves the totals two columns to the right: the line before them
// stands in 39 for nine innings, in 45 for twelve and in 61 for twenty. Inning numbers from 10 on
// use both of their columns and so run together.
TEST_F(ScreensTest, ExtraInningsUpToTwentyAreAllShown) {
    // Twelve innings whose only extra run came in the twelfth.
    std::vector<int> away(12, 0);
    // Index 11 is inning 12. This run is what makes the game twelve innings long; the zeros before
    // it would not.
    away[11] = 1;
    const picture twelve{
        .first_row = 10,
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "                    1 2 3 4 5 6 7 8 9 101112 │ R   H   E",
            "                    ─────────────────────────────────────",
            "Visitors            0 0 0 0 0 0 0 0 0 0 0 1    1   8   1",
            "",
            "Hosts               0 0 0 0 0 0 0 0 0 0 0 0    0   11  0",
        },
        .colours = {
            "                    W W W W W W W W W WWWWWWWWWWWWWWWWWWW",
            "W",
            "YYYYYYYY            Y Y Y Y Y Y Y Y Y Y Y Y    Y   Y   Y",
            "",
            "wwwww               w w w w w w w w w w w w    w   ww  w",
        }};
    // The home list is empty, yet its row must show twelve zeros, because the length of the game
    // holds for both teams.
    screen_image s = line(line_game(away, {}, 1, 0));
    EXPECT_TRUE(shows(s, twelve));
    EXPECT_TRUE(shows(s, above_the_line_score));

    // Twenty innings.
    std::vector<int> home(20, 0);
    // This time the home team has the late run, so the length must be found from either side's
    // innings.
    home[19] = 2;
    const picture twenty{
        .first_row = 10,
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "                    1 2 3 4 5 6 7 8 9 1011121314151617181920 │ R   H   E",
            "                    ─────────────────────────────────────────────────────",
            "Visitors            0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0    0   8   1",
            "",
            "Hosts               0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2    2   11  0",
        },
        .colours = {
            "                    W W W W W W W W W WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
            "W",
            "wwwwwwww            w w w w w w w w w w w w w w w w w w w w    w   w   w",
            "",
            "YYYYY               Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y    Y   YY  Y",
        }};
    // Drawn over the twelve-inning game, whose totals stood where innings 14 to 18 now go, so the
    // old figures have to be replaced.
    s = line(line_game({}, home, 0, 2));
    EXPECT_TRUE(shows(s, twenty));
    EXPECT_TRUE(shows(s, above_the_line_score));
}

// After inning 20, in columns 58-59, comes one blank and then the last inning's number in 61-62.
// That moves the line before the totals to 64, three columns further than in a twenty-inning game.
TEST_F(ScreensTest, TwentyThreeInningsShowTheFirstTwentyThenTheLastAlone) {
    std::vector<int> away(23, 0), home(23, 0);
    // Seven runs in a hidden inning for each team would be easy to spot if innings 21 or 22 were
    // drawn. The home team's go into index 21, which is inning 22.
    away[20] = 7;  // innings 21 and 22 are not shown
    home[21] = 7;
    // Index 22 is inning 23. Without this run the last inning with a score would be the 22nd.
    away[22] = 1;
    const picture expected{
        .first_row = 10,
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "                    1 2 3 4 5 6 7 8 9 1011121314151617181920 23 │ R   H   E",
            "                    ────────────────────────────────────────────────────────",
            "Visitors            0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  1    8   8   1",
            "",
            "Hosts               0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0    7   11  0",
        },
        .colours = {
            "                    W W W W W W W W W WWWWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWWWW",
            "W",
            "YYYYYYYY            Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y  Y    Y   Y   Y",
            "",
            "wwwww               w w w w w w w w w w w w w w w w w w w w  w    w   ww  w",
        }};
    // The totals include the hidden innings: 7 + 1 = 8 for the away team and 7 for the home team.
    const screen_image s = line(line_game(away, home, 8, 7));
    EXPECT_TRUE(shows(s, expected));
    EXPECT_TRUE(shows(s, above_the_line_score));
}

// An inning has two columns, one of them normally blank. Ten runs in the third fill 24-25, and the
// 0 of the fourth follows in 26, so 100 in the picture is a 10 and a 0. The colour row has three
// letters in a row there for the same reason.
TEST_F(ScreensTest, TenRunInningRunsStraightIntoTheNextInning) {
    const picture ten_runs{
        .first_row = 10,
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "                    1 2 3 4 5 6 7 8 9  │ R   H   E",
            "                    ───────────────────────────────",
            "Visitors            0 0 100 0 0 0 0 2    12  8   1",
            "",
            "Hosts               1 0 0 0 0 0 0 0 0    1   11  0",
        },
        .colours = {
            "                    W W W W W W W W W WWWWWWWWWWWWW",
            "W",
            "YYYYYYYY            Y Y YYY Y Y Y Y Y    YY  Y   Y",
            "",
            "wwwww               w w w w w w w w w    w   ww  w",
        }};
    // The away innings add up to 12, so the total has two digits as well and takes columns 41-42
    // without moving the hits in 45.
    screen_image s = line(line_game({0, 0, 10, 0, 0, 0, 0, 0, 2}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 12, 1));
    EXPECT_TRUE(shows(s, ten_runs));
    EXPECT_TRUE(shows(s, above_the_line_score));

    // Runs in the 49th inning make a 49-inning game.
    save_writer::box_score g = line_game({}, {}, 1, 0);
    // Written straight into the record, which saves building a list of 49 entries. The single run
    // has to be found past 48 innings without one.
    g.innings[49][0] = 1;
    // The layout is that of the 23-inning game with 49 as the number of the last inning, so the
    // width stops growing once a game has passed twenty innings.
    const picture longest{
        .first_row = 10,
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "                    1 2 3 4 5 6 7 8 9 1011121314151617181920 49 │ R   H   E",
            "                    ────────────────────────────────────────────────────────",
            "Visitors            0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  1    1   8   1",
            "",
            "Hosts               0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0    0   11  0",
        },
        .colours = {
            "                    W W W W W W W W W WWWWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWWWW",
            "W",
            "YYYYYYYY            Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y Y  Y    Y   Y   Y",
            "",
            "wwwww               w w w w w w w w w w w w w w w w w w w w  w    w   ww  w",
        }};
    s = line(g);
    EXPECT_TRUE(shows(s, longest));
    EXPECT_TRUE(shows(s, above_the_line_score));
}

}  // namespace
