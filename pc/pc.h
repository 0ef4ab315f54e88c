// The stand-in PC: the colour text screen memory at segment 0xB800, the console calls that set
// the text mode and the cursor, the BIOS keyboard read, the printer stream and DOS-style file
// names. The programs above this layer are written as for the PC; everything that knows about a
// terminal, the host file system or the operating system lives here. It owns no program state
// and nothing in it can create or change a file except the printer file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace pc {

// ---- Video memory -------------------------------------------------------------------------------

// The colour text screen: 80 x 25 cells of (character, attribute), 4000 bytes at B800:0000.
inline constexpr std::uint16_t video_segment = 0xB800;
inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;
inline constexpr int video_bytes = screen_columns * screen_rows * 2;

namespace detail {
// The screen memory itself, 4000 bytes in screen order (character, attribute, ...). Only the
// calls below and the consoles in pc/ touch it.
extern unsigned char video_memory[video_bytes];

// The calls below, compiled once in pc/. Fuzz targets call these: inline, every cell of every
// page would be traced by the fuzzer's instrumentation.
void out_of_line_pokeb(std::uint16_t segment, std::uint16_t offset, char value);
unsigned char out_of_line_peekb(std::uint16_t segment, std::uint16_t offset);
void out_of_line_poke_cells(std::uint16_t segment, std::uint16_t offset, const char* characters, std::size_t count,
                            char attribute);
void out_of_line_fill_cells(std::uint16_t segment, std::uint16_t offset, std::size_t count, char character,
                            char attribute);
void out_of_line_poke_bytes(std::uint16_t segment, std::uint16_t offset, const unsigned char* bytes, std::size_t count);
void out_of_line_peek_bytes(std::uint16_t segment, std::uint16_t offset, unsigned char* out, std::size_t count);

// How many whole cells the screen holds from byte `offset` on.
inline std::size_t cells_from(std::uint16_t offset) {
    return offset < video_bytes ? static_cast<std::size_t>(video_bytes - offset) / 2 : 0;
}
}  // namespace detail

// Stores a 16-bit value little-endian (low byte at offset). Bytes outside the 4000-byte screen,
// or in any other segment, are dropped: there is no other memory to store them in. Inline: a page
// is drawn a cell at a time, thousands of calls for every key.
inline void pokeb(std::uint16_t segment, std::uint16_t offset, char value) {
#ifdef VIEWERS_FUZZ_TARGET
    detail::out_of_line_pokeb(segment, offset, value);
#else
    if (segment != video_segment || offset >= video_bytes) return;
    detail::video_memory[offset] = static_cast<unsigned char>(value);
#endif
}

inline void poke(std::uint16_t segment, std::uint16_t offset, std::int16_t value) {
    const auto word = static_cast<std::uint16_t>(value);
#ifndef VIEWERS_FUZZ_TARGET
    // A whole cell on the screen, as nearly every store is: one check for both bytes.
    if (segment == video_segment && offset + 1 < video_bytes) {
        detail::video_memory[offset] = static_cast<unsigned char>(word & 0xFF);
        detail::video_memory[offset + 1] = static_cast<unsigned char>(word >> 8);
        return;
    }
#endif
    pokeb(segment, offset, static_cast<char>(word & 0xFF));
    if (offset < 0xFFFF) pokeb(segment, static_cast<std::uint16_t>(offset + 1), static_cast<char>(word >> 8));
}

// A run of cells from segment:offset: character i of `characters` at offset + 2i and `attribute`
// after it, the bytes pokeb would store one at a time, for `count` cells. Cells that do not lie
// whole on the screen are dropped. A page is mostly runs (texts, rules, cleared rows): stored as
// runs, a page costs a fraction of what byte-by-byte stores with a bounds check each do.
inline void poke_cells(std::uint16_t segment, std::uint16_t offset, const char* characters, std::size_t count,
                       char attribute) {
#ifdef VIEWERS_FUZZ_TARGET
    detail::out_of_line_poke_cells(segment, offset, characters, count, attribute);
#else
    if (segment != video_segment) return;
    const std::size_t room = detail::cells_from(offset);
    if (count > room) count = room;
    unsigned char* cell = detail::video_memory + offset;
    for (std::size_t i = 0; i < count; ++i) {
        cell[2 * i] = static_cast<unsigned char>(characters[i]);
        cell[2 * i + 1] = static_cast<unsigned char>(attribute);
    }
#endif
}

// `count` cells of the same character and attribute from segment:offset, as poke_cells stores them.
inline void fill_cells(std::uint16_t segment, std::uint16_t offset, std::size_t count, char character,
                       char attribute) {
#ifdef VIEWERS_FUZZ_TARGET
    detail::out_of_line_fill_cells(segment, offset, count, character, attribute);
#else
    if (segment != video_segment) return;
    const std::size_t room = detail::cells_from(offset);
    if (count > room) count = room;
    unsigned char* cell = detail::video_memory + offset;
    for (std::size_t i = 0; i < count; ++i) {
        cell[2 * i] = static_cast<unsigned char>(character);
        cell[2 * i + 1] = static_cast<unsigned char>(attribute);
    }
#endif
}

// The byte at segment:offset; 0 outside the screen.
inline unsigned char peekb(std::uint16_t segment, std::uint16_t offset) {
#ifdef VIEWERS_FUZZ_TARGET
    return detail::out_of_line_peekb(segment, offset);
#else
    if (segment != video_segment || offset >= video_bytes) return 0;
    return detail::video_memory[offset];
#endif
}

// `count` bytes from segment:offset on, stored from `bytes` or read into `out`, as pokeb and peekb
// would one at a time: bytes past the screen are dropped, and read as 0.
inline void poke_bytes(std::uint16_t segment, std::uint16_t offset, const unsigned char* bytes, std::size_t count) {
#ifdef VIEWERS_FUZZ_TARGET
    detail::out_of_line_poke_bytes(segment, offset, bytes, count);
#else
    if (segment != video_segment || offset >= video_bytes) return;
    const std::size_t room = static_cast<std::size_t>(video_bytes - offset);
    std::memcpy(detail::video_memory + offset, bytes, count < room ? count : room);
#endif
}

inline void peek_bytes(std::uint16_t segment, std::uint16_t offset, unsigned char* out, std::size_t count) {
#ifdef VIEWERS_FUZZ_TARGET
    detail::out_of_line_peek_bytes(segment, offset, out, count);
#else
    std::size_t on_screen = 0;
    if (segment == video_segment && offset < video_bytes) {
        const std::size_t room = static_cast<std::size_t>(video_bytes - offset);
        on_screen = count < room ? count : room;
        std::memcpy(out, detail::video_memory + offset, on_screen);
    }
    std::memset(out + on_screen, 0, count - on_screen);
#endif
}

// ---- Console ------------------------------------------------------------------------------------

inline constexpr int text_mode_80x25_colour = 3;
inline constexpr int no_cursor = 0;
inline constexpr int normal_cursor = 2;

// Switches to the 80 x 25 colour text mode: on a real terminal this takes over the screen.
void textmode(int mode);
// 0 hides the cursor, 2 shows the normal cursor. (A leading underscore is only reserved at
// global scope, so the console call keeps its PC name inside this namespace.)
void _setcursortype(int type);

// ---- Keyboard -----------------------------------------------------------------------------------

// With cmd 0: waits for the next key and returns its PC scan code in the high byte and its
// character in the low byte; keys the PC programs have no use for give 0. The screen is brought
// up to date before the wait, unless a key is already waiting: then it is returned at once and
// nothing is drawn.
// With cmd 1: whether a key is already waiting, without taking it, waiting or drawing: its value,
// or -1 for a waiting key of value 0; 0 when bioskey(0) would have to wait. A program that has
// more than one page to draw for the keys it has taken draws only the last, when this says 0.
// Other commands are not supported and return 0.
int bioskey(int cmd);

namespace scan {
inline constexpr int escape = 1;
inline constexpr int digit_1 = 2;  // digits 1-9 are 2-10, digit 0 is 11
inline constexpr int digit_2 = 3;
inline constexpr int digit_3 = 4;
inline constexpr int digit_4 = 5;
inline constexpr int digit_5 = 6;
inline constexpr int digit_6 = 7;
inline constexpr int digit_7 = 8;
inline constexpr int digit_8 = 9;
inline constexpr int digit_9 = 10;
inline constexpr int digit_0 = 11;
inline constexpr int enter = 28;
inline constexpr int key_a = 30;
inline constexpr int key_b = 48;
inline constexpr int key_c = 46;
inline constexpr int key_d = 32;
inline constexpr int f1 = 59;
inline constexpr int up = 72;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int down = 80;
inline constexpr int insert = 82;
}  // namespace scan

// The scan code of a bioskey value.
constexpr int scan_code(int key) { return (key >> 8) & 0xFF; }

// ---- Streams ------------------------------------------------------------------------------------

// The printer: a binary, unbuffered stream appended to the file named by $PRN (default
// printer.txt in the current directory), opened on first use. If it cannot be opened, one line
// on standard output names the file and the stream swallows what is printed. Under the batch
// console (pc/batch.h) it is standard output itself, and no printer file is opened.
std::FILE* printer();

// Where the programs' messages go: standard output (held while the screen is up on the same
// terminal, written out when it is released); standard error under the batch console, whose
// standard output carries the printout.
std::FILE* standard_output();

// For a program that reads the printouts itself (the website writer): printer() and
// standard_output() give these streams in place of the console's; null gives the console's back.
void redirect_printer(std::FILE* stream);
void redirect_messages(std::FILE* stream);

// The one message for a data file that cannot be opened, on standard output: "Cannot open NAME
// for read.\n", NAME the file's name without its directory.
void report_cannot_open(const char* file_name);

// ---- Files --------------------------------------------------------------------------------------

// Opens a file named the DOS way ("basesave\\boxscore"): backslashes separate the components and
// every component is matched without regard to case. Only reading modes are accepted; any mode
// that could create or change a file fails. Returns nullptr when the file cannot be opened, with
// errno saying why (ENOENT when a component is not there, EISDIR or EINVAL for a folder or anything
// else that is not a regular file).
std::FILE* dos_fopen(const char* dos_path, const char* mode);
// The host path a DOS path names, each component found as dos_fopen finds it (the exact name
// first, else the first in byte order that matches without regard to case), or "" when one of
// them is missing. It may name a file, a folder or anything else.
std::string dos_host_path(const char* dos_path);

// ---- Status line --------------------------------------------------------------------------------

// What the program shows below its page, on a terminal with a row to spare (26 rows or more):
// where the user is and the keys that act there, one line of plain text in the terminal's own
// colours, never part of the page. After a printout it says for a few seconds where the printout
// went. A program sets it whenever it shows a screen; on smaller terminals it is not shown.
void status_line(const char* text);

// ---- Quitting ----------------------------------------------------------------------------------

// Ends the program, terminal restored and with the status a quit signal gives (128 + signal), if
// SIGINT, SIGTERM or SIGHUP arrived while it was busy; else returns at once. Long loads call it
// between their reads, so that a quit does not wait for the load to end.
void check_quit();

// ---- Start-up -----------------------------------------------------------------------------------

// Makes sure a terminal the screen can be shown on is there (the controlling terminal, with a
// TERM that curses can use). If not: one line on standard error and exit status 1. Programs call
// it first, before they read a file, so that nothing happens without a screen to show it on.
void require_terminal(const char* program_name);

}  // namespace pc

// The DOS printer stream, under its PC name.
#define stdprn (::pc::printer())
