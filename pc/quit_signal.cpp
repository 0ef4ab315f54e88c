// The quit signals' flag and handler.
#include "pc/quit_signal.h"

#include <unistd.h>

#include <cerrno>

#include "pc/wake_pipe.h"

namespace pc {

namespace {

// The quit signal that arrived; the program acts on it.
volatile sig_atomic_t noted = 0;
// What a second quit signal does before the program ends, or nullptr: it is noted.
void (*volatile last_words_of_second)() = nullptr;

}  // namespace

namespace detail {

void on_quit_signal(int sig) {
    if (noted != 0 && last_words_of_second != nullptr) {
        last_words_of_second();
        ::_exit(128 + sig);
    }
    const int saved_errno = errno;
    noted = sig;
    wake_key_wait();
    errno = saved_errno;
}

void reset_quit_signal(void (*last_words)()) {
    noted = 0;
    last_words_of_second = last_words;
}

}  // namespace detail

void catch_quit_signals() {
    last_words_of_second = nullptr;
    struct sigaction action {};
    action.sa_handler = detail::on_quit_signal;
    sigemptyset(&action.sa_mask);
    for (const int s : detail::quit_signals) sigaction(s, &action, nullptr);
}

int quit_signal() { return noted; }

}  // namespace pc
