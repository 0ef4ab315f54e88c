// almanac, the export program, as a user runs it: the real executable in a child process of its
// own, timed from fork to exit with its CPU time and peak resident memory, on two generated
// leagues: the sample league as make run writes it, and a stress league of 100,000 games with
// 60,000 players on no roster in every statistics file (about 320 MB, written once per run of
// this program, so in the page cache). Beside each export, in the same run, its floors, the least
// the system does for the same work:
//
//   the CSV export (--csv DIR)         every save file read once with plain read(2); the bytes
//                                      of the finished CSV files written with large write(2)
//                                      calls into as many fresh files of the same file system
//   the SQLite export (--sqlite FILE)  the same reads; SQLite alone inserting as many rows of
//                                      the same columns into the same schema (one transaction
//                                      of prepared, bound inserts of synthetic values into a
//                                      fresh file, no journal, no syncs), in this process
//   the website (--html DIR)           as many files of the same names and sizes as the finished
//                                      site (every page, the stylesheet, the marker) written with
//                                      open(2), one write(2) of filler and close(2) each into a
//                                      fresh folder of the same file system, then one syncfs(2),
//                                      as the site is made durable, in this process
//
// Every export iteration measures its floors right after its run, so that its ratios to them
// (over_read_floor, ...) compare figures of the same moment; the floors' own lines time them
// alone, with what it costs to make their files durable (sync_s) beside, since the export
// syncs what it writes and the floors do not. The website's floor syncs as the site does, so its
// ratio compares durable files with durable files; before the site and before its floor the file
// system is synced, untimed, so that neither pays for what was written or removed before it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "bench/support/counters.h"
#include "bench/support/save_dir.h"
#include "tools/sample_league/generator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::string joined(const std::string& folder, const std::string& name) {
    std::string path = folder;
    path += '/';
    path += name;
    return path;
}

void remove_everything(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// One large buffer for every plain read and write: as large as the export's own output buffer.
constexpr std::size_t io_chunk = std::size_t{1} << 20;

// ---- The leagues ---------------------------------------------------------------------------------

enum league_id { sample_id = 0, stress_id = 1 };
constexpr int league_count = 2;

sample_league::options stress_options() {
    sample_league::options o;
    o.games = 100'000;
    o.extra_players = 60'000;
    return o;
}

// Each made on first use, in this process, and removed at the end of the run.
const bench_support::sample_league_directory& league(league_id id) {
    if (id == stress_id) {
        static const bench_support::sample_league_directory stress(stress_options());
        return stress;
    }
    static const bench_support::sample_league_directory sample;
    return sample;
}

// The folder the exports and the floors write into: a temporary folder like the leagues', so on
// the same file system.
const bench_support::save_dir& work() {
    static const bench_support::save_dir folder(bench_support::save_dir::layout::bare);
    return folder;
}

// Every file of the league's basesave/, in name order.
const std::vector<std::string>& save_files(league_id id) {
    static std::vector<std::string> files[league_count];
    std::vector<std::string>& list = files[id];
    if (list.empty()) {
        for (const auto& entry : fs::directory_iterator(joined(league(id).root(), "basesave")))
            if (entry.is_regular_file()) list.push_back(entry.path().string());
        std::sort(list.begin(), list.end());
    }
    return list;
}

// ---- The real almanac in a child process ---------------------------------------------------------
//
// The kernel counts into a child's peak resident memory what the child shared with its parent
// before exec, so a child forked from this process (which holds a league's worth of memory after
// a floor) would report this process's size. The child is therefore started by a launcher: this
// program run afresh with the flag below, a small process that forks and execs the export, waits
// for it, and prints its wall time, CPU time, peak memory and exit status.

constexpr const char* measured_run_flag = "--measured-run";

// The launcher: argv is the program and its arguments. Standard input and output of the export
// are /dev/null; its standard error is the launcher's.
int measured_run(char** argv) {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const double start = now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
        }
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    if (pid < 0) return 1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return 1;
    const double wall = now() - start;
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const double user = static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
    std::printf("%.9f %.9f %ld %d %.9f\n", wall, cpu, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                user);
    return 0;
}

const std::string& this_program() {
    static const std::string path = [] {
        std::error_code error;
        return fs::read_symlink("/proc/self/exe", error).string();
    }();
    return path;
}

struct child_run {
    bool measured = false;  // the launcher ran and reported
    double wall_seconds = 0;
    double cpu_seconds = 0;  // user + system
    double user_seconds = 0;
    long peak_rss_kib = 0;
    int exit_status = -1;
    std::string errors;  // the start of what the export wrote on standard error
};

child_run run_almanac(const std::vector<std::string>& arguments) {
    child_run run;
    std::vector<std::string> words = {this_program(), measured_run_flag, ALMANAC_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const std::string log = joined(work().root(), "almanac-stderr.txt");
    int report[2] = {-1, -1};
    const int errors = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (errors < 0 || ::pipe2(report, O_CLOEXEC) != 0) {
        if (errors >= 0) ::close(errors);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    ::close(errors);
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while (spawned == 0 && (n = ::read(report[0], buffer, sizeof buffer)) != 0) {
        if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR) break;
    }
    ::close(report[0]);
    int status = -1;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    run.measured = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                   std::sscanf(text.c_str(), "%lf %lf %ld %d %lf", &run.wall_seconds, &run.cpu_seconds, &run.peak_rss_kib,
                               &run.exit_status, &run.user_seconds) == 5;
    if (std::FILE* f = std::fopen(log.c_str(), "r")) {
        char said[512];
        const std::size_t got = std::fread(said, 1, sizeof said - 1, f);
        run.errors.assign(said, got);
        std::fclose(f);
    }
    return run;
}

// Whether the run exported everything; otherwise the benchmark is stopped with the reason.
bool exported(benchmark::State& state, const child_run& run) {
    if (run.measured && run.exit_status == 0) return true;
    std::string why = run.measured ? "almanac ended with status " : "almanac could not be run and measured";
    if (run.measured) why += std::to_string(run.exit_status);
    if (!run.errors.empty()) {
        why += ": ";
        why += run.errors;
    }
    state.SkipWithError(why.c_str());
    return false;
}

// ---- What an export wrote ------------------------------------------------------------------------

struct csv_file {
    std::string name;
    long long bytes = 0;
};

struct csv_shape {
    bool known = false;
    std::vector<csv_file> files;
    long long bytes = 0;
    long long rows = 0;  // records below the header rows
};

// The records of an RFC 4180 file: its line ends outside quoted fields (a doubled quote inside a
// field turns the state twice, so it needs no case of its own).
long long csv_records(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    std::vector<char> buffer(io_chunk);
    long long records = 0;
    bool quoted = false;
    ssize_t n = 0;
    while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[static_cast<std::size_t>(i)] == '"') quoted = !quoted;
            else if (buffer[static_cast<std::size_t>(i)] == '\n' && !quoted) ++records;
        }
    }
    ::close(fd);
    return n < 0 ? -1 : records;
}

csv_shape csv_shape_of(const std::string& folder) {
    csv_shape shape;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const long long records = csv_records(entry.path().string());
        if (records < 1) return {};
        shape.files.push_back({entry.path().filename().string(), static_cast<long long>(entry.file_size())});
        shape.bytes += shape.files.back().bytes;
        shape.rows += records - 1;
    }
    shape.known = !error && !shape.files.empty();
    return shape;
}

long long bytes_in(const std::string& folder) {
    long long bytes = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) bytes += static_cast<long long>(entry.file_size());
    return bytes;
}

enum class value_type { integer, real, text };

struct sql_column {
    value_type type = value_type::text;
    int key_position = 0;        // its place in the primary key, from 1; 0 when it is not in it
    // In the export: a text's mean length, a number's mean size in the record (SQLite stores 0
    // and 1 in no bytes, other integers in 1 to 8, an integral real as an integer, another in 8).
    double mean_bytes = 0;
    std::size_t text_bytes() const { return static_cast<std::size_t>(std::llround(mean_bytes)); }
};

struct sql_table {
    std::string name;
    long long rows = 0;
    std::vector<sql_column> columns;
    // The key column whose synthetic values are the row numbers, which keeps the primary key's
    // values apart (row_number_column); -1 for a table without a key.
    int row_number_column = -1;
};

struct sqlite_shape {
    bool known = false;
    std::vector<std::string> schema;  // the CREATE statements of the tables and indexes, in order
    std::vector<sql_table> tables;
    long long rows = 0;
};

// A name in SQL: double quotes, with any double quote in it doubled.
std::string sql_name(const std::string& name) {
    std::string sql = "\"";
    for (char c : name) {
        sql += c;
        if (c == '"') sql += '"';
    }
    sql += '"';
    return sql;
}

// SQLite's rules of type affinity, for the declared type of a column.
value_type type_of(std::string declared) {
    for (char& c : declared) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (declared.find("INT") != std::string::npos) return value_type::integer;
    if (declared.find("CHAR") != std::string::npos || declared.find("CLOB") != std::string::npos ||
        declared.find("TEXT") != std::string::npos || declared.empty() || declared.find("BLOB") != std::string::npos)
        return value_type::text;
    return value_type::real;
}

// The SQL of a column's mean size in the export's records.
std::string mean_bytes_sql(value_type type, const std::string& column) {
    std::string sql;
    if (type == value_type::text) {
        sql = "avg(length(CAST(";
        sql += column;
        sql += " AS BLOB)))";
        return sql;
    }
    sql = "avg(CASE WHEN ";
    sql += column;
    sql += " IS NULL THEN 0 WHEN typeof(";
    sql += column;
    sql += ") = 'real' AND ";
    sql += column;
    sql += " <> CAST(";
    sql += column;
    sql += " AS INTEGER) THEN 8";
    static constexpr struct {
        long long most;
        int bytes;
    } sizes[] = {{1, 0}, {127, 1}, {32767, 2}, {8388607, 3}, {2147483647, 4}, {140737488355327, 6}};
    for (const auto& size : sizes) {
        sql += " WHEN ";
        sql += column;
        sql += " BETWEEN ";
        sql += std::to_string(size.bytes == 0 ? 0 : -size.most - 1);
        sql += " AND ";
        sql += std::to_string(size.most);
        sql += " THEN ";
        sql += std::to_string(size.bytes);
    }
    sql += " ELSE 8 END)";
    return sql;
}

// The primary key's first integer column, else its first column; -1 when there is no key.
int row_number_column(const std::vector<sql_column>& columns) {
    int chosen = -1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const sql_column& c = columns[i];
        if (c.key_position == 0) continue;
        if (chosen < 0) {
            chosen = static_cast<int>(i);
            continue;
        }
        const sql_column& best = columns[static_cast<std::size_t>(chosen)];
        const bool integer = c.type == value_type::integer;
        const bool best_integer = best.type == value_type::integer;
        if ((integer && !best_integer) || (integer == best_integer && c.key_position < best.key_position))
            chosen = static_cast<int>(i);
    }
    return chosen;
}

std::string column_text(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string();
}

// The schema of a finished export, and per table its rows, its columns' types and keys and its
// texts' mean lengths.
sqlite_shape sqlite_shape_of(const std::string& file) {
    sqlite_shape shape;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return shape;
    }
    bool ok = true;
    sqlite3_stmt* s = nullptr;
    ok = sqlite3_prepare_v2(db,
                            "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'index') AND sql IS NOT NULL "
                            "ORDER BY rowid",
                            -1, &s, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(s) == SQLITE_ROW) {
        shape.schema.push_back(column_text(s, 2));
        if (column_text(s, 0) == "table") shape.tables.push_back({column_text(s, 1), 0, {}});
    }
    sqlite3_finalize(s);
    for (sql_table& table : shape.tables) {
        if (!ok) break;
        std::string info = "PRAGMA table_info(";
        info += sql_name(table.name);
        info += ')';
        std::string measure = "SELECT count(*)";
        s = nullptr;
        ok = sqlite3_prepare_v2(db, info.c_str(), -1, &s, nullptr) == SQLITE_OK;
        while (ok && sqlite3_step(s) == SQLITE_ROW) {  // cid, name, type, notnull, dflt_value, pk
            sql_column c;
            c.type = type_of(column_text(s, 2));
            c.key_position = sqlite3_column_int(s, 5);
            table.columns.push_back(c);
            measure += ", ";
            measure += mean_bytes_sql(c.type, sql_name(column_text(s, 1)));
        }
        sqlite3_finalize(s);
        table.row_number_column = row_number_column(table.columns);
        measure += " FROM ";
        measure += sql_name(table.name);
        s = nullptr;
        ok = ok && !table.columns.empty() && sqlite3_prepare_v2(db, measure.c_str(), -1, &s, nullptr) == SQLITE_OK &&
             sqlite3_step(s) == SQLITE_ROW;
        if (ok) {
            table.rows = sqlite3_column_int64(s, 0);
            for (std::size_t i = 0; i < table.columns.size(); ++i)
                table.columns[i].mean_bytes = sqlite3_column_double(s, static_cast<int>(i) + 1);
            shape.rows += table.rows;
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    shape.known = ok && !shape.tables.empty();
    return shape;
}

long long file_bytes(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// What each league's exports wrote, learnt from the first export of it (any export of a league
// writes the same), or from one made for the purpose when a floor comes first.
csv_shape csv_shapes[league_count];
sqlite_shape sqlite_shapes[league_count];

std::vector<std::string> csv_arguments(league_id id, const std::string& folder) {
    return {"--from", league(id).root(), "--csv", folder};
}
std::vector<std::string> sqlite_arguments(league_id id, const std::string& file) {
    return {"--from", league(id).root(), "--sqlite", file};
}

const csv_shape& csv_export_shape(league_id id) {
    if (!csv_shapes[id].known) {
        const std::string folder = joined(work().root(), "csv");
        remove_everything(folder);
        const child_run run = run_almanac(csv_arguments(id, folder));
        if (run.measured && run.exit_status == 0) csv_shapes[id] = csv_shape_of(folder);
        remove_everything(folder);
    }
    return csv_shapes[id];
}

const sqlite_shape& sqlite_export_shape(league_id id) {
    if (!sqlite_shapes[id].known) {
        const std::string file = joined(work().root(), "league.db");
        ::unlink(file.c_str());
        const child_run run = run_almanac(sqlite_arguments(id, file));
        if (run.measured && run.exit_status == 0) sqlite_shapes[id] = sqlite_shape_of(file);
        ::unlink(file.c_str());
    }
    return sqlite_shapes[id];
}

// What a website export wrote: its folders and files by their paths inside the site, the files
// in the order the site writes them (within a folder, shorter names first, so the game pages in
// the order of their numbers).
struct site_file {
    std::string path;
    long long bytes = 0;
};

struct site_shape {
    bool known = false;
    std::vector<std::string> folders;
    std::vector<site_file> files;
    long long bytes = 0;
    long long pages = 0;  // the .html files
    long long largest = 0;
};

site_shape site_shape_of(const std::string& folder) {
    site_shape shape;
    std::error_code error;
    const fs::path top(folder);
    for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error)) {
        const std::string relative = it->path().lexically_relative(top).string();
        if (it->is_directory(error)) {
            shape.folders.push_back(relative);
        } else if (it->is_regular_file(error)) {
            const long long bytes = static_cast<long long>(it->file_size(error));
            shape.files.push_back({relative, bytes});
            shape.bytes += bytes;
            shape.largest = std::max(shape.largest, bytes);
            if (it->path().extension() == ".html") ++shape.pages;
        }
    }
    std::sort(shape.folders.begin(), shape.folders.end());
    std::sort(shape.files.begin(), shape.files.end(), [](const site_file& a, const site_file& b) {
        const fs::path pa(a.path), pb(b.path);
        const std::string fa = pa.parent_path().string(), fb = pb.parent_path().string();
        const std::string na = pa.filename().string(), nb = pb.filename().string();
        if (fa != fb) return fa < fb;
        return na.size() != nb.size() ? na.size() < nb.size() : na < nb;
    });
    shape.known = !error && shape.pages > 0;
    return shape;
}

site_shape site_shapes[league_count];

std::vector<std::string> site_arguments(league_id id, const std::string& folder) {
    return {"--from", league(id).root(), "--html", folder};
}

// The work folder's file system synced, so that what comes next does not pay for what was written
// or removed before it.
void settle_file_system() {
    const int fd = ::open(work().root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

const site_shape& site_export_shape(league_id id) {
    if (!site_shapes[id].known) {
        const std::string folder = joined(work().root(), "site");
        remove_everything(folder);
        const child_run run = run_almanac(site_arguments(id, folder));
        if (run.measured && run.exit_status == 0) site_shapes[id] = site_shape_of(folder);
        remove_everything(folder);
    }
    return site_shapes[id];
}

// ---- The floors ----------------------------------------------------------------------------------

// Every save file opened, read to its end with read(2) into one buffer, and closed. The bytes
// read, or -1 when a file could not be read.
long long read_every_file(const std::vector<std::string>& files, std::vector<char>& buffer) {
    long long total = 0;
    for (const std::string& path : files) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return -1;
        ssize_t n = 0;
        while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) total += n;
        ::close(fd);
        if (n < 0) return -1;
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    return total;
}

struct floor_run {
    bool ok = false;
    double seconds = 0;
    double sync_seconds = 0;  // measured only when asked for
    double cpu_seconds = 0;   // this process's user and system time, where a floor measures it
    long long bytes = 0;
};

double process_cpu_seconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

floor_run read_floor(league_id id) {
    static std::vector<char> buffer(io_chunk);
    const std::vector<std::string>& files = save_files(id);
    floor_run f;
    const double start = now();
    f.bytes = read_every_file(files, buffer);
    f.seconds = now() - start;
    f.ok = f.bytes > 0;
    return f;
}

// fsync(2) of each file and of their folder, timed.
double sync_seconds(const std::string& folder, const std::vector<std::string>& files) {
    const double start = now();
    for (const std::string& path : files) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return now() - start;
}

// A fresh folder of files of the export's names and sizes, each written with write(2) calls of
// io_chunk bytes and closed; then, untimed unless asked for, made durable, and removed.
floor_run write_floor(const csv_shape& shape, bool sync) {
    static const std::vector<char> bytes(io_chunk, 'x');
    const std::string folder = joined(work().root(), "write-floor");
    remove_everything(folder);
    std::vector<std::string> paths;
    for (const csv_file& file : shape.files) paths.push_back(joined(folder, file.name));
    floor_run f;
    f.ok = true;
    const double start = now();
    if (::mkdir(folder.c_str(), 0777) != 0) f.ok = false;
    for (std::size_t i = 0; i < paths.size() && f.ok; ++i) {
        const int fd = ::open(paths[i].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        f.ok = fd >= 0;
        for (long long left = shape.files[i].bytes; f.ok && left > 0;) {
            const ssize_t n = ::write(fd, bytes.data(), static_cast<std::size_t>(std::min<long long>(left, io_chunk)));
            f.ok = n > 0;
            left -= n;
            f.bytes += n;
        }
        if (fd >= 0 && ::close(fd) != 0) f.ok = false;
    }
    f.seconds = now() - start;
    if (f.ok && sync) f.sync_seconds = sync_seconds(folder, paths);
    remove_everything(folder);
    return f;
}

// A fresh folder with the site's folders, and in them files of the site's names and sizes, each
// opened, filled with one write(2) of filler (more only if the kernel takes less) and closed, in
// the order the site writes them; then one syncfs(2) of the file system, as the site is made
// durable. Timed from the first mkdir to the end of the sync (sync_seconds the sync alone), on a
// file system synced beforehand, untimed; then removed.
floor_run site_write_floor(const site_shape& shape) {
    const std::string folder = joined(work().root(), "site-floor");
    remove_everything(folder);
    std::vector<std::string> folders, paths;
    for (const std::string& f : shape.folders) folders.push_back(joined(folder, f));
    for (const site_file& file : shape.files) paths.push_back(joined(folder, file.path));
    const std::string filler(static_cast<std::size_t>(shape.largest), 'x');
    settle_file_system();
    floor_run f;
    const double cpu_start = process_cpu_seconds();
    const double start = now();
    f.ok = ::mkdir(folder.c_str(), 0777) == 0;
    for (std::size_t i = 0; i < folders.size() && f.ok; ++i) f.ok = ::mkdir(folders[i].c_str(), 0777) == 0;
    for (std::size_t i = 0; i < paths.size() && f.ok; ++i) {
        const int fd = ::open(paths[i].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        f.ok = fd >= 0;
        for (long long left = shape.files[i].bytes; f.ok && left > 0;) {
            const ssize_t n = ::write(fd, filler.data(), static_cast<std::size_t>(left));
            f.ok = n > 0;
            left -= n;
            f.bytes += n;
        }
        if (fd >= 0 && ::close(fd) != 0) f.ok = false;
    }
    const double sync_start = now();
    const int top = f.ok ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    f.ok = top >= 0 && ::syncfs(top) == 0;
    if (top >= 0) ::close(top);
    const double end = now();
    f.cpu_seconds = process_cpu_seconds() - cpu_start;
    f.seconds = end - start;
    f.sync_seconds = end - sync_start;
    remove_everything(folder);
    return f;
}

bool exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// The next of a run of zero-padded decimal numbers, in place.
void count_up(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
}

std::size_t decimal_digits(long long n) {
    std::size_t digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

// Values of a number column that take as many bytes in a record, on average, as the column's
// values do in the export: a run of 64 values of the two sizes around that mean (0.0 or 0, 100,
// 1000, ... as whole numbers; 0.275 for a real of 8 bytes), mixed in the proportion that gives it.
struct number_values {
    std::int64_t integers[64] = {};
    double reals[64] = {};
};

number_values values_of_size(double mean_bytes, value_type type) {
    static constexpr int sizes[] = {0, 1, 2, 3, 4, 6, 8};
    static constexpr std::int64_t of_size[] = {0, 100, 1000, 100000, 10000000, 10000000000, 1000000000000000};
    std::size_t low = 0;
    while (low + 1 < std::size(sizes) && sizes[low + 1] <= mean_bytes) ++low;
    const std::size_t high = std::min(low + 1, std::size(sizes) - 1);
    const double share_high = high == low ? 0 : (mean_bytes - sizes[low]) / (sizes[high] - sizes[low]);
    number_values v;
    double owed = 0;  // spreads the larger values evenly over the run
    for (std::size_t k = 0; k < 64; ++k) {
        owed += share_high;
        const std::size_t size = owed >= 0.5 ? high : low;
        if (size == high) owed -= 1;
        v.integers[k] = of_size[size];
        v.reals[k] = type == value_type::real && sizes[size] == 8 ? 0.275 : static_cast<double>(of_size[size]);
    }
    return v;
}

// One table's rows as prepared, bound inserts. Row r's values: in the row number column r (a text
// zero-padded to the column's mean length in the export, or to the digits of the last row where
// they are more), so that keys differ and come in order, as the export writes them; in any other
// column values as large as the export's on average (texts of the mean length, numbers of the
// mean size), so that the records are as long as the export's.
bool insert_rows(sqlite3* db, const sql_table& table) {
    std::string insert = "INSERT INTO ";
    insert += sql_name(table.name);
    insert += " VALUES (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) insert += i > 0 ? ", ?" : "?";
    insert += ')';
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, insert.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return false;

    std::size_t longest = 0;
    std::vector<number_values> numbers;
    for (const sql_column& c : table.columns) {
        longest = std::max(longest, c.type == value_type::text ? c.text_bytes() : 0);
        numbers.push_back(values_of_size(c.type == value_type::text ? 0 : c.mean_bytes, c.type));
    }
    const std::string filler(longest, 'x');
    const int numbered = table.row_number_column;
    std::string number;  // the row number as text, when the row number column is a text
    if (numbered >= 0 && table.columns[static_cast<std::size_t>(numbered)].type == value_type::text)
        number.assign(std::max(table.columns[static_cast<std::size_t>(numbered)].text_bytes(),
                               decimal_digits(std::max(table.rows - 1, 0LL))),
                      '0');
    bool ok = true;
    for (long long r = 0; r < table.rows && ok; ++r, count_up(number)) {
        int rc = SQLITE_OK;
        for (std::size_t i = 0; i < table.columns.size() && rc == SQLITE_OK; ++i) {
            const sql_column& c = table.columns[i];
            const int at = static_cast<int>(i) + 1;
            const bool row_number = at - 1 == numbered;
            switch (c.type) {
            case value_type::integer:
                rc = sqlite3_bind_int64(s, at, row_number ? r : numbers[i].integers[r & 63]);
                break;
            case value_type::real:
                rc = sqlite3_bind_double(s, at, numbers[i].reals[r & 63]);
                break;
            case value_type::text:
                rc = row_number ? sqlite3_bind_text64(s, at, number.data(), number.size(), SQLITE_STATIC, SQLITE_UTF8)
                                : sqlite3_bind_text64(s, at, filler.data(), c.text_bytes(), SQLITE_STATIC, SQLITE_UTF8);
                break;
            }
        }
        ok = rc == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return ok;
}

// A fresh database file; in one transaction its schema made and every table's rows inserted;
// committed and closed. Then, untimed unless asked for, made durable, and removed.
floor_run insert_floor(const sqlite_shape& shape, bool sync) {
    const std::string file = joined(work().root(), "insert-floor.db");
    ::unlink(file.c_str());
    floor_run f;
    const double start = now();
    sqlite3* db = nullptr;
    f.ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) ==
               SQLITE_OK &&
           exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF") && exec(db, "BEGIN");
    for (std::size_t i = 0; i < shape.schema.size() && f.ok; ++i) f.ok = exec(db, shape.schema[i]);
    for (std::size_t i = 0; i < shape.tables.size() && f.ok; ++i) f.ok = insert_rows(db, shape.tables[i]);
    f.ok = f.ok && exec(db, "COMMIT");
    f.ok = sqlite3_close(db) == SQLITE_OK && f.ok;
    f.seconds = now() - start;
    f.bytes = file_bytes(file);
    if (f.ok && sync) f.sync_seconds = sync_seconds(work().root(), {file});
    ::unlink(file.c_str());
    return f;
}

// ---- The benchmarks ------------------------------------------------------------------------------

// Time: the reads alone.
void BM_ReadSaveFilesOnce(benchmark::State& state, league_id id) {
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        const floor_run f = read_floor(id);
        if (!f.ok) {
            state.SkipWithError("the save files could not be read");
            return;
        }
        state.SetIterationTime(f.seconds);
        counters.add("bytes_read", static_cast<double>(f.bytes));
    }
    state.counters["files"] = static_cast<double>(save_files(id).size());
    counters.report(state);
}

// The counters of one export beside its two floors: reading the files, and writing its output.
void add_export_counters(bench_support::averaged_counters& counters, const child_run& run, long long rows, long long bytes,
                         const floor_run& read, const floor_run& output, const char* output_ratio) {
    counters.add("rows", static_cast<double>(rows));
    counters.add("bytes_written", static_cast<double>(bytes));
    counters.add("child_cpu_s", run.cpu_seconds);
    counters.add("peak_rss_kib", static_cast<double>(run.peak_rss_kib));
    counters.add("over_read_floor", run.wall_seconds / read.seconds);
    counters.add(output_ratio, run.wall_seconds / output.seconds);
    counters.add("over_both_floors", run.wall_seconds / (read.seconds + output.seconds));
}

// Time: the child's wall time from fork to exit.
void BM_CsvExport(benchmark::State& state, league_id id) {
    const std::string folder = joined(work().root(), "csv");
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        remove_everything(folder);
        const child_run run = run_almanac(csv_arguments(id, folder));
        if (!exported(state, run)) return;
        if (!csv_shapes[id].known) csv_shapes[id] = csv_shape_of(folder);
        const long long bytes = bytes_in(folder);
        remove_everything(folder);
        const floor_run read = read_floor(id);
        const floor_run write = write_floor(csv_shapes[id], false);
        if (!csv_shapes[id].known || !read.ok || !write.ok) {
            state.SkipWithError("the export's tables or its floors could not be measured");
            return;
        }
        state.SetIterationTime(run.wall_seconds);
        add_export_counters(counters, run, csv_shapes[id].rows, bytes, read, write, "over_write_floor");
    }
    counters.report(state);
}

// Time: the writes alone.
void BM_CsvWriteFloor(benchmark::State& state, league_id id) {
    const csv_shape& shape = csv_export_shape(id);
    if (!shape.known) {
        state.SkipWithError("almanac --csv did not export the league");
        return;
    }
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        const floor_run f = write_floor(shape, true);
        if (!f.ok || f.bytes != shape.bytes) {
            state.SkipWithError("the floor's files could not be written");
            return;
        }
        state.SetIterationTime(f.seconds);
        counters.add("bytes_written", static_cast<double>(f.bytes));
        counters.add("sync_s", f.sync_seconds);
    }
    state.counters["files"] = static_cast<double>(shape.files.size());
    counters.report(state);
}

// Time: the child's wall time from fork to exit.
void BM_SqliteExport(benchmark::State& state, league_id id) {
    const std::string file = joined(work().root(), "league.db");
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        ::unlink(file.c_str());
        const child_run run = run_almanac(sqlite_arguments(id, file));
        if (!exported(state, run)) return;
        if (!sqlite_shapes[id].known) sqlite_shapes[id] = sqlite_shape_of(file);
        const long long bytes = file_bytes(file);
        ::unlink(file.c_str());
        const floor_run read = read_floor(id);
        const floor_run insert = sqlite_shapes[id].known ? insert_floor(sqlite_shapes[id], false) : floor_run{};
        if (!read.ok || !insert.ok) {
            state.SkipWithError("the export's schema or its floors could not be measured");
            return;
        }
        state.SetIterationTime(run.wall_seconds);
        add_export_counters(counters, run, sqlite_shapes[id].rows, bytes, read, insert, "over_insert_floor");
    }
    counters.report(state);
}

// Time: the inserts alone, from opening the fresh file to closing it.
void BM_SqliteInsertFloor(benchmark::State& state, league_id id) {
    const sqlite_shape& shape = sqlite_export_shape(id);
    if (!shape.known) {
        state.SkipWithError("almanac --sqlite did not export the league");
        return;
    }
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        const floor_run f = insert_floor(shape, true);
        if (!f.ok) {
            state.SkipWithError("SQLite could not insert the floor's rows");
            return;
        }
        state.SetIterationTime(f.seconds);
        counters.add("rows", static_cast<double>(shape.rows));
        counters.add("bytes_written", static_cast<double>(f.bytes));
        counters.add("sync_s", f.sync_seconds);
    }
    counters.report(state);
}

// Time: the child's wall time from fork to exit, the site's sync and its move into place included.
void BM_SiteExport(benchmark::State& state, league_id id) {
    const std::string folder = joined(work().root(), "site");
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        remove_everything(folder);
        settle_file_system();
        const child_run run = run_almanac(site_arguments(id, folder));
        if (!exported(state, run)) return;
        const site_shape shape = site_shape_of(folder);
        remove_everything(folder);
        if (!shape.known) {
            state.SkipWithError("the website's files could not be listed");
            return;
        }
        if (!site_shapes[id].known) site_shapes[id] = shape;
        const floor_run write = site_write_floor(shape);
        if (!write.ok || write.bytes != shape.bytes) {
            state.SkipWithError("the floor's files could not be written");
            return;
        }
        state.SetIterationTime(run.wall_seconds);
        counters.add("pages", static_cast<double>(shape.pages));
        counters.add("bytes_written", static_cast<double>(shape.bytes));
        counters.add("child_cpu_s", run.cpu_seconds);
        counters.add("child_user_s", run.user_seconds);
        counters.add("child_sys_s", run.cpu_seconds - run.user_seconds);
        counters.add("peak_rss_kib", static_cast<double>(run.peak_rss_kib));
        counters.add("write_floor_s", write.seconds);
        counters.add("write_floor_cpu_s", write.cpu_seconds);
        counters.add("over_write_floor", run.wall_seconds / write.seconds);
        counters.add("cpu_over_floor_cpu", run.cpu_seconds / write.cpu_seconds);
    }
    counters.report(state);
}

// Time: the floor's writes and its sync.
void BM_SiteWriteFloor(benchmark::State& state, league_id id) {
    const site_shape& shape = site_export_shape(id);
    if (!shape.known) {
        state.SkipWithError("almanac --html did not write the league's website");
        return;
    }
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        const floor_run f = site_write_floor(shape);
        if (!f.ok || f.bytes != shape.bytes) {
            state.SkipWithError("the floor's files could not be written");
            return;
        }
        state.SetIterationTime(f.seconds);
        counters.add("bytes_written", static_cast<double>(f.bytes));
        counters.add("sync_s", f.sync_seconds);
        counters.add("cpu_s", f.cpu_seconds);
    }
    state.counters["files"] = static_cast<double>(shape.files.size());
    state.counters["pages"] = static_cast<double>(shape.pages);
    counters.report(state);
}

// Every benchmark of one league, each export followed by its floors, the sample league's first;
// few iterations of the stress league, as one export of it takes seconds (CSV, the website) to
// half a minute (SQLite).
void register_league(league_id id, const char* league_name, bool stress) {
    using bench = void (*)(benchmark::State&, league_id);
    const std::tuple<const char*, bench, int, int> benchmarks[] = {
        {"BM_ReadSaveFilesOnce", BM_ReadSaveFilesOnce, 20, 10}, {"BM_CsvExport", BM_CsvExport, 10, 3},
        {"BM_CsvWriteFloor", BM_CsvWriteFloor, 10, 3},         {"BM_SqliteExport", BM_SqliteExport, 10, 3},
        {"BM_SqliteInsertFloor", BM_SqliteInsertFloor, 10, 3}, {"BM_SiteExport", BM_SiteExport, 10, 3},
        {"BM_SiteWriteFloor", BM_SiteWriteFloor, 10, 3},
    };
    for (const auto& [name, function, sample_iterations, stress_iterations] : benchmarks) {
        std::string full = name;
        full += '/';
        full += league_name;
        benchmark::RegisterBenchmark(full.c_str(), function, id)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(stress ? stress_iterations : sample_iterations);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], measured_run_flag) == 0) return measured_run(argv + 2);
    // As the export sets SQLite up: one connection on one thread, no memory statistics.
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    register_league(sample_id, "sample", false);
    register_league(stress_id, "stress", true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
