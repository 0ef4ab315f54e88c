// The printed box score: both teams' batting and pitching lines (every pitcher) and the line
// score, as plain text on the printer stream. It reads only the record it is given.
#pragma once

#include "gamesheet/box_score.h"

// Prints the game; ends without a final line feed, so the next printout starts on a line of its own.
void print_box_score(box_score game);
