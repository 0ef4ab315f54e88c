// The floors the programs' costs are measured against: the least the system itself has to do for
// the same work (the same reads of the same file, a write of as many bytes to a terminal), run in
// the benchmark process so that nothing of the programs is in them.
#pragma once

#include <cstddef>
#include <vector>

namespace bench_support {

// Reads `count` chunks of `size` bytes from `fd` with pread(2), at successive offsets from the
// start of the file, into `buffer` (resized to one chunk). Returns the bytes read in all, or -1
// when a read fails.
long long read_chunks(int fd, int count, std::size_t size, std::vector<char>& buffer);

// CPU seconds one write(2) of `bytes` bytes to a pseudo-terminal in raw mode costs the writer, on
// average over `writes` writes (each read off the master side before the next, outside the
// measurement); negative when no pseudo-terminal could be made or a write fell short.
double pty_write_cpu_seconds(std::size_t bytes, int writes);

}  // namespace bench_support
