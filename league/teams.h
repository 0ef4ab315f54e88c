// What the programs share about the teams of a league, whoever holds them: the labels of the team
// menu and a team's name by league index, named as unknown where the league has no such team. The
// teams are given (the viewers' global arrays or the export's model); nothing here keeps state.
#pragma once

#include "league/league.h"
#include "savefile/catalogue.h"

// The one-character labels of the team menu, by team index: "0)" to "9)", then "a)" to "d)".
extern const char team_labels[teams_per_league][3];

// A league's teams as the texts name them: the records, how many the league has and its letters.
struct league_view {
    const teamstruct* teams;  // at least `count` of them
    int count;                // 14, or 12 for the NL outside an expansion season
    savefile::league league;
};

const char* league_letters(savefile::league league);  // "AL", "NL"

// Team `team` of the league, at most its 46 characters. An index the league does not have (14 and
// up, or 12 and up for a 12-team NL) is named "Unknown AL team 17" (or NL).
team_name_text team_name_of(const league_view& league, unsigned team);
