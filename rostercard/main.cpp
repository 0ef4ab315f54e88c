// rostercard: the player statistics viewer.
#include "pc/command_line.h"
#include "pc/pc.h"
#include "rostercard/rostercard.h"

namespace {

constexpr pc::help_entry menu_keys[] = {
    {"LEFT ARROW (keypad 4)", "the AL teams"},
    {"RIGHT ARROW (keypad 6)", "the NL teams"},
    {"0-9, A-D", "the team with that label (C and D where the league has 14 teams)"},
    {"ESCAPE", "quit"},
};
constexpr pc::help_entry player_keys[] = {
    {"RIGHT ARROW (keypad 6)", "the next player: the 14 batters, then the 10 pitchers"},
    {"LEFT ARROW (keypad 4)", "the previous player"},
    {"ENTER", "print the team's whole roster"},
    {"ESCAPE", "back to the team menu"},
};
constexpr pc::key_group keys[] = {
    {"the team menu", menu_keys},
    {"a team's player pages", player_keys},
};
constexpr pc::help_entry files[] = {
    {"basesave/", "the save directory, below the current directory; names in any case (BASESAVE/AL_TEAMS.SAV); only ever read"},
    {"basesave/al_teams.sav", "the AL teams and their rosters"},
    {"basesave/nl_teams.sav", "the NL teams and their rosters"},
    {"basesave/batters.nal", "this season's AL batters"},
    {"basesave/batters.nnl", "this season's NL batters"},
    {"basesave/batters.oal", "last season's AL batters"},
    {"basesave/batters.onl", "last season's NL batters"},
    {"basesave/pitchers.nal", "this season's AL pitchers"},
    {"basesave/pitchers.nnl", "this season's NL pitchers"},
    {"basesave/pitchers.oal", "last season's AL pitchers"},
    {"basesave/pitchers.onl", "last season's NL pitchers"},
    {"printer.txt", "printouts are appended here, unless PRN names another file"},
};

constexpr pc::program_help help = {
    "rostercard",
    "Shows the batting, fielding and pitching figures of every team's players, this season and last, one player "
    "at a time, and prints a team's roster.",
    keys, files, pc::viewer_environment, pc::viewer_exit_status,
};

}  // namespace

int main(int argc, char** argv) {
    pc::take_command_line(argc, argv, help);
    pc::require_terminal("rostercard");
    return rostercard_main();
}
