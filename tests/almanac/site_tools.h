// What the website's tests share for running tools on its pages: a path as one shell word, lines
// joined for a message, the errors Debian's tidy finds in a list of pages, and the player pages a
// save folder's statistics files call for.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "savefile/catalogue.h"
#include "savefile/layouts.h"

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

// The records of a statistics file of `basesave` (none when it cannot be read), each read whole
// after the file's header.
template <typename Record>
std::vector<Record> statistics_records(const std::string& basesave, const char* name, int header_size) {
    std::ifstream in(basesave + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Record> records;
    for (std::size_t at = static_cast<std::size_t>(header_size); at + sizeof(Record) <= bytes.size(); at += sizeof(Record)) {
        Record r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        records.push_back(r);
    }
    return records;
}

// The player pages ("players/al-b-123.html") the statistics files of `basesave` call for, read
// straight from the files: a batter for every id of this season's qualities or statistics and of
// last season's statistics; a pitcher for every id of this season's qualities or statistics and
// for every id of last season's qualities whose first record there carries it in its statistics too.
inline std::set<std::string> player_pages_of(const std::string& basesave) {
    std::set<std::string> pages;
    const auto add = [&](const char* league, char kind, std::int16_t id) {
        pages.insert(std::string("players/") + league + '-' + kind + '-' + std::to_string(static_cast<std::uint16_t>(id)) + ".html");
    };
    for (const char* league : {"al", "nl"}) {
        const std::string l = league;
        for (const auto& r : statistics_records<batter_file_record>(basesave, ("batters.n" + l).c_str(), savefile::new_batter_header_size)) {
            add(league, 'b', r.quals.player_id);
            add(league, 'b', r.stats.player_id);
        }
        for (const auto& r : statistics_records<batter_file_record>(basesave, ("batters.o" + l).c_str(), savefile::old_batter_header_size))
            add(league, 'b', r.stats.player_id);
        for (const auto& r : statistics_records<pitcher_file_record>(basesave, ("pitchers.n" + l).c_str(), savefile::new_pitcher_header_size)) {
            add(league, 'p', r.quals.player_id);
            add(league, 'p', r.stats.player_id);
        }
        std::unordered_set<std::int16_t> seen;
        for (const auto& r : statistics_records<pitcher_file_record>(basesave, ("pitchers.o" + l).c_str(), savefile::old_pitcher_header_size)) {
            const std::int16_t id = r.quals.player_id;
            if (seen.insert(id).second && r.stats.player_id == id) add(league, 'p', id);
        }
    }
    return pages;
}

}  // namespace site_tools
