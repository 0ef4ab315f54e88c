// pennantbook: loading of the records files, the division standings, the postseason screens and
// printouts, and the two menus.
#include "pennantbook/pennantbook.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "pc/pc.h"
#include "screen/screen.h"

record al_east_records[division_size_max];
record al_west_records[division_size_max];
record nl_east_records[division_size_max];
record nl_west_records[division_size_max];

special_series al_east_special;
special_series al_west_special;
special_series nl_east_special;
special_series nl_west_special;
playoff al_playoffs;
playoff nl_playoffs;
record al_playoff_records[2];
record nl_playoff_records[2];
world_series world_series_struct;
ws_record world_series_records[2];

std::int16_t last_shown;
char tempstr[tempstr_size];

namespace {

constexpr std::int16_t grey = 7;
constexpr std::int16_t light_green = 10;
constexpr std::int16_t light_cyan = 11;
constexpr std::int16_t light_red = 12;
constexpr std::int16_t bright_white = 15;

// Formatted text on the printer stream. The stream is unbuffered, so every byte is out when
// this returns.
[[gnu::format(printf, 1, 2)]] void prn(const char* format, ...) {
    std::FILE* printer = stdprn;
    if (printer == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(printer, format, args);
    va_end(args);
}

void show(int column, int row, const char* text, std::int16_t attribute) {
    printst(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), text, attribute);
}

/* ==== Team names ============================================================================== */

// A team's name, copied out of its record (at most the 46 bytes of the field), or for a league
// index the league does not have, a text that says so.
struct name_text {
    char text[team_name_size + 1];
};

int league_team_count(const teamstruct* teams) {
    if (teams == nl_teams) return expansion != 0 ? teams_per_league : teams_per_league - 2;
    return teams_per_league;
}

void name_of(const teamstruct* teams, unsigned team, name_text& out) {
    if (team >= static_cast<unsigned>(league_team_count(teams))) {
        std::snprintf(out.text, sizeof out.text, "Unknown %s team %u", teams == nl_teams ? "NL" : "AL", team);
        return;
    }
    std::snprintf(out.text, sizeof out.text, "%.*s", team_name_size, teams[team].name);
}

/* ==== Texts in tempstr ======================================================================== */

// A text is built from pieces, some of them team names. When the whole would not fit tempstr,
// the names (and only they) are cut to an equal length that makes it fit, so every name stays
// recognisable and nothing of the fixed words is lost.
struct piece {
    const char* text;
    bool is_name;
};

void build_text(const piece* pieces, std::size_t count) {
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
    constexpr std::size_t room = tempstr_size - 1;
    int cap = team_name_size;
    if (fixed + names > room && name_count > 0) cap = fixed >= room ? 0 : static_cast<int>((room - fixed) / name_count);

    std::size_t used = 0;
    tempstr[0] = '\0';
    for (std::size_t i = 0; i < count && used < room; ++i) {
        const piece& p = pieces[i];
        const int written = p.is_name ? std::snprintf(tempstr + used, tempstr_size - used, "%.*s", cap, p.text)
                                      : std::snprintf(tempstr + used, tempstr_size - used, "%s", p.text);
        if (written > 0) used += static_cast<std::size_t>(written);  // past room only when snprintf has cut it
    }
}

void build_text(std::initializer_list<piece> pieces) { build_text(pieces.begin(), pieces.size()); }

/* ==== Loading ================================================================================= */

// Opens a records file, or reports it. The messages name the file without its directory.
std::FILE* open_records_file(const char* file_name) {
    char dos_path[32];
    std::snprintf(dos_path, sizeof dos_path, "basesave\\%s", file_name);
    std::FILE* file = pc::dos_fopen(dos_path, "rb");
    if (file == nullptr) std::fprintf(pc::standard_output(), "Cannot open %s for read.\n", file_name);
    return file;
}

// Reads a header of `header_size` bytes into tempstr and then up to `size` bytes into `into`. A
// file that ends early leaves the rest of `into` as it was; one that ends inside its header holds
// no records. Returns the number of bytes read into `into`, or -1 when the file cannot be opened.
long read_records_file(const char* file_name, int header_size, void* into, std::size_t size) {
    std::FILE* file = open_records_file(file_name);
    if (file == nullptr) return -1;
    const auto header_bytes = static_cast<std::size_t>(header_size);
    std::size_t read = 0;
    if (header_bytes == 0 || std::fread(tempstr, 1, header_bytes, file) == header_bytes)
        read = std::fread(into, 1, size, file);
    std::fclose(file);
    return static_cast<long>(read);
}

int nl_division_size() { return 6 + (expansion != 0 ? 1 : 0); }

}  // namespace

void get_records() {
    const std::size_t nl_records = sizeof(record) * static_cast<std::size_t>(nl_division_size());
    if (read_records_file("al_east.rec", division_header_size, al_east_records, sizeof al_east_records) < 0) return;
    if (read_records_file("al_west.rec", division_header_size, al_west_records, sizeof al_west_records) < 0) return;
    if (read_records_file("nl_east.rec", division_header_size, nl_east_records, nl_records) < 0) return;
    if (read_records_file("nl_west.rec", division_header_size, nl_west_records, nl_records) < 0) return;
    if (read_records_file("al_east.spc", 0, &al_east_special, sizeof al_east_special) < 0) return;
    if (read_records_file("al_west.spc", 0, &al_west_special, sizeof al_west_special) < 0) return;
    if (read_records_file("nl_east.spc", 0, &nl_east_special, sizeof nl_east_special) < 0) return;
    if (read_records_file("nl_west.spc", 0, &nl_west_special, sizeof nl_west_special) < 0) return;
    if (read_records_file("al.ply", 0, &al_playoffs, sizeof al_playoffs) < 0) return;
    if (read_records_file("nl.ply", 0, &nl_playoffs, sizeof nl_playoffs) < 0) return;
    if (read_records_file("al_play.rec", playoff_records_header_size, al_playoff_records, sizeof al_playoff_records) < 0)
        return;
    if (read_records_file("nl_play.rec", playoff_records_header_size, nl_playoff_records, sizeof nl_playoff_records) < 0)
        return;
    if (read_records_file("worldser.ies", 0, &world_series_struct, sizeof world_series_struct) < 0) return;
    read_records_file("ws.rec", ws_header_size, world_series_records, sizeof world_series_records);
}

/* ==== Division standings ====================================================================== */

namespace {

struct standings {
    int count;
    int order[division_size_max];        // file position of the team at each place, leader first
    float percentage[division_size_max]; // of the team at each place
    int behind[division_size_max];       // twice the games behind the leader, as a whole count
};

float winning_percentage(const record& r) {
    if (r.wins == 0) return 0.0F;
    if (r.losses == 0) return 1.0F;
    return static_cast<float>(r.wins) / static_cast<float>(r.wins + r.losses);
}

// Selection by percentage, n passes: the first team of the best percentage not yet placed takes
// the next place, so equal percentages keep their order in the file.
standings order_division(const record* records, int count) {
    standings s{};
    s.count = count;
    bool placed[division_size_max] = {};
    for (int place = 0; place < count; ++place) {
        float best = -1.0F;
        int chosen = 0;
        for (int i = 0; i < count; ++i) {
            if (placed[i]) continue;
            const float pct = winning_percentage(records[i]);
            if (pct > best) {
                best = pct;
                chosen = i;
            }
        }
        placed[chosen] = true;
        s.order[place] = chosen;
        s.percentage[place] = best;
    }
    const record& leader = records[s.order[0]];
    for (int place = 0; place < count; ++place) {
        const record& r = records[s.order[place]];
        s.behind[place] = (leader.wins - r.wins) + (r.losses - leader.losses);
    }
    return s;
}

// "--" when level with the leader, the whole games and " 1/2" for a half; a team ahead of the
// leader on games (the leader has the better percentage) gets a minus sign before the figure.
struct behind_text {
    char text[16];
};

behind_text games_behind(int twice_behind) {
    behind_text t{};
    if (twice_behind == 0) {
        std::snprintf(t.text, sizeof t.text, "--");
        return t;
    }
    const unsigned magnitude = static_cast<unsigned>(twice_behind < 0 ? -twice_behind : twice_behind);
    std::snprintf(t.text, sizeof t.text, "%s%u%s", twice_behind < 0 ? "-" : "", magnitude / 2,
                  magnitude % 2 != 0 ? " 1/2" : "");
    return t;
}

void display_records(const teamstruct* teams, const record* records, int count) {
    const standings s = order_division(records, count);
    show(5, 5, "Team Name", bright_white);
    show(30, 5, "Wins", bright_white);
    show(38, 5, "Losses", bright_white);
    show(48, 5, "Pct.", bright_white);
    show(58, 5, "GB", bright_white);
    for (int place = 0; place < count; ++place) {
        const record& r = records[s.order[place]];
        const std::int16_t colour = place == 0 ? light_green : light_cyan;
        const auto row = static_cast<std::int16_t>(7 + place);
        name_text name;
        name_of(teams, r.team, name);
        printst(5, row, name.text, colour);
        printnum(31, row, r.wins, colour);
        printnum(39, row, r.losses, colour);
        print_avg(49, row, s.percentage[place], colour);
        printst(58, row, games_behind(s.behind[place]).text, colour);
    }
}

void print_records(const teamstruct* teams, const record* records, int count) {
    const standings s = order_division(records, count);
    prn("\nTeam Name              Wins    Losses     Pct.     GB");
    prn("\n---------              ----    ------     ----     --");
    for (int place = 0; place < count; ++place) {
        const record& r = records[s.order[place]];
        name_text name;
        name_of(teams, r.team, name);
        // Rounded down on paper, where the screen rounds to the nearest thousandth.
        const auto figure = static_cast<int>(std::floor(static_cast<double>(s.percentage[place]) * 1000.0));
        const behind_text behind = games_behind(s.behind[place]);
        if (figure == 1000)
            prn("\n%-20s   %3i      %3i      1.000     %s", name.text, r.wins, r.losses, behind.text);
        else
            prn("\n%-20s   %3i      %3i       .%3.3i     %s", name.text, r.wins, r.losses, figure, behind.text);
    }
}

}  // namespace

void display_7_records(const teamstruct* teams, const record* records) { display_records(teams, records, 7); }
void display_6_records(const teamstruct* teams, const record* records) { display_records(teams, records, 6); }
void print_7_records(const teamstruct* teams, const record* records) { print_records(teams, records, 7); }
void print_6_records(const teamstruct* teams, const record* records) { print_records(teams, records, 6); }

/* ==== Tie-breaking series ===================================================================== */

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
    name_text names[names_per_line];
    piece pieces[2 * names_per_line] = {};
    std::size_t count = 0;
    for (int i = 0; i < names_per_line && from + i < to; ++i) {
        name_of(teams, list.teams[from + i], names[i]);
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

void display_names(const team_list& list, int row, std::int16_t colour, const teamstruct* teams) {
    for (int line = 0; line < line_count(list); ++line) {
        build_name_line(list, line_start(line), line_end(list, line), teams);
        show(12, row + line, tempstr, colour);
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

}  // namespace

void display_special(int row, special_series series, playoff league, const teamstruct* teams, int division,
                     int league_flag) {
    if (series.tie_breaking == 0) {
        show(5, row, no_series_sentence(league), grey);
        return;
    }
    const division_geometry g = geometry(division, league_flag);
    show(0, row, "ELIMINATED:", light_red);
    display_names(eliminated_teams(series, g), row, light_red, teams);
    show(0, row + 2, "REMAINING:", light_green);
    display_names(remaining_teams(series, g), row + 2, light_green, teams);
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

namespace {

void display_tie_breaking_series() {
    show(0, 0, "AL EAST Special Tie-Breaking Series:", bright_white);
    show(0, 5, "AL WEST Special Tie-Breaking Series:", bright_white);
    show(0, 10, "NL EAST Special Tie-Breaking Series:", bright_white);
    show(0, 15, "NL WEST Special Tie-Breaking Series:", bright_white);
    display_special(1, al_east_special, al_playoffs, al_teams, 0, 1);
    display_special(6, al_west_special, al_playoffs, al_teams, 1, 1);
    display_special(11, nl_east_special, nl_playoffs, nl_teams, 0, expansion);
    display_special(16, nl_west_special, nl_playoffs, nl_teams, 1, expansion);
}

}  // namespace

void print_postseason_records() {
    prn("\n\n");
    prn("\nAL EAST Special Tie-Breaking Series:");
    print_special(al_east_special, al_playoffs, al_teams, 0, 1);
    prn("\nAL WEST Special Tie-Breaking Series:");
    print_special(al_west_special, al_playoffs, al_teams, 1, 1);
    prn("\nNL EAST Special Tie-Breaking Series:");
    print_special(nl_east_special, nl_playoffs, nl_teams, 0, expansion);
    prn("\nNL WEST Special Tie-Breaking Series:");
    print_special(nl_west_special, nl_playoffs, nl_teams, 1, expansion);
    print_playoffs();
    print_world_series_records();
}

/* ==== League playoffs and World Series ======================================================== */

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

// Builds line `line` (0 or 1) of a league's playoff sentence in tempstr. Only called once the
// league's season is over.
void build_series_line(int line, const record* series, const teamstruct* teams) {
    name_text a;
    name_text b;
    name_of(teams, series[0].team, a);
    name_of(teams, series[1].team, b);
    const unsigned wins_a = series[0].wins;
    const unsigned wins_b = series[1].wins;
    if (world_series_struct.playoffs_over == 0) {
        if (wins_a == wins_b) {
            if (line == 0) build_text({{"The series is tied.  Both the ", false}, {a.text, true}, {" and the ", false},
                                       {b.text, true}});
            else build_text({{"have ", false}, {word(wins_a).text, false}, {" wins.", false}});
            return;
        }
        const bool a_leads = wins_a > wins_b;
        const name_text& leader = a_leads ? a : b;
        const name_text& trailer = a_leads ? b : a;
        const unsigned more = a_leads ? wins_a : wins_b;
        const unsigned fewer = a_leads ? wins_b : wins_a;
        if (line == 0)
            build_text({{"The ", false}, {leader.text, true}, {" lead the series ", false}, {word(more).text, false},
                        {game_word(more), false}});
        else
            build_text({{word(fewer).text, false}, {" over the ", false}, {trailer.text, true}, {".", false}});
        return;
    }
    // Over: with equal wins the second team is named the winner.
    const bool a_won = wins_a > wins_b;
    const name_text& winner = a_won ? a : b;
    const name_text& loser = a_won ? b : a;
    const unsigned more = a_won ? wins_a : wins_b;
    const unsigned fewer = a_won ? wins_b : wins_a;
    if (line == 0) build_text({{"The ", false}, {winner.text, true}, {" beat the ", false}, {loser.text, true}});
    else build_text({{word(more).text, false}, {game_word(more), false}, {word(fewer).text, false}, {".", false}});
}

// Builds line `line` of the World Series sentence in tempstr. Only called once the playoffs are
// over. There is no sentence for a finished series: the team ahead is "beating" the other.
void build_world_series_line(int line) {
    const ws_record& x = world_series_records[0];
    const ws_record& y = world_series_records[1];
    name_text nx;
    name_text ny;
    name_of(x.league == 0 ? al_teams : nl_teams, x.team, nx);
    name_of(y.league == 0 ? al_teams : nl_teams, y.team, ny);
    if (x.wins == y.wins) {
        if (line == 0) build_text({{"The ", false}, {ny.text, true}, {" and the ", false}, {nx.text, true}});
        else build_text({{"are tied at ", false}, {word(y.wins).text, false}, {" games apiece.", false}});
        return;
    }
    const bool x_ahead = x.wins > y.wins;
    const name_text& ahead = x_ahead ? nx : ny;
    const name_text& behind = x_ahead ? ny : nx;
    const unsigned more = x_ahead ? x.wins : y.wins;
    const unsigned fewer = x_ahead ? y.wins : x.wins;
    if (line == 0) build_text({{"The ", false}, {ahead.text, true}, {" are beating the ", false}, {behind.text, true}});
    else build_text({{word(more).text, false}, {game_word(more), false}, {word(fewer).text, false}, {".", false}});
}

void display_league_series(int row, const playoff& league, const record* series, const teamstruct* teams) {
    if (league.season_over == 0) {
        show(5, row, season_not_over, grey);
        return;
    }
    for (int line = 0; line < 2; ++line) {
        build_series_line(line, series, teams);
        show(0, row + line, tempstr, light_cyan);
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
    show(0, 1, "AL PLAYOFFS", bright_white);
    show(0, 10, "NL PLAYOFFS", bright_white);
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
    show(0, 1, "WORLD SERIES", bright_white);
    if (world_series_struct.playoffs_over == 0) {
        show(5, 2, playoffs_not_completed, grey);
        return;
    }
    for (int line = 0; line < 2; ++line) {
        build_world_series_line(line);
        show(0, 3 + line, tempstr, light_cyan);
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

/* ==== Menus =================================================================================== */

void display_postseason_recs() {
    show(14, 20, "Press 1) to see tie-breaking series records.", bright_white);
    show(14, 21, "      2) to see Playoff records.", bright_white);
    show(14, 22, "      3) to see World Series records.", bright_white);
    show(14, 23, "      ENTER to print postseason records.", bright_white);
    show(14, 24, "      ESCAPE to return to main menu.", bright_white);
    for (;;) {
        switch (pc::scan_code(pc::bioskey(0))) {
            case pc::scan::digit_1:
                cl_top();
                display_tie_breaking_series();
                break;
            case pc::scan::digit_1 + 1:
                cl_top();
                display_playoffs();
                break;
            case pc::scan::digit_1 + 2:
                cl_top();
                display_world_series_records();
                break;
            case pc::scan::enter: print_postseason_records(); break;
            case pc::scan::escape: return;
            default: break;
        }
    }
}

namespace {

void draw_records_menu() {
    show(34, 19, "Press 1) to see AL East records.", bright_white);
    show(40, 20, "2) to see AL West records.", bright_white);
    show(40, 21, "3) to see NL East records.", bright_white);
    show(40, 22, "4) to see NL West records.", bright_white);
    show(40, 23, "5) to see postseason records.", bright_white);
    show(40, 24, "ENTER to print records, ESCAPE to quit.", bright_white);
}

void show_division(std::int16_t division, const char* heading) {
    cl_top();
    show(20, 3, heading, bright_white);
    switch (division) {
        case 0: display_7_records(al_teams, al_east_records); break;
        case 1: display_7_records(al_teams, al_west_records); break;
        case 2:
            if (expansion != 0) display_7_records(nl_teams, nl_east_records);
            else display_6_records(nl_teams, nl_east_records);
            break;
        default:
            if (expansion != 0) display_7_records(nl_teams, nl_west_records);
            else display_6_records(nl_teams, nl_west_records);
            break;
    }
    last_shown = division;
}

void print_division(std::int16_t division) {
    switch (division) {
        case 0:
            prn("\n\n\nAL EAST");
            print_7_records(al_teams, al_east_records);
            break;
        case 1:
            prn("\n\n\nAL WEST");
            print_7_records(al_teams, al_west_records);
            break;
        case 2:
            prn("\n\n\nNL EAST");
            if (expansion != 0) print_7_records(nl_teams, nl_east_records);
            else print_6_records(nl_teams, nl_east_records);
            break;
        default:
            prn("\n\n\nNL WEST");
            if (expansion != 0) print_7_records(nl_teams, nl_west_records);
            else print_6_records(nl_teams, nl_west_records);
            break;
    }
}

}  // namespace

int pennantbook_main() {
    init_screen();
    get_team_characteristics();
    get_records();
    cls();
    last_shown = 0;
    for (;;) {
        draw_records_menu();
        switch (pc::scan_code(pc::bioskey(0))) {
            case pc::scan::digit_1: show_division(0, "AL EAST"); break;
            case pc::scan::digit_1 + 1: show_division(1, "AL WEST"); break;
            case pc::scan::digit_1 + 2: show_division(2, "NL EAST"); break;
            case pc::scan::digit_1 + 3: show_division(3, "NL WEST"); break;
            case pc::scan::digit_1 + 4:
                cls();
                display_postseason_recs();
                cls();
                break;
            case pc::scan::enter: print_division(last_shown); break;
            case pc::scan::escape:
                exit_screen();
                return 0;
            default: break;
        }
    }
}
