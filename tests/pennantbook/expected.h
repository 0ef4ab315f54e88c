// Fixture leagues and the printouts they give, shared by the in-process tests and the end-to-end
// tests of pennantbook (no dependency on the program or on gtest).
#pragma once

#include <string>
#include <vector>

#include "tools/save_writer/team_file.h"

namespace pennantbook_expected {

// "AL 0" ... "AL 13": teams named by prefix and index.
inline std::vector<save_writer::team> league_of(int count, const std::string& prefix) {
    std::vector<save_writer::team> teams(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) teams[static_cast<std::size_t>(i)].name = prefix + " " + std::to_string(i);
    return teams;
}

inline const std::string print_titles =
    "\nTeam Name              Wins    Losses     Pct.     GB"
    "\n---------              ----    ------     ----     --";

// The AL East of the standard fixture (10-0 down to 4-6) on paper.
inline const std::string al_east_print = print_titles +
                                         "\nAL 0                    10        0      1.000     --"
                                         "\nAL 1                     9        1       .899     1"
                                         "\nAL 2                     8        2       .800     2"
                                         "\nAL 3                     7        3       .699     3"
                                         "\nAL 4                     6        4       .600     4"
                                         "\nAL 5                     5        5       .500     5"
                                         "\nAL 6                     4        6       .400     6";

// The six-team NL West of the standard fixture (a 12-team NL) on paper.
inline const std::string nl_west_six_print = print_titles +
                                             "\nNL 6                    20        0      1.000     --"
                                             "\nNL 7                    19        2       .904     1 1/2"
                                             "\nNL 8                    18        4       .818     3"
                                             "\nNL 9                    17        6       .739     4 1/2"
                                             "\nNL 10                   16        8       .666     6"
                                             "\nNL 11                   15       10       .600     7 1/2";

// The whole postseason printout when every postseason file is zero.
inline const std::string postseason_not_begun_print =
    "\n\n"
    "\nAL EAST Special Tie-Breaking Series:\nThe regular season is not yet finished.\n\n"
    "\nAL WEST Special Tie-Breaking Series:\nThe regular season is not yet finished.\n\n"
    "\nNL EAST Special Tie-Breaking Series:\nThe regular season is not yet finished.\n\n"
    "\nNL WEST Special Tie-Breaking Series:\nThe regular season is not yet finished.\n\n"
    "\n\nAL PLAYOFFS\nThe regular season is not over yet."
    "\n\nNL PLAYOFFS\nThe regular season is not over yet."
    "\n\nWORLD SERIES\nThe playoffs have not been completed yet.";

}  // namespace pennantbook_expected
