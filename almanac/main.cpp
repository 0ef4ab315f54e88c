// almanac: the whole league as CSV files or an SQLite database, and as a website.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "almanac/export.h"
#include "almanac/league_model.h"
#include "almanac/messages.h"
#include "almanac/output.h"
#include "almanac/site/site.h"
#include "command_line/command_line.h"
#include "pc/batch.h"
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

// Every table goes to each of the outputs.
class side_by_side final : public almanac::output {
public:
    explicit side_by_side(std::vector<std::unique_ptr<almanac::output>> outputs) : outputs_(std::move(outputs)) {}
    bool add_row(int table, std::span<const almanac::cell> cells) override {
        for (auto& o : outputs_)
            if (!o->add_row(table, cells)) return false;
        return true;
    }
    bool end_table(int table) override {
        for (auto& o : outputs_)
            if (!o->end_table(table)) return false;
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

protected:
    bool open_table(int, const almanac::table_shape& shape) override {
        for (auto& o : outputs_)
            if (!o->add_table(shape)) return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<almanac::output>> outputs_;
};

struct targets {
    std::string csv_dir;
    std::string sqlite_file;
    std::string html_dir;
    std::string from;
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

targets take_targets(int argc, char** argv) {
    targets t;
    for (const command_line::given_option& o : command_line::take_command_line(argc, argv, help)) {
        std::string* into = std::strcmp(o.name, "--csv") == 0      ? &t.csv_dir
                            : std::strcmp(o.name, "--sqlite") == 0 ? &t.sqlite_file
                            : std::strcmp(o.name, "--html") == 0   ? &t.html_dir
                                                                   : &t.from;
        if (!into->empty()) command_line::usage_error(help, (std::string(o.name) + " is given twice").c_str());
        if (o.value[0] == '\0') command_line::usage_error(help, (std::string(o.name) + " needs a name").c_str());
        *into = o.value;
    }
    if (t.csv_dir.empty() && t.sqlite_file.empty() && t.html_dir.empty())
        command_line::usage_error(help, "say where the export goes: --csv DIR, --sqlite FILE or --html DIR");
    for (std::string* target : {&t.csv_dir, &t.sqlite_file, &t.html_dir})
        if (!target->empty()) *target = absolute(*target);
    if (!t.from.empty() && chdir(t.from.c_str()) != 0)
        command_line::usage_error(help, ("--from: " + t.from + ": " + std::strerror(errno)).c_str());
    return t;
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

// The save folder as the viewers find it (any case of basesave), by its real path; "" when there
// is none.
std::string save_folder() {
    char resolved[PATH_MAX];
    const std::string found = pc::dos_host_path("basesave");
    struct stat s {};
    if (!found.empty() && realpath(found.c_str(), resolved) != nullptr && stat(resolved, &s) == 0 && S_ISDIR(s.st_mode))
        return resolved;
    return "";
}

// No output may lie inside the save folder: a usage error.
void refuse_targets_inside(const targets& t, const std::string& saves) {
    for (const std::string* target : {&t.csv_dir, &t.sqlite_file, &t.html_dir}) {
        if (target->empty()) continue;
        if (inside(real_folder_of(*target), saves) || inside(*target, saves))
            command_line::usage_error(help, (*target + " is inside the save folder " + saves + "; the export never writes there").c_str());
    }
}

// The outputs of the tables, side by side; nullptr when one of them cannot be made (reported).
std::unique_ptr<almanac::output> make_export_output(const targets& t) {
    std::vector<std::unique_ptr<almanac::output>> outputs;
    if (!t.csv_dir.empty()) outputs.push_back(almanac::make_csv_output(t.csv_dir));
    if (!t.sqlite_file.empty()) outputs.push_back(almanac::make_sqlite_output(t.sqlite_file));
    for (const auto& o : outputs) {
        if (o) continue;
        for (const auto& made : outputs)
            if (made) made->abandon();
        return nullptr;
    }
    return std::make_unique<side_by_side>(std::move(outputs));
}

// The run's exit status once the outputs are done with: 128+N after a quit signal, else 1 when
// anything failed or was incomplete.
int status_of(bool failed, bool incomplete) {
    if (almanac::quit_signal() != 0) return 128 + almanac::quit_signal();
    return failed || incomplete ? 1 : 0;
}

// Every output from one model of the league, the box scores read in one pass for all of them.
int run(const targets& t) {
    almanac::league_model model;
    almanac::load_league(model);

    std::unique_ptr<almanac::output> tables;
    std::unique_ptr<almanac::league_export> exporter;
    if (!t.csv_dir.empty() || !t.sqlite_file.empty()) {
        tables = make_export_output(t);
        if (!tables) return 1;
        exporter = std::make_unique<almanac::league_export>(model, *tables);
        if (!exporter->begin()) {
            tables->abandon();
            return status_of(true, false);
        }
    }
    // A website that cannot be written does not stop the export (and the other way round the
    // website is dropped): the site is given up on and the run ends with status 1.
    std::unique_ptr<almanac::site::website> site;
    bool site_failed = false;
    if (!t.html_dir.empty()) {
        site = almanac::site::website::start(model, t.html_dir);
        site_failed = !site;
    }
    bool export_failed = false;
    model.pass_over_games([&](const box_score* games, std::size_t count, std::int64_t first) {
        if (exporter && !export_failed && !exporter->games(games, count, first)) export_failed = true;
        if (site && !site->games(games, count, first)) {
            site->abandon();
            site.reset();
            site_failed = true;
        }
        return !export_failed && (exporter || site);
    });
    if (almanac::quit_signal() != 0) export_failed = site_failed = true;
    if (exporter) {
        if (export_failed || !exporter->finish()) {
            tables->abandon();
            if (site) site->abandon();
            almanac::end_progress();
            return status_of(true, false);
        }
    }
    bool site_incomplete = false;
    if (site) {
        if (!site->finish(site_incomplete)) {
            site->abandon();
            site_failed = true;
        }
    }
    almanac::end_progress();
    return status_of(site_failed, (exporter && exporter->incomplete()) || site_incomplete);
}

}  // namespace

int main(int argc, char** argv) {
    // No screen, ever: the stand-in PC's batch console, which opens closed standard descriptors on
    // /dev/null before any file could take their numbers.
    pc::batch::start();
    const targets t = take_targets(argc, argv);
    const std::string saves = save_folder();
    if (saves.empty()) {
        char here[PATH_MAX];
        almanac::warn(std::string("there is no basesave/ folder in ") + (getcwd(here, sizeof here) != nullptr ? here : ".") +
                      "/; run it in the folder that holds basesave/, or name that folder with --from DIR.");
        return 1;
    }
    refuse_targets_inside(t, saves);
    almanac::catch_quit_signals();
    return run(t);
}
