// Whole pennantbook runs in child processes on a complete save directory (a 14-team NL, every
// division and postseason file present, names of full length): start-up alone, every screen, and
// both printouts. Wall time from fork to exit, and the child's peak resident memory.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "bench/support/process_run.h"
#include "bench/support/save_dir.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"
#include "tools/testkit/division.h"

namespace {

class save_directory : public bench_support::save_dir {
public:
    save_directory() {
        write("al_teams.sav", save_writer::team_file(league("American League club"), 14));
        write("nl_teams.sav", save_writer::team_file(league("National League club"), 14));
        for (const save_writer::named_file& f : save_writer::records_files(season())) write(f.name, f.image);
    }

private:
    static std::vector<save_writer::team> league(const std::string& prefix) {
        std::vector<save_writer::team> teams(14);
        for (std::size_t i = 0; i < teams.size(); ++i) {
            teams[i].name = prefix + " number " + std::to_string(i) + " of the season";
            teams[i].name.resize(45, '.');
        }
        return teams;
    }
    // Seven teams, 95-67 at the top, four wins fewer and four losses more a place.
    static save_writer::division_records division(int first) { return testkit::division(first, 7, 95, 4, 4, 67); }
    static save_writer::records_set season() {
        save_writer::records_set s;
        s.al_east = division(0);
        s.al_west = division(7);
        s.nl_east = division(0);
        s.nl_west = division(7);
        s.al_playoffs.season_over = 1;
        s.nl_playoffs.season_over = 1;
        for (save_writer::special_series* sp : {&s.al_east_special, &s.al_west_special, &s.nl_east_special, &s.nl_west_special}) {
            sp->tie_breaking = 1;
            sp->num_tied = 7;
            sp->tied_teams = {0, 1, 2, 3, 4, 5, 6};
            for (std::size_t i = 0; i < 7; i += 2) sp->division_teams[i].eliminated = 1;
        }
        s.al_playoff_records.records = {{{0, 4, 0}, {7, 3, 0}}};
        s.nl_playoff_records.records = {{{2, 2, 0}, {9, 4, 0}}};
        s.world_series_struct.playoffs_over = 1;
        s.world_series_records.teams = {{{0, 0, 3, 0}, {9, 1, 3, 0}}};
        return s;
    }
};

const save_directory& directory() {
    static const save_directory d;
    return d;
}

void run(benchmark::State& state, std::initializer_list<int> keys) {
    const std::vector<int> script(keys);
    // Made here, in the parent: a directory first made in a child would never be removed.
    const std::string& root = directory().root();
    for (auto _ : state) {
        const bench_support::process_result r = bench_support::run_in_child([&script, &root] {
            pc::script::start();
            pc::script::set_directory(root);
            for (int key : script) pc::script::press(key);
            const int status = pennantbook_main();
            // Something must have been drawn and, where asked, printed, or the run measured nothing.
            if (pc::script::waits().size() != script.size() + 1) return 3;
            return status;
        });
        if (r.exit_status != 0) {
            state.SkipWithError("the program run failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_rss_kib"] = static_cast<double>(r.max_rss_kib);
    }
}

void start_up(benchmark::State& state) { run(state, {}); }
// The four divisions, the postseason menu and its three screens, back.
void every_screen(benchmark::State& state) { run(state, {2, 3, 4, 5, 6, 2, 3, 4, 1}); }
// Each division printed, then the whole postseason report.
void both_printouts(benchmark::State& state) { run(state, {2, 28, 3, 28, 4, 28, 5, 28, 6, 28, 1}); }

BENCHMARK(start_up)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(every_screen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(both_printouts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
