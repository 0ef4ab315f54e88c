// rostercard's team open, which makes 72 lookups that each scan a statistics file from its start.
// Whole runs on a large save directory whose every statistics file holds 20,000 players, each a
// child process of its own (start-up, the keys, shut-down), timed with its peak resident memory.
// And on sample leagues of three sizes, the team open beside its floor: the program's lookups in
// this process against the same lookups made with plain system calls, and the team-open key of a
// real rostercard in a pseudo-terminal.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/counters.h"
#include "bench/support/process_run.h"
#include "bench/support/pty_run.h"
#include "bench/support/save_dir.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "rostercard/players.h"
#include "rostercard/rostercard.h"
#include "tools/save_writer/bytes.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/team_file.h"

namespace {

constexpr int players_per_file = 20000;

// Player ids 1 to 20,000 in file order. AL team 0 has the first players of the files, team 13
// the last ones, team 12 players that are in no file.
save_writer::team team_at(int t) {
    save_writer::team team;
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
        std::vector<save_writer::team> teams;
        for (int t = 0; t < 14; ++t) teams.push_back(team_at(t));
        write("al_teams.sav", save_writer::team_file(teams, 14));
        write("nl_teams.sav", save_writer::team_file(teams, 14));
        for (auto l : {save_writer::league::al, save_writer::league::nl}) {
            for (auto s : {save_writer::season::this_season, save_writer::season::last_season}) {
                {
                    std::vector<save_writer::pitcher_record> pitchers;
                    for (int i = 1; i <= players_per_file; ++i) {
                        auto p = save_writer::make_pitcher(static_cast<std::int16_t>(i), "Pitcher number " + std::to_string(i));
                        p.wins = static_cast<std::int16_t>(i % 30);
                        p.era = 3.5F;
                        p.innings = 150.3333F;
                        p.fastball = 1;
                        pitchers.push_back(p);
                    }
                    write(save_writer::pitcher_file_name(s, l), save_writer::pitcher_file(s, pitchers));
                }
                std::vector<save_writer::batter_record> batters;
                for (int i = 1; i <= players_per_file; ++i) {
                    auto b = save_writer::make_batter(static_cast<std::int16_t>(i), "Batter number " + std::to_string(i));
                    b.average = 0.275F;
                    b.games = static_cast<std::int16_t>(i % 162);
                    b.fielding_grade[2] = 1;
                    batters.push_back(b);
                }
                write(save_writer::batter_file_name(s, l), save_writer::batter_file(s, batters));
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

// ---- A team open beside its floor ---------------------------------------------------------------
//
// Sample leagues with 3 (make_sample_league's default), 2,000 and 20,000 players per statistics file
// on no roster, the rostered players anywhere among them. AL team 0 is opened.

constexpr int team_opened = 0;

const bench_support::sample_league_directory& sample_with_extra_players(int extra) {
    // Each made on first use, in the parent, and removed at the end of the run.
    static std::map<int, std::unique_ptr<bench_support::sample_league_directory>> leagues;
    auto& league = leagues[extra];
    if (!league) {
        sample_league::options o;
        o.extra_players = extra;
        league = std::make_unique<bench_support::sample_league_directory>(o);
    }
    return *league;
}

// The team's players whose records the last open found, of the 72 lookups.
int lookups_found(const teamstruct& t) {
    int found = 0;
    for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
        const std::int16_t id = t.pitcher_ids[slot];
        found += (old_pitcher[slot].player_id == id) + (pitcher[slot].player_id == id) +
                 (pitcher_qualities[slot].player_id == id);
    }
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        found += (old_batter[slot].player_id == id) + (batter[slot].player_id == id) +
                 (batter_qualities[slot].player_id == id);
    }
    return found;
}

// The program's own team open, through the scripted PC on the league's directory: the teams loaded,
// then one get_stats_and_quals per iteration of `iterations` (just one when it is null). Returns the
// lookups that found their player.
int open_team(const std::string& root, benchmark::State* iterations) {
    pc::script::session script;
    pc::script::set_directory(root);
    reset_rostercard_globals();
    get_team_characteristics();
    show_al_nl = 0;
    if (iterations == nullptr) {
        get_stats_and_quals(team_opened);
    } else {
        for (auto _ : *iterations) get_stats_and_quals(team_opened);
    }
    return lookups_found(al_teams[team_opened]);
}

void BM_TeamOpen(benchmark::State& state) {
    const int found = open_team(sample_with_extra_players(static_cast<int>(state.range(0))).root(), &state);
    if (found == 0) state.SkipWithError("the team open found no player");
    state.counters["lookups_found"] = found;
}

// One lookup as plain system calls: open, read the header, read whole records into a large buffer
// until the record whose id (at `id_at`) is the player's, close.
struct plain_lookup {
    std::string path;
    std::size_t header = 0;
    std::size_t record = 0;
    std::size_t id_at = 0;
    std::int16_t id = 0;
};

std::size_t read_fully(int fd, unsigned char* to, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, to + got, size - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

bool look_up(const plain_lookup& l, std::vector<unsigned char>& buffer) {
    const int fd = ::open(l.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool found = false;
    if (read_fully(fd, buffer.data(), l.header) == l.header) {
        const std::size_t per_read = buffer.size() / l.record * l.record;
        for (;;) {
            const std::size_t got = read_fully(fd, buffer.data(), per_read);
            for (std::size_t at = 0; at + l.record <= got && !found; at += l.record) {
                std::int16_t id = 0;
                std::memcpy(&id, buffer.data() + at + l.id_at, sizeof id);
                found = id == l.id;
            }
            if (found || got < per_read) break;
        }
    }
    ::close(fd);
    return found;
}

// The 72 lookups of get_stats_and_quals in its order: for each pitcher last season's stats, this
// season's stats and this season's qualities, then the same for each batter.
std::vector<plain_lookup> team_open_lookups(const bench_support::save_dir& league, const teamstruct& t) {
    using save_writer::season;
    const auto al = save_writer::league::al;
    auto file = [&](std::string name, std::size_t header, std::size_t record, std::size_t id_at, std::int16_t id) {
        return plain_lookup{league.path(name), header, record, id_at, id};
    };
    std::vector<plain_lookup> lookups;
    for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
        const std::int16_t id = t.pitcher_ids[slot];
        for (auto [s, id_at] : {std::pair{season::last_season, offsetof(pitcher_file_record, quals)},
                                std::pair{season::this_season, std::size_t{0}},
                                std::pair{season::this_season, offsetof(pitcher_file_record, quals)}}) {
            lookups.push_back(file(save_writer::pitcher_file_name(s, al), save_writer::pitcher_header_size(s),
                                   sizeof(pitcher_file_record), id_at, id));
        }
    }
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        for (auto [s, id_at] : {std::pair{season::last_season, std::size_t{0}},
                                std::pair{season::this_season, std::size_t{0}},
                                std::pair{season::this_season, offsetof(batter_file_record, quals)}}) {
            lookups.push_back(file(save_writer::batter_file_name(s, al), save_writer::batter_header_size(s),
                                   sizeof(batter_file_record), id_at, id));
        }
    }
    return lookups;
}

void BM_TeamOpenFloor(benchmark::State& state) {
    const auto& league = sample_with_extra_players(static_cast<int>(state.range(0)));
    const int expected = open_team(league.root(), nullptr);
    const std::vector<plain_lookup> lookups = team_open_lookups(league, al_teams[team_opened]);
    // As large as the program's stream buffer, so that both move the same bytes out of the page
    // cache and the difference is what the program does around the reads.
    std::vector<unsigned char> buffer(64 * 1024);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const plain_lookup& l : lookups) found += look_up(l, buffer) ? 1 : 0;
    }
    if (found != expected) state.SkipWithError("the plain lookups did not find what the program finds");
    state.counters["lookups_found"] = found;
}

// The team open and its floor taken in turns, 101 of each, so that both meet the same state of
// the machine (the two benchmarks above run seconds apart, and their ratio moves with the load).
// Time: the median team open; floor_ms the median floor, and ratio the one over the other, each
// the mean of the iterations.
void BM_TeamOpenBesideFloor(benchmark::State& state) {
    const auto& league = sample_with_extra_players(static_cast<int>(state.range(0)));
    pc::script::session script;
    pc::script::set_directory(league.root());
    reset_rostercard_globals();
    get_team_characteristics();
    show_al_nl = 0;
    const std::vector<plain_lookup> lookups = team_open_lookups(league, al_teams[team_opened]);
    std::vector<unsigned char> buffer(64 * 1024);
    using clock = std::chrono::steady_clock;
    bench_support::averaged_counters counters;
    int found = 0;
    int floor_found = 0;
    for (auto _ : state) {
        std::vector<double> opens;
        std::vector<double> floors;
        for (int turn = 0; turn < 101; ++turn) {
            const auto start = clock::now();
            get_stats_and_quals(team_opened);
            const auto between = clock::now();
            floor_found = 0;
            for (const plain_lookup& l : lookups) floor_found += look_up(l, buffer) ? 1 : 0;
            const auto end = clock::now();
            opens.push_back(std::chrono::duration<double>(between - start).count());
            floors.push_back(std::chrono::duration<double>(end - between).count());
        }
        found = lookups_found(al_teams[team_opened]);
        const double open_median = bench_support::median_of(opens);
        const double floor_median = bench_support::median_of(floors);
        state.SetIterationTime(open_median);
        counters.add("floor_ms", floor_median * 1e3);
        counters.add("ratio", floor_median > 0 ? open_median / floor_median : 0);
    }
    if (found == 0 || found != floor_found) state.SkipWithError("the team open and its floor did not find the same players");
    counters.report(state);
    state.counters["lookups_found"] = found;
}

// The team-open key in a real rostercard: the child's CPU from the menu, settled, to the team's
// first player page, settled (key 0: the lookups and the drawing). Time: that CPU.
void BM_TeamOpenKeyInTerminal(benchmark::State& state) {
    const std::string root = sample_with_extra_players(static_cast<int>(state.range(0))).root();
    double total = 0;
    for (auto _ : state) {
        bench_support::pty_run run(ROSTERCARD_PROGRAM, root);
        bool ok = run.wait_until_idle();
        const double before = run.cpu_seconds_so_far();
        ok = ok && run.send("0") && run.wait_for_output("next player") && run.wait_until_idle();
        const double after = run.cpu_seconds_so_far();
        ok = ok && run.send("\033") && run.wait_until_idle();  // back to the menu, to quit from there
        ok = run.quit() && ok && run.exit_status() == 0 && before >= 0 && after >= before;
        if (!ok) {
            state.SkipWithError("rostercard did not open the team and end as expected");
            return;
        }
        state.SetIterationTime(after - before);
        total += after - before;
    }
    state.counters["key_cpu_ms"] = benchmark::Counter(total * 1e3, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_MenuOnly)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTeamFirstPlayers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTeamLastPlayers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTeamPlayersNotFound)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBrowseAndPrint)->UseManualTime()->Unit(benchmark::kMillisecond);

// The three sample leagues of the team-open benchmarks, by their players on no roster.
static void extra_player_sizes(benchmark::internal::Benchmark* b) { b->ArgName("extra_players")->Arg(3)->Arg(2000)->Arg(20000); }

BENCHMARK(BM_TeamOpen)->Apply(extra_player_sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeamOpenFloor)->Apply(extra_player_sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TeamOpenBesideFloor)->Apply(extra_player_sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TeamOpenKeyInTerminal)->Apply(extra_player_sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
