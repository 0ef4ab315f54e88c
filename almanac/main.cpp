// almanac: the whole league as CSV files or an SQLite database, and as a website.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "almanac/export.h"
#include "almanac/league_model.h"
#include "almanac/messages.h"
#include "almanac/output.h"
#include "almanac/site/folder.h"
#include "almanac/site/site.h"
#include "almanac/target.h"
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
    {"1", "a save file was missing or cut short (the rest was exported, the website marks what it lacks, and standard error names it), or an output was refused or could not be written (then none was replaced)"},
    {"2", "a usage error"},
    {"128+N", "ended by signal N before the outputs went in place: the earlier ones are as they were"},
};
constexpr command_line::program_option options[] = {
    {"--csv", "DIR", "write every table as DIR/TABLE.csv; an earlier export in DIR is replaced once every output is complete"},
    {"--sqlite", "FILE", "write the tables and views into the SQLite database FILE; an earlier one almanac wrote is replaced through SQLite once every output is complete"},
    {"--html", "DIR", "write the league's website into DIR (open DIR/index.html); an earlier site in DIR is replaced once every output is complete"},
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
    bool add_formatted(int table, std::string_view rows) override {
        for (auto& o : outputs_)
            if (!o->add_formatted(table, rows)) return false;
        return true;
    }
    bool end_table(int table) override {
        for (auto& o : outputs_)
            if (!o->end_table(table)) return false;
        return true;
    }
    bool keeps_rows(int table) const override {
        for (const auto& o : outputs_)
            if (o->keeps_rows(table)) return true;
        return false;
    }
    bool complete(std::span<const almanac::view_shape> views) override {
        for (auto& o : outputs_)
            if (!o->complete(views)) return false;
        return true;
    }
    // In order, the database last, as only it cannot be put back; when one cannot go in place,
    // the ones before it are put back.
    bool install() override {
        for (std::size_t i = 0; i < outputs_.size(); ++i) {
            if (outputs_[i]->install()) continue;
            for (std::size_t k = i + 1; k-- > 0;) outputs_[k]->undo();
            return false;
        }
        return true;
    }
    void undo() override {
        for (std::size_t k = outputs_.size(); k-- > 0;) outputs_[k]->undo();
    }
    bool commit() override {
        bool durable = true;
        for (auto& o : outputs_) durable = o->commit() && durable;
        return durable;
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

// Only joins text: "out" in /home/league becomes /home/league/out, with links and ".." left as
// they are. Resolving them is left to real_folder_of, as the target may not exist yet.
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
        command_line::usage_error(help, ("--from: " + almanac::printable(t.from) + ": " + std::strerror(errno)).c_str());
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
    // The part that does not exist yet holds no links: its "." and ".." are taken as they read.
    real = std::filesystem::path(real).lexically_normal().string();
    if (real.size() > 1 && real.back() == '/') real.pop_back();
    return real;
}

// The character after the prefix must be a slash, so /a/basesave/x is inside /a/basesave and
// /a/basesave2 is not. The folder itself counts as inside, and an empty folder name contains
// nothing.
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

// No output may lie inside the save folder, nor one output at or inside another: usage errors.
void refuse_targets_inside(const targets& t, const std::string& saves) {
    const struct {
        const char* option;
        const std::string& path;
    } given[] = {{"--csv", t.csv_dir}, {"--sqlite", t.sqlite_file}, {"--html", t.html_dir}};
    for (const auto& target : given) {
        if (target.path.empty()) continue;
        if (inside(real_folder_of(target.path), saves) || inside(target.path, saves))
            command_line::usage_error(help, (almanac::printable(target.path) + " is inside the save folder " + almanac::printable(saves) +
                                             "; the export never writes there").c_str());
    }
    for (const auto& a : given)
        for (const auto& b : given) {
            if (&a == &b || a.path.empty() || b.path.empty() || !inside(real_folder_of(b.path), real_folder_of(a.path))) continue;
            command_line::usage_error(help, (std::string(b.option) + " " + almanac::printable(b.path) + " is " +
                                             (real_folder_of(b.path) == real_folder_of(a.path) ? "also " : "inside ") + a.option +
                                             " " + almanac::printable(a.path) + "; give each output a place of its own")
                                                .c_str());
        }
}

// Each output's place, with what is there now: missing, or an earlier output of its kind. One
// line for each that is neither, and false, before anything is written.
bool plan_targets(const targets& t, std::vector<almanac::target_path>& planned) {
    bool ours = true;
    const auto plan = [&](const std::string& path, const std::function<std::string(const std::string&)>& refusal) {
        if (path.empty()) return;
        almanac::target_path target;
        if (!almanac::plan_target(path, target)) {
            ours = false;
            return;
        }
        const std::string why = refusal(target.final_name);
        if (!why.empty()) {
            almanac::say_refused(target.final_name, why);
            ours = false;
        }
        planned.push_back(std::move(target));
    };
    plan(t.csv_dir, [](const std::string& dir) { return almanac::csv_refusal(dir, almanac::table_names()); });
    plan(t.sqlite_file, [](const std::string& file) {
        std::vector<std::string> names = almanac::table_names();
        for (const almanac::view_shape& v : almanac::views()) names.push_back(v.name);
        return almanac::database_refusal(file, names);
    });
    plan(t.html_dir, [](const std::string& dir) { return almanac::site::folder_refusal(dir); });
    return ours;
}

// The outputs of the tables, side by side; nullptr when one of them cannot be made (reported).
std::unique_ptr<almanac::output> make_export_output(const targets& t) {
    std::vector<std::unique_ptr<almanac::output>> outputs;
    if (!t.csv_dir.empty()) outputs.push_back(almanac::make_csv_output(t.csv_dir));
    if (!outputs.empty() && !outputs.back()) return nullptr;  // the made ones remove their temporaries
    if (!t.sqlite_file.empty()) outputs.push_back(almanac::make_sqlite_output(t.sqlite_file));
    if (!outputs.empty() && !outputs.back()) return nullptr;
    return std::make_unique<side_by_side>(std::move(outputs));
}

// The run's exit status once the outputs are done with: 128+N after a quit signal, else 1 when
// anything failed or was incomplete.
int status_of(bool failed, bool incomplete) {
    if (almanac::quit_signal() != 0) return 128 + almanac::quit_signal();
    return failed || incomplete ? 1 : 0;
}

// Every output from one model of the league, the box scores read in one pass for all of them, and
// then put in place all together: a run that fails or is interrupted before every output is
// complete leaves each earlier one as it was.
int run(const targets& t) {
    almanac::league_model model;
    almanac::load_league(model);

    std::unique_ptr<almanac::output> tables;
    std::unique_ptr<almanac::table_export> exporter;
    std::unique_ptr<almanac::site::website> site;
    const auto give_up = [&]() {
        if (exporter) exporter->stop();
        if (tables) tables->abandon();
        if (site) site->abandon();
        almanac::end_progress();
        return status_of(true, false);
    };
    if (!t.csv_dir.empty() || !t.sqlite_file.empty()) {
        tables = make_export_output(t);
        if (!tables) return give_up();
        // The CSV folder takes each table's rows from a thread of its own; the database takes
        // them one after the other.
        if (t.sqlite_file.empty()) exporter = almanac::make_parallel_export(model, *tables);
        else exporter = std::make_unique<almanac::league_export>(model, *tables);
        if (!exporter->begin()) return give_up();
    }
    if (!t.html_dir.empty()) {
        site = almanac::site::website::start(model, t.html_dir);
        if (!site) return give_up();
    }
    const bool passed = model.pass_over_games([&](const box_score* games, std::size_t count, std::int64_t first) {
        return (!exporter || exporter->games(games, count, first)) && (!site || site->games(games, count, first));
    });
    bool site_incomplete = false;
    if (!passed || almanac::quit_signal() != 0 || (exporter && !exporter->finish()) || (site && !site->complete(site_incomplete)))
        return give_up();
    almanac::end_progress();

    // Every output is complete: from here on a quit waits until they are all in place. The
    // website goes first; the tables' outputs put the database last, as only it cannot be put back.
    almanac::hold_quit_signals();
    if (almanac::quit_signal() != 0) return give_up();  // one that came just before
    if (site && !site->install()) return give_up();
    if (tables && !tables->install()) {
        if (site) site->undo();
        return give_up();
    }
    const bool durable = (!tables || tables->commit()) && (!site || site->commit());
    return status_of(!durable, (exporter && exporter->incomplete()) || site_incomplete);
}

}  // namespace

int main(int argc, char** argv) {
    // No screen, ever: the stand-in PC's batch console, which opens closed standard descriptors on
    // /dev/null before any file could take their numbers.
    pc::batch::start();
    // A write past a file-size limit then fails with EFBIG, which is reported and leaves nothing
    // behind, where the signal would end the run on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    const targets t = take_targets(argc, argv);
    const std::string saves = save_folder();
    if (saves.empty()) {
        char here[PATH_MAX];
        almanac::warn(std::string("there is no basesave/ folder in ") + almanac::printable(getcwd(here, sizeof here) != nullptr ? here : ".") +
                      "/; run it in the folder that holds basesave/, or name that folder with --from DIR.");
        return 1;
    }
    refuse_targets_inside(t, saves);
    std::vector<almanac::target_path> planned;
    if (!plan_targets(t, planned)) return 1;
    almanac::catch_quit_signals();
    for (const almanac::target_path& target : planned) almanac::remove_stale_temporaries(target);
    if (almanac::quit_signal() != 0) return 128 + almanac::quit_signal();
    return run(t);
}
