// A benchmark's save directory: a fresh temporary directory, with basesave/ in it unless it is
// made bare, removed with everything in it when the object goes. Make it in the parent process,
// before the runs fork: a directory first made in a child would never be removed. Benchmarks
// fill it once (from a class of their own derived from it, or by writing into it). Anything that
// cannot be made or written aborts the benchmark, as a run on missing files measures nothing.
#pragma once

#include <string>

#include "tools/savefile/bytes.h"

namespace bench_support {

class save_dir {
public:
    enum class layout { with_basesave, bare };
    explicit save_dir(layout l = layout::with_basesave);
    ~save_dir();
    save_dir(const save_dir&) = delete;
    save_dir& operator=(const save_dir&) = delete;

    const std::string& root() const { return root_; }
    // The host path of a file inside basesave/.
    std::string path(const std::string& file_name) const;
    // Writes a file into basesave/.
    void write(const std::string& file_name, const savefile::byte_image& image) const;

private:
    std::string root_;
};

}  // namespace bench_support
