// The shared text screen output, by the cells it leaves in video memory.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "pc/script.h"
#include "screen/screen.h"

namespace {

using pc::script::screen_image;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { init_screen(); }
    pc::script::session script;
};

// What a drawing leaves from column 10 of row 3: the characters up to the first cleared cell, after
// checking that nothing was written left of the column and that every written cell has the
// attribute.
std::string drawn(const std::function<void()>& draw, int attribute = 11) {
    cls();
    draw();
    const screen_image s = pc::script::now();
    EXPECT_EQ(pc::script::ch(s, 9, 3), 7) << "a cell left of the column was written";
    std::string out;
    for (int c = 10; c < 80 && pc::script::ch(s, c, 3) != 7; ++c) {
        EXPECT_EQ(pc::script::attr(s, c, 3), attribute) << "column " << c;
        out += static_cast<char>(pc::script::ch(s, c, 3));
    }
    return out;
}

TEST_F(ScreenTest, InitSetsModeHidesCursorFillsRowTableAndClears) {
    EXPECT_TRUE(pc::script::text_mode_set());
    EXPECT_EQ(pc::script::cursor(), 0);
    for (int r = 0; r < row_table_size; ++r) ASSERT_EQ(times160[r], r * 160);
    const screen_image s = pc::script::now();
    for (int i = 0; i < screen_bytes; i += 2) {
        ASSERT_EQ(s[i], 7);
        ASSERT_EQ(s[i + 1], 0);
    }
    exit_screen();
    EXPECT_EQ(pc::script::cursor(), 2);
}

TEST_F(ScreenTest, ClTopClearsRowsZeroToNineteenOnly) {
    for (int r = 0; r < 25; ++r) printst(0, r, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 14);
    cl_top();
    const screen_image s = pc::script::now();
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            ASSERT_EQ(pc::script::ch(s, c, r), r < 20 ? 7 : 'X') << c << "," << r;
            ASSERT_EQ(pc::script::attr(s, c, r), r < 20 ? 0 : 14) << c << "," << r;
        }
    }
}

TEST_F(ScreenTest, PrintnumWritesOnlyItsDigits) {
    const struct {
        unsigned value;
        const char* cells;
    } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {305, "305"}, {10005, "10005"}, {65535, "65535"}};
    for (const auto& c : cases) {
        EXPECT_EQ(drawn([&] { printnum(10, 3, static_cast<std::uint16_t>(c.value), 11); }), c.cells) << c.value;
    }
}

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
    for (const auto& c : cases) EXPECT_EQ(drawn([&] { print_era(10, 3, c.era, 11); }), c.cells) << c.era;
}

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
    for (const auto& c : cases) EXPECT_EQ(drawn([&] { print_ip(10, 3, c.innings, 11); }), c.cells) << c.innings;
}

TEST_F(ScreenTest, PrintIpPointLandsOnFourthDigitFromOneThousand) {
    // Four-digit innings are outside the layout: the point covers the last digit.
    EXPECT_EQ(drawn([] { print_ip(10, 3, 1234.0F, 11); }), "123.0");
}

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
    for (const auto& c : cases) EXPECT_EQ(drawn([&] { print_avg(10, 3, c.average, 11); }), c.cells) << c.average;
}

TEST_F(ScreenTest, PrintstWrapsIntoNextRowAndDropsPastTheScreen) {
    printst(0, 0, "", 15);
    EXPECT_EQ(pc::script::now(), [] { screen_image s{}; for (int i = 0; i < screen_bytes; i += 2) s[i] = 7; return s; }());

    printst(75, 4, "ABCDEFGH", 15);
    screen_image s = pc::script::now();
    EXPECT_EQ(pc::script::text(s, 75, 4, 5), "ABCDE");
    EXPECT_EQ(pc::script::text(s, 0, 5, 3), "FGH");
    EXPECT_EQ(pc::script::attr(s, 2, 5), 15);
    EXPECT_EQ(pc::script::ch(s, 3, 5), 7);

    // Past row 24 and past column 79 of row 24 nothing is stored, and nothing else changes.
    const screen_image before = pc::script::now();
    printst(78, 24, "XYZW", 12);
    printst(0, 25, "below", 12);
    printst(0, 299, "far below", 12);
    printst(0, 300, "outside the row table", 12);
    printnum(79, 24, 65535, 12);
    print_era(79, 24, 3.5F, 12);
    s = pc::script::now();
    for (int i = 0; i < screen_bytes; ++i) {
        if (i >= 24 * 160 + 78 * 2) continue;
        ASSERT_EQ(s[i], before[i]) << "byte " << i;
    }
    EXPECT_EQ(pc::script::text(s, 78, 24, 2), "X3");
}

TEST_F(ScreenTest, AttributeKeepsOnlyItsLowByte) {
    printst(0, 0, "A", 0x1F0E);
    EXPECT_EQ(pc::script::attr(pc::script::now(), 0, 0), 0x0E);
}

TEST_F(ScreenTest, GetscreenPutscreenRoundTrip) {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) printst(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), "\xB3", static_cast<std::int16_t>((r * 80 + c) % 256));
    const screen_image drawn_screen = pc::script::now();
    unsigned char saved[screen_bytes];
    getscreen(saved);
    cls();
    EXPECT_NE(pc::script::now(), drawn_screen);
    putscreen(saved);
    EXPECT_EQ(pc::script::now(), drawn_screen);
}

}  // namespace
