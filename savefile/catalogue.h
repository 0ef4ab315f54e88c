// The catalogue of the 25 save files of basesave/: each file's name, what kind of file it is, the
// league and season it belongs to, its header and record sizes and how many records a whole file
// holds. Everything that lists, opens or reports save files takes them from here: the loaders of
// the viewers, their help texts, the export and its save_files table, the website and the sample
// league writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "savefile/layouts.h"

namespace savefile {

// The kinds of file; every file of a kind has the same record layout (savefile/layouts.h).
enum class family {
    team_file,           // teamstruct
    box_scores,          // box_score
    pitchers,            // pitcher_file_record
    batters,             // batter_file_record
    division_records,    // record
    tie_breaks,          // special_series
    playoff,             // playoff
    playoff_records,     // record
    world_series,        // world_series
    world_series_teams,  // ws_record
};

enum class league : int { al = 0, nl = 1, none = -1 };
enum class season : int { this_season = 0, last_season = 1, none = -1 };

// How many records a whole file holds.
enum class extent {
    to_end,       // records back to back up to the end of the file
    fixed,        // `records`
    by_nl_size,   // `records`, or `expansion_records` when the NL has 14 teams
};

struct file_entry {
    const char* name;      // "pitchers.nal": as the programs' messages name it
    const char* path;      // "basesave/pitchers.nal": as help texts and reports write it
    const char* dos_path;  // "basesave\\pitchers.nal": as the programs open it
    family kind;
    savefile::league league;
    savefile::season season;
    int header_size;
    std::size_t record_size;
    savefile::extent extent;
    int records;            // fixed and by_nl_size: the records of a whole file
    int expansion_records;  // by_nl_size: the records of a whole file in an expansion season
    const char* about;      // what the file holds, in a few words: "last season's AL pitchers"
};

// The files, in the order the export reads them and lists them: the team files, the box scores,
// the batters and pitchers of this season and last, then the records files in the order the
// standings viewer loads them.
enum class file_id : int {
    al_teams, nl_teams, boxscore,
    batters_nal, batters_nnl, batters_oal, batters_onl,
    pitchers_nal, pitchers_nnl, pitchers_oal, pitchers_onl,
    al_east_rec, al_west_rec, nl_east_rec, nl_west_rec,
    al_east_spc, al_west_spc, nl_east_spc, nl_west_spc,
    al_ply, nl_ply, al_play_rec, nl_play_rec,
    worldser_ies, ws_rec,
};
inline constexpr int file_count = 25;

// Header sizes and record counts the layouts give each kind.
inline constexpr int new_pitcher_header_size = 25;  // pitchers.nal, pitchers.nnl
inline constexpr int old_pitcher_header_size = 18;  // pitchers.oal, pitchers.onl
inline constexpr int new_batter_header_size = 24;   // batters.nal, batters.nnl
inline constexpr int old_batter_header_size = 17;   // batters.oal, batters.onl
inline constexpr int division_header_size = 22;
inline constexpr int playoff_records_header_size = 20;
inline constexpr int ws_header_size = 22;

inline constexpr file_entry catalogue[file_count] = {
    {"al_teams.sav", "basesave/al_teams.sav", "basesave\\al_teams.sav", family::team_file, league::al, season::none, team_file_header_size, sizeof(teamstruct), extent::fixed, teams_per_league, teams_per_league, "the AL teams and their rosters"},
    {"nl_teams.sav", "basesave/nl_teams.sav", "basesave\\nl_teams.sav", family::team_file, league::nl, season::none, team_file_header_size, sizeof(teamstruct), extent::by_nl_size, teams_per_league - 2, teams_per_league, "the NL teams and their rosters"},
    {"boxscore", "basesave/boxscore", "basesave\\boxscore", family::box_scores, league::none, season::none, 0, sizeof(box_score), extent::to_end, 0, 0, "the box scores, earliest game first"},
    {"batters.nal", "basesave/batters.nal", "basesave\\batters.nal", family::batters, league::al, season::this_season, new_batter_header_size, sizeof(batter_file_record), extent::to_end, 0, 0, "this season's AL batters"},
    {"batters.nnl", "basesave/batters.nnl", "basesave\\batters.nnl", family::batters, league::nl, season::this_season, new_batter_header_size, sizeof(batter_file_record), extent::to_end, 0, 0, "this season's NL batters"},
    {"batters.oal", "basesave/batters.oal", "basesave\\batters.oal", family::batters, league::al, season::last_season, old_batter_header_size, sizeof(batter_file_record), extent::to_end, 0, 0, "last season's AL batters"},
    {"batters.onl", "basesave/batters.onl", "basesave\\batters.onl", family::batters, league::nl, season::last_season, old_batter_header_size, sizeof(batter_file_record), extent::to_end, 0, 0, "last season's NL batters"},
    {"pitchers.nal", "basesave/pitchers.nal", "basesave\\pitchers.nal", family::pitchers, league::al, season::this_season, new_pitcher_header_size, sizeof(pitcher_file_record), extent::to_end, 0, 0, "this season's AL pitchers"},
    {"pitchers.nnl", "basesave/pitchers.nnl", "basesave\\pitchers.nnl", family::pitchers, league::nl, season::this_season, new_pitcher_header_size, sizeof(pitcher_file_record), extent::to_end, 0, 0, "this season's NL pitchers"},
    {"pitchers.oal", "basesave/pitchers.oal", "basesave\\pitchers.oal", family::pitchers, league::al, season::last_season, old_pitcher_header_size, sizeof(pitcher_file_record), extent::to_end, 0, 0, "last season's AL pitchers"},
    {"pitchers.onl", "basesave/pitchers.onl", "basesave\\pitchers.onl", family::pitchers, league::nl, season::last_season, old_pitcher_header_size, sizeof(pitcher_file_record), extent::to_end, 0, 0, "last season's NL pitchers"},
    {"al_east.rec", "basesave/al_east.rec", "basesave\\al_east.rec", family::division_records, league::al, season::none, division_header_size, sizeof(record), extent::fixed, division_size_max, division_size_max, "the AL East won-lost records"},
    {"al_west.rec", "basesave/al_west.rec", "basesave\\al_west.rec", family::division_records, league::al, season::none, division_header_size, sizeof(record), extent::fixed, division_size_max, division_size_max, "the AL West won-lost records"},
    {"nl_east.rec", "basesave/nl_east.rec", "basesave\\nl_east.rec", family::division_records, league::nl, season::none, division_header_size, sizeof(record), extent::by_nl_size, division_size_max - 1, division_size_max, "the NL East won-lost records"},
    {"nl_west.rec", "basesave/nl_west.rec", "basesave\\nl_west.rec", family::division_records, league::nl, season::none, division_header_size, sizeof(record), extent::by_nl_size, division_size_max - 1, division_size_max, "the NL West won-lost records"},
    {"al_east.spc", "basesave/al_east.spc", "basesave\\al_east.spc", family::tie_breaks, league::al, season::none, 0, sizeof(special_series), extent::fixed, 1, 1, "the AL East tie-breaking series"},
    {"al_west.spc", "basesave/al_west.spc", "basesave\\al_west.spc", family::tie_breaks, league::al, season::none, 0, sizeof(special_series), extent::fixed, 1, 1, "the AL West tie-breaking series"},
    {"nl_east.spc", "basesave/nl_east.spc", "basesave\\nl_east.spc", family::tie_breaks, league::nl, season::none, 0, sizeof(special_series), extent::fixed, 1, 1, "the NL East tie-breaking series"},
    {"nl_west.spc", "basesave/nl_west.spc", "basesave\\nl_west.spc", family::tie_breaks, league::nl, season::none, 0, sizeof(special_series), extent::fixed, 1, 1, "the NL West tie-breaking series"},
    {"al.ply", "basesave/al.ply", "basesave\\al.ply", family::playoff, league::al, season::none, 0, sizeof(playoff), extent::fixed, 1, 1, "the AL playoff"},
    {"nl.ply", "basesave/nl.ply", "basesave\\nl.ply", family::playoff, league::nl, season::none, 0, sizeof(playoff), extent::fixed, 1, 1, "the NL playoff"},
    {"al_play.rec", "basesave/al_play.rec", "basesave\\al_play.rec", family::playoff_records, league::al, season::none, playoff_records_header_size, sizeof(record), extent::fixed, 2, 2, "the AL playoff's won-lost records"},
    {"nl_play.rec", "basesave/nl_play.rec", "basesave\\nl_play.rec", family::playoff_records, league::nl, season::none, playoff_records_header_size, sizeof(record), extent::fixed, 2, 2, "the NL playoff's won-lost records"},
    {"worldser.ies", "basesave/worldser.ies", "basesave\\worldser.ies", family::world_series, league::none, season::none, 0, sizeof(world_series), extent::fixed, 1, 1, "the World Series"},
    {"ws.rec", "basesave/ws.rec", "basesave\\ws.rec", family::world_series_teams, league::none, season::none, ws_header_size, sizeof(ws_record), extent::fixed, 2, 2, "the World Series' won-lost records"},
};

constexpr const file_entry& entry(file_id id) { return catalogue[static_cast<int>(id)]; }

// The statistics file of a kind (family::batters or family::pitchers), season and league.
const file_entry& player_file(family kind, season s, league l);
// The entry of the file the programs name so ("al_east.rec"), or nullptr.
const file_entry* find_file(const char* name);

// How many records a whole file of this entry holds; 0 for files whose records run to their end.
// `expansion` is whether the NL has 14 teams this season.
int whole_file_records(const file_entry& file, bool expansion);
// The bytes of a whole file (header and records); -1 for files whose records run to their end.
std::int64_t whole_file_size(const file_entry& file, bool expansion);

}  // namespace savefile
