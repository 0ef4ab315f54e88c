// Whole runs of rostercard on a large save directory: every statistics file holds 20,000 players,
// and opening a team makes 72 lookups that each scan a file from its start. Each run is a child
// process of its own (start-up, the keys, shut-down), timed with its peak resident memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/process_run.h"
#include "bench/support/save_dir.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "rostercard/rostercard.h"
#include "tools/savefile/bytes.h"
#include "tools/savefile/player_files.h"
#include "tools/savefile/team_file.h"

namespace {

constexpr int players_per_file = 20000;

// Player ids 1 to 20,000 in file order. AL team 0 has the first players of the files, team 13
// the last ones, team 12 players that are in no file.
savefile::team team_at(int t) {
    savefile::team team;
    team.name = "Team " + std::to_string(t);
    for (int k = 0; k < 14; ++k) {
        int id = t == 13 ? players_per_file - 13 + k : t == 12 ? 30000 + k : 1 + 14 * t + k;
        team.batter_ids[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(id);
    }
    for (int k = 0; k < 10; ++k) {
        int id = t == 13 ? players_per_file - 9 + k : t == 12 ? 30100 + k : 1 + 10 * t + k;
        team.pitcher_ids[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(id);
    }
    return team;
}

class save_directory : public bench_support::save_dir {
public:
    save_directory() {
        std::vector<savefile::team> teams;
        for (int t = 0; t < 14; ++t) teams.push_back(team_at(t));
        write("al_teams.sav", savefile::team_file(teams, 14));
        write("nl_teams.sav", savefile::team_file(teams, 14));
        for (auto l : {savefile::league::al, savefile::league::nl}) {
            for (auto s : {savefile::season::this_season, savefile::season::last_season}) {
                {
                    std::vector<savefile::pitcher_record> pitchers;
                    for (int i = 1; i <= players_per_file; ++i) {
                        auto p = savefile::make_pitcher(static_cast<std::int16_t>(i), "Pitcher number " + std::to_string(i));
                        p.wins = static_cast<std::int16_t>(i % 30);
                        p.era = 3.5F;
                        p.innings = 150.3333F;
                        p.fastball = 1;
                        pitchers.push_back(p);
                    }
                    write(savefile::pitcher_file_name(s, l), savefile::pitcher_file(s, pitchers));
                }
                std::vector<savefile::batter_record> batters;
                for (int i = 1; i <= players_per_file; ++i) {
                    auto b = savefile::make_batter(static_cast<std::int16_t>(i), "Batter number " + std::to_string(i));
                    b.average = 0.275F;
                    b.games = static_cast<std::int16_t>(i % 162);
                    b.fielding_grade[2] = 1;
                    batters.push_back(b);
                }
                write(savefile::batter_file_name(s, l), savefile::batter_file(s, batters));
            }
        }
    }
};

const save_directory& large_league() {
    static const save_directory dir;
    return dir;
}

// One run: the keys, then ESCAPE until the program has ended.
void run_program(benchmark::State& state, std::vector<int> keys) {
    const std::string root = large_league().root();
    long peak = 0;
    for (auto _ : state) {
        const bench_support::process_result r = bench_support::run_in_child([&] {
            pc::script::session script;
            pc::script::set_directory(root);
            for (int key : keys) pc::script::press(key);
            return rostercard_main();
        });
        if (r.exit_status != 0) state.SkipWithError("the program did not end normally");
        state.SetIterationTime(r.seconds);
        if (r.max_rss_kib > peak) peak = r.max_rss_kib;
    }
    state.counters["peak_rss_kib"] = static_cast<double>(peak);
}

// Start-up, the team menu and out: the baseline of time and memory.
void BM_MenuOnly(benchmark::State& state) { run_program(state, {}); }
// A team whose players are the first of every file.
void BM_OpenTeamFirstPlayers(benchmark::State& state) { run_program(state, {pc::scan::digit_0}); }
// A team whose players are the last of every file: 72 scans to the end.
void BM_OpenTeamLastPlayers(benchmark::State& state) { run_program(state, {pc::scan::key_d}); }
// A team whose players are in no file: 72 scans to the end that find nothing.
void BM_OpenTeamPlayersNotFound(benchmark::State& state) { run_program(state, {pc::scan::key_c}); }
// The last team, stepping through all 24 players and printing the roster.
void BM_OpenBrowseAndPrint(benchmark::State& state) {
    std::vector<int> keys = {pc::scan::key_d};
    keys.insert(keys.end(), 23, pc::scan::right);
    keys.push_back(pc::scan::enter);
    run_program(state, keys);
}

BENCHMARK(BM_MenuOnly)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTeamFirstPlayers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTeamLastPlayers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTeamPlayersNotFound)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBrowseAndPrint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
