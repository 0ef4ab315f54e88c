// The batter and pitcher pages, their printed blocks and the team roster printout.
#include "rostercard/pages.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "league/league.h"
#include "pc/pc.h"
#include "rostercard/players.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "screen/player_words.h"
#include "screen/screen.h"

using rostercard::tempstr;

namespace {

// Draws a player's page and prints the same player's block, each showing this season above the
// last one, and strings the blocks together into a team roster. The public functions check their
// indices, copy the name out of the save record and hand the two seasons' statistics to the same
// figure helpers. They read the global player arrays, which must already hold the wanted team's
// players, since nothing here loads them. Word lists and printed innings pass through the one
// shared tempstr, so each text has to be used before the next is built.
constexpr const char* dashes = "\n-------------------------------------------------------------------------";

// ---- Small helpers ------------------------------------------------------------------------------

bool batter_slot(int slot) { return slot >= 1 && slot <= roster_batter_slots; }
// Slots count from 1, so slot 0 is refused. The same number indexes the player arrays directly,
// with no 1 subtracted.
bool pitcher_slot(int slot) { return slot >= 1 && slot <= roster_pitcher_slots; }
// Teams count from 0, unlike the slots.
bool team_index(int team) { return team >= 0 && team < teams_per_league; }

// Indexes the league's teams without a check of its own; callers test team_index first.
team_name_text name_of_team(int team, int league) {
    return team_name(league_teams(league)[team]);
}

// One character longer than the stored field, so a name that fills the field still has room for
// its terminator.
struct player_name {
    char text[player_name_size + 1];
};
// Taking the array by reference makes the compiler insist on a field of exactly player_name_size.
// The text is returned by value, so it stays valid while tempstr is reused for other things.
player_name name_of(const char (&stored)[player_name_size]) {
    player_name name{};
    name_text(stored, name.text, sizeof name.text);
    return name;
}

}  // namespace

// ---- Word lists -----------------------------------------------------------------------------------

void pitch_list(const pqual& q, const char* last_word) { pitch_list_text(q, last_word, tempstr, sizeof tempstr); }

// Replaces whatever tempstr held; print or draw the list before anything else writes there.
void grade_list(const bqual& q, bool very_good) { grade_list_text(q, very_good, tempstr, sizeof tempstr); }

namespace {

// Word by word from `column`, each word where the one before it ended.
void draw_grade_words(const bqual& q, bool very_good, int column, int row) {
    // A position outside the list is skipped without moving the column, so the words drawn stay
    // adjacent. It draws straight from the word table and leaves tempstr alone.
    for (int position = 0; position < graded_positions; ++position) {
        if (!in_grade_list(q, position, very_good)) continue;
        text_at(column, row, grade_word(position), colour::light_cyan);
        column += static_cast<int>(std::strlen(grade_word(position)));
    }
}

// ---- Both pages -----------------------------------------------------------------------------------

// A season's heading on `row`: the season at column 69, the role and the player's name after it
// from column 1, the team's name at column 50, each drawn over what came before it.
void season_heading(int row, bool this_season, const char* role, const char* name, std::int16_t name_colour,
                    const char* team) {
    if (this_season) text_at(69, row, "THIS SEASON", colour::light_green);
    else text_at(69, row, "LAST SEASON", colour::light_red);
    text_at(1, row, role, colour::bright_white);
    // The name's column follows from the role's length, trailing space included: "Pitcher: " is 9
    // characters, so the name starts at column 10, and after "Batter: " it starts at 9.
    text_at(1 + static_cast<int>(std::strlen(role)), row, name, name_colour);
    text_at(50, row, team, colour::green);
}

// ---- Pitcher page ---------------------------------------------------------------------------------

// Record, appearances, innings and the counts, rows `row` to `row` + 4.
void draw_pitcher_figures(const pstat& p, int row, std::int16_t value) {
    // Labels and figures sit at fixed columns, so a label's length and the column after it must
    // change together: "Record: " fills columns 1 to 8 and the wins start at 9. The next text
    // starts at 12, which leaves the wins three columns.
    text_at(1, row, "Record: ", colour::bright_white);
    number_at(9, row, p.wins, value);
    text_at(12, row, "- ", value);
    number_at(14, row, p.losses, value);
    text_at(17, row, ", with a ", value);
    era_at(26, row, p.era, value);
    text_at(31, row, "ERA, and a ", value);
    // The ratio goes through the same routine as the ERA, so the two figures share one format.
    era_at(42, row, p.ratio, value);
    text_at(48, row, "ratio.", value);

    text_at(1, row + 1, "Starts: ", colour::bright_white);
    number_at(9, row + 1, p.starts, value);
    text_at(12, row + 1, "Games: ", colour::bright_white);
    number_at(19, row + 1, p.games, value);
    text_at(23, row + 1, "Saves: ", colour::bright_white);
    number_at(30, row + 1, p.saves, value);
    text_at(35, row + 1, "CG: ", colour::bright_white);
    number_at(39, row + 1, p.complete_games, value);
    text_at(42, row + 1, "Sho: ", colour::bright_white);
    number_at(47, row + 1, p.shutouts, value);

    text_at(1, row + 2, "IP: ", colour::bright_white);
    ip_at(5, row + 2, p.innings, value);
    text_at(12, row + 2, "ER: ", colour::bright_white);
    number_at(16, row + 2, p.earned_runs, value);
    text_at(20, row + 2, "R: ", colour::bright_white);
    number_at(23, row + 2, p.runs, value);
    text_at(27, row + 2, "H: ", colour::bright_white);
    number_at(30, row + 2, p.hits, value);

    text_at(1, row + 3, "SO: ", colour::bright_white);
    number_at(6, row + 3, p.strikeouts, value);
    text_at(12, row + 3, "BB: ", colour::bright_white);
    number_at(16, row + 3, p.walks, value);

    text_at(1, row + 4, "HB: ", colour::bright_white);
    number_at(5, row + 4, p.hit_batsmen, value);
    text_at(10, row + 4, "WP: ", colour::bright_white);
    number_at(14, row + 4, p.wild_pitches, value);
    text_at(20, row + 4, "HR: ", colour::bright_white);
    number_at(24, row + 4, p.home_runs, value);
}

// ---- Batter page ----------------------------------------------------------------------------------

// Averages and the counts, rows `row` to `row` + 3.
void draw_batter_figures(const bstat& b, int row, std::int16_t value) {
    // These figures must end before column 50, where the fielding table starts on the same rows.
    text_at(1, row, "Avg: ", colour::bright_white);
    avg_at(6, row, b.average, value);
    text_at(12, row, "Slugging: ", colour::bright_white);
    avg_at(22, row, b.slugging, value);
    text_at(28, row, "G: ", colour::bright_white);
    number_at(31, row, b.games, value);

    text_at(1, row + 1, "AB: ", colour::bright_white);
    number_at(5, row + 1, b.at_bats, value);
    text_at(9, row + 1, "H: ", colour::bright_white);
    number_at(12, row + 1, b.hits, value);
    text_at(16, row + 1, "2B: ", colour::bright_white);
    number_at(20, row + 1, b.doubles, value);
    text_at(23, row + 1, "3B: ", colour::bright_white);
    number_at(27, row + 1, b.triples, value);
    text_at(30, row + 1, "HR: ", colour::bright_white);
    number_at(34, row + 1, b.home_runs, value);

    text_at(1, row + 2, "SB: ", colour::bright_white);
    number_at(5, row + 2, b.stolen_bases, value);
    text_at(8, row + 2, "out of ", value);
    // The second figure is attempts, not failures: 20 stolen and 5 caught reads "20 out of 25".
    number_at(15, row + 2, b.stolen_bases + b.caught_stealing, value);
    text_at(18, row + 2, "R: ", colour::bright_white);
    number_at(21, row + 2, b.runs, value);
    text_at(24, row + 2, "RBI: ", colour::bright_white);
    number_at(29, row + 2, b.rbi, value);
    text_at(33, row + 2, "BB: ", colour::bright_white);
    number_at(37, row + 2, b.walks, value);
    text_at(40, row + 2, "SO: ", colour::bright_white);
    number_at(44, row + 2, b.strikeouts, value);

    text_at(1, row + 3, "SH: ", colour::bright_white);
    number_at(5, row + 3, b.sacrifice_hits, value);
    text_at(10, row + 3, "SF: ", colour::bright_white);
    number_at(14, row + 3, b.sacrifice_flies, value);
    text_at(19, row + 3, "HBP: ", colour::bright_white);
    number_at(24, row + 3, b.hit_by_pitch, value);
    text_at(29, row + 3, "E: ", colour::bright_white);
    number_at(32, row + 3, savefile::error_total(b), value);
}

// The heading on `row` and the games and errors by position on the five rows below it.
void draw_fielding_table(const bstat& b, int row) {
    // The row is relative to the heading, which lets one table serve both seasons, and number is
    // the index into games_at and errors_at.
    struct position {
        const char* label;
        int label_column;
        int games_column;
        int errors_column;  // 0: no errors column (the designated hitter)
        int row;            // below the heading
        int number;
    };
    // Numbers run from 2 to 10, so entries 0 and 1 of the arrays are not shown. For this season
    // the heading is on row 2, so SS, with row 5 and number 6, puts games_at[6] at column 56 of
    // row 7.
    static constexpr position positions[] = {
        {" C", 51, 56, 60, 1, 2}, {"1B", 51, 56, 60, 2, 3}, {"2B", 51, 56, 60, 3, 4},
        {"3B", 51, 56, 60, 4, 5}, {"SS", 51, 56, 60, 5, 6}, {"LF", 65, 71, 75, 1, 7},
        {"CF", 65, 71, 75, 2, 8}, {"RF", 65, 71, 75, 3, 9}, {"DH", 65, 71, 0, 4, 10},
    };
    text_at(50, row, "Pos:  G:  E:   Pos:  G:  E:", colour::bright_white);
    for (const position& p : positions) {
        text_at(p.label_column, row + p.row, p.label, colour::light_cyan);
        number_at(p.games_column, row + p.row, b.games_at[p.number], colour::light_blue);
        // Column 0 marks a position without errors, so errors_at[10] is never read for the
        // designated hitter.
        if (p.errors_column != 0) number_at(p.errors_column, row + p.row, b.errors_at[p.number], colour::light_red);
    }
}

// ---- Printouts ------------------------------------------------------------------------------------

void print_pitcher_figures(const pstat& p) {
    // Overwrites tempstr with the innings, so a caller must build its own text there after this
    // call, not before.
    std::FILE* out = stdprn;
    std::fprintf(out, "\nRecord: %2i - %2i with a %.2f ERA, and a %.2f ratio.", p.wins, p.losses,
                 static_cast<double>(p.era), static_cast<double>(p.ratio));
    std::fprintf(out, "\nStarts: %2i  Games: %2i  Saves: %2i  CG: %2i  Sho: %2i", p.starts, p.games, p.saves,
                 p.complete_games, p.shutouts);
    std::snprintf(tempstr, sizeof tempstr, "%s", innings_text(p.innings, innings_form::printout).text);
    // The innings are padded to five characters on the right, which keeps the figures after them
    // in line from one block to the next.
    std::fprintf(out, "\nIP: %-5s  ER: %2i  R: %2i  H: %2i", tempstr, p.earned_runs, p.runs, p.hits);
    std::fprintf(out, "\nSO: %2i  BB: %2i", p.strikeouts, p.walks);
    std::fprintf(out, "\nHB: %2i  WP: %2i  HR: %2i", p.hit_batsmen, p.wild_pitches, p.home_runs);
}

// The left half of each line carries batting figures and the right half the fielding table, so one
// format string mixes both. A change in the width of a left-hand field shifts the fielding columns
// of that line only and breaks their alignment with the heading.
void print_batter_figures(const bstat& b) {
    std::FILE* out = stdprn;
    // Each average has its own buffer because both go into one fprintf call; sharing one would
    // print the same text twice. The longest result is "-.10000000", since thousandths_text caps
    // the magnitude, so 24 characters are ample.
    char average[24];
    char slugging[24];
    thousandths_text(b.average, average, sizeof average);
    thousandths_text(b.slugging, slugging, sizeof slugging);
    std::fprintf(out, "\nAvg: %s  Slugging: %s  G: %2i              Pos:  G:  E:   Pos:  G:  E:", average, slugging,
                 b.games);
    std::fprintf(out, "\nAB: %3i  H: %3i  2B: %2i  3B: %2i  HR: %2i         C  %3i  %2i    LF  %3i  %2i", b.at_bats,
                 b.hits, b.doubles, b.triples, b.home_runs, b.games_at[2], b.errors_at[2], b.games_at[7],
                 b.errors_at[7]);
    std::fprintf(out, "\nSB: %2i out of %2i  R: %3i  RBI: %3i  BB: %3i    1B  %3i  %2i    CF  %3i  %2i",
                 b.stolen_bases, b.stolen_bases + b.caught_stealing, b.runs, b.rbi, b.walks, b.games_at[3],
                 b.errors_at[3], b.games_at[8], b.errors_at[8]);
    std::fprintf(out, "\nSO: %3i  SH: %3i  SF: %3i  HBP: %2i  E: %2i      2B  %3i  %2i    RF  %3i  %2i", b.strikeouts,
                 b.sacrifice_hits, b.sacrifice_flies, b.hit_by_pitch, savefile::error_total(b), b.games_at[4], b.errors_at[4],
                 b.games_at[9], b.errors_at[9]);
    // The batting figures have run out by now, so blanks fill the left half to keep the last two
    // fielding rows under their heading. DH prints games only, as on the screen.
    std::fprintf(out, "\n                                               3B  %3i  %2i    DH  %3i", b.games_at[5],
                 b.errors_at[5], b.games_at[10]);
    std::fprintf(out, "\n                                               SS  %3i  %2i", b.games_at[6], b.errors_at[6]);
}

}  // namespace

// ---- Figures of the printouts ---------------------------------------------------------------------

namespace {

// What both figure texts do first with a value a damaged file may hold: one that is not a number
// becomes `not_a_number`, and there is nothing more to write (false); a negative one is written as a
// minus sign (`sign`) before its magnitude.
bool text_opening(float& value, const char*& sign, const char* not_a_number, char* out, std::size_t size) {
    // Set before any return, so the caller's pointer is valid whatever the result.
    sign = "";
    // This test has to come first: every ordered comparison with a NaN is false, so one would slip
    // past the sign test here and the caller's upper limit, and then be converted to int, which is
    // undefined.
    if (std::isnan(value)) {
        std::snprintf(out, size, "%s", not_a_number);
        return false;
    }
    if (value < 0.0F) {
        sign = "-";
        // Changes the caller's variable through the reference, so the caller goes on with the
        // magnitude and puts the sign back when it formats.
        value = -value;
    }
    return true;
}

}  // namespace

void thousandths_text(float average, char* out, std::size_t size) {
    const char* sign = nullptr;
    if (!text_opening(average, sign, ".---", out, size)) return;
    // Keeps the later conversion to int in range, for infinity too: the largest product is
    // 10,000,000. It works for negative input because the sign has already been taken off.
    if (average > 10000.0F) average = 10000.0F;
    // The product of a float and 1000 is exact in double precision.
    const double x = static_cast<double>(average) * 1000.0;
    double n = std::floor(x);
    if (x - n >= 0.5) n += 1.0;
    std::snprintf(out, size, "%s.%3.3i", sign, static_cast<int>(n));
}

// ---- Pages ----------------------------------------------------------------------------------------

void display_pitcher(int team, int slot) {
    // A bad index returns before anything is drawn, so the screen keeps what it showed.
    if (!team_index(team) || !pitcher_slot(slot)) return;
    const pqual& q = pitcher_qualities[slot];
    const player_name name = name_of(q.player_name);
    // The league comes from the global show_al_nl, not from a parameter, so it must match the team
    // whose players are loaded.
    const team_name_text team_text = name_of_team(team, show_al_nl);

    season_heading(1, true, "Pitcher: ", name.text, colour::light_blue, team_text.text);
    // The figures take rows 2 to 6, which leaves row 7 for the pitches; last season's set, started
    // at 12, ends on row 16.
    draw_pitcher_figures(pitcher[slot], 2, colour::light_cyan);
    text_at(1, 7, "Good pitches: ", colour::bright_white);
    pitch_list(q, "trick ");
    // Drawn at once, while tempstr still holds the list.
    text_at(15, 7, tempstr, colour::light_cyan);

    season_heading(11, false, "Pitcher: ", name.text, colour::light_blue, team_text.text);
    draw_pitcher_figures(old_pitcher[slot], 12, colour::light_blue);
}

// Works like display_pitcher, with the fielding table beside the figures. This season fills rows 1
// to 7 and last season rows 9 to 15, as the table reaches five rows below its heading.
void display_batter(int team, int slot) {
    if (!team_index(team) || !batter_slot(slot)) return;
    const bqual& q = batter_qualities[slot];
    const player_name name = name_of(q.player_name);
    const team_name_text team_text = name_of_team(team, show_al_nl);

    season_heading(1, true, "Batter: ", name.text, colour::light_cyan, team_text.text);
    draw_batter_figures(batter[slot], 2, colour::light_cyan);
    // Given the same row as the figures, so its heading lines up with the averages. The table runs
    // two rows further down, beside the grade words on rows 6 and 7.
    draw_fielding_table(batter[slot], 2);
    text_at(1, 6, "Good: ", colour::bright_white);
    text_at(1, 7, "Very good: ", colour::bright_white);
    // The start columns follow the labels: "Good: " is 6 characters and "Very good: " is 11, so
    // the words begin at 7 and 12.
    draw_grade_words(q, false, 7, 6);
    draw_grade_words(q, true, 12, 7);

    season_heading(9, false, "Batter: ", name.text, colour::light_blue, team_text.text);
    draw_batter_figures(old_batter[slot], 10, colour::light_blue);
    draw_fielding_table(old_batter[slot], 10);
}

// ---- Printed blocks -------------------------------------------------------------------------------

void print_pitcher(int slot) {
    if (!pitcher_slot(slot)) return;
    std::FILE* out = stdprn;
    const pqual& q = pitcher_qualities[slot];
    const player_name name = name_of(q.player_name);

    // The rule begins with a line feed, so it closes whatever line was printed before it.
    std::fputs(dashes, out);
    std::fprintf(out, "\nPitcher: %-30s    THIS SEASON", name.text);
    print_pitcher_figures(pitcher[slot]);
    // Has to follow print_pitcher_figures, which leaves the innings in tempstr; built earlier, the
    // list would be lost and the innings printed in its place.
    pitch_list(q, "trick");
    std::fprintf(out, "\nGood Pitches: %s", tempstr);
    std::fputs("\n", out);
    std::fprintf(out, "\nPitcher: %-30s    LAST SEASON", name.text);
    print_pitcher_figures(old_pitcher[slot]);
    std::fputs(dashes, out);
}

void print_batter(int slot) {
    if (!batter_slot(slot)) return;
    std::FILE* out = stdprn;
    const bqual& q = batter_qualities[slot];
    const player_name name = name_of(q.player_name);

    std::fputs("\n", out);
    std::fputs(dashes, out);
    std::fprintf(out, "\nBatter: %-30s    THIS SEASON", name.text);
    print_batter_figures(batter[slot]);
    // Both grade lists use tempstr, so each is printed before the next is built; a single fprintf
    // for the two would show the second list twice.
    grade_list(q, false);
    std::fprintf(out, "\nGood: %s", tempstr);
    grade_list(q, true);
    std::fprintf(out, "\nVery Good: %s", tempstr);
    std::fputs("\n", out);
    std::fprintf(out, "\nBatter: %-30s    LAST SEASON", name.text);
    print_batter_figures(old_batter[slot]);
    std::fputs(dashes, out);
}

// Prints whichever players the global arrays hold; team and league only choose the name in the
// heading. The right team must therefore be loaded before the call.
void print_team_roster(int team, int league) {
    if (!team_index(team)) return;
    std::FILE* out = stdprn;
    std::fprintf(out, "TEAM ROSTER: %s", name_of_team(team, league).text);
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        print_batter(slot);
        // Spaces the batters in groups of three: with 14 slots the gap follows slots 3, 6, 9 and
        // 12. The second test drops the gap after the last batter, where the longer one below
        // takes over.
        if (slot % 3 == 0 && slot < roster_batter_slots) std::fputs("\n\n\n\n\n\n", out);
    }
    // Twenty-two line feeds separate the batters from the pitchers. The single spaces among them
    // are part of the output, so tidying the string would change the printout.
    std::fputs("\n\n\n\n\n \n\n\n\n\n \n\n\n\n\n \n\n\n\n\n \n\n", out);
    for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
        print_pitcher(slot);
        // Pitchers go in groups of four, so with 10 slots the gap follows slots 4 and 8. Nothing
        // is printed after the last block's closing rule, not even a line feed.
        if (slot % 4 == 0 && slot < roster_pitcher_slots) std::fputs("\n\n", out);
    }
}
