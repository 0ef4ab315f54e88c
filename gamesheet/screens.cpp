#include "gamesheet/screens.h"

#include <cstdio>
#include <limits>

#include "screen/screen.h"

namespace {

// Code page 437 box drawing: the vertical and the horizontal single line.
#define BAR "\xB3"
#define RULE "\xC4"

enum colour : std::int16_t {
    light_grey = 7,
    light_green = 10,
    light_cyan = 11,
    light_red = 12,
    yellow = 14,
    bright_white = 15,
};

constexpr const char* batter_header[2] = {
    "Away Batter                     " BAR " ab " BAR " r " BAR " h " BAR "rbi" BAR " hr" BAR " 2b" BAR " 3b" BAR
    " sb" BAR " e ",
    "Home Batter                     " BAR " ab " BAR " r " BAR " h " BAR "rbi" BAR " hr" BAR " 2b" BAR " 3b" BAR
    " sb" BAR " e ",
};
constexpr const char* batter_rule =
    "                                " BAR "    " BAR "   " BAR "   " BAR "   " BAR "   " BAR "   " BAR "   " BAR
    "   " BAR "  ";
constexpr const char* pitcher_header[2] = {
    "Away Pitcher                    " BAR " era " BAR "  ip  " BAR " r " BAR " er" BAR " h " BAR " bb" BAR " so ",
    "Home Pitcher                    " BAR " era " BAR "  ip  " BAR " r " BAR " er" BAR " h " BAR " bb" BAR " so ",
};
constexpr const char* pitcher_rule =
    "                                " BAR "     " BAR "      " BAR "   " BAR "   " BAR "   " BAR "   " BAR "   ";

constexpr int shown_pitchers = 6;  // rows 19-24

std::int16_t column_of(int column) { return static_cast<std::int16_t>(column); }

void batter_row(const box_score& game, int s, int i) {
    const auto row = static_cast<std::int16_t>(2 + i);
    const batting_lines& b = game.batting[s];
    char name[player_text_size];
    batter_text(name, game, s, i);
    printst(0, row, batter_rule, bright_white);
    printst(0, row, name, light_cyan);
    const struct {
        int column;
        unsigned char value;
    } figures[] = {{35, b.ab[i]}, {39, b.r[i]},       {43, b.h[i]},       {47, b.rbi[i]}, {51, b.hr[i]},
                   {55, b.doubles[i]}, {59, b.triples[i]}, {63, b.sb[i]}, {67, b.e[i]}};
    for (const auto& f : figures) printnum(column_of(f.column), row, f.value, light_cyan);
}

// The ERA field: the point in column 35 for every average below 100.
void era_field(float ip, unsigned er, std::int16_t row) {
    const pitcher_era e = earned_run_average(ip, er);
    switch (e.kind) {
    case era_without_outs:
        printst(33, row, "X.XX", light_cyan);
        break;
    case era_unknown:
        print_era(34, row, std::numeric_limits<float>::quiet_NaN(), light_cyan);  // shown as "-.--"
        break;
    case era_figure:
        print_era(e.era >= 10.0F ? 33 : 34, row, e.era, light_cyan);
        break;
    }
}

void pitcher_row(const box_score& game, int s, int j) {
    const auto row = static_cast<std::int16_t>(19 + j);
    const pitching_lines& p = game.pitching[s];
    char name[player_text_size];
    pitcher_text(name, game, s, j);
    printst(0, row, pitcher_rule, bright_white);
    printst(0, row, name, light_cyan);
    // A later mark covers an earlier one.
    if (p.win[j] != 0) printst(27, row, "(W)", yellow);
    if (p.loss[j] != 0) printst(27, row, "(L)", yellow);
    if (p.save[j] != 0) printst(26, row, "(SV)", yellow);
    era_field(p.ip[j], p.er[j], row);
    print_ip(40, row, p.ip[j], light_cyan);
    const struct {
        int column;
        unsigned char value;
    } figures[] = {{47, p.r[j]}, {51, p.er[j]}, {55, p.h[j]}, {59, p.bb[j]}, {63, p.so[j]}};
    for (const auto& f : figures) printnum(column_of(f.column), row, f.value, light_cyan);
}

}  // namespace

void display_box_score(box_score game, std::int16_t side) {
    const int s = side == 0 ? 0 : 1;
    const int o = 1 - s;
    cls();

    char name[team_text_size];
    team_text(name, game, s);
    printst(0, 0, name, light_green);
    printst(25, 0, s == 0 ? "Away Team (against the " : "Home Team (against the ", light_red);
    team_text(name, game, o);
    std::snprintf(tempstr, sizeof tempstr, "%s)", name);
    printst(48, 0, tempstr, light_red);

    printst(0, 1, batter_header[s], bright_white);
    const int batters = listed_batters(game, s);
    for (int i = 0; i < batters; ++i) batter_row(game, s, i);

    printst(0, 18, pitcher_header[s], bright_white);
    int pitchers = listed_pitchers(game, s);
    if (pitchers > shown_pitchers) pitchers = shown_pitchers;
    for (int j = 0; j < pitchers; ++j) pitcher_row(game, s, j);
}

void display_line_score(box_score game) {
    cls();
    const int last = game_length(game);
    const std::int16_t away = game.runs[0] >= game.runs[1] ? yellow : light_grey;
    const std::int16_t home = away == yellow ? light_grey : yellow;
    const int shown = last > 20 ? 20 : last;

    char name[team_text_size];
    team_text(name, game, 0);
    printst(0, 12, name, away);
    team_text(name, game, 1);
    printst(0, 14, name, home);

    int column = 20;
    for (int n = 1; n <= shown; ++n) {
        const std::int16_t c = column_of(column);
        printnum(c, 10, static_cast<std::uint16_t>(n), bright_white);
        printst(c, 11, RULE RULE, bright_white);
        printnum(c, 12, game.innings[n][0], away);
        printnum(c, 14, game.innings[n][1], home);
        column += 2;
    }
    if (last > 20) {  // innings 21 to last - 1 are left out; the last stands alone
        column += 1;
        const std::int16_t c = column_of(column);
        printnum(c, 10, static_cast<std::uint16_t>(last), bright_white);
        printst(column_of(column - 1), 11, RULE RULE RULE, bright_white);
        printnum(c, 12, game.innings[last][0], away);
        printnum(c, 14, game.innings[last][1], home);
        column += 2;
    }

    printst(column_of(column), 10, " " BAR " R   H   E ", bright_white);
    printst(column_of(column), 11, RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE, bright_white);
    const struct {
        int offset;
        const unsigned char* totals;
    } blocks[] = {{3, game.runs}, {7, game.hits}, {11, game.errors}};
    for (const auto& b : blocks) {
        printnum(column_of(column + b.offset), 12, b.totals[0], away);
        printnum(column_of(column + b.offset), 14, b.totals[1], home);
    }
}
