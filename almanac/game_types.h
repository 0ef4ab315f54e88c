// What each game of the box score file is: a game of the regular season, of a division's
// tie-breaking series, of a league's playoff or of the World Series, told from the box scores and
// the standings records alone, so that the website and the exports say the same.
//
// A team's regular season is the games its standings record counts (its wins and losses). The
// games are taken in file order: a game is of the postseason once both its teams have played
// their regular season's decided games, and then its teams say which series it belongs to: two
// teams of one division play that division's tie-breaking series, two divisions of one league its
// playoff, the two leagues the World Series. A game of a team the records do not hold (a name no
// team file has, a division whose records cannot be read) is of the regular season.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "almanac/league_model.h"

namespace almanac {

enum class game_type : std::uint8_t { regular, tie_break, playoff, world_series };

// The type as the CSV and the database give it: "regular", "tie-break", "playoff", "world-series".
const char* game_type_code(game_type type);

// The series of the postseason: 0-3 the tie-breaking series of a division (menu order), 4 and 5
// the AL's and NL's playoff, 6 the World Series.
inline constexpr int series_count = 7;
inline constexpr int world_series_id = 6;
inline int playoff_series_id(int league) { return 4 + league; }

struct game_class {
    game_type type = game_type::regular;
    int series = -1;       // of the postseason; -1 for the regular season
    int series_game = 0;   // the game's number in its series, from 1
    int wins[2] = {0, 0};  // the away and home teams' wins in the series after this game
};

// The key a box score names a team by: the first 20 characters of its name field.
std::string box_score_key(const char* name_field);

// Whether the standings of division `d` (0-3) are known as the standings viewer loads them: the
// team files of its league (the NL's only after the AL's) and every records file up to its own.
bool division_loaded(const league_model& m, int d);

class game_classifier {
public:
    explicit game_classifier(const league_model& m);
    // The next game of the file, in file order.
    game_class next(const box_score& game);

private:
    struct team_season {
        int league = 0, division = 0;
        int season = 0;   // decided games of its regular season, from its standings record
        int decided = 0;  // decided games so far in the box scores
    };
    int team_of(const char* name_field);

    std::unordered_map<std::string, int> by_key_;  // the box score key of a team with a standings record
    std::unordered_map<std::string, int> unknown_; // names seen that have none, so they are looked up once
    std::vector<team_season> teams_;
    int series_games_[series_count] = {};
    std::unordered_map<int, int> series_wins_[series_count];  // by team
};

}  // namespace almanac
