// One game, simulated plate appearance by plate appearance: lineups with rest days, pinch
// hitters, stolen bases, wild pitches, errors, sacrifices, pitching changes, extra innings up to
// the 49th, walk-offs; and the box score that comes out of it, with the decisions (win, loss,
// save) credited by the usual rules. The lines hold more than a box score prints (walks,
// strikeouts, sacrifices ...) so the season totals can be added up from the same games. It knows
// nothing of files or of the schedule.
#pragma once

#include <array>
#include <cstdint>

#include "tools/sample_league/model.h"

namespace sample_league {

inline constexpr int most_innings = 49;

struct batting_line {
    int slot = 0;  // batter slot 0-13 of his team
    int spot = 0;  // batting order spot 0-8
    int position = 0;  // the position he played (designated_hitter for the DH)
    int ab = 0, r = 0, h = 0, rbi = 0, doubles = 0, triples = 0, hr = 0, sb = 0, e = 0;
    int walks = 0, strikeouts = 0, sacrifice_hits = 0, sacrifice_flies = 0, hit_by_pitch = 0, caught_stealing = 0;
};

struct pitching_line {
    int slot = 0;  // pitcher slot 0-9 of his team
    int outs = 0, batters_faced = 0, h = 0, r = 0, er = 0, bb = 0, so = 0, hr = 0, hit_batsmen = 0, wild_pitches = 0;
    bool win = false, loss = false, save = false;
    int entry_lead = 0;  // his team's lead (runs) when he came in
};

struct team_box {
    const team* club = nullptr;
    int batters = 0;   // lines used, in box score order: batting order, each sub after the man he replaced
    std::array<batting_line, batters_per_team> batting{};
    int pitchers = 0;  // lines used, in the order they pitched
    std::array<pitching_line, pitchers_per_team> pitching{};
    int runs = 0, hits = 0, errors = 0;
};

struct game_box {
    team_box side[2];  // 0 the visitors, 1 the home team
    std::array<std::array<int, 2>, most_innings + 1> innings{};  // runs by inning 1-49, [n][side]
    int innings_played = 0;  // 9 or more
    int winner = 0;          // the side that won
    int attempts = 0;        // plays it took (see play_game)
};

struct game_setup {
    const team* away = nullptr;
    const team* home = nullptr;
    int away_starter = 0;  // pitcher slots 0-4
    int home_starter = 0;
    // Which random stream the game uses: the same three numbers replay the same game.
    std::uint64_t seed = 0, purpose = 0, index = 0;
};

// Plays the game and fills box. With wanted -1 the first play that has a winner counts (a game
// still tied after 49 innings is played again); with wanted 0 or 1 the game is played again
// until that side wins. Play k of a game always goes the same way, so the first play of a game
// played for a result is the game as it went without one.
void play_game(const game_setup& setup, int wanted, game_box& box);

}  // namespace sample_league
