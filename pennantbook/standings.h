// The division standings, on the screen and on paper: a division's records ordered by winning
// percentage with the games behind the leader, and the division pages of the records menu (the
// heading over the standings). The screen and the printout stay together because they order a
// division and count its games behind by the same code; only the layout of a line differs. It
// reads the division table and the records; it owns no state and reads no key.
#pragma once

#include "league/league.h"
#include "pennantbook/records.h"

// A division in the order the standings list it, with the figures of each place.
struct standings {
    int count;
    int order[division_size_max];        // file position of the team at each place, leader first
    float percentage[division_size_max]; // of the team at each place
    int behind[division_size_max];       // twice the games behind the leader, as a whole count
};

// The first `count` records (at most 7) ordered by winning percentage, selection by percentage in
// n passes: the first team of the best percentage not yet placed takes the next place, so equal
// percentages keep their order in the file. Games behind are counted against the leader.
standings order_division(const record* records, int count);

// Games behind as the standings write them: "--" when level with the leader, the whole games and
// " 1/2" for a half; a team ahead of the leader on games (the leader has the better percentage)
// gets a minus sign before the figure.
struct behind_text {
    char text[16];
};
behind_text games_behind(int twice_behind);

// The standings of a 7- or 6-team division, ordered by winning percentage (equal percentages in
// file order), with games behind the leader; drawn in rows 5 to 13 (12) over rows already
// cleared, or printed on stdprn. A record whose team lies outside the league is named
// "Unknown AL team 17" (or NL); a team ahead of the leader on games shows its figure with a
// minus sign ("-0 1/2").
void display_7_records(const teamstruct* teams, const record* records);
void display_6_records(const teamstruct* teams, const record* records);
void print_7_records(const teamstruct* teams, const record* records);
void print_6_records(const teamstruct* teams, const record* records);

// Division `division` of the division table (0 AL East ... 3 NL West; any other index is taken
// as the NL West): on a cleared top of the screen its heading and standings, or on paper its
// heading after three line feeds and its standings.
void display_division(int division);
void print_division(int division);
