// Code page 437, the PC's character set: the glyph its screen showed for every byte, control
// codes included (1 is a smiling face, 179 a vertical line, 196 a horizontal one), as Unicode
// for terminals that speak it, and as a plain ASCII stand-in for those that do not. It knows
// nothing about curses or colours.
#pragma once

#include <string>

namespace pc::detail {

// The Unicode code point of the glyph that byte `c` shows. Byte 0 shows as a blank, 255 as a
// no-break space; every glyph takes one terminal column.
char32_t cp437_glyph(unsigned char c);

// A printable ASCII character (0x20-0x7E) that looks most like byte `c`: the byte itself for
// printable ASCII, '|', '-', '+' for the box-drawing lines, '#' for blocks and shades, the plain
// letter for an accented one.
char cp437_ascii(unsigned char c);

// Appends the UTF-8 bytes of code point `c`.
void append_utf8(std::string& out, char32_t c);

}  // namespace pc::detail
