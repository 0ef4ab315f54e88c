// The command line of a program: -h/--help and -V/--version are answered on standard output, the
// program's own options (each with a value: `--game 12` or `--game=12`) are handed back, anything
// else is a usage error. Run without options a viewer is the program the PC ran. The help text
// of every program has one shape, built here from the program's description: usage line, one
// sentence of purpose, the keys of each screen, the files, the environment, the exit statuses and
// the options.
#pragma once

#include <cstdio>
#include <span>
#include <vector>

namespace command_line {

// One line of a help section: a key, a file, a variable or a status, and what it means.
struct help_entry {
    const char* name;
    const char* meaning;
};

// The keys of one screen (or of a group of screens that share them).
struct key_group {
    const char* screens;  // completes "Keys in ...:", e.g. "the team menu"
    std::span<const help_entry> keys;
};

// An option of the program's own, which takes a value.
struct program_option {
    const char* name;      // "--game"
    const char* value;     // what the value is, for the usage line: "N|last"
    const char* meaning;
};

struct program_help {
    const char* name;
    const char* purpose;  // one sentence
    std::span<const key_group> keys;
    std::span<const help_entry> files;
    std::span<const help_entry> environment;
    std::span<const help_entry> exit_status;
    std::span<const program_option> options = {};
};

// An option of the program's own as given on the command line.
struct given_option {
    const char* name;  // as in the program's options
    const char* value;
};

// The environment of the three viewers.
inline constexpr help_entry viewer_environment[] = {
    {"PRN", "the file printouts are appended to (default printer.txt in the current directory); --print does not use it"},
    {"TERM", "the type of the terminal, which must describe it (e.g. xterm-256color); --print does not need it"},
    {"LC_ALL, LC_CTYPE, LANG", "a UTF-8 locale shows the PC's line drawing as it is, any other ASCII stand-ins"},
};

// Writes the help text of `help`.
void write_help(const program_help& help, std::FILE* out);

// Returns the program's own options given, in order (none without arguments). "-h" or "--help"
// alone writes the help text and "-V" or "--version" alone writes "NAME VERSION", each to standard
// output, and ends the program with status 0; any other argument, or an option without its
// value, is a usage error.
std::vector<given_option> take_command_line(int argc, char** argv, const program_help& help);

// Ends the program with status 2: "NAME: REASON" and the usage line on standard error.
[[noreturn]] void usage_error(const program_help& help, const char* reason);

}  // namespace command_line
