// The terminal console: the console (pc/console.h) that shows the video memory on the controlling
// terminal and reads its keys there, tying together the terminal device and its modes
// (pc/terminal.h), the description (pc/terminfo.h), the signals (pc/terminal_signals.h), the held
// standard output (pc/standard_streams.h), the presenter (pc/presenter.h) and the key wait
// (pc/key_wait.h). It brings the screen up at textmode(3) or the first key wait and takes it
// down when the program ends, however it ends: return, exit, SIGINT, SIGTERM, SIGHUP, a crash,
// Ctrl-Z until fg, each leaves the terminal as it found it. Only pc/ includes this header.
#pragma once

namespace pc::detail {

// Takes the terminal over for the screen, unless it is up already.
void open_screen();
// Draws the final video memory and gives the terminal back: main screen, modes, cursor, then the
// held output. Safe to call when the screen is not up (it is also the atexit hook).
void release_screen();
// The end of the program over a signal: the screen released, exit status 128 + `sig`.
[[noreturn]] void leave_on_signal(int sig);

}  // namespace pc::detail
