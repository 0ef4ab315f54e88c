// gamesheet on box score files of many games. Whole runs on 200,000 games (about 420 MB): start-up
// alone (open, first chunk, first screen, ESCAPE), and paging with RIGHT to the last game and with
// LEFT back to the first; each run is a child process of its own, timed with its peak resident
// memory. And the browser's stepping alone, in this process, over 100,020 games, beside its floor:
// the chunk reads of the same file with plain pread(2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/floors.h"
#include "bench/support/process_run.h"
#include "bench/support/save_dir.h"
#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "savefile/reader.h"
#include "savefile/rules.h"

namespace {

constexpr int game_count = 200000;
constexpr int walk_games = 100020;

// Game n (from 0) is the away team "Away <n + 1>", so a screen or a record tells which game it is.
std::string away_team(int n) {
    std::string name = "Away ";
    name += std::to_string(n + 1);
    return name;
}

// Written once for the whole benchmark run, in the parent, and removed at its end.
const std::string& save_root() {
    static const bench_support::box_score_directory dir(game_count, away_team);
    return dir.root();
}

const bench_support::box_score_directory& walk_directory() {
    static const bench_support::box_score_directory dir(walk_games, away_team);
    return dir;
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

// From the first game to the last, one step_to_next_game after another, with the file kept open
// across the iterations as the program keeps it open across its keys.
void BM_WalkToLastGame(benchmark::State& state) {
    pc::script::session script;
    pc::script::set_directory(walk_directory().root());
    box_file = pc::dos_fopen("basesave\\boxscore", "rb");
    if (box_file == nullptr) {
        state.SkipWithError("the box score file could not be opened");
        return;
    }
    const std::string last_game = away_team(walk_games - 1);
    for (auto _ : state) {
        bool ok = savefile::seek_to(box_file, 0) && load_first_chunk() == chunk_records;
        for (int game = 1; game < walk_games && ok; ++game) ok = step_to_next_game();
        char shown[box_team_name_width + 1];
        savefile::field_text(boxscores[box_index].team_name[0], box_team_name_width, shown, sizeof shown);
        if (!ok || last_game != shown) {
            state.SkipWithError("the walk did not end on the last game");
            break;
        }
    }
    std::fclose(box_file);
    box_file = nullptr;
}

// One pread(2) of a chunk of 10 games for each of the file's 10,002 chunks, and the read that finds
// the end of the file.
void BM_WalkToLastGameFloor(benchmark::State& state) {
    constexpr std::size_t chunk_bytes = chunk_records * sizeof(box_score);
    constexpr int chunks = (walk_games + chunk_records - 1) / chunk_records + 1;
    const int fd = ::open(walk_directory().path("boxscore").c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> chunk;
    for (auto _ : state) {
        if (bench_support::read_chunks(fd, chunks, chunk_bytes, chunk) != static_cast<long long>(walk_games) * sizeof(box_score)) {
            state.SkipWithError("the box score file could not be read");
            break;
        }
        benchmark::DoNotOptimize(chunk.data());
        benchmark::ClobberMemory();
    }
    if (fd >= 0) ::close(fd);
}

}  // namespace

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PageToTheEndAndBack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkToLastGame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkToLastGameFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
