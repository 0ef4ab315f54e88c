// The printer of a real run: a file that printouts are appended to, byte for byte. $PRN may name a
// regular file, a device or a named pipe. A pipe is written without ever blocking the program in a
// way the user cannot end: opening one that nobody reads fails at once (and is tried again at the
// next printout), a full pipe is waited on in a wait that a quit signal ends, and a reader that goes
// away mid-printout loses the rest of that printout (SIGPIPE is ignored while the screen is up; the
// write fails with EPIPE) and the next printout opens the pipe afresh.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "pc/console.h"

namespace pc::detail {

std::FILE* discarding_stream() {
    cookie_io_functions_t io{};
    io.write = [](void*, const char*, std::size_t size) -> ssize_t { return static_cast<ssize_t>(size); };
    std::FILE* f = ::fopencookie(nullptr, "w", io);
    if (f != nullptr) std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

void report_printer_failure(std::FILE* messages, const char* file_name) {
    std::fprintf(messages, "Cannot open the printer file %s for appending; printouts are discarded.\n", file_name);
}

namespace {

enum class printer_state {
    closed,     // not opened yet, or to be opened afresh at the next printout
    open,       // printouts go to `fd`
    failed,     // cannot be opened: printouts are discarded for the rest of the run
    no_reader,  // a pipe nobody reads: this printout is discarded, the next one tries again
    lost,       // the pipe's reader went away during this printout: the rest of it is discarded
};

struct printer_file {
    printer_state state = printer_state::closed;
    int fd = -1;
    const char* name = nullptr;
    std::FILE* messages = nullptr;
    std::FILE* stream = nullptr;   // writes to fd
    std::FILE* discard = nullptr;  // swallows everything
    bool printed = false;          // bytes reached the file since the last printout_done
};

printer_file printer;


// Writes all of `size` bytes, or gives up on the printout when the pipe's reader has gone.
ssize_t write_printout(void*, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size && printer.state == printer_state::open) {
        const ssize_t put = ::write(printer.fd, bytes + done, size - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
            printer.printed = true;
        } else if (put < 0 && errno == EAGAIN) {
            // A pipe whose reader is slow: wait until it takes more. A quit signal interrupts the
            // wait (no SA_RESTART) and ends the program from here.
            pollfd out{printer.fd, POLLOUT, 0};
            if (::poll(&out, 1, -1) < 0 && errno == EINTR) honour_quit();
        } else if (put < 0 && errno == EINTR) {
            honour_quit();
        } else {
            if (errno == EPIPE) {
                std::fprintf(printer.messages,
                             "The printer pipe %s has no reader any more; the rest of this printout is lost.\n",
                             printer.name);
            }
            ::close(printer.fd);
            printer.fd = -1;
            printer.state = printer_state::lost;
        }
    }
    return static_cast<ssize_t>(size);  // what could not be printed is dropped, not retried
}

void open_printer(std::FILE* messages) {
    printer.name = printer_name();
    printer.messages = messages;
    // O_NONBLOCK: a named pipe with no reader fails with ENXIO instead of waiting for one.
    const int fd = ::open(printer.name, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && errno == ENXIO) {
        std::fprintf(messages, "The printer pipe %s has no reader; this printout is discarded.\n", printer.name);
        printer.state = printer_state::no_reader;
        return;
    }
    if (fd < 0) {
        report_printer_failure(messages, printer.name);
        printer.state = printer_state::failed;
        return;
    }
    // Files and devices are written as always, waiting as they need; only a pipe keeps O_NONBLOCK,
    // so that a reader that stops reading cannot hold the program where a quit signal is ignored.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISFIFO(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    printer.fd = fd;
    printer.state = printer_state::open;
}

}  // namespace

std::FILE* host_printer(std::FILE* messages) {
    if (printer.discard == nullptr) printer.discard = discarding_stream();
    if (printer.stream == nullptr) {
        cookie_io_functions_t io{};
        io.write = write_printout;
        printer.stream = ::fopencookie(nullptr, "w", io);
        if (printer.stream != nullptr) std::setvbuf(printer.stream, nullptr, _IONBF, 0);
    }
    if (printer.state == printer_state::closed) open_printer(messages);
    return printer.state == printer_state::open && printer.stream != nullptr ? printer.stream : printer.discard;
}

bool printout_done() {
    // The next printout starts after the next key: a pipe that had no reader, or lost it, is
    // opened afresh then.
    if (printer.state == printer_state::no_reader || printer.state == printer_state::lost)
        printer.state = printer_state::closed;
    const bool printed = printer.printed;
    printer.printed = false;
    return printed;
}

const char* printer_name() {
    const char* name = std::getenv("PRN");
    return name == nullptr || name[0] == '\0' ? "printer.txt" : name;
}

}  // namespace pc::detail
