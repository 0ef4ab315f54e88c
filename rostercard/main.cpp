// rostercard: the player statistics viewer.
#include "pc/command_line.h"
#include "pc/pc.h"
#include "rostercard/rostercard.h"

namespace {

constexpr const char* help_text =
    "Usage: rostercard\n"
    "\n"
    "Shows the players of a baseball league's teams, one page per player: this season's and\n"
    "last season's batting, fielding and pitching figures, and prints a team's whole roster.\n"
    "\n"
    "Team menu:\n"
    "  0-9, A-D       open the team with that label\n"
    "  LEFT ARROW     show the AL teams\n"
    "  RIGHT ARROW    show the NL teams\n"
    "  ESCAPE         leave the program\n"
    "Team pages:\n"
    "  RIGHT ARROW    next player (the 14 batters, then the 10 pitchers)\n"
    "  LEFT ARROW     previous player\n"
    "  ENTER          print the team roster\n"
    "  ESCAPE         back to the team menu\n"
    "\n"
    "The save files are read from the folder basesave/ below the current directory (its name\n"
    "and the files' names in any case, e.g. BASESAVE/); they are never written.\n"
    "Printouts are appended to the file named by the PRN environment variable (default\n"
    "printer.txt in the current directory).\n"
    "\n"
    "Options:\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    pc::take_command_line(argc, argv, "rostercard", help_text);
    pc::require_terminal("rostercard");
    return rostercard_main();
}
