#include "gamesheet/screens.h"

#include <cstring>
#include <initializer_list>

#include "screen/figures.h"
#include "screen/screen.h"

using gamesheet::tempstr;
using gamesheet::tempstr_size;

namespace {

// Code page 437 box drawing: the vertical and the horizontal single line.
#define BAR "\xB3"
#define RULE "\xC4"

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

// ---- The frame of a box score page --------------------------------------------------------------

// What a box score page shows whatever the game: the cleared screen, the side's title text and
// headers, and the column rules of its lines. Every page turned draws it again, so it is drawn
// once for each side with the rules of every line (and once as the cleared screen) and then
// copied in, the rows of the lines not listed from the cleared screen. Nothing a line writes
// reaches another row, so the lines drawn over the copied frame leave every cell as drawing each
// rule just before its line does. (Like every drawing, it needs the row table of init_screen.)
struct page_frames {
    bool drawn;
    unsigned char every_line[2][screen_bytes];  // by side
    unsigned char cleared[screen_bytes];
};
page_frames frames;

void draw_frames() {
    for (int s = 0; s < 2; ++s) {
        cls();
        text_at(25, 0, s == 0 ? "Away Team (against the " : "Home Team (against the ", colour::light_red);
        text_at(0, 1, batter_header[s], colour::bright_white);
        for (int i = 0; i < box_batter_lines; ++i) text_at(0, 2 + i, batter_rule, colour::bright_white);
        text_at(0, 18, pitcher_header[s], colour::bright_white);
        for (int j = 0; j < shown_pitchers; ++j) text_at(0, 19 + j, pitcher_rule, colour::bright_white);
        getscreen(frames.every_line[s]);
    }
    cls();
    getscreen(frames.cleared);
    frames.drawn = true;
}

void frame_of_page(int s, int batters, int pitchers) {
    if (!frames.drawn) draw_frames();
    putscreen(frames.every_line[s]);
    putscreen_rows(frames.cleared, 2 + batters, box_batter_lines - batters);
    putscreen_rows(frames.cleared, 19 + pitchers, shown_pitchers - pitchers);
}

// ---- The lines of a box score page --------------------------------------------------------------

// A line's name, over the column rules of the frame from column 0.
void name_over_rule(int row, const char* name_field) {
    field_at(0, row, name_field, box_player_name_width, colour::light_cyan);
}

// The counts of a line, each with its first digit in its column.
struct count_at {
    int column;
    unsigned char value;
};
void draw_counts(int row, std::initializer_list<count_at> counts) {
    for (const count_at& c : counts) number_at(c.column, row, c.value, colour::light_cyan);
}

void batter_row(const box_score& game, int s, int i) {
    const int row = 2 + i;
    const batting_lines& b = game.batting[s];
    name_over_rule(row, b.name[i]);
    draw_counts(row, {{35, b.ab[i]}, {39, b.r[i]}, {43, b.h[i]}, {47, b.rbi[i]}, {51, b.hr[i]}, {55, b.doubles[i]},
                      {59, b.triples[i]}, {63, b.sb[i]}, {67, b.e[i]}});
}

void pitcher_row(const box_score& game, int s, int j) {
    const int row = 19 + j;
    const pitching_lines& p = game.pitching[s];
    name_over_rule(row, p.name[j]);
    draw_decision(p, j, row);
    draw_era_field(p.ip[j], p.er[j], row);
    ip_at(40, row, p.ip[j], colour::light_cyan);
    draw_counts(row, {{47, p.r[j]}, {51, p.er[j]}, {55, p.h[j]}, {59, p.bb[j]}, {63, p.so[j]}});
}

// One inning of the line score: its number on row 10 and either side's runs on rows 12 and 14.
void inning_column(const box_score& game, int inning, int column, std::int16_t away, std::int16_t home) {
    number_at(column, 10, inning, colour::bright_white);
    number_at(column, 12, game.innings[inning][0], away);
    number_at(column, 14, game.innings[inning][1], home);
}

}  // namespace

void draw_era_field(float ip, unsigned er, int row) {
    const savefile::pitcher_era e = savefile::earned_run_average(ip, er);
    // The point stands in column 35 for every average below 100: one column further left from 10 on.
    const int column = e.kind == savefile::era_kind::without_outs || (e.kind == savefile::era_kind::figure && e.era >= 10.0F) ? 33 : 34;
    text_at(column, row, line_era_text(e).text, colour::light_cyan);
}

void draw_decision(const pitching_lines& p, int line, int row) {
    // Every mark set is drawn in turn, a later one over an earlier one; "(SV)" is a column wider.
    const savefile::decision d = savefile::decision_of(p, line, savefile::decision_order::screen);
    if (d != savefile::decision::none)
        text_at(d == savefile::decision::save ? 26 : 27, row, savefile::decision_mark(d), colour::yellow);
}

void display_box_score(const box_score& game, std::int16_t side) {
    const int s = side == 0 ? 0 : 1;
    const int o = 1 - s;
    const int batters = savefile::listed_batters(game, s);
    int pitchers = savefile::listed_pitchers(game, s);
    if (pitchers > shown_pitchers) pitchers = shown_pitchers;
    frame_of_page(s, batters, pitchers);

    field_at(0, 0, game.team_name[s], box_team_name_width, colour::light_green);
    // The opponent's name and ")" joined in tempstr, which has room for both.
    static_assert(team_text_size + 1 <= tempstr_size);
    char name[team_text_size];
    team_text(name, game, o);
    const std::size_t length = std::strlen(name);
    std::memcpy(tempstr, name, length);
    tempstr[length] = ')';
    tempstr[length + 1] = '\0';
    text_at(48, 0, tempstr, colour::light_red);

    for (int i = 0; i < batters; ++i) batter_row(game, s, i);
    for (int j = 0; j < pitchers; ++j) pitcher_row(game, s, j);
}

void display_line_score(const box_score& game) {
    cls();
    const int last = savefile::game_length(game);
    const std::int16_t away = game.runs[0] >= game.runs[1] ? colour::yellow : colour::light_grey;
    const std::int16_t home = away == colour::yellow ? colour::light_grey : colour::yellow;
    const int shown = last > 20 ? 20 : last;

    field_at(0, 12, game.team_name[0], box_team_name_width, away);
    field_at(0, 14, game.team_name[1], box_team_name_width, home);

    int column = 20;
    for (int n = 1; n <= shown; ++n) {
        inning_column(game, n, column, away, home);
        text_at(column, 11, RULE RULE, colour::bright_white);
        column += 2;
    }
    if (last > 20) {  // innings 21 to last - 1 are left out; the last stands alone
        column += 1;
        inning_column(game, last, column, away, home);
        text_at(column - 1, 11, RULE RULE RULE, colour::bright_white);
        column += 2;
    }

    text_at(column, 10, " " BAR " R   H   E ", colour::bright_white);
    text_at(column, 11, RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE RULE, colour::bright_white);
    const struct {
        int offset;
        const unsigned char* totals;
    } blocks[] = {{3, game.runs}, {7, game.hits}, {11, game.errors}};
    for (const auto& b : blocks) {
        number_at(column + b.offset, 12, b.totals[0], away);
        number_at(column + b.offset, 14, b.totals[1], home);
    }
}
