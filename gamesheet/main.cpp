// gamesheet: the box score viewer, and with --print the printer of box scores from the command
// line.
#include <strings.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "command_line/command_line.h"
#include "command_line/viewer_main.h"
#include "gamesheet/browser.h"
#include "pc/batch.h"
#include "savefile/catalogue.h"

namespace {

constexpr command_line::help_entry game_keys[] = {
    {"LEFT ARROW (keypad 4)", "the previous (earlier) game"},
    {"RIGHT ARROW (keypad 6)", "the next (later) game"},
    {"UP ARROW (keypad 8)", "the away team's batting and pitching lines"},
    {"DOWN ARROW (keypad 2)", "the home team's batting and pitching lines"},
    {"INSERT (keypad 0) or i", "the line score, inning by inning"},
    {"ENTER", "print the game's box score"},
    {"F1 or ?", "the help screen"},
    {"ESCAPE", "quit"},
};
constexpr command_line::help_entry help_screen_keys[] = {
    {"ESCAPE", "back to the page the help screen covers"},
};
constexpr command_line::help_entry empty_file_keys[] = {
    {"ESCAPE", "quit"},
};
constexpr command_line::key_group keys[] = {
    {"a box score and the line score", game_keys},
    {"the help screen", help_screen_keys},
    {"the notice that there are no box scores", empty_file_keys},
};
// A save file's line of the help: its path and what it holds, as the catalogue gives them.
constexpr command_line::help_entry save_file(savefile::file_id id) {
    return {savefile::entry(id).path, savefile::entry(id).about};
}
constexpr command_line::help_entry files[] = {
    {"basesave/", "the save directory, below the current directory; names in any case (BASESAVE/BOXSCORE); only ever read"},
    save_file(savefile::file_id::boxscore),
    {"printer.txt", "printouts are appended here, unless PRN names another file (--print writes to standard output instead)"},
};
constexpr command_line::help_entry exit_status[] = {
    {"0", "quit with ESCAPE; with --print, every game asked for was printed"},
    {"1", "basesave/boxscore cannot be opened, there is no terminal to show the screen on, or --print could not write to standard output"},
    {"2", "a usage error, also a --print game that the box score file does not hold"},
    {"128+N", "ended by signal N (Ctrl-C gives 130)"},
};

constexpr command_line::program_option options[] = {
    {"--game", "N|last", "open at game N, numbered from 1 in file order, or at the last game; past the end of the file, at the last game"},
    {"--print", "GAMES", "write the box scores of GAMES to standard output, exactly as ENTER prints each, and show no screen: all, game N, or games N-M, numbered as --game numbers them; needs no terminal and writes no printer file"},
};

constexpr command_line::program_help help = {
    "gamesheet",
    "Shows the box scores of the games the league simulation has saved, one game at a time, and prints them.",
    keys, files, command_line::viewer_environment, exit_status, options,
};

// The value of --game: a game number from 1, or 0 for "last".
std::int64_t game_of(const char* value) {
    if (std::strcmp(value, "last") == 0) return 0;
    std::int64_t n = 0;
    const char* p = value;
    for (; *p >= '0' && *p <= '9' && n < (std::int64_t{1} << 50); ++p) n = n * 10 + (*p - '0');
    if (*p != '\0' || p == value || n < 1) command_line::usage_error(help, "--game takes a game number from 1, or last");
    return n;
}

// ---- --print --------------------------------------------------------------------------------------

// The games --print names: first to last, numbered from 1; `all` for every game of the file.
struct game_range {
    bool all = false;
    std::int64_t first = 1;
    std::int64_t last = 1;
    // Kept as text because the number in last stops growing past 2^50 and could not repeat a
    // longer one faithfully.
    std::string last_digits;  // the last game as given, for a message (without leading zeros)
};

// The decimal number at `p` in `n`; numbers too large for any file stay at 2^50 or more. Returns
// where its digits end, or nullptr when there are none.
const char* game_number_at(const char* p, std::int64_t& n) {
    const char* start = p;
    n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // Digits beyond the limit are still consumed though no longer added, so p reaches the
        // hyphen or the end of the text, and a huge number counts as past the end of the file
        // instead of as malformed.
        if (n < (std::int64_t{1} << 50)) n = n * 10 + (*p - '0');
    }
    return p == start ? nullptr : p;
}

[[noreturn]] void print_usage_error(const std::string& why) {
    std::string reason = "--print: ";
    reason += why;
    command_line::usage_error(help, reason.c_str());
}

// Checks the text alone, since the file is not open yet. 12-15 gives first 12, last 15 and
// last_digits 15; 7 alone gives 7 for both ends.
game_range range_of(const char* value) {
    game_range r;
    if (::strcasecmp(value, "all") == 0) {
        r.all = true;
        return r;
    }
    const char* last_begins = value;
    const char* p = game_number_at(value, r.first);
    r.last = r.first;
    if (p != nullptr && *p == '-') {
        last_begins = p + 1;
        p = game_number_at(last_begins, r.last);
    }
    // p is null when digits are missing on either side, as in -5 or 12-, and points at leftover
    // text in 3x or 1-2-3.
    if (p == nullptr || *p != '\0') {
        std::string why = "'";
        why += value;
        why += "' names no games: give all, a game number N or a range of games N-M";
        print_usage_error(why);
    }
    if (r.first < 1 || r.last < 1) print_usage_error("there is no game 0: games are numbered from 1");
    if (r.last < r.first) {
        std::string why = "the range ";
        why += value;
        why += " ends before it begins: give the earlier game first";
        print_usage_error(why);
    }
    while (*last_begins == '0') ++last_begins;
    // The zeros skipped above cannot use up the whole number, because last is at least 1 here:
    // 0012 leaves 12.
    r.last_digits = last_begins;
    return r;
}

// Prints the games of `value` on standard output: status 0, or 1 when the box score file cannot
// be opened (reported as the program reports it, on standard error) or the printout cannot be
// written.
int print_from_command_line(const char* value) {
    game_range r = range_of(value);
    // Must come before the file is opened: from here the printer stream is standard output, and a
    // cannot-open message goes to standard error instead of into the printout.
    pc::batch::start();
    const std::int64_t games = open_box_score_file();
    if (games < 0) return pc::batch::finish(help.name, 1);
    if (r.all) {
        // With an empty file last becomes 0, below first, which is why games is tested before
        // print_games is called.
        r.last = games;
    } else if (r.last > games) {
        std::string why = "game ";
        why += r.last_digits;
        why += " is past the end of the box score file, which holds ";
        if (games == 0) {
            why += "no games";
        } else {
            why += std::to_string(games);
            why += games == 1 ? " game" : " games";
        }
        print_usage_error(why);
    }
    // Only a request for all gets here with an empty file, since a numbered one has already ended
    // as past the end.
    if (games == 0) std::fputs("gamesheet: --print: the box score file holds no games; there is nothing to print.\n", stderr);
    else print_games(r.first, r.last);
    // Flushes standard output and turns the 0 into 1 if the printout could not be written.
    return pc::batch::finish(help.name, 0);
}

// ---- The command line ----------------------------------------------------------------------------

bool game_given = false;  // --game, which --print cannot go with

// --game, the one option besides --print.
void take_game(const command_line::given_option& o) {
    open_at_game(game_of(o.value));
    game_given = true;
}

int print_unless_game_given(const char* value) {
    if (game_given) command_line::usage_error(help, "--print and --game cannot be given together: --game opens the screen at a game, --print shows no screen");
    return print_from_command_line(value);
}

}  // namespace

int main(int argc, char** argv) {
    return command_line::run_viewer(argc, argv, {help, take_game, print_unless_game_given, gamesheet_main});
}
