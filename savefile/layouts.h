// The records of the save files as they lie in basesave/: every record type of every file, field by
// field in file order and width, with its size and the offset of each field checked at compile
// time. The files are little-endian, as is every host these programs are built for (checked below),
// so a record read whole into one of these types is the record. The types are packed, since reals
// stand at odd offsets in several of them; their members are only ever copied by value.
//
// This is the one statement of the formats: the viewers' loaders, the export and the save-file
// writer all read and write through these types. Each constant has one name: the lines of a box
// score and the slots of a roster are different things, and so are their counts.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the records are read as they stand in little-endian files");
static_assert(sizeof(float) == 4);

// ---- League team files (al_teams.sav, nl_teams.sav) ---------------------------------------------

inline constexpr int teams_per_league = 14;       // the AL always; the NL in an expansion season
inline constexpr int team_name_size = 46;
inline constexpr int team_file_header_size = 32;
inline constexpr int nl_team_count_byte = 30;     // header byte that holds the NL's team count
inline constexpr int roster_batter_slots = 14;    // slots 1-14; slot 0 holds no player
inline constexpr int roster_pitcher_slots = 10;   // slots 1-10

#pragma pack(push, 1)

// One team, exactly as it stands in the file. Slot 0 of both id arrays holds no player.
struct teamstruct {
    char name[team_name_size];
    std::int16_t batter_ids[roster_batter_slots + 1];
    unsigned char unread_76[20];
    std::int16_t pitcher_ids[roster_pitcher_slots + 1];
    unsigned char unread_118[30];
};

#pragma pack(pop)

static_assert(sizeof(teamstruct) == 148);
static_assert(offsetof(teamstruct, name) == 0);
static_assert(offsetof(teamstruct, batter_ids) == 46);
static_assert(offsetof(teamstruct, batter_ids) + 2 * 1 == 48);
static_assert(offsetof(teamstruct, unread_76) == 76);
static_assert(offsetof(teamstruct, pitcher_ids) == 96);
static_assert(offsetof(teamstruct, pitcher_ids) + 2 * 1 == 98);
static_assert(offsetof(teamstruct, unread_118) == 118);

// ---- Box score file (boxscore) ------------------------------------------------------------------

inline constexpr int box_batter_lines = 14;        // lines 0-13 of a side's batting
inline constexpr int box_pitcher_lines = 10;       // lines 0-9 of a side's pitching
inline constexpr int box_player_name_width = 30;
inline constexpr int box_team_name_width = 20;
inline constexpr int inning_slots = 50;            // innings 1-49; slot 0 is not used

#pragma pack(push, 1)

// One team's batting lines: the stored order puts doubles and triples before home runs.
struct batting_lines {
    char name[box_batter_lines][box_player_name_width];
    unsigned char unread[box_batter_lines];  // carried, never shown
    unsigned char ab[box_batter_lines];
    unsigned char r[box_batter_lines];
    unsigned char h[box_batter_lines];
    unsigned char rbi[box_batter_lines];
    unsigned char doubles[box_batter_lines];
    unsigned char triples[box_batter_lines];
    unsigned char hr[box_batter_lines];
    unsigned char sb[box_batter_lines];
    unsigned char e[box_batter_lines];
};

// One team's pitching lines: hits are stored before runs.
struct pitching_lines {
    char name[box_pitcher_lines][box_player_name_width];
    unsigned char win[box_pitcher_lines];
    unsigned char loss[box_pitcher_lines];
    unsigned char save[box_pitcher_lines];
    float ip[box_pitcher_lines];  // whole innings plus thirds: 6.3333 is six innings and one out
    unsigned char h[box_pitcher_lines];
    unsigned char r[box_pitcher_lines];
    unsigned char er[box_pitcher_lines];
    unsigned char bb[box_pitcher_lines];
    unsigned char so[box_pitcher_lines];
};

// One game; every pair is indexed by side, 0 the away team, 1 the home team.
struct box_score {
    unsigned char pitcher_count[2];
    unsigned char batter_count[2];
    char team_name[2][box_team_name_width];
    batting_lines batting[2];
    pitching_lines pitching[2];
    unsigned char innings[inning_slots][2];  // innings[n][side]: runs in inning n
    unsigned char runs[2];
    unsigned char hits[2];
    unsigned char errors[2];
};

#pragma pack(pop)

static_assert(sizeof(batting_lines) == 560);
static_assert(offsetof(batting_lines, unread) == 420);
static_assert(offsetof(batting_lines, ab) == 434);
static_assert(offsetof(batting_lines, r) == 448);
static_assert(offsetof(batting_lines, h) == 462);
static_assert(offsetof(batting_lines, rbi) == 476);
static_assert(offsetof(batting_lines, doubles) == 490);
static_assert(offsetof(batting_lines, triples) == 504);
static_assert(offsetof(batting_lines, hr) == 518);
static_assert(offsetof(batting_lines, sb) == 532);
static_assert(offsetof(batting_lines, e) == 546);

static_assert(sizeof(pitching_lines) == 420);
static_assert(offsetof(pitching_lines, win) == 300);
static_assert(offsetof(pitching_lines, loss) == 310);
static_assert(offsetof(pitching_lines, save) == 320);
static_assert(offsetof(pitching_lines, ip) == 330);
static_assert(offsetof(pitching_lines, h) == 370);
static_assert(offsetof(pitching_lines, r) == 380);
static_assert(offsetof(pitching_lines, er) == 390);
static_assert(offsetof(pitching_lines, bb) == 400);
static_assert(offsetof(pitching_lines, so) == 410);

static_assert(sizeof(box_score) == 2110);
static_assert(offsetof(box_score, pitcher_count) == 0);
static_assert(offsetof(box_score, batter_count) == 2);
static_assert(offsetof(box_score, team_name) == 4);
static_assert(offsetof(box_score, batting) == 44);
static_assert(offsetof(box_score, batting) + sizeof(batting_lines) == 604);
static_assert(offsetof(box_score, pitching) == 1164);
static_assert(offsetof(box_score, pitching) + sizeof(pitching_lines) == 1584);
static_assert(offsetof(box_score, innings) == 2004);
static_assert(offsetof(box_score, runs) == 2104);
static_assert(offsetof(box_score, hits) == 2106);
static_assert(offsetof(box_score, errors) == 2108);

// ---- Player statistics files (pitchers.nal ... batters.onl) --------------------------------------

inline constexpr int player_name_size = 80;

#pragma pack(push, 1)

// Pitcher stats part: record offsets 0 to 43.
struct pstat {
    std::int16_t player_id;
    float ratio;
    float era;
    std::int16_t wins;
    std::int16_t losses;
    std::int16_t games;
    std::int16_t starts;
    std::int16_t complete_games;
    std::int16_t shutouts;
    std::int16_t saves;
    float innings;  // whole innings plus a third for every out of the unfinished one
    std::int16_t hits;
    std::int16_t runs;
    std::int16_t earned_runs;
    std::int16_t home_runs;
    std::int16_t hit_batsmen;
    std::int16_t walks;
    std::int16_t strikeouts;
    std::int16_t wild_pitches;
};

// Pitcher qualities part: record offsets 44 to 159.
struct pqual {
    std::int16_t player_id;
    char player_name[player_name_size];  // NUL-terminated in a sound file; may fill all 80 bytes
    std::uint16_t unshown_126;
    std::uint16_t unshown_128;
    std::int32_t unshown_130;
    std::uint16_t unshown_134;
    std::uint16_t unshown_136;
    std::int16_t fastball;  // nonzero: a good pitch
    std::int16_t curveball;
    std::int16_t slider;
    std::int16_t trick;
    std::int16_t changeup;
    std::uint16_t unshown_148[4];
    float unshown_156;
};

// Batter stats part: record offsets 0 to 123 (the 40 bytes after it are never loaded).
struct bstat {
    std::int16_t player_id;
    float average;   // a fraction: 0.275 for .275
    float slugging;  // a fraction
    std::int16_t games;
    std::int16_t games_at[11];  // by position number: 2 C, 3 1B, ..., 9 RF, 10 DH
    std::int16_t at_bats;
    std::int16_t runs;
    std::int16_t hits;
    std::int16_t doubles;
    std::int16_t triples;
    std::int16_t home_runs;
    std::int16_t rbi;
    std::int16_t sacrifice_hits;
    std::int16_t sacrifice_flies;
    std::int16_t hit_by_pitch;
    std::int16_t walks;
    std::int16_t strikeouts;
    std::int16_t stolen_bases;
    std::int16_t caught_stealing;
    std::uint16_t unshown_62;
    std::int16_t errors_at[10];  // by position number 0-9; all ten count in the error total
    float position_reals[10];
};

// Batter qualities part: record offsets 164 to 319.
struct bqual {
    std::int16_t player_id;
    char player_name[player_name_size];
    std::uint16_t unshown_246;
    std::int32_t unshown_248;
    std::uint16_t unshown_252;
    std::uint16_t unshown_254[12];
    // pitcher, catcher, first, second, third, short, left, center, right: 1 good, 2 or more
    // very good, anything else neither.
    std::int16_t fielding_grade[9];
    float unshown_296[6];
};

// Whole file records, as a lookup reads them in chunks.
struct pitcher_file_record {
    pstat stats;
    pqual quals;
};
struct batter_file_record {
    bstat stats;
    unsigned char unloaded_124[40];
    bqual quals;
};

#pragma pack(pop)

static_assert(sizeof(pstat) == 44);
static_assert(offsetof(pstat, ratio) == 2);
static_assert(offsetof(pstat, era) == 6);
static_assert(offsetof(pstat, wins) == 10);
static_assert(offsetof(pstat, saves) == 22);
static_assert(offsetof(pstat, innings) == 24);
static_assert(offsetof(pstat, hits) == 28);
static_assert(offsetof(pstat, wild_pitches) == 42);

static_assert(sizeof(pqual) == 116);
static_assert(44 + offsetof(pqual, player_name) == 46);
static_assert(44 + offsetof(pqual, unshown_126) == 126);
static_assert(44 + offsetof(pqual, unshown_130) == 130);
static_assert(44 + offsetof(pqual, unshown_136) == 136);
static_assert(44 + offsetof(pqual, fastball) == 138);
static_assert(44 + offsetof(pqual, trick) == 144);
static_assert(44 + offsetof(pqual, changeup) == 146);
static_assert(44 + offsetof(pqual, unshown_148) == 148);
static_assert(44 + offsetof(pqual, unshown_156) == 156);

static_assert(sizeof(bstat) == 124);
static_assert(offsetof(bstat, average) == 2);
static_assert(offsetof(bstat, slugging) == 6);
static_assert(offsetof(bstat, games) == 10);
static_assert(offsetof(bstat, games_at) == 12);
static_assert(offsetof(bstat, at_bats) == 34);
static_assert(offsetof(bstat, rbi) == 46);
static_assert(offsetof(bstat, caught_stealing) == 60);
static_assert(offsetof(bstat, unshown_62) == 62);
static_assert(offsetof(bstat, errors_at) == 64);
static_assert(offsetof(bstat, position_reals) == 84);

static_assert(sizeof(bqual) == 156);
static_assert(164 + offsetof(bqual, player_name) == 166);
static_assert(164 + offsetof(bqual, unshown_246) == 246);
static_assert(164 + offsetof(bqual, unshown_248) == 248);
static_assert(164 + offsetof(bqual, unshown_252) == 252);
static_assert(164 + offsetof(bqual, unshown_254) == 254);
static_assert(164 + offsetof(bqual, fielding_grade) == 278);
static_assert(164 + offsetof(bqual, unshown_296) == 296);

static_assert(sizeof(pitcher_file_record) == 160);
static_assert(offsetof(pitcher_file_record, quals) == 44);
static_assert(sizeof(batter_file_record) == 320);
static_assert(offsetof(batter_file_record, unloaded_124) == 124);
static_assert(offsetof(batter_file_record, quals) == 164);

// ---- Season records and postseason files (*.rec, *.spc, *.ply, worldser.ies) --------------------

inline constexpr int division_size_max = 7;
inline constexpr int tied_teams_max = 7;

#pragma pack(push, 1)

// One team's won-lost record: division records files and league playoff records files.
struct record {
    std::uint8_t team;  // league index into the league's teams
    std::uint8_t wins;
    std::uint8_t losses;
};

// One team of a division in a tie-breaking series file, by division position.
struct division_team {
    std::uint8_t unread_0[2];
    std::uint8_t eliminated;  // non-zero: out of the race for the division title
};

// A division's tie-breaking series (al_east.spc ... nl_west.spc).
struct special_series {
    std::uint8_t unread_0[25];
    std::uint8_t tie_breaking;                // non-zero: a series is (or was) needed
    std::uint8_t num_tied;                    // valid entries of tied_teams
    std::uint8_t unread_27[2];
    std::uint8_t tied_teams[tied_teams_max];  // league indices
    division_team division_teams[division_size_max];
};

// A league's playoff state (al.ply, nl.ply).
struct playoff {
    std::uint8_t unread_0[21];
    std::uint8_t season_over;  // non-zero: the league's regular season is finished
    std::uint8_t unread_22[23];
};

// The World Series state (worldser.ies).
struct world_series {
    std::uint8_t unread_0[23];
    std::uint8_t playoffs_over;  // non-zero: both league playoff series are complete
    std::uint8_t unread_24[30];
};

// One World Series team (ws.rec).
struct ws_record {
    std::uint8_t team;    // league index in the league below
    std::uint8_t league;  // 0 the AL, anything else the NL
    std::uint8_t wins;
    std::uint8_t unread_3;
};

#pragma pack(pop)

static_assert(sizeof(record) == 3);
static_assert(offsetof(record, team) == 0);
static_assert(offsetof(record, wins) == 1);
static_assert(offsetof(record, losses) == 2);

static_assert(sizeof(division_team) == 3);
static_assert(offsetof(division_team, eliminated) == 2);

static_assert(sizeof(special_series) == 57);
static_assert(offsetof(special_series, tie_breaking) == 25);
static_assert(offsetof(special_series, num_tied) == 26);
static_assert(offsetof(special_series, tied_teams) == 29);
static_assert(offsetof(special_series, division_teams) == 36);
static_assert(offsetof(special_series, division_teams) + offsetof(division_team, eliminated) == 38);

static_assert(sizeof(playoff) == 45);
static_assert(offsetof(playoff, season_over) == 21);

static_assert(sizeof(world_series) == 54);
static_assert(offsetof(world_series, playoffs_over) == 23);

static_assert(sizeof(ws_record) == 4);
static_assert(offsetof(ws_record, team) == 0);
static_assert(offsetof(ws_record, league) == 1);
static_assert(offsetof(ws_record, wins) == 2);
