// The command line and the help text of the four programs.
#include "command_line/command_line.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef VIEWERS_VERSION
#error "VIEWERS_VERSION is set by the build"
#endif

namespace command_line {

namespace {

constexpr help_entry options[] = {
    {"-h, --help", "show this help and exit"},
    {"-V, --version", "show the version and exit"},
};

constexpr int line_width = 79;

// Writes `text` from the current column (`indent`), broken at spaces so that no line passes the
// line width; continuation lines start at `indent` too.
void write_wrapped(const char* text, int indent, std::FILE* out) {
    // The floor of 20 keeps the room usable when long names push the meanings far right: indent 17
    // leaves 62 columns, while indent 70 would leave 9 and gets 20.
    const int room = line_width - indent > 20 ? line_width - indent : 20;
    for (;;) {
        int length = static_cast<int>(std::strlen(text));
        if (length > room) {
            // The search starts at text[room], one past the last column, so a word ending exactly
            // at the edge stays on the line. A cut of 0 would print nothing and never advance, so
            // without a space to break at the rest is written whole.
            int cut = room;
            while (cut > 0 && text[cut] != ' ') --cut;
            if (cut > 0) length = cut;
        }
        std::fprintf(out, "%.*s\n", length, text);
        // Dropping the spaces at the break lets the next line start with a word, and trailing
        // spaces end the text without opening another line.
        text += length;
        while (*text == ' ') ++text;
        if (*text == '\0') return;
        std::fprintf(out, "%*s", indent, "");
    }
}

// The entries indented by two, their meanings lined up two columns past the longest name.
void write_section(std::span<const help_entry> entries, std::FILE* out) {
    // A first pass finds the longest name, since the first line written already needs the column.
    // With just the two standard options, width is 13 and the meanings start after 17 characters.
    int width = 0;
    for (const help_entry& e : entries) {
        const int length = static_cast<int>(std::strlen(e.name));
        if (length > width) width = length;
    }
    for (const help_entry& e : entries) {
        std::fprintf(out, "  %-*s  ", width, e.name);
        write_wrapped(e.meaning, 2 + width + 2, out);
    }
}

bool is_option(const char* argument, const char* short_form, const char* long_form) {
    return std::strcmp(argument, short_form) == 0 || std::strcmp(argument, long_form) == 0;
}

// The usage line, wrapped to 80 columns under the first option where it is longer.
void write_usage(const program_help& help, std::FILE* out) {
    std::string line = "Usage: ";
    line += help.name;
    const std::size_t indent = line.size();
    std::vector<std::string> parts;
    for (const program_option& o : help.options) parts.push_back(std::string("[") + o.name + " " + o.value + "]");
    parts.emplace_back("[-h | --help | -V | --version]");
    std::string text;
    for (const std::string& part : parts) {
        // The 1 is the space before the part. A line still holding only its indent takes a part of
        // whatever length, so a very long one cannot cause blank lines.
        if (line.size() > indent && line.size() + 1 + part.size() > 80) {
            text += line + "\n";
            line.assign(indent, ' ');
        }
        line += ' ';
        line += part;
    }
    text += line + "\n";
    std::fputs(text.c_str(), out);
}

}  // namespace

void write_help(const program_help& help, std::FILE* out) {
    write_usage(help, out);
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
    // The entries in `all` point into these strings, so `names` is filled completely before the
    // first c_str() is taken: a later push_back could move the strings and leave the pointers
    // dangling.
    std::vector<std::string> names;
    std::vector<help_entry> all;
    for (const program_option& o : help.options) {
        std::string name = o.name;
        name += ' ';
        name += o.value;
        names.push_back(name);
    }
    for (std::size_t i = 0; i < help.options.size(); ++i) all.push_back({names[i].c_str(), help.options[i].meaning});
    for (const help_entry& e : options) all.push_back(e);
    write_section(all, out);
}

void usage_error(const program_help& help, const char* reason) {
    std::fprintf(stderr, "%s: %s\n", help.name, reason);
    write_usage(help, stderr);
    std::exit(2);
}

// The results point into help.options and argv without copying the text, so both must outlive the
// returned vector. A repeated option gives one entry per use; rejecting repeats is left to the
// caller.
std::vector<given_option> take_command_line(int argc, char** argv, const program_help& help) {
    std::vector<given_option> given;
    if (argc <= 1) return given;
    // Answered only as the sole argument: with a --game option, `--game --help` reaches the loop
    // below, where "--help" becomes the value.
    if (argc == 2 && is_option(argv[1], "-h", "--help")) {
        write_help(help, stdout);
        std::exit(0);
    }
    if (argc == 2 && is_option(argv[1], "-V", "--version")) {
        std::printf("%s %s\n", help.name, VIEWERS_VERSION);
        std::exit(0);
    }
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        const program_option* option = nullptr;
        const char* value = nullptr;
        for (const program_option& o : help.options) {
            const std::size_t length = std::strlen(o.name);
            if (std::strcmp(argument, o.name) == 0) {
                // For "--game=12" length is 6, argument[6] is '=' and value points at "12";
                // "--games=12" has 's' there and does not match. In the separate form the next
                // argument is consumed whatever it looks like; if there is none, value stays null
                // and is reported below.
                option = &o;
                if (i + 1 < argc) value = argv[++i];
            } else if (std::strncmp(argument, o.name, length) == 0 && argument[length] == '=') {
                option = &o;
                value = argument + length + 1;
            }
            if (option != nullptr) break;
        }
        std::string reason;
        if (option == nullptr) {
            reason = "unexpected argument '";
            reason += argument;
            reason += '\'';
            usage_error(help, reason.c_str());
        }
        if (value == nullptr) {
            reason = option->name;
            reason += " needs a value: ";
            reason += option->value;
            usage_error(help, reason.c_str());
        }
        given.push_back({option->name, value});
    }
    return given;
}

}  // namespace command_line
