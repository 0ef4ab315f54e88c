/*
 * Builds small games whose names and scores follow from their number, and turns them into a whole
 * file image or the program's own record.
 */
#include "tests/gamesheet/fixtures.h"

#include <cstring>

namespace gamesheet_test {

save_writer::box_score numbered_game(int n) {
    save_writer::box_score g;
    g.team_name[0] = "Away " + std::to_string(n);
    g.team_name[1] = "Home " + std::to_string(n);
    for (int side = 0; side < 2; ++side) {
        g.batter_count[side] = 1;
        g.pitcher_count[side] = 1;
        g.batting[side].name[0] = "Batter of game " + std::to_string(n);
        g.batting[side].ab[0] = 4;
        g.pitching[side].name[0] = "Pitcher of game " + std::to_string(n);
        g.pitching[side].ip[0] = 9.0F;
    }
    // The inning entry and the away total take the same value, so the line score adds up: game 11
    // gives 4, game 7 gives 0.
    g.innings[1][0] = static_cast<std::uint8_t>(n % 7);
    g.runs[0] = static_cast<std::uint8_t>(n % 7);
    return g;
}

save_writer::byte_image numbered_file(int count, int first) {
    std::vector<save_writer::box_score> games;
    for (int i = 0; i < count; ++i) games.push_back(numbered_game(first + i));
    return save_writer::box_score_file(games);
}

box_score record_of(const save_writer::box_score& game) {
    const save_writer::byte_image bytes = save_writer::box_score_record(game);
    box_score record;
    // Copies sizeof record bytes whatever the writer made, so its image must be at least that long
    // and laid out like box_score.
    std::memcpy(&record, bytes.bytes().data(), sizeof record);
    return record;
}

std::string title_team(const pc::script::screen_image& s) {
    std::string out;
    for (int column = 0; column < 25 && pc::script::ch(s, column, 0) != 7; ++column)
        out += static_cast<char>(pc::script::ch(s, column, 0));
    return out;
}

}  // namespace gamesheet_test
