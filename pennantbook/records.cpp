// Loading of the records and postseason files.
#include "pennantbook/records.h"

#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "pennantbook/pennantbook.h"
#include "savefile/catalogue.h"
#include "savefile/reader.h"
#include "savefile/rules.h"

using pennantbook::tempstr;

record al_east_records[division_size_max];
record al_west_records[division_size_max];
record nl_east_records[division_size_max];
record nl_west_records[division_size_max];

special_series al_east_special;
special_series al_west_special;
special_series nl_east_special;
special_series nl_west_special;
playoff al_playoffs;
playoff nl_playoffs;
record al_playoff_records[2];
record nl_playoff_records[2];
world_series world_series_struct;
ws_record world_series_records[2];

char pennantbook::tempstr[pennantbook::tempstr_size];

namespace {

using savefile::entry;

constexpr division_info division_of(int d, const teamstruct* teams, record* records, special_series* special,
                                    const playoff* league_playoff) {
    const division_name& name = division_names[d];
    return {&name,
            name.heading,
            teams,
            records,
            name.league == savefile::league::nl,
            name.half,
            entry(name.records_file).name,
            special,
            entry(name.special_file).name,
            league_playoff};
}

}  // namespace

const division_info divisions[division_count] = {
    division_of(0, al_teams, al_east_records, &al_east_special, &al_playoffs),
    division_of(1, al_teams, al_west_records, &al_west_special, &al_playoffs),
    division_of(2, nl_teams, nl_east_records, &nl_east_special, &nl_playoffs),
    division_of(3, nl_teams, nl_west_records, &nl_west_special, &nl_playoffs),
};

int division_team_count(const division_info& division) {
    return savefile::division_team_count(division.name->league, expansion != 0);
}

namespace {

// Opens a records file, or reports it. The messages name the file without its directory.
std::FILE* open_records_file(const savefile::file_entry& file) {
    std::FILE* f = pc::dos_fopen(file.dos_path, "rb");
    if (f == nullptr) pc::report_cannot_open(file.name);
    return f;
}

// Reads the file's header into tempstr and then up to `count` of its records into `into`. A file
// that ends early leaves the rest of `into` as it was; one that ends inside its header holds no
// records. False when the file cannot be opened.
bool read_records_file(savefile::file_id id, void* into, int count) {
    const savefile::file_entry& file = entry(id);
    std::FILE* f = open_records_file(file);
    if (f == nullptr) return false;
    const auto header_bytes = static_cast<std::size_t>(file.header_size);
    if (savefile::read_header(f, tempstr, header_bytes) == header_bytes)
        savefile::read_records(f, into, file.record_size, static_cast<std::size_t>(count));
    std::fclose(f);
    return true;
}

}  // namespace

void get_records() {
    using savefile::file_id;
    // An NL division file holds as many records as the division has teams: the seventh slot is
    // read only in an expansion season.
    for (const division_info& division : divisions)
        if (!read_records_file(division.name->records_file, division.records, division_team_count(division))) return;
    for (const division_info& division : divisions)
        if (!read_records_file(division.name->special_file, division.special, 1)) return;
    if (!read_records_file(file_id::al_ply, &al_playoffs, 1)) return;
    if (!read_records_file(file_id::nl_ply, &nl_playoffs, 1)) return;
    if (!read_records_file(file_id::al_play_rec, al_playoff_records, 2)) return;
    if (!read_records_file(file_id::nl_play_rec, nl_playoff_records, 2)) return;
    if (!read_records_file(file_id::worldser_ies, &world_series_struct, 1)) return;
    read_records_file(file_id::ws_rec, world_series_records, 2);
}

void reset_pennantbook_globals() {
    reset_league_globals();
    for (record* r : {al_east_records, al_west_records, nl_east_records, nl_west_records})
        std::memset(r, 0, sizeof(record) * division_size_max);
    for (special_series* s : {&al_east_special, &al_west_special, &nl_east_special, &nl_west_special})
        std::memset(s, 0, sizeof *s);
    std::memset(&al_playoffs, 0, sizeof al_playoffs);
    std::memset(&nl_playoffs, 0, sizeof nl_playoffs);
    std::memset(al_playoff_records, 0, sizeof al_playoff_records);
    std::memset(nl_playoff_records, 0, sizeof nl_playoff_records);
    std::memset(&world_series_struct, 0, sizeof world_series_struct);
    std::memset(world_series_records, 0, sizeof world_series_records);
    last_shown = 0;
    std::memset(tempstr, 0, sizeof tempstr);
}
