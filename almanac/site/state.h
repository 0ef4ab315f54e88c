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
#include "savefile/rules.h"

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

// A team's games as the box scores add them up: won, lost and tied, at home and away, runs scored
// and allowed, its last ten decided games and its streak. count_game moves a tally on by one game;
// the standings, a team page's header and its results tables all count with it.
struct team_tally {
    int wins = 0, losses = 0, ties = 0;
    int home_wins = 0, home_losses = 0, away_wins = 0, away_losses = 0;
    std::int64_t runs_scored = 0, runs_allowed = 0;
    int streak = 0;            // decided games in a row, won (above 0) or lost (below 0); a tie leaves it
    std::uint16_t recent = 0;  // the last ten decided games, a bit each (1: won), the latest lowest
    int recent_count = 0;      // how many of those there are, at most ten
};
void count_game(team_tally& t, const game_summary& g, int side);
int last_ten_wins(const team_tally& t);
// "45-36" (wins and losses the box scores counted, which no 16-bit counter bounds); "W3", "L1", or
// "" before the first decided game.
std::string won_lost_text(std::int64_t wins, std::int64_t losses);
std::string streak_text(const team_tally& t);

// A pitcher's decisions so far, counted from the box scores: in the regular season, or in the
// postseason for a game of the postseason.
struct decision_record {
    int wins = 0, losses = 0, saves = 0;
};

// A game of the postseason as the pages name it, worked out when the run takes the game.
struct postseason_game {
    std::int64_t number = 0;
    std::string title;     // "World Series, game 3: Tidemouth Terns at Marrow Tarpons"
    std::string label;     // "World Series, game 3"
    std::string standing;  // "Marrow Tarpons lead the series 2-1", "Series tied 1-1", ...
};

// The teams of one series of the postseason and each one's wins so far, in the order the
// postseason files list them (a division's tied teams) and then as they first play in it.
struct series_tally {
    bool teams_known = false;  // the postseason files name the series' teams
    std::vector<int> team;     // box teams
    std::vector<int> wins;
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
    // Each box score team's regular season, by its place in `teams` (count_tallies, once the
    // games are all read).
    std::vector<team_tally> tallies;
    // A pitcher's decisions up to the game read last, by his team's place in `teams` and his
    // 30-character name: [0] the regular season, [1] the postseason.
    std::unordered_map<std::string, decision_record> pitcher_decisions[2];
    game_classifier classify{m};
    race_state races[race_divisions];
    int team_games[2] = {-1, -1};  // the most games a team of the league has played; -1 unknown
    series_tally series[series_count];
    std::vector<postseason_game> postseason;  // in game order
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

// ---- Box score tallies (tallies.cpp) ----
// Every team's regular season as the box scores hold it, into st.tallies: one pass over the games.
void count_tallies(site_state& st);
// The tally of a team of a league file, nullptr when no box score names it.
const team_tally* tally_of_team(const site_state& st, int league, int index);

// ---- Box scores (games.cpp) ----
// A decision of a game's pitching line, with the pitcher's record up to and including the game.
struct game_decision {
    savefile::decision decision = savefile::decision::none;
    int side = 0, line = 0;
    decision_record record;
};

// One box score page to make: the game and what its page needs of the run's state, which
// take_game works out (and moves on: the teams' games, the races, the pitchers' decisions) game
// by game in order, so that the page itself (game_page_html) can be made on any thread.
struct game_page_job {
    box_score game;
    std::int64_t number = 0;
    std::string names[2];
    std::string team_links[2];  // each team's name, a link to its page where it has one
    std::vector<game_decision> decisions;  // in the order of the lines, away side first
    std::string title;          // the page's title: the game's number, or what it is in the postseason
    std::string standing;       // of its series after the game; "" for the regular season
    // The player each listed line names, where one was found (box_line_player).
    line_player batting_players[2][box_batter_lines];
    line_player pitching_players[2][box_pitcher_lines];
};
game_page_job take_game(site_state& st, const box_score& game, std::int64_t n);
void game_page_html(std::string& page, const game_page_job& job, std::int64_t total);
// Both, and the page written.
bool write_game(site_sink& out, site_state& st, const box_score& game, std::int64_t n);
bool write_game_index(site_sink& out, site_state& st);
// A list of games with their scores, linked through `to_games` ("" or "../games/"): the regular
// season's, then the postseason's apart under a heading of their own.
// The name of team `slot` of st.teams, a link to its page from a page `root` below the top where
// it has one.
void team_link_html(std::string& page, const site_state& st, int slot, std::string_view root);
// A list of games with their scores, linked through `to_games` ("" or "../games/").
void game_list(std::string& page, const site_state& st, const std::vector<std::int64_t>& games, std::string_view to_games);

// ---- Teams and leaders (teams.cpp) ----
bool write_teams(site_sink& out, site_state& st);
bool write_leaders(site_sink& out, site_state& st);

// ---- The postseason named (postseason.cpp) ----
// "AL East tie-breaking series", "AL playoff", "NL playoff", "World Series".
std::string series_name(int series);
// The teams of each division's tie-breaking series as the postseason files name them.
void set_up_series(site_state& st);
// What game `n` is, given its summary (already added to st.games), and where its series stands
// after it: the one wording of the game pages, the games index and the postseason page. Returns
// nullptr for a game of the regular season.
const postseason_game* name_game(site_state& st, const game_summary& g, const std::string (&names)[2], std::int64_t n);
// The postseason game of number `n`, or nullptr.
const postseason_game* postseason_game_of(const site_state& st, std::int64_t n);
// The postseason games among `games`, each named, with its score and its series after it.
void postseason_list(std::string& page, const site_state& st, const std::vector<std::int64_t>& games, std::string_view to_games);
bool write_postseason(site_sink& out, site_state& st);

// ---- Standings, races, postseason (home.cpp) ----
// "AL EAST" as "AL East", for headings and running text: the league's letters, then each word
// with a capital first; and the league (0 AL, 1 NL) of division `d`.
std::string division_title(int d);
int league_of(int d);
// The postseason's sentences of series `series` (0-3 a division's tie-breaking series, 4 and 5
// the AL's and NL's playoff, 6 the World Series), as the home page gives them.
void postseason_sentences(std::string& page, const site_state& st, int series);
// What the standings need of the records, and the races set up from them.
void count_team_games(site_state& st);
void set_up_races(site_state& st);
// After game `number`, the races of its teams' divisions move on.
void race_step(site_state& st, const game_summary& g, std::int64_t number);
bool write_home(site_sink& out, site_state& st);

}  // namespace almanac::site
