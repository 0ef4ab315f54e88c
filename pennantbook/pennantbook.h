// pennantbook, the team records viewer: the season records and postseason files of basesave
// (loaded once at start-up into the fixed globals below), the records menu with the division
// standings on screen and paper, and the postseason menu with the tie-breaking series, the league
// playoffs and the World Series as sentences. It reads the team names from league/ and draws
// through screen/; it never writes a file, and the printer stream is its only output besides the
// screen and the load messages on standard output.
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

// The division ENTER prints: 0 AL East, 1 AL West, 2 NL East, 3 NL West.
extern std::int16_t last_shown;

// Scratch text: skipped file headers and every name line and sentence before it is drawn or
// printed.
extern char tempstr[tempstr_size];

// ---- Loading ------------------------------------------------------------------------------------

// Reads the fourteen records files in their fixed order (four division files, four tie-breaking
// files, the two playoff files, the two playoff records files, worldser.ies, ws.rec). The first
// that cannot be opened is reported ("Cannot open al_east.rec for read.\n") and ends the pass:
// its global and those of every later file keep what they held. Short files leave the bytes they
// lack as they were. Needs expansion set by get_team_characteristics.
void get_records();

// ---- Division standings -------------------------------------------------------------------------

// The standings of a 7- or 6-team division, ordered by winning percentage (equal percentages in
// file order), with games behind the leader; drawn in rows 5 to 13 (12) over rows already
// cleared, or printed on stdprn. A record whose team lies outside the league is named
// "Unknown AL team 17" (or NL); a team ahead of the leader on games shows its figure with a
// minus sign ("-0 1/2").
void display_7_records(const teamstruct* teams, const record* records);
void display_6_records(const teamstruct* teams, const record* records);
void print_7_records(const teamstruct* teams, const record* records);
void print_6_records(const teamstruct* teams, const record* records);

// ---- Postseason ---------------------------------------------------------------------------------

// The postseason menu, until ESCAPE: 1 the tie-breaking series, 2 the playoffs, 3 the World
// Series, ENTER prints everything.
void display_postseason_recs();

// One division's tie-breaking block from screen row `row` (at most four rows), or on paper.
// `division` 0 East, 1 West; `league_flag` 1 for the AL, expansion for the NL (a division of
// 6 + league_flag teams). Only a num_tied of up to 7 is looked at; a tied team outside the
// division is listed as remaining, having no mark of this division to say otherwise. Names are
// cut only where four of them would not fit a line of tempstr.
void display_special(int row, special_series series, playoff league, const teamstruct* teams, int division,
                     int league_flag);
void print_special(special_series series, playoff league, const teamstruct* teams, int division, int league_flag);
void print_postseason_records();

// The league playoffs and the World Series as sentences. Counts of games of 10 or more are
// written in digits; names are cut only where a sentence would not fit tempstr.
void display_playoffs();
void print_playoffs();
void display_world_series_records();
void print_world_series_records();

// ---- Program ------------------------------------------------------------------------------------

// The whole program: screen up, both team files and all records files loaded, the records menu
// until ESCAPE, screen down. Returns the exit status, 0.
int pennantbook_main();
