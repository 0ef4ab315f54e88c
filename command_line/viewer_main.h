// The main of the three viewers, written once: the command line taken (help, version and usage
// errors, command_line.h), --print given at most once; with it, the printout made from the command
// line with no screen; without it, a terminal required and the program run on it.
#pragma once

#include "command_line/command_line.h"

namespace command_line {

// The viewer's part of its main.
struct viewer {
    const program_help& help;
    // Each option of the program's own other than --print, in the order given (nullptr: it has no
    // other); it may end the program with a usage error.
    void (*option)(const given_option& given);
    // Makes the printout that --print names with `value` and returns the exit status.
    int (*print)(const char* value);
    // The program on the terminal; returns the exit status.
    int (*screen)();
};

// Runs the viewer as its command line says and returns the exit status.
int run_viewer(int argc, char** argv, const viewer& v);

}  // namespace command_line
