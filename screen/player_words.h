// The word lists of a player's page and printout: the good pitches of a pitcher and the fielding
// positions a batter is graded good or very good at, each word followed by a space. The player
// viewer draws and prints them and the website gives them, all from here.
#pragma once

#include <cstddef>

#include "savefile/layouts.h"

// The good pitches in the order they are shown (changeup before trick, unlike the record), as a
// NUL-terminated text in `out` (cut where `size` runs out). `last_word` is the trick pitch's word:
// "trick " on the screen, "trick" in print.
void pitch_list_text(const pqual& q, const char* last_word, char* out, std::size_t size);

// The fielding positions graded good (`very_good` false: grade 1) or very good (2 and above), as a
// text in `out`; pitcher, catcher, ... right, each word followed by a space but the last one's.
void grade_list_text(const bqual& q, bool very_good, char* out, std::size_t size);

// The words of grade_list_text one by one, for a page that draws each where the last one ended:
// position 0 to 8 and whether it is in the list.
inline constexpr int graded_positions = 9;
const char* grade_word(int position);
bool in_grade_list(const bqual& q, int position, bool very_good);
