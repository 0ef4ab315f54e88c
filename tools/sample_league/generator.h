// The sample league as a whole: from the options, a complete basesave folder in which every
// screen of the three programs has something to show. This season is played to the stage asked
// for and its box scores are written as they are played; last season, a full season of its own,
// gives the last-season statistics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample_league/season.h"

namespace sample_league {

struct options {
    std::string directory;       // the folder that gets basesave/ in it
    std::uint64_t seed = 1;
    long games = -1;             // regular-season games this season; -1: a full season (half of one at mid-season)
    int extra_players = 3;       // players per statistics file on no roster
    int nl_teams = 14;           // 12 or 14
    stage at = stage::world_series;
};

inline constexpr long most_games = 1'000'000;
// Fewer games than this cannot be relied on to bring a division to a tie at the top.
inline constexpr long fewest_games_for_postseason = 100;

struct summary {
    std::string folder;  // where the files went
    long regular_games = 0, postseason_games = 0;
    int tie_league = -1, tie_division = -1;
    std::vector<std::string> tied_teams;  // names
    std::vector<std::string> notes;       // what the user should know about the files
};

// Writes the 25 files into options.directory/basesave, making the folders that are missing.
// Returns false with a reason when it cannot; files already written stay.
bool generate(const options& o, summary& s, std::string& error);

// The regular-season games this season gets with these options.
long regular_games(const options& o);

}  // namespace sample_league
