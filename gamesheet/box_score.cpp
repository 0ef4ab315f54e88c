/*
 * Copies names out of a box score record, giving savefile::field_text both the field's width and
 * the buffer's size, and defines the shared scratch text.
 */
#include "gamesheet/box_score.h"

char gamesheet::tempstr[tempstr_size];

// Side 0 is the away team, 1 the home team.
void team_text(char (&out)[team_text_size], const box_score& game, int side) {
    savefile::field_text(game.team_name[side], box_team_name_width, out, sizeof out);
}

void batter_text(char (&out)[player_text_size], const box_score& game, int side, int line) {
    savefile::field_text(game.batting[side].name[line], box_player_name_width, out, sizeof out);
}

void pitcher_text(char (&out)[player_text_size], const box_score& game, int side, int line) {
    savefile::field_text(game.pitching[side].name[line], box_player_name_width, out, sizeof out);
}
