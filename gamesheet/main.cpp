// gamesheet: the box score viewer.
#include <cstdint>
#include <cstring>

#include "gamesheet/browser.h"
#include "pc/command_line.h"
#include "pc/pc.h"

namespace {

constexpr pc::help_entry game_keys[] = {
    {"LEFT ARROW (keypad 4)", "the previous (earlier) game"},
    {"RIGHT ARROW (keypad 6)", "the next (later) game"},
    {"UP ARROW (keypad 8)", "the away team's batting and pitching lines"},
    {"DOWN ARROW (keypad 2)", "the home team's batting and pitching lines"},
    {"INSERT (keypad 0)", "the line score, inning by inning"},
    {"ENTER", "print the game's box score"},
    {"F1 or ?", "the help screen"},
    {"ESCAPE", "quit"},
};
constexpr pc::help_entry help_screen_keys[] = {
    {"ESCAPE", "back to the page the help screen covers"},
};
constexpr pc::help_entry empty_file_keys[] = {
    {"ESCAPE", "quit"},
};
constexpr pc::key_group keys[] = {
    {"a box score and the line score", game_keys},
    {"the help screen", help_screen_keys},
    {"the notice that there are no box scores", empty_file_keys},
};
constexpr pc::help_entry files[] = {
    {"basesave/", "the save directory, below the current directory; names in any case (BASESAVE/BOXSCORE); only ever read"},
    {"basesave/boxscore", "the box scores, earliest game first"},
    {"printer.txt", "printouts are appended here, unless PRN names another file"},
};
constexpr pc::help_entry exit_status[] = {
    {"0", "quit with ESCAPE"},
    {"1", "basesave/boxscore cannot be opened, or there is no terminal to show the screen on"},
    {"2", "a usage error"},
    {"128+N", "ended by signal N (Ctrl-C gives 130)"},
};

constexpr pc::program_option options[] = {
    {"--game", "N|last", "open at game N, numbered from 1 in file order, or at the last game; past the end of the file, at the last game"},
};

constexpr pc::program_help help = {
    "gamesheet",
    "Shows the box scores of the games the league simulation has saved, one game at a time, and prints them.",
    keys, files, pc::viewer_environment, exit_status, options,
};

// The value of --game: a game number from 1, or 0 for "last".
std::int64_t game_of(const char* value) {
    if (std::strcmp(value, "last") == 0) return 0;
    std::int64_t n = 0;
    const char* p = value;
    for (; *p >= '0' && *p <= '9' && n < (std::int64_t{1} << 50); ++p) n = n * 10 + (*p - '0');
    if (*p != '\0' || p == value || n < 1) pc::usage_error(help, "--game takes a game number from 1, or last");
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    for (const pc::given_option& o : pc::take_command_line(argc, argv, help)) open_at_game(game_of(o.value));
    pc::require_terminal("gamesheet");
    return gamesheet_main();
}
