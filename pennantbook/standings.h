// The division standings, on the screen and on paper: a division's records ordered by winning
// percentage with the games behind the leader (league/standings.h), and the division pages of the
// records menu (the heading over the standings). The screen and the printout stay together
// because they order a division and count its games behind by the same code; only the layout of a
// line differs. It
// reads the division table and the records; it owns no state and reads no key.
#pragma once

#include "league/league.h"
#include "league/standings.h"
#include "pennantbook/records.h"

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
