// The CSV formatting floor: a sink per file that formats each value where it goes in the buffer,
// the jobs that fill the files, and the byte-for-byte comparison with almanac's folder.
#include "bench/almanac/csv_floor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/almanac/floor_rows.h"
#include "bench/support/clock.h"

namespace almanac_floor {

namespace {

// ---- One file --------------------------------------------------------------------------------------

// One table's file. Every value is formatted straight into the buffer and followed by a comma; the
// row's last comma becomes its CR LF. The buffer goes out with one write(2) once it holds a
// mebibyte; the room past that takes any one row (the longest, a batter's qualities with a name
// of 80 quoted characters, is well under a kibibyte).
class csv_sink {
public:
    static constexpr bool database_columns = false;

    bool open(const std::string& folder, const table_def& table) {
        path_ = folder + '/' + table.name + ".csv";
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            error_ = errno;
            return false;
        }
        buffer_.reset(new char[chunk + room]);
        p_ = buffer_.get();
        for (const column_def& c : table.columns)
            if (!c.database_only) word(c.name);
        p_[-1] = '\r';
        *p_++ = '\n';
        return true;
    }

    void integer(std::int64_t v) {
        p_ = std::to_chars(p_, p_ + 24, v).ptr;
        *p_++ = ',';
    }
    // The float's own shortest decimal: the same digits as the shortest decimal of the double
    // that reads it back, which is what almanac writes.
    void real(float v) {
        if (std::isfinite(v)) p_ = std::to_chars(p_, p_ + 32, v).ptr;
        *p_++ = ',';
    }
    // A real worked out for the standings: the double's own shortest decimal, as almanac writes it.
    void number(double v) {
        if (std::isfinite(v)) p_ = std::to_chars(p_, p_ + 32, v).ptr;
        *p_++ = ',';
    }
    void word(std::string_view w) {
        std::memcpy(p_, w.data(), w.size());
        p_ += w.size();
        *p_++ = ',';
    }
    void text(std::string_view t) {
        if (t.empty() || t.find_first_of(",\"\r\n") != std::string_view::npos) {
            quoted(t);
            return;
        }
        word(t);
    }
    void name(const char* field, std::size_t width) {
        const std::size_t n = savefile::field_length(field, width);
        const std::array<glyph, 256>& glyphs = cp437_utf8();
        char* start = p_;
        bool quote = n == 0;
        for (std::size_t i = 0; i < n; ++i) {
            const glyph& g = glyphs[static_cast<unsigned char>(field[i])];
            std::memcpy(p_, g.utf8, sizeof g.utf8);
            p_ += g.length;
            quote |= g.needs_quotes;
        }
        if (quote) {
            const std::string_view decoded(start, static_cast<std::size_t>(p_ - start));
            const std::string copy(decoded);
            p_ = start;
            quoted(copy);
            return;
        }
        *p_++ = ',';
    }
    void hex(const unsigned char* bytes, std::size_t n) {
        if (n == 0) {
            quoted({});
            return;
        }
        const auto& digits = hex_digits();
        for (std::size_t i = 0; i < n; ++i) {
            std::memcpy(p_, digits[bytes[i]].data(), 2);
            p_ += 2;
        }
        *p_++ = ',';
    }
    void null() { *p_++ = ','; }
    void end_row() {
        p_[-1] = '\r';
        *p_++ = '\n';
        ++rows_;
        if (p_ >= buffer_.get() + chunk) flush();
    }

    // Writes the rest, syncs and closes; false with the reason in `error` when anything failed.
    bool close(std::string& error) {
        flush();
        if (error_ == 0 && ::fsync(fd_) != 0) error_ = errno;
        if (::close(fd_) != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
        if (error_ != 0) error = path_ + ": " + std::strerror(error_);
        return error_ == 0;
    }
    bool failed(std::string& error) const {
        if (error_ != 0) error = path_ + ": " + std::strerror(error_);
        return error_ != 0;
    }
    long long rows() const { return rows_; }
    long long bytes() const { return bytes_; }

    csv_sink() = default;
    csv_sink(const csv_sink&) = delete;
    csv_sink& operator=(const csv_sink&) = delete;
    ~csv_sink() {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    static constexpr std::size_t chunk = std::size_t{1} << 20;
    static constexpr std::size_t room = std::size_t{64} << 10;

    // A field in double quotes, each double quote in it doubled.
    void quoted(std::string_view t) {
        *p_++ = '"';
        for (char c : t) {
            *p_++ = c;
            if (c == '"') *p_++ = '"';
        }
        *p_++ = '"';
        *p_++ = ',';
    }
    void flush() {
        const char* from = buffer_.get();
        std::size_t left = static_cast<std::size_t>(p_ - from);
        bytes_ += static_cast<long long>(left);
        p_ = buffer_.get();
        while (left > 0 && error_ == 0) {
            const ssize_t n = ::write(fd_, from, left);
            if (n < 0) {
                if (errno != EINTR) error_ = errno;
                continue;
            }
            from += n;
            left -= static_cast<std::size_t>(n);
        }
    }

    std::string path_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    char* p_ = nullptr;
    int error_ = 0;  // errno of the first failure
    long long rows_ = 0;
    long long bytes_ = 0;
};

// ---- The jobs --------------------------------------------------------------------------------------

struct job_result {
    bool ok = true;
    std::string error;
    long long rows = 0;
    long long bytes = 0;

    void fail(const std::string& why) {
        if (ok) error = why;
        ok = false;
    }
    void add(const job_result& other) {
        if (!other.ok) fail(other.error);
        rows += other.rows;
        bytes += other.bytes;
    }
};

// The files of some tables, open while a job fills them.
class csv_files {
public:
    csv_files(const std::string& folder, std::initializer_list<table_id> ids, job_result& result) : result_(result) {
        for (table_id id : ids) {
            auto sink = std::make_unique<csv_sink>();
            if (!sink->open(folder, tables()[id])) {
                std::string why;
                sink->failed(why);
                result_.fail(why);
                continue;
            }
            sinks[id] = sink.get();
            owned_.push_back(std::move(sink));
        }
    }
    // Closes every file; its rows and bytes go into the job's result.
    ~csv_files() {
        for (auto& sink : owned_) {
            std::string why;
            if (!sink->close(why)) result_.fail(why);
            result_.rows += sink->rows();
            result_.bytes += sink->bytes();
        }
    }
    csv_files(const csv_files&) = delete;
    csv_files& operator=(const csv_files&) = delete;

    csv_sink* sinks[table_count] = {};

private:
    job_result& result_;
    std::vector<std::unique_ptr<csv_sink>> owned_;
};

constexpr int csv_seasons[2] = {0, 1};  // this season's rows first, as almanac writes them

// Some of the games' four tables, in one pass over the box score file.
job_result games_job(const std::string& basesave, const std::string& folder, std::initializer_list<table_id> ids) {
    job_result r;
    {
        csv_files out(folder, ids, r);
        const save_file box = open_save_file(basesave, savefile::file_id::boxscore);
        if (r.ok && !games_pass(box, league_rules_of(basesave).game_types, out.sinks)) r.fail("basesave/boxscore could not be read");
    }
    return r;
}

// Some of the three tables of a kind of statistics record (its two parts and its view), in one
// pass over each of its four files.
template <typename Record>
job_result players_job(const std::string& basesave, const std::string& folder, std::initializer_list<table_id> ids) {
    job_result r;
    {
        csv_files out(folder, ids, r);
        const player_files files = open_player_files(basesave, player_kind<Record>::files);
        if (r.ok && !players_pass<Record>(files, league_rules_of(basesave), csv_seasons, out.sinks))
            r.fail("a statistics file could not be read");
    }
    return r;
}

// The teams, rosters, player_teams, records tables, save_files and the standings view.
job_result small_job(const std::string& basesave, const std::string& folder) {
    job_result r;
    {
        csv_files out(folder,
                      {teams_table, rosters_table, player_teams_table, division_records_table, tie_breaks_table,
                       tie_break_teams_table, playoffs_table, playoff_records_table, world_series_table, world_series_teams_table,
                       save_files_table, standings_view_table},
                      r);
        const league_files files(basesave);
        if (r.ok && !small_tables(files, out.sinks)) r.fail("a team or records file could not be read");
        if (csv_sink* s = out.sinks[player_teams_table]) player_teams_rows(league_rules_of(basesave), csv_seasons, *s);
    }
    return r;
}

std::vector<std::function<job_result()>> jobs(const std::string& basesave, const std::string& folder, bool one_pass) {
    league_rules_of(basesave);  // loaded here, before the jobs' threads find it
    using batters = batter_file_record;
    using pitchers = pitcher_file_record;
    if (one_pass)
        return {
            [=] { return games_job(basesave, folder, {games_table, line_score_table, batting_lines_table, pitching_lines_table}); },
            [=] { return players_job<batters>(basesave, folder, {batter_stats_table, batter_qualities_table, batting_view_table}); },
            [=] {
                return players_job<pitchers>(basesave, folder, {pitcher_stats_table, pitcher_qualities_table, pitching_view_table});
            },
            [=] { return small_job(basesave, folder); },
        };
    // The largest first, so that the last job to start is a short one.
    return {
        [=] { return games_job(basesave, folder, {batting_lines_table}); },
        [=] { return players_job<batters>(basesave, folder, {batter_stats_table}); },
        [=] { return games_job(basesave, folder, {pitching_lines_table}); },
        [=] { return players_job<batters>(basesave, folder, {batter_qualities_table}); },
        [=] { return players_job<batters>(basesave, folder, {batting_view_table}); },
        [=] { return games_job(basesave, folder, {line_score_table}); },
        [=] { return players_job<pitchers>(basesave, folder, {pitcher_stats_table}); },
        [=] { return players_job<pitchers>(basesave, folder, {pitcher_qualities_table}); },
        [=] { return players_job<pitchers>(basesave, folder, {pitching_view_table}); },
        [=] { return games_job(basesave, folder, {games_table}); },
        [=] { return small_job(basesave, folder); },
    };
}

// ---- Comparing --------------------------------------------------------------------------------------

bool read_whole(const std::string& path, std::string& into) {
    into.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) == 0) into.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return n == 0;
}

std::vector<std::string> file_names(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The line of `text` that holds byte `at`, without its line end, at most 160 bytes of it.
std::string line_at(const std::string& text, std::size_t at) {
    const std::size_t begin = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end > begin && text[end - 1] == '\r') --end;
    std::string line = "\"";
    line.append(text, begin, std::min<std::size_t>(end - begin, 160));
    line += '"';
    return line;
}

}  // namespace

int csv_floor_threads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1U, static_cast<unsigned>(csv_jobs)));
}

floor_run csv_floor(const std::string& basesave, const std::string& folder, int threads) {
    floor_run f;
    const std::vector<std::function<job_result()>> work = jobs(basesave, folder, threads <= 1);
    f.threads = threads <= 1 ? 1 : std::min(threads, static_cast<int>(work.size()));
    std::vector<job_result> results(work.size());
    const double cpu_start = bench_support::process_cpu_seconds();
    const double start = bench_support::wall_seconds();
    if (::mkdir(folder.c_str(), 0777) != 0) {
        f.error = folder + ": " + std::strerror(errno);
        return f;
    }
    if (f.threads == 1) {
        for (std::size_t i = 0; i < work.size(); ++i) results[i] = work[i]();
    } else {
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> pool;
        for (int t = 0; t < f.threads; ++t)
            pool.emplace_back([&] {
                for (std::size_t i = next.fetch_add(1); i < work.size(); i = next.fetch_add(1)) results[i] = work[i]();
            });
        for (std::thread& t : pool) t.join();
    }
    f.seconds = bench_support::wall_seconds() - start;
    f.cpu_seconds = bench_support::process_cpu_seconds() - cpu_start;
    job_result all;
    for (const job_result& r : results) all.add(r);
    f.ok = all.ok;
    f.error = all.error;
    f.rows = all.rows;
    f.bytes = all.bytes;
    return f;
}

std::string compare_folders(const std::string& almanac, const std::string& floor) {
    const std::vector<std::string> theirs = file_names(almanac), ours = file_names(floor);
    if (theirs.empty()) return "almanac wrote no files into " + almanac;
    for (const std::string& name : theirs)
        if (!std::binary_search(ours.begin(), ours.end(), name)) return "the floor did not write " + name;
    for (const std::string& name : ours)
        if (!std::binary_search(theirs.begin(), theirs.end(), name)) return "almanac did not write " + name;
    std::string a, b;
    for (const std::string& name : theirs) {
        if (!read_whole(almanac + '/' + name, a) || !read_whole(floor + '/' + name, b)) return name + " could not be read";
        if (a == b) continue;
        const std::size_t at = static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())), b.begin()).first - a.begin());
        const long long line = 1 + std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        return name + " differs at byte " + std::to_string(at) + " (line " + std::to_string(line) + ", almanac " +
               std::to_string(a.size()) + " bytes, the floor " + std::to_string(b.size()) + "): almanac " + line_at(a, at) +
               ", the floor " + line_at(b, at);
    }
    return "";
}

}  // namespace almanac_floor
