// The code page 437 tables. The C library's converters turn bytes 0x00-0x1F and 0x7F into
// control characters, which a terminal would act on instead of showing, so the whole table is
// kept here.
#include "pc/cp437.h"

namespace pc::detail {
namespace {

// One row per 16 bytes; the comment is the first byte of the row.
constexpr char32_t glyphs[] =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼"  // 00
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼"  // 10
    U" !\"#$%&'()*+,-./"  // 20
    U"0123456789:;<=>?"  // 30
    U"@ABCDEFGHIJKLMNO"  // 40
    U"PQRSTUVWXYZ[\\]^_"  // 50
    U"`abcdefghijklmno"  // 60
    U"pqrstuvwxyz{|}~⌂"  // 70
    U"ÇüéâäàåçêëèïîìÄÅ"  // 80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"  // 90
    U"áíóúñÑªº¿⌐¬½¼¡«»"  // A0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"  // B0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"  // C0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"  // D0
    U"αßΓπΣσµτΦΘΩδ∞φε∩"  // E0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";  // F0
static_assert(sizeof(glyphs) / sizeof(glyphs[0]) == 257, "one glyph per byte, then the terminator");

constexpr char ascii[] =
    " oo****.oOo%%##*"  // 00
    "><|!PS-|^v><L-^v"  // 10
    " !\"#$%&'()*+,-./"  // 20
    "0123456789:;<=>?"  // 30
    "@ABCDEFGHIJKLMNO"  // 40
    "PQRSTUVWXYZ[\\]^_"  // 50
    "`abcdefghijklmno"  // 60
    "pqrstuvwxyz{|}~^"  // 70
    "CueaaaaceeeiiiAA"  // 80
    "EaAooouuyOUcLYPf"  // 90
    "aiounNao?--%%!<>"  // A0
    "###|++++++|+++++"  // B0
    "++++-++++++++=++"  // C0
    "+++++++++++#####"  // D0
    "aBGpSsutFTOd8fen"  // E0
    "=+><()/~o..Vn2# ";  // F0
static_assert(sizeof(ascii) == 257, "one stand-in per byte, then the terminator");

}  // namespace

char32_t cp437_glyph(unsigned char c) { return glyphs[c]; }

char cp437_ascii(unsigned char c) { return ascii[c]; }

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace pc::detail
