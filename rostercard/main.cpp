// rostercard: the player statistics viewer, and with --print the printer of team rosters from the
// command line.
#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>

#include "command_line/command_line.h"
#include "command_line/viewer_main.h"
#include "league/league.h"
#include "pc/batch.h"
#include "rostercard/rostercard.h"
#include "savefile/catalogue.h"

namespace {

constexpr command_line::help_entry menu_keys[] = {
    {"LEFT ARROW (keypad 4)", "the AL teams"},
    {"RIGHT ARROW (keypad 6)", "the NL teams"},
    {"0-9, A-D", "the team with that label (C and D where the league has 14 teams)"},
    {"ESCAPE", "quit"},
};
constexpr command_line::help_entry player_keys[] = {
    {"RIGHT ARROW (keypad 6)", "the next player: the 14 batters, then the 10 pitchers"},
    {"LEFT ARROW (keypad 4)", "the previous player"},
    {"ENTER", "print the team's whole roster"},
    {"ESCAPE", "back to the team menu"},
};
constexpr command_line::key_group keys[] = {
    {"the team menu", menu_keys},
    {"a team's player pages", player_keys},
};
// A save file's line of the help: its path and what it holds, as the catalogue gives them.
constexpr command_line::help_entry save_file(savefile::file_id id) {
    return {savefile::entry(id).path, savefile::entry(id).about};
}
constexpr command_line::help_entry files[] = {
    {"basesave/", "the save directory, below the current directory; names in any case (BASESAVE/AL_TEAMS.SAV); only ever read"},
    save_file(savefile::file_id::al_teams),
    save_file(savefile::file_id::nl_teams),
    save_file(savefile::file_id::batters_nal),
    save_file(savefile::file_id::batters_nnl),
    save_file(savefile::file_id::batters_oal),
    save_file(savefile::file_id::batters_onl),
    save_file(savefile::file_id::pitchers_nal),
    save_file(savefile::file_id::pitchers_nnl),
    save_file(savefile::file_id::pitchers_oal),
    save_file(savefile::file_id::pitchers_onl),
    {"printer.txt", "printouts are appended here, unless PRN names another file (--print writes to standard output instead)"},
};
constexpr command_line::help_entry exit_status[] = {
    {"0", "quit with ESCAPE (missing save files do not change it); with --print, every roster asked for was printed from complete files"},
    {"1", "there is no terminal to show the screen on; with --print, a save file a roster needs cannot be opened (the rosters are printed all the same) or standard output cannot be written"},
    {"2", "a usage error, also a --print team that the league does not have"},
    {"128+N", "ended by signal N (Ctrl-C gives 130)"},
};

constexpr command_line::program_option options[] = {
    {"--print", "TEAM|all", "write the roster of TEAM to standard output, exactly as ENTER prints it, and show no screen: TEAM is al: or nl: and the team's label on the team menu (al:0 to al:d, nl:0 to nl:b, nl:d in a 14-team season; letters in either case); all prints every AL team, then every NL team, in one run; needs no terminal and writes no printer file"},
};

constexpr command_line::program_help help = {
    "rostercard",
    "Shows the batting, fielding and pitching figures of every team's players, this season and last, one player "
    "at a time, and prints a team's roster.",
    keys, files, command_line::viewer_environment, exit_status, options,
};

// ---- --print --------------------------------------------------------------------------------------

// The team --print names: league 0 (AL) or 1 (NL) and the team index its label stands for; or all.
struct team_choice {
    bool all = false;
    int league = 0;
    int team = 0;
};

[[noreturn]] void print_usage_error(const std::string& why) {
    std::string reason = "--print: ";
    reason += why;
    command_line::usage_error(help, reason.c_str());
}

// The team index a menu label stands for (0-9, then a-d in either case), or -1.
int team_of_label(char label) {
    for (int team = 0; team < teams_per_league; ++team) {
        if (std::tolower(static_cast<unsigned char>(label)) == team_labels[team][0]) return team;
    }
    return -1;
}

team_choice team_of(const char* value) {
    team_choice c;
    if (::strcasecmp(value, "all") == 0) {
        c.all = true;
        return c;
    }
    const bool al = ::strncasecmp(value, "al:", 3) == 0;
    if ((!al && ::strncasecmp(value, "nl:", 3) != 0) || std::strlen(value) != 4) {
        std::string why = "'";
        why += value;
        why += "' names no team: give al: or nl: and the team's label on the team menu (al:0, nl:b), or all";
        print_usage_error(why);
    }
    c.league = al ? 0 : 1;
    c.team = team_of_label(value[3]);
    if (c.team < 0) {
        std::string why = "there is no team ";
        why += value;
        why += ": the team menu labels its teams 0-9 and a-d";
        print_usage_error(why);
    }
    return c;
}

// Prints the rosters of `value` on standard output, as one run of the program that opens each
// team from the menu and presses ENTER. Status 0, or 1 when a save file a printed roster needs
// cannot be opened (reported as the program reports it, on standard error) or the printout cannot
// be written.
int print_from_command_line(const char* value) {
    const team_choice c = team_of(value);
    pc::batch::start();
    get_team_characteristics();
    if (!c.all && c.team >= league_size(c.league)) {
        std::string why = "the NL has ";
        why += std::to_string(league_size(c.league));
        why += " teams this season, so there is no team ";
        why += value;
        print_usage_error(why);
    }
    bool nl_printed = false;
    for (int league = 0; league <= 1; ++league) {
        for (int team = 0; team < league_size(league); ++team) {
            if (!c.all && (league != c.league || team != c.team)) continue;
            print_team(league, team);
            nl_printed = nl_printed || league != 0;
        }
    }
    // The NL team file is needed for NL rosters alone; any other missing file leaves a gap in what
    // was printed, since only the statistics files of the leagues printed are opened.
    const int missing = pc::batch::missing_files();
    const bool complete = missing == 0 || (!nl_printed && missing == 1 && pc::batch::missing("nl_teams.sav"));
    return pc::batch::finish(help.name, complete ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    return command_line::run_viewer(argc, argv, {help, nullptr, print_from_command_line, rostercard_main});
}
