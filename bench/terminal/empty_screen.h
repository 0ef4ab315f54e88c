// What bench_empty_screen draws: the one text terminal_bench waits for.
#pragma once

inline constexpr const char* empty_screen_text = "empty screen drawn";
