// The league module's globals (both team arrays and the expansion flag) put back to zero, as a
// real run starts. For the tests and fuzz targets that load team files many times in one process;
// the programs' own resets build on it. No gtest here, so fuzz targets can include it too.
#pragma once

#include <cstring>

#include "league/league.h"

namespace league_test {

inline void reset_globals() {
    std::memset(al_teams, 0, sizeof al_teams);
    std::memset(nl_teams, 0, sizeof nl_teams);
    expansion = 0;
}

}  // namespace league_test
