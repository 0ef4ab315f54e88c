// The standard descriptors: kept open, and held while the screen is up.
#include "pc/standard_streams.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace pc::detail {

namespace {

// Standard output (and standard error) held while the screen is up: the file that holds the text
// and the descriptors they had before.
int held_fd = -1;
int saved_stdout = -1;
int saved_stderr = -1;

}  // namespace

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
        saved_stdout = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
        if (saved_stdout >= 0) ::dup2(fd, 1);
    }
    if (err_here) {
        saved_stderr = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
        if (saved_stderr >= 0) ::dup2(fd, 2);
    }
    held_fd = fd;
}

void release_output() {
    const bool out_held = saved_stdout >= 0;
    if (saved_stdout >= 0) {
        ::dup2(saved_stdout, 1);
        ::close(saved_stdout);
        saved_stdout = -1;
    }
    if (saved_stderr >= 0) {
        ::dup2(saved_stderr, 2);
        ::close(saved_stderr);
        saved_stderr = -1;
    }
    if (held_fd < 0) return;
    const int to = out_held ? 1 : 2;
    static char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(held_fd, buffer, sizeof buffer, at);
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
    ::close(held_fd);
    held_fd = -1;
}

}  // namespace pc::detail
