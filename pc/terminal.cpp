// The terminal device and its modes.
#include "pc/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "pc/standard_streams.h"
#include "pc/terminfo.h"

namespace pc::detail {

namespace {

// The screen is shown: from open to release. Read by the signal handlers.
volatile sig_atomic_t up = 0;

int tty_fd = -1;
bool cursor_shown = true;    // what the program asks for
bool cursor_showing = true;  // what the terminal shows
int height = 0;              // the terminal's size
int width = 0;

// For the crash path, which may do only what is safe inside a signal handler: the terminal's
// modes before the screen came up and the string that undoes the screen's settings.
termios modes{};
bool have_modes = false;
char reset[256] = {};
std::size_t reset_length = 0;

// The modes the screen runs in, and what takes the terminal over and gives it back, prepared
// in advance for the suspend handler too: `enter`, which the cursor's state follows, and
// `to_bottom` and `leave`, between which the cursor is shown.
termios screen_modes{};
char enter[256] = {};
std::size_t enter_length = 0;
char to_bottom[64] = {};
std::size_t to_bottom_length = 0;
char leave[256] = {};
std::size_t leave_length = 0;
char cursor_on[32] = {};
std::size_t cursor_on_length = 0;
char cursor_off[32] = {};
std::size_t cursor_off_length = 0;

// The modes the screen runs in, from those the terminal had: keys one at a time as they are
// typed (cbreak) and not echoed, ENTER as the carriage return the PC sees, and an interrupt that
// throws nothing away that was typed or drawn. Output goes through as it is written: a frame
// holds no line feeds or tabs to translate, and the terminal driver's look at every byte of it
// costs about as much as building it.
termios screen_modes_of(const termios& before) {
    termios m = before;
    m.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
    m.c_oflag &= ~static_cast<tcflag_t>(OPOST | ONLCR);
    m.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    m.c_lflag |= NOFLSH;
    m.c_cc[VMIN] = 1;
    m.c_cc[VTIME] = 0;
    return m;
}

// Copies `text` into a prepared buffer for a signal handler (empty when it does not fit).
template <std::size_t size>
void prepare(char (&buffer)[size], std::size_t& length, const std::string& text) {
    length = text.size() < size ? text.size() : 0;
    std::memcpy(buffer, text.data(), length);
}

// The capabilities that undo what the screen set up, ready to be written by the crash handler.
void prepare_reset_string() {
    std::string text;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) text += capability(name);
    reset_length = text.size() < sizeof reset ? text.size() : 0;
    std::memcpy(reset, text.data(), reset_length);
}

// What takes the terminal over and gives it back, as curses sends it: the alternate screen, the
// whole screen as the scrolling region, attributes and insert mode off, automatic margins, the
// keypad in transmit mode; and back, the cursor to the bottom row, the main screen, a carriage
// return (the terminal's tab column), the keypad out of transmit mode. They depend on the size.
void prepare_screen_strings() {
    std::string taking = capability("smcup");
    const std::string region = capability("csr");
    if (!region.empty()) taking += with_numbers(region, 0, height - 1);
    for (const char* name : {"sgr0", "rmir", "smam", "smkx"}) taking += capability(name);
    prepare(enter, enter_length, taking);

    prepare(to_bottom, to_bottom_length, move_cursor(height - 1, 0));
    std::string giving = capability("rmcup");
    giving += '\r';
    giving += capability("rmkx");
    prepare(leave, leave_length, giving);
    prepare(cursor_on, cursor_on_length, capability("cnorm"));
    prepare(cursor_off, cursor_off_length, capability("civis"));
}

// The cursor shown or hidden; nothing is sent when it is so already.
void show_cursor(bool shown) {
    if (shown == cursor_showing) return;
    if (shown) write_terminal(cursor_on, cursor_on_length);
    else write_terminal(cursor_off, cursor_off_length);
    cursor_showing = shown;
}

}  // namespace

// ---- The device ---------------------------------------------------------------------------------

bool open_terminal() {
    tty_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty_fd < 0) return false;
    have_modes = ::tcgetattr(tty_fd, &modes) == 0;
    screen_modes = screen_modes_of(modes);
    return true;
}

int terminal_fd() { return tty_fd; }

void write_terminal(const char* bytes, std::size_t length) {
    for (std::size_t done = 0; done < length;) {
        const ssize_t put = ::write(tty_fd, bytes + done, length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

void write_terminal(const std::string& bytes) { write_terminal(bytes.data(), bytes.size()); }

// ---- Its size -----------------------------------------------------------------------------------

void read_size() {
    winsize size{};
    int rows = 0;
    int columns = 0;
    if (::ioctl(tty_fd, TIOCGWINSZ, &size) == 0) {
        rows = size.ws_row;
        columns = size.ws_col;
    }
    for (auto [variable, value] : {std::pair{"LINES", &rows}, std::pair{"COLUMNS", &columns}}) {
        const char* text = std::getenv(variable);
        if (text == nullptr) continue;
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n > 0 && n < 10000) *value = static_cast<int>(n);
    }
    if (rows <= 0) rows = numeric_capability("lines");
    if (columns <= 0) columns = numeric_capability("cols");
    height = rows > 0 ? rows : 24;
    width = columns > 0 ? columns : 80;
}

bool take_new_size() {
    winsize size{};
    if (::ioctl(tty_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
    if (size.ws_row == height && size.ws_col == width) return false;
    height = size.ws_row;
    width = size.ws_col;
    prepare_screen_strings();
    return true;
}

int terminal_rows() { return height; }
int terminal_columns() { return width; }

// ---- Taking it over and giving it back ----------------------------------------------------------

void prepare_terminal_strings() {
    prepare_reset_string();
    prepare_screen_strings();
}

// The cursor's state on a fresh terminal is not known: it is set either way. Once, before all
// else, the terminal's alternate character set is enabled, as curses does.
void bring_screen_up() {
    up = 1;
    cursor_showing = cursor_shown;
    write_terminal(capability("enacs"));
    take_terminal();
}

bool screen_up() { return up != 0; }

void take_terminal() {
    if (have_modes) ::tcsetattr(tty_fd, TCSADRAIN, &screen_modes);
    write_terminal(enter, enter_length);
    if (cursor_showing) write_terminal(cursor_on, cursor_on_length);
    else write_terminal(cursor_off, cursor_off_length);
}

void give_terminal_back() {
    write_terminal(to_bottom, to_bottom_length);
    if (!cursor_showing) write_terminal(cursor_on, cursor_on_length);
    write_terminal(leave, leave_length);
    if (have_modes) ::tcsetattr(tty_fd, TCSADRAIN, &modes);
}

void close_terminal() {
    up = 0;
    cursor_showing = true;
    ::close(tty_fd);
    tty_fd = -1;
}

void emergency_restore() {
    if (!up) return;
    up = 0;
    write_terminal(reset, reset_length);
    if (have_modes) ::tcsetattr(tty_fd, TCSANOW, &modes);
    release_output();
}

// ---- The cursor ---------------------------------------------------------------------------------

void want_cursor(bool shown) {
    cursor_shown = shown;
    if (up) show_cursor(cursor_shown);
}

}  // namespace pc::detail
