// Writes the seed inputs of the rostercard fuzz target into the directory given (and creates
// the working corpus directory, if one is given too): sound leagues built by the save-file
// writer, and damaged ones.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/rostercard/fuzz_input.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/team_file.h"

namespace {

using save_writer::season;

// Builds complete leagues in memory, damages or trims some of them, and stores each as an input
// that rostercard_fuzz::parse can take apart again. league makes the two team files and eight
// statistics files, linked by player numbers; main then chooses which league and team the target
// opens and alters individual files. write_seed flattens the result with compose, the counterpart
// of parse. The order of in.files follows file_names, so a file's index decides the name under
// which the target stores it.
std::vector<std::uint8_t> bytes_of(const save_writer::byte_image& image) { return image.bytes(); }

// A league whose first `teams_with_players` teams have all their players in the files.
rostercard_fuzz::input league(int nl_count, int teams_with_players, bool damaged) {
    rostercard_fuzz::input in;
    std::vector<save_writer::team> al;
    std::vector<save_writer::team> nl;
    for (int t = 0; t < 14; ++t) {
        save_writer::team a;
        a.name = "AL team " + std::to_string(t);
        save_writer::team n;
        n.name = "NL team " + std::to_string(t);
        for (int k = 0; k < 14; ++k) {
            // Numbers are unique across teams and leagues: team t has pitchers from 100t to 100t +
            // 9 and batters from 100t + 50 to 100t + 63, with 5000 added for the NL. NL team 13
            // ends at 6363, well within 16 bits.
            a.batter_ids[k] = static_cast<std::int16_t>(100 * t + 50 + k);
            n.batter_ids[k] = static_cast<std::int16_t>(5000 + 100 * t + 50 + k);
        }
        for (int k = 0; k < 10; ++k) {
            a.pitcher_ids[k] = static_cast<std::int16_t>(100 * t + k);
            n.pitcher_ids[k] = static_cast<std::int16_t>(5000 + 100 * t + k);
        }
        al.push_back(a);
        if (t < nl_count) nl.push_back(n);
    }
    if (damaged) al[0].name = std::string(60, 'T');
    in.files[0] = bytes_of(save_writer::team_file(al, 14));
    in.files[1] = bytes_of(save_writer::team_file(nl, static_cast<unsigned>(nl_count)));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int l = 0; l < 2; ++l) {
        // Must match the offset used for the NL numbers in the team lists above, or the rosters
        // would point at no records.
        const int base = l == 0 ? 0 : 5000;
        for (int s = 0; s < 2; ++s) {
            const season when = s == 0 ? season::this_season : season::last_season;
            std::vector<save_writer::pitcher_record> pitchers;
            std::vector<save_writer::batter_record> batters;
            // Later teams still list player numbers, but no record in the statistics files carries
            // them.
            for (int t = 0; t < teams_with_players; ++t) {
                for (int k = 0; k < 10; ++k) {
                    auto p = save_writer::make_pitcher(static_cast<std::int16_t>(base + 100 * t + k), "Pitcher " + std::to_string(k));
                    p.wins = static_cast<std::int16_t>(k);
                    // Damaged pitchers alternate between NaN for odd k and minus infinity for even
                    // k, so one roster shows both.
                    p.era = damaged ? (k % 2 ? nan : -inf) : 3.25F;
                    p.ratio = damaged ? 3.0e38F : 1.1F;
                    p.innings = damaged ? (k % 2 ? inf : -1.5F) : 100.6667F;
                    p.fastball = p.trick = p.changeup = static_cast<std::int16_t>(k % 3 == 0 ? -1 : 0);
                    if (damaged) p.player_name = std::string(90, 'P');
                    pitchers.push_back(p);
                }
                for (int k = 0; k < 14; ++k) {
                    auto b = save_writer::make_batter(static_cast<std::int16_t>(base + 100 * t + 50 + k), "Batter " + std::to_string(k));
                    b.average = damaged ? (k % 2 ? nan : 1.0e30F) : 0.2745F;
                    b.slugging = damaged ? -0.5F : 0.45F;
                    // Sound grades stay within 0 to 2; damaged ones run from 32767 down to 32759,
                    // the top of the 16-bit range.
                    for (int g = 0; g < 9; ++g) b.fielding_grade[g] = static_cast<std::int16_t>(damaged ? 32767 - g : (g + k) % 3);
                    for (int e = 0; e < 10; ++e) b.errors_at[e] = static_cast<std::int16_t>(damaged ? 32767 : e);
                    if (damaged) b.player_name = std::string(80, 'B');
                    batters.push_back(b);
                }
            }
            // Follows file_names, where the season steps by two and the league by one: last
            // season's AL pitchers are 2 + 2 + 0 = 4, pitchers.oal, and last season's NL batters
            // are 6 + 2 + 1 = 9, batters.onl.
            in.files[2 + 2 * s + l] = bytes_of(save_writer::pitcher_file(when, pitchers));
            in.files[6 + 2 * s + l] = bytes_of(save_writer::batter_file(when, batters));
        }
    }
    return in;
}

bool write_seed(const std::filesystem::path& dir, const std::string& name, const rostercard_fuzz::input& in) {
    const std::vector<std::uint8_t> bytes = rostercard_fuzz::compose(in);
    return save_writer::write_file((dir / name).string(), bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_DIRECTORY [CORPUS_DIRECTORY]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    if (argc > 2) std::filesystem::create_directories(argv[2]);

    // Each league's seeds open a team of it; the AL ones are copied for the NL below.
    rostercard_fuzz::input sound = league(12, 2, false);
    // The second of the two teams that have player records.
    sound.team = 1;
    rostercard_fuzz::input expansion = league(14, 2, false);
    expansion.league = 1;
    // Team 13 exists in the NL only when it has 14 teams, and its players have no records, since
    // only the first two teams do.
    expansion.team = 13;
    rostercard_fuzz::input damaged = league(12, 1, true);
    rostercard_fuzz::input cut = league(12, 1, false);
    // Dereferencing without a check relies on league having filled all ten files.
    for (auto& file : cut.files) file->resize(file->size() * 2 / 3);  // files ending inside a record
    rostercard_fuzz::input missing = league(12, 1, false);
    // Takes away last season's AL pitchers, this season's AL batters and last season's NL batters,
    // so each league meets a different gap.
    missing.files[4].reset();
    missing.files[6].reset();
    missing.files[9].reset();
    // Pressed after the target's fixed key script, which ends with Escape.
    missing.extra_keys = {30, 77, 77, 28, 1, 77, 46, 32, 48, 1};
    // With no file set, compose writes ten missing marks and two zero bytes, 22 bytes in total.
    rostercard_fuzz::input no_teams;

    bool ok = write_seed(dir, "expansion", expansion) && write_seed(dir, "no_teams", no_teams);
    const struct {
        const char* name;
        rostercard_fuzz::input* seed;
    } both_leagues[] = {{"sound", &sound}, {"damaged", &damaged}, {"cut", &cut}, {"missing", &missing}};
    for (const auto& [name, seed] : both_leagues) {
        ok = ok && write_seed(dir, std::string(name) + "_al", *seed);
        // The pointer leads to the input itself, so the AL seed must be written before this
        // changes the league; the team number stays the same for both.
        seed->league = 1;
        ok = ok && write_seed(dir, std::string(name) + "_nl", *seed);
    }
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", dir.string().c_str());
    return ok ? 0 : 1;
}
