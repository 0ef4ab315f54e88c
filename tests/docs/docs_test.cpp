// The documentation against the executables: each viewer's keys, screen by screen, and its files
// read the same in its --help, its man page and the README's key tables; every page's OPTIONS
// lists the options of --help; and every page renders with groff and man without a warning, has
// the usual sections in the usual order and a title line that names the program and this
// version. --help is the reference, as it is built from the tables the programs run on.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_text.h"
#include "tests/support/executables.h"
#include "tests/support/run_program.h"

namespace {

using test_support::run_result;

using test_support::executable;
using test_support::executables;
using test_support::lines_of;

std::string page_path(const executable& e) { return std::string(MAN_DIR) + "/" + e.name + ".1"; }

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) text += (i == 0 ? "" : separator) + items[i];
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The keys of one screen (or of screens that share them), in the order they are listed.
struct key_group {
    std::string screens;
    std::vector<std::string> keys;
};

// One line per group and one per key, so that a mismatch shows as a readable difference.
std::string shown(const std::vector<key_group>& groups) {
    std::string text;
    for (const key_group& g : groups) {
        text += "Keys in " + g.screens + ":\n";
        for (const std::string& key : g.keys) text += "  " + key + "\n";
    }
    return text;
}

// ---- --help -------------------------------------------------------------------------------------

// A section of a help text: its heading ("Keys in the team menu:", "Files:") and the names of its
// entries. An entry line is indented by two spaces and holds a name, then a run of two or more
// spaces and the meaning; lines indented further continue a meaning and name nothing.
struct help_section {
    std::string heading;
    std::vector<std::string> names;
};

bool is_entry_line(const std::string& line) { return line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' '; }

std::string entry_name(const std::string& line) {
    const std::size_t gap = line.find("  ", 2);
    return line.substr(2, gap == std::string::npos ? std::string::npos : gap - 2);
}

// The headed sections of a help text: after the usage line and the purpose, each section is a
// heading line followed by its entries, up to a blank line.
std::vector<help_section> help_sections(const std::string& text) {
    std::vector<help_section> sections;
    bool in_section = false;
    bool past_purpose = false;
    for (const std::string& line : lines_of(text)) {
        if (line.empty()) {
            past_purpose = true;
            in_section = false;
        } else if (past_purpose && !in_section && line[0] != ' ') {
            sections.push_back({line, {}});
            in_section = true;
        } else if (in_section && is_entry_line(line)) {
            sections.back().names.push_back(entry_name(line));
        }
    }
    return sections;
}

std::vector<key_group> help_keys(const std::vector<help_section>& sections) {
    std::vector<key_group> groups;
    const std::string prefix = "Keys in ";
    for (const help_section& s : sections) {
        if (s.heading.rfind(prefix, 0) != 0 || s.heading.back() != ':') continue;
        groups.push_back({s.heading.substr(prefix.size(), s.heading.size() - prefix.size() - 1), s.names});
    }
    return groups;
}

std::vector<std::string> help_files(const std::vector<help_section>& sections) {
    std::vector<std::string> files;
    for (const help_section& s : sections) {
        if (s.heading != "Files:") continue;
        files.insert(files.end(), s.names.begin(), s.names.end());
    }
    return files;
}

// The words of `name` that are options: "-h, --help" gives -h and --help, "--seed N" gives --seed.
void add_options(const std::string& name, std::vector<std::string>& options) {
    std::istringstream words(name);
    for (std::string word; words >> word;) {
        while (!word.empty() && word.back() == ',') word.pop_back();
        if (word.size() > 1 && word[0] == '-') options.push_back(word);
    }
}

// Every option of a help text, in order: the names of the two-space-indented entries that begin
// with a dash, wherever they stand (the viewers head them "Options:", make_sample_league does not).
std::vector<std::string> help_options(const std::string& text) {
    std::vector<std::string> options;
    for (const std::string& line : lines_of(text)) {
        if (is_entry_line(line) && line[2] == '-') add_options(entry_name(line), options);
    }
    return options;
}

run_result help_of(const executable& e) { return test_support::run_program(e.path, "--help"); }

// ---- The man pages --------------------------------------------------------------------------------

// One input line of a page: a request or macro call (".TP", ".B LEFT ARROW") with its arguments,
// or a line of text.
struct roff_line {
    std::string macro;  // without the dot; "" for a text line
    std::vector<std::string> arguments;
    std::string text;  // the line as written
};

// Splits macro arguments as roff does: on spaces, a double-quoted argument keeping its spaces
// and "" inside it standing for one quote.
std::vector<std::string> roff_arguments(const std::string& rest) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        if (i >= rest.size()) break;
        std::string argument;
        if (rest[i] == '"') {
            for (++i; i < rest.size(); ++i) {
                if (rest[i] == '"' && i + 1 < rest.size() && rest[i + 1] == '"') {
                    argument += '"';
                    ++i;
                } else if (rest[i] == '"') {
                    ++i;
                    break;
                } else {
                    argument += rest[i];
                }
            }
        } else {
            for (; i < rest.size() && rest[i] != ' '; ++i) argument += rest[i];
        }
        arguments.push_back(argument);
    }
    return arguments;
}

std::vector<roff_line> roff_lines(const std::string& page) {
    std::vector<roff_line> lines;
    for (const std::string& line : lines_of(page)) {
        if (line.rfind(".\\\"", 0) == 0 || line.rfind("'\\\"", 0) == 0) continue;  // a comment
        roff_line l;
        l.text = line;
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
            const std::size_t end = line.find(' ');
            l.macro = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
            if (end != std::string::npos) l.arguments = roff_arguments(line.substr(end + 1));
        }
        lines.push_back(l);
    }
    return lines;
}

// The text that roff escapes stand for, as far as the pages use them; anything else is kept as
// written, so that it shows in a mismatch.
std::string unescaped(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            plain += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == '-') {
            plain += '-';
        } else if (c == 'e') {
            plain += '\\';
        } else if (c == ' ') {
            plain += ' ';
        } else if (c == '&' || c == '%') {
        } else if (c == 'f' && i + 1 < text.size()) {
            ++i;  // a font change: \fB, \fI, \fR, \fP, \f(CW, \f[...]
            if (text[i] == '(') i += 2;
            if (text[i] == '[') i = text.find(']', i);
            if (i == std::string::npos) break;
        } else if (c == '(' && i + 2 < text.size()) {
            const std::string glyph = text.substr(i + 1, 2);
            i += 2;
            plain += glyph == "lq" || glyph == "rq" ? "\"" : "\\(" + glyph;
        } else {
            plain += '\\';
            plain += c;
        }
    }
    return plain;
}

bool one_of(const std::string& macro, std::initializer_list<const char*> macros) {
    for (const char* m : macros) {
        if (macro == m) return true;
    }
    return false;
}

// What a tag line prints: .B and .I join their arguments with spaces, .BR and its kin alternate
// fonts and join them with nothing, a text line is its text.
std::string printed_text(const roff_line& line) {
    if (line.macro.empty()) return unescaped(line.text);
    std::vector<std::string> parts;
    for (const std::string& a : line.arguments) parts.push_back(unescaped(a));
    if (one_of(line.macro, {"B", "I", "SM", "SB"})) return joined(parts, " ");
    if (one_of(line.macro, {"BR", "RB", "BI", "IB", "IR", "RI"})) return joined(parts, "");
    return line.text;
}

struct man_section {
    std::string title;
    std::vector<roff_line> lines;
};

struct man_page {
    std::vector<std::string> title_line;  // the arguments of .TH
    std::vector<man_section> sections;

    const man_section* section(const std::string& title) const {
        for (const man_section& s : sections) {
            if (s.title == title) return &s;
        }
        return nullptr;
    }
    std::vector<std::string> section_titles() const {
        std::vector<std::string> titles;
        for (const man_section& s : sections) titles.push_back(s.title);
        return titles;
    }
};

std::string macro_title(const roff_line& line) {
    std::vector<std::string> parts;
    for (const std::string& a : line.arguments) parts.push_back(unescaped(a));
    return joined(parts, " ");
}

man_page read_page(const std::string& path) {
    man_page page;
    for (const roff_line& line : roff_lines(test_support::file_text(path))) {
        if (line.macro == "TH") {
            page.title_line = line.arguments;
        } else if (line.macro == "SH") {
            page.sections.push_back({macro_title(line), {}});
        } else if (!page.sections.empty()) {
            page.sections.back().lines.push_back(line);
        }
    }
    return page;
}

// The tags of the .TP entries in `lines`, each as it prints; a tag not set with `macro` is given
// as written, so that it cannot match.
std::vector<std::string> tags(const std::vector<roff_line>& lines, std::size_t from, std::size_t to,
                              const std::string& macro) {
    std::vector<std::string> found;
    for (std::size_t i = from; i < to; ++i) {
        if (lines[i].macro != "TP") continue;
        if (i + 1 >= to) {
            found.push_back("(a .TP without a tag)");
        } else if (lines[i + 1].macro != macro) {
            found.push_back("(not ." + macro + ": " + lines[i + 1].text + ")");
        } else {
            found.push_back(printed_text(lines[i + 1]));
        }
    }
    return found;
}

std::vector<std::string> all_tags(const man_section* s, const std::string& macro) {
    if (s == nullptr) return {};
    return tags(s->lines, 0, s->lines.size(), macro);
}

// The "Keys in ..." subsections of DESCRIPTION, each with the .B tags of its .TP entries.
std::vector<key_group> page_keys(const man_page& page) {
    std::vector<key_group> groups;
    const man_section* description = page.section("DESCRIPTION");
    if (description == nullptr) return groups;
    const std::vector<roff_line>& lines = description->lines;
    const std::string prefix = "Keys in ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].macro != "SS") continue;
        const std::string title = macro_title(lines[i]);
        if (title.rfind(prefix, 0) != 0) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].macro != "SS") ++end;
        groups.push_back({title.substr(prefix.size()), tags(lines, i + 1, end, "B")});
    }
    return groups;
}

std::vector<std::string> page_options(const man_page& page) {
    std::vector<std::string> options;
    const man_section* s = page.section("OPTIONS");
    if (s == nullptr) return options;
    for (std::size_t i = 0; i + 1 < s->lines.size(); ++i) {
        if (s->lines[i].macro == "TP") add_options(printed_text(s->lines[i + 1]), options);
    }
    return options;
}

// ---- The README's key tables ----------------------------------------------------------------------

// The cells of a table row "| a | b | c |"; "\|" is a bar inside a cell.
std::vector<std::string> table_cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            cells.push_back(trimmed(cell));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return cells;
}

struct readme_keys {
    std::vector<key_group> groups;
    std::string problem;  // what is wrong with the table's shape; "" when nothing
};

// The table below "Keys of `NAME`:": a header "| screen | key | does |", its rule, then one row
// per key whose key cell is in backticks; consecutive rows of one screen make a group.
readme_keys readme_keys_of(const std::string& readme, const std::string& program) {
    readme_keys r;
    const std::vector<std::string> lines = lines_of(readme);
    const std::string heading = "Keys of `" + program + "`:";
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != heading) ++i;
    if (i == lines.size()) {
        r.problem = "no line \"" + heading + "\"";
        return r;
    }
    for (++i; i < lines.size() && lines[i].empty(); ++i) {
    }
    if (i + 1 >= lines.size() || table_cells(lines[i]) != std::vector<std::string>{"screen", "key", "does"} ||
        lines[i + 1].find_first_not_of("|-: ") != std::string::npos) {
        r.problem = "no table with the header | screen | key | does | below \"" + heading + "\"";
        return r;
    }
    for (i += 2; i < lines.size() && lines[i].rfind("|", 0) == 0; ++i) {
        const std::vector<std::string> cells = table_cells(lines[i]);
        if (cells.size() != 3) {
            r.problem = "a row without three cells: " + lines[i];
            return r;
        }
        const std::string& key = cells[1];
        const bool quoted = key.size() > 2 && key.front() == '`' && key.back() == '`';
        if (r.groups.empty() || r.groups.back().screens != cells[0]) r.groups.push_back({cells[0], {}});
        r.groups.back().keys.push_back(quoted ? key.substr(1, key.size() - 2) : "(not in backticks: " + key + ")");
    }
    return r;
}

// ---- Agreement --------------------------------------------------------------------------------------

TEST(DocsAgree, ViewerKeysAreTheSameInHelpManPageAndReadme) {
    const std::string readme = test_support::file_text(README_PATH);
    ASSERT_FALSE(readme.empty()) << README_PATH;
    for (const executable& e : executables) {
        if (!e.viewer) continue;
        const run_result help = help_of(e);
        ASSERT_EQ(help.status, 0) << e.name;
        const std::vector<key_group> reference = help_keys(help_sections(help.out));
        ASSERT_FALSE(reference.empty()) << e.name << ": no \"Keys in ...:\" section in --help:\n" << help.out;
        for (const key_group& g : reference) ASSERT_FALSE(g.keys.empty()) << e.name << ": Keys in " << g.screens;

        EXPECT_EQ(shown(page_keys(read_page(page_path(e)))), shown(reference))
            << e.name << ": the keys of " << page_path(e) << " (left) differ from those of --help (right)";

        const readme_keys table = readme_keys_of(readme, e.name);
        EXPECT_EQ(table.problem, "") << e.name << ": README.md";
        EXPECT_EQ(shown(table.groups), shown(reference))
            << e.name << ": the keys of README.md (left) differ from those of --help (right)";
    }
}

TEST(DocsAgree, ViewerFilesAreTheSameInHelpAndManPage) {
    for (const executable& e : executables) {
        if (!e.viewer) continue;
        const run_result help = help_of(e);
        ASSERT_EQ(help.status, 0) << e.name;
        const std::vector<std::string> reference = help_files(help_sections(help.out));
        ASSERT_FALSE(reference.empty()) << e.name << ": no Files: section in --help:\n" << help.out;

        EXPECT_EQ(joined(all_tags(read_page(page_path(e)).section("FILES"), "I"), "\n"), joined(reference, "\n"))
            << e.name << ": the FILES of " << page_path(e) << " (left) differ from those of --help (right)";
    }
}

TEST(DocsAgree, ManPageOptionsAreThoseOfHelp) {
    for (const executable& e : executables) {
        const run_result help = help_of(e);
        ASSERT_EQ(help.status, 0) << e.name;
        const std::vector<std::string> reference = help_options(help.out);
        ASSERT_FALSE(reference.empty()) << e.name << ": no options in --help:\n" << help.out;

        EXPECT_EQ(joined(page_options(read_page(page_path(e))), " "), joined(reference, " "))
            << e.name << ": the OPTIONS of " << page_path(e) << " (left) differ from those of --help (right)";
    }
}

// ---- The pages themselves -----------------------------------------------------------------------------

// Columns of a line of UTF-8 text, one per character (the rendered pages hold no wide ones).
std::size_t columns(const std::string& line) {
    std::size_t n = 0;
    for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

TEST(DocsManPages, RenderWithoutWarnings) {
    for (const char* tool : {"groff", "man"}) {
        if (test_support::on_path(tool)) continue;
        if (test_support::tools_required()) FAIL() << tool << " is not installed, and VIEWERS_REQUIRE_TOOLS=1";
        GTEST_SKIP() << tool << " is not installed (scripts/install-deps --tests installs groff and man-db)";
    }
    test_support::run_options options;
    options.environment = {{"LC_ALL", "C.UTF-8"}, {"MANWIDTH", "80"}};
    for (const executable& e : executables) {
        const std::string page = page_path(e);
        ASSERT_FALSE(test_support::file_text(page).empty()) << page;

        const run_result groff = test_support::run_program("groff", "-man -ww -z '" + page + "'", options);
        EXPECT_EQ(groff.status, 0) << page;
        EXPECT_EQ(groff.err, "") << page << ": groff -man -ww -z";

        const run_result man = test_support::run_program("man", "--warnings -l '" + page + "'", options);
        EXPECT_EQ(man.status, 0) << page;
        EXPECT_EQ(man.err, "") << page << ": man --warnings -l";
        // Text that cannot be filled (an example, a long word) may run past the right margin
        // without a warning.
        const std::vector<std::string> rendered = lines_of(man.out);
        EXPECT_GT(rendered.size(), 20U) << page;
        for (const std::string& line : rendered) EXPECT_LE(columns(line), 80U) << page << ": " << line;
    }
}

// The sections a command's page may have, in the order man-pages(7) gives them.
const std::vector<std::string> section_order = {
    "NAME",  "SYNOPSIS", "CONFIGURATION", "DESCRIPTION", "OPTIONS", "EXIT STATUS",    "RETURN VALUE", "ERRORS",
    "ENVIRONMENT", "FILES", "ATTRIBUTES", "VERSIONS", "STANDARDS", "HISTORY", "NOTES", "CAVEATS", "BUGS",
    "EXAMPLES", "AUTHORS", "REPORTING BUGS", "COPYRIGHT", "SEE ALSO",
};

std::size_t order_of(const std::string& title) {
    for (std::size_t i = 0; i < section_order.size(); ++i) {
        if (section_order[i] == title) return i;
    }
    return section_order.size();
}

TEST(DocsManPages, HaveTheirSectionsInOrderAndATitleLine) {
    std::string manual;  // the title line's manual, the same on every page
    for (const executable& e : executables) {
        const std::string path = page_path(e);
        const man_page page = read_page(path);

        std::vector<std::string> required = {"NAME",        "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS",
                                             "ENVIRONMENT", "FILES",    "EXAMPLES",    "SEE ALSO"};
        // make_sample_league reads no environment variable.
        if (!e.viewer) std::erase(required, "ENVIRONMENT");
        const std::vector<std::string> titles = page.section_titles();
        for (const std::string& r : required) {
            EXPECT_NE(page.section(r), nullptr) << path << " has no section " << r << ": " << joined(titles, ", ");
        }
        for (std::size_t i = 0; i < titles.size(); ++i) {
            EXPECT_LT(order_of(titles[i]), section_order.size()) << path << ": unknown section " << titles[i];
            if (i > 0) {
                EXPECT_LT(order_of(titles[i - 1]), order_of(titles[i]))
                    << path << ": " << titles[i - 1] << " before " << titles[i] << " (" << joined(titles, ", ") << ")";
            }
        }

        std::string upper = e.name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const std::vector<std::string>& th = page.title_line;
        ASSERT_EQ(th.size(), 5U) << path << ": .TH " << joined(th, " | ");
        EXPECT_EQ(th[0], upper) << path;
        EXPECT_EQ(th[1], "1") << path;
        EXPECT_EQ(th[3], std::string("baseball-viewers ") + VIEWERS_VERSION) << path;
        if (manual.empty()) manual = th[4];
        EXPECT_EQ(th[4], manual) << path << ": every page names the same manual";

        // NAME is one line "name \- what it does", which whatis and apropos read.
        const man_section* name = page.section("NAME");
        ASSERT_NE(name, nullptr) << path;
        ASSERT_EQ(name->lines.size(), 1U) << path;
        EXPECT_EQ(name->lines[0].text.rfind(std::string(e.name) + " \\- ", 0), 0U) << path << ": " << name->lines[0].text;
    }
}

// Each page's SEE ALSO leads to the other four programs, so that a reader of any finds the rest.
TEST(DocsManPages, SeeAlsoNamesTheOtherFourPrograms) {
    for (const executable& e : executables) {
        const std::string path = page_path(e);
        const man_page page = read_page(path);
        const man_section* see_also = page.section("SEE ALSO");
        ASSERT_NE(see_also, nullptr) << path;
        std::string text;
        for (const auto& line : see_also->lines) text += line.text + "\n";
        for (const executable& other : executables) {
            if (std::string(other.name) == e.name) continue;
            EXPECT_NE(text.find(std::string(".BR ") + other.name + " (1)"), std::string::npos) << path << " lacks " << other.name;
        }
    }
}

}  // namespace
