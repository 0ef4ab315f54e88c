// The postseason menu, the tie-breaking series, the league playoffs and the World Series.
#include "pennantbook/postseason.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "pc/pc.h"
#include "pennantbook/texts.h"
#include "screen/screen.h"

// ---- Tie-breaking series ------------------------------------------------------------------------

namespace {

using pennantbook::tempstr;

// The division display_special and print_special are given: `division` 0 East, 1 West, of
// 6 + league_flag teams.
division_place place_of(int division, int league_flag) { return {division, 6 + (league_flag != 0 ? 1 : 0)}; }

// Each line is built in the shared tempstr and has to be drawn before the next one overwrites it.
// Names start at column 12, one blank after the 11 characters of "ELIMINATED:", and further lines
// go straight below.
void display_names(const team_list& list, int row, std::int16_t attribute, const teamstruct* teams) {
    for (int line = 0; line < name_line_count(list); ++line) {
        build_name_line(in_tempstr(), list, line, view_of(teams));
        text_at(12, row + line, tempstr, attribute);
    }
}

// Every name line ends its own line here, so the newline that opens the next label leaves a blank
// line before it. With no name lines nothing is printed.
void print_names(const team_list& list, const teamstruct* teams) {
    for (int line = 0; line < name_line_count(list); ++line) {
        build_name_line(in_tempstr(), list, line, view_of(teams));
        prn("%s\n", tempstr);
    }
}

// display_special's league_flag: 1 for a division of 7 teams in any season (the AL's), the
// expansion flag for one that gains a seventh team in an expansion season (the NL's).
int league_flag_of(const division_info& division) { return division.gains_expansion_team ? expansion : 1; }

// Five rows a division from the top: its heading, then its block. Every heading is drawn before
// the first block, since a name line that runs on past column 79 reaches the row below it, and
// the order decides what a cell that both write is left holding.
void display_tie_breaking_series() {
    for (int i = 0; i < division_count; ++i)
        text_at(0, 5 * i, tie_breaking_heading(divisions[i].heading).text, colour::bright_white);
    // Headings stand on rows 0, 5, 10 and 15 and blocks start on 1, 6, 11 and 16. A block of at
    // most four rows therefore ends by row 19, just above the menu's first row, 20.
    for (int i = 0; i < division_count; ++i) {
        const division_info& division = divisions[i];
        display_special(5 * i + 1, *division.special, *division.league_playoff, division.teams, division.half,
                        league_flag_of(division));
    }
}

}  // namespace

void display_special(int row, special_series series, playoff league, const teamstruct* teams, int division,
                     int league_flag) {
    // The flag is also 0 when the division's file was never read, since the globals start zeroed.
    // The league's playoff record is used only here, to choose the sentence.
    if (series.tie_breaking == 0) {
        text_at(5, row, no_series_sentence(league), colour::light_grey);
        return;
    }
    // Any non-zero league_flag counts as 1, so a division has six or seven teams, whatever the
    // value passed.
    const division_place place = place_of(division, league_flag);
    text_at(0, row, "ELIMINATED:", colour::light_red);
    display_names(eliminated_teams(series, place), row, colour::light_red, teams);
    // The label's row is fixed, not moved up when few teams are out: the eliminated names have two
    // rows, and a third line would be overwritten here.
    text_at(0, row + 2, "REMAINING:", colour::light_green);
    display_names(remaining_teams(series, place), row + 2, colour::light_green, teams);
}

void print_special(special_series series, playoff league, const teamstruct* teams, int division, int league_flag) {
    if (series.tie_breaking == 0) {
        prn("\n%s", no_series_sentence(league));
    } else {
        const division_place place = place_of(division, league_flag);
        prn("\nELIMINATED: ");
        print_names(eliminated_teams(series, place), teams);
        prn("\nREMAINING: ");
        print_names(remaining_teams(series, place), teams);
    }
    // Ends the unfinished line of the no-series sentence and leaves one blank line; after name
    // lines, which are already ended, it leaves two.
    prn("\n\n");
}

void print_postseason_records() {
    prn("\n\n");
    for (const division_info& division : divisions) {
        prn("\n%s", tie_breaking_heading(division.heading).text);
        print_special(*division.special, *division.league_playoff, division.teams, division.half,
                      league_flag_of(division));
    }
    print_playoffs();
    print_world_series_records();
}

// ---- League playoffs and World Series -----------------------------------------------------------

namespace {

// Fills tempstr, so the caller must use the line before building another. The flag passed on comes
// from the World Series data, not from either league's own, so both leagues' sentences get the
// same one.
void build_series_line(int line, const record* series, const teamstruct* teams) {
    build_series_line(in_tempstr(), line, series, view_of(teams), world_series_struct.playoffs_over != 0);
}

// Takes both leagues' team tables and no flag: its callers have already returned if the playoffs
// are not over.
void build_world_series_line(int line) {
    build_world_series_line(in_tempstr(), line, world_series_records, view_of(al_teams), view_of(nl_teams));
}

// The series records are looked at only once the league's season_over is set. The two sentences
// take rows `row` and `row` + 1, so 2 and 3 for the AL, 11 and 12 for the NL.
void display_league_series(int row, const playoff& league, const record* series, const teamstruct* teams) {
    if (league.season_over == 0) {
        text_at(5, row, season_not_over, colour::light_grey);
        return;
    }
    for (int line = 0; line < 2; ++line) {
        build_series_line(line, series, teams);
        text_at(0, row + line, tempstr, colour::light_cyan);
    }
}

// Each line opens with its newline instead of ending with one, because the heading before it was
// left unended.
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
    text_at(0, 1, "AL PLAYOFFS", colour::bright_white);
    text_at(0, 10, "NL PLAYOFFS", colour::bright_white);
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
    text_at(0, 1, "WORLD SERIES", colour::bright_white);
    // Still 0 if loading stopped before the World Series file, so the same message covers that
    // case.
    if (world_series_struct.playoffs_over == 0) {
        text_at(5, 2, playoffs_not_completed, colour::light_grey);
        return;
    }
    for (int line = 0; line < 2; ++line) {
        build_world_series_line(line);
        text_at(0, 3 + line, tempstr, colour::light_cyan);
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

// ---- Postseason menu ----------------------------------------------------------------------------

void display_postseason_recs() {
    // Drawn once, before the loop, and not redrawn after cl_top(), so the postseason screens must
    // keep off rows 20 to 24. Nothing is cleared on entry: the rows above stay as they were until
    // a digit is pressed.
    text_at(14, 20, "Press 1) to see tie-breaking series records.", colour::bright_white);
    text_at(14, 21, "      2) to see Playoff records.", colour::bright_white);
    text_at(14, 22, "      3) to see World Series records.", colour::bright_white);
    text_at(14, 23, "      ENTER to print postseason records.", colour::bright_white);
    text_at(14, 24, "      ESCAPE to return to main menu.", colour::bright_white);
    const char* shown = nullptr;  // the postseason screen above the menu, for the status line
    for (;;) {
        // Rebuilt on every pass, so it follows the last screen chosen; printing or an unknown key
        // leaves `shown`, and with it the text, unchanged.
        std::string status = shown != nullptr ? shown : "Postseason";
        status += "   1 tie-breaks  2 playoffs  3 World Series  Enter print  Esc menu";
        pc::status_line(status.c_str());
        switch (pc::scan_code(pc::bioskey(0))) {
            case pc::scan::digit_1:
                cl_top();
                display_tie_breaking_series();
                shown = "Tie-breaks";
                break;
            case pc::scan::digit_2:
                cl_top();
                display_playoffs();
                shown = "Playoffs";
                break;
            case pc::scan::digit_3:
                cl_top();
                display_world_series_records();
                shown = "World Series";
                break;
            case pc::scan::enter: print_postseason_records(); break;
            // Leaves the menu and the last screen standing; clearing them is up to the caller.
            case pc::scan::escape: return;
            default: break;
        }
    }
}
