// Loading of the records and postseason files.
#include "pennantbook/records.h"

#include <cstdio>

#include "pc/pc.h"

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

char pennantbook::tempstr[tempstr_size];

const division_info divisions[division_count] = {
    {"AL EAST", al_teams, al_east_records, 7, false, 0, "al_east.rec", &al_east_special, "al_east.spc", &al_playoffs},
    {"AL WEST", al_teams, al_west_records, 7, false, 1, "al_west.rec", &al_west_special, "al_west.spc", &al_playoffs},
    {"NL EAST", nl_teams, nl_east_records, 6, true, 0, "nl_east.rec", &nl_east_special, "nl_east.spc", &nl_playoffs},
    {"NL WEST", nl_teams, nl_west_records, 6, true, 1, "nl_west.rec", &nl_west_special, "nl_west.spc", &nl_playoffs},
};

int division_team_count(const division_info& division) {
    return division.team_count + (division.gains_expansion_team && expansion != 0 ? 1 : 0);
}

namespace {

// Opens a records file, or reports it. The messages name the file without its directory.
std::FILE* open_records_file(const char* file_name) {
    char dos_path[32];
    std::snprintf(dos_path, sizeof dos_path, "basesave\\%s", file_name);
    std::FILE* file = pc::dos_fopen(dos_path, "rb");
    if (file == nullptr) pc::report_cannot_open(file_name);
    return file;
}

// Reads a header of `header_size` bytes into tempstr and then up to `size` bytes into `into`. A
// file that ends early leaves the rest of `into` as it was; one that ends inside its header holds
// no records. Returns the number of bytes read into `into`, or -1 when the file cannot be opened.
long read_records_file(const char* file_name, int header_size, void* into, std::size_t size) {
    std::FILE* file = open_records_file(file_name);
    if (file == nullptr) return -1;
    const auto header_bytes = static_cast<std::size_t>(header_size);
    std::size_t read = 0;
    if (header_bytes == 0 || std::fread(tempstr, 1, header_bytes, file) == header_bytes)
        read = std::fread(into, 1, size, file);
    std::fclose(file);
    return static_cast<long>(read);
}

}  // namespace

void get_records() {
    // An NL division file holds as many records as the division has teams: the seventh slot is
    // read only in an expansion season.
    for (const division_info& division : divisions) {
        const std::size_t size = sizeof(record) * static_cast<std::size_t>(division_team_count(division));
        if (read_records_file(division.records_file, division_header_size, division.records, size) < 0) return;
    }
    for (const division_info& division : divisions)
        if (read_records_file(division.special_file, 0, division.special, sizeof *division.special) < 0) return;
    if (read_records_file("al.ply", 0, &al_playoffs, sizeof al_playoffs) < 0) return;
    if (read_records_file("nl.ply", 0, &nl_playoffs, sizeof nl_playoffs) < 0) return;
    if (read_records_file("al_play.rec", playoff_records_header_size, al_playoff_records, sizeof al_playoff_records) < 0)
        return;
    if (read_records_file("nl_play.rec", playoff_records_header_size, nl_playoff_records, sizeof nl_playoff_records) < 0)
        return;
    if (read_records_file("worldser.ies", 0, &world_series_struct, sizeof world_series_struct) < 0) return;
    read_records_file("ws.rec", ws_header_size, world_series_records, sizeof world_series_records);
}
