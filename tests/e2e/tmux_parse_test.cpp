// The harness's reading of tmux captures, on captures written out by hand in tmux's own forms.
#include <gtest/gtest.h>

#include "tests/e2e/tmux.h"

namespace {

// The capture is parsed once and checked cell by cell. The c that opens row 1 has no sequence of
// its own, so it must take colour 200 on 4 and bold from the end of row 0.
TEST(TmuxCapture, ColoursInEveryFormAndTheirStateCarriesOverFromRowToRow) {
    const std::string capture =
        "\033[31mr\033[91mR\033[38;5;200mx\033[1;44mb\n"  // row 0
        "c\033[22m\033[100md\033[48;5;17me\033[39;49mf\033[7mg\033[27m\033[0mh\n"  // row 1
        "\033[97m\033[40m\xe2\x94\x82\xe2\x94\x80\xc3\xa9\n";                        // row 2
    const e2e::screen s = e2e::parse_capture(capture, 8, 3);
    struct expected {
        int column, row;
        const char* glyph;
        int fg, bg;
        bool bold, reverse;
    };
    // -1 is the default colour. Codes 31 and 44 give 1 and 4, bright codes count from 8, so 91
    // gives 9 and 100 gives 8, and the 38;5 and 48;5 forms give their last number as it stands.
    const expected cells[] = {
        {0, 0, "r", 1, -1, false, false},   {1, 0, "R", 9, -1, false, false},  {2, 0, "x", 200, -1, false, false},
        {3, 0, "b", 200, 4, true, false},   {0, 1, "c", 200, 4, true, false},  {1, 1, "d", 200, 8, false, false},
        {2, 1, "e", 200, 17, false, false}, {3, 1, "f", -1, -1, false, false}, {4, 1, "g", -1, -1, false, true},
        {5, 1, "h", -1, -1, false, false},  {0, 2, "│", 15, 0, false, false},  {1, 2, "─", 15, 0, false, false},
        {2, 2, "é", 15, 0, false, false},
    };
    for (const expected& e : cells) {
        SCOPED_TRACE(std::to_string(e.column) + "," + std::to_string(e.row));
        const e2e::cell& c = s.at(e.column, e.row);
        EXPECT_EQ(c.glyph, e.glyph);
        EXPECT_EQ(c.fg, e.fg);
        EXPECT_EQ(c.bg, e.bg);
        EXPECT_EQ(c.bold, e.bold);
        EXPECT_EQ(c.reverse, e.reverse);
    }
    // Each glyph is several bytes but one column, so five blanks fill the row of 8.
    EXPECT_EQ(s.row_text(2), "│─é     ");
    EXPECT_EQ(s.at(7, 2).fg, -1) << "cells the capture does not reach are blank defaults";
}

TEST(TmuxCapture, OtherSequencesAreSkippedAndNothingLandsOutsideTheScreen) {
    const std::string capture =
        "a\033]8;;http://x\033\\b\033(Bc\033[2Jd\033]0;title\ae\n"
        "0123456789\n"
        "extra row\n";
    // Without its sequences row 0 is exactly five letters; the digits are cut after 4, and the
    // third line has no row to go to.
    const e2e::screen s = e2e::parse_capture(capture, 5, 2);
    EXPECT_EQ(s.row_text(0), "abcde");
    EXPECT_EQ(s.row_text(1), "01234");
    EXPECT_EQ(s.cells.size(), 10U);
    EXPECT_EQ(s.at(5, 0).glyph, " ");
    EXPECT_EQ(s.at(-1, 0).glyph, " ");
    EXPECT_TRUE(s.contains("bcd"));
    EXPECT_FALSE(s.contains("extra"));
    // Joined together, the rows would read abcde01234 and contain e0.
    EXPECT_FALSE(s.contains("e0")) << "rows are searched one by one";
}

}  // namespace
