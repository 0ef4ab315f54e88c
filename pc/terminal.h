// The terminal device and its modes: the controlling terminal opened on /dev/tty, its size, the
// termios modes the screen runs in (as curses sets them: cbreak, no echo, ENTER as a carriage
// return), and the strings that take it over (the alternate screen, the keypad in transmit mode)
// and give it back, prepared in advance so that the signal handlers can send them too. The screen
// is "up" from the moment the terminal is taken over until it is given back. Only pc/ includes
// this header.
#pragma once

#include <cstddef>
#include <string>

namespace pc::detail {

// ---- The device ---------------------------------------------------------------------------------

// Opens the controlling terminal and reads its modes; false when it cannot be opened.
bool open_terminal();
// The terminal's descriptor, -1 while it is not open.
int terminal_fd();
// All of the bytes to the terminal. A terminal that has gone away is noticed by the wait for the
// next key. Safe inside a signal handler.
void write_terminal(const char* bytes, std::size_t length);
void write_terminal(const std::string& bytes);

// ---- Its size -----------------------------------------------------------------------------------

// The terminal's size: what the terminal says, or what LINES and COLUMNS say instead (as curses
// lets them), or the description's, or 80 x 24.
void read_size();
// The size the terminal says now, after it has told of a change: true when it is new (and the
// strings that depend on it are prepared again).
bool take_new_size();
int terminal_rows();
int terminal_columns();

// ---- Taking it over and giving it back ----------------------------------------------------------

// Prepares what takes the terminal over and gives it back, and what undoes it from a signal
// handler, from the terminal's description and size (after describe_output: it moves the cursor).
void prepare_terminal_strings();
// The screen is up: the terminal taken over, its alternate character set enabled first, the cursor
// as the program last asked for it.
void bring_screen_up();
bool screen_up();
// The terminal's modes and the strings that set it up, then the cursor as the program last asked
// for it; and back, the cursor shown, the strings that undo those, the modes it had. Safe inside a
// signal handler: suspending and resuming use them.
void take_terminal();
void give_terminal_back();
// The screen is down and the terminal closed (given back already).
void close_terminal();
// The terminal put back from inside a signal handler: the prepared reset string, the saved modes,
// the held output. Nothing here allocates or touches stdio or curses.
void emergency_restore();

// ---- The cursor ---------------------------------------------------------------------------------

// What the program asks for: the cursor shown or hidden, now if the screen is up, else once it is.
void want_cursor(bool shown);

}  // namespace pc::detail
