/*
 * Computes each team's record from its position alone.
 */
#include "tools/testkit/division.h"

#include <cstdint>

namespace testkit {

save_writer::division_records division(int first_team, int count, int top_wins, int loss_step, int win_step,
                                    int first_losses) {
    save_writer::division_records d;
    // With top_wins 95, win_step 2 and loss_step 3, i = 2 gives 91-6; results keep only their low
    // 8 bits, so -1 becomes 255.
    for (int i = 0; i < count; ++i)
        d.records.push_back({static_cast<std::uint8_t>(first_team + i), static_cast<std::uint8_t>(top_wins - win_step * i),
                             static_cast<std::uint8_t>(first_losses + loss_step * i)});
    return d;
}

}  // namespace testkit
