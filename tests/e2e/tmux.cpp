// The tmux harness: a private server per session, driven through the tmux command line.
#include "tests/e2e/tmux.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

// Builds shell commands and tmux argument lists, runs them as child processes and turns what comes
// back into cells, modes and exit reports. Every exchange with tmux goes through command(), which
// adds the server's name and hands over to run(); the program's pid and ending come from a report
// file in the scratch directory instead. The constructor must get the server started before
// anything else works, and running_ records that it did. The waiting methods are loops that
// capture or read the report again until a condition holds or a deadline passes.
extern char** environ;

#ifndef E2E_RUNNER_PATH
#error "E2E_RUNNER_PATH must name the e2e_run program"
#endif

namespace e2e {
namespace {

using steady = std::chrono::steady_clock;

// Used by the waits that start a tmux process for each look. The waits on the report file only
// read a file, so they sleep 2 ms instead.
constexpr auto poll_interval = 20ms;

// ---- Running commands ---------------------------------------------------------------------------

struct result {
    // A command killed by a signal is given as 128 plus the signal number, as shells do: SIGKILL
    // (9) reads as 137.
    int status = -1;  // exit status, -1 if it could not run
    std::string out;
    std::string err;
};

// Runs argv[0] found on PATH with the environment less TMUX (so that a test run inside tmux still
// talks only to its own server), collecting both outputs.
result run(const std::vector<std::string>& argv) {
    result r;
    int out_pipe[2];
    int err_pipe[2];
    // Close-on-exec keeps the pipe ends themselves out of the child, and out of children that
    // other threads start meanwhile; the copies made by dup2 below lose the flag and survive as
    // descriptors 1 and 2.
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) return r;
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
        ::close(out_pipe[0]);
        ::close(out_pipe[1]);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    std::vector<char*> args;
    // The pointers refer into argv's strings, which outlive the spawn call. The cast is needed
    // because posix_spawnp takes non-const pointers.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "TMUX=", 5) != 0 && std::strncmp(*e, "TMUX_PANE=", 10) != 0) env.push_back(*e);
    }
    env.push_back(nullptr);

    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // The parent's write ends are closed by now; with them open the reads below would never reach
    // end of file. posix_spawnp returns its error number rather than setting errno, hence
    // strerror(spawned) in the other branch.
    if (spawned == 0) {
        pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
        int open_pipes = 2;
        char buffer[4096];
        // Both pipes are drained together: reading one to its end first could deadlock once the
        // child filled the other and blocked on it.
        while (open_pipes > 0) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            for (int i = 0; i < 2; ++i) {
                // A finished pipe has its descriptor set to -1, which poll ignores, so the loop
                // goes on with the other one alone.
                if (fds[i].fd < 0 || fds[i].revents == 0) continue;
                const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
                if (got > 0) {
                    (i == 0 ? r.out : r.err).append(buffer, static_cast<std::size_t>(got));
                } else if (got == 0 || errno != EINTR) {
                    fds[i].fd = -1;
                    --open_pipes;
                }
            }
        }
        int status = 0;
        // Collected only after the output is drained, so a child blocked on a full pipe is not
        // waited for. The call is repeated when a signal interrupts it.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else {
        r.err = std::string("cannot run ") + argv[0] + ": " + std::strerror(spawned);
    }
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    return r;
}

// Single-quoted for /bin/sh.
std::string shell_quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// In double quotes, for the failure messages. (Built by appending: g++ 12 sees a false overlap in
// the inlined copies of "\"" + text.)
std::string quoted(std::string_view text) {
    std::string q;
    q.reserve(text.size() + 2);
    q += '"';
    q += text;
    q += '"';
    return q;
}

// The pid separates processes running at once, the atomic counter separates sessions within one
// process, and the random part guards against a pid that is used again. The counter is written
// before std::hex takes effect, so it stays decimal.
std::string unique_name() {
    static std::atomic<int> counter{0};
    std::random_device random;
    std::ostringstream name;
    name << "e2e-" << ::getpid() << "-" << counter++ << "-" << std::hex << (random() & 0xFFFFFF);
    return name.str();
}

// Creates a new directory under TMPDIR, or /tmp when that is unset or empty, and returns its path;
// "" means failure. mkdtemp overwrites the X characters in place, which is why the pattern is
// copied to a writable, NUL-terminated buffer.
std::string make_scratch() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/e2e-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) return "";
    return buffer.data();
}

// ---- Parsing a capture --------------------------------------------------------------------------

struct pen {
    // Colours use the same numbering as cell: -1 for the default, 0-255 for an index, -2 for a
    // 24-bit colour.
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
};

// Applies one SGR sequence's parameters ("1;38;5;200", "" for a reset).
void apply_sgr(std::string_view params, pen& p) {
    std::vector<int> values;
    std::size_t start = 0;
    // The test is <= so that an empty string still gives one part. Empty parts count as 0, so ""
    // yields {0}, a reset, and "1;" yields {1, 0}.
    while (start <= params.size()) {
        std::size_t end = params.find_first_of(";:", start);
        if (end == std::string_view::npos) end = params.size();
        const std::string_view part = params.substr(start, end - start);
        values.push_back(part.empty() ? 0 : std::atoi(std::string(part).c_str()));
        start = end + 1;
    }
    // Parameters apply from left to right. "1;38;5;200" sets bold, then sees 38 followed by 5,
    // stores 200 as the foreground and skips both operands. Values without a branch here change
    // nothing.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0) p = pen{};
        else if (v == 1) p.bold = true;
        else if (v == 22) p.bold = false;
        else if (v == 7) p.reverse = true;
        else if (v == 27) p.reverse = false;
        else if (v >= 30 && v <= 37) p.fg = v - 30;
        else if (v >= 40 && v <= 47) p.bg = v - 40;
        else if (v >= 90 && v <= 97) p.fg = v - 90 + 8;
        else if (v >= 100 && v <= 107) p.bg = v - 100 + 8;
        else if (v == 39) p.fg = -1;
        else if (v == 49) p.bg = -1;
        else if (v == 38 || v == 48) {
            int& target = v == 38 ? p.fg : p.bg;
            if (i + 2 < values.size() && values[i + 1] == 5) {
                target = values[i + 2];
                // The operands must be stepped over, or they would be read as attributes of their
                // own: the 1 in "38;5;1" would turn on bold.
                i += 2;
            } else if (i + 4 < values.size() && values[i + 1] == 2) {
                target = -2;
                i += 4;
            }
        }
    }
}

// The byte count of a character, from the high bits of its first byte. A stray continuation byte
// or invalid lead counts as 1, so the parser always moves forward.
std::size_t utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

screen parse_capture(std::string_view capture, int columns, int rows) {
    screen s;
    s.columns = columns;
    s.rows = rows;
    s.cells.assign(static_cast<std::size_t>(columns * rows), cell{});
    // Declared outside the loop and not reset at '\n', because colours and attributes stay in
    // force across rows until a sequence changes them.
    pen p;
    int row = 0;
    int column = 0;
    std::size_t i = 0;
    while (i < capture.size()) {
        const auto c = static_cast<unsigned char>(capture[i]);
        if (c == '\n') {
            ++row;
            column = 0;
            ++i;
            continue;
        }
        if (c == 0x1B) {
            if (i + 1 < capture.size() && capture[i + 1] == '[') {
                // Parameters run up to the final byte, in the range 0x40 to 0x7E. Only 'm' changes
                // the pen; other sequences are skipped. An unfinished one leaves end at the
                // capture's size, which ends the outer loop.
                std::size_t end = i + 2;
                while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
                if (end < capture.size() && capture[end] == 'm') apply_sgr(capture.substr(i + 2, end - i - 2), p);
                i = end + 1;
            } else if (i + 1 < capture.size() && capture[i + 1] == ']') {  // OSC, up to BEL or ST
                std::size_t end = i + 2;
                while (end < capture.size() && capture[end] != '\a' &&
                       !(capture[end] == 0x1B && end + 1 < capture.size() && capture[end + 1] == '\\')) {
                    ++end;
                }
                // BEL is one byte and ST (escape, backslash) is two. If neither was found, the
                // position lands past the end and parsing stops.
                i = end + (end < capture.size() && capture[end] == '\a' ? 1 : 2);
            } else if (i + 1 < capture.size() && (capture[i + 1] == '(' || capture[i + 1] == ')')) {
                i += 3;  // character set designation
            } else {
                i += 2;
            }
            continue;
        }
        // The remaining control characters occupy no cell, so they do not advance the column.
        if (c < 0x20) {
            ++i;
            continue;
        }
        // Clamped so that a character cut off at the end of the capture takes just the bytes that
        // are there.
        const std::size_t length = std::min(utf8_length(c), capture.size() - i);
        // Glyphs beyond the given size are dropped, but the column still advances and escapes
        // still update the pen, so later rows keep their right place and colours.
        if (row < rows && column < columns) {
            cell& target = s.cells[static_cast<std::size_t>(row * columns + column)];
            target.glyph = std::string(capture.substr(i, length));
            target.fg = p.fg;
            target.bg = p.bg;
            target.bold = p.bold;
            target.reverse = p.reverse;
        }
        ++column;
        i += length;
    }
    return s;
}

// Cells lie row by row: with 80 columns, (5, 2) is index 2 * 80 + 5 = 165. The blank cell is
// static so that the returned reference stays valid; a reference to a real cell lasts only as long
// as the screen's cells.
const cell& screen::at(int column, int row) const {
    static const cell outside{};
    if (column < 0 || column >= columns || row < 0 || row >= rows) return outside;
    return cells[static_cast<std::size_t>(row * columns + column)];
}

// Goes through at(), so a range that runs over an edge is padded with spaces instead of failing.
// The length counts cells, not bytes, and the result may be longer in bytes.
std::string screen::text(int column, int row, int length) const {
    std::string out;
    for (int i = 0; i < length; ++i) out += at(column + i, row).glyph;
    return out;
}

std::string screen::row_text(int row) const { return text(0, row, columns); }

std::string screen::all_text() const {
    std::string out;
    for (int r = 0; r < rows; ++r) out += row_text(r) + "\n";
    return out;
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool screen::contains(std::string_view needle) const {
    for (int r = 0; r < rows; ++r) {
        if (row_text(r).find(needle) != std::string::npos) return true;
    }
    return false;
}

std::string screen::dump() const {
    std::ostringstream out;
    for (int r = 0; r < rows; ++r) out << (r < 10 ? " " : "") << r << "|" << row_text(r) << "|\n";
    return out.str();
}

// ---- The session --------------------------------------------------------------------------------

tmux_session::tmux_session(const launch& how) : server_(unique_name()), scratch_(make_scratch()) {
    if (scratch_.empty()) {
        ADD_FAILURE() << "cannot make a scratch directory for the tmux session";
        return;
    }
    report_ = scratch_ + "/report";
    // Equal means both are empty or both are set, and either is refused. Returning here leaves
    // running_ false.
    if (how.command.empty() == how.shell.empty()) {
        ADD_FAILURE() << "e2e::launch needs either a command or shell text, not both";
        return;
    }

    // The pane command is one string that a shell parses, so every variable part is quoted. exec
    // makes env replace that shell instead of running beneath it.
    std::string env = "exec env";
    const std::vector<std::string> removed = {"TMUX", "TMUX_PANE", "PRN", "ESCDELAY", "LINES", "COLUMNS", "LANG", "LC_ALL"};
    for (const auto& name : removed) env += " -u " + name;
    env += " TERM=" + shell_quoted(how.term);
    if (!how.locale.empty()) env += " LANG=" + shell_quoted(how.locale) + " LC_ALL=" + shell_quoted(how.locale);
    // Added after TERM, LANG and LC_ALL because env applies assignments in order and the last one
    // for a name wins; this is what lets a test override the defaults.
    for (const auto& [name, value] : how.environment) {
        env += ' ';
        env += shell_quoted(name + "=" + value);
    }

    std::string pane;
    if (!how.shell.empty()) {
        pane = env;
        pane += " /bin/sh -c ";
        pane += shell_quoted(how.shell);
    } else {
        runner_ = true;
        // The runner gets the report path, then its options, then "--", so that arguments of the
        // program starting with a dash are not taken for the runner's own.
        pane = env + " " + shell_quoted(E2E_RUNNER_PATH) + " " + shell_quoted(report_);
        if (!how.stdout_file.empty()) pane += " --stdout " + shell_quoted(how.stdout_file);
        if (!how.stderr_file.empty()) pane += " --stderr " + shell_quoted(how.stderr_file);
        pane += " --";
        for (const auto& a : how.command) {
            pane += ' ';
            pane += shell_quoted(a);
        }
    }
    const std::string directory = how.directory.empty() ? std::filesystem::current_path().string() : how.directory;

    int status = 0;
    // One invocation, because a tmux server without sessions exits by default and would lose
    // options set beforehand. The options precede new-session so that they apply to its pane:
    // /bin/sh parses the command, and with the status line off the pane gets the full number of
    // rows.
    command({"start-server", ";", "set-option", "-g", "default-shell", "/bin/sh", ";", "set-option", "-g",
             "status", "off", ";", "set-option", "-g", "history-limit", "0", ";", "new-session", "-d", "-s",
             "main", "-x", std::to_string(how.columns), "-y", std::to_string(how.rows), "-c", directory, pane},
            &status);
    if (status != 0) {
        ADD_FAILURE() << "tmux server " << server_ << " did not start the session";
        return;
    }
    running_ = true;
    // Asked while the server is alive, since kill_server() needs the path after it has gone. tmux
    // ends its answer with a newline, which is stripped to leave a usable path.
    socket_ = command({"display-message", "-p", "#{socket_path}"});
    while (!socket_.empty() && socket_.back() == '\n') socket_.pop_back();
}

tmux_session::~tmux_session() {
    // The server goes first, so that the session is shut down before the directory holding its
    // report is removed.
    kill_server();
    if (!scratch_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }
}

// May be called more than once: the first call clears running_, and later ones, including the
// destructor's, return at once. The status is taken but ignored because the server may already
// have ended by itself.
void tmux_session::kill_server() {
    if (!running_) return;
    int ignored = 0;
    command({"kill-server"}, &ignored);
    running_ = false;
    if (!socket_.empty()) {
        std::error_code unused;
        std::filesystem::remove(socket_, unused);
    }
}

std::string tmux_session::command(const std::vector<std::string>& arguments, int* status) {
    std::vector<std::string> argv = {"tmux", "-L", server_, "-f", "/dev/null"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const result r = run(argv);
    if (status != nullptr) *status = r.status;
    // A caller that passes status handles failure itself; without it, a failed command fails the
    // test here. The output is returned either way.
    if (r.status != 0 && status == nullptr) {
        ADD_FAILURE() << "tmux " << (arguments.empty() ? "" : arguments[0]) << " failed on server " << server_
                      << ": " << r.err;
    }
    return r.out;
}

void tmux_session::send_keys(std::initializer_list<std::string_view> keys) {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    for (auto k : keys) args.emplace_back(k);
    command(args);
}

void tmux_session::send_keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    args.insert(args.end(), keys.begin(), keys.end());
    command(args);
}

void tmux_session::send_literal(std::string_view text) { command({"send-keys", "-t", "main", "-l", std::string(text)}); }

std::string tmux_session::capture_raw() {
    if (!running_) return "";
    return command({"capture-pane", "-p", "-e", "-N", "-t", "main"});
}

screen tmux_session::capture() {
    if (!running_) return parse_capture("", 0, 0);
    // The size and the contents from one invocation, so that they belong together.
    const std::string out = command({"display-message", "-p", "-t", "main", "#{pane_width} #{pane_height}", ";",
                                     "capture-pane", "-p", "-e", "-N", "-t", "main"});
    const std::size_t line_end = out.find('\n');
    int width = 0;
    int height = 0;
    // The first line holds the size, such as "80 25", and everything after it is the pane's
    // contents. If the line is missing or unreadable the size stays 0 by 0.
    std::istringstream(out.substr(0, line_end)) >> width >> height;
    return parse_capture(line_end == std::string::npos ? "" : std::string_view(out).substr(line_end + 1), width,
                         height);
}

bool tmux_session::wait_until(const std::function<bool(const screen&)>& ready, std::string_view what,
                              std::chrono::milliseconds timeout) {
    const auto deadline = steady::now() + timeout;
    screen last;
    for (;;) {
        // The condition is checked before the deadline, so ready is called at least once even with
        // a zero timeout, and the screen in the failure message is the very one it last rejected.
        last = capture();
        if (ready(last)) return true;
        if (!running_ || steady::now() >= deadline) break;
        std::this_thread::sleep_for(poll_interval);
    }
    ADD_FAILURE() << "tmux " << server_ << ": waited " << timeout.count() << " ms for " << what
                  << "; the screen is:\n"
                  << last.dump();
    return false;
}

bool tmux_session::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) {
    return wait_until([&](const screen& s) { return s.contains(text); }, quoted(text), timeout);
}

bool tmux_session::wait_for_no_text(std::string_view text, std::chrono::milliseconds timeout) {
    return wait_until([&](const screen& s) { return !s.contains(text); },
                      quoted(text) + " to go away", timeout);
}

screen tmux_session::wait_stable(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
    const auto deadline = steady::now() + timeout;
    // Raw output is compared rather than parsed cells, so a change of colour alone also counts as
    // movement. The quiet period starts at this first capture, not at some earlier change.
    std::string last = capture_raw();
    auto changed = steady::now();
    while (running_) {
        std::this_thread::sleep_for(poll_interval);
        const std::string now = capture_raw();
        if (now != last) {
            last = now;
            // Each difference restarts the quiet period: with 200 ms, a change seen after 180 ms
            // means another full 200 ms of stillness.
            changed = steady::now();
        } else if (steady::now() - changed >= quiet) {
            return capture();
        }
        if (steady::now() >= deadline) {
            ADD_FAILURE() << "tmux " << server_ << ": the screen did not stay still for " << quiet.count()
                          << " ms within " << timeout.count() << " ms; it is:\n"
                          << capture().dump();
            break;
        }
    }
    return capture();
}

void tmux_session::resize(int columns, int rows) {
    command({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

// Reads the whole file afresh on each call. A report that does not exist yet gives "", which
// callers treat as not ready.
std::string tmux_session::read_report() {
    std::ifstream in(report_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int tmux_session::pid() {
    if (!runner_) {
        ADD_FAILURE() << "tmux " << server_ << ": a session running shell text has no program pid";
        return 0;
    }
    const auto deadline = steady::now() + 5s;
    while (running_) {
        const std::string report = read_report();
        // The report has to begin with the pid entry: "pid 4321" gives 4321, read from offset 4,
        // just past the prefix.
        if (report.rfind("pid ", 0) == 0) return std::atoi(report.c_str() + 4);
        if (steady::now() >= deadline) break;
        std::this_thread::sleep_for(2ms);
    }
    ADD_FAILURE() << "tmux " << server_ << ": the program never started";
    return 0;
}

void tmux_session::signal(int sig) {
    const int program = pid();
    // The check matters because kill() with pid 0 would signal the test's own process group.
    if (program > 0) ::kill(program, sig);
}

// A session running shell text has no runner to write the report, so this stays false for it.
bool tmux_session::ended() { return runner_ && read_report().find("end\n") != std::string::npos; }

std::optional<ending> tmux_session::wait_exit(std::chrono::milliseconds timeout) {
    if (!runner_) {
        ADD_FAILURE() << "tmux " << server_ << ": a session running shell text has no exit report";
        return std::nullopt;
    }
    const auto deadline = steady::now() + timeout;
    // Waits only while the session is running, so the ending has to be fetched before
    // kill_server() is called.
    while (running_) {
        const std::string report = read_report();
        // The end marker is awaited before anything is parsed, so that a report still being
        // written is not taken for a complete one.
        if (report.find("end\n") != std::string::npos) {
            ending e;
            std::istringstream lines(report);
            std::string word;
            // Reads the report as words; those not recognised, such as the pid entry, are passed
            // over. "exit 3" then "modes same" gives code 3 and modes_same true. After "signal
            // 15", signalled is true and code keeps its -1.
            while (lines >> word) {
                if (word == "exit") lines >> e.code;
                else if (word == "signal") {
                    e.signalled = true;
                    lines >> e.signal;
                } else if (word == "modes") {
                    lines >> word;
                    e.modes_same = word == "same";
                }
            }
            return e;
        }
        if (steady::now() >= deadline) break;
        std::this_thread::sleep_for(2ms);
    }
    ADD_FAILURE() << "tmux " << server_ << ": the program did not end within " << timeout.count()
                  << " ms; the screen is:\n"
                  << capture().dump();
    return std::nullopt;
}

pane_modes tmux_session::modes() {
    pane_modes m;
    if (!running_) return m;
    const std::string out = command(
        {"display-message", "-p", "-t", "main",
         "#{alternate_on} #{cursor_flag} #{keypad_flag} #{pane_width} #{pane_height}"});
    int alternate = 0;
    int cursor = 0;
    int keypad = 0;
    // tmux prints the flags as 0 or 1, read as numbers and turned into bools below. Their order
    // must match the format string above.
    std::istringstream(out) >> alternate >> cursor >> keypad >> m.width >> m.height;
    m.alternate_screen = alternate != 0;
    m.cursor_visible = cursor != 0;
    m.keypad_application = keypad != 0;
    return m;
}

}  // namespace e2e
