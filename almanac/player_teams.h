// The team a player of the statistics files is on: the first team of his league, in file order,
// with a roster slot from which the player viewer finds his record (slot_batter, slot_pitcher),
// among the teams the viewers load (the NL's only after the AL's). A record no slot finds (a
// player on no roster, or a second record with an id an earlier record carries) is on no team.
// The export's player_teams table and its batting and pitching rows both ask this one rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "almanac/league_model.h"

namespace almanac {

class player_teams {
public:
    explicit player_teams(const league_model& m);
    // The team's index in the league, or -1: record `record` of the season's (0 this, 1 last)
    // batter or pitcher file of the league.
    int batter_team(int season, int league, std::size_t record) const { return team(0, season, league, record); }
    int pitcher_team(int season, int league, std::size_t record) const { return team(1, season, league, record); }
    // The name of a team a player is on, as its team file holds it (UTF-8; "" for an empty name).
    std::string team_name(int league, int team) const;

private:
    int team(int role, int season, int league, std::size_t record) const;
    const league_model& m_;
    std::vector<std::int8_t> team_[2][2][2];  // [batters, pitchers][season][league], by record; -1 none
};

}  // namespace almanac
