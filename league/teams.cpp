/*
 * Gives teams their menu labels and names, checking an index against the league's count before any
 * record is read.
 */
#include "league/teams.h"

#include <cstdio>

const char team_labels[teams_per_league][3] = {"0)", "1)", "2)", "3)", "4)", "5)", "6)",
                                               "7)", "8)", "9)", "a)", "b)", "c)", "d)"};

const char* league_letters(savefile::league league) { return league == savefile::league::nl ? "NL" : "AL"; }

team_name_text team_name_of(const league_view& league, unsigned team) {
    // In a 12-team league 12 already fails; a negative index converted to unsigned does too.
    if (team >= static_cast<unsigned>(league.count)) {
        team_name_text unknown{};
        std::snprintf(unknown.text, sizeof unknown.text, "Unknown %s team %u", league_letters(league.league), team);
        return unknown;
    }
    return team_name(league.teams[team]);
}
