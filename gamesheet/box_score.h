// The box score record as it lies in basesave\boxscore (2110 bytes, read whole), the program's
// scratch text `tempstr`, and the small rules that the box score screen, the line score screen
// and the printout share: how many lines of a record can be shown, the names as bounded texts,
// the length of a game and the earned run average. It owns no file and draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int batter_slots = 14;
inline constexpr int pitcher_slots = 10;
inline constexpr int player_name_width = 30;
inline constexpr int team_name_width = 20;
inline constexpr int inning_slots = 50;  // innings 1-49; slot 0 is not used

#pragma pack(push, 1)

// One team's batting lines: the stored order puts doubles and triples before home runs.
struct batting_lines {
    char name[batter_slots][player_name_width];
    unsigned char unread[batter_slots];  // carried, never shown
    unsigned char ab[batter_slots];
    unsigned char r[batter_slots];
    unsigned char h[batter_slots];
    unsigned char rbi[batter_slots];
    unsigned char doubles[batter_slots];
    unsigned char triples[batter_slots];
    unsigned char hr[batter_slots];
    unsigned char sb[batter_slots];
    unsigned char e[batter_slots];
};

// One team's pitching lines: hits are stored before runs.
struct pitching_lines {
    char name[pitcher_slots][player_name_width];
    unsigned char win[pitcher_slots];
    unsigned char loss[pitcher_slots];
    unsigned char save[pitcher_slots];
    float ip[pitcher_slots];  // whole innings plus thirds: 6.3333 is six innings and one out
    unsigned char h[pitcher_slots];
    unsigned char r[pitcher_slots];
    unsigned char er[pitcher_slots];
    unsigned char bb[pitcher_slots];
    unsigned char so[pitcher_slots];
};

// One game; every pair is indexed by side, 0 the away team, 1 the home team.
struct box_score {
    unsigned char pitcher_count[2];
    unsigned char batter_count[2];
    char team_name[2][team_name_width];
    batting_lines batting[2];
    pitching_lines pitching[2];
    unsigned char innings[inning_slots][2];  // innings[n][side]: runs in inning n
    unsigned char runs[2];
    unsigned char hits[2];
    unsigned char errors[2];
};

#pragma pack(pop)

static_assert(sizeof(float) == 4);
static_assert(sizeof(batting_lines) == 560);
static_assert(offsetof(batting_lines, unread) == 420);
static_assert(offsetof(batting_lines, ab) == 434);
static_assert(offsetof(batting_lines, r) == 448);
static_assert(offsetof(batting_lines, h) == 462);
static_assert(offsetof(batting_lines, rbi) == 476);
static_assert(offsetof(batting_lines, doubles) == 490);
static_assert(offsetof(batting_lines, triples) == 504);
static_assert(offsetof(batting_lines, hr) == 518);
static_assert(offsetof(batting_lines, sb) == 532);
static_assert(offsetof(batting_lines, e) == 546);

static_assert(sizeof(pitching_lines) == 420);
static_assert(offsetof(pitching_lines, win) == 300);
static_assert(offsetof(pitching_lines, loss) == 310);
static_assert(offsetof(pitching_lines, save) == 320);
static_assert(offsetof(pitching_lines, ip) == 330);
static_assert(offsetof(pitching_lines, h) == 370);
static_assert(offsetof(pitching_lines, r) == 380);
static_assert(offsetof(pitching_lines, er) == 390);
static_assert(offsetof(pitching_lines, bb) == 400);
static_assert(offsetof(pitching_lines, so) == 410);

static_assert(sizeof(box_score) == 2110);
static_assert(offsetof(box_score, pitcher_count) == 0);
static_assert(offsetof(box_score, batter_count) == 2);
static_assert(offsetof(box_score, team_name) == 4);
static_assert(offsetof(box_score, batting) == 44);
static_assert(offsetof(box_score, batting) + sizeof(batting_lines) == 604);
static_assert(offsetof(box_score, pitching) == 1164);
static_assert(offsetof(box_score, pitching) + sizeof(pitching_lines) == 1584);
static_assert(offsetof(box_score, innings) == 2004);
static_assert(offsetof(box_score, runs) == 2104);
static_assert(offsetof(box_score, hits) == 2106);
static_assert(offsetof(box_score, errors) == 2108);

// The scratch text of the pages and the printout.
inline constexpr int tempstr_size = 100;
// Each program's scratch text lives in the program's own namespace, so that a program built
// from several viewers' libraries (the website writer) links them side by side.
namespace gamesheet {
extern char tempstr[tempstr_size];
}
using gamesheet::tempstr;

// The lines of a side that can be listed: the stored count, but no more than the record has
// slots for (a damaged file may claim up to 255).
int listed_batters(const box_score& game, int side);
int listed_pitchers(const box_score& game, int side);

// A name field as a terminated text: its characters up to the first NUL, and never more than the
// field's width (a name that fills its whole field has no NUL of its own).
inline constexpr int team_text_size = team_name_width + 1;
inline constexpr int player_text_size = player_name_width + 1;
void team_text(char (&out)[team_text_size], const box_score& game, int side);
void batter_text(char (&out)[player_text_size], const box_score& game, int side, int line);
void pitcher_text(char (&out)[player_text_size], const box_score& game, int side, int line);

// The last inning of the game: 9, or the highest inning from 10 to 49 in which either side scored.
int game_length(const box_score& game);

// A pitcher's earned run average, er x 9 / ip, worked out in extended precision and rounded to
// single precision. Earned runs without an out have no average; no runs and no outs count as
// 0.00. Innings that are not a number give no figure at all.
enum era_kind { era_figure, era_without_outs, era_unknown };
struct pitcher_era {
    era_kind kind;
    float era;  // for era_figure
};
pitcher_era earned_run_average(float ip, unsigned er);
