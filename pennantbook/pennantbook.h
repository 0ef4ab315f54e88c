// pennantbook, the team records viewer: the records menu and the key loop that starts and ends
// the program. It owns the last division shown; the records, their loading and the division table
// belong to records.h, the standings screens and printouts to standings.h, the postseason menu,
// screens and printouts to postseason.h. This header includes all three, so that one include
// gives the whole program (as the tests, the fuzz target and the benchmarks use it).
//
// The program reads the team names from league/ and draws through screen/; it never writes a
// file, and the printer stream is its only output besides the screen and the load messages on
// standard output.
#pragma once

#include <cstdint>

#include "pennantbook/postseason.h"
#include "pennantbook/records.h"
#include "pennantbook/standings.h"

// The division ENTER prints: 0 AL East, 1 AL West, 2 NL East, 3 NL West.
extern std::int16_t last_shown;

// The whole program: screen up, both team files and all records files loaded, the records menu
// until ESCAPE, screen down. Returns the exit status, 0.
int pennantbook_main();
