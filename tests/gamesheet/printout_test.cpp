// The printed box score, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "gamesheet/printout.h"
#include "pc/script.h"
#include "tests/gamesheet/fixtures.h"

namespace {

using gamesheet_test::record_of;

// Adds spaces on the right up to width and never cuts, so a longer text comes back whole. The size
// check also keeps the unsigned subtraction from wrapping round to a huge count. pad("Hosts", 22)
// adds 17 spaces.
std::string pad(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Hand-built games go through record_of() into print_box_score(), and the captured printer text is
// compared with literals. GoogleTest builds a new fixture for each test, so the session member
// exists before SetUp() runs and lasts until the test body is done.
class PrintoutTest : public ::testing::Test {
protected:
    // tempstr is global and outlives a test. Without this, text left there by one test could
    // influence what the next one prints.
    void SetUp() override { std::memset(gamesheet::tempstr, 0, sizeof gamesheet::tempstr); }
    // Captured text piles up over the calls of a test, so its length is noted before printing and
    // only what lies beyond it is returned.
    std::string print(const save_writer::box_score& game) {
        const std::size_t before = pc::script::printed().size();
        print_box_score(record_of(game));
        return pc::script::printed().substr(before);
    }
    pc::script::session script;
};

// WholeGameByteForByte spells out this game's printout, so a changed figure here needs the same
// change there. The figures reach the awkward cases: two-digit at bats, averages too wide for
// their field, a pitcher without outs, and all three pitcher marks.
save_writer::box_score printed_game() {
    save_writer::box_score g;
    g.team_name = {"Visitors", "Hosts"};
    g.batter_count = {2, 1};
    auto& a = g.batting[0];
    a.name[0] = "Alpha Able";
    a.ab[0] = 4, a.r[0] = 1, a.h[0] = 2, a.rbi[0] = 1, a.doubles[0] = 1;
    a.name[1] = "Bravo Baker";
    a.ab[1] = 3, a.e[1] = 1, a.sb[1] = 1;
    // 0x55 is 85, a figure found nowhere in the expected text, so a printout that picked up this
    // field would fail the comparison.
    a.unread.fill(0x55);
    auto& h = g.batting[1];
    h.name[0] = "Charlie Cook";
    h.ab[0] = 12, h.r[0] = 2, h.h[0] = 3, h.rbi[0] = 4, h.hr[0] = 1, h.doubles[0] = 1, h.triples[0] = 1, h.sb[0] = 2;

    // The counts decide how many lines appear, not the names: nine home pitchers are named below,
    // but a count of 8 leaves the ninth off the paper.
    g.pitcher_count = {3, 8};
    auto& ap = g.pitching[0];
    // The average is earned runs times nine over innings: 2 * 9 / 6 = 3.00. Runs (3) and earned
    // runs (2) differ so that swapped columns would show.
    ap.name[0] = "Away Starter", ap.ip[0] = 6.0F, ap.er[0] = 2, ap.r[0] = 3, ap.h[0] = 5, ap.bb[0] = 2, ap.so[0] = 7;
    ap.win[0] = 1, ap.save[0] = 1;  // only (W) is printed
    ap.name[1] = "Away Reliever", ap.ip[1] = 6.9999F, ap.h[1] = 1, ap.so[1] = 2, ap.save[1] = 1;
    // Two earned runs without an out leave nothing to divide by, so X.XX is expected in place of a
    // number.
    ap.name[2] = "Away Closer", ap.ip[2] = 0.0F, ap.er[2] = 2, ap.r[2] = 2, ap.h[2] = 1, ap.bb[2] = 1;
    auto& hp = g.pitching[1];
    // 19/3 is 6.3333 innings, printed as 6.1 (six innings and one out); the average is 4 * 9 /
    // 6.3333 = 5.68.
    hp.name[0] = "Home Starter", hp.ip[0] = 19.0F / 3.0F, hp.er[0] = 4, hp.r[0] = 4, hp.h[0] = 6, hp.bb[0] = 3;
    hp.so[0] = 5, hp.loss[0] = 1;
    // 5 * 9 / (2/3) = 67.50 takes all five places of the average, so no space is left after the
    // bar.
    hp.name[1] = "Home Two", hp.ip[1] = 2.0F / 3.0F, hp.er[1] = 5, hp.r[1] = 5, hp.h[1] = 3, hp.bb[1] = 1;
    // 5 * 9 / (1/3) = 135.00 needs six places and pushes the rest of its line one column to the
    // right.
    hp.name[2] = "Home Three", hp.ip[2] = 1.0F / 3.0F, hp.er[2] = 5, hp.r[2] = 5, hp.h[2] = 2, hp.bb[2] = 2;
    hp.so[2] = 1;
    const char* more[] = {"Home Four", "Home Five", "Home Six", "Home Seven", "Home Eight"};
    for (int j = 3; j < 8; ++j) hp.name[j] = more[j - 3], hp.ip[j] = 1.0F, hp.so[j] = 1;
    hp.name[8] = "Not Listed";

    const int away[] = {1, 0, 0, 2, 0, 0, 1, 0, 1};
    const int home[] = {0, 0, 0, 0, 4, 0, 0, 0, 0};
    // Inning n is stored at index n, while the two arrays start at 0, hence n - 1. They add up to
    // 5 and 4, the totals set in runs.
    for (int n = 1; n <= 9; ++n) g.innings[n] = {static_cast<std::uint8_t>(away[n - 1]), static_cast<std::uint8_t>(home[n - 1])};
    g.runs = {5, 4};
    // Totals come from their own fields and are not summed from the batters: the away batters
    // above have 2 hits and 1 error, yet the line score is expected to show 7 and 0.
    g.hits = {7, 9};
    g.errors = {0, 2};
    return g;
}

const std::string away_batter_header = "\nAway Batter                     | ab | r | h |rbi| hr| 2b| 3b| sb| e";
const std::string home_batter_header = "\nHome Batter                     | ab | r | h |rbi| hr| 2b| 3b| sb| e";
const std::string batter_dashes = "\n-----------                     -------------------------------------";
// Besides being expected text, the pitcher headers are what pitcher_lines() searches for; the
// words Away and Home make it find the right team.
const std::string away_pitcher_header = "\nAway Pitcher                     |  era |  ip  | r | er| h | bb| so ";
const std::string home_pitcher_header = "\nHome Pitcher                     |  era |  ip  | r | er| h | bb| so ";
const std::string pitcher_dashes = "\n------------                     -----------------------------------";

TEST_F(PrintoutTest, WholeGameByteForByte) {
    // A line feed opens each line instead of closing it, so the text ends in the space after the
    // last total. The rule under the innings is 18 dashes, two for each of nine innings, plus 13
    // for the totals.
    const std::string expected =
        "\n" + pad("Visitors", 22) + " Away Team (against the Hosts)" + away_batter_header + batter_dashes +
        "\n" + pad("Alpha Able", 32) + "|  4 | 1 | 2 | 1 | 0 | 1 | 0 | 0 | 0" +
        "\n" + pad("Bravo Baker", 32) + "|  3 | 0 | 0 | 0 | 0 | 0 | 0 | 1 | 1" +
        "\n" + away_pitcher_header + pitcher_dashes +
        "\n" + pad("Away Starter", 28) + "(W)  | 3.00 |  6.0 | 3 | 2 | 5 | 2 | 7" +
        "\n" + pad("Away Reliever", 28) + "(SV) | 0.00 |  7.0 | 0 | 0 | 1 | 0 | 2" +
        "\n" + pad("Away Closer", 28) + "     | X.XX |  0.0 | 2 | 2 | 1 | 1 | 0" +
        "\n\n\n" +
        "\n" + pad("Hosts", 22) + " Home Team (against the Visitors)" + home_batter_header + batter_dashes +
        "\n" + pad("Charlie Cook", 32) + "| 12 | 2 | 3 | 4 | 1 | 1 | 1 | 2 | 0" +
        "\n" + home_pitcher_header + pitcher_dashes +
        "\n" + pad("Home Starter", 28) + "(L)  | 5.68 |  6.1 | 4 | 4 | 6 | 3 | 5" +
        "\n" + pad("Home Two", 28) + "     |67.50 |  0.2 | 5 | 5 | 3 | 1 | 0" +
        "\n" + pad("Home Three", 28) + "     |135.00 |  0.1 | 5 | 5 | 2 | 2 | 1" +
        "\n" + pad("Home Four", 28) + "     | 0.00 |  1.0 | 0 | 0 | 0 | 0 | 1" +
        "\n" + pad("Home Five", 28) + "     | 0.00 |  1.0 | 0 | 0 | 0 | 0 | 1" +
        "\n" + pad("Home Six", 28) + "     | 0.00 |  1.0 | 0 | 0 | 0 | 0 | 1" +
        "\n" + pad("Home Seven", 28) + "     | 0.00 |  1.0 | 0 | 0 | 0 | 0 | 1" +
        "\n" + pad("Home Eight", 28) + "     | 0.00 |  1.0 | 0 | 0 | 0 | 0 | 1" +
        "\n\n\n" +
        "\n                     1 2 3 4 5 6 7 8 9 | R   H   E " +
        "\n                    ------------------" + "-------------" +
        "\n" + pad("Visitors", 20) + " 1 0 0 2 0 0 1 0 1   5   7   0 " +
        "\n\n" + pad("Hosts", 20) + " 0 0 0 0 4 0 0 0 0   4   9   2 ";
    EXPECT_EQ(print(printed_game()), expected);
}

TEST_F(PrintoutTest, PrintoutsInARowEachStartOnANewLine) {
    const std::string once = print(printed_game());
    const std::string twice = print(printed_game());
    // The second printout must not depend on anything the first one left behind, tempstr included.
    EXPECT_EQ(twice, once);
    EXPECT_EQ(pc::script::printed(), once + once);
    EXPECT_EQ(once.front(), '\n');
    EXPECT_NE(once.back(), '\n');
}

// The pitcher lines of a printout, without their leading line feed.
std::vector<std::string> pitcher_lines(const std::string& printout, const std::string& header) {
    std::vector<std::string> lines;
    // Searching for header and dashes together lands on the real table. If they are missing the
    // list stays empty, and the callers' size checks then fail.
    std::size_t at = printout.find(header + pitcher_dashes);
    if (at == std::string::npos) return lines;
    at += header.size() + pitcher_dashes.size();
    // at stays on the line feed that opens the next line. Two feeds in a row mean a blank line and
    // so the end of the list, which for a team without pitchers comes at once.
    while (printout.compare(at, 2, "\n\n") != 0) {
        const std::size_t end = printout.find('\n', at + 1);
        lines.push_back(printout.substr(at + 1, end - at - 1));
        at = end;
    }
    return lines;
}

TEST_F(PrintoutTest, InningsAreRoundedToThirdsWithTheirOwnThresholds) {
    const struct {
        float ip;
        const char* printed;
    } cases[] = {{6.3333F, "6.1"},  {6.6667F, "6.2"}, {6.9999F, "7.0"}, {7.0F, "7.0"},   {0.0F, "0.0"},
                 {0.1999F, "0.0"},  {0.2F, "0.1"},    {0.4499F, "0.1"}, {0.45F, "0.2"},  {0.95F, "1.0"}};
    save_writer::box_score g;
    g.pitcher_count = {10, 0};
    for (int j = 0; j < 10; ++j) g.pitching[0].ip[j] = cases[j].ip;
    const auto lines = pitcher_lines(print(g), away_pitcher_header);
    ASSERT_EQ(lines.size(), 10U);
    // Column 43 follows from the line layout: 28 for the name, 5 for the mark, the bar in 33, the
    // average up to 38, the next bar in 40 and two spaces. Three characters suffice because the
    // values stay below ten.
    for (int j = 0; j < 10; ++j) EXPECT_EQ(lines[j].substr(43, 3), cases[j].printed) << cases[j].ip;
    // The screen's own rule shows 6.9999 as 6.2 and 0.95 as 0.2; paper counts them as whole innings.
}

TEST_F(PrintoutTest, TwentyThreeInningsPrintTheFirstTwentyThenTheLastInItsOwnField) {
    save_writer::box_score g;
    g.team_name = {"Visitors", "Hosts"};
    g.innings[1] = {1, 0};
    g.innings[21] = {5, 5};  // not printed
    // A run in inning 23 is what makes the game 23 innings long. The away total of 7 set below
    // still includes the 5 runs of the unprinted inning 21.
    g.innings[23] = {1, 0};
    g.runs = {7, 5};
    g.hits = {12, 10};
    g.errors = {1, 1};
    const std::string out = print(g);
    // The rule is 40 dashes for twenty innings of two columns, 3 for the separate last inning and
    // 13 for the totals.
    const std::string expected_tail =
        "\n                     1 2 3 4 5 6 7 8 91011121314151617181920 23 | R   H   E "
        "\n                    " + std::string(40 + 3 + 13, '-') +
        "\n" + pad("Visitors", 20) + " 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  1   7  12   1 " +
        "\n\n" + pad("Hosts", 20) + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0   5  10   1 ";
    // Must stop the test here, since the unsigned subtraction below would wrap if the printout
    // were shorter than the tail.
    ASSERT_GE(out.size(), expected_tail.size());
    EXPECT_EQ(out.substr(out.size() - expected_tail.size()), expected_tail);
    EXPECT_EQ(out.substr(out.size() - expected_tail.size() - 3, 3), "\n\n\n");
}

TEST_F(PrintoutTest, DamagedRecordPrintsBoundedLines) {
    save_writer::box_score g;
    g.team_name = {std::string(20, 'V'), std::string(20, 'H')};  // no NUL in either field
    // Counts beyond the table are expected to be cut to 14 batters and 10 pitchers a side, as the
    // checks at the end confirm.
    g.batter_count = {255, 15};
    g.pitcher_count = {200, 11};
    // A different letter for each name makes it visible when one name runs on into the next; the
    // fourteenth is 'A' + 13 = 'N'.
    for (int i = 0; i < 14; ++i) g.batting[0].name[i] = std::string(30, static_cast<char>('A' + i));
    g.batting[0].ab[13] = 255;
    auto& p = g.pitching[0];
    for (int j = 0; j < 10; ++j) p.name[j] = std::string(30, static_cast<char>('a' + j));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Slot by slot with er below: not a number gives dashes, endless innings stop at 65535.0, and
    // a tiny fraction caps the average at 10000.00. Innings below zero count as no outs, so the
    // average is 0.00 without earned runs and X.XX with one.
    p.ip = {nan, inf, 1e-40F, -6.3333F, 1e30F, -inf, 2.0F, 0.0F, 0.0F, 0.0F};
    p.er = {4, 4, 9, 0, 255, 1, 0, 0, 0, 0};
    p.win[9] = 1;
    const std::string out = print(g);

    const std::string heading = "\n" + std::string(20, 'V') + "   Away Team (against the " + std::string(20, 'H') + ")";
    // One character more than the heading is compared, so that nothing may follow the closing
    // bracket.
    EXPECT_EQ(out.substr(0, heading.size() + 1), heading + "\n");
    const auto lines = pitcher_lines(out, away_pitcher_header);
    ASSERT_EQ(lines.size(), 10U);
    const std::string expected[] = {
        std::string(30, 'a') + "     | -.-- |  -.- | 0 | 4 | 0 | 0 | 0",
        std::string(30, 'b') + "     | 0.00 |  65535.0 | 0 | 4 | 0 | 0 | 0",
        std::string(30, 'c') + "     |10000.00 |  0.0 | 0 | 9 | 0 | 0 | 0",
        std::string(30, 'd') + "     | 0.00 |  -6.1 | 0 | 0 | 0 | 0 | 0",
        std::string(30, 'e') + "     | 0.00 |  65535.0 | 0 |255 | 0 | 0 | 0",
        std::string(30, 'f') + "     | X.XX |  -65535.0 | 0 | 1 | 0 | 0 | 0",
        std::string(30, 'g') + "     | 0.00 |  2.0 | 0 | 0 | 0 | 0 | 0",
    };
    for (int j = 0; j < 7; ++j) EXPECT_EQ(lines[j], expected[j]) << j;
    EXPECT_EQ(lines[9], std::string(30, 'j') + "(W)  | 0.00 |  0.0 | 0 | 0 | 0 | 0 | 0");
    EXPECT_EQ(pitcher_lines(out, home_pitcher_header).size(), 10U);

    // Every batter slot and no more, and no line longer than a printer's 80 columns.
    std::istringstream text(out);
    std::string line;
    int batters = 0;
    while (std::getline(text, line)) {
        EXPECT_LE(line.size(), 80U) << line;
        // Batter rows have their bar in column 32. Pitcher rows have it further right, in 33 or,
        // after a 30-letter name, in 35. The column header shares column 32 and is left out by its
        // word Batter at position 5.
        if (line.size() > 32 && line[32] == '|' && line.find("Batter") != 5) ++batters;
    }
    // The at-bat field holds two digits, so 255 widens the fourteenth row by one column instead of
    // losing a digit.
    EXPECT_NE(out.find("\n" + std::string(30, 'N') + "  | 255 | 0 |"), std::string::npos);
    EXPECT_EQ(batters, 14 + 14);
}

}  // namespace
