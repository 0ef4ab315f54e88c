// Expected screens written as the screen itself. A picture is a band of rows of the 80 x 25 text
// screen: each row's characters as the glyphs the user sees, and under them, one letter a cell,
// the row's attributes. `shows` compares a picture with the scripted PC's video memory, every
// cell of the band, and on a mismatch tells which rows differ with their columns marked.
//
// Text rows are UTF-8, one code page 437 glyph a cell ('│' is 179, '─' 196, '•' 7); a row shorter
// than 80 cells goes on with blanks. A blank is a cleared cell (character 7) where its attribute
// is 0 and a written space (32) anywhere else; '␠' is a space of attribute 0, '␀' the byte 0.
//
// Colour rows hold one letter a cell; a row shorter than 80 cells goes on with ' ':
//   ' '  0 black (a cleared cell)  'K'  8 dark grey
//   'b'  1 blue                    'B'  9 light blue
//   'g'  2 green                   'G' 10 light green
//   'c'  3 cyan                    'C' 11 light cyan
//   'r'  4 red                     'R' 12 light red
//   'm'  5 magenta                 'M' 13 light magenta
//   'y'  6 brown                   'Y' 14 yellow
//   'w'  7 light grey              'W' 15 bright white
// (the dark colours in lower case, the bright ones in upper case, all on black); a picture's own
// legend adds letters for any other attribute. A colour row of a single letter colours its text
// row from the first character that is not a blank to the row's end: one text in one colour, its
// own spaces included. For example, rows 19-24 of a menu in bright white:
//
//   const test_support::picture menu{
//       .first_row = 19,
//       .text = {"                                  Press 1) to see AL East records.",
//                "                                        2) to see AL West records."},
//       .colours = {"W", "W"}};
//   EXPECT_TRUE(test_support::shows(pc::script::now(), menu));  // rows 21-24 cleared
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/script.h"

namespace test_support {

struct picture {
    // The band compared, rows first_row to last_row; the whole screen unless told.
    int first_row = 0;
    int last_row = 24;
    // Rows first_row, first_row + 1, ...; the band's rows after the last one given are cleared.
    // Both lists have as many rows.
    std::vector<std::string> text = {};
    std::vector<std::string> colours = {};
    // Letters for attributes beyond the standard ones, or in place of them.
    std::vector<std::pair<char, int>> legend = {};

    // Writes `text` (UTF-8) from `column` of screen row `row` in the colour of `letter`, over
    // what the picture held there: for the parts of a picture a table of cases fills in. A row
    // outside the band fails the test.
    picture& put(int column, int row, std::string_view text, char letter);
};

// Whether the band of `screen` is the picture, cell for cell. The failure names the rows that
// differ, each as expected and actual text (and colours where they differ) with the differing
// columns marked under a column ruler, then the first differing cells by their bytes. A picture
// that cannot be read (a row too long, a glyph outside code page 437, a letter without an
// attribute) fails too, saying where.
::testing::AssertionResult shows(const pc::script::screen_image& screen, const picture& expected);

// The same for two screens, as when a key must leave the screen as it was.
::testing::AssertionResult shows(const pc::script::screen_image& screen, const pc::script::screen_image& expected,
                                 int first_row = 0, int last_row = 24);

}  // namespace test_support
