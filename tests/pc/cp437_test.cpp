// The code page 437 tables, against the C library's own CP437 converter where it has the PC's
// glyphs, and against the PC's screen where it has control characters instead.
#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cwchar>
#include <cwctype>
#include <set>

#include "pc/cp437.h"

namespace {

using pc::detail::cp437_ascii;
using pc::detail::cp437_glyph;

// The code point iconv gives for one CP437 byte; 0 if it cannot convert it.
char32_t iconv_glyph(unsigned char byte) {
    iconv_t cd = ::iconv_open("UTF-32LE", "CP437");
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[8] = {};
    char* in_at = in;
    char* out_at = reinterpret_cast<char*>(out);
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    const std::size_t done = ::iconv(cd, &in_at, &in_left, &out_at, &out_left);
    ::iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || out_left != 4) return 0;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(Cp437, PrintableBytesMatchTheCLibrarysCodePage) {
    for (int b = 0x20; b <= 0xFE; ++b) {
        if (b == 0x7F) continue;
        const char32_t expected = iconv_glyph(static_cast<unsigned char>(b));
        ASSERT_NE(expected, 0U) << "iconv cannot convert byte " << b;
        EXPECT_EQ(cp437_glyph(static_cast<unsigned char>(b)), expected) << "byte " << b;
    }
}

TEST(Cp437, ControlBytesShowThePcsGlyphs) {
    const char32_t low[] = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
    for (int b = 1; b < 0x20; ++b) EXPECT_EQ(cp437_glyph(static_cast<unsigned char>(b)), low[b - 1]) << "byte " << b;
    EXPECT_EQ(cp437_glyph(0x00), U' ');
    EXPECT_EQ(cp437_glyph(0x7F), U'⌂');
    EXPECT_EQ(cp437_glyph(0xFF), U'\u00A0');
}

// A glyph that is not printable or not one column wide would shift the rest of its row.
TEST(Cp437, EveryGlyphIsPrintableAndOneColumnWideAndAllButTheBlanksDiffer) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const auto glyph = static_cast<wchar_t>(cp437_glyph(static_cast<unsigned char>(b)));
        EXPECT_TRUE(std::iswprint(static_cast<wint_t>(glyph))) << "byte " << b;
        EXPECT_EQ(::wcwidth(glyph), 1) << "byte " << b;
        seen.insert(cp437_glyph(static_cast<unsigned char>(b)));
    }
    EXPECT_EQ(seen.size(), 255U) << "only bytes 0 and 32 share a glyph";
    std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, AsciiStandInsArePrintableAndKeepAsciiAndTheLines) {
    for (int b = 0; b < 256; ++b) {
        const char c = cp437_ascii(static_cast<unsigned char>(b));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << b;
        if (b >= 0x20 && b < 0x7F) {
            EXPECT_EQ(c, static_cast<char>(b));
        }
    }
    struct stand_in {
        unsigned char byte;
        char ascii;
    };
    for (const stand_in s : {stand_in{179, '|'}, stand_in{186, '|'}, stand_in{196, '-'}, stand_in{205, '='},
                             stand_in{218, '+'}, stand_in{217, '+'}, stand_in{197, '+'}, stand_in{219, '#'},
                             stand_in{0x82, 'e'}, stand_in{0x00, ' '}, stand_in{0xFF, ' '}}) {
        EXPECT_EQ(cp437_ascii(s.byte), s.ascii) << "byte " << int{s.byte};
    }
}

}  // namespace
