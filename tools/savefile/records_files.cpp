/*
 * Turns the season and postseason structures into file images, one function per kind of file, and
 * collects them under their names. Each function sizes its image first and then writes the blocks
 * at their offsets through the two put helpers. Nothing here touches the disk; records_files
 * returns names and images for the caller to store.
 */
#include "tools/savefile/records_files.h"

namespace savefile {

namespace {

// N comes from the array itself, so the number of bytes written always matches the member's
// declared size.
template <std::size_t N>
void put(byte_image& image, std::size_t offset, const std::array<std::uint8_t, N>& bytes) {
    for (std::size_t i = 0; i < N; ++i) image.u8(offset + i, bytes[i]);
}

// Shared by the division and playoff records files, so a change to this order changes both.
void put(byte_image& image, std::size_t offset, const won_lost& r) {
    image.u8(offset + 0, r.team);
    image.u8(offset + 1, r.wins);
    image.u8(offset + 2, r.losses);
}

}  // namespace

byte_image won_lost_record(const won_lost& r) {
    byte_image image(won_lost_size);
    put(image, 0, r);
    return image;
}

// The size follows the number of records: 7 teams give 22 + 21 = 43 bytes, and an empty list
// leaves just the header.
byte_image division_records_file(const division_records& d) {
    byte_image image(division_header_size + won_lost_size * d.records.size());
    put(image, 0, d.header);
    for (std::size_t i = 0; i < d.records.size(); ++i) put(image, division_header_size + won_lost_size * i, d.records[i]);
    return image;
}

byte_image special_series_file(const special_series& s) {
    byte_image image(special_series_size);
    put(image, 0, s.unread_0);
    image.u8(25, s.tie_breaking);
    image.u8(26, s.num_tied);
    put(image, 27, s.unread_27);
    put(image, 29, s.tied_teams);
    // Each entry takes three bytes, two unread and then the eliminated flag. Entry 2 starts at 42
    // with its flag at 44, and entry 6 ends the file at byte 56.
    for (std::size_t i = 0; i < s.division_teams.size(); ++i) {
        put(image, 36 + 3 * i, s.division_teams[i].unread_0);
        image.u8(38 + 3 * i, s.division_teams[i].eliminated);
    }
    return image;
}

// The three pieces take 21, 1 and 23 bytes and fill the 45 exactly.
byte_image playoff_file(const playoff& p) {
    byte_image image(playoff_size);
    put(image, 0, p.unread_0);
    image.u8(21, p.season_over);
    put(image, 22, p.unread_22);
    return image;
}

byte_image playoff_records_file(const playoff_records& p) {
    byte_image image(playoff_records_header_size + 2 * won_lost_size);
    put(image, 0, p.header);
    // The literal 20 and 23 are the header size and that plus one record, so they must change
    // along with those constants.
    put(image, 20, p.records[0]);
    put(image, 23, p.records[1]);
    return image;
}

byte_image world_series_file(const world_series& w) {
    byte_image image(world_series_size);
    put(image, 0, w.unread_0);
    image.u8(23, w.playoffs_over);
    put(image, 24, w.unread_24);
    return image;
}

byte_image ws_records_file(const ws_records& w) {
    byte_image image(ws_header_size + 2 * ws_team_size);
    put(image, 0, w.header);
    for (std::size_t i = 0; i < 2; ++i) {
        // Team 0 starts at 22 and team 1 at 26, making the file 30 bytes long.
        const std::size_t at = ws_header_size + ws_team_size * i;
        image.u8(at + 0, w.teams[i].team);
        image.u8(at + 1, w.teams[i].league);
        image.u8(at + 2, w.teams[i].wins);
        image.u8(at + 3, w.teams[i].unread_3);
    }
    return image;
}

// The order of this list is the order in which callers receive the files, and each name must stay
// paired with the matching member of the set.
std::vector<named_file> records_files(const records_set& s) {
    return {
        {"al_east.rec", division_records_file(s.al_east)},
        {"al_west.rec", division_records_file(s.al_west)},
        {"nl_east.rec", division_records_file(s.nl_east)},
        {"nl_west.rec", division_records_file(s.nl_west)},
        {"al_east.spc", special_series_file(s.al_east_special)},
        {"al_west.spc", special_series_file(s.al_west_special)},
        {"nl_east.spc", special_series_file(s.nl_east_special)},
        {"nl_west.spc", special_series_file(s.nl_west_special)},
        {"al.ply", playoff_file(s.al_playoffs)},
        {"nl.ply", playoff_file(s.nl_playoffs)},
        {"al_play.rec", playoff_records_file(s.al_playoff_records)},
        {"nl_play.rec", playoff_records_file(s.nl_playoff_records)},
        {"worldser.ies", world_series_file(s.world_series_struct)},
        {"ws.rec", ws_records_file(s.world_series_records)},
    };
}

}  // namespace savefile
