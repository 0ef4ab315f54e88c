#include "bench/support/pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdint>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace bench_support {

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// What the terminal says about itself to the child, in place of whatever the benchmark's own
// environment says: the terminal type, the one UTF-8 locale the machine has, and no size or escape
// delay of the environment's overriding what the terminal reports and what the program asks for.
bool overridden(std::string_view entry) {
    for (std::string_view name : {"TERM=", "LANG=", "LANGUAGE=", "LINES=", "COLUMNS=", "ESCDELAY="}) {
        if (entry.starts_with(name)) return true;
    }
    return entry.starts_with("LC_");
}

// A small /proc file of the child, whole; empty when it cannot be read.
std::string proc_file(pid_t pid, const char* name) {
    std::string path = "/proc/";
    path += std::to_string(pid);
    path += '/';
    path += name;
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// Whether the system call a sleeping child is in (a line of /proc/<pid>/syscall: the number, then
// the arguments in hex) is a wait for input with no time limit: a read, or a poll or select with
// no timeout. A wait with one, such as curses' escape delay after a lone ESC, ends by itself and
// is not yet the wait for the next key.
bool waits_for_next_key(const std::string& call) {
    const char* at = call.c_str();
    char* end = nullptr;
    const long number = std::strtol(at, &end, 10);
    if (end == at) return false;
    unsigned long arg[6] = {};
    for (unsigned long& a : arg) {
        at = end;
        a = std::strtoul(at, &end, 16);
        if (end == at) return false;
    }
    const auto as_int = [](unsigned long v) { return static_cast<int>(static_cast<std::uint32_t>(v)); };
    switch (number) {
        case SYS_read: return true;
        case SYS_ppoll: return arg[2] == 0;
        case SYS_pselect6: return arg[4] == 0;
        case SYS_epoll_pwait: return as_int(arg[3]) < 0;
#ifdef SYS_poll
        case SYS_poll: return as_int(arg[2]) < 0;
#endif
#ifdef SYS_select
        case SYS_select: return arg[4] == 0;
#endif
#ifdef SYS_epoll_wait
        case SYS_epoll_wait: return as_int(arg[3]) < 0;
#endif
        default: return false;
    }
}

}  // namespace

pty_run::pty_run(const std::string& program, const std::string& directory) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    // Everything the child needs is made before the fork, so that the child only calls what is
    // safe between fork and exec.
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!overridden(*e)) environment.emplace_back(*e);
    }
    environment.emplace_back("TERM=xterm-256color");
    environment.emplace_back("LANG=C.UTF-8");
    environment.emplace_back("LC_ALL=C.UTF-8");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program_path = program;
    char* argv[] = {program_path.data(), nullptr};

    std::fflush(nullptr);
    start_ = now();
    pid_ = ::fork();
    if (pid_ == 0) {
        // The slave becomes the child's controlling terminal and its standard streams.
        if (::login_tty(slave_) != 0 || ::chdir(directory.c_str()) != 0) ::_exit(126);
        ::execve(program_path.c_str(), argv, envp.data());
        ::_exit(127);
    }
    if (pid_ < 0) return;
    // Polled together with the master, so that the end of the run is seen the moment it comes.
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

pty_run::~pty_run() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        reap(true);
    }
    for (int fd : {pidfd_, master_, slave_}) {
        if (fd >= 0) ::close(fd);
    }
}

double pty_run::seconds_since_start() const { return now() - start_; }

void pty_run::reap(bool block) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid_, &status, block ? 0 : WNOHANG, &usage) != pid_) return;
    ended_ = true;
    wall_seconds_ = now() - start_;
    cpu_seconds_ = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool pty_run::pump(int timeout_ms) {
    if (master_ < 0) return false;
    pollfd waits[2] = {{master_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
    const bool watch_exit = pidfd_ >= 0 && running();
    // Without a pidfd the end of the run is looked for at least every millisecond.
    if (!watch_exit && running() && timeout_ms > 1) timeout_ms = 1;
    ::poll(waits, watch_exit ? 2 : 1, timeout_ms);
    bool got = false;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            got = true;
            output_bytes_ += static_cast<std::size_t>(n);
            window_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    // Only the end of the output is ever searched (a marker comes with the last frame): a paste
    // of many thousand pages need not be kept whole.
    constexpr std::size_t kept = 64 * 1024;
    if (window_.size() > 16 * kept) window_.erase(0, window_.size() - kept);
    if (running()) reap(false);
    return got;
}

bool pty_run::send(std::string_view keys) {
    if (!running()) return false;
    rchar_at_send_ = io_counter("rchar");
    while (!keys.empty()) {
        pollfd ready = {master_, POLLOUT, 0};
        ::poll(&ready, 1, 1);
        if ((ready.revents & POLLOUT) != 0) {
            const ssize_t n = ::write(master_, keys.data(), keys.size());
            if (n > 0) keys.remove_prefix(static_cast<std::size_t>(n));
            else if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        }
        pump(0);
        if (!running()) return false;
    }
    return true;
}

bool pty_run::wait_for_output(std::string_view text, double timeout_seconds) {
    const double deadline = now() + timeout_seconds;
    for (;;) {
        const std::size_t at = window_.find(text);
        if (at != std::string::npos) {
            window_.erase(0, at + text.size());
            return true;
        }
        if (!running() || now() > deadline) return false;
        pump(5);
    }
}

bool pty_run::input_taken_in() const {
    int waiting = 0;
    if (::ioctl(slave_, FIONREAD, &waiting) != 0 || waiting != 0) return false;
    // A key written to the master reaches the input queue a moment later: until the child has
    // read something since the keys were sent, an empty queue proves nothing.
    return rchar_at_send_ < 0 || io_counter("rchar") > rchar_at_send_;
}

bool pty_run::asleep_waiting_for_input() const {
    const std::string stat = proc_file(pid_, "stat");
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos || name_end + 2 >= stat.size() || stat[name_end + 2] != 'S') return false;
    const std::string call = proc_file(pid_, "syscall");
    if (call.empty()) return true;  // not to be read here: the state alone tells
    return waits_for_next_key(call);
}

bool pty_run::wait_until_idle(double timeout_seconds) {
    const double deadline = now() + timeout_seconds;
    int quiet_checks = 0;
    while (quiet_checks < 2) {
        const bool drew = pump(1);
        if (!running()) return false;
        if (!drew && input_taken_in() && asleep_waiting_for_input()) ++quiet_checks;
        else quiet_checks = 0;
        if (now() > deadline) return false;
    }
    rchar_at_send_ = -1;
    return true;
}

long pty_run::io_counter(const char* name) const {
    // Each line is "name: value"; a leading line feed lets every name be found as "\nname:".
    std::string text = "\n";
    text += proc_file(pid_, "io");
    std::string key = "\n";
    key += name;
    key += ':';
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return -1;
    return std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

long pty_run::write_calls() const { return running() ? io_counter("syscw") : -1; }

double pty_run::cpu_seconds_so_far() const {
    if (!running()) return -1;
    const std::string schedstat = proc_file(pid_, "schedstat");  // run time in ns, then more
    char* end = nullptr;
    const double ns = std::strtod(schedstat.c_str(), &end);
    return end == schedstat.c_str() ? -1 : ns / 1e9;
}

bool pty_run::quit(std::string_view keys, double timeout_seconds) {
    if (running()) send(keys);
    const double deadline = now() + timeout_seconds;
    while (running() && now() < deadline) pump(50);
    if (running()) {
        ::kill(pid_, SIGKILL);
        reap(true);
        return false;
    }
    pump(0);  // what was drawn last, still in the terminal
    return pid_ > 0;
}

}  // namespace bench_support
