// The real gamesheet in a pseudo-terminal (bench/support/pty_run.h), each cost beside its floor in
// the same run, so that a regression shows as a ratio rather than as a number to remember:
//
//   a paste of 100,000 RIGHT keys over 100,020 games   the 10,000 chunk reads those keys need,
//                                                      and the program alone with the same keys
//                                                      (every page drawn, no terminal)
//   one page-changing key: CPU, write(2) calls         a key the program ignores, plus one write(2)
//                                                      of as many bytes to a pseudo-terminal
//   start-up to the first complete frame               an empty curses program's first frame
//
// The terminal runs are timed by hand: the paste from fork to exit, the first frame from fork to
// its last row; a key's cost is the child's CPU time with the keys less that without them, over
// the keys.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/counters.h"
#include "bench/support/floors.h"
#include "bench/support/process_run.h"
#include "bench/support/pty_run.h"
#include "bench/support/save_dir.h"
#include "bench/terminal/empty_screen.h"
#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "tools/save_writer/box_score_file.h"

namespace {

using bench_support::pty_run;

// ---- Save directories ---------------------------------------------------------------------------

constexpr int pasted_keys = 100000;
constexpr int paste_games = pasted_keys + 20;
constexpr std::size_t chunk_bytes = chunk_records * sizeof(box_score);  // 21,100

// Every away team of the paste's file has the same name but that of the game the paste ends on,
// whose name differs from it in every letter: curses draws it whole, and only once every key has
// been handled, so seeing it drawn tells that the paste is done.
const char* const away_team = "Visitors";
const char* const last_away_team = "Zebra Club";

const bench_support::box_score_directory& paste_directory() {
    static const bench_support::box_score_directory dir(
        paste_games, [](int n) { return std::string(n == pasted_keys ? last_away_team : away_team); });
    return dir;
}

// The sample league, as make run writes it.
const bench_support::sample_league_directory& sample() {
    static const bench_support::sample_league_directory dir;
    return dir;
}

// ---- Keys ---------------------------------------------------------------------------------------

// RIGHT ARROW as the terminal sends it in keypad transmit mode.
const std::string& right_key() {
    static const std::string key = bench_support::terminal_key("kcuf1");
    return key;
}

// A key gamesheet does nothing with.
const char* const ignored_key = "x";

// ---- A paste of many keys -----------------------------------------------------------------------

void BM_PasteRightKeys(benchmark::State& state) {
    if (right_key().empty()) {
        state.SkipWithError("the xterm-256color terminfo entry has no kcuf1");
        return;
    }
    std::string paste;
    for (int k = 0; k < pasted_keys; ++k) paste += right_key();
    const std::string root = paste_directory().root();
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        pty_run run(GAMESHEET_PROGRAM, root);
        // The keys go in once the page is up: before, the terminal would still echo them.
        const bool handled = run.wait_until_idle() && run.send(paste) && run.wait_for_output(last_away_team, 600) &&
                             run.wait_until_idle(600);
        const long writes = run.write_calls();
        if (!run.quit() || !handled || run.exit_status() != 0 || writes < 0) {
            state.SkipWithError("gamesheet did not take in the paste and end as expected");
            return;
        }
        state.SetIterationTime(run.wall_seconds());
        counters.add("child_cpu_s", run.cpu_seconds());
        counters.add("output_bytes", static_cast<double>(run.output_bytes()));
        counters.add("write_calls", static_cast<double>(writes));
    }
    counters.report(state);
}

// The file reads those keys cannot do without: 100,000 steps are 10,000 chunks of 10 games.
void BM_PasteRightKeysFloor(benchmark::State& state) {
    const int fd = ::open(paste_directory().path("boxscore").c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<char> chunk;
    constexpr int chunks = pasted_keys / chunk_records;
    for (auto _ : state) {
        if (bench_support::read_chunks(fd, chunks, chunk_bytes, chunk) != static_cast<long long>(chunks * chunk_bytes)) {
            state.SkipWithError("the box score file could not be read");
            break;
        }
        benchmark::DoNotOptimize(chunk.data());
        benchmark::ClobberMemory();
    }
    if (fd >= 0) ::close(fd);
}

// The same keys handled by the program alone, under the scripted PC in a child process: every
// page drawn into the video memory, no terminal. What the paste costs beyond this is the
// terminal's.
void BM_PasteRightKeysProgramAlone(benchmark::State& state) {
    const std::string root = paste_directory().root();
    for (auto _ : state) {
        const bench_support::process_result r = bench_support::run_in_child([&root] {
            pc::script::session script;
            pc::script::set_directory(root);
            pc::script::keep_waits(1);
            pc::script::press(pc::scan::right, pasted_keys);
            if (gamesheet_main() != 0) return 1;
            const std::string away = pc::script::text(pc::script::waits().back(), 0, 0, 10);
            return away == last_away_team ? 0 : 3;
        });
        if (r.exit_status != 0) {
            state.SkipWithError("gamesheet did not end on the paste's last game");
            return;
        }
        state.SetIterationTime(r.seconds);
    }
}

// ---- One page change ----------------------------------------------------------------------------

constexpr int typed_keys = 200;  // fewer than the sample's games, so that every RIGHT turns a page

struct typed_run {
    bool ok = false;
    double cpu_seconds = 0;
    long write_calls = 0;     // up to the ESCAPE that ends the run
    double key_bytes = 0;     // drawn after the keys
    int keys_that_drew = 0;
};

// gamesheet on the sample league with `count` keys typed one at a time: each taken in, drawn and
// settled before the next.
typed_run type_keys(const std::string& key, int count) {
    typed_run r;
    pty_run run(GAMESHEET_PROGRAM, sample().root());
    bool ok = run.wait_until_idle();
    const std::size_t start_bytes = run.output_bytes();
    for (int k = 0; k < count && ok; ++k) {
        const std::size_t before = run.output_bytes();
        ok = run.send(key) && run.wait_until_idle();
        if (run.output_bytes() > before) ++r.keys_that_drew;
    }
    r.write_calls = run.write_calls();
    r.key_bytes = static_cast<double>(run.output_bytes() - start_bytes);
    r.ok = run.quit() && ok && run.exit_status() == 0 && r.write_calls >= 0;
    r.cpu_seconds = run.cpu_seconds();
    return r;
}

struct key_cost {
    bool ok = false;
    double cpu_seconds = 0;
    double write_calls = 0;
    double bytes = 0;
};

// What one key costs: a run with `count` of them less a run without, over the keys. `every_key_draws`
// asks that each key has changed the screen (a page change), so that a key the program did not
// take for RIGHT cannot pass for a cheap one.
key_cost cost_per_key(const std::string& key, int count, bool every_key_draws) {
    const typed_run without = type_keys(key, 0);
    const typed_run with = type_keys(key, count);
    key_cost c;
    c.ok = without.ok && with.ok && (!every_key_draws || with.keys_that_drew == count);
    c.cpu_seconds = (with.cpu_seconds - without.cpu_seconds) / count;
    c.write_calls = static_cast<double>(with.write_calls - without.write_calls) / count;
    c.bytes = with.key_bytes / count;
    return c;
}

// The mean output of a page-changing key, for the floor's write; measured by the first of the two
// benchmarks that needs it.
double page_key_bytes = -1;

// Time: the child's CPU per page-changing key.
void BM_PageChangeKey(benchmark::State& state) {
    if (right_key().empty()) {
        state.SkipWithError("the xterm-256color terminfo entry has no kcuf1");
        return;
    }
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        const key_cost c = cost_per_key(right_key(), typed_keys, true);
        if (!c.ok) {
            state.SkipWithError("gamesheet did not turn a page on every RIGHT and end as expected");
            return;
        }
        page_key_bytes = c.bytes;
        state.SetIterationTime(std::max(c.cpu_seconds, 0.0));
        counters.add("cpu_us_per_key", c.cpu_seconds * 1e6);
        counters.add("writes_per_key", c.write_calls);
        counters.add("bytes_per_key", c.bytes);
    }
    counters.report(state);
}

// Time: the child's CPU per ignored key, plus one write of a page change's bytes to a terminal.
void BM_PageChangeKeyFloor(benchmark::State& state) {
    if (page_key_bytes < 0) {
        const key_cost page = right_key().empty() ? key_cost{} : cost_per_key(right_key(), 20, true);
        if (!page.ok) {
            state.SkipWithError("the output of a page change could not be measured");
            return;
        }
        page_key_bytes = page.bytes;
    }
    const auto bytes = static_cast<std::size_t>(std::lround(page_key_bytes));
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        const key_cost idle = cost_per_key(ignored_key, typed_keys, false);
        const double write = bench_support::pty_write_cpu_seconds(bytes, 1000);
        if (!idle.ok || write < 0) {
            state.SkipWithError("the ignored keys or the terminal write could not be measured");
            return;
        }
        state.SetIterationTime(std::max(idle.cpu_seconds + write, 0.0));
        counters.add("cpu_us_per_key", (idle.cpu_seconds + write) * 1e6);
        counters.add("idle_key_cpu_us", idle.cpu_seconds * 1e6);
        counters.add("pty_write_cpu_us", write * 1e6);
        counters.add("writes_per_key", idle.write_calls + 1);
        counters.add("bytes_per_key", static_cast<double>(bytes));
    }
    counters.report(state);
}

// ---- Start-up to the first frame ----------------------------------------------------------------

// A text of the lowest row of gamesheet's first page on the sample league, as the scripted PC
// shows it: the longest word of that row that no row above has (else its longest word). curses
// draws a fresh screen from the top down, so seeing it means the frame has come to its end.
std::string first_page_last_row_text() {
    pc::script::session script;
    pc::script::set_directory(sample().root());
    if (gamesheet_main() != 0 || pc::script::waits().empty()) return {};
    const pc::script::screen_image& page = pc::script::waits().front();
    for (int row = pc::screen_rows - 1; row >= 0; --row) {
        const std::string text = pc::script::row_text(page, row);
        std::string above;
        for (int r = 0; r < row; ++r) above += pc::script::row_text(page, r);
        std::string best;
        bool best_unique = false;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t end = i;
            while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end])) != 0) ++end;
            if (end - i >= 3) {
                const std::string word = text.substr(i, end - i);
                const bool unique = above.find(word) == std::string::npos;
                if ((unique && !best_unique) || (unique == best_unique && word.size() > best.size())) {
                    best = word;
                    best_unique = unique;
                }
            }
            i = end + 1;
        }
        if (!best.empty()) return best;
    }
    return {};
}

void first_frame(benchmark::State& state, const char* program, const std::string& text) {
    if (text.empty()) {
        state.SkipWithError("no text of the first frame to wait for");
        return;
    }
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        pty_run run(program, sample().root());
        const bool drawn = run.wait_for_output(text);
        const double seconds = run.seconds_since_start();
        const std::size_t bytes = run.output_bytes();
        if (!run.quit() || !drawn || run.exit_status() != 0) {
            state.SkipWithError("the program did not draw its first frame and end as expected");
            return;
        }
        state.SetIterationTime(seconds);
        counters.add("frame_bytes", static_cast<double>(bytes));
        counters.add("child_cpu_ms", run.cpu_seconds() * 1e3);
    }
    counters.report(state);
}

void BM_FirstFrame(benchmark::State& state) {
    static const std::string text = first_page_last_row_text();
    first_frame(state, GAMESHEET_PROGRAM, text);
}

void BM_FirstFrameFloor(benchmark::State& state) { first_frame(state, BENCH_EMPTY_SCREEN_PROGRAM, empty_screen_text); }

// The two first frames in turns, 21 of each, so that both meet the same state of the machine.
// Time: the median first frame of gamesheet; floor_ms the median of the empty program's, and ratio
// the one over the other.
void BM_FirstFrameBesideFloor(benchmark::State& state) {
    static const std::string text = first_page_last_row_text();
    if (text.empty()) {
        state.SkipWithError("no text of the first frame to wait for");
        return;
    }
    const auto frame_seconds = [](const char* program, const std::string& wanted) {
        pty_run run(program, sample().root());
        const bool drawn = run.wait_for_output(wanted);
        const double seconds = run.seconds_since_start();
        return run.quit() && drawn && run.exit_status() == 0 ? seconds : -1.0;
    };
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        std::vector<double> frames;
        std::vector<double> floors;
        for (int turn = 0; turn < 21; ++turn) {
            frames.push_back(frame_seconds(GAMESHEET_PROGRAM, text));
            floors.push_back(frame_seconds(BENCH_EMPTY_SCREEN_PROGRAM, empty_screen_text));
            if (frames.back() < 0 || floors.back() < 0) {
                state.SkipWithError("a program did not draw its first frame and end as expected");
                return;
            }
        }
        const double frame = bench_support::median_of(frames);
        const double floor = bench_support::median_of(floors);
        state.SetIterationTime(frame);
        counters.add("floor_ms", floor * 1e3);
        counters.add("ratio", frame / floor);
    }
    counters.report(state);
}

}  // namespace

BENCHMARK(BM_PasteRightKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PasteRightKeysFloor)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteRightKeysProgramAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PageChangeKey)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(BM_PageChangeKeyFloor)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstFrameFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstFrameBesideFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
