// pennantbook: the team records viewer, and with --print the printer of standings and of the
// postseason report from the command line.
#include <strings.h>

#include <string>

#include "command_line/command_line.h"
#include "command_line/viewer_main.h"
#include "league/league.h"
#include "pc/batch.h"
#include "pennantbook/pennantbook.h"
#include "savefile/catalogue.h"

namespace {

constexpr command_line::help_entry records_keys[] = {
    {"1", "the AL East standings"},
    {"2", "the AL West standings"},
    {"3", "the NL East standings"},
    {"4", "the NL West standings"},
    {"5", "the postseason menu"},
    {"ENTER", "print the standings of the division shown last (the AL East before any)"},
    {"ESCAPE", "quit"},
};
constexpr command_line::help_entry postseason_keys[] = {
    {"1", "the tie-breaking series of the four divisions"},
    {"2", "the two league playoffs"},
    {"3", "the World Series"},
    {"ENTER", "print all postseason records"},
    {"ESCAPE", "back to the records menu"},
};
constexpr command_line::key_group keys[] = {
    {"the records menu", records_keys},
    {"the postseason menu", postseason_keys},
};
// A save file's line of the help: its path and what it holds, as the catalogue gives them.
constexpr command_line::help_entry save_file(savefile::file_id id) {
    return {savefile::entry(id).path, savefile::entry(id).about};
}
// A save file's line with the program's own words for what it holds.
constexpr command_line::help_entry save_file(savefile::file_id id, const char* meaning) {
    return {savefile::entry(id).path, meaning};
}

constexpr command_line::help_entry files[] = {
    {"basesave/", "the save directory, below the current directory; names in any case (BASESAVE/AL_EAST.REC); only ever read"},
    save_file(savefile::file_id::al_teams, "the AL teams"),
    save_file(savefile::file_id::nl_teams, "the NL teams"),
    save_file(savefile::file_id::al_east_rec),
    save_file(savefile::file_id::al_west_rec),
    save_file(savefile::file_id::nl_east_rec),
    save_file(savefile::file_id::nl_west_rec),
    save_file(savefile::file_id::al_east_spc),
    save_file(savefile::file_id::al_west_spc),
    save_file(savefile::file_id::nl_east_spc),
    save_file(savefile::file_id::nl_west_spc),
    save_file(savefile::file_id::al_ply),
    save_file(savefile::file_id::nl_ply),
    save_file(savefile::file_id::al_play_rec),
    save_file(savefile::file_id::nl_play_rec),
    save_file(savefile::file_id::worldser_ies),
    save_file(savefile::file_id::ws_rec),
    {"printer.txt", "printouts are appended here, unless PRN names another file (--print writes to standard output instead)"},
};
constexpr command_line::help_entry exit_status[] = {
    {"0", "quit with ESCAPE (missing save files do not change it); with --print, everything asked for was printed from complete files"},
    {"1", "there is no terminal to show the screen on; with --print, a save file the printout needs cannot be opened (it is printed all the same) or standard output cannot be written"},
    {"2", "a usage error"},
    {"128+N", "ended by signal N (Ctrl-C gives 130)"},
};

constexpr command_line::program_option options[] = {
    {"--print", "PRINTOUT", "write PRINTOUT to standard output, exactly as ENTER prints it, and show no screen: al-east, al-west, nl-east or nl-west, a division's standings as ENTER on the records menu prints them; postseason, the report ENTER on the postseason menu prints; all, the four divisions in that order, then the postseason; needs no terminal and writes no printer file"},
};

constexpr command_line::program_help help = {
    "pennantbook",
    "Shows and prints the standings of the league's four divisions and the state of its postseason.",
    keys, files, command_line::viewer_environment, exit_status, options,
};

// ---- --print --------------------------------------------------------------------------------------

// The printouts --print names, in the order `all` prints them: the four divisions in menu order
// (their numbers in the division table), then the postseason report.
constexpr const char* printout_names[] = {"al-east", "al-west", "nl-east", "nl-west", "postseason"};
constexpr int postseason = division_count;
constexpr int everything = division_count + 1;

int printout_of(const char* value) {
    if (::strcasecmp(value, "all") == 0) return everything;
    for (int i = 0; i <= postseason; ++i) {
        if (::strcasecmp(value, printout_names[i]) == 0) return i;
    }
    std::string reason = "--print: '";
    reason += value;
    reason += "' names no printout: give al-east, al-west, nl-east, nl-west, postseason or all";
    command_line::usage_error(help, reason.c_str());
}

// Whether the files of division `division`'s standings were all read: its league's team file (the
// NL's is not read after a missing AL one) and its records file, which is read only when every
// records file before it was (loading stops at the first that is missing).
bool division_read(int division) {
    if (pc::batch::missing("al_teams.sav")) return false;
    if (divisions[division].teams == nl_teams && pc::batch::missing("nl_teams.sav")) return false;
    for (int before = 0; before <= division; ++before) {
        if (pc::batch::missing(divisions[before].records_file)) return false;
    }
    return true;
}

// Prints `value` on standard output as ENTER prints it, with the files loaded as the program loads
// them at start-up. Status 0, or 1 when a file the printout needs cannot be opened (reported as
// the program reports it, on standard error) or the printout cannot be written.
int print_from_command_line(const char* value) {
    const int printout = printout_of(value);
    pc::batch::start();
    get_team_characteristics();
    get_records();
    bool complete = true;
    for (int division = 0; division < division_count; ++division) {
        if (printout != division && printout != everything) continue;
        print_division(division);
        complete = complete && division_read(division);
    }
    if (printout == postseason || printout == everything) {
        print_postseason_records();
        // The report reads both team files and the postseason files, which come after the four
        // division files: nothing it needs was read when any file was missing.
        complete = complete && pc::batch::missing_files() == 0;
    }
    return pc::batch::finish(help.name, complete ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    return command_line::run_viewer(argc, argv, {help, nullptr, print_from_command_line, pennantbook_main});
}
