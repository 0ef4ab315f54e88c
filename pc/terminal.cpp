// The real terminal: the console that shows the video memory on the controlling terminal through
// ncursesw and reads its keys there. It draws only when the program waits for a key (and once
// more when the program leaves), so a page appears whole; standard output stays free for the
// program's messages, and every way out of the program (return, exit, SIGINT, SIGTERM, SIGHUP, a
// crash) leaves the terminal as it found it.
#define NCURSES_WIDECHAR 1

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>

#include <curses.h>

#include "pc/console.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/terminal_keys.h"

// Last: it defines a macro for every terminfo capability name (lines, columns, bell, ...).
#include <term.h>

// Set by the sanitizer runtimes when they are linked in: a function they call before ending the
// program over an error they found themselves, which is no signal this file could catch.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace pc::detail {
namespace {

// ---- State --------------------------------------------------------------------------------------

enum class palette {
    sixteen,  // a colour pair for every (foreground, background)
    eight,    // eight colours; the bright foregrounds as bold
    mono,     // no colours: bright as bold, any background as reverse video
};

struct presenter_state {
    // The screen is shown: from open to release. Read by the crash handler.
    volatile sig_atomic_t up = 0;
    bool exit_hook = false;  // release_screen is registered with atexit
    const char* program = nullptr;

    std::FILE* tty = nullptr;
    int tty_fd = -1;
    SCREEN* screen = nullptr;
    palette colours = palette::mono;
    bool unicode = false;  // the locale can show the code page 437 glyphs
    bool cursor_shown = true;

    unsigned char shown[video_bytes] = {};  // the video memory as last drawn
    bool repaint = true;                     // everything must be drawn anew
    bool notice = false;                     // the too-small notice is showing

    // Standard output (and standard error) held while the screen is up: the file that holds the
    // text and the descriptors they had before.
    int held_fd = -1;
    int saved_stdout = -1;
    int saved_stderr = -1;

    // For the crash path, which may do only what is safe inside a signal handler: the terminal's
    // modes before the screen came up and the string that undoes the screen's settings.
    termios modes{};
    bool have_modes = false;
    char reset[256] = {};
    std::size_t reset_length = 0;

    // Written to by the quit signals' handler, so that the wait for a key ends even when the
    // signal comes just before the wait begins.
    int wake[2] = {-1, -1};
};

presenter_state state;

// The quit signal (SIGINT, SIGTERM, SIGHUP) that arrived; the key loop acts on it.
volatile sig_atomic_t quit_signal = 0;

constexpr int quit_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction previous_actions[NSIG];
bool installed[NSIG];

void release_screen();

// ---- Before the screen: is there a terminal to show it on? -------------------------------------

// Copies `text` for a message, at most `size` - 1 bytes, with anything unprintable as '?'.
void printable_copy(char* out, std::size_t size, const char* text) {
    std::size_t n = 0;
    for (; text[n] != '\0' && n + 1 < size; ++n) {
        const auto c = static_cast<unsigned char>(text[n]);
        out[n] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    out[n] = '\0';
}

const char* program_name() {
    return state.program != nullptr && state.program[0] != '\0' ? state.program : program_invocation_short_name;
}

[[noreturn]] void no_terminal(const char* why) {
    std::fprintf(stderr, "%s: no terminal to show the screen on: %s\n", program_name(), why);
    std::exit(1);
}

// Standard input, output and error closed when the program started (`prog >&-`): the next files
// opened would take their numbers, and the terminal or the held output opened as descriptor 1
// would be written to as standard output. Each closed one is opened on /dev/null first, so that
// what the program writes there goes nowhere, as the user asked.
void keep_standard_descriptors_open() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {  // a lower one was free after all: put it where it belongs
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

// Ends the program with one line on standard error unless the controlling terminal can be opened
// and its TERM describes a terminal that curses can drive. Starts nothing and writes nothing to
// the terminal.
void check_terminal() {
    char why[200];
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::snprintf(why, sizeof why, "cannot open /dev/tty (%s)", std::strerror(errno));
        no_terminal(why);
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || type[0] == '\0') {
        ::close(fd);
        no_terminal("TERM is not set; set it to the type of this terminal");
    }
    char name[64];
    printable_copy(name, sizeof name, type);
    int status = 0;
    if (setupterm(type, fd, &status) != OK) {
        ::close(fd);
        if (status == -1) {
            std::snprintf(why, sizeof why, "no terminal descriptions (terminfo) are installed to look up TERM \"%s\"",
                          name);
        } else {
            std::snprintf(why, sizeof why, "the terminal type \"%s\" is not known here; set TERM to the type of this terminal",
                          name);
        }
        no_terminal(why);
    }
    char* cup_name = const_cast<char*>("cup");
    const char* cup = tigetstr(cup_name);
    const bool can_place = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    ::close(fd);
    if (!can_place) {
        std::snprintf(why, sizeof why, "the terminal type \"%s\" cannot place the cursor", name);
        no_terminal(why);
    }
}

// ---- Colours and cells --------------------------------------------------------------------------

// PC colour n as a curses colour: the PC counts blue, green, red where curses counts red, green,
// blue (PC brown is curses yellow); the bright half is the same eight again, 8 higher.
short curses_colour(int pc_colour) {
    constexpr short base[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
    return static_cast<short>(base[pc_colour & 7] + (pc_colour & 8));
}

// Sixteen colours: one pair per (foreground, background) with the two different, 1 to 240.
// A cell whose colours are equal is drawn as a blank and needs no pair of its own.
short pair_16(int fg, int bg) { return static_cast<short>(1 + bg * 15 + (fg < bg ? fg : fg - 1)); }

// Eight colours: one pair per (foreground, background) of the low three bits, 64 in all, while
// such terminals have pairs 0 to 63. Pair 0 is light grey on black, which assume_default_colors
// tells curses (it then sends those colours like any other pair's).
short pair_8(int fg, int bg) {
    const int k = (bg & 7) * 8 + (fg & 7);
    return static_cast<short>(k == 7 ? 0 : k < 7 ? k + 1 : k);
}

void set_up_colours() {
    state.colours = palette::mono;
    if (!has_colors() || start_color() != OK) return;
    if (COLORS >= 16 && COLOR_PAIRS > 240) {
        for (int bg = 0; bg < 16; ++bg) {
            for (int fg = 0; fg < 16; ++fg) {
                if (fg != bg) init_pair(pair_16(fg, bg), curses_colour(fg), curses_colour(bg));
            }
        }
        state.colours = palette::sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (int bg = 0; bg < 8; ++bg) {
            for (int fg = 0; fg < 8; ++fg) {
                const short pair = pair_8(fg, bg);
                if (pair != 0) init_pair(pair, curses_colour(fg), curses_colour(bg));
            }
        }
        state.colours = palette::eight;
    }
}

// One screen cell as curses draws it: the glyph of its character in its own colours, or a blank
// in the background colour when the foreground is the same colour (the PC showed nothing then).
void make_cell(unsigned char character, unsigned char attribute, cchar_t* out) {
    int fg = attribute & 15;
    const int bg = attribute >> 4;
    wchar_t text[2] = {L' ', L'\0'};
    if (fg == bg) {
        fg = (bg & 7) == 7 ? 0 : 7;  // any other colour: only the background shows
    } else if (state.unicode) {
        text[0] = static_cast<wchar_t>(cp437_glyph(character));
    } else {
        text[0] = static_cast<wchar_t>(cp437_ascii(character));
    }
    attr_t attrs = A_NORMAL;
    short pair = 0;
    switch (state.colours) {
        case palette::sixteen: pair = pair_16(fg, bg); break;
        case palette::eight:
            pair = pair_8(fg, bg);
            if ((fg & 8) != 0) attrs |= A_BOLD;
            break;
        case palette::mono:
            if ((fg & 8) != 0) attrs |= A_BOLD;
            if (bg != 0) attrs |= A_REVERSE;
            break;
    }
    setcchar(out, text, attrs, pair, nullptr);
}

// ---- Drawing ------------------------------------------------------------------------------------

bool large_enough() { return LINES >= screen_rows && COLS >= screen_columns; }

void blank_background() {
    cchar_t blank;
    make_cell(' ', 0x07, &blank);
    wbkgrndset(stdscr, &blank);
}

// In place of the page while the terminal is smaller than the PC's screen.
void draw_notice() {
    char whole[120];
    std::snprintf(whole, sizeof whole, "The screen needs %d x %d; this terminal is %d x %d. Make it larger.",
                  screen_columns, screen_rows, COLS, LINES);
    erase();
    cchar_t grey;
    make_cell(' ', 0x07, &grey);
    attr_t attrs = 0;
    short pair = 0;
    wchar_t unused[2];
    getcchar(&grey, unused, &attrs, &pair, nullptr);
    attr_set(attrs, pair, nullptr);
    if (static_cast<int>(std::strlen(whole)) <= COLS) {
        mvaddnstr(0, 0, whole, COLS);
    } else {
        char line[60];
        std::snprintf(line, sizeof line, "The screen needs %d x %d;", screen_columns, screen_rows);
        mvaddnstr(0, 0, line, COLS);
        std::snprintf(line, sizeof line, "this terminal is %d x %d.", COLS, LINES);
        if (LINES > 1) mvaddnstr(1, 0, line, COLS);
        if (LINES > 2) mvaddnstr(2, 0, "Make it larger.", COLS);
    }
    attr_set(A_NORMAL, 0, nullptr);
}

// The rows of the video memory that changed since they were last drawn (all of them after a
// repaint), each as one row of cells.
void draw_page() {
    if (state.repaint) erase();
    cchar_t row[screen_columns];
    for (int r = 0; r < screen_rows; ++r) {
        const unsigned char* now = video_memory + r * screen_columns * 2;
        unsigned char* before = state.shown + r * screen_columns * 2;
        if (!state.repaint && std::memcmp(now, before, screen_columns * 2) == 0) continue;
        for (int c = 0; c < screen_columns; ++c) make_cell(now[2 * c], now[2 * c + 1], &row[c]);
        // Unlike mvadd_wch, this does not move the cursor, so the bottom-right cell is drawn too.
        mvadd_wchnstr(r, 0, row, screen_columns);
        std::memcpy(before, now, screen_columns * 2);
    }
    state.repaint = false;
}

void present() {
    if (!large_enough()) {
        draw_notice();
        state.notice = true;
        state.repaint = true;
    } else {
        if (state.notice) state.repaint = true;
        state.notice = false;
        draw_page();
    }
    refresh();
}

// ---- Standard output while the screen is up -----------------------------------------------------

// When standard output (or standard error) is the terminal the screen is on, what the program
// writes there while the screen is up would tear the page: it is held in a file that lives only in
// memory and written out once the screen is released. Redirected output goes straight through.
void hold_output() {
    const bool out_here = ::tcgetpgrp(1) != -1;
    const bool err_here = ::tcgetpgrp(2) != -1;
    if (!out_here && !err_here) return;
    std::fflush(stdout);
    std::fflush(stderr);
    const int fd = ::memfd_create("held terminal output", MFD_CLOEXEC);
    if (fd < 0) return;  // no place to hold it: it goes through as it is
    if (out_here) {
        state.saved_stdout = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
        if (state.saved_stdout >= 0) ::dup2(fd, 1);
    }
    if (err_here) {
        state.saved_stderr = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
        if (state.saved_stderr >= 0) ::dup2(fd, 2);
    }
    state.held_fd = fd;
}

// Puts standard output and standard error back and writes out what was held, in the order it
// was written. Only calls that are safe inside a signal handler: the crash path uses it too.
void release_output() {
    const bool out_held = state.saved_stdout >= 0;
    if (state.saved_stdout >= 0) {
        ::dup2(state.saved_stdout, 1);
        ::close(state.saved_stdout);
        state.saved_stdout = -1;
    }
    if (state.saved_stderr >= 0) {
        ::dup2(state.saved_stderr, 2);
        ::close(state.saved_stderr);
        state.saved_stderr = -1;
    }
    if (state.held_fd < 0) return;
    const int to = out_held ? 1 : 2;
    static char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(state.held_fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        at += got;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) break;
            done += put;
        }
    }
    ::close(state.held_fd);
    state.held_fd = -1;
}

// ---- Signals ------------------------------------------------------------------------------------

void emergency_restore();

void on_quit_signal(int sig) {
    if (quit_signal != 0) {
        // A second one before the first was acted on: the program is not waiting for keys and may
        // never again. Give the terminal back from here and end.
        emergency_restore();
        ::_exit(128 + sig);
    }
    const int saved_errno = errno;
    quit_signal = sig;
    if (state.wake[1] >= 0) {
        const char byte = 0;
        const ssize_t ignored = ::write(state.wake[1], &byte, 1);
        (void)ignored;
    }
    errno = saved_errno;
}

// The terminal put back from inside a signal handler: the prepared reset string, the saved
// modes, the held output. Nothing here allocates or touches stdio or curses.
void emergency_restore() {
    if (!state.up) return;
    state.up = 0;
    for (std::size_t done = 0; done < state.reset_length;) {
        const ssize_t put = ::write(state.tty_fd, state.reset + done, state.reset_length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    if (state.have_modes) ::tcsetattr(state.tty_fd, TCSANOW, &state.modes);
    release_output();
}

void on_crash(int sig, siginfo_t* info, void*) {
    const int saved_errno = errno;
    emergency_restore();
    // Hand the signal on to whoever had it before (the default action, or a sanitizer that
    // reports it). A fault of the program's own happens again when the handler returns, now
    // meeting that handler; a signal that was sent is sent again.
    ::sigaction(sig, &previous_actions[sig], nullptr);
    const bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info != nullptr &&
                       info->si_code > 0;
    if (!fault) ::raise(sig);
    errno = saved_errno;
}

void on_sanitizer_death() { emergency_restore(); }

void install_signal_handlers() {
    quit_signal = 0;
    // Crash handlers run on a stack of their own, so that a stack overflow still restores the
    // terminal; a stack a sanitizer set up already is kept.
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
        static char crash_stack[64 * 1024];
        stack_t ours{};
        ours.ss_sp = crash_stack;
        ours.ss_size = sizeof crash_stack;
        ::sigaltstack(&ours, nullptr);
    }
    for (int sig : quit_signals) {
        struct sigaction before {};
        ::sigaction(sig, nullptr, &before);
        if (before.sa_handler == SIG_IGN) continue;  // started immune to it (nohup, background): stay so
        struct sigaction action {};
        action.sa_handler = on_quit_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: the wait for a key is to end
        installed[sig] = ::sigaction(sig, &action, &previous_actions[sig]) == 0;
    }
    for (int sig : crash_signals) {
        struct sigaction action {};
        action.sa_sigaction = on_crash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        installed[sig] = ::sigaction(sig, &action, &previous_actions[sig]) == 0;
    }
    // Output redirected into a pipe whose reader has gone must not end the program with the
    // terminal still taken over; such writes just fail.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    installed[SIGPIPE] = ::sigaction(SIGPIPE, &ignore, &previous_actions[SIGPIPE]) == 0;

    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(on_sanitizer_death);
}

void restore_signal_handlers() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!installed[sig]) continue;
        ::sigaction(sig, &previous_actions[sig], nullptr);
        installed[sig] = false;
    }
}

// The capabilities that undo what the screen set up, without padding marks, ready to be written
// by the crash handler.
void prepare_reset_string() {
    state.reset_length = 0;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* cap = tigetstr(const_cast<char*>(name));
        if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) continue;
        for (const char* p = cap; *p != '\0';) {
            if (p[0] == '$' && p[1] == '<') {  // padding: "$<5>" or "$<2*/>"
                const char* end = std::strchr(p, '>');
                if (end != nullptr) {
                    p = end + 1;
                    continue;
                }
            }
            if (state.reset_length + 1 >= sizeof state.reset) return;
            state.reset[state.reset_length++] = *p++;
        }
    }
}

// ---- Opening and releasing the screen -----------------------------------------------------------

bool unicode_locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "utf8") == 0);
}

void open_screen() {
    if (state.up) return;
    keep_standard_descriptors_open();
    check_terminal();
    std::setlocale(LC_ALL, "");
    state.unicode = unicode_locale();

    state.tty = std::fopen("/dev/tty", "r+e");
    if (state.tty == nullptr) no_terminal("cannot open /dev/tty");
    state.tty_fd = fileno(state.tty);
    state.have_modes = ::tcgetattr(state.tty_fd, &state.modes) == 0;

    // Before newterm: curses installs handlers of its own only for signals still at their default,
    // and those for SIGINT and SIGTERM would end the program from inside the handler.
    if (state.wake[0] < 0 && ::pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) state.wake[0] = state.wake[1] = -1;
    install_signal_handlers();
    hold_output();
    state.screen = newterm(nullptr, state.tty, state.tty);
    if (state.screen == nullptr) {
        release_output();
        restore_signal_handlers();
        std::fclose(state.tty);
        state.tty = nullptr;
        no_terminal("curses cannot start on this terminal");
    }
    set_term(state.screen);
    state.up = 1;
    prepare_reset_string();

    cbreak();
    noecho();
    nonl();  // ENTER arrives as CR, as on the PC
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    // After newterm: an ESCDELAY in the environment would override a call made before it. 25 ms is
    // long enough for the rest of a key's sequence to arrive and short enough that ESC alone
    // answers at once.
    set_escdelay(25);
    for (int i = 0; i < keypad_sequence_count; ++i) {
        define_key(keypad_sequences[i].sequence, 0);  // drop what terminfo may have bound it to
        define_key(keypad_sequences[i].sequence, keypad_sequences[i].code);
    }
    set_up_colours();
    blank_background();
    curs_set(state.cursor_shown ? 1 : 0);
    state.repaint = true;
    state.notice = false;

    if (!state.exit_hook) state.exit_hook = std::atexit(release_screen) == 0;
}

// Draws the final video memory and gives the terminal back: main screen, modes, cursor, then the
// held output. Safe to call when the screen is not up (it is also the atexit hook).
void release_screen() {
    if (!state.up) return;
    if (large_enough()) {
        draw_page();
        refresh();
    }
    endwin();
    state.up = 0;
    delscreen(state.screen);
    state.screen = nullptr;
    std::fclose(state.tty);
    state.tty = nullptr;
    state.tty_fd = -1;
    std::fflush(stdout);
    std::fflush(stderr);
    release_output();
    restore_signal_handlers();
}

[[noreturn]] void leave_on_signal(int sig) {
    release_screen();
    std::exit(128 + sig);
}

// ---- Keys ---------------------------------------------------------------------------------------

// After ESC, what else is already there belongs to a key whose sequence curses does not know (a
// key with Alt, a sequence that terminfo leaves out): it is read up to its end and the whole key
// counts as one the programs have no use for, rather than as ESCAPE, which leaves a page.
bool swallow_unknown_sequence() {
    nodelay(stdscr, TRUE);
    wint_t next = 0;
    const int rc = wget_wch(stdscr, &next);
    if (rc == ERR) return false;
    if (rc == OK && (next == L'[' || next == L'O')) {
        const bool csi = next == L'[';
        for (int i = 0; i < 32; ++i) {
            if (wget_wch(stdscr, &next) != OK) break;
            if (!csi || (next >= 0x40 && next <= 0x7E)) break;  // SS3 takes one letter; CSI ends on a final byte
        }
    }
    return true;
}

// The bioskey value of what get_wch delivered, or -1 for what is dealt with here and never
// reaches the program: a resize, Ctrl-L (draw everything anew), keys while the page cannot be seen.
int interpret(int rc, wint_t key) {
    if (rc == KEY_CODE_YES && key == KEY_RESIZE) {
        state.repaint = true;
        return -1;
    }
    if (rc == OK && key == 27 && swallow_unknown_sequence()) return large_enough() ? 0 : -1;
    if (!large_enough()) return -1;
    if (rc == OK && key == 12) {
        clearok(curscr, TRUE);
        state.repaint = true;
        return -1;
    }
    return bioskey_for(rc == KEY_CODE_YES, static_cast<unsigned>(key));
}

int next_key() {
    if (!state.up) open_screen();
    // curses is only ever asked for what is already there (nodelay): in a blocking read it would
    // take one byte that is no character for the start of a long one and swallow the keys after it.
    // It still waits the escape delay for the rest of a key's sequence.
    nodelay(stdscr, TRUE);
    printout_done();
    for (;;) {
        if (quit_signal != 0) leave_on_signal(quit_signal);
        present();
        wint_t key = 0;
        // A key curses has already read ahead comes first; only when there is none does the wait
        // begin: for the terminal, or a quit signal's wake-up byte.
        const int rc = wget_wch(stdscr, &key);
        if (rc == ERR) {
            pollfd waits[2] = {{state.tty_fd, POLLIN, 0}, {state.wake[0], POLLIN, 0}};
            const int ready = ::poll(waits, state.wake[0] >= 0 ? 2 : 1, -1);
            if (ready < 0 && errno != EINTR) leave_on_signal(SIGHUP);
            if (ready > 0 && waits[1].revents != 0) {
                char drained[16];
                while (::read(state.wake[0], drained, sizeof drained) > 0) {
                }
            }
            // Readable with nothing to read means the terminal has gone away.
            int waiting_bytes = 1;
            if (ready > 0 && ((waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ||
                              ((waits[0].revents & POLLIN) != 0 &&
                               ::ioctl(state.tty_fd, FIONREAD, &waiting_bytes) == 0 && waiting_bytes == 0))) {
                leave_on_signal(quit_signal != 0 ? quit_signal : SIGHUP);
            }
            continue;  // a signal (resize, resume, quit) or input: look again
        }
        const int value = interpret(rc, key);
        if (value >= 0) return value;
    }
}

// ---- The console --------------------------------------------------------------------------------

class terminal final : public console {
public:
    void open() override { open_screen(); }
    void set_cursor(int type) override {
        state.cursor_shown = type != no_cursor;
        if (state.up) curs_set(state.cursor_shown ? 1 : 0);
    }
    int read_key() override { return next_key(); }
    std::FILE* printer() override { return host_printer(standard_output()); }
    std::FILE* standard_output() override { return stdout; }
    void require(const char* program) override {
        state.program = program;
        keep_standard_descriptors_open();
        check_terminal();
    }
    const char* root_directory() override { return ""; }
    void check_quit() override { honour_quit(); }
};

}  // namespace

void honour_quit() {
    if (quit_signal != 0) leave_on_signal(quit_signal);
}

console& terminal_console() {
    static terminal instance;
    return instance;
}

}  // namespace pc::detail
