// The shared text screen output, by the cells it leaves in video memory.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "pc/script.h"
#include "screen/screen.h"
#include "tests/support/screen_picture.h"

namespace {

using pc::script::screen_image;
using test_support::picture;
using test_support::shows;

// Each test gets its own scripted session. As a member it is built before SetUp runs, so
// init_screen already has the session's screen to work on, and every test body starts from an
// initialised, cleared screen.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { init_screen(); }
    pc::script::session script;
};

// The screen after a drawing on a cleared one.
screen_image drawn(const std::function<void()>& draw) {
    // Clearing first lets the case loops call this again and again: a shorter result would
    // otherwise keep cells of the longer one before it. The whole screen is returned, so a cell
    // written outside the expected text fails too.
    cls();
    draw();
    return pc::script::now();
}

// A screen holding `cells` from column 10 of row 3 in light cyan, and nothing else.
test_support::picture row_three(const std::string& cells) { return test_support::picture{}.put(10, 3, cells, 'C'); }

TEST_F(ScreenTest, InitSetsModeHidesCursorFillsRowTableAndClears) {
    EXPECT_TRUE(pc::script::text_mode_set());
    EXPECT_EQ(pc::script::cursor(), 0);
    // An entry is the byte offset of a row: 80 cells of two bytes are 160 bytes, so row 24 starts
    // at 3840. The table is longer than the 25 visible rows, and ASSERT stops at the first wrong
    // entry.
    for (int r = 0; r < row_table_size; ++r) ASSERT_EQ(times160[r], r * 160);
    EXPECT_TRUE(shows(pc::script::now(), picture{}));
    exit_screen();
    EXPECT_EQ(pc::script::cursor(), 2);
}

TEST_F(ScreenTest, ClTopClearsRowsZeroToNineteenOnly) {
    // Every row is filled to its last column, so a clear that stops short, or runs on into row 20,
    // leaves a visible difference.
    for (int r = 0; r < 25; ++r) printst(0, r, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 14);
    cl_top();
    const std::string crosses(80, 'X');
    EXPECT_TRUE(shows(pc::script::now(), picture{.first_row = 20,
                                                 .text = {crosses, crosses, crosses, crosses, crosses},
                                                 .colours = {"Y", "Y", "Y", "Y", "Y"}}));
    // An empty picture expects cleared cells. With the band 20-24 checked above, the two
    // comparisons cover the whole screen.
    EXPECT_TRUE(shows(pc::script::now(), picture{.last_row = 19}));
}

// No padding may be written around the number: a space in light cyan is not the same as a cleared
// cell, and row_three expects cleared cells on both sides. 305 and 10005 check that inner zeros
// are kept; 65535 is the largest value the 16-bit argument holds.
TEST_F(ScreenTest, PrintnumWritesOnlyItsDigits) {
    const struct {
        unsigned value;
        const char* cells;
    } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {305, "305"}, {10005, "10005"}, {65535, "65535"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(shows(drawn([&] { printnum(10, 3, static_cast<std::uint16_t>(c.value), 11); }), row_three(c.cells))) << c.value;
    }
}

// Rounding can carry into the whole part and move the point: 9.999 becomes 10.00. Zeros after the
// point stay, as in 12.05. Magnitudes beyond 10000 are held at 10000.00 with their sign, infinity
// included, and a NaN gives dashes.
TEST_F(ScreenTest, PrintEraRoundsToHundredths) {
    const struct {
        float era;
        const char* cells;
    } cases[] = {
        {3.456F, "3.46"},     {9.999F, "10.00"},     {0.0F, "0.00"},      {0.05F, "0.05"},
        {13.5F, "13.50"},     {20000.0F, "10000.00"}, {12.05F, "12.05"},   {135.0F, "135.00"},
        {10.8F, "10.80"},     {9.0F, "9.00"},        {3.005F, "3.01"},    {1.0F / 3.0F, "0.33"},
        // Damaged files: values no save file should hold still give a short, defined text.
        {-3.456F, "-3.46"},   {std::numeric_limits<float>::infinity(), "10000.00"},
        {-std::numeric_limits<float>::infinity(), "-10000.00"}, {std::nanf(""), "-.--"},
        {std::numeric_limits<float>::max(), "10000.00"},
    };
    for (const auto& c : cases) EXPECT_TRUE(shows(drawn([&] { print_era(10, 3, c.era, 11); }), row_three(c.cells))) << c.era;
}

// The digit after the point counts thirds of an inning and is no decimal: 6.667 is six innings and
// two thirds, shown as 6.2, and 6.3333 is shown as 6.1. The inputs are only near a third, so the
// nearest one has to be chosen. Values too large, infinity included, stop at 65535.0.
TEST_F(ScreenTest, PrintIpShowsThirdsAndPlacesThePoint) {
    const struct {
        float innings;
        const char* cells;
    } cases[] = {
        {7.0F, "7.0"},        {6.667F, "6.2"},     {6.3333F, "6.1"},   {10.333F, "10.1"},
        {123.667F, "123.2"},  {0.333F, "0.1"},     {99.667F, "99.2"},  {100.0F, "100.0"},
        {0.0F, "0.0"},        {-2.3333F, "-2.1"},  {std::nanf(""), "-.-"},
        {std::numeric_limits<float>::infinity(), "65535.0"}, {1.0e9F, "65535.0"},
    };
    for (const auto& c : cases) EXPECT_TRUE(shows(drawn([&] { print_ip(10, 3, c.innings, 11); }), row_three(c.cells))) << c.innings;
}

TEST_F(ScreenTest, PrintIpPointLandsOnFourthDigitFromOneThousand) {
    // Four-digit innings are outside the layout: the point covers the last digit.
    EXPECT_TRUE(shows(drawn([] { print_ip(10, 3, 1234.0F, 11); }), row_three("123.0")));
}

// The cells are pinned as the float arithmetic gives them: 0.7F and 0.9F are stored slightly below
// their decimal values and show .699 and .899, while 0.3F is stored slightly above and shows .300.
// Reordering the arithmetic may change such last digits. There is no zero before the point, and
// everything from 1 up shows 1.000.
TEST_F(ScreenTest, PrintAvgRoundsInSinglePrecision) {
    const struct {
        float average;
        const char* cells;
    } cases[] = {
        {0.3F, ".300"},     {0.05F, ".050"},       {0.0F, ".000"},   {2.0F / 3.0F, ".667"},
        {0.7F, ".699"},     {0.9F, ".899"},        {0.9996F, "1.000"}, {1.0F, "1.000"},
        {1.25F, "1.000"},   {0.2745F, ".275"},     {10.0F / 15.0F, ".667"}, {9.0F / 14.0F, ".643"},
        {-0.25F, "-.250"},  {std::nanf(""), ".---"}, {std::numeric_limits<float>::infinity(), "1.000"},
    };
    for (const auto& c : cases) EXPECT_TRUE(shows(drawn([&] { print_avg(10, 3, c.average, 11); }), row_three(c.cells))) << c.average;
}

TEST_F(ScreenTest, PrintstWrapsIntoNextRowAndDropsPastTheScreen) {
    printst(0, 0, "", 15);
    EXPECT_TRUE(shows(pc::script::now(), picture{}));

    // Columns 75 to 79 take ABCDE, and FGH goes on at column 0 of row 5.
    printst(75, 4, "ABCDEFGH", 15);
    picture expected{.first_row = 4,
                     .text = {"                                                                           ABCDE",
                              "FGH"},
                     .colours = {"W", "W"}};
    EXPECT_TRUE(shows(pc::script::now(), expected));

    // Past row 24 and past column 79 of row 24 nothing is stored, and nothing else changes.
    const screen_image before = pc::script::now();
    // X and Y fit in columns 78 and 79; Z and W would start row 25 and are dropped.
    printst(78, 24, "XYZW", 12);
    printst(0, 25, "below", 12);
    printst(0, 299, "far below", 12);
    printst(0, 300, "outside the row table", 12);
    // Both numbers start in the last cell, so only their first character is stored: the 6 replaces
    // the Y, then the 3 of 3.50 replaces the 6. That is why the last row ends in X3.
    printnum(79, 24, 65535, 12);
    print_era(79, 24, 3.5F, 12);
    EXPECT_TRUE(shows(pc::script::now(), before, 0, 23));
    EXPECT_TRUE(shows(pc::script::now(), expected.put(78, 24, "X3", 'R')));
}

TEST_F(ScreenTest, CellsBeforeTheScreensStartAreDropped) {
    // Column -3 of row 0 lies before the screen: the text's first three cells are dropped, as
    // are a number's digits there.
    printst(-3, 0, "ABCDE", 15);
    // The digits 1 and 2 fall on columns -2 and -1 and are lost; the 3 lands on column 0 over the
    // D, so the red 3 stands before the white E.
    printnum(-2, 0, 123, 12);
    EXPECT_TRUE(shows(pc::script::now(), picture{.text = {"3E"}, .colours = {"RW"}}));
}

TEST_F(ScreenTest, AttributeKeepsOnlyItsLowByte) {
    // Of 0x1F0E only 0x0E, yellow, reaches the cell.
    printst(0, 0, "A", 0x1F0E);
    EXPECT_TRUE(shows(pc::script::now(), picture{.text = {"A"}, .colours = {"Y"}}));
}

TEST_F(ScreenTest, GetscreenPutscreenRoundTrip) {
    // One character per call gives each cell its own attribute. The 2000 cells run through all 256
    // attribute values, so a copy that loses or shifts attribute bytes is noticed.
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) printst(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), "\xB3", static_cast<std::int16_t>((r * 80 + c) % 256));
    const screen_image drawn_screen = pc::script::now();
    unsigned char saved[screen_bytes];
    getscreen(saved);
    cls();
    // Without this check the round trip would pass even if putscreen did nothing.
    EXPECT_NE(pc::script::now(), drawn_screen);
    putscreen(saved);
    EXPECT_TRUE(shows(pc::script::now(), drawn_screen));
}

// ---- Pictures of the screen (tests/support/screen_picture.h) ---------------------------------------

// The message of a failed comparison; "" when it passed.
std::string failure(const ::testing::AssertionResult& r) { return r ? std::string() : std::string(r.message()); }

// A cleared cell holds character 7 with attribute 0, not a space. In a picture a blank without a
// colour means such a cell, a blank with a colour means a written space, and ␠ names a space whose
// attribute is 0.
TEST_F(ScreenTest, PicturesTellClearedCellsFromWrittenSpacesByTheirColour) {
    printst(2, 1, "\xB3 a\xC4", 15);  // a written space between the line and the letter
    printst(0, 2, " ", 0);             // a space of attribute 0
    printst(5, 2, "\x07\xFF", 14);     // character 7 written in yellow, then 255
    const picture expected{.text = {"", "  │ a─", "␠    •\u00A0"}, .colours = {"", "  WWWW", "     YY"}};
    EXPECT_TRUE(shows(pc::script::now(), expected));

    // Left uncoloured, the blank between the line and the letter is a cleared cell.
    const std::string message = failure(shows(pc::script::now(), picture{.text = {"", "  │ a─", "␠    •\u00A0"},
                                                                          .colours = {"", "  W WW", "     YY"}}));
    EXPECT_NE(message.find("1 cell differs in row 1\n"), std::string::npos) << message;
    EXPECT_NE(message.find("column 3 row 1: expected '\u2022' (7) attribute 0, actual ' ' (32) attribute 15"),
              std::string::npos)
        << message;
}

TEST_F(ScreenTest, AFailedComparisonMarksTheColumnsThatDiffer) {
    printst(10, 3, "Hello", 11);
    std::string message = failure(shows(pc::script::now(), picture{.text = {"", "", "", "          Hallo"},
                                                                   .colours = {"", "", "", "C"}}));
    // The labels before each row, up to and including the bar, are 25 characters wide, so the
    // caret for column n stands after 25 + n spaces.
    const std::string indent(25, ' ');
    EXPECT_NE(message.find("rows 0-24 of the screen are not the picture: 1 cell differs in row 3\n" + indent +
                           "0         1         2"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("row  3 text    expected |          Hallo" + std::string(65, ' ') + "|\n"), std::string::npos)
        << message;
    EXPECT_NE(message.find("\n" + indent + std::string(11, ' ') + "^\n"), std::string::npos)
        << message;
    EXPECT_NE(message.find("column 11 row 3: expected 'a' (97) attribute 11, actual 'e' (101) attribute 11"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("colours"), std::string::npos) << "the colours are the same: " << message;

    // Now the text agrees and only the colour of the last letter, column 14, is wrong: the colour
    // rows appear, and the caret moves from column 11 to 14.
    message = failure(shows(pc::script::now(), picture{.first_row = 3, .last_row = 3,
                                                       .text = {"          Hello"}, .colours = {"          CCCCW"}}));
    EXPECT_NE(message.find("rows 3-3 of the screen are not the picture: 1 cell differs in row 3\n"), std::string::npos)
        << message;
    EXPECT_NE(message.find("       colours expected |          CCCCW"), std::string::npos) << message;
    EXPECT_NE(message.find("                 actual |          CCCCC"), std::string::npos) << message;
    EXPECT_NE(message.find("\n" + indent + std::string(14, ' ') + "^"), std::string::npos) << message;
    EXPECT_EQ(message.find("\n" + indent + std::string(11, ' ') + "^"), std::string::npos) << message;
}

TEST_F(ScreenTest, APictureComparesItsBandOfRowsOnly) {
    printst(0, 0, "top", 15);
    printst(36, 22, "menu", 15);
    // Rows of a picture count from first_row, so the third entry is screen row 22. The single
    // colour letter applies to the word; the blanks before it still stand for cleared cells.
    const picture menu{.first_row = 20,
                       .text = {"", "", "                                    menu"},
                       .colours = {"", "", "W"}};
    EXPECT_TRUE(shows(pc::script::now(), menu));
    EXPECT_TRUE(shows(pc::script::now(), picture{.first_row = 1, .last_row = 21}));
    const std::string message = failure(shows(pc::script::now(), picture{}));
    // Three cells of "top" and four of "menu" make seven. The message lists six of them and counts
    // the last as "1 more".
    EXPECT_NE(message.find("7 cells differ in rows 0, 22\n"), std::string::npos) << message;
    EXPECT_NE(message.find("and 1 more\n"), std::string::npos) << message;
    // Two screens compare the same way.
    const screen_image before = pc::script::now();
    printst(0, 24, "x", 15);
    EXPECT_TRUE(shows(pc::script::now(), before, 0, 23));
    EXPECT_NE(failure(shows(pc::script::now(), before)).find("1 cell differs in row 24\n"), std::string::npos);
}

TEST_F(ScreenTest, APictureCanNameAnyAttributeAndIsFilledInByColumn) {
    printst(0, 0, "A", 0x1F);
    printst(4, 0, "line", 0x4E);
    EXPECT_TRUE(shows(pc::script::now(),
                      picture{.text = {"A   line"}, .colours = {"1   2222"}, .legend = {{'1', 0x1F}, {'2', 0x4E}}}));
    // Without a letter of its own, an attribute shows as '?' in the failure.
    const std::string message = failure(shows(pc::script::now(), picture{}));
    EXPECT_NE(message.find("                 actual |?   ????"), std::string::npos) << message;

    picture built;
    // A later put overwrites an earlier one: "lime" fills columns 4 to 7, then "ne" replaces
    // columns 6 and 7, giving "line" in WW22. The letters are stored as given, so the legend may
    // be set afterwards.
    built.put(4, 0, "lime", 'W').put(6, 0, "ne", '2').put(0, 0, "A", '1');
    built.legend = {{'1', 0x1F}, {'2', 0x4E}};
    EXPECT_EQ(built.text, std::vector<std::string>{"A   line"});
    EXPECT_EQ(built.colours, std::vector<std::string>{"1   WW22"});
    // Columns are counted in glyphs, not UTF-8 bytes: two line characters get two colour letters.
    // The skipped row 1 is filled in as an empty one.
    built.put(0, 2, "│─", 'C');
    EXPECT_EQ(built.text, (std::vector<std::string>{"A   line", "", "│─"}));
    EXPECT_EQ(built.colours, (std::vector<std::string>{"1   WW22", "", "CC"}));
    // A put outside the band has to report a test failure itself; this macro passes only when that
    // failure occurs.
    EXPECT_NONFATAL_FAILURE(picture{.first_row = 20}.put(0, 3, "x", 'W'), "outside rows 20-24");
}

// A mistake in the picture is reported as such, not as a difference of the screen. Rows are named
// by their screen number: with first_row 2, the second entry is row 3.
TEST_F(ScreenTest, APictureThatCannotBeReadFails) {
    const struct {
        picture p;
        const char* says;
    } cases[] = {
        {picture{.text = {std::string(81, 'x')}, .colours = {"W"}}, "text row 0 is longer than 80 cells"},
        {picture{.text = {"x"}, .colours = {std::string(81, 'W')}}, "colour row 0 is longer than 80 cells"},
        {picture{.first_row = 2, .text = {"", "ab"}, .colours = {"", "Wx"}}, "colour row 3 column 1: 'x' stands for no attribute"},
        {picture{.text = {"  €"}, .colours = {"W"}}, "text row 0 column 2: '€' U+20AC is no code page 437 glyph"},
        {picture{.text = {"\xC3"}, .colours = {"W"}}, "text row 0 is not UTF-8"},
        {picture{.text = {"a", "b"}, .colours = {"W"}}, "2 text rows but 1 colour rows"},
        {picture{.first_row = 20, .last_row = 25}, "rows 20-25 are not a band of the screen"},
        {picture{.first_row = 23, .text = {"a", "b", "c"}, .colours = {"W", "W", "W"}}, "3 rows for the band of rows 23-24"},
    };
    for (const auto& c : cases) {
        const std::string message = failure(shows(pc::script::now(), c.p));
        // The whole message is compared, so no list of differing cells may follow the reason.
        EXPECT_EQ(message, std::string("the picture cannot be read: ") + c.says);
    }
}

}  // namespace
