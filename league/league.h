// The league team files: basesave\al_teams.sav and basesave\nl_teams.sav, one teamstruct per team
// after a 32-byte header (savefile/layouts.h). Loaded once at start-up into al_teams, nl_teams and
// expansion; every page takes team names (and rostercard its player ids) from here by team index.
// It never writes a file and knows nothing of the screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "savefile/layouts.h"

extern teamstruct al_teams[teams_per_league];
extern teamstruct nl_teams[teams_per_league];
// 1 when the National League has 14 teams (header byte 30 of nl_teams.sav is 14), else 0.
extern std::int16_t expansion;

// A league by number, 0 the American League and any other value the National League: its team
// array, and how many teams it has (14, the National League 12 outside an expansion season).
const teamstruct* league_teams(int league);
int league_size(int league);

// Reads both team files. A file that cannot be opened is reported on standard output
// ("Cannot open al_teams.sav for read.\n"); after a missing AL file the NL file is not read.
// A short file leaves the records it lacks as they were.
//
// A name is at most 46 characters: where a file's name fills all 46 bytes without a NUL, the
// two bytes behind it (batter slot 0, which holds no player) are cleared on loading, so the name
// still ends there and nothing reads on into the player ids.
void get_team_characteristics();

// Every global of the league module put back to zero, as a run starts: for the tests and fuzz
// targets that load team files many times in one process.
void reset_league_globals();

// A team's name as a C string of its own: the name field up to its first NUL, at most 46
// characters, for every page and printout that shows it.
struct team_name_text {
    char text[team_name_size + 1];
};
team_name_text team_name(const teamstruct& team);
