// Loading a team's roster out of the player statistics files, one player id at a time.
#include "rostercard/players.h"

#include <cstdio>
#include <cstring>

#include "league/league.h"
#include "pc/pc.h"

// The record types are packed; keeping the arrays on 4-byte boundaries puts every 16-bit array
// element and every float that can be aligned at its natural alignment.
alignas(4) pstat old_pitcher[pitcher_slots + 1];
alignas(4) pstat pitcher[pitcher_slots + 1];
alignas(4) pqual pitcher_qualities[pitcher_slots + 1];
alignas(4) bstat old_batter[batter_slots + 1];
alignas(4) bstat batter[batter_slots + 1];
alignas(4) bqual batter_qualities[batter_slots + 1];
std::int16_t show_al_nl;
char tempstr[tempstr_size];

// ---- Swapping -----------------------------------------------------------------------------------

namespace {

// Copies a name up to and including its NUL, never more than its 80 bytes.
void copy_name(char* to, const char* from) {
    for (int i = 0; i < player_name_size; ++i) {
        to[i] = from[i];
        if (from[i] == '\0') return;
    }
}

void copy_part(pstat* to, const pstat* from) {
    to->player_id = from->player_id;
    to->ratio = from->ratio;
    to->era = from->era;
    to->wins = from->wins;
    to->losses = from->losses;
    to->games = from->games;
    to->starts = from->starts;
    to->complete_games = from->complete_games;
    to->shutouts = from->shutouts;
    to->saves = from->saves;
    to->innings = from->innings;
    to->hits = from->hits;
    to->runs = from->runs;
    to->earned_runs = from->earned_runs;
    to->home_runs = from->home_runs;
    to->hit_batsmen = from->hit_batsmen;
    to->walks = from->walks;
    to->strikeouts = from->strikeouts;
    to->wild_pitches = from->wild_pitches;
}

void copy_part(pqual* to, const pqual* from) {
    to->player_id = from->player_id;
    copy_name(to->player_name, from->player_name);
    to->unshown_126 = from->unshown_126;
    to->unshown_128 = from->unshown_128;
    to->unshown_130 = from->unshown_130;
    to->unshown_134 = from->unshown_134;
    to->unshown_136 = from->unshown_136;
    to->fastball = from->fastball;
    to->curveball = from->curveball;
    to->slider = from->slider;
    to->trick = from->trick;
    to->changeup = from->changeup;
    for (int i = 0; i < 4; ++i) to->unshown_148[i] = from->unshown_148[i];
    to->unshown_156 = from->unshown_156;
}

void copy_part(bstat* to, const bstat* from) {
    to->player_id = from->player_id;
    to->average = from->average;
    to->slugging = from->slugging;
    to->games = from->games;
    for (int i = 0; i < 11; ++i) to->games_at[i] = from->games_at[i];
    to->at_bats = from->at_bats;
    to->runs = from->runs;
    to->hits = from->hits;
    to->doubles = from->doubles;
    to->triples = from->triples;
    to->home_runs = from->home_runs;
    to->rbi = from->rbi;
    to->sacrifice_hits = from->sacrifice_hits;
    to->sacrifice_flies = from->sacrifice_flies;
    to->hit_by_pitch = from->hit_by_pitch;
    to->walks = from->walks;
    to->strikeouts = from->strikeouts;
    to->stolen_bases = from->stolen_bases;
    to->caught_stealing = from->caught_stealing;
    to->unshown_62 = from->unshown_62;
    for (int i = 0; i < 10; ++i) to->errors_at[i] = from->errors_at[i];
    for (int i = 0; i < 10; ++i) to->position_reals[i] = from->position_reals[i];
}

void copy_part(bqual* to, const bqual* from) {
    to->player_id = from->player_id;
    copy_name(to->player_name, from->player_name);
    to->unshown_246 = from->unshown_246;
    to->unshown_248 = from->unshown_248;
    to->unshown_252 = from->unshown_252;
    for (int i = 0; i < 12; ++i) to->unshown_254[i] = from->unshown_254[i];
    for (int i = 0; i < 9; ++i) to->fielding_grade[i] = from->fielding_grade[i];
    for (int i = 0; i < 6; ++i) to->unshown_296[i] = from->unshown_296[i];
}

// The exchange through a local temporary, the same for all four record types. The temporary
// starts zeroed so that not even the bytes behind a name's NUL are ever read uninitialised.
template <typename Record>
void exchange(Record* a, Record* b) {
    Record temporary{};
    copy_part(&temporary, a);
    copy_part(a, b);
    copy_part(b, &temporary);
}

}  // namespace

void swap_stats(pstat* a, pstat* b) { exchange(a, b); }
void swap_stats(bstat* a, bstat* b) { exchange(a, b); }
void swap_quals(pqual* a, pqual* b) { exchange(a, b); }
void swap_quals(bqual* a, bqual* b) { exchange(a, b); }

void name_text(const char (&player_name)[player_name_size], char* out, std::size_t out_size) {
    if (out_size == 0) return;
    std::size_t length = 0;
    while (length < static_cast<std::size_t>(player_name_size) && length + 1 < out_size && player_name[length] != '\0')
        ++length;
    std::memcpy(out, player_name, length);
    out[length] = '\0';
}

// ---- Lookups --------------------------------------------------------------------------------------

namespace {

// One of the eight files: its DOS path, the name the message gives, and its header size.
struct stats_file {
    const char* dos_path;
    const char* file_name;
    int header_size;
};

constexpr stats_file old_pitcher_files[2] = {{"basesave\\pitchers.oal", "pitchers.oal", old_pitcher_header_size},
                                             {"basesave\\pitchers.onl", "pitchers.onl", old_pitcher_header_size}};
constexpr stats_file new_pitcher_files[2] = {{"basesave\\pitchers.nal", "pitchers.nal", new_pitcher_header_size},
                                             {"basesave\\pitchers.nnl", "pitchers.nnl", new_pitcher_header_size}};
constexpr stats_file old_batter_files[2] = {{"basesave\\batters.oal", "batters.oal", old_batter_header_size},
                                            {"basesave\\batters.onl", "batters.onl", old_batter_header_size}};
constexpr stats_file new_batter_files[2] = {{"basesave\\batters.nal", "batters.nal", new_batter_header_size},
                                            {"basesave\\batters.nnl", "batters.nnl", new_batter_header_size}};

const stats_file& file_of(const stats_file (&files)[2], int league) { return files[league == 0 ? 0 : 1]; }

// The stream buffer of the one file a lookup has open: large enough that a scan through a big
// file costs few reads from the system, and fixed, so memory does not grow with the files.
char stream_buffer[64 * 1024];

// Opens a statistics file and reads its header, or reports the file when it cannot be opened.
// Returns the stream standing at the first record, or nullptr when there is nothing to scan.
std::FILE* open_past_header(const stats_file& file) {
    std::FILE* f = pc::dos_fopen(file.dos_path, "rb");
    if (f == nullptr) {
        std::fprintf(pc::standard_output(), "Cannot open %s for read.\n", file.file_name);
        return nullptr;
    }
    std::setvbuf(f, stream_buffer, _IOFBF, sizeof stream_buffer);
    // A file that ends inside its header holds no records: nothing to look through.
    const auto header_bytes = static_cast<std::size_t>(file.header_size);
    if (std::fread(tempstr, 1, header_bytes, f) != header_bytes) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// Reads the file in chunks of ten records and hands the first record whose id (chosen by
// `id_of`) matches to `take`. Only whole records that were actually read are compared.
template <typename Record, typename IdOf, typename Take>
void look_up(const stats_file& file, std::int16_t id, IdOf id_of, Take take) {
    std::FILE* f = open_past_header(file);
    if (f == nullptr) return;
    alignas(4) Record chunk[records_per_chunk];
    for (;;) {
        const std::size_t count = std::fread(chunk, sizeof(Record), records_per_chunk, f);
        bool found = false;
        for (std::size_t i = 0; i < count && !found; ++i) {
            if (id_of(chunk[i]) == id) {
                take(chunk[i]);
                found = true;
            }
        }
        if (found || count < static_cast<std::size_t>(records_per_chunk)) break;
    }
    std::fclose(f);
}

std::int16_t stats_id(const pitcher_file_record& r) { return r.stats.player_id; }
std::int16_t quals_id(const pitcher_file_record& r) { return r.quals.player_id; }
std::int16_t stats_id(const batter_file_record& r) { return r.stats.player_id; }
std::int16_t quals_id(const batter_file_record& r) { return r.quals.player_id; }

}  // namespace

void get_old_pitcher_stats(pstat* dest, std::int16_t id, int league) {
    look_up<pitcher_file_record>(
        file_of(old_pitcher_files, league), id, [](const pitcher_file_record& r) { return quals_id(r); },
        [dest](pitcher_file_record& r) { swap_stats(&r.stats, dest); });
}

void get_new_pitcher_stats(pstat* dest, std::int16_t id, int league) {
    look_up<pitcher_file_record>(
        file_of(new_pitcher_files, league), id, [](const pitcher_file_record& r) { return stats_id(r); },
        [dest](pitcher_file_record& r) { swap_stats(&r.stats, dest); });
}

void get_new_pitcher_quals(pqual* dest, std::int16_t id, int league) {
    look_up<pitcher_file_record>(
        file_of(new_pitcher_files, league), id, [](const pitcher_file_record& r) { return quals_id(r); },
        [dest](pitcher_file_record& r) { swap_quals(&r.quals, dest); });
}

void get_old_batter_stats(bstat* dest, std::int16_t id, int league) {
    look_up<batter_file_record>(
        file_of(old_batter_files, league), id, [](const batter_file_record& r) { return stats_id(r); },
        [dest](batter_file_record& r) { swap_stats(&r.stats, dest); });
}

void get_new_batter_stats(bstat* dest, std::int16_t id, int league) {
    look_up<batter_file_record>(
        file_of(new_batter_files, league), id, [](const batter_file_record& r) { return stats_id(r); },
        [dest](batter_file_record& r) { swap_stats(&r.stats, dest); });
}

void get_new_batter_quals(bqual* dest, std::int16_t id, int league) {
    look_up<batter_file_record>(
        file_of(new_batter_files, league), id, [](const batter_file_record& r) { return quals_id(r); },
        [dest](batter_file_record& r) { swap_quals(&r.quals, dest); });
}

// ---- Team load ------------------------------------------------------------------------------------

void get_stats_and_quals(int team) {
    if (team < 0 || team >= teams_per_league) return;
    const teamstruct& t = show_al_nl != 0 ? nl_teams[team] : al_teams[team];
    const int league = show_al_nl != 0 ? 1 : 0;
    for (int slot = 1; slot <= pitcher_slots; ++slot) {
        const std::int16_t id = t.pitcher_ids[slot];
        get_old_pitcher_stats(&old_pitcher[slot], id, league);
        get_new_pitcher_stats(&pitcher[slot], id, league);
        get_new_pitcher_quals(&pitcher_qualities[slot], id, league);
    }
    for (int slot = 1; slot <= batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        get_old_batter_stats(&old_batter[slot], id, league);
        get_new_batter_stats(&batter[slot], id, league);
        get_new_batter_quals(&batter_qualities[slot], id, league);
    }
}
