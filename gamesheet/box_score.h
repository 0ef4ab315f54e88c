// What gamesheet keeps of the box score beside the record itself (savefile/layouts.h) and the rules
// on it (savefile/rules.h): the program's scratch text `tempstr` and the names of a record as
// bounded texts. It owns no file and draws nothing.
#pragma once

#include "savefile/layouts.h"
#include "savefile/rules.h"

namespace gamesheet {
// The scratch text of the pages and the printout.
inline constexpr int tempstr_size = 100;
extern char tempstr[tempstr_size];
}  // namespace gamesheet

// A name field as a terminated text: its characters up to the first NUL, and never more than the
// field's width (a name that fills its whole field has no NUL of its own).
inline constexpr int team_text_size = box_team_name_width + 1;
inline constexpr int player_text_size = box_player_name_width + 1;
void team_text(char (&out)[team_text_size], const box_score& game, int side);
void batter_text(char (&out)[player_text_size], const box_score& game, int side, int line);
void pitcher_text(char (&out)[player_text_size], const box_score& game, int side, int line);
