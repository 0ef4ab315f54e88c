// What the tests of the viewers' --print share: a viewer run as a user without a terminal runs it
// (a session of its own with no controlling terminal, TERM and PRN unset, standard input
// /dev/null, standard output and error to files), and a snapshot of a folder that shows whatever
// a run created or changed in it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/run_program.h"

namespace print_test {

// `program` run in `directory` with `arguments` (shell words), with no terminal at all.
inline test_support::run_result run_without_terminal(const std::string& program, const std::string& directory,
                                                     const std::string& arguments) {
    test_support::run_options options;
    options.directory = directory;
    options.own_session = true;
    std::string command = "-u TERM -u PRN '";
    command += program;
    command += "' ";
    command += arguments;
    return test_support::run_program("env", command, options);
}

// Every file and folder below `root`, one line each with its size and modification time, sorted:
// two snapshots are equal when nothing was created, removed, written or touched.
inline std::string folder_snapshot(const std::string& root) {
    std::vector<std::string> lines;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        std::string line = entry.path().lexically_relative(root).string();
        if (entry.is_regular_file()) {
            line += ' ';
            line += std::to_string(entry.file_size());
            line += ' ';
            line += std::to_string(entry.last_write_time().time_since_epoch().count());
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string snapshot;
    for (const std::string& line : lines) {
        snapshot += line;
        snapshot += '\n';
    }
    return snapshot;
}

// The parts one after another (appended, never "literal" + string).
inline std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text += part;
    return text;
}

// The lines of a text, without their line feeds (a last line without one included).
inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

}  // namespace print_test
