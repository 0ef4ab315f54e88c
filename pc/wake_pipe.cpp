// The self-pipe of the key wait.
#include "pc/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace pc::detail {

namespace {

int wake[2] = {-1, -1};

}  // namespace

void open_wake_pipe() {
    // Both ends are non-blocking: a write to a full pipe fails at once instead of hanging the
    // signal handler, and draining stops when the pipe is empty.
    if (wake[0] < 0 && ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
}

void wake_key_wait() {
    if (wake[1] < 0) return;
    const char byte = 0;
    const ssize_t ignored = ::write(wake[1], &byte, 1);
    (void)ignored;
}

int wake_pipe_fd() { return wake[0]; }

void drain_wake_pipe() {
    char drained[16];
    while (::read(wake[0], drained, sizeof drained) > 0) {
    }
}

}  // namespace pc::detail
