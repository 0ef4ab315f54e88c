// The self-pipe that ends the wait for a key when a signal comes: a signal handler writes one byte
// to it (about all a handler may safely do besides setting a flag), and the key wait polls its
// read end beside the terminal, so that a signal that comes just before the wait begins still ends
// it. Made when the screen first comes up and kept for the rest of the run; before that, or when
// it could not be made, a wake-up does nothing. Only pc/ includes this header.
#pragma once

namespace pc::detail {

// Makes the pipe, once: later calls keep the one there is.
void open_wake_pipe();
// One byte to the pipe. Safe inside a signal handler; errno is the handler's to keep.
void wake_key_wait();
// The end the key wait polls, or -1 when there is no pipe.
int wake_pipe_fd();
// Reads away every byte written so far.
void drain_wake_pipe();

}  // namespace pc::detail
