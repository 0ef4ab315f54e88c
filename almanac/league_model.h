// One model of the league, built once per run from the save files and read by every output (the
// CSV files, the database and the website): what each of the 25 files held, every whole record of
// every file, the players found by id as the player viewer finds them, the teams and records as
// the viewers load them, the standings in the standings viewer's order and the box scores, whose
// games are given in one pass over their file (a league's games do not all have to fit in memory).
// Every file is opened and read once; only the box score file stays open until its pass.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "league/standings.h"
#include "league/teams.h"
#include "savefile/catalogue.h"
#include "savefile/layouts.h"

namespace almanac {

// What the run found in one save file.
struct file_report {
    const savefile::file_entry* file = nullptr;
    bool present = false;
    int open_error = 0;  // why it is not present: errno of the failed open or read
    std::int64_t size = 0;
    std::vector<unsigned char> header;  // the header bytes the file holds
    bool header_whole = false;
    std::int64_t records = 0;    // whole records after the header
    std::int64_t cut_bytes = 0;  // bytes of a record the file ends inside, after the last whole one
};

// Memory for an array of records that may be large (a statistics file of a big league is a
// hundred megabytes and more): from 4 MiB on, in 2 MiB pages where the kernel gives them on
// request, as the faults of so many 4 KiB pages would cost more than reading the file.
void* allocate_large(std::size_t bytes);
void free_large(void* p, std::size_t bytes);

template <typename T>
struct large_allocator {
    using value_type = T;
    large_allocator() = default;
    template <typename U>
    large_allocator(const large_allocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocate_large(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) { free_large(p, n * sizeof(T)); }
    // A record made by resize() is left as it is, not zeroed: the file's bytes are read over it
    // at once, and only the records the read filled are kept.
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const large_allocator&, const large_allocator&) { return true; }
};

template <typename Record>
using record_array = std::vector<Record, large_allocator<Record>>;

// A statistics file's records, and the first record that carries each id in either part: the
// record the player viewer's lookups find.
template <typename Record>
struct player_file {
    record_array<Record> records;
    // For each of the 65,536 ids, the index of the first record whose statistics part (or
    // qualities part) carries it; -1 for none. Empty while there are no records.
    std::vector<std::int32_t> first_by_stats;
    std::vector<std::int32_t> first_by_quals;

    const Record* with_stats_id(std::int16_t id) const { return found(first_by_stats, id); }
    const Record* with_quals_id(std::int16_t id) const { return found(first_by_quals, id); }

private:
    const Record* found(const std::vector<std::int32_t>& first, std::int16_t id) const {
        if (first.empty()) return nullptr;
        const std::int32_t i = first[static_cast<std::uint16_t>(id)];
        return i < 0 ? nullptr : &records[static_cast<std::size_t>(i)];
    }
};

// A league's team file.
struct league_teams {
    std::vector<teamstruct> records;  // every whole record, the ones past the league's count too
    int team_count = 0;               // the records the viewers read: 14, or 12 for the NL outside an expansion season
};

// The records files as the standings viewer loads them: in a chain that stops at the first file
// that cannot be opened, each file's records where they stand (the piece of a record a short file
// ends inside too), zero where a file holds nothing.
struct standings_files {
    int loaded = 0;  // how many of the 14 files the chain reached, in the catalogue's order
    record division[4][division_size_max] = {};
    special_series special[4] = {};
    playoff playoffs[2] = {};
    record playoff_records[2][2] = {};
    world_series series = {};
    ws_record series_teams[2] = {};
};

struct league_model {
    // ---- Every file --------------------------------------------------------------------------
    std::array<file_report, savefile::file_count> files;
    const file_report& report(savefile::file_id id) const { return files[static_cast<std::size_t>(id)]; }
    bool present(savefile::file_id id) const { return report(id).present; }

    // ---- Teams -------------------------------------------------------------------------------
    league_teams teams[2];  // AL, NL
    bool expansion = false; // the NL file's count byte says 14 teams

    // ---- Players, by [season: this, last][league] ---------------------------------------------
    player_file<batter_file_record> batters[2][2];
    player_file<pitcher_file_record> pitchers[2][2];

    // ---- Records and postseason: every whole record ----------------------------------------------
    std::vector<record> division[4];            // menu order: AL East, AL West, NL East, NL West
    int division_team_count[4] = {};            // the records the viewers read of each
    std::vector<special_series> special[4];
    std::vector<playoff> playoffs[2];
    std::vector<record> playoff_records[2];
    std::vector<world_series> series;
    std::vector<ws_record> series_teams;

    // ---- As the viewers load them --------------------------------------------------------------
    // The team arrays of rostercard and pennantbook: each league's file read as far as its count
    // (a record it ends inside in part), batter slot 0 cleared; the NL only read after the AL, and
    // its expansion flag taken only then.
    teamstruct viewer_teams[2][teams_per_league] = {};
    bool viewer_expansion = false;
    standings_files viewer_records;
    // A league as the viewers' texts name its teams.
    league_view viewer_league(int league) const;
    // The teams of division `d` (0-3), in the standings viewer's order, with each place's figures.
    standings viewer_standings(int d) const;
    int viewer_division_size(int d) const;

    // ---- Box scores ----------------------------------------------------------------------------
    std::int64_t games = 0;  // whole games in the file when it was opened
    // Hands over every game of the box score file in file order, numbered from 1, in chunks, to
    // `take` (the games of a chunk are valid until it returns). Stops when `take` returns false or
    // a quit signal comes, and then returns false. The file is read once: a second pass gives
    // nothing.
    bool pass_over_games(const std::function<bool(const box_score* games, std::size_t count, std::int64_t first)>& take);

    league_model();  // every file's report names its file, none yet present
    league_model(const league_model&) = delete;
    league_model& operator=(const league_model&) = delete;
    ~league_model();

    std::FILE* box_file = nullptr;  // open from loading until the pass
};

// The statistics record the player viewer finds for a roster slot's id in a season's file of the
// league (season 0 this, 1 last), or nullptr: the first record whose statistics part carries the
// id; of last season's pitchers, the first whose qualities part carries it (whatever id its
// statistics part carries: the viewer shows them all the same).
const batter_file_record* slot_batter(const league_model& m, int season, int league, std::int16_t id);
const pitcher_file_record* slot_pitcher(const league_model& m, int season, int league, std::int16_t id);

// Why a file is not present, in a few words ("No such file or directory").
std::string why_not_opened(const file_report& report);

// Reads every save file of basesave/ below the current directory. Nothing is said of a file that
// is missing or cut short: each output tells of it in its own words, from the reports.
void load_league(league_model& model);

// The statistics files of a season and league, by index: 0 this season, 1 last season; 0 the AL,
// 1 the NL.
const savefile::file_entry& batters_file(int season, int league);
const savefile::file_entry& pitchers_file(int season, int league);

}  // namespace almanac
