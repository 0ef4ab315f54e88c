// The team menu and the player browser.
#include "rostercard/rostercard.h"

#include <string>

#include "league/teams.h"
#include "pc/pc.h"
#include "rostercard/pages.h"
#include "rostercard/players.h"
#include "screen/screen.h"

namespace {

void draw_instructions() {
    printst(14, 20, "Press the number or letter of the team you wish to see.", colour::bright_white);
    printst(20, 21, "LEFT ARROW to see AL teams.", colour::bright_white);
    printst(20, 22, "RIGHT ARROW to see NL teams.", colour::bright_white);
    printst(20, 23, "ESCAPE to exit program.", colour::bright_white);
}

void draw_browser_help() {
    printst(34, 21, "Press RIGHT ARROW to see next player.", colour::bright_white);
    printst(40, 22, "LEFT ARROW to see previous player.", colour::bright_white);
    printst(40, 23, "ENTER to print team roster.", colour::bright_white);
    printst(40, 24, "ESCAPE to return to previous menu.", colour::bright_white);
}

void show_league() { show_team_list(league_size(show_al_nl), league_teams(show_al_nl)); }

// ---- Status line --------------------------------------------------------------------------------

const char* league_name() { return show_al_nl == 0 ? "AL" : "NL"; }

void menu_status() {
    std::string text = "Team menu, ";
    text += league_name();
    // The key hint follows the league's size: A and B stand for teams 10 and 11, and C and D are
    // offered only when teams 12 and 13 exist.
    text += league_size(show_al_nl) > 12 ? "   0-9, A-D open a team  " : "   0-9, A-B open a team  ";
    text += show_al_nl == 0 ? "Right NL teams" : "Left AL teams";
    text += "  Esc quit";
    pc::status_line(text.c_str());
}

void player_status(int team, bool batters_shown, int slot) {
    std::string text = league_name();
    text += ", ";
    text += team_name(league_teams(show_al_nl)[team]).text;
    text += batters_shown ? ": batter " : ": pitcher ";
    text += std::to_string(slot);
    text += " of ";
    text += std::to_string(batters_shown ? roster_batter_slots : roster_pitcher_slots);
    text += "   Left/Right player  Enter print roster  Esc menu";
    pc::status_line(text.c_str());
}

// The team a menu key labels, or -1 for a key that labels none.
int labelled_team(int scan) {
    // The scan codes of 1 to 9 run in a row, so the 3 key gives 2 + 1 = 3; the 0 key comes after 9
    // and needs its own case.
    if (scan >= pc::scan::digit_1 && scan <= pc::scan::digit_9) return scan - pc::scan::digit_1 + 1;
    switch (scan) {
    case pc::scan::digit_0: return 0;
    case pc::scan::key_a: return 10;
    case pc::scan::key_b: return 11;
    case pc::scan::key_c: return 12;
    case pc::scan::key_d: return 13;
    default: return -1;
    }
}

// The team a menu key opens, or -1 for a key that opens none: C and D open teams 12 and 13 only
// where the league shown has them.
int team_of_key(int scan) {
    const int team = labelled_team(scan);
    // The -1 of an unlabelled key passes this test and is returned unchanged. With 12 teams shown,
    // C gives 12, which fails it and becomes -1.
    return team < league_size(show_al_nl) ? team : -1;
}

}  // namespace

void show_team_list(int count, const teamstruct* teams) {
    // Keeps the list within teams_per_league rows whatever count is passed; zero or less draws
    // nothing.
    if (count > teams_per_league) count = teams_per_league;
    for (int i = 0; i < count; ++i) {
        text_at(20, 3 + i, team_labels[i], colour::bright_white);
        text_at(23, 3 + i, team_name(teams[i]).text, colour::light_cyan);
    }
}

void do_team(int team) {
    cls();
    // The roster must be loaded before the first page, which reads the roster arrays; a slot whose
    // player is not found shows what it held before.
    get_stats_and_quals(team);
    display_batter(team, 1);
    draw_browser_help();

    bool batters_shown = true;
    int batter_slot = 1;
    int pitcher_slot = 1;
    for (;;) {
        player_status(team, batters_shown, batters_shown ? batter_slot : pitcher_slot);
        const int scan = pc::scan_code(pc::bioskey(0));
        if (scan == pc::scan::escape) return;
        if (scan == pc::scan::enter) {
            print_team_roster(team, show_al_nl);
            continue;
        }
        if (scan != pc::scan::right && scan != pc::scan::left) continue;
        if (scan == pc::scan::right) {
            if (!batters_shown) {
                if (pitcher_slot < roster_pitcher_slots) ++pitcher_slot;
            } else if (batter_slot < roster_batter_slots) {
                ++batter_slot;
            } else {
                // Batters and pitchers form one run without wrapping: Right from batter 14 leads
                // to pitcher 1, Left from pitcher 1 back to batter 14, and the outer ends stay
                // put.
                batters_shown = false;
                pitcher_slot = 1;
            }
        } else {
            if (batters_shown) {
                if (batter_slot > 1) --batter_slot;
            } else if (pitcher_slot > 1) {
                --pitcher_slot;
            } else {
                batters_shown = true;
                batter_slot = roster_batter_slots;
            }
        }
        // The pages expect rows 0-19 cleared; the help from row 21 down is drawn only once and has
        // to survive.
        cl_top();
        if (batters_shown) display_batter(team, batter_slot);
        else display_pitcher(team, pitcher_slot);
    }
}

void print_team(int league, int team) {
    // Set first, because get_stats_and_quals picks the league's files by this switch.
    show_al_nl = static_cast<std::int16_t>(league != 0 ? 1 : 0);
    get_stats_and_quals(team);
    print_team_roster(team, show_al_nl);
}

int rostercard_main() {
    init_screen();
    // Loads the team data that the list and the browser read, so it comes before both.
    get_team_characteristics();
    cls();
    draw_instructions();
    show_al_nl = 0;
    show_league();
    for (;;) {
        menu_status();
        const int scan = pc::scan_code(pc::bioskey(0));
        if (scan == pc::scan::escape) break;
        if (scan == pc::scan::left) show_al_nl = 0;
        if (scan == pc::scan::right) show_al_nl = 1;
        // An arrow key labels no team, so after switching the league it gives -1 here and goes
        // straight to the redraw below.
        const int team = team_of_key(scan);
        if (team >= 0) {
            do_team(team);
            // The browser's help lies below the rows cl_top clears, so the whole screen is wiped
            // before the menu's instructions return.
            cls();
            draw_instructions();
        }
        // Without this, going from a 14-team league to a 12-team one would leave two old names on
        // rows 15 and 16.
        cl_top();
        show_league();
    }
    exit_screen();
    return 0;
}
