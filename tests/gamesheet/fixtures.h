// Games for the gamesheet tests, built with the save-file writer, and which team a view of a
// game is of.
#pragma once

#include <string>
#include <vector>

#include "gamesheet/box_score.h"
#include "pc/script.h"
#include "tools/save_writer/box_score_file.h"

namespace gamesheet_test {

// Game number n: team names "Away n" and "Home n", so every screen tells which game it shows;
// one batter and one pitcher a side.
save_writer::box_score numbered_game(int n);
// Games first .. first + count - 1 as a whole file.
save_writer::byte_image numbered_file(int count, int first = 1);

// The program's record read from the writer's bytes, as the browser reads it from the file.
box_score record_of(const save_writer::box_score& game);

// The text written in row 0 from column 0 up to the first cleared cell: the team the view is of.
std::string title_team(const pc::script::screen_image& s);

}  // namespace gamesheet_test
