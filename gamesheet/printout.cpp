/*
 * Writes one game to stdprn as plain text: the away side's heading, batters and pitchers, then the
 * home side's, then the line score of both. Each helper takes the record and a side s, 0 for away
 * and 1 for home, and writes straight to the stream, so the order of calls is the layout. Nearly
 * every row opens with its line feed instead of ending with one. The only state shared with other
 * code is the stream and tempstr, which holds a pitcher's mark briefly.
 */
#include "gamesheet/printout.h"

#include <cmath>
#include <cstdio>

#include "pc/pc.h"

using gamesheet::tempstr;

namespace {

// The largest figures the printout writes as numbers: an average beyond 10000.00 and innings
// beyond a counter's 65535 are shown at that value, as on the screen, so a damaged record
// cannot stretch a line across the paper.
constexpr float era_cap = 10000.0F;
constexpr float innings_cap = 65535.0F;

// Innings as printed: the thirds become .1 and .2, and a value just short of a whole inning
// counts as that inning (6.9999 prints as 7.0). Negative values keep their sign in front.
float printed_innings(float ip) {
    // The size is worked out on the positive value, since floor would take -5.33 down to -6 and
    // spoil the fraction.
    if (ip < 0.0F) return -printed_innings(-ip);
    if (ip > innings_cap) return innings_cap;
    float f = ip - std::floor(ip);
    float v = ip;
    // Adding 1 before floor carries to the next inning: 6.9999 becomes 7.9999, floored to 7.
    // Clearing f makes the next test return it without a third.
    if (f > 0.9F) {
        v = ip + 1.0F;
        f = 0.0F;
    }
    if (f < 0.2F) return std::floor(v);
    // 5.333 leaves about 0.333 and gives 5.1; 5.667 falls through and gives 5.2.
    if (f < 0.45F) return std::floor(v) + 0.1F;
    return std::floor(v) + 0.2F;
}

void team_heading(const box_score& game, int s) {
    char name[team_text_size];
    char other[team_text_size];
    team_text(name, game, s);
    team_text(other, game, 1 - s);
    std::fprintf(stdprn, s == 0 ? "\n%-22s Away Team (against the %s)" : "\n%-22s Home Team (against the %s)", name,
                 other);
}

void batting_block(const box_score& game, int s) {
    std::fputs(s == 0 ? "\nAway Batter                     | ab | r | h |rbi| hr| 2b| 3b| sb| e"
                      : "\nHome Batter                     | ab | r | h |rbi| hr| 2b| 3b| sb| e",
               stdprn);
    std::fputs("\n-----------                     -------------------------------------", stdprn);
    const batting_lines& b = game.batting[s];
    const int batters = savefile::listed_batters(game, s);
    for (int i = 0; i < batters; ++i) {
        char name[player_text_size];
        batter_text(name, game, s, i);
        std::fprintf(stdprn, "\n%-32s| %2i |%2i |%2i |%2i |%2i |%2i |%2i |%2i |%2i", name, b.ab[i], b.r[i], b.h[i],
                     b.rbi[i], b.hr[i], b.doubles[i], b.triples[i], b.sb[i], b.e[i]);
    }
    std::fputs("\n", stdprn);
}

void pitcher_line(const box_score& game, int s, int j) {
    const pitching_lines& p = game.pitching[s];
    char name[player_text_size];
    pitcher_text(name, game, s, j);
    // Only the first mark that applies is printed.
    std::snprintf(tempstr, sizeof tempstr, "%s",
                  savefile::decision_mark(savefile::decision_of(p, j, savefile::decision_order::printout)));
    // Name and mark fill 32 columns together, so the bar stays in place with or without a mark.
    std::fprintf(stdprn, "\n%-28s%-4s |", name, tempstr);

    const float ip = p.ip[j];
    const savefile::pitcher_era e = savefile::earned_run_average(ip, p.er[j]);
    // Both fixed texts are five characters wide, like %5.2f, and e.era is read only when neither
    // kind applies.
    if (e.kind == savefile::era_kind::without_outs) std::fputs(" X.XX", stdprn);
    else if (e.kind == savefile::era_kind::unknown) std::fputs(" -.--", stdprn);
    else std::fprintf(stdprn, "%5.2f", static_cast<double>(e.era > era_cap ? era_cap : e.era));

    // NaN must be caught here: it fails every comparison in printed_innings and would come back as
    // NaN.
    if (std::isnan(ip)) std::fputs(" |  -.- |", stdprn);
    else std::fprintf(stdprn, " |  %3.1f |", static_cast<double>(printed_innings(ip)));
    std::fprintf(stdprn, "%2i |%2i |%2i |%2i |%2i", p.r[j], p.er[j], p.h[j], p.bb[j], p.so[j]);
}

void pitching_block(const box_score& game, int s) {
    std::fputs(s == 0 ? "\nAway Pitcher                     |  era |  ip  | r | er| h | bb| so "
                      : "\nHome Pitcher                     |  era |  ip  | r | er| h | bb| so ",
               stdprn);
    std::fputs("\n------------                     -----------------------------------", stdprn);
    const int pitchers = savefile::listed_pitchers(game, s);
    for (int j = 0; j < pitchers; ++j) pitcher_line(game, s, j);
    std::fputs("\n\n\n", stdprn);
}

// The values of shown and last must be those the heading used, or the runs no longer stand under
// their innings.
void line_score_row(const box_score& game, int s, int shown, int last) {
    char name[team_text_size];
    team_text(name, game, s);
    std::fprintf(stdprn, s == 0 ? "\n%-20s" : "\n\n%-20s", name);
    for (int n = 1; n <= shown; ++n) std::fprintf(stdprn, "%2i", game.innings[n][s]);
    // In a 23-inning game, innings 1 to 20 are followed by 23 alone; 21 and 22 are left out,
    // though the totals come from the record.
    if (last > 20) std::fprintf(stdprn, "%3i", game.innings[last][s]);
    std::fprintf(stdprn, "  %2i  %2i  %2i ", game.runs[s], game.hits[s], game.errors[s]);
}

void line_score(const box_score& game) {
    const int last = savefile::game_length(game);
    const int shown = last > 20 ? 20 : last;
    std::fputs("\n                    ", stdprn);
    for (int n = 1; n <= shown; ++n) std::fprintf(stdprn, "%2i", n);
    if (last > 20) std::fprintf(stdprn, "%3i", last);
    std::fputs(" | R   H   E ", stdprn);
    std::fputs("\n                    ", stdprn);
    for (int n = 1; n <= shown; ++n) std::fputs("--", stdprn);
    if (last > 20) std::fputs("---", stdprn);
    // Thirteen dashes match the width of the R, H, E heading and of the totals in each row.
    std::fputs("-------------", stdprn);
    line_score_row(game, 0, shown, last);
    line_score_row(game, 1, shown, last);
}

}  // namespace

void print_box_score(box_score game) {
    for (int s = 0; s < 2; ++s) {
        team_heading(game, s);
        batting_block(game, s);
        pitching_block(game, s);
    }
    line_score(game);
}
