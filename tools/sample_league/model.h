// The invented league of the sample: its teams, their 14 batters and 10 pitchers, the players'
// names, ids, playing strengths and the qualities the statistics files record (good pitches,
// fielding grades), and the players of the statistics files who are on no roster. Everything
// follows from the seed. It simulates nothing and writes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sample_league {

inline constexpr int batters_per_team = 14;
inline constexpr int pitchers_per_team = 10;
inline constexpr int regulars = 9;       // batter slots 0-8 start: C, 1B, 2B, 3B, SS, LF, CF, RF, DH
inline constexpr int starting_pitchers = 5;  // pitcher slots 0-4 start in turn; 5-8 relieve, 9 closes
inline constexpr int closer_slot = 9;
inline constexpr int al = 0;
inline constexpr int nl = 1;
// The longest team name: four of them, each with its space, fill the tie-breaking series line from
// its column 12 to the end of the screen row (and the box score's 20-byte field has room to spare).
inline constexpr int longest_team_name = 16;
// The longest player name that fits the box score's 30-byte name fields with its NUL.
inline constexpr int longest_player_name = 29;

// Position numbers, as the statistics files count them.
enum position : int {
    pitcher_position = 1, catcher = 2, first_base = 3, second_base = 4, third_base = 5,
    shortstop = 6, left_field = 7, center_field = 8, right_field = 9, designated_hitter = 10
};

struct batter {
    std::int16_t id = 0;
    std::string name;
    int position = catcher;  // where he plays when he starts
    bool regular = false;
    // Chances per plate appearance against an average pitcher.
    double strikeout = 0, walk = 0, hit_by_pitch = 0, single = 0, double_hit = 0, triple = 0, home_run = 0;
    double speed = 0;          // 0 to 1: how often he runs and takes the extra base
    double steal_success = 0;  // chance that a steal attempt succeeds
    double error_factor = 1;   // multiplies the chance of an error on a ball hit to him
    std::array<int, 9> fielding_grade{};  // pitcher, catcher, first ... right: 1 good, 2-3 very good
    int bats = 0;     // 1 left, 2 right, 3 both
    int throws = 0;   // 1 left, 2 right
    int age = 0;
    // A rough worth at the plate, used to set the batting order and to pick pinch hitters.
    double value() const;
};

struct pitcher {
    std::int16_t id = 0;
    std::string name;
    // Multipliers of the batter's chances: below 1 is better for the pitcher.
    double strikeout = 1, walk = 1, hit = 1, home_run = 1;
    double wild_pitch = 0;  // chance per plate appearance with runners on
    int stamina = 0;        // batters he faces on a normal day
    bool fastball = false, curveball = false, slider = false, trick = false, changeup = false;
    int throws = 0;  // 1 left, 2 right
    int age = 0;
};

struct team {
    std::string name;
    int league = al;
    int index = 0;  // position in its league's team file
    std::array<batter, batters_per_team> batters;
    std::array<pitcher, pitchers_per_team> pitchers;
    std::array<int, regulars> batting_order{};  // batter slots 0-8 in the order they bat
};

struct league_setup {
    std::uint64_t seed = 1;
    int nl_teams = 14;  // 12 or 14
};

struct world {
    league_setup setup;
    std::vector<team> teams[2];  // [al], [nl]: East first, then West
    std::vector<std::int16_t> free_ids;  // the ids no roster uses, in the order extras take them
    std::vector<std::string> roster_names;  // sorted: the names extras must not take
    int division_size(int league) const { return static_cast<int>(teams[league].size()) / 2; }
};

// The whole league for a seed: team names, rosters, ids and strengths. Names and ids are unique
// across the league.
world build_world(const league_setup& setup);

// The players of a statistics file who are on no roster, the same set in both seasons' files of
// one league and kind: extra_batter(w, league, i) for i = 0, 1, ... Their ids differ from every
// roster id, and from each other within a file.
batter extra_batter(const world& w, int league, int i);
pitcher extra_pitcher(const world& w, int league, int i);
// How many extra players a statistics file can hold with ids of their own.
int most_extra_players();

}  // namespace sample_league
