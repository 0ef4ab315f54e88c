// Every pennantbook global (the league's teams, the division, tie-breaking, playoff and World
// Series records, the last division shown and tempstr) put back to zero, as a real run starts.
// Shared by the unit tests' fixture, the fuzz target and the sample-league tests, which all run
// the program's parts many times in one process. No gtest here, so the fuzz target can include it.
#pragma once

#include <cstring>
#include <initializer_list>

#include "pennantbook/pennantbook.h"
#include "tools/testkit/league_globals.h"

namespace pennantbook_test {

inline void reset_globals() {
    league_test::reset_globals();
    for (record* r : {al_east_records, al_west_records, nl_east_records, nl_west_records})
        std::memset(r, 0, sizeof(record) * division_size_max);
    for (special_series* s : {&al_east_special, &al_west_special, &nl_east_special, &nl_west_special})
        std::memset(s, 0, sizeof *s);
    std::memset(&al_playoffs, 0, sizeof al_playoffs);
    std::memset(&nl_playoffs, 0, sizeof nl_playoffs);
    std::memset(al_playoff_records, 0, sizeof al_playoff_records);
    std::memset(nl_playoff_records, 0, sizeof nl_playoff_records);
    std::memset(&world_series_struct, 0, sizeof world_series_struct);
    std::memset(world_series_records, 0, sizeof world_series_records);
    last_shown = 0;
    std::memset(tempstr, 0, sizeof tempstr);
}

}  // namespace pennantbook_test
