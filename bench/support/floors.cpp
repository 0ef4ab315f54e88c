/*
 * Both functions do bare system work in the calling process and report failure as a negative
 * result. The first only counts bytes and leaves timing to its caller, while the second makes its
 * own terminal, times itself and closes both ends.
 */
#include "bench/support/floors.h"

#include <poll.h>
#include <pty.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <ctime>
#include <string>

namespace bench_support {

long long read_chunks(int fd, int count, std::size_t size, std::vector<char>& buffer) {
    buffer.resize(size);
    long long total = 0;
    for (int c = 0; c < count; ++c) {
        // The running total doubles as the offset, so a short read is continued where it stopped
        // and the end of the file adds 0: three chunks of 4096 from 10,000 bytes give 4096 + 4096
        // + 1808.
        const ssize_t n = ::pread(fd, buffer.data(), size, static_cast<off_t>(total));
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

double pty_write_cpu_seconds(std::size_t bytes, int writes) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (bytes == 0 || writes <= 0 || ::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return -1;
    termios mode{};
    ::tcgetattr(slave, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(slave, TCSANOW, &mode);
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) text += static_cast<char>('a' + i % 26);
    std::vector<char> sink(64 * 1024);
    double total = 0;
    bool ok = true;
    for (int w = 0; w < writes && ok; ++w) {
        timespec before{};
        timespec after{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        const ssize_t n = ::write(slave, text.data(), text.size());
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        ok = n == static_cast<ssize_t>(text.size());
        total += static_cast<double>(after.tv_sec - before.tv_sec) + static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e9;
        // One read may return only part of the text, so this loops until all of it is drained;
        // leftovers would count towards the next write. Five seconds without data ends the run as
        // failed.
        for (std::size_t got = 0; ok && got < text.size();) {
            pollfd ready = {master, POLLIN, 0};
            const ssize_t r = ::poll(&ready, 1, 5000) > 0 ? ::read(master, sink.data(), sink.size()) : -1;
            ok = r > 0;
            if (ok) got += static_cast<std::size_t>(r);
        }
    }
    ::close(slave);
    ::close(master);
    return ok ? total / writes : -1;
}

}  // namespace bench_support
