// What the end-to-end tests of the programs and of pc/ share on top of the tmux harness: the
// colour index the terminal shows for a PC colour, a program launched in a save directory with
// its printer file, and the checks that a program ended normally and gave the terminal back.
// The harness itself (tmux.h) stays free of anything about the PC or the programs.
#pragma once

#include <initializer_list>
#include <string>

#include "tests/e2e/tmux.h"

namespace e2e {

// The terminal colour index tmux reports for PC colour n (0-15). The terminal numbers its
// colours in ANSI order, in which blue and red, cyan and brown trade places with the PC's.
int ansi(int pc_colour);

// `program` run in `directory` (the folder basesave/ is in), PRN naming `printer`.
launch program_in(const std::string& program, const std::string& directory, const std::string& printer);

// Waits for the program to end and expects a normal end: no signal, status 0, the terminal's
// modes as before it started and the alternate screen left.
void expect_clean_exit(tmux_session& tmux);
// ESCAPE, then expect_clean_exit.
void end_with_escape(tmux_session& tmux);

// One key pressed on a terminal with a status line (26 rows or more), and the text that line
// shows after it, from its start.
struct key_and_status {
    const char* key;
    const char* status;
};
// Presses each key in turn and waits for its status line; fails the test at the first that does
// not come.
void expect_status_lines(tmux_session& tmux, std::initializer_list<key_and_status> steps);

}  // namespace e2e
