/*
 * Builds a league team file: a header, zero but for the count byte, then the team records in the
 * order given.
 */
#include "tools/save_writer/team_file.h"

namespace save_writer {

byte_image team_record(const team& t) {
    teamstruct r{};
    put_text(r.name, team_name_size, t.name);
    // Layout slots count from 1 and the source arrays from 0; slot 0 stays zero.
    for (std::size_t k = 1; k <= roster_batter_slots; ++k) r.batter_ids[k] = t.batter_ids[k - 1];
    for (std::size_t k = 1; k <= roster_pitcher_slots; ++k) r.pitcher_ids[k] = t.pitcher_ids[k - 1];
    return image_of(r);
}

byte_image team_file(const std::vector<team>& teams, unsigned count_byte) {
    byte_image file(team_file_header_size);
    file.u8(nl_team_count_byte, count_byte);
    for (const team& t : teams) file.append(team_record(t));
    return file;
}

}  // namespace save_writer
