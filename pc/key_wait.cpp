// The wait for a key.
#include "pc/key_wait.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "pc/console.h"
#include "pc/presenter.h"
#include "pc/quit_signal.h"
#include "pc/terminal.h"
#include "pc/terminal_console.h"
#include "pc/terminal_keys.h"
#include "pc/terminal_signals.h"
#include "pc/terminfo.h"
#include "pc/wake_pipe.h"

namespace pc::detail {

namespace {

key_decoder keys;                   // the terminal's key sequences
unsigned char input[4096] = {};     // bytes read from the terminal; from input_start on, not yet
std::size_t input_start = 0;        // taken as keys (input_length of them)
std::size_t input_length = 0;
int key_ahead = -1;                 // a key taken from the input and not yet given, or -1
bool just_looked = false;           // waiting_key has just found nothing sent

// How long the rest of a key's sequence may take to arrive after its first bytes: long enough for
// any terminal, short enough that ESC alone answers at once.
constexpr int escape_delay_ms = 25;

// Reads what the terminal has sent into the input bytes, waiting at most `wait_ms` for something
// to arrive (-1: as long as it takes; a quit signal's wake-up byte ends that wait). Returns whether
// anything arrived. A terminal that has gone away ends the program.
bool read_input(int wait_ms) {
    pollfd waits[2] = {{terminal_fd(), POLLIN, 0}, {wake_pipe_fd(), POLLIN, 0}};
    const int ready = ::poll(waits, wake_pipe_fd() >= 0 ? 2 : 1, wait_ms);
    if (ready < 0 && errno != EINTR) leave_on_signal(SIGHUP);
    // A signal's handler ran: after a suspension (or anything else a handler may have done to the
    // terminal) the page is drawn whole again.
    if (ready < 0) repaint_next();
    if (ready > 0 && waits[1].revents != 0) drain_wake_pipe();
    if (ready <= 0 || waits[0].revents == 0) return false;
    // The bytes not yet taken move to the front, so that the read has all the room there is.
    if (input_start > 0) {
        std::memmove(input, input + input_start, input_length);
        input_start = 0;
    }
    const std::size_t room = sizeof input - input_length;
    if (room == 0) return false;
    const ssize_t got = (waits[0].revents & POLLIN) != 0 ? ::read(terminal_fd(), input + input_length, room) : 0;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    // Readable with nothing to read, or an error: the terminal has gone away.
    if (got <= 0) leave_on_signal(quit_signal() != 0 ? quit_signal() : SIGHUP);
    input_length += static_cast<std::size_t>(got);
    return true;
}

// A new size of the terminal, and a page drawn whole after a resume.
void follow_size() {
    if (take_resumed()) repaint_next();
    if (!take_resized()) return;
    if (take_new_size()) repaint_next();
}

// The bioskey value of a key, or -1 for what is dealt with here and never reaches the program:
// Ctrl-L (draw everything anew) and keys while the page cannot be seen.
int interpret(const key_decoder::key& k) {
    if (!page_shown() || (!k.function_key && k.code == key_decoder::no_character)) return -1;
    if (!k.function_key && k.code == 12) {
        repaint_next();
        return -1;
    }
    return bioskey_for(k.function_key, k.code);
}

}  // namespace

void key_wait_opened() {
    describe_keys(keys);
    input_start = 0;
    input_length = 0;
}

// The next key for the program among what the terminal has already sent, taken from the input
// and kept for next_key; -1 when there is none yet (the start of a longer key whose rest has not
// arrived counts as none).
int waiting_key() {
    if (!screen_up()) return -1;
    if (quit_signal() != 0) leave_on_signal(quit_signal());
    while (key_ahead < 0) {
        if (input_length == 0) read_input(0);
        just_looked = input_length == 0;
        if (input_length == 0) return -1;
        const key_decoder::key k = keys.next(input + input_start, input_length, true);
        if (k.length == 0) return -1;
        input_start += k.length;
        input_length -= k.length;
        key_ahead = interpret(k);
    }
    return key_ahead;
}

int next_key() {
    if (printout_done()) tell_of_printout();
    for (;;) {
        if (quit_signal() != 0) leave_on_signal(quit_signal());
        if (key_ahead >= 0) {
            const int value = key_ahead;
            key_ahead = -1;
            return value;
        }
        // A key that is already there is handled at once, without drawing: a page that the next
        // key replaces would never be seen. Everything the terminal has sent is read at once
        // (unless waiting_key has only just looked: a key sent since ends the wait below at once).
        if (input_length == 0 && !just_looked) read_input(0);
        just_looked = false;
        if (input_length > 0) {
            key_decoder::key k = keys.next(input + input_start, input_length, true);
            // The start of a longer key: its rest may follow within the escape delay.
            while (k.length == 0 && read_input(escape_delay_ms)) k = keys.next(input + input_start, input_length, true);
            if (k.length == 0) k = keys.next(input + input_start, input_length, false);
            input_start += k.length;
            input_length -= k.length;
            const int value = interpret(k);
            if (value >= 0) return value;
            continue;
        }
        // None is waiting: the page is drawn and the wait begins, for the terminal or a quit
        // signal's wake-up byte. A signal (resize, resume, quit) ends it as well.
        follow_size();
        present();
        // While the status line tells of a printout, the wait ends when that is to go.
        read_input(status_wait_ms());
        follow_size();
    }
}

}  // namespace pc::detail
