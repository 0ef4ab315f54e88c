// The four divisions as every program names and finds them: the heading the standings viewer
// writes over each, its league and half, and its records and tie-breaking files. In menu order:
// 0 AL East, 1 AL West, 2 NL East, 3 NL West.
#pragma once

#include "savefile/catalogue.h"

struct division_name {
    const char* heading;  // "AL EAST"
    savefile::league league;
    int half;  // 0 the league's East, 1 its West
    savefile::file_id records_file;
    savefile::file_id special_file;
};

inline constexpr int division_count = 4;
inline constexpr division_name division_names[division_count] = {
    {"AL EAST", savefile::league::al, 0, savefile::file_id::al_east_rec, savefile::file_id::al_east_spc},
    {"AL WEST", savefile::league::al, 1, savefile::file_id::al_west_rec, savefile::file_id::al_west_spc},
    {"NL EAST", savefile::league::nl, 0, savefile::file_id::nl_east_rec, savefile::file_id::nl_east_spc},
    {"NL WEST", savefile::league::nl, 1, savefile::file_id::nl_west_rec, savefile::file_id::nl_west_spc},
};
