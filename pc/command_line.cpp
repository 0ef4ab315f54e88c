/*
 * Answers a request for help or the version and refuses other arguments. take_command_line returns
 * only when there are none; otherwise it ends the process, with status 0 after an answer on
 * standard output or 2 after a message on standard error. In the help, write_section fixes the
 * column at which write_wrapped breaks each meaning.
 */
#include "pc/command_line.h"

#include <cstdlib>
#include <cstring>

#ifndef VIEWERS_VERSION
#error "VIEWERS_VERSION is set by the build"
#endif

namespace pc {

namespace {

constexpr help_entry options[] = {
    {"-h, --help", "show this help and exit"},
    {"-V, --version", "show the version and exit"},
};

constexpr int line_width = 79;

// Writes `text` from the current column (`indent`), broken at spaces so that no line passes the
// line width; continuation lines start at `indent` too.
void write_wrapped(const char* text, int indent, std::FILE* out) {
    // A deep indent still leaves 20 columns, even past the line width: indent 60 would leave 19
    // and gets 20.
    const int room = line_width - indent > 20 ? line_width - indent : 20;
    for (;;) {
        int length = static_cast<int>(std::strlen(text));
        if (length > room) {
            // The search starts one past the last column, so a word that ends exactly at the edge
            // stays on the line.
            int cut = room;
            while (cut > 0 && text[cut] != ' ') --cut;
            if (cut > 0) length = cut;
        }
        std::fprintf(out, "%.*s\n", length, text);
        text += length;
        while (*text == ' ') ++text;
        if (*text == '\0') return;
        std::fprintf(out, "%*s", indent, "");
    }
}

// The entries indented by two, their meanings lined up two columns past the longest name.
void write_section(std::span<const help_entry> entries, std::FILE* out) {
    // The longest name must be known before the first entry is written.
    int width = 0;
    for (const help_entry& e : entries) {
        const int length = static_cast<int>(std::strlen(e.name));
        if (length > width) width = length;
    }
    for (const help_entry& e : entries) {
        std::fprintf(out, "  %-*s  ", width, e.name);
        // The indent must match the format above: with "-V, --version" as the longest name it is 2
        // + 13 + 2 = 17.
        write_wrapped(e.meaning, 2 + width + 2, out);
    }
}

bool is_option(const char* argument, const char* short_form, const char* long_form) {
    return std::strcmp(argument, short_form) == 0 || std::strcmp(argument, long_form) == 0;
}

}  // namespace

void write_help(const program_help& help, std::FILE* out) {
    std::fprintf(out, "Usage: %s [-h | --help | -V | --version]\n", help.name);
    write_wrapped(help.purpose, 0, out);
    for (const key_group& group : help.keys) {
        std::fprintf(out, "\nKeys in %s:\n", group.screens);
        write_section(group.keys, out);
    }
    std::fputs("\nFiles:\n", out);
    write_section(help.files, out);
    std::fputs("\nEnvironment:\n", out);
    write_section(help.environment, out);
    std::fputs("\nExit status:\n", out);
    write_section(help.exit_status, out);
    std::fputs("\nOptions:\n", out);
    write_section(options, out);
}

void take_command_line(int argc, char** argv, const program_help& help) {
    // This also covers an argc of 0, where argv[1] must not be read.
    if (argc <= 1) return;
    // An option counts only when it stands alone; with a second argument it is refused below.
    if (argc == 2 && is_option(argv[1], "-h", "--help")) {
        write_help(help, stdout);
        std::exit(0);
    }
    if (argc == 2 && is_option(argv[1], "-V", "--version")) {
        std::printf("%s %s\n", help.name, VIEWERS_VERSION);
        std::exit(0);
    }
    std::fprintf(stderr, "%s: unexpected argument '%s'\nUsage: %s [-h | --help | -V | --version]\n", help.name,
                 argv[1], help.name);
    std::exit(2);
}

}  // namespace pc
