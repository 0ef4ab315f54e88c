// Loading a team's roster out of the player statistics files, one player id at a time.
#include "rostercard/players.h"

#include <cstdio>
#include <cstring>

#include "league/league.h"
#include "pc/pc.h"
#include "savefile/catalogue.h"
#include "savefile/reader.h"
#include "savefile/rules.h"

using rostercard::tempstr;

// The record types are packed; keeping the arrays on 4-byte boundaries puts every 16-bit array
// element and every float that can be aligned at its natural alignment.
alignas(4) pstat old_pitcher[roster_pitcher_slots + 1];
alignas(4) pstat pitcher[roster_pitcher_slots + 1];
alignas(4) pqual pitcher_qualities[roster_pitcher_slots + 1];
alignas(4) bstat old_batter[roster_batter_slots + 1];
alignas(4) bstat batter[roster_batter_slots + 1];
alignas(4) bqual batter_qualities[roster_batter_slots + 1];
std::int16_t show_al_nl;
char rostercard::tempstr[rostercard::tempstr_size];

// ---- Swapping -----------------------------------------------------------------------------------

namespace {

// A record with a name is assigned whole, except that the name travels as text: up to and
// including its NUL, never more than its 80 bytes. The bytes behind the NUL keep what `to` held.
template <typename Named>
void assign_name_as_text(Named& to, const Named& from) {
    char held[player_name_size];
    std::memcpy(held, to.player_name, sizeof held);
    to = from;
    const std::size_t behind = strnlen(to.player_name, player_name_size) + 1;  // past the NUL
    if (behind < sizeof held) std::memcpy(to.player_name + behind, held + behind, sizeof held - behind);
}

void copy_part(pstat* to, const pstat* from) { *to = *from; }
void copy_part(bstat* to, const bstat* from) { *to = *from; }
void copy_part(pqual* to, const pqual* from) { assign_name_as_text(*to, *from); }
void copy_part(bqual* to, const bqual* from) { assign_name_as_text(*to, *from); }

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
    savefile::field_text(player_name, player_name_size, out, out_size);
}

// ---- Lookups --------------------------------------------------------------------------------------

namespace {

using savefile::family;
using savefile::season;

const savefile::file_entry& file_of(family kind, season s, int league) {
    return savefile::player_file(kind, s, league == 0 ? savefile::league::al : savefile::league::nl);
}

// The stream buffer of the one file a lookup has open: large enough that a scan through a big
// file costs few reads from the system, and fixed, so memory does not grow with the files.
char stream_buffer[64 * 1024];

// Opens a statistics file and reads its header, or reports the file when it cannot be opened.
// Returns the stream standing at the first record, or nullptr when there is nothing to scan.
std::FILE* open_past_header(const savefile::file_entry& file) {
    std::FILE* f = pc::dos_fopen(file.dos_path, "rb");
    if (f == nullptr) {
        pc::report_cannot_open(file.name);
        return nullptr;
    }
    std::setvbuf(f, stream_buffer, _IOFBF, sizeof stream_buffer);
    // A file that ends inside its header holds no records: nothing to look through.
    const auto header_bytes = static_cast<std::size_t>(file.header_size);
    if (savefile::read_header(f, tempstr, header_bytes) != header_bytes) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// Reads the file in chunks of ten records and hands the first record whose id (chosen by
// `id_of`) matches to `take`. Only whole records that were actually read are compared.
template <typename Record, typename IdOf, typename Take>
void look_up(const savefile::file_entry& file, std::int16_t id, IdOf id_of, Take take) {
    std::FILE* f = open_past_header(file);
    if (f == nullptr) return;
    alignas(4) Record chunk[records_per_chunk];
    for (;;) {
        // A team open scans up to 72 files, each maybe large: a quit signal is honoured between
        // any two chunk reads rather than when the whole open is done.
        pc::check_quit();
        // The chunk's records, where the stream has them: mostly in its buffer, read through
        // without a copy (the records are packed, so they may lie anywhere).
        static_assert(alignof(Record) == 1);
        std::size_t count = 0;
        auto* records = static_cast<Record*>(savefile::read_chunk(f, chunk, sizeof(Record), records_per_chunk, count));
        bool found = false;
        for (std::size_t i = 0; i < count && !found; ++i) {
            if (id_of(records[i]) == id) {
                take(records[i]);
                found = true;
            }
        }
        if (found || count < static_cast<std::size_t>(records_per_chunk)) break;
    }
    std::fclose(f);
}

// One lookup in `files` of `league`: the first record whose part `by` carries `id` gives its part
// `taken` in exchange for what `dest` holds.
template <typename Record, typename By, typename Part>
void look_up_part(const savefile::file_entry& file, std::int16_t id, By Record::*by, Part Record::*taken, Part* dest) {
    look_up<Record>(
        file, id, [by](const Record& r) { return (r.*by).player_id; },
        [taken, dest](Record& r) { exchange(&(r.*taken), dest); });
}

constexpr auto pitcher_stats = &pitcher_file_record::stats;
constexpr auto pitcher_quals = &pitcher_file_record::quals;
constexpr auto batter_stats = &batter_file_record::stats;
constexpr auto batter_quals = &batter_file_record::quals;

}  // namespace

void get_old_pitcher_stats(pstat* dest, std::int16_t id, int league) {
    look_up_part(file_of(family::pitchers, season::last_season, league), id, pitcher_quals, pitcher_stats, dest);
}

void get_new_pitcher_stats(pstat* dest, std::int16_t id, int league) {
    look_up_part(file_of(family::pitchers, season::this_season, league), id, pitcher_stats, pitcher_stats, dest);
}

void get_new_pitcher_quals(pqual* dest, std::int16_t id, int league) {
    look_up_part(file_of(family::pitchers, season::this_season, league), id, pitcher_quals, pitcher_quals, dest);
}

void get_old_batter_stats(bstat* dest, std::int16_t id, int league) {
    look_up_part(file_of(family::batters, season::last_season, league), id, batter_stats, batter_stats, dest);
}

void get_new_batter_stats(bstat* dest, std::int16_t id, int league) {
    look_up_part(file_of(family::batters, season::this_season, league), id, batter_stats, batter_stats, dest);
}

void get_new_batter_quals(bqual* dest, std::int16_t id, int league) {
    look_up_part(file_of(family::batters, season::this_season, league), id, batter_quals, batter_quals, dest);
}

// ---- Team load ------------------------------------------------------------------------------------

void get_stats_and_quals(int team) {
    if (team < 0 || team >= teams_per_league) return;
    const int league = show_al_nl != 0 ? 1 : 0;
    const teamstruct& t = league_teams(league)[team];
    for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
        const std::int16_t id = t.pitcher_ids[slot];
        get_old_pitcher_stats(&old_pitcher[slot], id, league);
        get_new_pitcher_stats(&pitcher[slot], id, league);
        get_new_pitcher_quals(&pitcher_qualities[slot], id, league);
    }
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        get_old_batter_stats(&old_batter[slot], id, league);
        get_new_batter_stats(&batter[slot], id, league);
        get_new_batter_quals(&batter_qualities[slot], id, league);
    }
}

// ---- Starting afresh ------------------------------------------------------------------------------

void reset_roster_globals() {
    std::memset(old_pitcher, 0, sizeof old_pitcher);
    std::memset(pitcher, 0, sizeof pitcher);
    std::memset(pitcher_qualities, 0, sizeof pitcher_qualities);
    std::memset(old_batter, 0, sizeof old_batter);
    std::memset(batter, 0, sizeof batter);
    std::memset(batter_qualities, 0, sizeof batter_qualities);
}

void reset_rostercard_globals() {
    reset_league_globals();
    reset_roster_globals();
    show_al_nl = 0;
    std::memset(tempstr, 0, sizeof tempstr);
}
