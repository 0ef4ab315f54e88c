// almanac: the whole league as CSV files or an SQLite database.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "almanac/output.h"
#include "almanac/reader.h"
#include "almanac/site/site.h"
#include "command_line/command_line.h"
#include "pc/pc.h"

namespace {

constexpr command_line::help_entry files[] = {
    {"basesave/", "the save folder below the current directory (or below --from DIR); names in any case; only ever read"},
    {"DIR/TABLE.csv", "with --csv DIR: one RFC 4180 file per table (UTF-8, a header row, CRLF line ends)"},
    {"FILE", "with --sqlite FILE: one SQLite database with the same tables, their keys and the derived views"},
    {"DIR/index.html", "with --html DIR: the league's website (standings and races, box scores, teams, leaders), plain HTML with one stylesheet"},
};
constexpr command_line::help_entry environment[] = {
    {"(none)", "almanac reads no environment variable of its own"},
};
constexpr command_line::help_entry exit_status[] = {
    {"0", "everything was exported"},
    {"1", "a save file was missing or cut short (the rest was exported, the website marks what it lacks, and standard error names it), or the output could not be written"},
    {"2", "a usage error"},
    {"128+N", "ended by signal N; nothing was left behind"},
};
constexpr command_line::program_option options[] = {
    {"--csv", "DIR", "write every table as DIR/TABLE.csv; an earlier export in DIR is replaced once the new one is complete"},
    {"--sqlite", "FILE", "write the tables and views into the SQLite database FILE, replacing an earlier one once complete"},
    {"--html", "DIR", "write the league's website into DIR (open DIR/index.html); an earlier site in DIR is replaced once the new one is complete"},
    {"--from", "DIR", "read DIR/basesave/ instead of ./basesave/"},
};
constexpr command_line::program_help help = {
    "almanac",
    "Exports every record of the league's save files, as CSV files or as an SQLite database, for spreadsheets, "
    "scripts and SQL, and publishes the league as a static website. At least one of --csv, --sqlite and --html "
    "is needed.",
    {}, files, environment, exit_status, options,
};

// Everything each table goes to: one output or both.
class both_outputs final : public almanac::output {
public:
    explicit both_outputs(std::vector<std::unique_ptr<almanac::output>> outputs) : outputs_(std::move(outputs)) {}
    bool begin_table(const almanac::table_shape& shape) override {
        for (auto& o : outputs_)
            if (!o->begin_table(shape)) return false;
        return true;
    }
    bool row(std::span<const almanac::cell> cells) override {
        for (auto& o : outputs_)
            if (!o->row(cells)) return false;
        return true;
    }
    bool end_table() override {
        for (auto& o : outputs_)
            if (!o->end_table()) return false;
        return true;
    }
    bool finish(std::span<const almanac::view_shape> views) override {
        for (auto& o : outputs_)
            if (!o->finish(views)) return false;
        return true;
    }
    void abandon() override {
        for (auto& o : outputs_) o->abandon();
    }
private:
    std::vector<std::unique_ptr<almanac::output>> outputs_;
};

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) return path;
    std::string full = here;
    full += '/';
    full += path;
    return full;
}

// The real path `path` would have: its nearest folder that exists, resolved, with the rest of the
// path after it ("/a/basesave/x/y" for "/a/b/../basesave/x/y" when x does not exist yet).
std::string real_folder_of(const std::string& path) {
    char resolved[PATH_MAX];
    std::string existing = path;
    std::string rest;
    while (realpath(existing.c_str(), resolved) == nullptr) {
        const std::size_t slash = existing.find_last_of('/');
        if (slash == std::string::npos) {
            if (realpath(".", resolved) == nullptr) return "";
            break;
        }
        rest.insert(0, existing.substr(slash));
        existing = slash == 0 ? "/" : existing.substr(0, slash);
    }
    std::string real = resolved;
    if (real == "/" && !rest.empty()) real.clear();
    real += rest;
    return real;
}

bool inside(const std::string& path, const std::string& folder) {
    return !folder.empty() && (path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                                                  path[folder.size()] == '/'));
}

}  // namespace

int main(int argc, char** argv) {
    std::string csv_dir;
    std::string sqlite_file;
    std::string html_dir;
    std::string from;
    for (const command_line::given_option& o : command_line::take_command_line(argc, argv, help)) {
        std::string* into = std::strcmp(o.name, "--csv") == 0      ? &csv_dir
                            : std::strcmp(o.name, "--sqlite") == 0 ? &sqlite_file
                            : std::strcmp(o.name, "--html") == 0   ? &html_dir
                                                                   : &from;
        if (!into->empty()) {
            std::string reason = o.name;
            reason += " is given twice";
            command_line::usage_error(help, reason.c_str());
        }
        if (o.value[0] == '\0') {
            std::string reason = o.name;
            reason += " needs a name";
            command_line::usage_error(help, reason.c_str());
        }
        *into = o.value;
    }
    if (csv_dir.empty() && sqlite_file.empty() && html_dir.empty())
        command_line::usage_error(help, "say where the export goes: --csv DIR, --sqlite FILE or --html DIR");
    if (!csv_dir.empty()) csv_dir = absolute(csv_dir);
    if (!sqlite_file.empty()) sqlite_file = absolute(sqlite_file);
    if (!html_dir.empty()) html_dir = absolute(html_dir);
    if (!from.empty() && chdir(from.c_str()) != 0) {
        std::string reason = "--from: ";
        reason += from;
        reason += ": ";
        reason += std::strerror(errno);
        command_line::usage_error(help, reason.c_str());
    }

    // The save folder as the viewers find it (any case of basesave), by its real path.
    std::string saves;
    {
        char resolved[PATH_MAX];
        const std::string found = pc::dos_host_path("basesave");
        struct stat s {};
        if (!found.empty() && realpath(found.c_str(), resolved) != nullptr && stat(resolved, &s) == 0 && S_ISDIR(s.st_mode))
            saves = resolved;
    }
    if (saves.empty()) {
        char here[PATH_MAX];
        almanac::warn(std::string("there is no basesave/ folder in ") + (getcwd(here, sizeof here) != nullptr ? here : ".") +
                      "/; run it in the folder that holds basesave/, or name that folder with --from DIR.");
        return 1;
    }
    for (const std::string* target : {&csv_dir, &sqlite_file, &html_dir}) {
        if (target->empty()) continue;
        const std::string real = real_folder_of(*target);
        if (inside(real, saves) || inside(*target, saves)) {
            std::string reason = *target;
            reason += " is inside the save folder ";
            reason += saves;
            reason += "; the export never writes there";
            command_line::usage_error(help, reason.c_str());
        }
    }

    almanac::catch_quit_signals();
    int status = 0;
    if (!csv_dir.empty() || !sqlite_file.empty()) {
        std::vector<std::unique_ptr<almanac::output>> outputs;
        if (!csv_dir.empty()) outputs.push_back(almanac::make_csv_output(csv_dir));
        if (!sqlite_file.empty()) outputs.push_back(almanac::make_sqlite_output(sqlite_file));
        for (const auto& o : outputs)
            if (!o) {
                for (const auto& made : outputs)
                    if (made) made->abandon();
                return 1;
            }
        both_outputs out(std::move(outputs));

        almanac::export_state state;
        const bool written = almanac::export_teams(state, out) && almanac::export_box_scores(state, out) &&
                             almanac::export_players(state, out) && almanac::export_records(state, out) &&
                             almanac::export_save_files(state, out) && almanac::quit_signal() == 0 &&
                             out.finish(almanac::views(state));
        almanac::end_progress(state);
        if (!written) {
            out.abandon();
            if (almanac::quit_signal() != 0) return 128 + almanac::quit_signal();
            return 1;
        }
        status = state.incomplete ? 1 : 0;
    }
    if (!html_dir.empty()) {
        const int site = almanac::site::write_site(html_dir);
        if (site > 1) return site;
        if (site != 0) status = 1;
    }
    return status;
}
