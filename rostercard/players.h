// The player statistics files and the loaded roster. Owns the six roster arrays of the team being
// browsed (of the record parts of basesave\pitchers.* and basesave\batters.*, savefile/layouts.h),
// the league switch show_al_nl and the scratch buffer tempstr, and the lookups that copy one player
// at a time out of the files by player id. It draws nothing and prints nothing; it only
// ever opens files for reading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "savefile/layouts.h"

// ---- Files --------------------------------------------------------------------------------------

// The records (pstat, pqual, bstat, bqual and the whole file records) are those of savefile/layouts.h;
// a lookup reads its file in chunks of this many records.
inline constexpr int records_per_chunk = 10;

// ---- Program state --------------------------------------------------------------------------------

// Slots 1-10 (pitchers) and 1-14 (batters), as in the team file; slot 0 holds no player.
extern pstat old_pitcher[roster_pitcher_slots + 1];
extern pstat pitcher[roster_pitcher_slots + 1];
extern pqual pitcher_qualities[roster_pitcher_slots + 1];
extern bstat old_batter[roster_batter_slots + 1];
extern bstat batter[roster_batter_slots + 1];
extern bqual batter_qualities[roster_batter_slots + 1];

// 0 while the American League is shown, 1 while the National League is.
extern std::int16_t show_al_nl;

// The program's scratch buffer: skipped file headers and the texts of the pages and printouts. It
// is the program's own, in its namespace, as are its size's name and those of the other viewers.
namespace rostercard {
inline constexpr int tempstr_size = 200;
extern char tempstr[tempstr_size];
}  // namespace rostercard

// Every global of the program's roster (both seasons' statistics and the qualities) put back to
// zero, as before a team is first opened; and with them the league switch, tempstr and the team
// files' globals, as a run starts. For the tests and fuzz targets that run the program's parts
// many times in one process.
void reset_roster_globals();
void reset_rostercard_globals();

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
