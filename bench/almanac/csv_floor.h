// The CSV formatting floor: the files almanac --csv writes, the same bytes (RFC 4180, CRLF, the
// same quoting, names as UTF-8, reals as the shortest decimal of their float, or of their double
// for the standings' figures), formatted by the floors' row source with std::to_chars straight
// into a large buffer per file, written with write(2) a mebibyte at a time and made durable with
// one fsync(2) per file. On one thread (one pass over each save file, the box score file filling
// its four tables side by side, a statistics file its two parts' tables and its view's) or on N
// threads, one job per table (the games' four tables, each reading the box score file itself, the
// players' four and the batting and pitching views', and one job for all the small ones).
#pragma once

#include <string>

#include "bench/almanac/floor_rows.h"

namespace almanac_floor {

// The jobs the N-thread floor shares out, and how many threads it takes on this machine: the
// cores, but no more than there are jobs.
inline constexpr int csv_jobs = 11;
int csv_floor_threads();

// The CSV files of the league in `basesave` written into the fresh folder `folder` (which must not
// be there), on `threads` threads (1: the one-pass floor). Timed from the first open to the last
// close; the folder is left for the caller.
floor_run csv_floor(const std::string& basesave, const std::string& folder, int threads);

// "" when the two folders hold files of the same names with the same bytes; else the first
// difference: the file, the byte and line, and that line in both.
std::string compare_folders(const std::string& almanac, const std::string& floor);

}  // namespace almanac_floor
