// A benchmark's save directory: the test kit's, with basesave/ in it unless it is made bare,
// removed with everything in it when the object goes. Make it in the parent process, before the
// runs fork: a directory first made in a child would never be removed. Benchmarks fill it once
// (from a class of their own derived from it, or by writing into it). Anything that cannot be made
// or written aborts the benchmark, as a run on missing files measures nothing.
#pragma once

#include "tools/testkit/save_dir.h"

namespace bench_support {

class save_dir : public testkit::save_dir {
public:
    // layout::bare leaves basesave/ to the tool under test to make.
    explicit save_dir(layout l = layout::with_save_folder)
        : testkit::save_dir(testkit::abort_on_failure, "bench", "basesave", l) {}
};

}  // namespace bench_support
