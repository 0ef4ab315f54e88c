// The player pages and printouts: one batter or pitcher of the loaded roster on the screen (rows
// 0-19, which the caller has cleared), the same player as a text block on the printer, and the
// whole team roster on the printer. They read the roster arrays and the team names and own
// nothing but their word lists; texts are built in tempstr. Nothing here reads a file or a key.
#pragma once

#include <cstddef>

// A batter slot 1-14 or a pitcher slot 1-10 of team index `team` of the league shown. Slots or
// teams out of range draw or print nothing.
void display_batter(int team, int slot);
void display_pitcher(int team, int slot);
void print_batter(int slot);   // 20 line feeds
void print_pitcher(int slot);  // 16 line feeds

// The title, the 14 batter blocks and the 10 pitcher blocks; `league` 0 American, else National.
void print_team_roster(int team, int league);

// ---- Word lists ---------------------------------------------------------------------------------
//
// Built in tempstr, each word followed by a space but the print form of the last pitch.

struct pqual;
struct bqual;
// The good pitches in the order they are shown (changeup before trick, unlike the record).
// `last_word` is the trick pitch's word: "trick " on the screen, "trick" in print.
void pitch_list(const pqual& q, const char* last_word);
// The fielding positions graded good (`very_good` false: grade 1) or very good (2 and above).
void grade_list(const bqual& q, bool very_good);

// ---- Figures of the printouts ---------------------------------------------------------------------
//
// The printout's innings are screen/figures.h's, in their printout form; its averages are its own.
// This writes a NUL-terminated text of at most `size` - 1 bytes into `out` and never converts a
// float that does not fit the integer it becomes.

// An average in thousandths after a point, at least three digits (".275", ".050", ".1250"). A
// negative figure gets a minus sign before the point ("-.250"), one that is not a number ".---",
// and one above 10000.0 (infinity too) is taken as 10000.0.
void thousandths_text(float average, char* out, std::size_t size);
