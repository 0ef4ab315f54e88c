// The key sequences of the terminal the pty runs stand for, from its terminfo entry. Kept apart
// from the rest of the harness: <term.h> defines a macro for every capability name.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include "bench/support/pty_run.h"

namespace bench_support {

std::string terminal_key(const char* capability) {
    int error = 0;
    if (setupterm("xterm-256color", STDOUT_FILENO, &error) != OK) return {};
    std::string key;
    const char* value = tigetstr(capability);  // (char*)-1: not a string capability; nullptr: absent
    if (value != nullptr && value != reinterpret_cast<const char*>(-1)) key = value;
    del_curterm(cur_term);
    return key;
}

}  // namespace bench_support
