// The quit signals' flag and handler.
#include "pc/quit_signal.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "pc/wake_pipe.h"

namespace pc {

namespace {

// The quit signal that arrived; the program acts on it. Atomic, as a program may look at it from
// several threads (lock-free, so the handler may set it).
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free);
// What a second quit signal does before the program ends, or nullptr: it is noted.
std::atomic<void (*)()> last_words_of_second{nullptr};

}  // namespace

namespace detail {

void on_quit_signal(int sig) {
    void (*const last_words)() = last_words_of_second.load();
    if (noted.load() != 0 && last_words != nullptr) {
        last_words();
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

int quit_signal() { return noted.load(); }

}  // namespace pc
