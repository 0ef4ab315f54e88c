// The postseason menu, the tie-breaking series, the league playoffs and the World Series.
#include "pennantbook/postseason.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "pc/pc.h"
#include "pennantbook/texts.h"
#include "screen/screen.h"

// ---- Tie-breaking series ------------------------------------------------------------------------

namespace {

constexpr int names_per_line = 4;

// The league indices of one list of a block (eliminated or remaining), at most seven.
struct team_list {
    int count;
    unsigned teams[division_size_max > tied_teams_max ? division_size_max : tied_teams_max];
};

struct division_geometry {
    int size;   // 6 or 7 teams
    int first;  // league index of the division's first team
};

division_geometry geometry(int division, int league_flag) {
    const int size = 6 + (league_flag != 0 ? 1 : 0);
    return {size, division != 0 ? size : 0};
}

// Every team of the division with its mark set, in division order.
team_list eliminated_teams(const special_series& series, division_geometry g) {
    team_list list{};
    for (int i = 0; i < g.size; ++i)
        if (series.division_teams[i].eliminated != 0) list.teams[list.count++] = static_cast<unsigned>(g.first + i);
    return list;
}

// The tied teams without the mark, in the order of tied_teams. A tied team outside the division
// has no mark here to look at and stays listed.
team_list remaining_teams(const special_series& series, division_geometry g) {
    team_list list{};
    const int tied = series.num_tied < tied_teams_max ? series.num_tied : tied_teams_max;
    for (int k = 0; k < tied; ++k) {
        const int t = series.tied_teams[k];
        const int position = t - g.first;
        if (position >= 0 && position < g.size && series.division_teams[position].eliminated != 0) continue;
        list.teams[list.count++] = static_cast<unsigned>(t);
    }
    return list;
}

// Builds in tempstr the name line of the list's names from `from` up to (not including) `to`,
// at most four, each name followed by one space.
void build_name_line(const team_list& list, int from, int to, const teamstruct* teams) {
    team_name_text names[names_per_line];
    piece pieces[2 * names_per_line] = {};
    std::size_t count = 0;
    for (int i = 0; i < names_per_line && from + i < to; ++i) {
        names[i] = name_of(teams, list.teams[from + i]);
        pieces[count++] = {names[i].text, true};
        pieces[count++] = {" ", false};
    }
    build_text(pieces, count);
}

// Lines of at most four names: the first four, then the rest (at most three of seven).
int line_count(const team_list& list) { return list.count > names_per_line ? 2 : 1; }
int line_start(int line) { return line * names_per_line; }
int line_end(const team_list& list, int line) {
    return line == 0 ? (list.count < names_per_line ? list.count : names_per_line) : list.count;
}

void display_names(const team_list& list, int row, std::int16_t attribute, const teamstruct* teams) {
    for (int line = 0; line < line_count(list); ++line) {
        build_name_line(list, line_start(line), line_end(list, line), teams);
        text_at(12, row + line, tempstr, attribute);
    }
}

void print_names(const team_list& list, const teamstruct* teams) {
    for (int line = 0; line < line_count(list); ++line) {
        build_name_line(list, line_start(line), line_end(list, line), teams);
        prn("%s\n", tempstr);
    }
}

const char* no_series_sentence(const playoff& league) {
    return league.season_over == 0 ? "The regular season is not yet finished." : "Tie-breaking games were not needed.";
}

// A division's heading over its block: "AL EAST Special Tie-Breaking Series:".
struct heading_text {
    char text[48];
};

heading_text tie_breaking_heading(const division_info& division) {
    heading_text t{};
    std::snprintf(t.text, sizeof t.text, "%s Special Tie-Breaking Series:", division.heading);
    return t;
}

// display_special's league_flag: 1 for a division of 7 teams in any season (the AL's), the
// expansion flag for one that gains a seventh team in an expansion season (the NL's).
int league_flag_of(const division_info& division) { return division.gains_expansion_team ? expansion : 1; }

// Five rows a division from the top: its heading, then its block. Every heading is drawn before
// the first block, since a name line that runs on past column 79 reaches the row below it, and
// the order decides what a cell that both write is left holding.
void display_tie_breaking_series() {
    for (int i = 0; i < division_count; ++i)
        text_at(0, 5 * i, tie_breaking_heading(divisions[i]).text, colour::bright_white);
    for (int i = 0; i < division_count; ++i) {
        const division_info& division = divisions[i];
        display_special(5 * i + 1, *division.special, *division.league_playoff, division.teams, division.half,
                        league_flag_of(division));
    }
}

}  // namespace

void display_special(int row, special_series series, playoff league, const teamstruct* teams, int division,
                     int league_flag) {
    if (series.tie_breaking == 0) {
        text_at(5, row, no_series_sentence(league), colour::light_grey);
        return;
    }
    const division_geometry g = geometry(division, league_flag);
    text_at(0, row, "ELIMINATED:", colour::light_red);
    display_names(eliminated_teams(series, g), row, colour::light_red, teams);
    text_at(0, row + 2, "REMAINING:", colour::light_green);
    display_names(remaining_teams(series, g), row + 2, colour::light_green, teams);
}

void print_special(special_series series, playoff league, const teamstruct* teams, int division, int league_flag) {
    if (series.tie_breaking == 0) {
        prn("\n%s", no_series_sentence(league));
    } else {
        const division_geometry g = geometry(division, league_flag);
        prn("\nELIMINATED: ");
        print_names(eliminated_teams(series, g), teams);
        prn("\nREMAINING: ");
        print_names(remaining_teams(series, g), teams);
    }
    prn("\n\n");
}

void print_postseason_records() {
    prn("\n\n");
    for (const division_info& division : divisions) {
        prn("\n%s", tie_breaking_heading(division).text);
        print_special(*division.special, *division.league_playoff, division.teams, division.half,
                      league_flag_of(division));
    }
    print_playoffs();
    print_world_series_records();
}

// ---- League playoffs and World Series -----------------------------------------------------------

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

const char* const season_not_over = "The regular season is not over yet.";
const char* const playoffs_not_completed = "The playoffs have not been completed yet.";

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
void build_score_line(const series_sides& sides) {
    build_text({{word(sides.more).text, false}, {game_word(sides.more), false}, {word(sides.fewer).text, false},
                {".", false}});
}

// Builds line `line` (0 or 1) of a league's playoff sentence in tempstr. Only called once the
// league's season is over.
void build_series_line(int line, const record* series, const teamstruct* teams) {
    const team_name_text a = name_of(teams, series[0].team);
    const team_name_text b = name_of(teams, series[1].team);
    const series_sides sides = order_sides(a, series[0].wins, b, series[1].wins);
    if (world_series_struct.playoffs_over == 0) {
        if (series[0].wins == series[1].wins) {
            if (line == 0) build_text({{"The series is tied.  Both the ", false}, {a.text, true}, {" and the ", false},
                                       {b.text, true}});
            else build_text({{"have ", false}, {word(series[0].wins).text, false}, {" wins.", false}});
            return;
        }
        if (line == 0)
            build_text({{"The ", false}, {sides.ahead->text, true}, {" lead the series ", false},
                        {word(sides.more).text, false}, {game_word(sides.more), false}});
        else
            build_text(
                {{word(sides.fewer).text, false}, {" over the ", false}, {sides.behind->text, true}, {".", false}});
        return;
    }
    if (line == 0)
        build_text({{"The ", false}, {sides.ahead->text, true}, {" beat the ", false}, {sides.behind->text, true}});
    else build_score_line(sides);
}

// Builds line `line` of the World Series sentence in tempstr. Only called once the playoffs are
// over. There is no sentence for a finished series: the team ahead is "beating" the other.
void build_world_series_line(int line) {
    const ws_record& x = world_series_records[0];
    const ws_record& y = world_series_records[1];
    const team_name_text nx = name_of(x.league == 0 ? al_teams : nl_teams, x.team);
    const team_name_text ny = name_of(y.league == 0 ? al_teams : nl_teams, y.team);
    if (x.wins == y.wins) {
        if (line == 0) build_text({{"The ", false}, {ny.text, true}, {" and the ", false}, {nx.text, true}});
        else build_text({{"are tied at ", false}, {word(y.wins).text, false}, {" games apiece.", false}});
        return;
    }
    const series_sides sides = order_sides(nx, x.wins, ny, y.wins);
    if (line == 0)
        build_text(
            {{"The ", false}, {sides.ahead->text, true}, {" are beating the ", false}, {sides.behind->text, true}});
    else build_score_line(sides);
}

void display_league_series(int row, const playoff& league, const record* series, const teamstruct* teams) {
    if (league.season_over == 0) {
        text_at(5, row, season_not_over, colour::light_grey);
        return;
    }
    for (int line = 0; line < 2; ++line) {
        build_series_line(line, series, teams);
        text_at(0, row + line, tempstr, colour::light_cyan);
    }
}

void print_league_series(const playoff& league, const record* series, const teamstruct* teams) {
    if (league.season_over == 0) {
        prn("\n%s", season_not_over);
        return;
    }
    for (int line = 0; line < 2; ++line) {
        build_series_line(line, series, teams);
        prn("\n%s", tempstr);
    }
}

}  // namespace

void display_playoffs() {
    text_at(0, 1, "AL PLAYOFFS", colour::bright_white);
    text_at(0, 10, "NL PLAYOFFS", colour::bright_white);
    display_league_series(2, al_playoffs, al_playoff_records, al_teams);
    display_league_series(11, nl_playoffs, nl_playoff_records, nl_teams);
}

void print_playoffs() {
    prn("\n\nAL PLAYOFFS");
    print_league_series(al_playoffs, al_playoff_records, al_teams);
    prn("\n\nNL PLAYOFFS");
    print_league_series(nl_playoffs, nl_playoff_records, nl_teams);
}

void display_world_series_records() {
    text_at(0, 1, "WORLD SERIES", colour::bright_white);
    if (world_series_struct.playoffs_over == 0) {
        text_at(5, 2, playoffs_not_completed, colour::light_grey);
        return;
    }
    for (int line = 0; line < 2; ++line) {
        build_world_series_line(line);
        text_at(0, 3 + line, tempstr, colour::light_cyan);
    }
}

void print_world_series_records() {
    prn("\n\nWORLD SERIES");
    if (world_series_struct.playoffs_over == 0) {
        prn("\n%s", playoffs_not_completed);
        return;
    }
    for (int line = 0; line < 2; ++line) {
        build_world_series_line(line);
        prn("\n%s", tempstr);
    }
}

// ---- Postseason menu ----------------------------------------------------------------------------

void display_postseason_recs() {
    text_at(14, 20, "Press 1) to see tie-breaking series records.", colour::bright_white);
    text_at(14, 21, "      2) to see Playoff records.", colour::bright_white);
    text_at(14, 22, "      3) to see World Series records.", colour::bright_white);
    text_at(14, 23, "      ENTER to print postseason records.", colour::bright_white);
    text_at(14, 24, "      ESCAPE to return to main menu.", colour::bright_white);
    const char* shown = nullptr;  // the postseason screen above the menu, for the status line
    for (;;) {
        std::string status = shown != nullptr ? shown : "Postseason";
        status += "   1 tie-breaks  2 playoffs  3 World Series  Enter print  Esc menu";
        pc::status_line(status.c_str());
        switch (pc::scan_code(pc::bioskey(0))) {
            case pc::scan::digit_1:
                cl_top();
                display_tie_breaking_series();
                shown = "Tie-breaks";
                break;
            case pc::scan::digit_2:
                cl_top();
                display_playoffs();
                shown = "Playoffs";
                break;
            case pc::scan::digit_3:
                cl_top();
                display_world_series_records();
                shown = "World Series";
                break;
            case pc::scan::enter: print_postseason_records(); break;
            case pc::scan::escape: return;
            default: break;
        }
    }
}
