// Every rostercard global put back to zero, as a real run starts: the league's teams, the
// statistics and qualities of the team's players, the league switch and tempstr. Shared by the
// unit tests' fixture, the fuzz target and the sample-league tests, which all run the program's
// parts many times in one process. No gtest here, so the fuzz target can include it.
#pragma once

#include <cstring>

#include "rostercard/players.h"
#include "tools/testkit/league_globals.h"

namespace rostercard_test {

// The player arrays alone (both seasons' statistics and the qualities), as before a team is opened.
inline void reset_players() {
    std::memset(old_pitcher, 0, sizeof old_pitcher);
    std::memset(pitcher, 0, sizeof pitcher);
    std::memset(pitcher_qualities, 0, sizeof pitcher_qualities);
    std::memset(old_batter, 0, sizeof old_batter);
    std::memset(batter, 0, sizeof batter);
    std::memset(batter_qualities, 0, sizeof batter_qualities);
}

inline void reset_globals() {
    league_test::reset_globals();
    reset_players();
    show_al_nl = 0;
    std::memset(tempstr, 0, sizeof tempstr);
}

}  // namespace rostercard_test
