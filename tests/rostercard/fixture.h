// What the rostercard tests share: a fixture that starts the scripted PC on a fresh save
// directory with every program global back to zero, and small builders of teams and players.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/league.h"
#include "pc/script.h"
#include "rostercard/players.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/team_file.h"

namespace rostercard_test {

using save_writer::batter_record;
using save_writer::pitcher_record;
using save_writer::season;

// Player ids of team t of a league: pitchers id_base + 100 t + k (k 1-10), batters + 50.
inline std::int16_t pitcher_id(int base, int team, int slot) { return static_cast<std::int16_t>(base + 100 * team + slot); }
inline std::int16_t batter_id(int base, int team, int slot) { return static_cast<std::int16_t>(base + 100 * team + 50 + slot); }

inline std::vector<save_writer::team> teams_of(int count, const std::string& prefix, int id_base) {
    std::vector<save_writer::team> teams;
    for (int t = 0; t < count; ++t) {
        save_writer::team team;
        team.name = prefix + " Team " + std::to_string(t);
        for (int k = 1; k <= 14; ++k) team.batter_ids[k - 1] = batter_id(id_base, t, k);
        for (int k = 1; k <= 10; ++k) team.pitcher_ids[k - 1] = pitcher_id(id_base, t, k);
        teams.push_back(team);
    }
    return teams;
}

class RostercardTest : public ::testing::Test {
protected:
    static constexpr int al_base = 1000;
    static constexpr int nl_base = 5000;

    void SetUp() override {
        reset_rostercard_globals();
        pc::script::set_directory(dir.root());
    }

    // Both team files: 14 AL teams, and 12 or 14 NL teams.
    void write_teams(int nl_count) {
        dir.write("al_teams.sav", save_writer::team_file(teams_of(14, "AL", al_base), 14));
        dir.write("nl_teams.sav", save_writer::team_file(teams_of(nl_count, "NL", nl_base), static_cast<unsigned>(nl_count)));
    }

    // All eight statistics files, every player of every team in them, each distinguishable: the
    // names say league, season, team and slot; the figures grow with the slot.
    void write_players(int nl_count) {
        for (int l = 0; l < 2; ++l) {
            const auto lg = l == 0 ? save_writer::league::al : save_writer::league::nl;
            const int base = l == 0 ? al_base : nl_base;
            const int count = l == 0 ? 14 : nl_count;
            for (season s : {season::this_season, season::last_season}) {
                std::vector<pitcher_record> pitchers;
                std::vector<batter_record> batters;
                for (int t = 0; t < count; ++t) {
                    for (int k = 1; k <= 10; ++k) pitchers.push_back(sample_pitcher(pitcher_id(base, t, k), l, s, t, k));
                    for (int k = 1; k <= 14; ++k) batters.push_back(sample_batter(batter_id(base, t, k), l, s, t, k));
                }
                dir.write(save_writer::pitcher_file_name(s, lg), save_writer::pitcher_file(s, pitchers));
                dir.write(save_writer::batter_file_name(s, lg), save_writer::batter_file(s, batters));
            }
        }
    }

    static std::string player_label(const char* kind, int league, season s, int team, int slot) {
        return std::string(league == 0 ? "AL " : "NL ") + (s == season::this_season ? "new " : "old ") + kind + " " +
               std::to_string(team) + "/" + std::to_string(slot);
    }
    static pitcher_record sample_pitcher(std::int16_t id, int league, season s, int team, int slot) {
        pitcher_record p = save_writer::make_pitcher(id, player_label("pitcher", league, s, team, slot));
        p.wins = static_cast<std::int16_t>(slot + (s == season::last_season ? 20 : 0));
        p.losses = static_cast<std::int16_t>(team);
        p.innings = static_cast<float>(slot) + 0.6667F;
        p.fastball = static_cast<std::int16_t>(slot % 2);
        return p;
    }
    static batter_record sample_batter(std::int16_t id, int league, season s, int team, int slot) {
        batter_record b = save_writer::make_batter(id, player_label("batter", league, s, team, slot));
        b.games = static_cast<std::int16_t>(100 + slot + (s == season::last_season ? 20 : 0));
        b.at_bats = static_cast<std::int16_t>(team);
        b.average = 0.25F;
        b.fielding_grade[1] = static_cast<std::int16_t>(slot % 3);
        return b;
    }

    test_support::save_dir dir;
    pc::script::session script;
};

// How often `needle` occurs in `haystack`.
inline int occurrences(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace rostercard_test
