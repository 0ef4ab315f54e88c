// The two views of a game on the screen: one team's box score (batting and pitching lines) and
// the line score of both teams. Each draws the whole view on a cleared screen from the record it
// is given, which it never changes; neither touches the box score file. The box score keeps only
// the frame its pages share (headers and rules), drawn once and copied in for every page.
#pragma once

#include <cstdint>

#include "gamesheet/box_score.h"

// One team's half of the game: side 0 the away team, any other value the home team.
void display_box_score(const box_score& game, std::int16_t side);
// Runs per inning, then runs, hits and errors; the winner's row in yellow (the away row on a tie).
void display_line_score(const box_score& game);

// Two fields of a pitcher's line on `row`, as the box score page draws them: the decision mark
// (columns 26-29: a later mark covers an earlier one, so a save shows over a loss over a win) and
// the earned run average (the point in column 35 for every average below 100; "X.XX" for earned
// runs without an out).
void draw_decision(const pitching_lines& p, int line, int row);
void draw_era_field(float ip, unsigned er, int row);
