// The box score screen and the line score screen, cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "gamesheet/screens.h"
#include "pc/script.h"
#include "screen/screen.h"
#include "tests/gamesheet/fixtures.h"

namespace {

using gamesheet_test::record_of;
using gamesheet_test::shown_row;
using pc::script::attr;
using pc::script::screen_image;

// An 80-column row of cleared cells ('~') with texts put in at their columns.
struct row_picture {
    std::string cells = std::string(80, '~');
    row_picture& at(int column, const std::string& text) {
        const auto from = static_cast<std::size_t>(column);
        if (cells.size() < from + text.size()) cells.resize(from + text.size(), '~');
        std::copy(text.begin(), text.end(), cells.begin() + column);
        return *this;
    }
};

const std::string batter_rule = "                                |    |   |   |   |   |   |   |   |  ";
const std::string pitcher_rule = "                                |     |      |   |   |   |   |   ";

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        init_screen();
        std::memset(tempstr, 0, sizeof tempstr);
    }
    screen_image box(const savefile::box_score& game, std::int16_t side) {
        display_box_score(record_of(game), side);
        return pc::script::now();
    }
    screen_image line(const savefile::box_score& game) {
        display_line_score(record_of(game));
        return pc::script::now();
    }
    pc::script::session script;
};

void expect_attributes(const screen_image& s, int row, int from, int to, int attribute) {
    for (int column = from; column <= to; ++column)
        EXPECT_EQ(attr(s, column, row), attribute) << "column " << column << ", row " << row;
}

// ---- Box score screen -----------------------------------------------------------------------

savefile::box_score fourteen_batters() {
    savefile::box_score g;
    g.team_name = {"Visitors", "Hosts"};
    g.batter_count = {14, 9};
    for (int i = 0; i < 14; ++i) {
        auto& b = g.batting[0];
        b.name[i] = "Batter " + std::to_string(i + 1);
        b.ab[i] = static_cast<std::uint8_t>(i + 1);  // two digits from the tenth batter on
        b.r[i] = static_cast<std::uint8_t>(i % 3);
        b.h[i] = static_cast<std::uint8_t>(i % 4);
        b.rbi[i] = static_cast<std::uint8_t>(i % 5);
        b.doubles[i] = 1;
        b.triples[i] = 2;
        b.hr[i] = 3;
        b.sb[i] = static_cast<std::uint8_t>(i == 13 ? 12 : 0);
        b.e[i] = static_cast<std::uint8_t>(i == 0 ? 1 : 0);
        b.unread[i] = 0xEE;
    }
    g.batting[1].name[0] = "Home Lead-Off";
    g.batting[1].ab[0] = 5;
    return g;
}

TEST_F(ScreensTest, FourteenBattersFillRowsTwoToFifteenUnderTheirHeader) {
    const screen_image s = box(fourteen_batters(), 0);
    EXPECT_EQ(shown_row(s, 0),
              row_picture{}.at(0, "Visitors").at(25, "Away Team (against the ").at(48, "Hosts)").cells);
    expect_attributes(s, 0, 0, 7, 10);
    expect_attributes(s, 0, 25, 47, 12);
    expect_attributes(s, 0, 48, 53, 12);
    EXPECT_EQ(shown_row(s, 1),
              row_picture{}.at(0, "Away Batter                     | ab | r | h |rbi| hr| 2b| 3b| sb| e ").cells);
    expect_attributes(s, 1, 0, 68, 15);

    const savefile::box_score game = fourteen_batters();
    const auto& b = game.batting[0];
    for (int i = 0; i < 14; ++i) {
        const int row = 2 + i;
        row_picture expected;
        expected.at(0, batter_rule).at(0, b.name[i]);
        const struct {
            int column, value;
        } figures[] = {{35, b.ab[i]}, {39, b.r[i]},       {43, b.h[i]},       {47, b.rbi[i]}, {51, b.hr[i]},
                       {55, b.doubles[i]}, {59, b.triples[i]}, {63, b.sb[i]}, {67, b.e[i]}};
        for (const auto& f : figures) expected.at(f.column, std::to_string(f.value));
        EXPECT_EQ(shown_row(s, row), expected.cells) << "batter " << i + 1;
        const int name_end = static_cast<int>(b.name[i].size()) - 1;
        expect_attributes(s, row, 0, name_end, 11);
        expect_attributes(s, row, name_end + 1, 31, 15);
        for (int bar : {32, 37, 41, 45, 49, 53, 57, 61, 65}) expect_attributes(s, row, bar, bar, 15);
        expect_attributes(s, row, 35, 35, 11);
        expect_attributes(s, row, 67, 67, 11);
    }
    // Two-digit at bats fill columns 35-36 and leave the line in column 37.
    EXPECT_EQ(pc::script::text(s, 35, 15, 3), "14\xB3");
    EXPECT_EQ(attr(s, 36, 15), 11);
    EXPECT_EQ(attr(s, 37, 15), 15);
    EXPECT_EQ(pc::script::text(s, 63, 15, 2), "12");
    for (int row : {16, 17}) EXPECT_EQ(shown_row(s, row), std::string(80, '~')) << row;
    EXPECT_EQ(shown_row(s, 18),
              row_picture{}.at(0, "Away Pitcher                    | era |  ip  | r | er| h | bb| so ").cells);
    expect_attributes(s, 18, 0, 65, 15);
    for (int row = 19; row < 25; ++row) EXPECT_EQ(shown_row(s, row), std::string(80, '~')) << row;
}

TEST_F(ScreensTest, HomeSideShowsTheHomeLinesAgainstTheAwayTeam) {
    for (const std::int16_t side : {std::int16_t{1}, std::int16_t{-3}}) {  // any side but 0 is the home side
        const screen_image s = box(fourteen_batters(), side);
        EXPECT_EQ(shown_row(s, 0),
                  row_picture{}.at(0, "Hosts").at(25, "Home Team (against the ").at(48, "Visitors)").cells);
        EXPECT_EQ(shown_row(s, 1),
                  row_picture{}.at(0, "Home Batter                     | ab | r | h |rbi| hr| 2b| 3b| sb| e ").cells);
        EXPECT_EQ(shown_row(s, 2),
                  row_picture{}.at(0, batter_rule).at(0, "Home Lead-Off").at(35, "5").at(39, "0").at(43, "0")
                      .at(47, "0").at(51, "0").at(55, "0").at(59, "0").at(63, "0").at(67, "0").cells);
        for (int row = 3; row <= 10; ++row)  // batters 2-9 have empty names and zero figures
            EXPECT_EQ(shown_row(s, row), row_picture{}.at(0, batter_rule).at(35, "0").at(39, "0").at(43, "0")
                                             .at(47, "0").at(51, "0").at(55, "0").at(59, "0").at(63, "0")
                                             .at(67, "0").cells);
        EXPECT_EQ(shown_row(s, 11), std::string(80, '~'));
        EXPECT_EQ(shown_row(s, 18),
                  row_picture{}.at(0, "Home Pitcher                    | era |  ip  | r | er| h | bb| so ").cells);
    }
}

savefile::box_score ten_pitchers() {
    savefile::box_score g;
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
        p.r[j] = static_cast<std::uint8_t>(lines[j].er + (j == 1 ? 1 : 0));
        p.h[j] = static_cast<std::uint8_t>(j);
        p.bb[j] = static_cast<std::uint8_t>(j == 0 ? 11 : 1);
        p.so[j] = static_cast<std::uint8_t>(j + 2);
    }
    p.loss[0] = 1;
    p.win[2] = 1;
    p.win[5] = 1;
    p.save[5] = 1;
    p.loss[4] = 1;
    p.win[4] = 1;  // (L) written over (W)
    return g;
}

TEST_F(ScreensTest, SixOfTenPitchersWithTheirAveragesAndMarks) {
    const screen_image s = box(ten_pitchers(), 0);
    auto row = [](const char* name) { return row_picture{}.at(0, pitcher_rule).at(0, name); };
    const std::string expected[6] = {
        row("Five In One Out").at(27, "(L)").at(33, "135.00").at(40, "0.1").at(47, "5").at(51, "5").at(55, "0")
            .at(59, "11").at(63, "2").cells,
        row("Two In Five Outs").at(33, "10.80").at(40, "1.2").at(47, "3").at(51, "2").at(55, "1").at(59, "1")
            .at(63, "3").cells,
        row("One In Three Outs").at(27, "(W)").at(34, "9.00").at(40, "1.0").at(47, "1").at(51, "1").at(55, "2")
            .at(59, "1").at(63, "4").cells,
        row("Runs Without Outs").at(33, "X.XX").at(40, "0.0").at(47, "3").at(51, "3").at(55, "3").at(59, "1")
            .at(63, "5").cells,
        row("Nothing At All").at(27, "(L)").at(34, "0.00").at(40, "0.0").at(47, "0").at(51, "0").at(55, "4")
            .at(59, "1").at(63, "6").cells,
        row("Win And Save").at(26, "(SV)").at(34, "0.00").at(40, "2.0").at(47, "0").at(51, "0").at(55, "5")
            .at(59, "1").at(63, "7").cells,
    };
    for (int j = 0; j < 6; ++j) EXPECT_EQ(shown_row(s, 19 + j), expected[j]) << "pitcher " << j + 1;
    for (int j = 0; j < 6; ++j) {
        const int r = 19 + j;
        for (int bar : {32, 45, 49, 53, 57, 61}) expect_attributes(s, r, bar, bar, 15);
        expect_attributes(s, r, 40, 42, 11);
        expect_attributes(s, r, 63, 63, 11);
    }
    expect_attributes(s, 19, 0, 14, 11);
    expect_attributes(s, 19, 27, 29, 14);
    expect_attributes(s, 19, 33, 38, 11);  // the ERA covers the line in column 38
    expect_attributes(s, 20, 33, 37, 11);
    expect_attributes(s, 20, 38, 38, 15);
    expect_attributes(s, 21, 33, 33, 15);
    expect_attributes(s, 21, 34, 37, 11);
    expect_attributes(s, 22, 33, 36, 11);
    expect_attributes(s, 24, 26, 29, 14);
    for (int r = 0; r < 25; ++r)
        EXPECT_EQ(pc::script::row_text(s, r).find("Arm"), std::string::npos) << "pitchers 7-10 are not shown";

    // Seven, eight or nine pitchers show the same six rows.
    for (const std::uint8_t count : {7, 8, 9}) {
        savefile::box_score fewer = ten_pitchers();
        fewer.pitcher_count[0] = count;
        EXPECT_EQ(box(fewer, 0), s) << int{count};
    }
}

TEST_F(ScreensTest, DamagedCountsNamesAndInningsStayInsideTheirFields) {
    savefile::box_score g = fourteen_batters();
    g.batter_count = {255, 15};
    g.pitcher_count = {11, 255};
    g.team_name = {std::string(20, 'V'), std::string(20, 'H')};  // no NUL in either field
    g.batting[0].name[0] = std::string(30, 'N');                  // runs on into the next name's bytes
    auto& p = g.pitching[0];
    for (int j = 0; j < 10; ++j) p.name[j] = std::string(30, static_cast<char>('a' + j));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    p.ip = {nan, inf, 1e-40F, -2.3333F, 1e30F, -inf, 0, 0, 0, 0};
    p.er = {4, 4, 9, 4, 255, 1, 0, 0, 0, 0};
    const screen_image s = box(g, 0);

    EXPECT_EQ(shown_row(s, 0), row_picture{}
                                   .at(0, std::string(20, 'V'))
                                   .at(25, "Away Team (against the ")
                                   .at(48, std::string(20, 'H') + ")")
                                   .cells);
    EXPECT_EQ(shown_row(s, 2).substr(0, 33), std::string(30, 'N') + "  |");
    EXPECT_EQ(shown_row(s, 15).substr(0, 9), "Batter 14");
    for (int row : {16, 17}) EXPECT_EQ(shown_row(s, row), std::string(80, '~'));

    auto row = [](char letter) { return row_picture{}.at(0, pitcher_rule).at(0, std::string(30, letter)); };
    const std::string expected[6] = {
        // Innings that are not a number give no average.
        row('a').at(34, "-.--").at(40, "-.-").at(47, "0").at(51, "4").at(55, "0").at(59, "0").at(63, "0").cells,
        // Endless innings: no earned runs per inning; a counter's worth of innings.
        row('b').at(34, "0.00").at(40, "65535.0").at(47, "0").at(51, "4").at(55, "0").at(59, "0").at(63, "0").cells,
        // Earned runs in a vanishing fraction of an inning: the average is capped at 10000.00,
        // and the innings take their own field back from column 40.
        row('c').at(33, "10000.00").at(40, "0.0").at(47, "0").at(51, "9").at(55, "0").at(59, "0").at(63, "0").cells,
        // Negative innings count as no outs.
        row('d').at(33, "X.XX").at(40, "-2.1").at(47, "0").at(51, "4").at(55, "0").at(59, "0").at(63, "0").cells,
        row('e').at(34, "0.00").at(40, "65535.0").at(47, "0").at(51, "255").at(55, "0").at(59, "0").at(63, "0").cells,
        row('f').at(33, "X.XX").at(40, "-65535.0").at(47, "0").at(51, "1").at(55, "0").at(59, "0").at(63, "0").cells,
    };
    for (int j = 0; j < 6; ++j) EXPECT_EQ(shown_row(s, 19 + j), expected[j]) << "pitcher " << j + 1;
}

// ---- Line score screen ----------------------------------------------------------------------

// A game of `last` innings: the away side scores inning by inning from `away`, the home side
// from `home` (missing innings are 0), with totals as given.
savefile::box_score line_game(const std::vector<int>& away, const std::vector<int>& home, int runs0, int runs1) {
    savefile::box_score g;
    g.team_name = {"Visitors", "Hosts"};
    for (std::size_t n = 0; n < away.size(); ++n) g.innings[n + 1][0] = static_cast<std::uint8_t>(away[n]);
    for (std::size_t n = 0; n < home.size(); ++n) g.innings[n + 1][1] = static_cast<std::uint8_t>(home[n]);
    g.innings[0] = {99, 99};  // inning 0 is never shown
    g.runs = {static_cast<std::uint8_t>(runs0), static_cast<std::uint8_t>(runs1)};
    g.hits = {8, 11};
    g.errors = {1, 0};
    return g;
}

TEST_F(ScreensTest, NineInningLineScoreWithTheWinnersRowInYellow) {
    const screen_image s = line(line_game({0, 1, 0, 0, 2, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 3, 0, 1, 0}, 4, 5));
    EXPECT_EQ(shown_row(s, 10), row_picture{}.at(20, "1~2~3~4~5~6~7~8~9").at(38, " | R   H   E ").cells);
    EXPECT_EQ(shown_row(s, 11), row_picture{}.at(20, std::string(18 + 13, '-')).cells);
    EXPECT_EQ(shown_row(s, 12),
              row_picture{}.at(0, "Visitors").at(20, "0~1~0~0~2~0~0~0~1").at(41, "4").at(45, "8").at(49, "1").cells);
    EXPECT_EQ(shown_row(s, 13), std::string(80, '~'));
    EXPECT_EQ(shown_row(s, 14),
              row_picture{}.at(0, "Hosts").at(20, "1~0~0~0~0~3~0~1~0").at(41, "5").at(45, "11").at(49, "0").cells);
    for (int column : {0, 7, 20, 36, 41, 45, 49}) EXPECT_EQ(attr(s, column, 12), 7) << column;
    for (int column : {0, 4, 20, 36, 41, 45, 46, 49}) EXPECT_EQ(attr(s, column, 14), 14) << column;
    expect_attributes(s, 10, 38, 50, 15);
    expect_attributes(s, 11, 20, 50, 15);
    for (int column = 20; column <= 36; column += 2) EXPECT_EQ(attr(s, column, 10), 15);
    for (int row : {0, 9, 15, 24}) EXPECT_EQ(shown_row(s, row), std::string(80, '~')) << row;
}

TEST_F(ScreensTest, AwayWinAndTieBothShowTheAwayRowInYellow) {
    for (const auto& [r0, r1] : {std::pair{5, 4}, std::pair{3, 3}}) {
        const screen_image s = line(line_game({r0}, {r1}, r0, r1));
        EXPECT_EQ(attr(s, 0, 12), 14);
        EXPECT_EQ(attr(s, 20, 12), 14);
        EXPECT_EQ(attr(s, 41, 12), 14);
        EXPECT_EQ(attr(s, 0, 14), 7);
        EXPECT_EQ(attr(s, 20, 14), 7);
        EXPECT_EQ(attr(s, 41, 14), 7);
    }
}

TEST_F(ScreensTest, ExtraInningsUpToTwentyAreAllShown) {
    // Twelve innings whose only extra run came in the twelfth.
    std::vector<int> away(12, 0);
    away[11] = 1;
    screen_image s = line(line_game(away, {}, 1, 0));
    EXPECT_EQ(shown_row(s, 10), row_picture{}.at(20, "1~2~3~4~5~6~7~8~9~101112").at(44, " | R   H   E ").cells);
    EXPECT_EQ(shown_row(s, 11), row_picture{}.at(20, std::string(24 + 13, '-')).cells);
    EXPECT_EQ(shown_row(s, 12), row_picture{}.at(0, "Visitors").at(20, "0~0~0~0~0~0~0~0~0~0~0~1").at(47, "1")
                                    .at(51, "8").at(55, "1").cells);

    // Twenty innings.
    std::vector<int> home(20, 0);
    home[19] = 2;
    s = line(line_game({}, home, 0, 2));
    EXPECT_EQ(shown_row(s, 10),
              row_picture{}.at(20, "1~2~3~4~5~6~7~8~9~1011121314151617181920").at(60, " | R   H   E ").cells);
    EXPECT_EQ(shown_row(s, 14), row_picture{}.at(0, "Hosts").at(20, "0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~2")
                                    .at(63, "2").at(67, "11").at(71, "0").cells);
    EXPECT_EQ(attr(s, 58, 14), 14);
}

TEST_F(ScreensTest, TwentyThreeInningsShowTheFirstTwentyThenTheLastAlone) {
    std::vector<int> away(23, 0), home(23, 0);
    away[20] = 7;  // innings 21 and 22 are not shown
    home[21] = 7;
    away[22] = 1;
    const screen_image s = line(line_game(away, home, 8, 7));
    EXPECT_EQ(shown_row(s, 10),
              row_picture{}.at(20, "1~2~3~4~5~6~7~8~9~1011121314151617181920").at(61, "23").at(63, " | R   H   E ")
                  .cells);
    EXPECT_EQ(shown_row(s, 11), row_picture{}.at(20, std::string(40, '-')).at(60, std::string(3 + 13, '-')).cells);
    EXPECT_EQ(shown_row(s, 12), row_picture{}.at(0, "Visitors").at(20, "0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0")
                                    .at(61, "1").at(66, "8").at(70, "8").at(74, "1").cells);
    EXPECT_EQ(shown_row(s, 14), row_picture{}.at(0, "Hosts").at(20, "0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0~0")
                                    .at(61, "0").at(66, "7").at(70, "11").at(74, "0").cells);
    expect_attributes(s, 11, 60, 62, 15);
    EXPECT_EQ(attr(s, 59, 11), 15);
    EXPECT_EQ(attr(s, 61, 12), 14);
    EXPECT_EQ(attr(s, 61, 14), 7);
}

TEST_F(ScreensTest, TenRunInningRunsStraightIntoTheNextInning) {
    const screen_image s = line(line_game({0, 0, 10, 0, 0, 0, 0, 0, 2}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 12, 1));
    EXPECT_EQ(shown_row(s, 12).substr(20, 18), "0~0~100~0~0~0~0~2~");
    // Runs in the 49th inning make a 49-inning game.
    savefile::box_score g = line_game({}, {}, 1, 0);
    g.innings[49][0] = 1;
    const screen_image longest = line(g);
    EXPECT_EQ(pc::script::text(longest, 61, 10, 2), "49");
    EXPECT_EQ(pc::script::text(longest, 61, 12, 1), "1");
}

}  // namespace
