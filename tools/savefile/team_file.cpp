/*
 * Packs teams into fixed-offset records and appends them behind the header in vector order.
 */
#include "tools/savefile/team_file.h"

namespace savefile {

byte_image team_record(const team& t) {
    byte_image r(team_record_size);
    r.text(0, 46, t.name);
    // Slots count from 1, so slot 1 lands at byte 48 and slot 14 at 74.
    for (std::size_t k = 1; k <= 14; ++k) r.i16(46 + 2 * k, t.batter_ids[k - 1]);
    for (std::size_t k = 1; k <= 10; ++k) r.i16(96 + 2 * k, t.pitcher_ids[k - 1]);
    return r;
}

// count_byte is stored independently of teams.size(), so the two may differ.
byte_image team_file(const std::vector<team>& teams, unsigned count_byte) {
    byte_image file(team_header_size);
    file.u8(30, count_byte);
    for (const team& t : teams) file.append(team_record(t));
    return file;
}

}  // namespace savefile
