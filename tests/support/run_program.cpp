/*
 * Builds one shell command line, runs it with std::system and reads back the files its output was
 * redirected to. The capture directory is made first, holds both files and is removed once their
 * text is in the result. The other functions consult the environment to tell whether a tool can be
 * found or must be there.
 */
#include "tests/support/run_program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "tests/support/file_text.h"

namespace test_support {

namespace {

// `text` as one shell word, whatever it holds.
std::string quoted(const std::string& text) {
    std::string word = "'";
    // Nothing can be escaped inside single quotes, so each quote closes the word, adds \' and
    // reopens it: it's becomes 'it'\''s'.
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace

run_result run_program(const std::string& program, const std::string& arguments, const run_options& options) {
    run_result r;
    std::string capture = (std::filesystem::temp_directory_path() / "viewers-run-XXXXXX").string();
    if (::mkdtemp(capture.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary directory";
        return r;
    }
    const std::string out = capture + "/stdout";
    const std::string err = capture + "/stderr";

    std::string command;
    if (!options.directory.empty()) command += "cd " + quoted(options.directory) + " && ";
    for (const auto& [name, value] : options.environment) command += name + "=" + quoted(value) + " ";
    if (options.own_session) command += "setsid ";
    // The arguments stay unquoted so that the shell splits them; with join_error no stderr file is
    // made, and r.err reads as empty.
    command += quoted(program) + " " + arguments + " </dev/null >" + quoted(out) + " 2>" +
               (options.join_error ? std::string("&1") : quoted(err));

    const int status = std::system(command.c_str());
    // Without a normal exit the status keeps its initial -1.
    if (status != -1 && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.out = file_text(out);
    r.err = file_text(err);
    std::error_code ignored;
    std::filesystem::remove_all(capture, ignored);
    return r;
}

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path != nullptr ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        if (!directory.empty() && ::access((std::filesystem::path(directory) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

bool tools_required() {
    const char* required = std::getenv("VIEWERS_REQUIRE_TOOLS");
    return required != nullptr && std::string_view(required) == "1";
}

}  // namespace test_support
