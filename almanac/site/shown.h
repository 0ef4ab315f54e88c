// The figures of the league website as the viewers' screens show them. Each is drawn by the
// screens' own routine into a scratch row of the stand-in PC's video memory (the batch console's
// plain memory, which nobody sees) and read back, so a figure on a page is the very text the
// screen shows for it, also for what a damaged file may hold ("-.--", "X.XX", 65535).
#pragma once

#include <string>

// The box score viewer's pitching lines (gamesheet/box_score.h), which only its page writer includes.
struct pitching_lines;

namespace almanac::site {

// Sets up the row table the screen routines draw by; call once before any figure is taken.
void start_figures();

// A count as number_at writes it (the 16 bits of the value, in decimal).
std::string shown_number(int value);
// print_avg: ".275", "1.000"; print_era: "3.46"; print_ip: "6.2".
std::string shown_avg(float value);
std::string shown_era(float value);
std::string shown_ip(float value);
// A pitcher's line of a box score: the decision mark ("(W)", "(L)", "(SV)", or "") and the ERA
// field, as the box score page draws them.
std::string shown_decision(const pitching_lines& lines, int line);
std::string shown_era_field(const pitching_lines& lines, int line);

}  // namespace almanac::site
