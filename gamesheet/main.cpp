// gamesheet: the box score viewer.
#include "gamesheet/browser.h"
#include "pc/command_line.h"
#include "pc/pc.h"

namespace {

constexpr const char* help_text =
    "Usage: gamesheet [--help | --version]\n"
    "\n"
    "Shows the box scores of the games the league simulation has saved, one game at a time:\n"
    "either team's batting and pitching lines, or the inning-by-inning line score, and prints a\n"
    "whole box score.\n"
    "\n"
    "Keys:\n"
    "  Up Arrow (keypad 8)     the away team of the current game\n"
    "  Down Arrow (keypad 2)   the home team of the current game\n"
    "  Left Arrow (keypad 4)   the previous (earlier) game\n"
    "  Right Arrow (keypad 6)  the next (later) game\n"
    "  INSERT                  the line score\n"
    "  ENTER                   print the box score\n"
    "  F1 or ?                 the help screen\n"
    "  ESCAPE                  quit\n"
    "\n"
    "The box scores are read from the file basesave/boxscore below the current directory (names\n"
    "in any case, e.g. BASESAVE/BOXSCORE); gamesheet never writes it. Printouts are appended to\n"
    "the file named by the PRN environment variable (default printer.txt in the current\n"
    "directory).\n";

}  // namespace

int main(int argc, char** argv) {
    pc::take_command_line(argc, argv, "gamesheet", help_text);
    pc::require_terminal("gamesheet");
    return gamesheet_main();
}
