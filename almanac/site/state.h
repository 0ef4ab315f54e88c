// What the website's writers share while the site is written: the league model, which save files
// the viewers could load, the teams as the box scores name them, a summary of every game, and the
// pennant races. The figures and rules come from screen/, savefile/ and league/, as the viewers'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "almanac/game_types.h"
#include "almanac/league_model.h"
#include "almanac/site/race_chart.h"
#include "almanac/site/site.h"
#include "league/divisions.h"

namespace almanac::site {

inline constexpr int race_divisions = division_count;
inline constexpr int race_teams_max = division_size_max;

// What the viewers could load, for the parts of the site that need it.
struct loaded {
    bool teams[2] = {false, false};
    bool division[race_divisions] = {};
    bool postseason = false;
    bool new_batters[2] = {}, new_pitchers[2] = {}, old_batters[2] = {}, old_pitchers[2] = {};
    bool box_scores = false;
    bool any_missing = false;
    std::vector<savefile::file_id> missing;  // in the order they were looked for
    std::string teams_missing[2];  // why a league's teams could not be loaded ("basesave/al_teams.sav cannot be opened")
};

// A team as the box scores name it: the teams of the league files first, any other name the box
// scores hold after them in the order they first appear.
struct box_team {
    std::string name;  // UTF-8
    int league = -1;   // -1: a name no league file holds
    int index = -1;
    int division = -1, position = -1;  // its place in a division's records, for the race charts
    int roster = -1;                    // its roster's names (site_state::rosters), for a league team
    std::vector<std::int64_t> games;
};

struct game_summary {
    int team[2];
    unsigned char runs[2];
    game_class kind;  // regular season, or which series of the postseason
};

// A division's race: its teams' won-lost records as the box scores add them up, game by game.
struct race_state {
    bool drawn = false;     // the division's records and teams are loaded
    bool overflow = false;  // a team's wins or losses passed what a standings record holds
    std::int64_t ends_at = 0;
    int count = 0;
    int team[race_teams_max] = {};
    int wins[race_teams_max] = {};
    int losses[race_teams_max] = {};
    int season[race_teams_max] = {};  // the games of the team's standings record: its regular season
    std::int64_t last_game = 0;       // the last game the race counted
    std::vector<race_line> lines;
};

// ---- Players ----

// A player of a league's statistics files: a batter or a pitcher of the AL (0) or NL (1), by the
// id the files and rosters carry. A player's page is named by his id as an unsigned 16-bit number,
// so every id, a negative one of a damaged file too, has its own name.
enum class player_kind { batter, pitcher };
struct player_ref {
    int league = 0;
    player_kind kind = player_kind::batter;
    std::int16_t id = 0;
    friend bool operator==(const player_ref&, const player_ref&) = default;
};

// One line of a player's game log: the game, his team's side in it and his figures as the box
// score holds them; a game past what 32 bits count is not logged. Kept small: a long season of
// a big league has millions of lines.
struct batting_log_line {
    std::uint32_t game;
    unsigned char side;
    unsigned char ab, r, h, rbi, hr, doubles, triples, sb, e;
};
struct pitching_log_line {
    std::uint32_t game;
    float ip;
    unsigned char side;
    unsigned char decision;  // savefile::decision, as the box score page reads the line's flags
    unsigned char r, er, h, bb, so;
};

// A player on a roster of a league team: the lines of the box scores matched to him, in game order.
struct player_log {
    player_ref ref;
    std::vector<batting_log_line> batting;
    std::vector<pitching_log_line> pitching;
};

// The names of a team's roster as its box score lines give them (the first 30 characters of the
// stored name), for its batters [0] and pitchers [1]: the player's index in site_state::logs, or
// -1 for a name that more than one player of the kind has.
struct roster_names {
    std::unordered_map<std::string_view, int> by_kind[2];
};

// Which player of a box score line: none (the line is not linked) or the one its name matched.
struct line_player {
    bool linked = false;
    player_ref ref;
};

struct site_state {
    explicit site_state(const league_model& model) : m(model) {}
    const league_model& m;
    loaded files;
    bool incomplete = false;  // a save file is missing, or the box scores are cut short
    std::vector<box_team> teams;
    std::unordered_map<std::string, int> team_by_key;
    std::vector<game_summary> games;
    game_classifier classify{m};
    race_state races[race_divisions];
    int team_games[2] = {-1, -1};  // the most games a team of the league has played; -1 unknown
    // Players (players.cpp): every player with a page in league, kind and id order; per league,
    // kind and id (as unsigned 16 bits) -2 for no page, -1 for a page and no roster, else the
    // first team whose roster holds him; the rosters' names and the game logs of their players.
    std::vector<player_ref> players;
    std::vector<std::int8_t> player_team[2][2];
    std::vector<roster_names> rosters;
    std::vector<player_log> logs;
    std::unordered_map<std::uint32_t, int> log_by_ref;  // a rostered player's index in logs, by player_key
    std::int64_t box_lines = 0;       // the box score lines listed
    std::int64_t unlinked_lines = 0;  // those no player of their team's roster was found for
    std::string page;              // the page being built, kept for its capacity
};

// ---- Names and places (site.cpp) ----
const char* league_code(int league);  // "al", "nl"
const char* league_name(int league);  // "American League"
std::string team_utf8(const teamstruct& t);
std::string team_page(int league, int index);  // "al-0.html", below teams/
std::string game_page(std::int64_t n);         // "12.html", below games/

std::string player_page(const player_ref& p);  // "al-b-123.html", "nl-p-65535.html", below players/
// A player as one number, for maps.
inline std::uint32_t player_key(const player_ref& p) {
    return static_cast<std::uint32_t>(p.league) << 17 | (p.kind == player_kind::batter ? 0U : 1U) << 16 | static_cast<std::uint16_t>(p.id);
}

// ---- Box scores (games.cpp) ----
// One box score page to make: the game and what its page needs of the run's state, which
// take_game works out (and moves on: the teams' games, the races) game by game in order, so that
// the page itself (game_page_html) can be made on any thread.
struct game_page_job {
    box_score game;
    std::int64_t number = 0;
    std::string names[2];
    std::string team_links[2];  // each team's name, a link to its page where it has one
    // The player each listed line names, where one was found (box_line_player).
    line_player batting_players[2][box_batter_lines];
    line_player pitching_players[2][box_pitcher_lines];
};
game_page_job take_game(site_state& st, const box_score& game, std::int64_t n);
void game_page_html(std::string& page, const game_page_job& job, std::int64_t total);
// Both, and the page written.
bool write_game(site_sink& out, site_state& st, const box_score& game, std::int64_t n);
bool write_game_index(site_sink& out, site_state& st);
// The name of team `slot` of st.teams, a link to its page from a page `root` below the top where
// it has one.
void team_link_html(std::string& page, const site_state& st, int slot, std::string_view root);
// A list of games with their scores, linked through `to_games` ("" or "../games/").
void game_list(std::string& page, const site_state& st, const std::vector<std::int64_t>& games, std::string_view to_games);

// ---- Teams and leaders (teams.cpp) ----
bool write_teams(site_sink& out, site_state& st);
bool write_leaders(site_sink& out, site_state& st);

// ---- Standings, races, postseason (home.cpp) ----
// What the standings need of the records, and the races set up from them.
void count_team_games(site_state& st);
void set_up_races(site_state& st);
// After game `number`, the races of its teams' divisions move on.
void race_step(site_state& st, const game_summary& g, std::int64_t number);
bool write_home(site_sink& out, site_state& st);

}  // namespace almanac::site
