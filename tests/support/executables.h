// The five executables the project installs, as the tests that run them all see them: name, path
// in the build tree and whether it is one of the three viewers. The paths come from the build
// (the executable_paths target in tests/CMakeLists.txt).
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct executable {
    const char* name;
    const char* path;
    bool viewer;
};

inline constexpr executable executables[] = {
    {"gamesheet", GAMESHEET_PATH, true},
    {"rostercard", ROSTERCARD_PATH, true},
    {"pennantbook", PENNANTBOOK_PATH, true},
    {"almanac", ALMANAC_PATH, false},
    {"make_sample_league", MAKE_SAMPLE_LEAGUE_PATH, false},
};

// The lines of a text, without their line feeds.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace test_support
