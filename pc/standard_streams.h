// Standard input, output and error around the screen: the ones closed at start-up are opened on
// /dev/null, so that no file takes their numbers; and what the program writes to standard output
// (and standard error) on the terminal the screen is on is held while the screen is up and written
// out once it is released. Only pc/ includes this header.
#pragma once

namespace pc::detail {

// Standard input, output and error that are closed get /dev/null, so that no file opened later
// takes their numbers (the real terminal and the batch console both do this first).
void keep_standard_descriptors_open();

// Holds standard output and standard error in memory when they are the terminal; redirected, they
// go straight through.
void hold_output();
// Puts standard output and standard error back and writes out what was held, in the order it was
// written. Only calls that are safe inside a signal handler: the crash path uses it too.
void release_output();

}  // namespace pc::detail
