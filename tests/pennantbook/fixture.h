// Shared set-up of the pennantbook tests: the program's globals reset, the scripted PC on a
// throw-away save directory, the screen started, and helpers that write league and records files
// with the save-file writer.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "league/league.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "screen/screen.h"
#include "tests/pennantbook/globals.h"
#include "tests/pennantbook/expected.h"
#include "tests/support/save_dir.h"
#include "tools/savefile/records_files.h"
#include "tools/savefile/team_file.h"

namespace pennantbook_test {

using pennantbook_expected::league_of;

inline void set_name(teamstruct* teams, int index, const std::string& name) {
    std::memset(teams[index].name, 0, team_name_size);
    std::memcpy(teams[index].name, name.data(), name.size() < team_name_size ? name.size() : team_name_size);
}

// Names the teams of both arrays "AL 0".."AL 13", "NL 0".."NL 13" without any file.
inline void name_all_teams() {
    for (int i = 0; i < teams_per_league; ++i) {
        set_name(al_teams, i, "AL " + std::to_string(i));
        set_name(nl_teams, i, "NL " + std::to_string(i));
    }
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset_globals();
        pc::script::set_directory(dir.root());
        init_screen();
    }

    // Writes both team files ("AL 0".., "NL 0"..; 14 NL teams when `nl_count` is 14).
    void write_teams(int nl_count = 12) const {
        dir.write("al_teams.sav", savefile::team_file(league_of(14, "AL"), 14));
        dir.write("nl_teams.sav", savefile::team_file(league_of(nl_count, "NL"), static_cast<unsigned>(nl_count)));
    }
    void write_records(const savefile::records_set& set) const {
        for (const savefile::named_file& f : savefile::records_files(set)) dir.write(f.name, f.image);
    }

    // The screen now, the row's text and the attribute of a cell.
    static std::string row(int r) { return pc::script::row_text(pc::script::now(), r); }
    static std::string cells(int column, int r, int length) {
        return pc::script::text(pc::script::now(), column, r, length);
    }
    static int colour(int column, int r) { return pc::script::attr(pc::script::now(), column, r); }

    test_support::save_dir dir;
    pc::script::session script;
};

// A row of 80 cells with `text` from `column`, character 7 elsewhere (a cleared cell).
inline std::string cleared_row_with(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string r(80, '\x07');
    for (const auto& [column, text] : texts) r.replace(static_cast<std::size_t>(column), text.size(), text);
    return r;
}

}  // namespace pennantbook_test

namespace pennantbook_test {

// One screen row as its 80 characters and 80 attributes, to compare a whole row at once.
struct screen_row {
    std::string chars;
    std::string attrs;
    bool operator==(const screen_row&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const screen_row& r) {
    out << '"';
    for (char c : r.chars) out << (c == '\x07' ? '~' : c);
    out << "\" attrs";
    for (char a : r.attrs) out << ' ' << static_cast<int>(static_cast<unsigned char>(a));
    return out;
}

inline screen_row row_of(const pc::script::screen_image& s, int r) {
    screen_row out;
    for (int c = 0; c < 80; ++c) {
        out.chars += static_cast<char>(pc::script::ch(s, c, r));
        out.attrs += static_cast<char>(pc::script::attr(s, c, r));
    }
    return out;
}

inline screen_row row_now(int r) { return row_of(pc::script::now(), r); }

// A cleared row (character 7, attribute 0) with texts written over it in their colours.
struct placed {
    int column;
    std::string text;
    int colour;
};

inline screen_row expected_row(std::initializer_list<placed> texts) {
    screen_row out{std::string(80, '\x07'), std::string(80, '\0')};
    for (const placed& p : texts) {
        for (std::size_t i = 0; i < p.text.size(); ++i) {
            const std::size_t at = static_cast<std::size_t>(p.column) + i;
            if (at >= 80) break;
            out.chars[at] = p.text[i];
            out.attrs[at] = static_cast<char>(p.colour);
        }
    }
    return out;
}

inline screen_row cleared_row() { return expected_row({}); }

}  // namespace pennantbook_test
