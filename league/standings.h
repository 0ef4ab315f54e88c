// A division's standings: its won-lost records ordered by winning percentage, with each place's
// percentage and games behind the leader. The standings viewer draws and prints them, the export
// and the website give them; all of them order a division here.
#pragma once

#include "savefile/layouts.h"

// The winning percentage of a record, in single precision: 0 without a win, 1 without a loss.
float winning_percentage(const record& r);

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
