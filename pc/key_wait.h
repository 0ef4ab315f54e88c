// The wait for a key: what the terminal sends read in bulk and split into keys by the key decoder
// (pc/terminal_keys.h), the rest of a key's sequence given the escape delay to arrive, and the
// page drawn (pc/presenter.h) only when no key is waiting, so that keys that arrive together are
// all handled before anything is drawn. The wait polls the terminal and the self-pipe
// (pc/wake_pipe.h), so that a signal ends it; a quit signal ends the program here. Only pc/
// includes this header.
#pragma once

namespace pc::detail {

// The screen is coming up: the keys the terminal's description names, and nothing read yet.
void key_wait_opened();
// bioskey(0) with the screen up: the next key, drawing the page first when none is waiting.
int next_key();
// bioskey(1): the key next_key would return at once, or -1 when it would have to wait. Nothing
// waits and nothing is drawn.
int waiting_key();

}  // namespace pc::detail
