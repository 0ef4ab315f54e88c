// The players of the league website: which record stands for a player's id (the player viewer's
// lookups), the rows and columns his figures are shown in on the team pages and his own page, the
// link to his page from any other page, and the names of the box score lines matched to the
// rosters. The player pages themselves and their A-Z index are written here too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "almanac/league_model.h"
#include "almanac/site/players_list.h"
#include "almanac/site/state.h"
#include "savefile/rules.h"

namespace almanac::site {

// ---- A player's records ----------------------------------------------------------------------------

// slot_player, batter_of, pitcher_of, player_name_utf8 and player_label (players_list.h): which
// records stand for a player's id, and his name.
// The same for any player by his reference.
std::string player_label(const league_model& m, const player_ref& p);

// A word list of screen/player_words.h as UTF-8 text, without its last space: this season's good
// pitches of a pitcher, the positions a batter is graded good (or very good) at.
std::string pitch_words(const pqual& q);
std::string grade_words(const bqual& q, bool very_good);

// ---- The rows of a season ---------------------------------------------------------------------------

inline constexpr int batter_columns = 19;
inline constexpr int pitcher_columns = 19;
// The header of each column; the first, the row header's, is "Batter" or "Pitcher".
extern const char* const batter_headers[batter_columns];
extern const char* const pitcher_headers[pitcher_columns];

// A season's batting or pitching figures as one row, after a row header given as HTML (a name,
// linked or not, or a season). The pitcher's row is left open for the columns that follow.
void batter_row(std::string& page, std::string_view header_html, const bstat& b);
void pitcher_row(std::string& page, std::string_view header_html, const pstat& p);
// A row with the row header and one cell over the other columns saying why there are no figures.
void not_found_row(std::string& page, std::string_view header_html, std::size_t columns, const char* what);
const char* missing_text(bool this_season);  // "not in this season's statistics file"

// Fielding: games and errors at each position, in the order of the batter page (the designated
// hitter makes no errors): the header cells after the row header's, and one season's cells.
void fielding_headers(std::string& page);
void fielding_cells(std::string& page, const bstat& b);

// A box score's pitching line after its name, as the box score page and the game log show it: the
// decision mark, the line's ERA, innings, runs, earned runs, hits, walks and strikeouts.
void pitching_line_cells(std::string& page, savefile::decision decision, float ip, unsigned char r, unsigned char er,
                         unsigned char h, unsigned char bb, unsigned char so);

// ---- Links to a player ------------------------------------------------------------------------------

// Whether the player has a page, and the team of his league whose roster holds him (the first
// one; -1 for none). Known from begin() on.
bool has_player_page(const site_state& st, const player_ref& p);
int team_of_player(const site_state& st, const player_ref& p);

// `name` (UTF-8) as a link to the player's page, from a page `root` below the top ("" or "../").
// Safe on any thread once the box scores are read (it reads nothing of the run's state).
void player_link_html(std::string& page, std::string_view root, const player_ref& p, std::string_view name);
// The same where he has a page, plain text where he has none (an id no statistics file holds).
void player_name_html(std::string& page, const site_state& st, std::string_view root, const player_ref& p, std::string_view name);
std::string player_name_link(const site_state& st, std::string_view root, const player_ref& p, std::string_view name);
// A box score line's name, linked where the line was matched to a player (game_page_job's
// batting_players and pitching_players): from a box score page, root "../".
void line_name_html(std::string& page, std::string_view root, const line_player& player, const char* name_field);

// ---- Box score lines --------------------------------------------------------------------------------

// Sets up what the pages of the players need: who has a page, each one's team, and the names of
// every roster for the box score lines (after the league teams are in st.teams).
void set_up_players(site_state& st);

// The player a box score line of team `team_slot` (an index of st.teams) names, by its 30-character
// name field: the one player of that team's roster whose stored name starts with the same 30
// characters, a batter for a batting line and a pitcher for a pitching line before the other kind
// (a pitcher's batting line, a batter who pitched). Nullptr when the team has no roster, or no
// player or more than one of the kind first tried (or then of the other kind) has the name.
const player_ref* box_line_player(const site_state& st, int team_slot, const char* name_field, bool pitching);

// The box score's lines matched to their players, each one's figures put in his game log, and the
// lines left unlinked counted; the links of the lines set in the page's job.
void log_game(site_state& st, const box_score& game, std::int64_t n, const int (&team)[2], game_page_job& job);

// ---- The pages ----------------------------------------------------------------------------------------

// Every player page, on `threads` threads (1: this one), then players/index.html. False when the
// sink failed or a quit signal came.
bool write_players(site_sink& out, const site_state& st, unsigned threads);
// One player's page, as HTML in `page`.
void player_page_html(std::string& page, const site_state& st, const player_ref& p);

}  // namespace almanac::site
