// The postseason in words, as the standings viewer says it on the screen and on paper and the
// website gives it: for each division's tie-breaking series the teams eliminated and remaining in
// lines of at most four names, and the sentences of the league playoffs and of the World Series.
// Every line is built into a text of the caller's (the viewer's tempstr, 100 bytes), in which only
// the team names are cut when the whole would not fit, so every output says the same words.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "league/teams.h"
#include "savefile/layouts.h"

// ---- Texts from pieces --------------------------------------------------------------------------

// The room the standings viewer builds a line in (its tempstr), which the other outputs give
// their lines too, so that names are cut alike.
inline constexpr std::size_t postseason_line_size = 100;

// Where a line is built: `size` bytes, so at most size - 1 characters.
struct text_room {
    char* text;
    std::size_t size;
};

// A text is built from pieces, some of them team names. When the whole would not fit, the names
// (and only they) are cut to an equal length that makes it fit, so every name stays recognisable
// and nothing of the fixed words is lost.
struct piece {
    const char* text;
    bool is_name;
};
void build_text(text_room out, const piece* pieces, std::size_t count);
void build_text(text_room out, std::initializer_list<piece> pieces);

// ---- Tie-breaking series ------------------------------------------------------------------------

// "AL EAST Special Tie-Breaking Series:", the heading of a division's block.
struct heading_text {
    char text[48];
};
heading_text tie_breaking_heading(const char* division_heading);

// The sentence of a division without a series: its league's season is not yet finished, or it
// is and no tie-breaking games were needed.
const char* no_series_sentence(const playoff& league);

// The league indices of one list of a block (eliminated or remaining), at most seven.
struct team_list {
    int count;
    unsigned teams[division_size_max > tied_teams_max ? division_size_max : tied_teams_max];
};

// A division's place in its league: `half` 0 East, 1 West, of `size` (6 or 7) teams.
struct division_place {
    int half;
    int size;
};

// Every team of the division with its mark set, in division order.
team_list eliminated_teams(const special_series& series, division_place division);
// The tied teams without the mark, in the order of tied_teams (only a num_tied of up to 7 is
// looked at). A tied team outside the division has no mark here to look at and stays listed.
team_list remaining_teams(const special_series& series, division_place division);

// A list is written in lines of at most four names: the first four, then the rest.
int name_line_count(const team_list& list);
// Builds line `line` of the list, each name followed by one space; names are cut only where four
// of them would not fit the text.
void build_name_line(text_room out, const team_list& list, int line, const league_view& league);

// ---- League playoffs and World Series -----------------------------------------------------------

extern const char* const season_not_over;         // "The regular season is not over yet."
extern const char* const playoffs_not_completed;  // "The playoffs have not been completed yet."

// Line `line` (0 or 1) of a league's playoff sentence, once the league's season is over: the
// series under way (tied, or one side leading) until both playoffs are over, then who beat whom.
// Counts of games of 10 or more are written in digits.
void build_series_line(text_room out, int line, const record* series, const league_view& league, bool playoffs_over);

// Line `line` (0 or 1) of the World Series sentence, once the playoffs are over; the teams'
// leagues are their records' league bytes (0 the AL, anything else the NL). There is no sentence
// for a finished series: the team ahead is "beating" the other.
void build_world_series_line(text_room out, int line, const ws_record* teams, const league_view& al,
                             const league_view& nl);
