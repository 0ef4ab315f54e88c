// What the website's tests share for running tools on its pages: a path as one shell word, lines
// joined for a message, and the errors Debian's tidy finds in a list of pages.
#pragma once

#include <string>
#include <vector>

#include "tests/support/executables.h"
#include "tests/support/run_program.h"

namespace site_tools {

// `text` as one shell word.
inline std::string quoted(const std::string& text) {
    std::string word = "'";
    for (const char c : text) {
        if (c == '\'') word += "'\\''";
        else word += c;
    }
    word += '\'';
    return word;
}

// The lines, each ended by a line feed (for a failure message).
inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// The errors tidy finds in `pages` (paths, relative to `directory` when it is given), one line
// each ("page:line:column: Error: ..."). tidy runs on a few hundred pages per call, each of its
// lines naming its file (--gnu-emacs). Its exit status is the worst over the files: 0 clean, 1
// warnings only, 2 errors; warnings pass, and a status of 2 with no error line to show for it is
// reported as such.
inline std::vector<std::string> tidy_errors(const std::vector<std::string>& pages, const std::string& directory = "") {
    std::vector<std::string> errors;
    constexpr std::size_t per_call = 300;
    test_support::run_options options;
    options.directory = directory;
    for (std::size_t first = 0; first < pages.size(); first += per_call) {
        std::string arguments = "-errors -q --gnu-emacs yes";
        for (std::size_t i = first; i < pages.size() && i < first + per_call; ++i) {
            arguments += ' ';
            arguments += quoted(pages[i]);
        }
        const test_support::run_result tidy = test_support::run_program("tidy", arguments, options);
        std::size_t found = 0;
        for (const std::string& line : test_support::lines_of(tidy.err)) {
            if (line.find(": Error: ") == std::string::npos) continue;
            errors.push_back(line);
            ++found;
        }
        if (tidy.status == 2 && found == 0) errors.push_back("tidy found errors it did not show: " + tidy.err);
        if (tidy.status < 0 || tidy.status > 2) errors.push_back("tidy did not run: " + tidy.err);
    }
    return errors;
}

}  // namespace site_tools
