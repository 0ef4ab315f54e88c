// The player statistics files and the loaded roster. Owns the four record types as they stand in
// basesave\pitchers.* and basesave\batters.*, the six roster arrays of the team being browsed,
// the league switch show_al_nl and the scratch buffer tempstr, and the lookups that copy one
// player at a time out of the files by player id. It draws nothing and prints nothing; it only
// ever opens files for reading.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Records --------------------------------------------------------------------------------------
//
// Each type holds its part of a file record field by field in file order and width (the files are
// little-endian, as is the host, which league/ checks at compile time). The floats stand at odd
// 16-bit offsets, so the types are packed; their members are only ever copied by value.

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

// ---- Files ----------------------------------------------------------------------------------------

inline constexpr int new_pitcher_header_size = 25;  // pitchers.nal, pitchers.nnl
inline constexpr int old_pitcher_header_size = 18;  // pitchers.oal, pitchers.onl
inline constexpr int new_batter_header_size = 24;   // batters.nal, batters.nnl
inline constexpr int old_batter_header_size = 17;   // batters.oal, batters.onl
inline constexpr int records_per_chunk = 10;

// ---- Program state --------------------------------------------------------------------------------

inline constexpr int pitcher_slots = 10;  // slots 1-10; slot 0 holds no player
inline constexpr int batter_slots = 14;   // slots 1-14

extern pstat old_pitcher[pitcher_slots + 1];
extern pstat pitcher[pitcher_slots + 1];
extern pqual pitcher_qualities[pitcher_slots + 1];
extern bstat old_batter[batter_slots + 1];
extern bstat batter[batter_slots + 1];
extern bqual batter_qualities[batter_slots + 1];

// 0 while the American League is shown, 1 while the National League is.
extern std::int16_t show_al_nl;

// The program's scratch buffer: skipped file headers and the texts of the pages and printouts.
inline constexpr int tempstr_size = 200;
// Each program's scratch text lives in the program's own namespace, so that a program built
// from several viewers' libraries (the website writer) links them side by side.
namespace rostercard {
extern char tempstr[tempstr_size];
}
using rostercard::tempstr;

// ---- Loading --------------------------------------------------------------------------------------

// Fills every roster slot of team index `team` (0-13) of the league shown: for pitchers 1-10 and
// then batters 1-14, last season's stats, this season's stats and this season's qualities, 72
// lookups in all. An index outside 0-13 loads nothing.
void get_stats_and_quals(int team);

// The lookups: league 0 reads the American League file, any other value the National League
// file. Each opens its file, skips the header and reads it in chunks of 10 records until the
// first record whose id (at the offset given) equals `id`, whose part it copies into `dest`. A
// file that cannot be opened gives "Cannot open NAME for read.\n" on standard output; then, as
// when the id is absent, `dest` keeps what it held.
void get_old_pitcher_stats(pstat* dest, std::int16_t id, int league);   // pitchers.o*, id at 44
void get_new_pitcher_stats(pstat* dest, std::int16_t id, int league);   // pitchers.n*, id at 0
void get_new_pitcher_quals(pqual* dest, std::int16_t id, int league);   // pitchers.n*, id at 44
void get_old_batter_stats(bstat* dest, std::int16_t id, int league);    // batters.o*, id at 0
void get_new_batter_stats(bstat* dest, std::int16_t id, int league);    // batters.n*, id at 0
void get_new_batter_quals(bqual* dest, std::int16_t id, int league);    // batters.n*, id at 164

// Exchange two records, every field of them. The name travels as text: up to and including its
// NUL, at most its 80 bytes; the bytes behind the NUL stay where they were.
void swap_stats(pstat* a, pstat* b);
void swap_stats(bstat* a, bstat* b);
void swap_quals(pqual* a, pqual* b);
void swap_quals(bqual* a, bqual* b);

// The name as a C string in `out` (at least 81 bytes): at most 80 characters, always terminated,
// even when the stored name fills its 80 bytes with no NUL.
void name_text(const char (&player_name)[player_name_size], char* out, std::size_t out_size);
