// A real program run in a pseudo-terminal of its own, as a user runs it in a desktop terminal: an
// 80 x 25 window, TERM=xterm-256color, the C.UTF-8 locale, the save directory as the working
// directory. The benchmark stands for the terminal: it types or pastes keys into the master side,
// reads (and counts) everything the program draws, and can tell when the program has taken in
// every key and sits waiting for the next. A run is timed from fork to exit, with the child's CPU
// time and its write(2) calls, so that a key's cost can be told from the cost of starting up.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace bench_support {

class pty_run {
public:
    // Starts `program` in `directory`. A run that cannot be started reports it through running().
    pty_run(const std::string& program, const std::string& directory);
    // A program still running is killed and reaped.
    ~pty_run();
    pty_run(const pty_run&) = delete;
    pty_run& operator=(const pty_run&) = delete;

    bool running() const { return pid_ > 0 && !ended_; }

    // Writes these bytes to the terminal all at once, as a paste: reading what the program draws
    // meanwhile, so that neither side ever waits on a full buffer. False when the program ended
    // before it could take them all.
    bool send(std::string_view keys);

    // Reads what the program draws until `text` has been among it; false when it has not been
    // within the timeout or the program ended first. Only what arrived after the last match is
    // searched, and of a long stretch of output (a paste's) only the last 64 KiB.
    bool wait_for_output(std::string_view text, double timeout_seconds = 60);

    // Reads what the program draws until it has taken in every key sent, drawn everything and
    // sleeps in a wait for the next key: the terminal's input queue empty, nothing left to read,
    // the child asleep in a read, or a poll with no time limit (not in curses' escape delay after
    // a lone ESC), all that twice in a row a millisecond apart. False when that does not happen
    // within the timeout or the program ended.
    bool wait_until_idle(double timeout_seconds = 60);

    // write(2) calls the child has made so far (syscw of /proc/<pid>/io); -1 when unknown.
    long write_calls() const;
    // CPU seconds the child has run so far (/proc/<pid>/schedstat); -1 when unknown. Exact for a
    // child that sleeps, as after wait_until_idle: its run time is settled as it goes to sleep.
    double cpu_seconds_so_far() const;

    // Sends the keys (ESCAPE unless told otherwise) and reads until the program has ended; false
    // when it has not ended within the timeout (it is killed then).
    bool quit(std::string_view keys = "\033", double timeout_seconds = 60);

    // Bytes the program has written to the terminal so far.
    std::size_t output_bytes() const { return output_bytes_; }
    // Seconds since the fork.
    double seconds_since_start() const;

    // Once the program has ended: wall time from fork to exit, the child's user + system CPU
    // time, and its exit status (-1 when it did not exit normally).
    double wall_seconds() const { return wall_seconds_; }
    double cpu_seconds() const { return cpu_seconds_; }
    int exit_status() const { return exit_status_; }

private:
    // Waits up to `timeout_ms` for output or the child's exit, reads all the output there is and
    // reaps the child if it has ended. True when any output was read.
    bool pump(int timeout_ms);
    void reap(bool block);
    bool input_taken_in() const;
    bool asleep_waiting_for_input() const;
    long io_counter(const char* name) const;

    pid_t pid_ = -1;
    int master_ = -1;
    int slave_ = -1;   // kept open here to look at the terminal's input queue
    int pidfd_ = -1;   // readable once the child has ended; -1 where the kernel has no pidfds
    bool ended_ = false;
    double start_ = 0;
    std::size_t output_bytes_ = 0;
    std::string window_;       // output not yet searched past
    long rchar_at_send_ = -1;  // the child's bytes read when keys were last sent; -1: none since
    double wall_seconds_ = 0;
    double cpu_seconds_ = 0;
    int exit_status_ = -1;
};

// The bytes the terminal sends for a key, as the terminfo entry of xterm-256color gives them
// (capability name "kcuf1" for RIGHT ARROW, in the keypad transmit mode the programs switch on);
// empty when the entry or the capability is missing.
std::string terminal_key(const char* capability);

}  // namespace bench_support
