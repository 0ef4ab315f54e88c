// The tmux harness: end-to-end tests of the real programs on a real terminal. Each
// `e2e::tmux_session` starts a private tmux server (its own -L name, no configuration file) with
// one 80 x 25 pane that runs the program under test, and lets the test type keys into it, watch
// the screen as cells (glyph, colours, bold), resize it, signal the program, and learn how the
// program ended and what it left on the terminal. The server is killed when the session object
// goes away. It knows nothing about the programs themselves.
//
// A typical test:
//
//     e2e::launch how;
//     how.command = {GAMESHEET_PATH};              // the program and its arguments
//     how.directory = dir.root();                  // its working directory (basesave/ is in it)
//     how.environment = {{"PRN", dir.root() + "/printout"}};
//     e2e::tmux_session tmux(how);
//     ASSERT_TRUE(tmux.wait_for_text("BOX SCORE"));  // fails the test with the screen if it never comes
//     tmux.send_keys({"Right", "Enter"});
//     const e2e::screen page = tmux.wait_stable();    // the screen once nothing changed for 200 ms
//     EXPECT_EQ(page.text(0, 2, 9), "NEW YORK ");
//     EXPECT_EQ(page.at(0, 2).fg, 14);                // colour index: 0-15 (-1 the terminal's default)
//     tmux.send_keys({"Escape"});
//     const auto end = tmux.wait_exit();
//     ASSERT_TRUE(end.has_value());
//     EXPECT_EQ(end->code, 0);
//     EXPECT_FALSE(tmux.modes().alternate_screen);    // the terminal is given back
//
// How the program runs: the pane's shell execs `env` with the test's variables, which runs the
// runner e2e_run (built with this library), which runs the program as its child on the pane's
// terminal. The runner reports the program's pid and, when it ends, its exit status or signal and
// whether the terminal's modes (stty) were put back; it then stays, so the pane keeps showing what
// the program left and tmux can still be asked about the pane's modes (a dead pane reports none).
// The runner gives up after 300 s, killing the program, so a test that dies without cleaning up
// leaves nothing behind for long.
//
// Environment: TERM=tmux-256color, LANG=LC_ALL=C.UTF-8 (the only UTF-8 locale here; ncursesw
// drops non-ASCII glyphs without one) unless `launch` says otherwise; TMUX, PRN, ESCDELAY, LINES and
// COLUMNS are removed unless `launch` sets them, so the test's own environment does not leak in.
//
// Keys are tmux key names, each sent as it is: "Escape", "Enter", "Up", "Down", "Left", "Right",
// "F1", "IC" (Insert), "KP0".."KP9" and "KPEnter" (the keypad, which sends its application-mode
// sequences once the program has switched the keypad to that mode), "C-j" (line feed), "C-z",
// "a", "A", "?". `send_literal` types text character by character.
//
// Timing: every wait polls about every 20 ms and fails the test (ADD_FAILURE, with the server name
// and the screen as it stood) when its timeout passes; each returns whether it succeeded, so
// `ASSERT_TRUE(tmux.wait_for_text(...))` stops a test at the first thing that went wrong. Server
// names are unique per process and session, so tests run in parallel under ctest.
//
// Limits of the capture: every code point takes one cell (double-width and combining characters are
// not modelled); colours are kept as indexes (0-255; 24-bit colours read as -2).
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// One cell of the terminal as tmux holds it.
struct cell {
    std::string glyph = " ";  // the character, UTF-8
    int fg = -1;              // colour index 0-255; -1 the terminal's default colour
    int bg = -1;
    bool bold = false;
    bool reverse = false;
};

// A capture of the pane: `rows` rows of `columns` cells.
struct screen {
    int columns = 0;
    int rows = 0;
    std::vector<cell> cells;  // row by row

    // The cell at (column, row); a blank default cell outside the screen.
    const cell& at(int column, int row) const;
    // The glyphs of `length` cells from (column, row), joined.
    std::string text(int column, int row, int length) const;
    std::string row_text(int row) const;
    // Every row, each followed by '\n'.
    std::string all_text() const;
    // Whether `needle` appears within one row.
    bool contains(std::string_view needle) const;
    // The rows as text, numbered, for failure messages.
    std::string dump() const;
};

// Parses the output of `capture-pane -p -e -N`: rows separated by '\n', SGR escape sequences for
// the colours (30-37, 90-97, 38;5;N and the backgrounds likewise, 39/49 default, 1 bold, 7 reverse,
// 0 reset). tmux only sends the changes and its state carries over from row to row, so the whole
// capture is read as one stream.
screen parse_capture(std::string_view capture, int columns, int rows);

// What to run in the pane.
struct launch {
    // The program and its arguments, run through the runner (the usual case).
    std::vector<std::string> command;
    // Or: shell text run by /bin/sh in the pane instead, for tests that need a shell of their own
    // (job control). Such a session has no pid and no exit report.
    std::string shell;
    // Working directory of the program; "" keeps the test's own.
    std::string directory;
    // Variables set in addition (e.g. {"PRN", path}); they override everything below.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string term = "tmux-256color";
    std::string locale = "C.UTF-8";  // LANG and LC_ALL; "" leaves both unset
    // Files that the program's standard output / standard error go to instead of the terminal
    // (for `command`; shell text does its own redirecting).
    std::string stdout_file;
    std::string stderr_file;
    int columns = 80;
    int rows = 25;
};

// How the program ended.
struct ending {
    bool signalled = false;   // ended by a signal...
    int signal = 0;           // ...this one
    int code = -1;            // else its exit status
    bool modes_same = false;  // the terminal's modes afterwards were those from before it started
};

// The pane's terminal modes as tmux sees them.
struct pane_modes {
    bool alternate_screen = false;
    bool cursor_visible = false;
    bool keypad_application = false;  // the keypad sends application-mode sequences
    int width = 0;
    int height = 0;
};

class tmux_session {
public:
    // Starts the server and the program. If tmux cannot be started, the test fails and every
    // later call does nothing useful (waits fail at once).
    explicit tmux_session(const launch& how);
    ~tmux_session();
    tmux_session(const tmux_session&) = delete;
    tmux_session& operator=(const tmux_session&) = delete;

    // Keys by tmux name, in order, in one send-keys.
    void send_keys(std::initializer_list<std::string_view> keys);
    void send_keys(const std::vector<std::string>& keys);
    // Text typed as it is (send-keys -l).
    void send_literal(std::string_view text);

    // Waits until `text` appears within a row of the screen.
    [[nodiscard]] bool wait_for_text(std::string_view text, std::chrono::milliseconds timeout = 5s);
    // Waits until `text` is nowhere on the screen.
    [[nodiscard]] bool wait_for_no_text(std::string_view text, std::chrono::milliseconds timeout = 5s);
    // Waits until `ready` holds for the screen; `what` names the condition in the failure message.
    [[nodiscard]] bool wait_until(const std::function<bool(const screen&)>& ready, std::string_view what,
                                  std::chrono::milliseconds timeout = 5s);
    // The screen once it has stayed the same for `quiet`.
    screen wait_stable(std::chrono::milliseconds quiet = 200ms, std::chrono::milliseconds timeout = 5s);
    // The screen now, parsed, and as tmux sent it.
    screen capture();
    std::string capture_raw();

    // Resizes the window (and so the pane); the program gets SIGWINCH.
    void resize(int columns, int rows);
    // Sends `sig` to the program (not the runner). Fails the test when there is no program.
    void signal(int sig);
    // The program's pid, once it runs (0 if it never did within 5 s).
    int pid();
    // Waits for the program to end; nothing if it has not ended in time.
    std::optional<ending> wait_exit(std::chrono::milliseconds timeout = 5s);
    // Whether the program has ended, without waiting.
    bool ended();

    pane_modes modes();

    // Kills the server now, as closing the terminal window would: the program is hung up. The
    // session can do nothing more afterwards.
    void kill_server();

    // A directory of this session's own, removed with it: for output files, printer files and the like.
    const std::string& scratch() const { return scratch_; }
    // The -L name of the server, for messages.
    const std::string& server() const { return server_; }

    // Runs one tmux command on this server (arguments after `tmux -L NAME -f /dev/null`); its
    // standard output. For anything the methods above do not cover.
    std::string command(const std::vector<std::string>& arguments, int* status = nullptr);

private:
    std::string read_report();
    std::string server_;
    std::string socket_;  // tmux leaves its socket behind when the server ends: removed with it
    std::string scratch_;
    std::string report_;
    bool running_ = false;
    bool runner_ = false;
};

}  // namespace e2e
