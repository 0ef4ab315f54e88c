/*
 * Turns a written picture into screen bytes, compares them with a given screen and reports the
 * differences. A picture passes through image_of, which decodes its UTF-8 rows, resolves the
 * colour letters through a legend and fills a cleared screen; compare then checks the band of rows
 * cell by cell. For the report the bytes go back to text through glyph_of and the legend, the
 * inverse of the first step. put edits a picture's rows beforehand, while a comparison of two
 * screens goes straight to compare with the standard letters.
 */
#include "tests/support/screen_picture.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "pc/cp437.h"

namespace test_support {
namespace {

using pc::detail::append_utf8;

using pc::script::screen_image;

constexpr int columns = 80;
constexpr int rows = 25;
constexpr unsigned char cleared = 7;  // the character of a cleared cell; its attribute is 0

// The glyphs a picture has beyond code page 437's own: a space of attribute 0 and the byte 0,
// both of which would otherwise show as a blank.
constexpr char32_t space_mark = U'\u2420';
constexpr char32_t null_mark = U'\u2400';

struct letter {
    char name;
    int attribute;
};

constexpr letter standard_letters[] = {
    {' ', 0},  {'b', 1},  {'g', 2},  {'c', 3},  {'r', 4},  {'m', 5},  {'y', 6},  {'w', 7},
    {'K', 8},  {'B', 9},  {'G', 10}, {'C', 11}, {'R', 12}, {'M', 13}, {'Y', 14}, {'W', 15},
};

// The standard letters and a picture's own, its own first.
class legend {
public:
    explicit legend(const std::vector<std::pair<char, int>>& own = {}) : own_(own) {}
    // The attribute of a letter; -1 for a letter that has none.
    int attribute(char name) const {
        for (const auto& [c, a] : own_)
            if (c == name) return a;
        for (const letter& l : standard_letters)
            if (l.name == name) return l.attribute;
        return -1;
    }
    // The letter of an attribute; '?' for one that has none.
    char name(int attribute) const {
        for (const auto& [c, a] : own_)
            if (a == attribute) return c;
        for (const letter& l : standard_letters)
            if (l.attribute == attribute) return l.name;
        return '?';
    }

private:
    std::vector<std::pair<char, int>> own_;
};

// The code points of a UTF-8 text; false if it is not UTF-8.
bool decode(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length of the sequence; 0 marks a stray
        // continuation byte or another invalid lead, and the size test keeps a cut-off sequence
        // from being read past the end.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
        // The mask keeps the lead's payload bits and each further byte adds six: '│' is E2 94 82,
        // so 2, then 2 * 64 + 20 = 148, then 148 * 64 + 2 = 9474, which is U+2502.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// The byte each glyph of a text row stands for, but the blank, whose byte depends on the
// attribute under it.
const std::map<char32_t, unsigned char>& bytes_of_glyphs() {
    static const std::map<char32_t, unsigned char> table = [] {
        std::map<char32_t, unsigned char> t;
        // Bytes 0 and 32 are left out because they get marks of their own below. Byte 7 stays in,
        // so a written '•' means character 7 under any attribute. emplace would keep the lower
        // byte if two shared a glyph.
        for (int b = 1; b < 256; ++b)
            if (b != ' ') t.emplace(pc::detail::cp437_glyph(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
        t.emplace(space_mark, static_cast<unsigned char>(' '));
        t.emplace(null_mark, static_cast<unsigned char>(0));
        return t;
    }();
    return table;
}

// How a cell is written in a text row: the inverse of the reading above.
char32_t glyph_of(unsigned char c, unsigned char attribute) {
    // Character 7 and the space both depend on the attribute: 7 is a blank under attribute 0 but
    // '•' under 15, while a space gets its mark under attribute 0 and is a blank under 15.
    if (c == cleared) return attribute == 0 ? U' ' : pc::detail::cp437_glyph(c);
    if (c == ' ') return attribute == 0 ? space_mark : U' ';
    if (c == 0) return null_mark;
    return pc::detail::cp437_glyph(c);
}

// Room left of a row's cells in a report, as wide as "row 12 text    expected |".
const std::string indent(25, ' ');

// A cell is two bytes, the character and then its attribute, stored row after row: column 3 of row
// 2 starts at 2 * 160 + 6 = 326 and has its attribute at 327.
std::size_t at(int column, int row) { return static_cast<std::size_t>(row * columns * 2 + column * 2); }

screen_image cleared_screen() {
    screen_image s{};
    for (std::size_t i = 0; i < s.size(); i += 2) s[i] = cleared;
    return s;
}

// The letters of a colour row, one a cell, with a single letter spread over its text row.
std::string letters_of(const std::vector<char32_t>& cells, const std::string& colours) {
    // A colour row of any other length, an empty one included, already holds one letter a cell and
    // passes unchanged. A single letter runs from the first character that is not a blank to the
    // end of the text given: "  AB" with W gives "  WW", and a text of blanks alone gets no
    // colour.
    if (colours.size() != 1) return colours;
    std::string out(cells.size(), ' ');
    std::size_t first = 0;
    while (first < cells.size() && cells[first] == U' ') ++first;
    for (std::size_t i = first; i < cells.size(); ++i) out[i] = colours[0];
    return out;
}

std::string quoted(char32_t c) {
    std::string out = "'";
    append_utf8(out, c);
    out += "' U+";
    std::ostringstream hex;
    hex << std::hex << std::uppercase << static_cast<unsigned long>(c);
    out += hex.str();
    return out;
}

// The picture as a screen image; "" or what is wrong with it.
std::string image_of(const picture& p, const legend& letters, screen_image& image) {
    image = cleared_screen();
    std::ostringstream wrong;
    // The band is checked before the number of rows, since the unsigned comparison below needs
    // first_row <= last_row to get a positive count.
    if (p.first_row < 0 || p.last_row >= rows || p.first_row > p.last_row)
        wrong << "rows " << p.first_row << "-" << p.last_row << " are not a band of the screen";
    else if (p.text.size() != p.colours.size())
        wrong << p.text.size() << " text rows but " << p.colours.size() << " colour rows";
    else if (p.text.size() > static_cast<std::size_t>(p.last_row - p.first_row + 1))
        wrong << p.text.size() << " rows for the band of rows " << p.first_row << "-" << p.last_row;
    if (!wrong.str().empty()) return wrong.str();

    std::vector<char32_t> cells;
    for (std::size_t i = 0; i < p.text.size(); ++i) {
        const int row = p.first_row + static_cast<int>(i);
        if (!decode(p.text[i], cells)) return "text row " + std::to_string(row) + " is not UTF-8";
        const std::string names = letters_of(cells, p.colours[i]);
        if (cells.size() > columns) return "text row " + std::to_string(row) + " is longer than 80 cells";
        if (names.size() > columns) return "colour row " + std::to_string(row) + " is longer than 80 cells";
        for (int column = 0; column < columns; ++column) {
            const auto k = static_cast<std::size_t>(column);
            // Either list may end before the row does: missing letters count as ' ' and missing
            // glyphs as blanks. The ' ' still goes through the legend, so a picture that redefines
            // it changes these cells too.
            const char name = k < names.size() ? names[k] : ' ';
            const int attribute = letters.attribute(name);
            if (attribute < 0) {
                wrong << "colour row " << row << " column " << column << ": '" << name << "' stands for no attribute";
                return wrong.str();
            }
            const char32_t glyph = k < cells.size() ? cells[k] : U' ';
            // A blank has no byte of its own: it is 7 under attribute 0 and 32 under any other.
            // Every other glyph, the two marks included, takes its byte from the table.
            unsigned char c = attribute == 0 ? cleared : static_cast<unsigned char>(' ');
            if (glyph != U' ') {
                const auto found = bytes_of_glyphs().find(glyph);
                if (found == bytes_of_glyphs().end()) {
                    wrong << "text row " << row << " column " << column << ": " << quoted(glyph)
                          << " is no code page 437 glyph";
                    return wrong.str();
                }
                c = found->second;
            }
            image[at(column, row)] = c;
            image[at(column, row) + 1] = static_cast<unsigned char>(attribute);
        }
    }
    return "";
}

std::string text_row(const screen_image& s, int row) {
    std::string out;
    for (int column = 0; column < columns; ++column) append_utf8(out, glyph_of(s[at(column, row)], s[at(column, row) + 1]));
    return out;
}

std::string colour_row(const screen_image& s, int row, const legend& letters) {
    std::string out;
    for (int column = 0; column < columns; ++column) out += letters.name(s[at(column, row) + 1]);
    return out;
}

std::string cell_text(const screen_image& s, int column, int row) {
    const unsigned char c = s[at(column, row)];
    std::string out = "'";
    append_utf8(out, pc::detail::cp437_glyph(c));
    out += "' (";
    out += std::to_string(c);
    out += ") attribute ";
    out += std::to_string(s[at(column, row) + 1]);
    return out;
}

// Both screens' rows first..last, cell for cell.
::testing::AssertionResult compare(const screen_image& actual, const screen_image& expected, int first, int last,
                                   const legend& letters) {
    // Guards the indexing below: image_of has checked a picture's band, but the band given with
    // two screens arrives here unchecked.
    if (first < 0 || last >= rows || first > last)
        return ::testing::AssertionFailure() << "rows " << first << "-" << last << " are not a band of the screen";
    std::ostringstream rows_out;
    std::vector<int> differing_rows;
    std::vector<std::pair<int, int>> differing_cells;
    for (int row = first; row <= last; ++row) {
        std::string text_marks(columns, ' ');
        std::string colour_marks(columns, ' ');
        bool text_differs = false;
        bool colour_differs = false;
        for (int column = 0; column < columns; ++column) {
            const std::size_t i = at(column, row);
            const bool same_char = actual[i] == expected[i];
            const bool same_attribute = actual[i + 1] == expected[i + 1];
            // A cleared cell and a written one differ in their characters, even where both show
            // as a blank: mark the text.
            if (!same_char) text_marks[static_cast<std::size_t>(column)] = '^', text_differs = true;
            if (!same_attribute) colour_marks[static_cast<std::size_t>(column)] = '^', colour_differs = true;
            if (!same_char || !same_attribute) differing_cells.emplace_back(column, row);
        }
        if (!text_differs && !colour_differs) continue;
        // Trailing blanks go, so that a marker line ends at its last '^'. With no mark at all,
        // npos + 1 wraps to 0 and the whole string is erased.
        text_marks.erase(text_marks.find_last_not_of(' ') + 1);
        colour_marks.erase(colour_marks.find_last_not_of(' ') + 1);
        differing_rows.push_back(row);
        char number[8];
        std::snprintf(number, sizeof number, "%2d", row);
        rows_out << "row " << number << " text    expected |" << text_row(expected, row) << "|\n"
                 << "                 actual |" << text_row(actual, row) << "|\n";
        if (text_differs) rows_out << indent << text_marks << "\n";
        if (colour_differs) {
            rows_out << "       colours expected |" << colour_row(expected, row, letters) << "|\n"
                     << "                 actual |" << colour_row(actual, row, letters) << "|\n"
                     << indent << colour_marks << "\n";
        }
    }
    if (differing_rows.empty()) return ::testing::AssertionSuccess();

    std::ostringstream out;
    out << "\nrows " << first << "-" << last << " of the screen are not the picture: " << differing_cells.size()
        << (differing_cells.size() == 1 ? " cell differs" : " cells differ") << " in ";
    out << (differing_rows.size() == 1 ? "row " : "rows ");
    for (std::size_t k = 0; k < differing_rows.size(); ++k) out << (k == 0 ? "" : ", ") << differing_rows[k];
    out << "\n" << indent << "0         1         2         3         4         5         6         7\n"
        << indent << "01234567890123456789012345678901234567890123456789012345678901234567890123456789\n"
        << rows_out.str();
    // At most six cells are spelled out by their bytes, which tells apart characters that look the
    // same in the rows above; of 9 differing cells, 6 are listed and 3 counted as more.
    const std::size_t shown = differing_cells.size() < 6 ? differing_cells.size() : 6;
    for (std::size_t k = 0; k < shown; ++k) {
        const auto [column, row] = differing_cells[k];
        out << "column " << column << " row " << row << ": expected " << cell_text(expected, column, row) << ", actual "
            << cell_text(actual, column, row) << "\n";
    }
    if (shown < differing_cells.size()) out << "and " << differing_cells.size() - shown << " more\n";
    return ::testing::AssertionFailure() << out.str();
}

}  // namespace

// A refused call records a test failure and still returns the picture, so a chain of calls goes
// on. Writing past column 79 is not refused here: image_of reports the row as too long when the
// picture is compared.
picture& picture::put(int column, int row, std::string_view written, char letter) {
    if (row < first_row || row > last_row || column < 0) {
        ADD_FAILURE() << "picture::put at column " << column << " row " << row << ", outside rows " << first_row
                      << "-" << last_row;
        return *this;
    }
    const auto index = static_cast<std::size_t>(row - first_row);
    // Both lists grow until the row exists: with first_row 19, row 22 is index 3, and rows 19 to
    // 21 are added as empty ones if they were absent.
    if (text.size() <= index) text.resize(index + 1);
    if (colours.size() <= index) colours.resize(index + 1);
    std::vector<char32_t> cells;
    std::vector<char32_t> added;
    if (!decode(text[index], cells) || !decode(written, added)) {
        ADD_FAILURE() << "picture::put at column " << column << " row " << row << ": not UTF-8";
        return *this;
    }
    // A single letter that colours a whole row has to be spread over the old text before more
    // letters join it; otherwise it would count for column 0 alone and the other old cells would
    // lose their colour.
    std::string names = letters_of(cells, colours[index]);
    const auto from = static_cast<std::size_t>(column);
    // A gap between the old end and the new text becomes blanks with the letter ' '; cells outside
    // the written stretch keep what they had.
    if (cells.size() < from + added.size()) cells.resize(from + added.size(), U' ');
    if (names.size() < from + added.size()) names.resize(from + added.size(), ' ');
    for (std::size_t k = 0; k < added.size(); ++k) {
        cells[from + k] = added[k];
        names[from + k] = letter;
    }
    // The overwriting was done on code points, so columns stay right although glyphs differ in
    // their number of bytes; now the row is encoded again.
    text[index].clear();
    for (char32_t c : cells) append_utf8(text[index], c);
    colours[index] = names;
    return *this;
}

::testing::AssertionResult shows(const screen_image& screen, const picture& expected) {
    const legend letters(expected.legend);
    screen_image image;
    const std::string wrong = image_of(expected, letters, image);
    if (!wrong.empty()) return ::testing::AssertionFailure() << "the picture cannot be read: " << wrong;
    return compare(screen, image, expected.first_row, expected.last_row, letters);
}

::testing::AssertionResult shows(const screen_image& screen, const screen_image& expected, int first_row, int last_row) {
    // Without a picture there is no legend of its own, so attributes above 15 show as '?' in the
    // colour rows.
    return compare(screen, expected, first_row, last_row, legend());
}

}  // namespace test_support
