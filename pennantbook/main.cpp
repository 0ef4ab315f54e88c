// pennantbook, the team records viewer.
#include "pc/command_line.h"
#include "pc/pc.h"
#include "pennantbook/pennantbook.h"

namespace {

const char help_text[] =
    "Usage: pennantbook [--help | --version]\n"
    "\n"
    "Shows and prints the team records of the league: the won-lost standings of the four\n"
    "divisions with winning percentage and games behind, and the state of the postseason (the\n"
    "tie-breaking series of each division, the two league playoffs and the World Series).\n"
    "\n"
    "Keys in the records menu:\n"
    "  1 to 4   AL East, AL West, NL East, NL West standings\n"
    "  5        the postseason menu\n"
    "  ENTER    print the standings of the division last shown\n"
    "  ESCAPE   quit\n"
    "Keys in the postseason menu:\n"
    "  1        the tie-breaking series    2  the playoffs    3  the World Series\n"
    "  ENTER    print all postseason records\n"
    "  ESCAPE   back to the records menu\n"
    "\n"
    "The save files are read from the folder basesave/ below the current directory (its name\n"
    "and the file names in any case, e.g. BASESAVE/); they are never written. Printouts are\n"
    "appended to the file named by the PRN environment variable (default printer.txt in the\n"
    "current directory).\n";

}  // namespace

int main(int argc, char** argv) {
    pc::take_command_line(argc, argv, "pennantbook", help_text);
    pc::require_terminal("pennantbook");
    return pennantbook_main();
}
