// A division's won-lost records in a regular pattern, for the records files the pennantbook tests,
// fuzz seeds and benchmarks write with the save-file writer.
#pragma once

#include "tools/save_writer/records_files.h"

namespace testkit {

// `count` teams, numbered from `first_team` on, in file order: the first with `top_wins` wins and
// `first_losses` losses, each next one `win_step` fewer wins and `loss_step` more losses (a
// negative step counts the other way). The header stays zero.
save_writer::division_records division(int first_team, int count, int top_wins, int loss_step, int win_step = 1,
                                    int first_losses = 0);

}  // namespace testkit
