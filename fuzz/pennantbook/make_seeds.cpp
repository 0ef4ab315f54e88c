// Writes the seed inputs of the pennantbook fuzz target (layout in fuzz_input.h) into the folder
// given as the only argument, from save files made by the save-file writer.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/pennantbook/fuzz_input.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"
#include "tools/testkit/division.h"

namespace {

using save_writer::byte_image;

// Builds whole seasons with the save-file writer and flattens each into one fuzz input: the
// control bytes, then the files' bytes. main picks the seasons, make turns each into sixteen
// images with control bytes of 0, and main then alters some controls to drop or shorten files.
// write applies the controls only at the end, using the same file_length as the fuzz target, so
// both sides agree on where each file starts. Images and controls are matched by slot number
// alone, which makes their order part of the format.
struct seed {
    std::string name;
    std::vector<unsigned char> controls;  // one per file; 0 for whole files
    std::vector<byte_image> images;       // the sixteen files in slot order
};

std::vector<save_writer::team> league(int count, const std::string& prefix, std::size_t name_length = 0) {
    std::vector<save_writer::team> teams(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string name = prefix + " " + std::to_string(i);
        // Pads with x or cuts to exactly name_length characters; a length of 0 keeps the short
        // name, such as "AL 3".
        if (name_length > 0) name.resize(name_length, 'x');
        teams[static_cast<std::size_t>(i)].name = name;
    }
    return teams;
}

seed make(const std::string& name, int nl_count, const save_writer::records_set& set, std::size_t name_length = 0) {
    seed s{name, std::vector<unsigned char>(pennantbook_fuzz::file_count, 0), {}};
    // The two team files must go in first, AL before NL, because write takes an image's position
    // as its slot in pennantbook_fuzz::files.
    s.images.push_back(save_writer::team_file(league(14, "AL", name_length), 14));
    s.images.push_back(save_writer::team_file(league(nl_count, "NL", name_length), static_cast<unsigned>(nl_count)));
    for (const save_writer::named_file& f : save_writer::records_files(set)) s.images.push_back(f.image);
    return s;
}

// 90-72 at the top, three wins fewer and three losses more a place.
save_writer::division_records division(int first, int count) { return testkit::division(first, count, 90, 3, 3, 72); }

save_writer::records_set finished_season(int nl_division) {
    save_writer::records_set s;
    s.al_east = division(0, 7);
    s.al_west = division(7, 7);
    s.nl_east = division(0, nl_division);
    // West team numbers carry on where the east ends: with 6 teams a division the east has 0 to 5
    // and the west 6 to 11, with 7 the west has 7 to 13.
    s.nl_west = division(nl_division, nl_division);
    s.al_playoffs.season_over = 1;
    s.nl_playoffs.season_over = 1;
    s.al_east_special.tie_breaking = 1;
    s.al_east_special.num_tied = 3;
    s.al_east_special.tied_teams = {1, 2, 3};
    s.al_east_special.division_teams[2].eliminated = 1;
    s.al_east_special.division_teams[5].eliminated = 1;
    s.al_playoff_records.records = {{{0, 4, 0}, {7, 2, 0}}};
    s.nl_playoff_records.records = {{{1, 3, 0}, {8, 3, 0}}};
    s.world_series_struct.playoffs_over = 1;
    s.world_series_records.teams = {{{0, 0, 2, 0}, {8, 1, 2, 0}}};
    return s;
}

// Starts from a sound season and overwrites chosen fields, so the bad values sit among plausible
// ones. Team numbers run from 0 to 13, so 13 is the last good one and 14 the first past the end,
// while 200 and 255 lie far outside.
save_writer::records_set hostile() {
    save_writer::records_set s = finished_season(7);
    s.al_east.records[0] = {255, 255, 0};
    s.nl_west.records[6] = {13, 0, 255};
    for (save_writer::special_series* sp : {&s.al_west_special, &s.nl_west_special}) {
        sp->tie_breaking = 0xFF;
        // Far more than the seven entries that tied_teams is given below.
        sp->num_tied = 0xFF;
        sp->tied_teams = {255, 0, 14, 13, 7, 6, 200};
        for (auto& e : sp->division_teams) e.eliminated = 1;
    }
    s.al_playoff_records.records = {{{200, 10, 0}, {14, 255, 0}}};
    s.world_series_records.teams = {{{255, 0, 99, 0}, {13, 1, 12, 0}}};
    return s;
}

bool write(const std::string& folder, const seed& s) {
    std::vector<unsigned char> bytes = s.controls;
    for (std::size_t slot = 0; slot < s.images.size(); ++slot) {
        const std::vector<std::uint8_t>& image = s.images[slot].bytes();
        // Brings the image to the slot's fixed size, zero-filled or cut, because file_length works
        // from that size and not from the image's own.
        std::vector<std::uint8_t> file(pennantbook_fuzz::files[slot].size, 0);
        for (std::size_t i = 0; i < file.size() && i < image.size(); ++i) file[i] = image[i];
        // The missing mark has to be tested first: 0xFF also has the cut bit set, so file_length
        // would give 57 * 127 / 128 = 56 bytes for a 57-byte file. The target reads no bytes for a
        // missing file, and a stray one here would shift the files after it.
        const std::size_t length = s.controls[slot] == pennantbook_fuzz::file_missing
                                       ? 0
                                       : pennantbook_fuzz::file_length(slot, s.controls[slot]);
        bytes.insert(bytes.end(), file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    }
    std::string path = folder;
    path += '/';
    path += s.name;
    return save_writer::write_file(path, bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    std::vector<seed> seeds;
    seeds.push_back(make("all-zero", 12, save_writer::records_set{}));
    seeds.push_back(make("finished-12", 12, finished_season(6)));
    seeds.push_back(make("finished-14", 14, finished_season(7)));
    seeds.push_back(make("hostile-long-names", 14, hostile(), 46));
    seed missing = make("missing-ws", 12, finished_season(6));
    // The last slot is ws.rec.
    missing.controls.back() = pennantbook_fuzz::file_missing;
    seeds.push_back(missing);
    seed cut = make("short-files", 14, finished_season(7));
    // Each slot is cut to a different share: slot 0 becomes an empty file that still exists, and
    // slot 1 keeps 2104 * 7 / 128 = 115 bytes. The largest value, 15 * 7 = 105, stays below 127,
    // so no control turns into the missing mark 0xFF.
    for (std::size_t slot = 0; slot < cut.controls.size(); ++slot)
        cut.controls[slot] = static_cast<unsigned char>(pennantbook_fuzz::file_cut | (slot * 7 % 128));
    seeds.push_back(cut);
    for (const seed& s : seeds) {
        if (!write(argv[1], s)) {
            std::fprintf(stderr, "cannot write seed %s into %s\n", s.name.c_str(), argv[1]);
            return 1;
        }
    }
    return 0;
}
