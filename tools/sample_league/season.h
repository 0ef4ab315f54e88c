// A season of the sample league: the schedule, every game played through the game simulation,
// the standings, the players' season totals, and the postseason up to the stage asked for. The
// box scores are handed to a sink one at a time, in the order the games were played, so a season
// of any length runs in bounded memory. It writes no file itself.
//
// The regular season is played twice over. The first time only the results are kept; from them a
// division whose race was closest is brought to a tie at the top by turning a few games between
// its leaders and other clubs the other way (each is replayed until it goes that way; the box
// score is still an ordinary simulated game). The second time every game is played again from
// the same random streams, so all the other games come out exactly as before, and the box scores
// go to the sink.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/sample_league/game.h"
#include "tools/sample_league/model.h"

namespace sample_league {

enum class stage { mid_season, season_over, world_series };

struct batter_totals {
    long games = 0, at_bats = 0, runs = 0, hits = 0, doubles = 0, triples = 0, home_runs = 0, rbi = 0;
    long sacrifice_hits = 0, sacrifice_flies = 0, hit_by_pitch = 0, walks = 0, strikeouts = 0;
    long stolen_bases = 0, caught_stealing = 0;
    std::array<long, 11> games_at{};   // by position number
    std::array<long, 10> errors_at{};  // by position number
};

struct pitcher_totals {
    long games = 0, starts = 0, complete_games = 0, shutouts = 0, wins = 0, losses = 0, saves = 0;
    long outs = 0, hits = 0, runs = 0, earned_runs = 0, home_runs = 0, hit_batsmen = 0, walks = 0;
    long strikeouts = 0, wild_pitches = 0;
};

struct team_totals {
    std::array<batter_totals, batters_per_team> batters{};
    std::array<pitcher_totals, pitchers_per_team> pitchers{};
};

struct won_lost {
    long wins = 0, losses = 0;
};

struct division_outcome {
    bool tie_breaking = false;
    std::vector<int> tied;               // league indexes of the tied teams, in the order they play
    std::array<bool, 7> eliminated{};    // by division position
    int winner = -1;                     // league index; -1 while it is not settled
};

struct league_outcome {
    bool season_over = false;
    std::array<division_outcome, 2> division{};  // East, West
    // The league playoff: the two division winners (East first) and their wins so far. Zero
    // while it has not begun.
    std::array<int, 2> playoff_team{};
    std::array<int, 2> playoff_wins{};
    int champion = -1;
};

struct world_series_outcome {
    bool playoffs_over = false;
    std::array<int, 2> team{};    // league index: the AL champion first, then the NL champion
    std::array<int, 2> league{};  // al or nl
    std::array<int, 2> wins{};
};

struct season_plan {
    long games = 0;  // regular-season games played (all of them, or so far at mid-season)
    stage at = stage::world_series;
    std::uint64_t purpose = 0;  // which random streams: this season's and last season's differ
    bool regular_season_only = false;  // all the games, then nothing more (last season)
};

struct season_result {
    long regular_games = 0;
    long postseason_games = 0;
    std::vector<std::array<won_lost, 14>> standings;  // [league][league index]; regular season only
    std::vector<std::vector<team_totals>> totals;     // [league][league index]; regular season only
    std::array<league_outcome, 2> leagues{};
    world_series_outcome world_series{};
    // The division brought to a tie at the top (-1 when none was: at mid-season, and for last season).
    int tie_league = -1, tie_division = -1;
    long turned_games = 0;  // games that were played again for the other result
};

using box_sink = std::function<void(const game_box&)>;

// The number of regular-season games of a full season: 162 for every team.
long full_season_games(int nl_teams);

// Plays the season. Returns false, with a reason in error, when the games are too few to bring
// a division to a tie (only for the stages after the regular season).
bool play_season(const world& w, const season_plan& plan, const box_sink& sink, season_result& result,
                 std::string& error);

}  // namespace sample_league
