// Whole-process measurements for the benchmarks: a program run (start-up, loading, the keys of a
// script, shut-down) in a child process of its own, timed from fork to exit, with the child's
// peak resident memory.
#pragma once

#include <functional>

namespace bench_support {

struct process_result {
    double seconds = 0;     // wall time from fork to the child's exit
    long max_rss_kib = 0;   // the child's peak resident set size
    int exit_status = -1;   // the child's exit status, -1 if it did not exit normally
};

// Runs body in a forked child; its return value is the child's exit status.
process_result run_in_child(const std::function<int()>& body);

}  // namespace bench_support
