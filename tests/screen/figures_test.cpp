// The figures' texts where the screen and the printouts write a figure differently, and the texts
// no cell writer draws by itself (games behind, a box score line's ERA). The screen's forms are
// held to the cells the screen draws in screen_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screen/figures.h"

namespace {

TEST(Figures, InningsOnTheScreenAndOnPaper) {
    const float inf = std::numeric_limits<float>::infinity();
    // The outs follow the point, so the digit after it is 0, 1 or 2. The screen drops whole digits
    // past the third, not rounding: 1234.3334 shows as 123.1, while paper keeps 1234.1. The bound
    // of 65535.0 is written in full on both. At a float's 0.6 the screen counts two outs and paper
    // one.
    const struct {
        float innings;
        const char* screen;
        const char* printout;
    } cases[] = {
        {6.3333F, "6.1", "6.1"},          {6.6667F, "6.2", "6.2"},        {12.5F, "12.1", "12.1"},
        {999.9F, "999.2", "999.2"},       {1234.3334F, "123.1", "1234.1"}, {56789.7F, "567.2", "56789.2"},
        {0.6F, "0.2", "0.1"},             {0.3F, "0.1", "0.0"},            // a float's 0.6 and 0.3
        {65536.0F, "65535.0", "65535.0"}, {inf, "65535.0", "65535.0"},    {-6.6667F, "-6.2", "-6.2"},
        {std::nanf(""), "-.-", "-.-"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(innings_text(c.innings, innings_form::screen).text, c.screen) << c.innings;
        EXPECT_STREQ(innings_text(c.innings, innings_form::printout).text, c.printout) << c.innings;
    }
}

TEST(Figures, PercentagesRoundedOnTheScreenCutOnPaper) {
    // 9 / 14 is .64285..., rounded to .643 on the screen and cut to .642 on paper. Rounding can
    // also carry into the whole part: .9996 becomes 1.000 on the screen but stays .999 on paper.
    const struct {
        float pct;
        const char* screen;
        const char* printout;
    } cases[] = {
        {2.0F / 3.0F, ".667", ".666"}, {0.0F, ".000", ".000"}, {1.0F, "1.000", "1.000"},
        {0.9996F, "1.000", ".999"},    {0.05F, ".050", ".050"}, {9.0F / 14.0F, ".643", ".642"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(percentage_text(c.pct, percentage_form::screen).text, c.screen) << c.pct;
        EXPECT_STREQ(percentage_text(c.pct, percentage_form::printout).text, c.printout) << c.pct;
    }
}

TEST(Figures, ARateBelowOneReadsAsAnAverageAndFromOneKeepsItsWholePart) {
    // The zero before the point is left out below one, also behind a minus sign: -.250. Anything
    // too large, infinity included, is bounded to 10000.000, and NaN has a text of its own.
    const struct {
        float rate;
        const char* text;
    } cases[] = {
        {0.8504F, ".850"}, {0.9996F, "1.000"}, {1.0F, "1.000"},  {1.0504F, "1.050"},   {1.1855F, "1.186"},
        {2.5F, "2.500"},   {12.3456F, "12.346"}, {-1.25F, "-1.250"}, {-0.25F, "-.250"}, {1e30F, "10000.000"},
        {std::numeric_limits<float>::infinity(), "10000.000"}, {std::nanf(""), ".---"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(rate_text(c.rate).text, c.text) << c.rate;
        // The two texts must agree only between -1 and 1. NaN fails both comparisons, so it is not
        // compared here.
        if (c.rate > -1.0F && c.rate < 1.0F) {
            EXPECT_STREQ(rate_text(c.rate).text, average_text(c.rate).text) << c.rate;
        }
    }
}

TEST(Figures, GamesBehind) {
    // The count is in half games, which keeps it a whole number: 7 is 3 1/2. Zero is written as
    // dashes, and -1 keeps its sign although its whole part is 0.
    const struct {
        int twice;
        const char* text;
    } cases[] = {{0, "--"}, {1, "0 1/2"}, {2, "1"}, {7, "3 1/2"}, {-1, "-0 1/2"}, {-4, "-2"}, {510, "255"}};
    for (const auto& c : cases) EXPECT_STREQ(games_behind_text(c.twice).text, c.text) << c.twice;
}

TEST(Figures, ABoxScoreLinesEarnedRunAverage) {
    EXPECT_STREQ(line_era_text(savefile::earned_run_average(9.0F, 4)).text, "4.00");
    // Runs without an out and no runs without an out read differently, as their kinds do: X.XX
    // against 0.00.
    EXPECT_STREQ(line_era_text(savefile::earned_run_average(0.0F, 3)).text, "X.XX");
    EXPECT_STREQ(line_era_text(savefile::earned_run_average(0.0F, 0)).text, "0.00");
    EXPECT_STREQ(line_era_text(savefile::earned_run_average(std::nanf(""), 1)).text, "-.--");
    EXPECT_STREQ(line_era_text(savefile::earned_run_average(1e-38F, 9)).text, "10000.00") << "past the float range";
}

TEST(Figures, CountsAreTheSixteenBitsOfTheValue) {
    EXPECT_STREQ(count_text(0).text, "0");
    EXPECT_STREQ(count_text(65535).text, "65535");
    // Only the low 16 bits are shown, so 65536 wraps to 0 and -1 reads as 65535.
    EXPECT_STREQ(count_text(65536).text, "0");
    EXPECT_STREQ(count_text(-1).text, "65535");
    EXPECT_STREQ(average_text(0.275F).text, ".275");
    EXPECT_STREQ(era_text(3.456F).text, "3.46");
    // This value is finite, so the bound on the text applies to large figures as well as to
    // infinity.
    EXPECT_STREQ(era_text(3.0e38F).text, "10000.00");
}

}  // namespace
