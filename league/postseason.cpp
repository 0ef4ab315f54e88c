/*
 * Puts tie-breaking series, league playoffs and the World Series into words. Apart from the
 * heading and the fixed sentences, each line is a row of pieces handed to build_text, which
 * settles how far names must shrink before it writes anything. Tie-breaking teams are first
 * collected as league indices in a team_list, which name_line_count and build_name_line then turn
 * into lines. Playoff and World Series sentences span two lines, and each call builds one of them
 * afresh from the records.
 */
#include "league/postseason.h"

#include <cstdio>
#include <cstring>

// ---- Texts from pieces --------------------------------------------------------------------------

void build_text(text_room out, const piece* pieces, std::size_t count) {
    // There is no byte even for the NUL, and size - 1 below would wrap to a huge room.
    if (out.size == 0) return;
    std::size_t fixed = 0;
    std::size_t names = 0;
    std::size_t name_count = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = std::strlen(pieces[i].text);
        if (pieces[i].is_name) {
            names += length;
            ++name_count;
        } else {
            fixed += length;
        }
    }
    const std::size_t room = out.size - 1;
    int cap = team_name_size;
    // One cap serves all names and rounds down, so the total cannot pass room. With size 100, "The
    // " and " are beating the " take 21 of 99 characters, so two 46-character names get (99 - 21)
    // / 2 = 39 each. Testing fixed against room first keeps the unsigned subtraction from
    // wrapping.
    if (fixed + names > room && name_count > 0) cap = fixed >= room ? 0 : static_cast<int>((room - fixed) / name_count);

    std::size_t used = 0;
    out.text[0] = '\0';
    // snprintf returns the length it wanted, so after a cut used can pass out.size; the test
    // against room ends the loop before out.size - used could wrap.
    for (std::size_t i = 0; i < count && used < room; ++i) {
        const piece& p = pieces[i];
        const int written = p.is_name ? std::snprintf(out.text + used, out.size - used, "%.*s", cap, p.text)
                                      : std::snprintf(out.text + used, out.size - used, "%s", p.text);
        if (written > 0) used += static_cast<std::size_t>(written);  // past room only when snprintf has cut it
    }
}

void build_text(text_room out, std::initializer_list<piece> pieces) { build_text(out, pieces.begin(), pieces.size()); }

// ---- Tie-breaking series ------------------------------------------------------------------------

namespace {

constexpr int names_per_line = 4;

int line_start(int line) { return line * names_per_line; }
int line_end(const team_list& list, int line) {
    return line == 0 ? (list.count < names_per_line ? list.count : names_per_line) : list.count;
}

// East teams hold a league's first indices and West teams follow, so the West starts at 7 with
// divisions of seven and at 6 with divisions of six.
int first_team(division_place division) { return division.half != 0 ? division.size : 0; }

}  // namespace

heading_text tie_breaking_heading(const char* division_heading) {
    heading_text t{};
    std::snprintf(t.text, sizeof t.text, "%s Special Tie-Breaking Series:", division_heading);
    return t;
}

const char* no_series_sentence(const playoff& league) {
    return league.season_over == 0 ? "The regular season is not yet finished." : "Tie-breaking games were not needed.";
}

team_list eliminated_teams(const special_series& series, division_place division) {
    team_list list{};
    const int first = first_team(division);
    // Marks are indexed by position in the division, the list holds league indices, hence first +
    // i. The division_size_max bound keeps the list's array from overflowing.
    for (int i = 0; i < division.size && i < division_size_max; ++i)
        if (series.division_teams[i].eliminated != 0) list.teams[list.count++] = static_cast<unsigned>(first + i);
    return list;
}

team_list remaining_teams(const special_series& series, division_place division) {
    team_list list{};
    const int first = first_team(division);
    const int tied = series.num_tied < tied_teams_max ? series.num_tied : tied_teams_max;
    for (int k = 0; k < tied; ++k) {
        const int t = series.tied_teams[k];
        const int position = t - first;
        // In a West that starts at 7, team 9 has position 2 and team 3 has position -4, so the
        // range checks must come before the lookup.
        if (position >= 0 && position < division.size && series.division_teams[position].eliminated != 0) continue;
        list.teams[list.count++] = static_cast<unsigned>(t);
    }
    return list;
}

// An empty list still counts as one line, which build_name_line leaves empty.
int name_line_count(const team_list& list) { return list.count > names_per_line ? 2 : 1; }

void build_name_line(text_room out, const team_list& list, int line, const league_view& league) {
    const int from = line_start(line);
    const int to = line_end(list, line);
    // The pieces only point into these copies, so the array must live until build_text returns. In
    // a 100-byte text, four 46-character names are cut to (99 - 4) / 4 = 23 each.
    team_name_text names[names_per_line];
    piece pieces[2 * names_per_line] = {};
    std::size_t count = 0;
    for (int i = 0; i < names_per_line && from + i < to; ++i) {
        names[i] = team_name_of(league, list.teams[from + i]);
        pieces[count++] = {names[i].text, true};
        pieces[count++] = {" ", false};
    }
    build_text(out, pieces, count);
}

// ---- League playoffs and World Series -----------------------------------------------------------

const char* const season_not_over = "The regular season is not over yet.";
const char* const playoffs_not_completed = "The playoffs have not been completed yet.";

namespace {

constexpr char number_words[10][6] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// The word for a count of games; a count the words do not reach is written in digits.
struct count_text {
    char text[11];  // "seven", or the digits of any unsigned count
};

count_text word(unsigned games) {
    count_text t{};
    if (games < 10) std::snprintf(t.text, sizeof t.text, "%s", number_words[games]);
    else std::snprintf(t.text, sizeof t.text, "%u", games);
    return t;
}

const char* game_word(unsigned games) { return games > 1 ? " games to " : " game to "; }

// The two sides of a series, the one with more wins first. With equal wins the second side
// counts as ahead: a finished playoff names it the winner.
struct series_sides {
    const team_name_text* ahead;
    const team_name_text* behind;
    unsigned more;   // wins of the side ahead
    unsigned fewer;  // wins of the side behind
};

series_sides order_sides(const team_name_text& first, unsigned first_wins, const team_name_text& second,
                         unsigned second_wins) {
    const bool first_ahead = first_wins > second_wins;
    return {first_ahead ? &first : &second, first_ahead ? &second : &first, first_ahead ? first_wins : second_wins,
            first_ahead ? second_wins : first_wins};
}

// The second line of a finished playoff and of a World Series under way: "four games to two.".
void build_score_line(text_room out, const series_sides& sides) {
    // The texts from word are temporaries that last until this full expression ends; pieces kept
    // in a variable for a later call would point at dead text.
    build_text(out, {{word(sides.more).text, false}, {game_word(sides.more), false}, {word(sides.fewer).text, false},
                     {".", false}});
}

}  // namespace

void build_series_line(text_room out, int line, const record* series, const league_view& league, bool playoffs_over) {
    const team_name_text a = team_name_of(league, series[0].team);
    const team_name_text b = team_name_of(league, series[1].team);
    const series_sides sides = order_sides(a, series[0].wins, b, series[1].wins);
    if (!playoffs_over) {
        // A tie is handled before the sides are read, because order_sides would show the second
        // team as leading. At 3-2 the lines are "The A lead the series three games to " and "two
        // over the B."; at 2-2 the second is "have two wins."
        if (series[0].wins == series[1].wins) {
            if (line == 0)
                build_text(out, {{"The series is tied.  Both the ", false}, {a.text, true}, {" and the ", false},
                                 {b.text, true}});
            else build_text(out, {{"have ", false}, {word(series[0].wins).text, false}, {" wins.", false}});
            return;
        }
        if (line == 0)
            build_text(out, {{"The ", false}, {sides.ahead->text, true}, {" lead the series ", false},
                             {word(sides.more).text, false}, {game_word(sides.more), false}});
        else
            build_text(out, {{word(sides.fewer).text, false}, {" over the ", false}, {sides.behind->text, true},
                             {".", false}});
        return;
    }
    if (line == 0)
        build_text(out, {{"The ", false}, {sides.ahead->text, true}, {" beat the ", false}, {sides.behind->text, true}});
    else build_score_line(out, sides);
}

void build_world_series_line(text_room out, int line, const ws_record* teams, const league_view& al,
                             const league_view& nl) {
    const ws_record& x = teams[0];
    const ws_record& y = teams[1];
    const team_name_text nx = team_name_of(x.league == 0 ? al : nl, x.team);
    const team_name_text ny = team_name_of(y.league == 0 ? al : nl, y.team);
    // Equal wins end here, with the second record's team named first; beyond this point one side
    // really is ahead, as in "three games to one."
    if (x.wins == y.wins) {
        if (line == 0) build_text(out, {{"The ", false}, {ny.text, true}, {" and the ", false}, {nx.text, true}});
        else build_text(out, {{"are tied at ", false}, {word(y.wins).text, false}, {" games apiece.", false}});
        return;
    }
    const series_sides sides = order_sides(nx, x.wins, ny, y.wins);
    if (line == 0)
        build_text(out, {{"The ", false}, {sides.ahead->text, true}, {" are beating the ", false},
                         {sides.behind->text, true}});
    else build_score_line(out, sides);
}
