// Whole make_sample_league runs in child processes: a full season as make run writes it, a
// long season for the stress runs (once with the postseason, which plays the regular season
// twice, and once without), and statistics files of the largest size. Wall time from fork to
// exit, the child's peak resident memory, and the bytes written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/process_run.h"
#include "bench/support/save_dir.h"
#include "tools/sample_league/generator.h"

namespace {

namespace sl = sample_league;

// The folder the runs write into (the generator makes basesave/ in it), made in the parent and
// removed at the end.
const bench_support::save_dir& folder() {
    static const bench_support::save_dir f(bench_support::save_dir::layout::bare);
    return f;
}

double bytes_written(const std::string& basesave) {
    double total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(basesave)) total += static_cast<double>(entry.file_size());
    return total;
}

void run(benchmark::State& state, sl::options o) {
    o.directory = folder().root();
    for (auto _ : state) {
        const bench_support::process_result r = bench_support::run_in_child([&o] {
            sl::summary s;
            std::string error;
            return sl::generate(o, s, error) ? 0 : 1;
        });
        if (r.exit_status != 0) {
            state.SkipWithError("the generator failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_rss_kib"] = static_cast<double>(r.max_rss_kib);
    }
    state.counters["bytes_written"] = bytes_written(folder().root() + "/basesave");
}

void full_season(benchmark::State& state) { run(state, sl::options{}); }

void long_season_with_postseason(benchmark::State& state) {
    sl::options o;
    o.games = 100'000;
    run(state, o);
}

void long_season_under_way(benchmark::State& state) {
    sl::options o;
    o.games = 100'000;
    o.at = sl::stage::mid_season;
    run(state, o);
}

void largest_statistics_files(benchmark::State& state) {
    sl::options o;
    o.games = 1000;
    o.at = sl::stage::mid_season;
    o.extra_players = sl::most_extra_players();
    run(state, o);
}

BENCHMARK(full_season)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(long_season_with_postseason)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(long_season_under_way)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(largest_statistics_files)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
