// Whole runs of gamesheet on a box score file of 200,000 games (about 420 MB): start-up alone
// (open, first chunk, first screen, ESCAPE), and paging with RIGHT to the last game and with LEFT
// back to the first. Each run is a child process of its own; wall time and the child's peak
// resident memory are reported.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/process_run.h"
#include "bench/support/save_dir.h"
#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "tools/savefile/box_score_file.h"

namespace {

constexpr int game_count = 200000;

// The save directory with its box score file, written record by record (the file is far larger
// than one image in memory should be).
class box_score_directory : public bench_support::save_dir {
public:
    box_score_directory() {
        std::FILE* f = std::fopen(path("boxscore").c_str(), "wb");
        if (f == nullptr) std::abort();
        for (int n = 0; n < game_count; ++n) {
            savefile::box_score game = savefile::example_box_score(static_cast<unsigned>(n));
            game.team_name[0] = "Away " + std::to_string(n + 1);
            const savefile::byte_image record = savefile::box_score_record(game);
            if (std::fwrite(record.bytes().data(), 1, record.size(), f) != record.size()) std::abort();
        }
        if (std::fclose(f) != 0) std::abort();
    }
};

// Written once for the whole benchmark run, in the parent, and removed at its end.
const std::string& save_root() {
    static const box_score_directory dir;
    return dir.root();
}

// Whether the last screen the run waited on shows the first game: "Away 1", then a cleared cell.
bool shows_first_game() {
    if (pc::script::waits().empty()) return false;
    return pc::script::text(pc::script::waits().back(), 0, 0, 7) == std::string("Away 1\x07");
}

void report(benchmark::State& state, const bench_support::process_result& r) {
    if (r.exit_status != 0) {
        state.SkipWithError("the run did not end as expected");
        return;
    }
    state.SetIterationTime(r.seconds);
    state.counters["peak_rss_kib"] = static_cast<double>(r.max_rss_kib);
}

void BM_StartUp(benchmark::State& state) {
    const std::string root = save_root();
    for (auto _ : state) {
        report(state, bench_support::run_in_child([&root] {
            pc::script::session script;
            pc::script::set_directory(root);
            if (gamesheet_main() != 0) return 1;
            return shows_first_game() ? 0 : 3;
        }));
    }
}

void BM_PageToTheEndAndBack(benchmark::State& state) {
    const std::string root = save_root();
    for (auto _ : state) {
        report(state, bench_support::run_in_child([&root] {
            pc::script::session script;
            pc::script::set_directory(root);
            pc::script::keep_waits(1);
            pc::script::press(pc::scan::right, game_count);
            pc::script::press(pc::scan::left, game_count);
            if (gamesheet_main() != 0) return 1;
            if (filepos_index != 0 || chunks_past_table != 0 || box_index != 0) return 4;
            return shows_first_game() ? 0 : 3;
        }));
    }
}

}  // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PageToTheEndAndBack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
