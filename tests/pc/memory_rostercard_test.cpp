// rostercard on the same save files from a host directory and from the in-memory save files: the
// same screens at every key, the same printout and messages, for a whole league, statistics files
// that end inside their header or inside a record, a missing one and a team file cut in its header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/pc.h"
#include "rostercard/players.h"
#include "rostercard/rostercard.h"
#include "tests/pc/program_runs.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/team_file.h"

namespace {

using namespace memory_files_test;
using save_writer::season;
namespace scan = pc::scan;

// Two teams a league; player ids 100 t + k (pitchers k 1-10, batters 50 + k 1-14), NL from 5000.
save_files league() {
    save_files files;
    for (int l = 0; l < 2; ++l) {
        const char* prefix = l == 0 ? "AL" : "NL";
        const int base = l == 0 ? 0 : 5000;
        // All 14 or 12 teams list player ids, but only teams 0 and 1 get player records below.
        std::vector<save_writer::team> teams(l == 0 ? 14 : 12);
        for (std::size_t t = 0; t < teams.size(); ++t) {
            teams[t].name = std::string(prefix) + " Team " + std::to_string(t);
            // k counts from 1 and the arrays from 0. AL team 1's batter 14 is 0 + 100 + 50 + 14 =
            // 164, and NL team 0's is 5064. The highest AL id is 1364, well below the NL's first,
            // so no id occurs twice.
            for (int k = 1; k <= 14; ++k) teams[t].batter_ids[k - 1] = static_cast<std::int16_t>(base + 100 * t + 50 + k);
            for (int k = 1; k <= 10; ++k) teams[t].pitcher_ids[k - 1] = static_cast<std::int16_t>(base + 100 * t + k);
        }
        files.emplace_back(l == 0 ? "al_teams.sav" : "nl_teams.sav",
                           save_writer::team_file(teams, static_cast<unsigned>(teams.size())));
        const auto lg = l == 0 ? save_writer::league::al : save_writer::league::nl;
        // Both seasons use the same ids; "new" or "old" in the name tells which file a player
        // shown on screen came from.
        for (season s : {season::this_season, season::last_season}) {
            std::vector<save_writer::pitcher_record> pitchers;
            std::vector<save_writer::batter_record> batters;
            const std::string when = s == season::this_season ? " new " : " old ";
            // Team by team, then by k, so batter k of team t is record 14 * t + k - 1 of its file.
            // The case cut inside team 1's first batter counts on this order.
            for (int t = 0; t < 2; ++t) {
                for (int k = 1; k <= 10; ++k) {
                    auto p = save_writer::make_pitcher(static_cast<std::int16_t>(base + 100 * t + k),
                                                    prefix + when + "pitcher " + std::to_string(t) + "/" + std::to_string(k));
                    // Wins, like the at bats below, grow with k, so the players of one team differ
                    // in their figures as well as their names.
                    p.wins = static_cast<std::int16_t>(k);
                    pitchers.push_back(p);
                }
                for (int k = 1; k <= 14; ++k) {
                    auto b = save_writer::make_batter(static_cast<std::int16_t>(base + 100 * t + 50 + k),
                                                   prefix + when + "batter " + std::to_string(t) + "/" + std::to_string(k));
                    b.at_bats = static_cast<std::int16_t>(10 * k);
                    batters.push_back(b);
                }
            }
            files.emplace_back(save_writer::pitcher_file_name(s, lg), save_writer::pitcher_file(s, pitchers));
            files.emplace_back(save_writer::batter_file_name(s, lg), save_writer::batter_file(s, batters));
        }
    }
    return files;
}

// The league with one file cut to `size` bytes, or left out.
save_files cut(const std::string& name, std::size_t size) {
    // A fresh league each time, so one case's cut never reaches another. A name that matches no
    // file leaves the league whole without any complaint.
    save_files files = league();
    for (auto& [file_name, image] : files)
        if (file_name == name) image.resize(size);
    return files;
}
save_files without(const std::string& name) {
    save_files files = league();
    // run_program writes or puts only the files listed, so an entry erased here is a file the
    // program cannot find.
    std::erase_if(files, [&](const auto& file) { return file.first == name; });
    return files;
}

// Both texts are looked for in the host run only; the memory run is covered by being compared with
// it.
struct rostercard_case {
    const char* name;
    save_files files;
    const char* seen;    // a text the run shows on a screen, prints or says
    const char* unseen;  // one it never shows anywhere ("" for none)
};

// On screens a text is found only within one row, so one that wraps onto the next would be missed.
bool anywhere(const program_run& run, const std::string& text) {
    return shown(run, text) || run.printed.find(text) != std::string::npos || run.output.find(text) != std::string::npos;
}

TEST(MemoryFilesRostercard, ShowsTheSameScreensAsFromTheHost) {
    const std::size_t batter_record = 320;
    const std::size_t new_batter_header = save_writer::batter_header_size(season::this_season);
    // In the third case the cut falls after the header and 14 records of 320 bytes, 4480 in all,
    // plus 100 bytes: team 0's batters are whole, and record 14, team 1's first, is broken off. So
    // 0/14 must show and 1/1 must not.
    const std::vector<rostercard_case> cases = {
        {"a whole league", league(), "AL new batter 1/14", ""},
        {"this season's AL batters cut inside the header", cut("batters.nal", new_batter_header - 3),
         "NL new batter 0/1", "AL new batter 0/1"},
        {"this season's AL batters cut inside team 1's first",
         cut("batters.nal", new_batter_header + 14 * batter_record + 100), "AL new batter 0/14", "AL new batter 1/1"},
        {"last season's AL pitchers missing", without("pitchers.oal"), "Cannot open pitchers.oal for read.", ""},
        {"the NL team file cut inside its header", cut("nl_teams.sav", 20), "AL new batter 1/1", "NL Team 0"},
    };
    for (const rostercard_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both runs get the same files and keys, and the program's globals are reset before each,
        // so the second does not start from what the first left.
        const auto run = [&](source from) {
            return run_program(from, c.files,
                               {scan::digit_1, scan::right, scan::enter, scan::escape, scan::digit_0, scan::left,
                                scan::enter, scan::escape, scan::right, scan::digit_0, scan::right, scan::enter,
                                scan::escape},
                               reset_rostercard_globals, rostercard_main);
        };
        // The host run is checked on its own first; two runs that went wrong in the same way would
        // still compare equal.
        const program_run host = run(source::host);
        // Zero is expected for the damaged and missing files too: the program reports or skips
        // them and still ends normally.
        EXPECT_EQ(host.status, 0);
        EXPECT_TRUE(anywhere(host, c.seen));
        // An empty text is found in any string, so without this test a case with nothing to
        // exclude would fail.
        if (*c.unseen != '\0') {
            EXPECT_FALSE(anywhere(host, c.unseen));
        }
        // A differing number of key waits ends only this comparison, not the loop, so the
        // remaining cases still run.
        expect_same_run(host, run(source::memory));
    }
}

}  // namespace
