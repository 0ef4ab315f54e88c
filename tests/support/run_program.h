// Runs an executable as a child process, the way a user runs it from a shell, and captures how it
// ended and what it wrote: for the command-line tests of the programs and tools. Standard input
// is /dev/null; standard output and standard error go to files of the helper's own, read back
// and removed. It knows nothing about the programs.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct run_result {
    int status = -1;  // the exit status; -1 if it did not exit normally (or never ran)
    std::string out;
    std::string err;
};

struct run_options {
    // The working directory; "" keeps the test's own.
    std::string directory;
    // Variables set for the program in addition to the test's own environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // Started in a session of its own (setsid), so that it has no controlling terminal.
    bool own_session = false;
    // Standard error joined to standard output, in the order written: all of it in `out`.
    bool join_error = false;
};

// Whether `program` is an executable file in one of the directories of PATH.
bool on_path(const std::string& program);

// Whether a test whose tool is missing must fail rather than skip: VIEWERS_REQUIRE_TOOLS=1, as CI
// sets it, so that a missing install step cannot hide behind skipped tests.
bool tools_required();

// Runs `program` with `arguments`, which are shell words ("--games 300 --seed 4").
run_result run_program(const std::string& program, const std::string& arguments, const run_options& options = {});

}  // namespace test_support
