// The real terminal: the console that shows the video memory on the controlling terminal and reads
// its keys there. The terminal description (terminfo, through ncursesw's low-level calls) is read
// once, by the terminal check at start-up; the terminal's modes are set and given back here as
// curses would set them (cbreak, no echo, ENTER as a carriage return, the keypad in transmit mode,
// the alternate screen); the pages are written by the frame builder (frame.h), each in one write,
// and the keys are read here in bulk and split by the key decoder (terminal_keys.h). A page is
// drawn only when the program is about to wait for a key and none is waiting (and once more when
// the program leaves), so a page appears whole and keys that arrive together are all handled
// before anything is drawn. Standard output stays free for the program's messages, and every way
// out of the program (return, exit, SIGINT, SIGTERM, SIGHUP, a crash, Ctrl-Z until fg) leaves the
// terminal as it found it.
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
#include <chrono>
#include <initializer_list>
#include <string>
#include <utility>

#include <curses.h>

#include "pc/console.h"
#include "pc/frame.h"
#include "pc/pc.h"
#include "pc/terminal_keys.h"

// Last: it defines a macro for every terminfo capability name (lines, columns, bell, ...).
#include <term.h>

// Set by the sanitizer runtimes when they are linked in: a function they call before ending the
// program over an error they found themselves, which is no signal this file could catch.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace pc::detail {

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

namespace {

// ---- State --------------------------------------------------------------------------------------

struct presenter_state {
    // The screen is shown: from open to release. Read by the crash handler.
    volatile sig_atomic_t up = 0;
    bool exit_hook = false;  // release_screen is registered with atexit
    const char* program = nullptr;

    int tty_fd = -1;
    bool cursor_shown = true;    // what the program asks for
    bool cursor_showing = true;  // what the terminal shows
    bool checked = false;  // the terminal check has passed and its description is loaded (cur_term)
    int height = 0;        // the terminal's size
    int width = 0;

    key_decoder keys;                   // the terminal's key sequences
    unsigned char input[4096] = {};     // bytes read from the terminal; from input_start on, not yet
    std::size_t input_start = 0;        // taken as keys (input_length of them)
    std::size_t input_length = 0;
    int key_ahead = -1;                 // a key taken from the input and not yet given, or -1
    bool just_looked = false;           // waiting_key has just found nothing sent

    frame_terminal terminal;  // what the terminal description says, ready to send
    frame_builder frames{terminal};
    std::string frame;        // the bytes of the frame being built, kept for its capacity

    unsigned char shown[video_bytes] = {};  // the video memory as last drawn
    bool repaint = true;                     // everything must be drawn anew
    bool notice = false;                     // the too-small notice is showing
    int left_out = -1;                       // the page row not shown (24 rows), -1: none

    // The status line below the page: the program's text, what is on the terminal now, and until
    // when the line also says where the last printout went.
    std::string status;
    std::string status_shown;
    bool status_up = false;
    std::chrono::steady_clock::time_point printed_until{};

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

    // Written to by the quit signals' handler, so that the wait for a key ends even when the
    // signal comes just before the wait begins.
    int wake[2] = {-1, -1};
};

presenter_state state;

// The quit signal (SIGINT, SIGTERM, SIGHUP) that arrived; the key loop acts on it.
volatile sig_atomic_t quit_signal = 0;
// The terminal's size changed (SIGWINCH) since the key loop last looked.
volatile sig_atomic_t resized = 0;
// The program was suspended (Ctrl-Z) and has been resumed since: the page is drawn whole.
volatile sig_atomic_t resumed = 0;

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
    ::close(fd);
    if (!can_place) {
        del_curterm(cur_term);
        std::snprintf(why, sizeof why, "the terminal type \"%s\" cannot place the cursor", name);
        no_terminal(why);
    }
    // The description stays loaded (cur_term) for the screen, so that it is read only once: the
    // screen sets the terminal's modes itself, never through the descriptor it was read with.
}

// ---- Drawing ------------------------------------------------------------------------------------

// Where the page goes on the terminal as it is now: -1, whole; a row number, the page without
// that blank row (a terminal of 24 rows, the common default); -2, it cannot be shown.
constexpr int page_whole = -1;
constexpr int page_hidden = -2;
int page_fit() {
    if (state.width < screen_columns || state.height < screen_rows - 1) return page_hidden;
    if (state.height >= screen_rows) return page_whole;
    const int row = row_to_leave_out(video_memory);
    return row >= 0 ? row : page_hidden;
}

bool large_enough() { return page_fit() != page_hidden; }

// Writes all of `bytes` to the terminal. A terminal that has gone away is noticed by the wait
// for the next key.
void send(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(state.tty_fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

// In place of the page while the terminal is smaller than the PC's screen.
void build_notice() {
    char whole[120];
    std::snprintf(whole, sizeof whole, "The screen needs %d x %d; this terminal is %d x %d. Make it larger.",
                  screen_columns, screen_rows, state.width, state.height);
    const char* const leave = "Ctrl-C quits.";
    char text[4][60];
    const char* shown[4];
    int count = 0;
    if (static_cast<int>(std::strlen(whole)) <= state.width) {
        shown[count++] = whole;
        if (state.height > 1) shown[count++] = leave;
    } else {
        std::snprintf(text[0], sizeof text[0], "The screen needs %d x %d;", screen_columns, screen_rows);
        std::snprintf(text[1], sizeof text[1], "this terminal is %d x %d.", state.width, state.height);
        std::snprintf(text[2], sizeof text[2], "Make it larger.");
        std::snprintf(text[3], sizeof text[3], "%s", leave);
        for (int i = 0; i < 4 && i < state.height; ++i) {
            if (state.width >= 0 && static_cast<int>(std::strlen(text[i])) > state.width) text[i][state.width] = '\0';
            shown[count++] = text[i];
        }
    }
    state.frames.notice(state.frame, shown, count);
}

// Brings the terminal up to date with the video memory, in one write: the changed cells, all of
// them after a repaint, or the notice while the terminal is too small (drawn again only when the
// size changes).
void present() {
    state.frame.clear();
    const int fit = page_fit();
    bool painted = false;  // the screen was cleared: the status line is gone too
    if (fit == page_hidden) {
        if (!state.notice || state.repaint) build_notice();
        state.notice = true;
        state.repaint = false;
    } else {
        if (state.notice || fit != state.left_out) state.repaint = true;
        state.notice = false;
        state.left_out = fit;
        painted = state.repaint;
        state.frames.page(state.frame, video_memory, state.shown, state.repaint, state.height, state.width, fit);
        state.repaint = false;
    }
    // The status line, on the row below the page when the terminal has one.
    const bool status_row = fit == page_whole && state.height > screen_rows && !state.notice;
    if (status_row) {
        std::string text;
        if (std::chrono::steady_clock::now() < state.printed_until) {
            text = "printed to ";
            text += printer_name();
            text += state.status.empty() ? "" : "  |  ";
        }
        text += state.status;
        if (!state.status_up || text != state.status_shown || painted) {
            state.frames.status(state.frame, screen_rows, text, state.width);
            state.status_shown = text;
        }
    }
    state.status_up = status_row;
    if (!state.frame.empty()) send(state.frame);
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
void take_terminal();
void give_terminal_back();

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

void on_resize(int) {
    const int saved_errno = errno;
    resized = 1;
    if (state.wake[1] >= 0) {
        const char byte = 0;
        const ssize_t ignored = ::write(state.wake[1], &byte, 1);
        (void)ignored;
    }
    errno = saved_errno;
}

// Ctrl-Z: the terminal given back and the program stopped, as the signal's default action stops
// it; once it is continued (fg), the terminal taken over again and the page drawn whole. Only
// calls that are safe inside a signal handler.
void on_suspend(int sig) {
    const int saved_errno = errno;
    const bool up = state.up != 0;
    if (up) give_terminal_back();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    ::sigaction(sig, &stop, &ours);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, sig);
    ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    ::raise(sig);  // stopped here until continued
    ::sigprocmask(SIG_BLOCK, &just_this, nullptr);
    ::sigaction(sig, &ours, nullptr);
    if (up) {
        take_terminal();
        resumed = 1;
        resized = 1;  // it may have been resized meanwhile
        if (state.wake[1] >= 0) {
            const char byte = 0;
            const ssize_t ignored = ::write(state.wake[1], &byte, 1);
            (void)ignored;
        }
    }
    errno = saved_errno;
}

void install_signal_handlers() {
    quit_signal = 0;
    resumed = 0;
    resized = 0;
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
    // A new size is looked up when the key loop is told.
    {
        struct sigaction action {};
        action.sa_handler = on_resize;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        installed[SIGWINCH] = ::sigaction(SIGWINCH, &action, &previous_actions[SIGWINCH]) == 0;
    }
    // Ctrl-Z, where the program may be stopped at all: a shell with job control leaves SIGTSTP at
    // its default, one without sets it to be ignored.
    {
        struct sigaction before {};
        ::sigaction(SIGTSTP, nullptr, &before);
        if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_DFL) {
            struct sigaction action {};
            action.sa_handler = on_suspend;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            installed[SIGTSTP] = ::sigaction(SIGTSTP, &action, &previous_actions[SIGTSTP]) == 0;
        }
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

// A terminfo string capability without its padding marks ("$<5>", "$<2*/>"), which only matter to
// terminals slower than any that runs this; empty when the terminal lacks it.
std::string without_padding(const char* cap) {
    std::string out;
    if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return out;
    for (const char* p = cap; *p != '\0';) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end + 1;
                continue;
            }
        }
        out += *p++;
    }
    return out;
}

std::string capability(const char* name) { return without_padding(tigetstr(const_cast<char*>(name))); }

// The capabilities that undo what the screen set up, ready to be written by the crash handler.
void prepare_reset_string() {
    std::string reset;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) reset += capability(name);
    state.reset_length = reset.size() < sizeof state.reset ? reset.size() : 0;
    std::memcpy(state.reset, reset.data(), state.reset_length);
}

std::string cup_template;  // cup, kept for the frame builder's moves

// The cup of nearly every terminal (xterm, the Linux console, screen, tmux): a move is then
// written as tiparm would expand it, without interpreting the template for every new position.
constexpr const char* ansi_cup = "\033[%i%p1%d;%p2%dH";

std::string move_cursor(int row, int column) {
    if (cup_template == ansi_cup && row >= 0 && column >= 0) {
        std::string move = "\033[";
        move += std::to_string(row + 1);
        move += ';';
        move += std::to_string(column + 1);
        move += 'H';
        return move;
    }
    return without_padding(tiparm(cup_template.c_str(), row, column));
}

// What the frame builder needs to know of the terminal, from its description. Sixteen colours
// where the terminal has them and enough colour pairs for every combination (as curses would
// count them); eight with the bright foregrounds as bold; else none.
void describe_terminal() {
    frame_terminal& t = state.terminal;
    t.clear = capability("clear");
    t.normal = capability("sgr0");
    t.bold = capability("bold");
    t.reverse = capability("rev");
    t.clear_line = capability("el");
    t.margins_off = capability("rmam");
    t.margins_on = capability("smam");
    t.last_cell_scrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
    t.clear_fills_colour = tigetflag(const_cast<char*>("bce")) > 0;
    cup_template = capability("cup");
    t.move = move_cursor;

    // Every key the description names, as curses would read it in keypad mode; the ones the PC
    // keyboard has are given curses' codes for them, the rest none. The keypad's own sequences
    // come last, overriding what the description may say of them.
    state.keys = key_decoder{};
    const struct {
        const char* name;
        unsigned code;
    } pc_keys[] = {{"kcuu1", KEY_UP},  {"kcud1", KEY_DOWN},  {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
                   {"kich1", KEY_IC},  {"kent", KEY_ENTER}, {"kf1", static_cast<unsigned>(KEY_F(1))}};
    for (int i = 0; strnames[i] != nullptr; ++i) {
        if (strnames[i][0] != 'k') continue;
        unsigned code = 0;
        for (const auto& k : pc_keys) {
            if (std::strcmp(k.name, strnames[i]) == 0) code = k.code;
        }
        state.keys.add(capability(strnames[i]), code);
    }
    for (int i = 0; i < keypad_sequence_count; ++i) {
        state.keys.add(keypad_sequences[i].sequence, static_cast<unsigned>(keypad_sequences[i].code));
    }

    const int colours = tigetnum(const_cast<char*>("colors"));
    const int pairs = tigetnum(const_cast<char*>("pairs"));
    const std::string foreground = capability("setaf");
    const std::string background = capability("setab");
    t.colours = palette::mono;
    if (!foreground.empty() && !background.empty()) {
        if (colours >= 16 && pairs > 240) t.colours = palette::sixteen;
        else if (colours >= 8 && pairs >= 64) t.colours = palette::eight;
    }
    const int count = t.colours == palette::sixteen ? 16 : t.colours == palette::eight ? 8 : 0;
    for (int n = 0; n < count; ++n) {
        t.foreground[n] = without_padding(tiparm(foreground.c_str(), n));
        t.background[n] = without_padding(tiparm(background.c_str(), n));
    }
}

// ---- Opening and releasing the screen -----------------------------------------------------------

bool unicode_locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "utf8") == 0);
}

// The terminal's size: what the terminal says, or what LINES and COLUMNS say instead (as curses
// lets them), or the description's, or 80 x 24.
void read_size() {
    winsize size{};
    int height = 0;
    int width = 0;
    if (::ioctl(state.tty_fd, TIOCGWINSZ, &size) == 0) {
        height = size.ws_row;
        width = size.ws_col;
    }
    for (auto [variable, value] : {std::pair{"LINES", &height}, std::pair{"COLUMNS", &width}}) {
        const char* text = std::getenv(variable);
        if (text == nullptr) continue;
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n > 0 && n < 10000) *value = static_cast<int>(n);
    }
    if (height <= 0) height = tigetnum(const_cast<char*>("lines"));
    if (width <= 0) width = tigetnum(const_cast<char*>("cols"));
    state.height = height > 0 ? height : 24;
    state.width = width > 0 ? width : 80;
}

// Copies `text` into a prepared buffer for a signal handler (empty when it does not fit).
template <std::size_t size>
void prepare(char (&buffer)[size], std::size_t& length, const std::string& text) {
    length = text.size() < size ? text.size() : 0;
    std::memcpy(buffer, text.data(), length);
}

// What takes the terminal over and gives it back, as curses sends it: the alternate screen, the
// whole screen as the scrolling region, attributes and insert mode off, automatic margins, the
// keypad in transmit mode; and back, the cursor to the bottom row, the main screen, a carriage
// return (the terminal's tab column), the keypad out of transmit mode. They depend on the size.
void prepare_screen_strings() {
    std::string enter = capability("smcup");
    const std::string region = capability("csr");
    if (!region.empty()) enter += without_padding(tiparm(region.c_str(), 0, state.height - 1));
    for (const char* name : {"sgr0", "rmir", "smam", "smkx"}) enter += capability(name);
    prepare(state.enter, state.enter_length, enter);

    prepare(state.to_bottom, state.to_bottom_length, move_cursor(state.height - 1, 0));
    std::string leave = capability("rmcup");
    leave += '\r';
    leave += capability("rmkx");
    prepare(state.leave, state.leave_length, leave);
    prepare(state.cursor_on, state.cursor_on_length, capability("cnorm"));
    prepare(state.cursor_off, state.cursor_off_length, capability("civis"));
}

// All of `length` bytes to the terminal; safe inside a signal handler.
void write_terminal(const char* bytes, std::size_t length) {
    for (std::size_t done = 0; done < length;) {
        const ssize_t put = ::write(state.tty_fd, bytes + done, length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

// The cursor shown or hidden; nothing is sent when it is so already.
void show_cursor(bool shown) {
    if (shown == state.cursor_showing) return;
    if (shown) write_terminal(state.cursor_on, state.cursor_on_length);
    else write_terminal(state.cursor_off, state.cursor_off_length);
    state.cursor_showing = shown;
}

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

// Takes the terminal over: its modes, then the strings that set it up, then the cursor as the
// program last asked for it. Only calls that are safe inside a signal handler: resuming uses it.
void take_terminal() {
    if (state.have_modes) ::tcsetattr(state.tty_fd, TCSADRAIN, &state.screen_modes);
    write_terminal(state.enter, state.enter_length);
    if (state.cursor_showing) write_terminal(state.cursor_on, state.cursor_on_length);
    else write_terminal(state.cursor_off, state.cursor_off_length);
}

// Gives the terminal back: the cursor shown, the strings that undo the screen's, the modes it
// had. Safe inside a signal handler: suspending uses it.
void give_terminal_back() {
    write_terminal(state.to_bottom, state.to_bottom_length);
    if (!state.cursor_showing) write_terminal(state.cursor_on, state.cursor_on_length);
    write_terminal(state.leave, state.leave_length);
    if (state.have_modes) ::tcsetattr(state.tty_fd, TCSADRAIN, &state.modes);
}

void open_screen() {
    if (state.up) return;
    keep_standard_descriptors_open();
    if (!state.checked) check_terminal();
    state.checked = true;
    std::setlocale(LC_ALL, "");
    state.terminal.unicode = unicode_locale();

    state.tty_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (state.tty_fd < 0) no_terminal("cannot open /dev/tty");
    state.have_modes = ::tcgetattr(state.tty_fd, &state.modes) == 0;
    state.screen_modes = screen_modes_of(state.modes);

    if (state.wake[0] < 0 && ::pipe2(state.wake, O_CLOEXEC | O_NONBLOCK) != 0) state.wake[0] = state.wake[1] = -1;
    install_signal_handlers();
    hold_output();
    read_size();
    describe_terminal();
    prepare_reset_string();
    prepare_screen_strings();
    state.frames.terminal_changed();
    state.input_start = 0;
    state.input_length = 0;
    state.repaint = true;
    state.notice = false;

    state.up = 1;
    // The cursor's state on a fresh terminal is not known: it is set either way. Once, before
    // all else, the terminal's alternate character set is enabled, as curses does.
    state.cursor_showing = state.cursor_shown;
    const std::string character_set = capability("enacs");
    write_terminal(character_set.data(), character_set.size());
    take_terminal();

    if (!state.exit_hook) state.exit_hook = std::atexit(release_screen) == 0;
}

// Draws the final video memory and gives the terminal back: main screen, modes, cursor, then the
// held output. Safe to call when the screen is not up (it is also the atexit hook).
void release_screen() {
    if (!state.up) return;
    const int fit = page_fit();
    if (fit != page_hidden) {
        state.frame.clear();
        state.frames.page(state.frame, video_memory, state.shown, state.repaint || state.notice || fit != state.left_out,
                          state.height, state.width, fit);
        send(state.frame);
    }
    give_terminal_back();
    state.up = 0;
    state.cursor_showing = true;
    ::close(state.tty_fd);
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

// How long the rest of a key's sequence may take to arrive after its first bytes: long enough for
// any terminal, short enough that ESC alone answers at once.
constexpr int escape_delay_ms = 25;

// Reads what the terminal has sent into the input bytes, waiting at most `wait_ms` for something
// to arrive (-1: as long as it takes; a quit signal's wake-up byte ends that wait). Returns whether
// anything arrived. A terminal that has gone away ends the program.
bool read_input(int wait_ms) {
    pollfd waits[2] = {{state.tty_fd, POLLIN, 0}, {state.wake[0], POLLIN, 0}};
    const int ready = ::poll(waits, state.wake[0] >= 0 ? 2 : 1, wait_ms);
    if (ready < 0 && errno != EINTR) leave_on_signal(SIGHUP);
    // A signal's handler ran: after a suspension (or anything else a handler may have done to the
    // terminal) the page is drawn whole again.
    if (ready < 0) state.repaint = true;
    if (ready > 0 && waits[1].revents != 0) {
        char drained[16];
        while (::read(state.wake[0], drained, sizeof drained) > 0) {
        }
    }
    if (ready <= 0 || waits[0].revents == 0) return false;
    // The bytes not yet taken move to the front, so that the read has all the room there is.
    if (state.input_start > 0) {
        std::memmove(state.input, state.input + state.input_start, state.input_length);
        state.input_start = 0;
    }
    const std::size_t room = sizeof state.input - state.input_length;
    if (room == 0) return false;
    const ssize_t got = (waits[0].revents & POLLIN) != 0 ? ::read(state.tty_fd, state.input + state.input_length, room) : 0;
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    // Readable with nothing to read, or an error: the terminal has gone away.
    if (got <= 0) leave_on_signal(quit_signal != 0 ? quit_signal : SIGHUP);
    state.input_length += static_cast<std::size_t>(got);
    return true;
}

// A new size of the terminal, and a page drawn whole after a resume.
void follow_size() {
    if (resumed != 0) {
        resumed = 0;
        state.repaint = true;
    }
    if (resized == 0) return;
    resized = 0;
    winsize size{};
    if (::ioctl(state.tty_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
    if (size.ws_row == state.height && size.ws_col == state.width) return;
    state.height = size.ws_row;
    state.width = size.ws_col;
    prepare_screen_strings();
    state.repaint = true;
}

// The bioskey value of a key, or -1 for what is dealt with here and never reaches the program:
// Ctrl-L (draw everything anew) and keys while the page cannot be seen.
int interpret(const key_decoder::key& k) {
    if (!large_enough() || (!k.function_key && k.code == key_decoder::no_character)) return -1;
    if (!k.function_key && k.code == 12) {
        state.repaint = true;
        return -1;
    }
    return bioskey_for(k.function_key, k.code);
}

// The next key for the program among what the terminal has already sent, taken from the input
// and kept for next_key; -1 when there is none yet (the start of a longer key whose rest has not
// arrived counts as none). Nothing waits and nothing is drawn.
int waiting_key() {
    if (!state.up) return -1;
    if (quit_signal != 0) leave_on_signal(quit_signal);
    while (state.key_ahead < 0) {
        if (state.input_length == 0) read_input(0);
        state.just_looked = state.input_length == 0;
        if (state.input_length == 0) return -1;
        const key_decoder::key k = state.keys.next(state.input + state.input_start, state.input_length, true);
        if (k.length == 0) return -1;
        state.input_start += k.length;
        state.input_length -= k.length;
        state.key_ahead = interpret(k);
    }
    return state.key_ahead;
}

int next_key() {
    if (!state.up) open_screen();
    if (printout_done()) state.printed_until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    for (;;) {
        if (quit_signal != 0) leave_on_signal(quit_signal);
        if (state.key_ahead >= 0) {
            const int value = state.key_ahead;
            state.key_ahead = -1;
            return value;
        }
        // A key that is already there is handled at once, without drawing: a page that the next
        // key replaces would never be seen. Everything the terminal has sent is read at once
        // (unless waiting_key has only just looked: a key sent since ends the wait below at once).
        if (state.input_length == 0 && !state.just_looked) read_input(0);
        state.just_looked = false;
        if (state.input_length > 0) {
            key_decoder::key k = state.keys.next(state.input + state.input_start, state.input_length, true);
            // The start of a longer key: its rest may follow within the escape delay.
            while (k.length == 0 && read_input(escape_delay_ms))
                k = state.keys.next(state.input + state.input_start, state.input_length, true);
            if (k.length == 0) k = state.keys.next(state.input + state.input_start, state.input_length, false);
            state.input_start += k.length;
            state.input_length -= k.length;
            const int value = interpret(k);
            if (value >= 0) return value;
            continue;
        }
        // None is waiting: the page is drawn and the wait begins, for the terminal or a quit
        // signal's wake-up byte. A signal (resize, resume, quit) ends it as well.
        follow_size();
        present();
        // While the status line tells of a printout, the wait ends when that is to go.
        int wait_ms = -1;
        const auto now = std::chrono::steady_clock::now();
        if (state.status_up && now < state.printed_until) {
            wait_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(state.printed_until - now).count()) + 1;
        }
        read_input(wait_ms);
        follow_size();
    }
}

// ---- The console --------------------------------------------------------------------------------

class terminal final : public console {
public:
    void open() override { open_screen(); }
    void set_cursor(int type) override {
        state.cursor_shown = type != no_cursor;
        if (state.up) show_cursor(state.cursor_shown);
    }
    int read_key() override { return next_key(); }
    int key_at_hand() override { return waiting_key(); }
    std::FILE* printer() override { return host_printer(standard_output()); }
    std::FILE* standard_output() override { return stdout; }
    void require(const char* program) override {
        state.program = program;
        keep_standard_descriptors_open();
        check_terminal();
        state.checked = true;
    }
    const char* root_directory() override { return ""; }
    void check_quit() override { honour_quit(); }
    void set_status(const char* text) override { state.status = text; }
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
