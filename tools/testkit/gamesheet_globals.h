// Every gamesheet global put back to zero, as a real run starts: the chunk in memory and its
// counts, the position table, the saved screen, the end flag, the file pointer (not closed: the
// caller owns any file still open) and tempstr. Shared by the browser tests and the sample-league
// tests, which run the browser many times in one process. No gtest here.
#pragma once

#include <cstring>

#include "gamesheet/box_score.h"
#include "gamesheet/browser.h"

namespace gamesheet_test {

inline void reset_globals() {
    std::memset(boxscores, 0, sizeof boxscores);
    std::memset(filepos, 0, sizeof filepos);
    std::memset(screen_buffer, 0, sizeof screen_buffer);
    box_max = 0;
    box_index = 0;
    filepos_index = 0;
    chunks_past_table = 0;
    done = 0;
    box_file = nullptr;
    std::memset(tempstr, 0, sizeof tempstr);
}

}  // namespace gamesheet_test
