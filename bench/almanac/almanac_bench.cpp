// almanac, the export program, as a user runs it: the real executable in a child process of its
// own, timed from fork to exit with its CPU time and peak resident memory, on three generated
// leagues: the sample league as make run writes it; the same with 60,000 players on no roster in
// every statistics file (the website's); and a stress league of 100,000 games with those 60,000
// players (about 320 MB). Each is written once per run of this program, so it is in the page
// cache. Beside each export, in the same run, its floors: the same job done the plainest way this
// process can do it (bench/almanac/floor_rows.h holds the row source they share):
//
//   the CSV export (--csv DIR)         the same files, byte for byte, formatted with to_chars
//                                      straight into a buffer per file from records read with
//                                      pread(2), written a mebibyte at a time, one fsync(2) per
//                                      file: on one thread (csv_floor.h), and on N threads, one
//                                      per table (N the cores, at most the jobs: the counter
//                                      floor_threads)
//   the SQLite export (--sqlite FILE)  the same rows, values and types in a database filled the
//                                      best way: multi-row INSERTs of 256 rows, WITHOUT ROWID
//                                      where the key is the position in the files, 16 KiB pages,
//                                      rows in key order, one transaction without journal or
//                                      syncs, the foreign key check, one fsync(2) (sqlite_floor.h)
//   the website (--html DIR)           as many files of the same names and sizes as the finished
//                                      site (every page, the stylesheet, the marker) written with
//                                      open(2), one write(2) of filler and close(2) each into a
//                                      fresh folder of the same file system, then one syncfs(2),
//                                      as the site is made durable
//
// That a floor does the same job is shown once per league, outside the timing: its CSV files are
// compared byte for byte with almanac's, its database table by table with almanac's (every row,
// each value with its storage class, and the views' rows); a difference stops the benchmark with
// the first one found. Every export iteration measures its floors right after its run, so that
// its ratios to them (over_csv_floor_1thread, ...) compare figures of the same moment; the
// floors' own lines time them alone. Every output is made durable, by the export and by its
// floor alike; before each of them the file system is synced, untimed, so that none pays for
// what was written or removed before it. BM_ReadSaveFilesOnce times the plain reads of the save
// files alone: the part of every floor that is reading.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "bench/almanac/csv_floor.h"
#include "bench/almanac/sqlite_floor.h"
#include "bench/support/clock.h"
#include "bench/support/counters.h"
#include "bench/support/save_dir.h"
#include "tools/sample_league/generator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using bench_support::process_cpu_seconds;
using bench_support::wall_seconds;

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

// The read floor's buffer: as large as the floors' and the export's own.
constexpr std::size_t io_chunk = std::size_t{1} << 20;

// ---- The leagues ---------------------------------------------------------------------------------

enum league_id { sample_id = 0, sample_60k_id = 1, stress_id = 2 };
constexpr int league_count = 3;

sample_league::options sample_60k_options() {
    sample_league::options o;
    o.extra_players = 60'000;
    return o;
}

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
    if (id == sample_60k_id) {
        static const bench_support::sample_league_directory sample_60k(sample_60k_options());
        return sample_60k;
    }
    static const bench_support::sample_league_directory sample;
    return sample;
}

std::string basesave(league_id id) { return joined(league(id).root(), "basesave"); }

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
        for (const auto& entry : fs::directory_iterator(basesave(id)))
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
    const double start = wall_seconds();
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
    const double wall = wall_seconds() - start;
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

long long bytes_in(const std::string& folder) {
    long long bytes = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) bytes += static_cast<long long>(entry.file_size());
    return bytes;
}

long long file_bytes(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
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

struct plain_floor_run {
    bool ok = false;
    double seconds = 0;
    double sync_seconds = 0;  // measured only when asked for
    double cpu_seconds = 0;   // this process's user and system time, where a floor measures it
    long long bytes = 0;
};

plain_floor_run read_floor(league_id id) {
    static std::vector<char> buffer(io_chunk);
    const std::vector<std::string>& files = save_files(id);
    plain_floor_run f;
    const double start = wall_seconds();
    f.bytes = read_every_file(files, buffer);
    f.seconds = wall_seconds() - start;
    f.ok = f.bytes > 0;
    return f;
}

// A fresh folder with the site's folders, and in them files of the site's names and sizes, each
// opened, filled with one write(2) of filler (more only if the kernel takes less) and closed, in
// the order the site writes them; then one syncfs(2) of the file system, as the site is made
// durable. Timed from the first mkdir to the end of the sync (sync_seconds the sync alone), on a
// file system synced beforehand, untimed; then removed.
plain_floor_run site_write_floor(const site_shape& shape) {
    const std::string folder = joined(work().root(), "site-floor");
    remove_everything(folder);
    std::vector<std::string> folders, paths;
    for (const std::string& f : shape.folders) folders.push_back(joined(folder, f));
    for (const site_file& file : shape.files) paths.push_back(joined(folder, file.path));
    const std::string filler(static_cast<std::size_t>(shape.largest), 'x');
    settle_file_system();
    plain_floor_run f;
    const double cpu_start = process_cpu_seconds();
    const double start = wall_seconds();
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
    const double sync_start = wall_seconds();
    const int top = f.ok ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    f.ok = top >= 0 && ::syncfs(top) == 0;
    if (top >= 0) ::close(top);
    const double end = wall_seconds();
    f.cpu_seconds = process_cpu_seconds() - cpu_start;
    f.seconds = end - start;
    f.sync_seconds = end - sync_start;
    remove_everything(folder);
    return f;
}

// ---- The same job: the floors' output against almanac's ------------------------------------------

// What was found of a floor's output against the export's, once per league.
struct sameness {
    bool checked = false;
    std::string difference;  // "" when it is the same
};
sameness csv_sameness[league_count];
sameness sqlite_sameness[league_count];

std::vector<std::string> csv_arguments(const std::string& root, const std::string& folder) {
    return {"--from", root, "--csv", folder};
}
std::vector<std::string> sqlite_arguments(const std::string& root, const std::string& file) {
    return {"--from", root, "--sqlite", file};
}

// Both CSV floors' files for the save folder `saves` against those almanac wrote into `folder`:
// "" when they are the same, else the first difference.
std::string csv_floors_difference(const std::string& saves, const std::string& folder) {
    const std::string ours = joined(work().root(), "csv-floor-check");
    for (const int threads : {1, almanac_floor::csv_floor_threads()}) {
        remove_everything(ours);
        const almanac_floor::floor_run f = almanac_floor::csv_floor(saves, ours, threads);
        std::string difference = f.ok ? almanac_floor::compare_folders(folder, ours) : f.error;
        remove_everything(ours);
        if (!difference.empty())
            return "the CSV floor on " + std::to_string(f.threads) + (f.threads == 1 ? " thread: " : " threads: ") + difference;
    }
    return "";
}

// The SQLite floor's database for `saves` against the one almanac wrote into `file`.
std::string sqlite_floor_difference(const std::string& saves, const std::string& file) {
    const std::string ours = joined(work().root(), "sqlite-floor-check.db");
    ::unlink(ours.c_str());
    const almanac_floor::floor_run f = almanac_floor::sqlite_floor(saves, ours);
    std::string difference = f.ok ? almanac_floor::compare_databases(file, ours) : f.error;
    ::unlink(ours.c_str());
    return difference.empty() ? "" : "the SQLite floor: " + difference;
}

void check_csv_floors(league_id id, const std::string& folder) { csv_sameness[id] = {true, csv_floors_difference(basesave(id), folder)}; }
void check_sqlite_floor(league_id id, const std::string& file) {
    sqlite_sameness[id] = {true, sqlite_floor_difference(basesave(id), file)};
}

// For a floor's own line: the check, with an export made for it when no export of the league
// came first.
const sameness& csv_floors_checked(league_id id) {
    if (!csv_sameness[id].checked) {
        const std::string folder = joined(work().root(), "csv");
        remove_everything(folder);
        const child_run run = run_almanac(csv_arguments(league(id).root(), folder));
        if (run.measured && run.exit_status == 0) check_csv_floors(id, folder);
        else csv_sameness[id] = {true, "almanac --csv did not export the league"};
        remove_everything(folder);
    }
    return csv_sameness[id];
}

const sameness& sqlite_floor_checked(league_id id) {
    if (!sqlite_sameness[id].checked) {
        const std::string file = joined(work().root(), "league.db");
        ::unlink(file.c_str());
        const child_run run = run_almanac(sqlite_arguments(league(id).root(), file));
        if (run.measured && run.exit_status == 0) check_sqlite_floor(id, file);
        else sqlite_sameness[id] = {true, "almanac --sqlite did not export the league"};
        ::unlink(file.c_str());
    }
    return sqlite_sameness[id];
}

// Whether the floor is shown to do the export's job; otherwise the benchmark is stopped with the
// first difference.
bool the_same(benchmark::State& state, const sameness& s) {
    if (s.difference.empty()) return true;
    state.SkipWithError(s.difference.c_str());
    return false;
}

// Whether a floor ran through; otherwise the benchmark is stopped with the reason.
bool floor_ran(benchmark::State& state, const almanac_floor::floor_run& f) {
    if (f.ok) return true;
    const std::string why = "the floor failed: " + f.error;
    state.SkipWithError(why.c_str());
    return false;
}

// The floors in a fresh place on a synced file system, their output removed afterwards (untimed).
almanac_floor::floor_run run_csv_floor(league_id id, int threads) {
    const std::string folder = joined(work().root(), "csv-floor");
    remove_everything(folder);
    settle_file_system();
    const almanac_floor::floor_run f = almanac_floor::csv_floor(basesave(id), folder, threads);
    remove_everything(folder);
    return f;
}

almanac_floor::floor_run run_sqlite_floor(league_id id) {
    const std::string file = joined(work().root(), "sqlite-floor.db");
    ::unlink(file.c_str());
    settle_file_system();
    const almanac_floor::floor_run f = almanac_floor::sqlite_floor(basesave(id), file);
    ::unlink(file.c_str());
    return f;
}

// ---- The benchmarks ------------------------------------------------------------------------------

// Time: the reads alone.
void BM_ReadSaveFilesOnce(benchmark::State& state, league_id id) {
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        const plain_floor_run f = read_floor(id);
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

// What every export reports of its run.
void add_run_counters(bench_support::averaged_counters& counters, const child_run& run) {
    counters.add("wall_s", run.wall_seconds);
    counters.add("child_cpu_s", run.cpu_seconds);
    counters.add("peak_rss_kib", static_cast<double>(run.peak_rss_kib));
}

// Time: the child's wall time from fork to exit; then both CSV floors.
void BM_CsvExport(benchmark::State& state, league_id id) {
    const std::string folder = joined(work().root(), "csv");
    const int threads = almanac_floor::csv_floor_threads();
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        remove_everything(folder);
        settle_file_system();
        const child_run run = run_almanac(csv_arguments(league(id).root(), folder));
        if (!exported(state, run)) return;
        if (!csv_sameness[id].checked) check_csv_floors(id, folder);
        const long long bytes = bytes_in(folder);
        remove_everything(folder);
        if (!the_same(state, csv_sameness[id])) return;
        const almanac_floor::floor_run one = run_csv_floor(id, 1);
        const almanac_floor::floor_run many = run_csv_floor(id, threads);
        if (!floor_ran(state, one) || !floor_ran(state, many)) return;
        state.SetIterationTime(run.wall_seconds);
        add_run_counters(counters, run);
        counters.add("rows", static_cast<double>(one.rows));
        counters.add("bytes_written", static_cast<double>(bytes));
        counters.add("csv_floor_1thread_s", one.seconds);
        counters.add("csv_floor_nthreads_s", many.seconds);
        counters.add("over_csv_floor_1thread", run.wall_seconds / one.seconds);
        counters.add("over_csv_floor_nthreads", run.wall_seconds / many.seconds);
    }
    state.counters["floor_threads"] = threads;
    counters.report(state);
}

// Time: the floor alone, from its first open to its last fsync and close.
void csv_floor_alone(benchmark::State& state, league_id id, int threads) {
    if (!the_same(state, csv_floors_checked(id))) return;
    bench_support::averaged_counters counters;
    int used = threads;
    for (auto _ : state) {
        const almanac_floor::floor_run f = run_csv_floor(id, threads);
        if (!floor_ran(state, f)) return;
        state.SetIterationTime(f.seconds);
        used = f.threads;
        counters.add("rows", static_cast<double>(f.rows));
        counters.add("bytes_written", static_cast<double>(f.bytes));
        counters.add("cpu_s", f.cpu_seconds);
    }
    state.counters["threads"] = used;
    counters.report(state);
}

void BM_CsvFloor1Thread(benchmark::State& state, league_id id) { csv_floor_alone(state, id, 1); }
void BM_CsvFloorNThreads(benchmark::State& state, league_id id) { csv_floor_alone(state, id, almanac_floor::csv_floor_threads()); }

// Time: the child's wall time from fork to exit; then the SQLite floor.
void BM_SqliteExport(benchmark::State& state, league_id id) {
    const std::string file = joined(work().root(), "league.db");
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        ::unlink(file.c_str());
        settle_file_system();
        const child_run run = run_almanac(sqlite_arguments(league(id).root(), file));
        if (!exported(state, run)) return;
        if (!sqlite_sameness[id].checked) check_sqlite_floor(id, file);
        const long long bytes = file_bytes(file);
        ::unlink(file.c_str());
        if (!the_same(state, sqlite_sameness[id])) return;
        const almanac_floor::floor_run floor = run_sqlite_floor(id);
        if (!floor_ran(state, floor)) return;
        state.SetIterationTime(run.wall_seconds);
        add_run_counters(counters, run);
        counters.add("rows", static_cast<double>(floor.rows));
        counters.add("bytes_written", static_cast<double>(bytes));
        counters.add("sqlite_floor_s", floor.seconds);
        counters.add("over_sqlite_floor", run.wall_seconds / floor.seconds);
    }
    counters.report(state);
}

// Time: the floor alone, from the open to the fsync.
void BM_SqliteFloor(benchmark::State& state, league_id id) {
    if (!the_same(state, sqlite_floor_checked(id))) return;
    bench_support::averaged_counters counters;
    for (auto _ : state) {
        const almanac_floor::floor_run f = run_sqlite_floor(id);
        if (!floor_ran(state, f)) return;
        state.SetIterationTime(f.seconds);
        counters.add("rows", static_cast<double>(f.rows));
        counters.add("bytes_written", static_cast<double>(f.bytes));
        counters.add("cpu_s", f.cpu_seconds);
    }
    counters.report(state);
}

// Time: the child's wall time from fork to exit, the site's sync and its move into place included;
// then the website's floor.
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
        const plain_floor_run write = site_write_floor(shape);
        if (!write.ok || write.bytes != shape.bytes) {
            state.SkipWithError("the floor's files could not be written");
            return;
        }
        state.SetIterationTime(run.wall_seconds);
        add_run_counters(counters, run);
        counters.add("pages", static_cast<double>(shape.pages));
        counters.add("bytes_written", static_cast<double>(shape.bytes));
        counters.add("child_user_s", run.user_seconds);
        counters.add("child_sys_s", run.cpu_seconds - run.user_seconds);
        counters.add("site_floor_s", write.seconds);
        counters.add("site_floor_cpu_s", write.cpu_seconds);
        counters.add("over_site_floor", run.wall_seconds / write.seconds);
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
        const plain_floor_run f = site_write_floor(shape);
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

// ---- Checking the floors on any league ------------------------------------------------------------
//
// almanac_bench --check-floors DIR runs almanac --csv and --sqlite on DIR/basesave/ (a damaged
// league too: an export that says a file is missing or short still writes what it has) and says
// whether each floor makes the same output, or where it first differs. Nothing is timed.

constexpr const char* check_floors_flag = "--check-floors";

// One line on what a check found; true when the floor makes the export's output. An export that
// said a file is missing or short (status 1) still wrote the rest.
bool said_same(const char* output, const child_run& run, const std::function<std::string()>& difference) {
    if (!run.measured || run.exit_status > 1) {
        std::printf("%s: almanac did not export the league (status %d): %s\n", output, run.exit_status, run.errors.c_str());
        return false;
    }
    const std::string found = difference();
    if (!found.empty()) {
        std::printf("%s: %s\n", output, found.c_str());
        return false;
    }
    std::printf("%s: the floors write what almanac writes (almanac's status %d)\n", output, run.exit_status);
    return true;
}

int check_floors(const std::string& root) {
    const std::string saves = joined(root, "basesave");
    const std::string folder = joined(work().root(), "csv"), file = joined(work().root(), "league.db");
    remove_everything(folder);
    ::unlink(file.c_str());
    const bool csv = said_same("CSV", run_almanac(csv_arguments(root, folder)), [&] { return csv_floors_difference(saves, folder); });
    const bool sqlite =
        said_same("SQLite", run_almanac(sqlite_arguments(root, file)), [&] { return sqlite_floor_difference(saves, file); });
    remove_everything(folder);
    ::unlink(file.c_str());
    return csv && sqlite ? 0 : 1;
}

// One benchmark of a league, its name followed by the league's.
using bench = void (*)(benchmark::State&, league_id);
struct league_bench {
    const char* name;
    bench function;
    int iterations;
};

void register_league(league_id id, const char* league_name, const std::vector<league_bench>& benchmarks) {
    for (const league_bench& b : benchmarks) {
        std::string full = b.name;
        full += '/';
        full += league_name;
        benchmark::RegisterBenchmark(full.c_str(), b.function, id)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(b.iterations);
    }
}

// The reads, each export followed by its floors' own lines, `iterations` of each.
std::vector<league_bench> every_benchmark(int read_iterations, int iterations) {
    return {{"BM_ReadSaveFilesOnce", BM_ReadSaveFilesOnce, read_iterations},
            {"BM_CsvExport", BM_CsvExport, iterations},
            {"BM_CsvFloor1Thread", BM_CsvFloor1Thread, iterations},
            {"BM_CsvFloorNThreads", BM_CsvFloorNThreads, iterations},
            {"BM_SqliteExport", BM_SqliteExport, iterations},
            {"BM_SqliteFloor", BM_SqliteFloor, iterations},
            {"BM_SiteExport", BM_SiteExport, iterations},
            {"BM_SiteWriteFloor", BM_SiteWriteFloor, iterations}};
}

// The sample league's benchmarks first, then the website on it with 60,000 extra players, then
// the stress league; few iterations of the larger leagues, as one export of them takes seconds
// (CSV, the website) to tens of seconds (SQLite).
void register_all() {
    register_league(sample_id, "sample", every_benchmark(20, 10));
    register_league(sample_60k_id, "sample_60k", {{"BM_SiteExport", BM_SiteExport, 3}, {"BM_SiteWriteFloor", BM_SiteWriteFloor, 3}});
    register_league(stress_id, "stress", every_benchmark(10, 3));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], measured_run_flag) == 0) return measured_run(argv + 2);
    if (argc == 3 && std::strcmp(argv[1], check_floors_flag) == 0) return check_floors(argv[2]);
    // As the export sets SQLite up: one connection on one thread, no memory statistics.
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
