// The frame builder, with a terminal described by short readable codes in place of escape
// sequences: "<3;5>" is a cursor move, "[N]" all attributes off, "[B]" bold, "[R]" reverse,
// "f4"/"b1" a foreground/background colour, "[C]" a clear, "[-am]"/"[+am]" the margins. A new
// builder knows nothing of the terminal's attributes: its first cell starts with "[N]".
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pc/frame.h"

namespace {

using pc::detail::frame_builder;
using pc::detail::frame_terminal;
using pc::detail::palette;

// Checks, code for code, the output the frame builder makes to turn one 80 by 25 page of character
// and attribute bytes into another. The terminal description supplies the codes, and page_image
// supplies the before and after pages. Most tests pass both through change, which runs a fresh
// builder and returns its output for comparison with an exact string. Tests vary one terminal
// property at a time, such as the palette or the scrolling last cell, to show how the same page is
// then drawn.
std::string move_code(int row, int column) {
    std::string code = "<";
    code += std::to_string(row);
    code += ';';
    code += std::to_string(column);
    code += '>';
    return code;
}

frame_terminal readable_terminal(palette colours) {
    frame_terminal t;
    t.colours = colours;
    t.unicode = true;
    t.clear = "[C]";
    t.normal = "[N]";
    t.bold = "[B]";
    t.reverse = "[R]";
    for (int n = 0; n < 16; ++n) {
        t.foreground[n] = 'f';
        t.foreground[n] += std::to_string(n);
        t.background[n] = 'b';
        t.background[n] += std::to_string(n);
    }
    t.margins_off = "[-am]";
    t.margins_on = "[+am]";
    // With this set, a clear is taken to paint the current background, so a repaint may skip blank
    // black cells.
    t.clear_fills_colour = true;
    t.move = move_code;
    return t;
}

struct page_image {
    unsigned char bytes[pc::video_bytes];
    page_image() {
        for (int i = 0; i < pc::video_bytes; i += 2) {
            // A blank cell is a space with attribute 0x07, grey on black, so text added to a page
            // is all that differs from a blank one.
            bytes[i] = ' ';
            bytes[i + 1] = 0x07;
        }
    }
    // Returns the page itself so that calls can be chained inside a table entry. Nothing is
    // clipped: text running past column 79 continues on the next row, and callers must stay within
    // the page.
    page_image& text(int row, int column, const char* s, unsigned char attribute) {
        for (int k = 0; s[k] != '\0'; ++k) {
            // Each cell is two bytes, character then attribute: row 3, column 5 is (3 * 80 + 5) *
            // 2 = 490, with its attribute at 491. The attribute's low four bits are the foreground
            // and the next the background, so 0x1E is 14 on 1.
            bytes[(row * pc::screen_columns + column + k) * 2] = static_cast<unsigned char>(s[k]);
            bytes[(row * pc::screen_columns + column + k) * 2 + 1] = attribute;
        }
        return *this;
    }
};

// The frame that takes a terminal from `before` to `after`.
std::string change(const frame_terminal& t, const page_image& before, const page_image& after, bool repaint = false,
                   int rows = 25, int columns = 80, int left_out = -1) {
    frame_builder builder(t);
    // The builder updates this copy to match what it has drawn, so the caller's page stays
    // untouched.
    page_image shown = before;
    std::string out;
    builder.page(out, after.bytes, shown.bytes, repaint, rows, columns, left_out);
    // Holds even when a cell or row was deliberately not drawn, so the next frame does not try it
    // again.
    EXPECT_EQ(std::memcmp(shown.bytes, after.bytes, pc::video_bytes), 0) << "shown is not the page drawn";
    return out;
}

TEST(FrameBuilder, OnlyTheChangedCellsEachRunAfterOneMove) {
    const frame_terminal t = readable_terminal(palette::sixteen);
    const page_image blank;
    struct case_ {
        const char* what;
        page_image after;
        std::string frame;
    };
    // All cases start from the blank page. Text at columns 0 and 4 leaves three unchanged cells
    // between, which are rewritten at the cost of switching to f7 and back to f15. At columns 0
    // and 5 the gap is four cells, so a move is sent instead, and the colours stay in force across
    // it.
    const case_ cases[] = {
        {"nothing changed", page_image{}, ""},
        // PC colour 14 (yellow) is terminal colour 11, PC blue (1) terminal 4, PC 12 (light red) 9.
        {"one run", page_image{}.text(3, 5, "AB", 0x1E), "<3;5>[N]f11b4AB[N]"},
        {"colours sent only where they change", page_image{}.text(0, 0, "ab", 0x1E).text(0, 2, "c", 0x1C),
         "<0;0>[N]f11b4abf9c[N]"},
        {"a short gap is written through", page_image{}.text(2, 0, "x", 0x0F).text(2, 4, "y", 0x0F),
         "<2;0>[N]f15b0xf7   f15y[N]"},
        {"a long gap gets a move", page_image{}.text(2, 0, "x", 0x0F).text(2, 5, "y", 0x0F),
         "<2;0>[N]f15b0x<2;5>y[N]"},
        {"two rows", page_image{}.text(1, 79, "e", 0x07).text(2, 0, "s", 0x07), "<1;79>[N]f7b0e<2;0>s[N]"},
        // A foreground equal to the background shows only the background; code page 437 as UTF-8.
        {"hidden text and glyphs", page_image{}.text(4, 0, "h", 0x44).text(4, 1, "\xB3\x01", 0x07),
         "<4;0>[N]f7b1 b0\xE2\x94\x82\xE2\x98\xBA[N]"},
    };
    for (const case_& c : cases) EXPECT_EQ(change(t, blank, c.after), c.frame) << c.what;
}

TEST(FrameBuilder, ARepaintClearsAndDrawsWhatTheClearLeftOut) {
    page_image page;
    page.text(0, 0, "Hi", 0x0E).text(24, 78, "z", 0x70);
    frame_terminal t = readable_terminal(palette::sixteen);
    // Clearing paints black: only the text and the reversed cell are written.
    EXPECT_EQ(change(t, page, page, true), "[N]f7b0[C]f11Hi<24;78>f0b7z[N]");

    // Clearing leaves the terminal's own background: every cell is written, and beyond the page.
    t.clear_fills_colour = false;
    // One row and one column more than the page, so the area outside it must be filled too.
    const std::string all = change(t, page, page, true, 26, 81);
    // Row 0 is "Hi" and 78 blanks, 80 cells in all; column 80 is then reached by a move of its
    // own.
    EXPECT_EQ(all.rfind("[N]f7b0[C]f11Hif7" + std::string(78, ' '), 0), 0U) << all.substr(0, 40);
    EXPECT_NE(all.find("<0;80> "), std::string::npos);
    EXPECT_NE(all.find("<25;0>" + std::string(81, ' ') + "[N]"), std::string::npos);
    // The extra row gets exactly 81 spaces, as one more would run over the terminal's right edge.
    EXPECT_EQ(all.find("<25;0>" + std::string(82, ' ')), std::string::npos);
}

TEST(FrameBuilder, TheLastCellOfATerminalThatWouldScroll) {
    page_image page;
    page.text(24, 79, "*", 0x07);
    const page_image blank;
    frame_terminal t = readable_terminal(palette::sixteen);
    EXPECT_EQ(change(t, blank, page), "<24;79>[N]f7b0*[N]") << "with the newline glitch it is written as any cell";
    t.last_cell_scrolls = true;
    // Margins go off just before the last cell is written and back on straight after, so the
    // cursor cannot wrap and scroll the page.
    EXPECT_EQ(change(t, blank, page), "<24;79>[-am][N]f7b0*[+am][N]");
    EXPECT_EQ(change(t, blank, page, false, 26, 80), "<24;79>[N]f7b0*[N]") << "not the last cell of a taller terminal";
    t.margins_off.clear();
    EXPECT_EQ(change(t, blank, page), "<24;79>[N]") << "without a way to write it, it is left out";
}

TEST(FrameBuilder, EightColoursAndNoneUseBoldAndReverse) {
    const page_image blank;
    page_image page;
    page.text(0, 0, "a", 0x1F).text(0, 1, "b", 0x17).text(0, 2, "c", 0x0F);
    // Bright colours become bold plus the basic colour. Bold is dropped only by "[N]", which also
    // loses the colours, so "b" sends f7b4 again, while "c" just adds bold and changes the
    // background.
    EXPECT_EQ(change(readable_terminal(palette::eight), blank, page), "<0;0>[N][B]f7b4a[N]f7b4b[B]b0c[N]");
    // Without colours, bold stands for the bright foreground and reverse for the blue background.
    EXPECT_EQ(change(readable_terminal(palette::mono), blank, page), "<0;0>[N][B][R]a[N][R]b[N][B]c[N]");
    frame_terminal ascii = readable_terminal(palette::mono);
    ascii.unicode = false;
    EXPECT_EQ(change(ascii, blank, page_image{}.text(0, 0, "\xB3\xC4", 0x07)), "<0;0>[N]|-[N]");
}

TEST(FrameBuilder, TheNoticeOnAClearedScreen) {
    const frame_terminal t = readable_terminal(palette::sixteen);
    frame_builder builder(t);
    const char* lines[] = {"one", "two"};
    std::string out;
    builder.notice(out, lines, 2);
    EXPECT_EQ(out, "[N]f7b0[C]<0;0>one<1;0>two[N]");
}

TEST(FrameBuilder, OneRowShortThePageGoesWithoutItsLastBlankRow) {
    struct case_ {
        const char* what;
        page_image page;
        int left_out;
    };
    page_image hidden_on_blue;
    // Row 20 is x in blue on blue: the letter is hidden but the blue still shows, so the row
    // counts as used.
    for (int r = 0; r < 25; ++r) hidden_on_blue.text(r, 0, "x", r == 20 ? 0x11 : 0x07);
    page_image hidden_on_black = hidden_on_blue;
    // Black on black shows nothing at all, which makes row 20 the only one that can go.
    hidden_on_black.text(20, 0, "x", 0x00);
    const case_ cases[] = {
        {"all blank", page_image{}, 24},
        {"the last row used", page_image{}.text(24, 79, "*", 0x0E), 23},
        {"a blank shown on blue is no blank row", page_image{}.text(24, 0, " ", 0x17).text(23, 5, "y", 0x07), 22},
        {"every row used", hidden_on_blue, -1},
        {"hidden text on black is blank", hidden_on_black, 20},
    };
    // The lowest blank row is chosen, and -1 means there is none, the same value change uses by
    // default to leave nothing out.
    for (const case_& c : cases) EXPECT_EQ(pc::detail::row_to_leave_out(c.page.bytes), c.left_out) << c.what;

    // The rows below the one left out move up one.
    page_image page;
    page.text(22, 0, "a", 0x07).text(24, 0, "b", 0x07);
    // With row 23 left out, page row 24 lands on terminal row 23, the last of the 24, while row 22
    // stays where it was.
    EXPECT_EQ(change(readable_terminal(palette::sixteen), page_image{}, page, false, 24, 80, 23), "<22;0>[N]f7b0a<23;0>b[N]");
}

}  // namespace
