// A benchmark's save directory: the test kit's, with basesave/ in it unless it is made bare,
// removed with everything in it when the object goes. Make it in the parent process, before the
// runs fork: a directory first made in a child would never be removed. Benchmarks fill it once
// (from a class of their own derived from it, or by writing into it). Anything that cannot be made
// or written aborts the benchmark, as a run on missing files measures nothing.
//
// Two ready-made fillings are shared by the suites: a box score file of many games, and a whole
// sample league as make_sample_league writes it.
#pragma once

#include <functional>
#include <string>

#include "tools/sample_league/generator.h"
#include "tools/testkit/save_dir.h"

namespace bench_support {

class save_dir : public testkit::save_dir {
public:
    // layout::bare leaves basesave/ to the tool under test to make.
    explicit save_dir(layout l = layout::with_save_folder)
        : testkit::save_dir(testkit::abort_on_failure, "bench", "basesave", l) {}
};

// basesave/boxscore of `games` games, written record by record (the file can be far larger than
// one image in memory should be): game n (from 0) is save_writer::example_box_score(n) with its away
// team named away_team(n). Nothing else is in the directory.
class box_score_directory : public save_dir {
public:
    box_score_directory(int games, const std::function<std::string(int)>& away_team);
};

// The sample league of these options (the folder is filled in), every file of it; the defaults
// are those of make_sample_league.
class sample_league_directory : public save_dir {
public:
    explicit sample_league_directory(sample_league::options o = {});
};

}  // namespace bench_support
