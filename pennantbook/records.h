// The records and postseason files of basesave and what they are loaded into: the record types
// as they stand in the files, the fixed globals that hold them for the whole run, the table of
// the four divisions (which files, globals, teams and heading belong to each), the scratch text
// tempstr and the loader that fills them all once at start-up. It draws nothing and prints
// nothing; it only ever opens files for reading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "league/league.h"

// ---- Records as they stand in the files ---------------------------------------------------------

// One team's won-lost record: division records files and league playoff records files.
struct record {
    std::uint8_t team;  // league index into al_teams or nl_teams
    std::uint8_t wins;
    std::uint8_t losses;
};
static_assert(sizeof(record) == 3);
static_assert(offsetof(record, team) == 0);
static_assert(offsetof(record, wins) == 1);
static_assert(offsetof(record, losses) == 2);

inline constexpr int division_size_max = 7;
inline constexpr int tied_teams_max = 7;

// One team of a division in a tie-breaking series file, by division position.
struct division_team {
    std::uint8_t unread_0[2];
    std::uint8_t eliminated;  // non-zero: out of the race for the division title
};
static_assert(sizeof(division_team) == 3);
static_assert(offsetof(division_team, eliminated) == 2);

// A division's tie-breaking series (al_east.spc ... nl_west.spc).
struct special_series {
    std::uint8_t unread_0[25];
    std::uint8_t tie_breaking;                // non-zero: a series is (or was) needed
    std::uint8_t num_tied;                    // valid entries of tied_teams
    std::uint8_t unread_27[2];
    std::uint8_t tied_teams[tied_teams_max];  // league indices
    division_team division_teams[division_size_max];
};
static_assert(sizeof(special_series) == 57);
static_assert(offsetof(special_series, tie_breaking) == 25);
static_assert(offsetof(special_series, num_tied) == 26);
static_assert(offsetof(special_series, tied_teams) == 29);
static_assert(offsetof(special_series, division_teams) == 36);
static_assert(offsetof(special_series, division_teams) + offsetof(division_team, eliminated) == 38);

// A league's playoff state (al.ply, nl.ply).
struct playoff {
    std::uint8_t unread_0[21];
    std::uint8_t season_over;  // non-zero: the league's regular season is finished
    std::uint8_t unread_22[23];
};
static_assert(sizeof(playoff) == 45);
static_assert(offsetof(playoff, season_over) == 21);

// The World Series state (worldser.ies).
struct world_series {
    std::uint8_t unread_0[23];
    std::uint8_t playoffs_over;  // non-zero: both league playoff series are complete
    std::uint8_t unread_24[30];
};
static_assert(sizeof(world_series) == 54);
static_assert(offsetof(world_series, playoffs_over) == 23);

// One World Series team (ws.rec).
struct ws_record {
    std::uint8_t team;    // league index in the league below
    std::uint8_t league;  // 0 the AL, anything else the NL
    std::uint8_t wins;
    std::uint8_t unread_3;
};
static_assert(sizeof(ws_record) == 4);
static_assert(offsetof(ws_record, team) == 0);
static_assert(offsetof(ws_record, league) == 1);
static_assert(offsetof(ws_record, wins) == 2);

// ---- Globals ------------------------------------------------------------------------------------

inline constexpr int division_header_size = 22;
inline constexpr int playoff_records_header_size = 20;
inline constexpr int ws_header_size = 22;
inline constexpr int tempstr_size = 100;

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
// printed.
// Each program's scratch text lives in the program's own namespace, so that a program built
// from several viewers' libraries (the website writer) links them side by side.
namespace pennantbook {
extern char tempstr[tempstr_size];
}
using pennantbook::tempstr;

// ---- The four divisions -------------------------------------------------------------------------

// What belongs to one division: its heading on the screen and on paper, its league's teams, its
// records and tie-breaking files and the globals they are loaded into, and its league's playoff.
// The loader, the standings and the tie-breaking series all take a division from here, so the
// four stay alike everywhere.
struct division_info {
    const char* heading;            // "AL EAST"
    const teamstruct* teams;        // al_teams or nl_teams: what the records' league indices name
    record* records;                // the won-lost records, division_team_count of them
    int team_count;                 // 7 in the AL, 6 in the NL before its expansion team
    bool gains_expansion_team;      // the NL's divisions have a seventh team in an expansion season
    int half;                       // 0 the league's East, 1 its West
    const char* records_file;       // in basesave, as the messages name it
    special_series* special;        // the tie-breaking series
    const char* special_file;
    const playoff* league_playoff;  // the league's playoff state: is its season over
};

// In menu order: 0 AL East, 1 AL West, 2 NL East, 3 NL West.
inline constexpr int division_count = 4;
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
