// The records and postseason files of basesave and what they are loaded into: the fixed globals
// that hold their records (savefile/layouts.h) for the whole run, the table of the four divisions
// (which files, globals, teams and heading belong to each), the scratch text tempstr and the
// loader that fills them all once at start-up. It draws nothing and prints
// nothing; it only ever opens files for reading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "league/divisions.h"
#include "league/league.h"
#include "league/postseason.h"
#include "savefile/layouts.h"

// ---- Globals ------------------------------------------------------------------------------------

extern record al_east_records[division_size_max];
extern record al_west_records[division_size_max];
extern record nl_east_records[division_size_max];  // 6 + expansion used
extern record nl_west_records[division_size_max];

extern special_series al_east_special;
extern special_series al_west_special;
extern special_series nl_east_special;
extern special_series nl_west_special;
extern playoff al_playoffs;
extern playoff nl_playoffs;
extern record al_playoff_records[2];
extern record nl_playoff_records[2];
extern world_series world_series_struct;
extern ws_record world_series_records[2];

// Scratch text: skipped file headers and every name line and sentence before it is drawn or
// printed. It is the program's own, in its namespace, as are its size's name and those of the
// other viewers.
namespace pennantbook {
inline constexpr int tempstr_size = 100;
extern char tempstr[tempstr_size];
static_assert(tempstr_size == postseason_line_size);
}  // namespace pennantbook

// ---- The four divisions -------------------------------------------------------------------------

// What belongs to one division: its heading on the screen and on paper, its league's teams, its
// records and tie-breaking files and the globals they are loaded into, and its league's playoff.
// The loader, the standings and the tie-breaking series all take a division from here, so the
// four stay alike everywhere.
struct division_info {
    const division_name* name;      // its heading, league, half and files (league/divisions.h)
    const char* heading;            // "AL EAST"
    const teamstruct* teams;        // al_teams or nl_teams: what the records' league indices name
    record* records;                // the won-lost records, division_team_count of them
    bool gains_expansion_team;      // the NL's divisions have a seventh team in an expansion season
    int half;                       // 0 the league's East, 1 its West
    const char* records_file;       // in basesave, as the messages name it
    special_series* special;        // the tie-breaking series
    const char* special_file;
    const playoff* league_playoff;  // the league's playoff state: is its season over
};

// In menu order: 0 AL East, 1 AL West, 2 NL East, 3 NL West.
extern const division_info divisions[division_count];

// The teams in the division: 7 in the AL, 6 + expansion in the NL.
int division_team_count(const division_info& division);

// ---- Loading ------------------------------------------------------------------------------------

// Reads the fourteen records files in their fixed order (four division files, four tie-breaking
// files, the two playoff files, the two playoff records files, worldser.ies, ws.rec). The first
// that cannot be opened is reported ("Cannot open al_east.rec for read.\n") and ends the pass:
// its global and those of every later file keep what they held. Short files leave the bytes they
// lack as they were. Needs expansion set by get_team_characteristics.
void get_records();

// Every global of the program (the team files', the records', the last division shown and
// tempstr) put back to zero, as a run starts: for the tests and fuzz targets that run the
// program's parts many times in one process.
void reset_pennantbook_globals();
