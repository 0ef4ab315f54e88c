/*
 * Builds the season records and postseason files as byte images. Some are a header with small
 * records appended one by one, the others a single block filled through one layout object. Several
 * layout types share their names with structs of this namespace, so a leading :: picks the global
 * layout. The last function runs the builders over a whole set and pairs each image with its
 * catalogue name.
 */
#include "tools/save_writer/records_files.h"

namespace save_writer {

namespace {

// N is deduced from both arguments, so a field and a source array of different lengths do not
// compile.
template <std::size_t N>
void put(std::uint8_t (&field)[N], const std::array<std::uint8_t, N>& bytes) {
    for (std::size_t i = 0; i < N; ++i) field[i] = bytes[i];
}

template <std::size_t N>
byte_image header_image(const std::array<std::uint8_t, N>& header) {
    byte_image image(N);
    for (std::size_t i = 0; i < N; ++i) image.u8(i, header[i]);
    return image;
}

::record layout_of(const won_lost& r) { return {r.team, r.wins, r.losses}; }

}  // namespace

byte_image won_lost_record(const won_lost& r) { return image_of(layout_of(r)); }

byte_image division_records_file(const division_records& d) {
    byte_image image = header_image(d.header);
    // No count is stored, so the file's length alone tells how many records it has: 7 make 22 + 3
    // x 7 = 43 bytes, and none leaves just the header.
    for (const won_lost& r : d.records) image.append(won_lost_record(r));
    return image;
}

byte_image special_series_file(const special_series& s) {
    ::special_series r{};
    put(r.unread_0, s.unread_0);
    r.tie_breaking = s.tie_breaking;
    r.num_tied = s.num_tied;
    put(r.unread_27, s.unread_27);
    put(r.tied_teams, s.tied_teams);
    // Entries are 3 bytes each from offset 36, so the eliminated byte of entry 2 lands at 36 + 3 x
    // 2 + 2 = 44.
    for (std::size_t i = 0; i < s.division_teams.size(); ++i) {
        put(r.division_teams[i].unread_0, s.division_teams[i].unread_0);
        r.division_teams[i].eliminated = s.division_teams[i].eliminated;
    }
    return image_of(r);
}

byte_image playoff_file(const playoff& p) {
    ::playoff r{};
    put(r.unread_0, p.unread_0);
    r.season_over = p.season_over;
    put(r.unread_22, p.unread_22);
    return image_of(r);
}

byte_image playoff_records_file(const playoff_records& p) {
    byte_image image = header_image(p.header);
    for (const won_lost& r : p.records) image.append(won_lost_record(r));
    return image;
}

byte_image world_series_file(const world_series& w) {
    ::world_series r{};
    put(r.unread_0, w.unread_0);
    r.playoffs_over = w.playoffs_over;
    put(r.unread_24, w.unread_24);
    return image_of(r);
}

byte_image ws_records_file(const ws_records& w) {
    byte_image image = header_image(w.header);
    // The braces fill the layout by position, so these values must stay in its member order.
    for (const ws_team& t : w.teams) image.append(image_of(::ws_record{t.team, t.league, t.wins, t.unread_3}));
    return image;
}

std::vector<named_file> records_files(const records_set& s) {
    using savefile::file_id;
    const auto name = [](file_id id) { return std::string(savefile::entry(id).name); };
    // Files of one kind share a builder, so a swapped division or league would still compile;
    // check each id against its member.
    return {
        {name(file_id::al_east_rec), division_records_file(s.al_east)},
        {name(file_id::al_west_rec), division_records_file(s.al_west)},
        {name(file_id::nl_east_rec), division_records_file(s.nl_east)},
        {name(file_id::nl_west_rec), division_records_file(s.nl_west)},
        {name(file_id::al_east_spc), special_series_file(s.al_east_special)},
        {name(file_id::al_west_spc), special_series_file(s.al_west_special)},
        {name(file_id::nl_east_spc), special_series_file(s.nl_east_special)},
        {name(file_id::nl_west_spc), special_series_file(s.nl_west_special)},
        {name(file_id::al_ply), playoff_file(s.al_playoffs)},
        {name(file_id::nl_ply), playoff_file(s.nl_playoffs)},
        {name(file_id::al_play_rec), playoff_records_file(s.al_playoff_records)},
        {name(file_id::nl_play_rec), playoff_records_file(s.nl_playoff_records)},
        {name(file_id::worldser_ies), world_series_file(s.world_series_struct)},
        {name(file_id::ws_rec), ws_records_file(s.world_series_records)},
    };
}

}  // namespace save_writer
