// The quit signals, SIGINT, SIGTERM and SIGHUP, for every program: one handler notes the signal
// that came in a flag that the program reads between its steps, and wakes the wait for a key
// (pc/wake_pipe.h), so that the program ends tidily, with the status 128 + N, when it next looks.
// The terminal installs the handler with its other ones while the screen is up
// (pc/terminal_signals.h); a program that shows no screen (almanac) installs it with
// catch_quit_signals and acts on the flag itself.
#pragma once

#include <signal.h>

namespace pc {

// Catches the three quit signals for the rest of the run, whatever they were set to before: each
// one that comes is noted, a later one in place of an earlier one, and nothing else happens.
void catch_quit_signals();

// The quit signal that came, or 0 when none has.
int quit_signal();

}  // namespace pc

namespace pc::detail {

inline constexpr int quit_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler itself, for an sa_handler.
void on_quit_signal(int sig);

// Forgets the quit signal noted so far, and says what a second one does that comes before the
// first was acted on: with `last_words` (only what is safe inside a signal handler), the program
// may not be waiting for keys and may never again, so the handler calls it and ends the program at
// once with 128 + N; with nullptr, the second is noted as the first was.
void reset_quit_signal(void (*last_words)());

}  // namespace pc::detail
