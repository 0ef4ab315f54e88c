/*
 * Turns the raw fields of save file records into the names, counts, averages and marks that
 * outputs show. The functions share no state and work from their arguments alone, so they can be
 * called in any order. Innings are floats whose fraction stands for thirds, so sums and rates
 * built on them go through outs. Where a figure can't be worked out, the float rates return NaN,
 * while the earned run average says why in its kind.
 */
#include "savefile/rules.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace savefile {

// ---- Names --------------------------------------------------------------------------------------

std::size_t field_length(const char* field, std::size_t width) {
    const void* end = std::memchr(field, '\0', width);
    return end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : width;
}

void field_text(const char* field, std::size_t width, char* out, std::size_t out_size) {
    // Without this, out_size - 1 below would wrap round to the largest size.
    if (out_size == 0) return;
    // The search covers only what can be copied, leaving a byte for the NUL: a 20-byte field into
    // 8 bytes gives at most 7 characters.
    const std::size_t length = field_length(field, width < out_size - 1 ? width : out_size - 1);
    std::memcpy(out, field, length);
    out[length] = '\0';
}

// ---- Leagues and divisions ----------------------------------------------------------------------

bool expansion_season(const unsigned char* header, std::size_t header_bytes) {
    // The length is tested first, so a header too short to hold the byte counts as no expansion
    // season.
    return header_bytes > static_cast<std::size_t>(nl_team_count_byte) && header[nl_team_count_byte] == teams_per_league;
}

int league_team_count(league l, bool expansion) {
    return l == league::nl && !expansion ? teams_per_league - 2 : teams_per_league;
}

int division_team_count(league l, bool expansion) {
    return l == league::nl && !expansion ? division_size_max - 1 : division_size_max;
}

// ---- Box scores ---------------------------------------------------------------------------------

namespace {

int bounded_count(unsigned char count, int slots) { return count > slots ? slots : count; }

}  // namespace

int listed_batters(const box_score& game, int side) { return bounded_count(game.batter_count[side], box_batter_lines); }

int listed_pitchers(const box_score& game, int side) {
    return bounded_count(game.pitcher_count[side], box_pitcher_lines);
}

int game_length(const box_score& game) {
    // Counting down makes the first scoring inning met the highest: runs in slots 10 and 12 give
    // 12.
    for (int n = inning_slots - 1; n >= 10; --n)
        if (game.innings[n][0] != 0 || game.innings[n][1] != 0) return n;
    return 9;
}

pitcher_era earned_run_average(float ip, unsigned er) {
    // Every comparison with NaN is false, so untested it would fall through to the cases for no
    // outs.
    if (std::isnan(ip)) return {era_kind::unknown, 0.0F};
    if (ip > 0.0F) {
        const long double quotient = static_cast<long double>(er) * 9.0L / static_cast<long double>(ip);
        // Tested before narrowing, because converting a value beyond float's range is undefined.
        if (quotient > static_cast<long double>(std::numeric_limits<float>::max()))
            return {era_kind::figure, std::numeric_limits<float>::infinity()};
        return {era_kind::figure, static_cast<float>(quotient)};
    }
    if (er > 0) return {era_kind::without_outs, 0.0F};
    return {era_kind::figure, 0.0F};
}

float innings_sum(const pitching_lines& lines, int count) {
    constexpr long most_outs = 65535L * 3;
    long outs = 0;
    for (int j = 0; j < count && j < box_pitcher_lines; ++j) {
        const float ip = lines.ip[j];  // read through the packed record, wherever it lies
        if (std::isnan(ip)) return std::numeric_limits<float>::quiet_NaN();
        const double magnitude = std::fabs(static_cast<double>(ip));
        const double whole = std::floor(magnitude);
        // Starting at the cap covers infinite and huge innings, which never reach the cast to
        // long.
        long line = most_outs;
        if (whole < 65535.0) {
            const double fraction = magnitude - whole;
            // The limits sit below one and two thirds, so rounded floats still match: 6.6667 gives
            // 6 * 3 + 2 = 20 outs.
            line = static_cast<long>(whole) * 3 + (fraction > 0.6 ? 2 : fraction > 0.3 ? 1 : 0);
        }
        outs += ip < 0.0F ? -line : line;
        // Clamping after each line keeps the running total in range, and a later negative line
        // then subtracts from the cap.
        if (outs > most_outs) outs = most_outs;
        if (outs < -most_outs) outs = -most_outs;
    }
    const long magnitude = outs < 0 ? -outs : outs;
    const float innings = static_cast<float>(magnitude / 3) + static_cast<float>(magnitude % 3) / 3.0F;
    return outs < 0 ? -innings : innings;
}

// `line` indexes the flags unchecked, so it must be one of the record's slots.
decision decision_of(const pitching_lines& lines, int line, decision_order order) {
    const bool win = lines.win[line] != 0;
    const bool loss = lines.loss[line] != 0;
    const bool save = lines.save[line] != 0;
    // With win and save both set, the screen order gives the save and the printout order the win.
    if (order == decision_order::screen) return save ? decision::save : loss ? decision::loss : win ? decision::win : decision::none;
    return win ? decision::win : loss ? decision::loss : save ? decision::save : decision::none;
}

// Returns string literals, which the caller must not free.
const char* decision_mark(decision d) {
    switch (d) {
    case decision::win: return "(W)";
    case decision::loss: return "(L)";
    case decision::save: return "(SV)";
    case decision::none: break;
    }
    return "";
}

const char* decision_letters(decision d) {
    switch (d) {
    case decision::win: return "W";
    case decision::loss: return "L";
    case decision::save: return "SV";
    case decision::none: break;
    }
    return nullptr;
}

// ---- Player statistics --------------------------------------------------------------------------

int error_total(const bstat& b) {
    int total = 0;
    for (int position = 0; position < 10; ++position) total += b.errors_at[position];
    return total;
}

float on_base_percentage(const bstat& b) {
    // Starting each sum from a long makes the additions run in long.
    const long on_base = long{b.hits} + b.walks + b.hit_by_pitch;
    const long chances = long{b.at_bats} + b.walks + b.hit_by_pitch + b.sacrifice_flies;
    if (chances == 0) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(on_base) / static_cast<float>(chances);
}

// A NaN on-base percentage carries through the addition, so no chances means no figure here
// either.
float on_base_plus_slugging(const bstat& b) { return on_base_percentage(b) + b.slugging; }

double innings_outs(float innings) {
    if (std::isnan(innings)) return std::numeric_limits<double>::quiet_NaN();
    // Floor rounds downwards, so negative innings work too: -1.3333 gives -2 and a fraction of
    // .6667, hence -6 + 2 = -4 outs.
    const double whole = std::floor(static_cast<double>(innings));
    const double fraction = static_cast<double>(innings) - whole;
    return whole * 3.0 + (fraction > 0.6 ? 2.0 : fraction > 0.3 ? 1.0 : 0.0);
}

float walks_hits_per_inning(const pstat& p) {
    const double outs = innings_outs(p.innings);
    // Written as a negation so that NaN is turned away along with zero and negative outs.
    if (!(outs > 0.0)) return std::numeric_limits<float>::quiet_NaN();
    // Two walks and five hits in 6.6667 innings give 7 * 3 / 20 = 1.05.
    return static_cast<float>((static_cast<double>(p.walks) + p.hits) * 3.0 / outs);
}

float won_lost_percentage(const pstat& p) {
    const int decisions = p.wins + p.losses;
    if (decisions == 0) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(p.wins) / static_cast<float>(decisions);
}

}  // namespace savefile
