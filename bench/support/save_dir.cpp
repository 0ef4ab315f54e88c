/*
 * Fills both directories inside their constructors, after the save_dir base has made the root,
 * with failed writes going to testkit::abort_on_failure.
 */
#include "bench/support/save_dir.h"

#include <cstdio>
#include <cstdlib>

#include "tools/save_writer/box_score_file.h"

namespace bench_support {

box_score_directory::box_score_directory(int games, const std::function<std::string(int)>& away_team) {
    std::FILE* f = std::fopen(path("boxscore").c_str(), "wb");
    if (f == nullptr) testkit::abort_on_failure("cannot make the box score file");
    for (int n = 0; n < games; ++n) {
        save_writer::box_score game = save_writer::example_box_score(static_cast<unsigned>(n));
        // Must come before box_score_record, which turns the game into the bytes written below.
        game.team_name[0] = away_team(n);
        const save_writer::byte_image record = save_writer::box_score_record(game);
        if (std::fwrite(record.bytes().data(), 1, record.size(), f) != record.size())
            testkit::abort_on_failure("cannot write the box score file");
    }
    // stdio buffers the records, so a full disk may show only when fclose flushes the last of
    // them, after each fwrite has reported success.
    if (std::fclose(f) != 0) testkit::abort_on_failure("cannot write the box score file");
}

sample_league_directory::sample_league_directory(sample_league::options o) : save_dir(layout::bare) {
    // Replaces any directory the caller set; o is a by-value copy, so the caller's options stay
    // unchanged.
    o.directory = root();
    sample_league::summary summary;
    std::string error;
    if (!sample_league::generate(o, summary, error)) {
        std::string what = "cannot write the sample league: ";
        what += error;
        testkit::abort_on_failure(what);
    }
}

}  // namespace bench_support
