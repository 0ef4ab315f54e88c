/*
 * Turns the raw fields of a box score record into values that can be shown whatever the file held.
 * Stored counts are cut to the record's slots, so 200 batters become 14, and names are copied into
 * buffers one character wider than their fields. The game's length and the earned run average are
 * worked out from the record's figures, and apart from the scratch text nothing is kept between
 * calls.
 */
#include "gamesheet/box_score.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "pc/pc.h"

char gamesheet::tempstr[tempstr_size];

namespace {

int bounded_count(unsigned char count, int slots) { return count > slots ? slots : count; }


}  // namespace

int listed_batters(const box_score& game, int side) { return bounded_count(game.batter_count[side], batter_slots); }

int listed_pitchers(const box_score& game, int side) {
    return bounded_count(game.pitcher_count[side], pitcher_slots);
}

void team_text(char (&out)[team_text_size], const box_score& game, int side) {
    pc::field_text(game.team_name[side], team_name_width, out, sizeof out);
}

void batter_text(char (&out)[player_text_size], const box_score& game, int side, int line) {
    pc::field_text(game.batting[side].name[line], player_name_width, out, sizeof out);
}

void pitcher_text(char (&out)[player_text_size], const box_score& game, int side, int line) {
    pc::field_text(game.pitching[side].name[line], player_name_width, out, sizeof out);
}

int game_length(const box_score& game) {
    // Searching downwards finds the latest scoring inning first: runs in the 10th and 12th give
    // 12, despite a scoreless 11th.
    for (int n = inning_slots - 1; n >= 10; --n)
        if (game.innings[n][0] != 0 || game.innings[n][1] != 0) return n;
    return 9;
}

pitcher_era earned_run_average(float ip, unsigned er) {
    // NaN has to be caught first: it fails the test ip > 0 and would otherwise be treated as no
    // outs.
    if (std::isnan(ip)) return {era_unknown, 0.0F};
    if (ip > 0.0F) {
        const long double quotient = static_cast<long double>(er) * 9.0L / static_cast<long double>(ip);
        // A quotient past the largest float (earned runs over a vanishing fraction of an inning)
        // is taken as infinity; the screen and the printout cap what they show.
        if (quotient > static_cast<long double>(std::numeric_limits<float>::max()))
            return {era_figure, std::numeric_limits<float>::infinity()};
        return {era_figure, static_cast<float>(quotient)};
    }
    // Reached with zero or negative innings.
    if (er > 0) return {era_without_outs, 0.0F};
    return {era_figure, 0.0F};
}
