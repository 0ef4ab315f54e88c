// pennantbook: the team records viewer.
#include "pc/command_line.h"
#include "pc/pc.h"
#include "pennantbook/pennantbook.h"

namespace {

constexpr pc::help_entry records_keys[] = {
    {"1", "the AL East standings"},
    {"2", "the AL West standings"},
    {"3", "the NL East standings"},
    {"4", "the NL West standings"},
    {"5", "the postseason menu"},
    {"ENTER", "print the standings of the division shown last (the AL East before any)"},
    {"ESCAPE", "quit"},
};
constexpr pc::help_entry postseason_keys[] = {
    {"1", "the tie-breaking series of the four divisions"},
    {"2", "the two league playoffs"},
    {"3", "the World Series"},
    {"ENTER", "print all postseason records"},
    {"ESCAPE", "back to the records menu"},
};
constexpr pc::key_group keys[] = {
    {"the records menu", records_keys},
    {"the postseason menu", postseason_keys},
};
constexpr pc::help_entry files[] = {
    {"basesave/", "the save directory, below the current directory; names in any case (BASESAVE/AL_EAST.REC); only ever read"},
    {"basesave/al_teams.sav", "the AL teams"},
    {"basesave/nl_teams.sav", "the NL teams"},
    {"basesave/al_east.rec", "the AL East won-lost records"},
    {"basesave/al_west.rec", "the AL West won-lost records"},
    {"basesave/nl_east.rec", "the NL East won-lost records"},
    {"basesave/nl_west.rec", "the NL West won-lost records"},
    {"basesave/al_east.spc", "the AL East tie-breaking series"},
    {"basesave/al_west.spc", "the AL West tie-breaking series"},
    {"basesave/nl_east.spc", "the NL East tie-breaking series"},
    {"basesave/nl_west.spc", "the NL West tie-breaking series"},
    {"basesave/al.ply", "the AL playoff"},
    {"basesave/nl.ply", "the NL playoff"},
    {"basesave/al_play.rec", "the AL playoff's won-lost records"},
    {"basesave/nl_play.rec", "the NL playoff's won-lost records"},
    {"basesave/worldser.ies", "the World Series"},
    {"basesave/ws.rec", "the World Series' won-lost records"},
    {"printer.txt", "printouts are appended here, unless PRN names another file"},
};

constexpr pc::program_help help = {
    "pennantbook",
    "Shows and prints the standings of the league's four divisions and the state of its postseason.",
    keys, files, pc::viewer_environment, pc::viewer_exit_status,
};

}  // namespace

int main(int argc, char** argv) {
    pc::take_command_line(argc, argv, help);
    pc::require_terminal("pennantbook");
    return pennantbook_main();
}
