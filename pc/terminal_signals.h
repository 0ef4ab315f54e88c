// The signals while the screen is up, all installed here and given back here: the quit signals
// (pc/quit_signal.h: noted for the key loop; a second one restores the terminal and ends the
// program), the crash signals and the sanitizers' death callback (the terminal restored, the held
// output written out, the signal handed on), Ctrl-Z (the terminal given back while the program is
// stopped, taken over again on fg), a new size (SIGWINCH), and SIGPIPE ignored. Each handler that
// the key loop must notice wakes its wait through the self-pipe (pc/wake_pipe.h). Signals ignored
// at start stay ignored. Only pc/ includes this header.
#pragma once

namespace pc::detail {

// Installs every handler, the quit signal and the resize and resume news forgotten.
void install_signal_handlers();
// Puts back what each signal had before install_signal_handlers.
void restore_signal_handlers();

// The terminal's size changed (SIGWINCH), or the program was suspended and has been resumed, since
// the key loop last asked.
bool take_resized();
bool take_resumed();

}  // namespace pc::detail
