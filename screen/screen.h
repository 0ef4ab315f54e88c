// The text screen output that all three programs share: cells stored into the colour text memory
// through poke/pokeb, the row table, clearing, strings, numbers and the baseball figures (ERA,
// innings pitched, averages), saving and restoring the whole screen, and the start-up and
// shut-down of the screen. It keeps no state but the row table and never reads a file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/pc.h"

using pc::peekb;
using pc::poke;
using pc::pokeb;

inline constexpr int screen_bytes = pc::video_bytes;

// The PC text attributes the programs write in: a colour on black.
namespace colour {
inline constexpr std::int16_t green = 2;
inline constexpr std::int16_t light_grey = 7;
inline constexpr std::int16_t light_blue = 9;
inline constexpr std::int16_t light_green = 10;
inline constexpr std::int16_t light_cyan = 11;
inline constexpr std::int16_t light_red = 12;
inline constexpr std::int16_t light_magenta = 13;
inline constexpr std::int16_t yellow = 14;
inline constexpr std::int16_t bright_white = 15;
}  // namespace colour
inline constexpr int row_table_size = 300;

// Byte offset of each row: entry r is r * 160. Filled by init_screen.
extern std::uint16_t times160[row_table_size];

// Clears all 25 rows (cls) or rows 0-19 (cl_top): every cell becomes character 7, attribute 0.
void cls();
void cl_top();

// Writes text from (column, row) rightwards, one cell per character, running on into the next
// row past column 79. Cells past the end of the screen are dropped.
void printst(std::int16_t column, std::int16_t row, const char* text, std::int16_t attribute);
// Writes value in decimal, no leading blanks or zeros, first digit at (column, row).
void printnum(std::int16_t column, std::int16_t row, std::uint16_t value, std::int16_t attribute);

// printst and printnum for positions a layout computes as int. The number is the 16 bits the
// screen's number writer takes.
void text_at(int column, int row, const char* text, std::int16_t attribute);
void number_at(int column, int row, int value, std::int16_t attribute);
// text_at of a fixed-width text field of a save file, as it lies in the record: its characters
// up to the first NUL, or all `width` of them when it has none.
void field_at(int column, int row, const char* field, std::size_t width, std::int16_t attribute);

// An earned run average as whole part, point and two decimals (3.46, 10000.00).
void print_era(std::int16_t column, std::int16_t row, float era, std::int16_t attribute);
// Innings pitched as whole innings, point and the outs of the unfinished inning (6.2).
void print_ip(std::int16_t column, std::int16_t row, float innings, std::int16_t attribute);
// An average as a point and three decimals (.300), or 1.000.
void print_avg(std::int16_t column, std::int16_t row, float average, std::int16_t attribute);
// Each draws its figure's text (screen/figures.h), the screen's form where there are two, so what a
// damaged file may hold is drawn as that text gives it.

// print_era, print_ip and print_avg for positions a layout computes as int.
void era_at(int column, int row, float era, std::int16_t attribute);
void ip_at(int column, int row, float innings, std::int16_t attribute);
void avg_at(int column, int row, float average, std::int16_t attribute);

// Copies the 4000 bytes of the screen into a buffer, and back.
void getscreen(unsigned char* buffer);
void putscreen(const unsigned char* buffer);
// putscreen for `row_count` rows of the buffer from row `first_row` on (rows of the 25 only).
void putscreen_rows(const unsigned char* buffer, int first_row, int row_count);

// Start-up: 80 x 25 colour text mode, cursor hidden, row table filled, screen cleared.
void init_screen();
// Shut-down: normal cursor, screen cleared.
void exit_screen();
