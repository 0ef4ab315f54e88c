// Each figure's text, made once: a count, an average, an earned run average, innings pitched, a
// winning percentage, games behind and a box score line's ERA. The screens' cell writers
// (print_avg, print_era, print_ip, printnum and the pages) draw these texts, and everything else
// that gives a figure (the printouts where they share a form with the screen, the export and the
// website) writes them, so a figure reads the same wherever it appears. Where the screen and the
// printouts write a figure differently, the function names both forms and each caller says which
// it uses. What a damaged file may hold gets a short text of its own: a negative figure a minus sign
// before its magnitude ("-3.46", "-.250"), a figure that is not a number dashes ("-.--", "-.-",
// ".---"); nothing is ever converted to an integer it does not fit.
#pragma once

#include <cstddef>

#include "savefile/rules.h"

// A figure's text, NUL-terminated; the longest ("-10000.00", "-65535.0") leaves room to spare.
struct figure_text {
    char text[24];
};

// A count as printnum writes it: the 16 bits of the value, in decimal.
figure_text count_text(int value);

// An average as a point and three decimals (".300"), or "1.000".
figure_text average_text(float average);

// A rate with three decimals that may pass 1 (on-base plus slugging): below 1 as an average
// (".850"), from 1 its whole part before the point ("1.050"), at most 10000.000.
figure_text rate_text(float rate);

// An earned run average (or a ratio) as its whole part, a point and two decimals (3.46), at most
// 10000.00.
figure_text era_text(float era);

// Innings pitched as whole innings, a point and the outs of the unfinished inning (6.2), at most a
// counter's 65535.0.
enum class innings_form {
    // The player page: from 100 innings on the point stands after the third digit, so from 1,000
    // it covers the fourth (1234.1 shows as "123.1"); thirds are told apart in double precision.
    screen,
    // The roster printout: every digit of the whole innings ("1234.1"); thirds are told apart in
    // single precision, so a fraction of exactly 0.3 or 0.6 as a float counts as the lower third.
    printout,
};
figure_text innings_text(float innings, innings_form form);

// A winning percentage, from 0 to 1: the screen rounds it to the nearest thousandth as an average
// (".667"), the printout cuts it off (".666"), both "1.000" at the top.
enum class percentage_form { screen, printout };
figure_text percentage_text(float percentage, percentage_form form);

// Games behind the leader, given as twice the games: "--" when level, the whole games and " 1/2" for
// a half; a team ahead of the leader on games gets a minus sign ("-0 1/2").
figure_text games_behind_text(int twice_behind);

// A box score line's earned run average as the box score shows it: its figure, "X.XX" for earned
// runs without an out, "-.--" when the innings are not a number.
figure_text line_era_text(const savefile::pitcher_era& era);
