// The two views of a game on the screen: one team's box score (batting and pitching lines) and
// the line score of both teams. Each clears the screen and draws the whole view from the record
// it is given; neither keeps state or touches the box score file.
#pragma once

#include <cstdint>

#include "gamesheet/box_score.h"

// One team's half of the game: side 0 the away team, any other value the home team.
void display_box_score(box_score game, std::int16_t side);
// Runs per inning, then runs, hits and errors; the winner's row in yellow (the away row on a tie).
void display_line_score(box_score game);
