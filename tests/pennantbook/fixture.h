// Shared set-up of the pennantbook tests: the program's globals reset, the scripted PC on a
// throw-away save directory, the screen started, helpers that write league and records files
// with the save-file writer, and the pictures of the records menu the tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/league.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "screen/screen.h"
#include "tests/pennantbook/expected.h"
#include "tests/support/save_dir.h"
#include "tests/support/screen_picture.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"
#include "tools/testkit/division.h"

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
        reset_pennantbook_globals();
        pc::script::set_directory(dir.root());
        init_screen();
    }

    // Writes both team files ("AL 0".., "NL 0"..; 14 NL teams when `nl_count` is 14).
    void write_teams(int nl_count = 12) const {
        dir.write("al_teams.sav", save_writer::team_file(league_of(14, "AL"), 14));
        dir.write("nl_teams.sav", save_writer::team_file(league_of(nl_count, "NL"), static_cast<unsigned>(nl_count)));
    }
    void write_records(const save_writer::records_set& set) const {
        for (const save_writer::named_file& f : save_writer::records_files(set)) dir.write(f.name, f.image);
    }

    test_support::save_dir dir;
    pc::script::session script;
};

// The records menu, rows 19-24, under a division's table or alone on a cleared screen.
inline const test_support::picture records_menu{
    .first_row = 19,
    .text = {
       //0         1         2         3         4         5         6         7
       //01234567890123456789012345678901234567890123456789012345678901234567890123456789
        "                                  Press 1) to see AL East records.",
        "                                        2) to see AL West records.",
        "                                        3) to see NL East records.",
        "                                        4) to see NL West records.",
        "                                        5) to see postseason records.",
        "                                        ENTER to print records, ESCAPE to quit.",
    },
    .colours = {"W", "W", "W", "W", "W", "W"}};

// The rows above the records menu when it stands alone.
inline const test_support::picture above_the_records_menu{.last_row = 18};

// Row 5 of a division's table. The leader's line under it is light green, the other teams'
// light cyan.
inline const std::string standings_titles = "     Team Name                Wins    Losses    Pct.      GB";
inline const std::string standings_title_colours = "     WWWWWWWWW                WWWW    WWWWWW    WWWW      WW";

}  // namespace pennantbook_test
