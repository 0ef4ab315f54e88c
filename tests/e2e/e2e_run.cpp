// e2e_run: the runner the tmux harness starts in a pane to run one program under test.
//
//   e2e_run REPORT [--stdout FILE] [--stderr FILE] [--limit SECONDS] -- PROGRAM [ARGUMENT...]
//
// It runs PROGRAM on the pane's terminal (standard input and, unless redirected, standard output
// and error), with the default action for every signal, and no core files. REPORT receives
// "pid N\n" as soon as the program runs, and when it ends, in one write:
//   "exit N\n" or "signal N\n"            how it ended
//   "modes same\n" or "modes changed\n"   the terminal's modes afterwards against before
//   "end\n"
// Then the runner stays, so that the pane keeps showing what the program left on it and tmux can
// still be asked about the pane's modes, until it is killed (kill-server hangs it up) or the
// limit (default 300 s, counted from the start) has passed; a program still running at the limit
// is killed. So a test that dies without cleaning up leaves nothing running for long.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void usage() {
    std::fputs("usage: e2e_run REPORT [--stdout FILE] [--stderr FILE] [--limit SECONDS] -- PROGRAM [ARGUMENT...]\n",
               stderr);
    std::exit(2);
}

void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

void redirect(const char* file, int fd) {
    if (file == nullptr) return;
    const int opened = ::open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (opened < 0) {
        std::perror(file);
        std::_Exit(127);
    }
    ::dup2(opened, fd);
    ::close(opened);
}

bool same_modes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) usage();
    const char* report_file = argv[1];
    const char* out_file = nullptr;
    const char* err_file = nullptr;
    unsigned limit = 300;
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc) usage();
        if (std::strcmp(argv[i], "--stdout") == 0) out_file = argv[++i];
        else if (std::strcmp(argv[i], "--stderr") == 0) err_file = argv[++i];
        else if (std::strcmp(argv[i], "--limit") == 0) limit = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else usage();
    }
    if (i + 1 >= argc) usage();
    char** program = argv + i + 1;

    const int report = ::open(report_file, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (report < 0) {
        std::perror(report_file);
        return 2;
    }
    termios before{};
    const bool have_modes = ::tcgetattr(0, &before) == 0;

    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        redirect(out_file, 1);
        redirect(err_file, 2);
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        ::execvp(program[0], program);
        std::perror(program[0]);
        std::_Exit(127);
    }
    // Keys such as Ctrl-C and Ctrl-\ signal the whole foreground group: they are the program's.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    std::signal(SIGTSTP, SIG_IGN);
    std::signal(SIGALRM, [](int) {});
    ::alarm(limit);
    write_all(report, "pid " + std::to_string(child) + "\n");

    int status = 0;
    pid_t got = -1;
    bool limit_passed = false;
    while ((got = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        ::kill(child, SIGKILL);  // only SIGALRM interrupts: the limit has passed
        limit_passed = true;
    }
    std::string end;
    if (got != child) end = "exit -1\n";
    else if (WIFSIGNALED(status)) end = "signal " + std::to_string(WTERMSIG(status)) + "\n";
    else end = "exit " + std::to_string(WEXITSTATUS(status)) + "\n";
    termios after{};
    const bool same = have_modes && ::tcgetattr(0, &after) == 0 && same_modes(before, after);
    end += same ? "modes same\n" : "modes changed\n";
    end += "end\n";
    write_all(report, end);
    ::close(report);

    if (!limit_passed) ::pause();  // until the limit's alarm, or a hang-up from kill-server
    return 0;
}
