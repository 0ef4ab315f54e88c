// The control of rostercard: the team menu of either league and the player browser of one team.
// Owns the key loops (the menu's labels are league/teams.h's); the roster and its loading belong
// to players.h, the pages and printouts to pages.h. Keys are read with pc::bioskey and told by
// scan code alone.
#pragma once

#include "league/league.h"
#include "league/teams.h"

// The program: the team menu from start-up to ESCAPE. Returns the exit status, 0.
int rostercard_main();

// Draws the first `count` teams (at most 14) of `teams`: label at column 20, name at column 23,
// team i on row 3 + i.
void show_team_list(int count, const teamstruct* teams);

// The player browser of team index `team` of the league shown: loads the roster, then shows
// batter 1 and steps through the batters and pitchers until ESCAPE. ENTER prints the roster.
void do_team(int team);

// The roster printout of team index `team` of `league` (0 American, else National) with no screen
// and no keys, for the printouts from the command line: the league shown switched to it, the
// roster loaded as opening the team in the menu loads it, and printed as ENTER prints it. The
// team files must have been loaded (get_team_characteristics). Slots whose player is not found keep
// what an earlier roster left in them, as in a run of the program that opens one team after
// another.
void print_team(int league, int team);
