// The postseason: its menu, the tie-breaking series of the four divisions, the two league
// playoffs and the World Series, each on the screen and on paper. A screen and its printout stay
// together because they say the same thing by the same code (the same lists of names, the same
// sentences built in tempstr); only where a line goes differs. It reads the records globals and
// the division table and owns no state; its sentences and name lines are built in tempstr.
#pragma once

#include "league/league.h"
#include "pennantbook/records.h"

// The postseason menu, until ESCAPE: 1 the tie-breaking series, 2 the playoffs, 3 the World
// Series, ENTER prints everything.
void display_postseason_recs();

// One division's tie-breaking block from screen row `row` (at most four rows), or on paper.
// `division` 0 East, 1 West; `league_flag` 1 for the AL, expansion for the NL (a division of
// 6 + league_flag teams). Only a num_tied of up to 7 is looked at; a tied team outside the
// division is listed as remaining, having no mark of this division to say otherwise. Names are
// cut only where four of them would not fit a line of tempstr.
void display_special(int row, special_series series, playoff league, const teamstruct* teams, int division,
                     int league_flag);
void print_special(special_series series, playoff league, const teamstruct* teams, int division, int league_flag);
// All of the postseason on paper: the four tie-breaking blocks, the playoffs, the World Series.
void print_postseason_records();

// The league playoffs and the World Series as sentences. Counts of games of 10 or more are
// written in digits; names are cut only where a sentence would not fit tempstr.
void display_playoffs();
void print_playoffs();
void display_world_series_records();
void print_world_series_records();
