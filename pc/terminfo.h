// The terminal's description, from terminfo through ncursesw's low-level calls: the check at
// start-up that there is a terminal to show the screen on and that its TERM describes one curses
// can drive, which loads the description once for the rest of the run; the capabilities as strings
// ready to send; the cursor moves; and what the frame builder and the key decoder need to know of
// it. Nothing else in pc/ includes curses. Only pc/ includes this header.
#pragma once

#include <string>

#include "pc/frame.h"
#include "pc/terminal_keys.h"

namespace pc::detail {

// ---- The terminal check -------------------------------------------------------------------------

// The program's name, for the messages (else the name it was started under).
void name_program(const char* program);
// One line on standard error, that there is no terminal to show the screen on and why; exit
// status 1.
[[noreturn]] void no_terminal(const char* why);
// Ends the program with one line on standard error unless the controlling terminal can be opened
// and its TERM describes a terminal that curses can drive. Starts nothing and writes nothing to the
// terminal. The description stays loaded.
void check_terminal();
// The same, unless the check has passed already.
void check_terminal_once();

// ---- The description ----------------------------------------------------------------------------

// A string capability without its padding marks, empty when the terminal lacks it.
std::string capability(const char* name);
// A string capability with two numbers filled in (tiparm), without its padding marks; `cap` as
// capability() gives it, not empty.
std::string with_numbers(const std::string& cap, int first, int second);
// A numeric capability, or a value of 0 or less when the terminal has none.
int numeric_capability(const char* name);
// The cursor to (row, column), both from 0.
std::string move_cursor(int row, int column);

// What the frame builder needs to know of the terminal (all but `unicode`, which is the locale's
// business), with `move` the cursor moves above.
void describe_output(frame_terminal& t);
// Every key the description names, as curses would read it in keypad mode, and the keypad's own
// sequences, into a new decoder.
void describe_keys(key_decoder& keys);

}  // namespace pc::detail
