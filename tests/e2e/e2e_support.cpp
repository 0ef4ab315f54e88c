/*
 * Builds launches and drives tmux sessions for the tests, waiting for each effect instead of
 * sleeping; a failed ASSERT here ends only the helper it is in, and the calling test goes on.
 */
#include "tests/e2e/e2e_support.h"

#include <gtest/gtest.h>

namespace e2e {

int ansi(int pc_colour) {
    constexpr int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The low three bits pick the hue and bit 3, brightness, is kept: 14 is 6 + 8, which gives 3 +
    // 8 = 11.
    return base[pc_colour & 7] + (pc_colour & 8);
}

launch program_in(const std::string& program, const std::string& directory, const std::string& printer) {
    launch how;
    how.command = {program};
    how.directory = directory;
    how.environment = {{"PRN", printer}};
    return how;
}

void expect_clean_exit(tmux_session& tmux) {
    const auto end = tmux.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->code, 0);
    EXPECT_TRUE(end->modes_same);
    EXPECT_FALSE(tmux.modes().alternate_screen);
}

void end_with_escape(tmux_session& tmux) {
    tmux.send_keys({"Escape"});
    expect_clean_exit(tmux);
}

void expect_status_lines(tmux_session& tmux, std::initializer_list<key_and_status> steps) {
    for (const key_and_status& k : steps) {
        tmux.send_keys({k.key});
        const std::string status = k.status;
        // Rows count from 0, so 25 is the 26th; rfind from position 0 matches only at the row's
        // start, whatever follows.
        ASSERT_TRUE(tmux.wait_until([&](const screen& now) { return now.row_text(25).rfind(status, 0) == 0; }, status))
            << "after " << k.key;
    }
}

}  // namespace e2e
