// The rules on records that more than one page, printout or export applies: how many lines of a box
// score side can be listed, how long a game was, a pitching line's earned run average and decision,
// a batter's error total, a name field as text and how many teams a league and a division have.
// Each rule is written here once; every output that needs it calls it.
#pragma once

#include <cstddef>

#include "savefile/catalogue.h"
#include "savefile/layouts.h"

namespace savefile {

// ---- Names --------------------------------------------------------------------------------------

// A fixed-width text field of a save file as a C string in `out`: the field up to its first NUL or
// its whole width, cut where `out` (of `out_size` bytes, at least 1) runs out. Never reads past the
// field.
void field_text(const char* field, std::size_t width, char* out, std::size_t out_size);
// The length of that text: the field's characters up to the first NUL, at most `width`.
std::size_t field_length(const char* field, std::size_t width);

// ---- Leagues and divisions ----------------------------------------------------------------------

// Whether the NL has 14 teams: byte 30 of its team file's header is 14. `header_bytes` is how
// much of the header the file holds.
bool expansion_season(const unsigned char* header, std::size_t header_bytes);
// Teams in a league (14; the NL 12 outside an expansion season) and in one of its divisions (7;
// the NL's 6 outside one).
int league_team_count(league l, bool expansion);
int division_team_count(league l, bool expansion);

// ---- Box scores ---------------------------------------------------------------------------------

// The lines of a side that can be listed: the stored count, but no more than the record has slots
// for (a damaged file may claim up to 255).
int listed_batters(const box_score& game, int side);
int listed_pitchers(const box_score& game, int side);

// The last inning of the game: 9, or the highest inning from 10 to 49 in which either side scored.
int game_length(const box_score& game);

// A pitcher's earned run average, er x 9 / ip, worked out in extended precision and rounded to
// single precision; a quotient past the largest float (earned runs over a vanishing fraction of an
// inning) is infinity. Earned runs without an out have no average; no runs and no outs count as
// 0.00. Innings that are not a number give no figure at all.
enum class era_kind { figure, without_outs, unknown };
struct pitcher_era {
    era_kind kind;
    float era;  // for era_kind::figure
};
pitcher_era earned_run_average(float ip, unsigned er);

// The innings of a side's first `count` pitching lines (at most its slots) added up as innings
// are: each line's whole innings and the outs of its
// unfinished one (told apart as the box score's innings text tells them: a fraction above .6 is
// two outs, above .3 one), the outs summed and given back as whole innings and thirds (20 outs:
// 6.6667, shown 6.2). A line below zero counts its magnitude's outs against the sum. Innings that
// are not a number make the sum not a number; a line or a sum past a counter's 65535 innings
// counts as 65535.
float innings_sum(const pitching_lines& lines, int count);

// A pitcher's decision. A damaged or hand-made line may have more than one flag set; the two orders
// in which the programs read the flags then mark it differently.
enum class decision { none, win, loss, save };
enum class decision_order {
    // The box score page: every mark is drawn in turn, a later one over an earlier one, so a save
    // shows over a loss over a win.
    screen,
    // The printed box score: the first flag set of win, loss and save. The export and the website
    // are text, like the printout, and mark a line as it does.
    printout,
};
decision decision_of(const pitching_lines& lines, int line, decision_order order);
// "(W)", "(L)", "(SV)" as the box score marks them, "" for none; and "W", "L", "SV" as the export's
// column gives them, nullptr for none.
const char* decision_mark(decision d);
const char* decision_letters(decision d);

// ---- Player statistics --------------------------------------------------------------------------

// A batter's errors: all ten positions' counts added up, as the page and the printout show them.
int error_total(const bstat& b);

// The rates the leaders are ranked by besides the files' own averages, each in single precision
// as the files' figures are; a rate without a denominator is not a number (NaN), which the
// figures' texts write as dashes.
// On-base percentage: (H + BB + HBP) / (AB + BB + HBP + SF).
float on_base_percentage(const bstat& b);
// On-base plus slugging: the on-base percentage and the file's slugging figure added.
float on_base_plus_slugging(const bstat& b);
// The outs that innings pitched stand for: three for each whole inning and the outs of the
// unfinished one told apart as the player page tells them (over .3 one, over .6 two); NaN for
// innings that are not a number.
double innings_outs(float innings);
// Walks and hits per inning pitched: (BB + H) / IP, the innings counted in outs; no figure
// without an out.
float walks_hits_per_inning(const pstat& p);
// A pitcher's won-lost percentage: W / (W + L); no figure without a decision.
float won_lost_percentage(const pstat& p);

}  // namespace savefile
