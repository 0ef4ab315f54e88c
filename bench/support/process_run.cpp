/*
 * Forks, runs the body in the child and collects its exit status and memory use through wait4; a
 * failed fork returns the defaults.
 */
#include "bench/support/process_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace bench_support {

process_result run_in_child(const std::function<int()>& body) {
    process_result result;
    // Pending stdio text would otherwise be copied into the child and printed twice.
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int status = body();
        // _exit flushes no stdio buffers and runs no static destructors.
        std::fflush(nullptr);
        ::_exit(status);
    }
    if (pid < 0) return result;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.max_rss_kib = usage.ru_maxrss;
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    return result;
}

}  // namespace bench_support
