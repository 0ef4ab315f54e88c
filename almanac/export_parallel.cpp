// The export with its tables side by side on threads of their own. Every table is opened on the
// output first, in the export's order, by this thread; then each thread writes its own tables'
// rows and ends them (which makes each file durable as soon as it is complete). The box score
// pass stays one pass: this thread copies each chunk it is given into a ring of chunks, which
// the games' tables' threads each work through in order; a chunk's place is taken again once
// every one of them is past it, so the memory stays that of the ring however many games there
// are.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "almanac/export.h"
#include "almanac/export_rows.h"
#include "almanac/messages.h"
#include "almanac/output.h"

namespace almanac {

namespace {

// Some of an output's tables, numbered from 0 as the writers number them, which the whole output
// has open already: what a thread writes its tables through.
class table_slice final : public output {
public:
    table_slice(output& whole, const std::vector<std::string>& names, int first) : whole_(whole), names_(names), first_(first) {}
    bool add_row(int table, std::span<const cell> cells) override { return whole_.add_row(first_ + table, cells); }
    bool add_formatted(int table, std::string_view rows) override { return whole_.add_formatted(first_ + table, rows); }
    bool end_table(int table) override { return whole_.end_table(first_ + table); }
    bool keeps_rows(int table) const override { return whole_.keeps_rows(first_ + table); }
    // The whole output is completed and put in place, never a slice of it.
    bool complete(std::span<const view_shape>) override { return misused("complete"); }
    bool install() override { return misused("install"); }
    void undo() override { misused("undo"); }
    bool commit() override { return misused("commit"); }
    void abandon() override { misused("abandon"); }

protected:
    // The table is open on the whole output: it only has to be the one opened there.
    bool open_table(int number, const table_shape& shape) override {
        const auto at = static_cast<std::size_t>(first_ + number);
        if (at < names_.size() && names_[at] == shape.name) return true;
        std::fprintf(stderr, "almanac: table %s written as table %zu of the export\n", shape.name.c_str(), at);
        return false;
    }

private:
    bool misused(const char* call) {
        std::fprintf(stderr, "almanac: %s on some tables of an output\n", call);
        return false;
    }
    output& whole_;
    const std::vector<std::string>& names_;
    int first_;
};

// One table's rows of a chunk, formatted into memory as its CSV file holds them, by one of the
// threads that share the table; the table takes them in chunk order.
class formatted_chunk final : public output {
public:
    explicit formatted_chunk(const table_shape& shape) : rows(shape) {}
    bool add_row(int, std::span<const cell> cells) override {
        rows.row(cells);
        return true;
    }
    bool end_table(int) override { return misused("end_table"); }
    bool complete(std::span<const view_shape>) override { return misused("complete"); }
    bool install() override { return misused("install"); }
    void undo() override { misused("undo"); }
    bool commit() override { return misused("commit"); }
    void abandon() override { misused("abandon"); }
    csv_rows rows;

protected:
    bool open_table(int, const table_shape&) override { return misused("add_table"); }

private:
    bool misused(const char* call) {
        std::fprintf(stderr, "almanac: %s on the rows of a chunk\n", call);
        return false;
    }
};

// How many chunks of the pass the ring holds.
constexpr std::size_t ring_size = 16;

class parallel_export final : public table_export {
public:
    parallel_export(const league_model& model, output& out) : model_(model), out_(out) {}
    ~parallel_export() override { stop(); }
    bool begin() override;
    bool games(const box_score* games, std::size_t count, std::int64_t first) override;
    bool finish() override;
    void stop() override;

private:
    struct chunk {
        std::vector<box_score> games;
        std::int64_t first = 0;
    };
    // A thread that writes some of the games' tables; or, for a table shared by `parts`
    // threads, that table's rows of every chunk n with n % parts == part.
    struct games_writer {
        std::vector<int> tables;      // which of the four, from 0
        int part = 0, parts = 1;
        std::uint64_t done = 0;       // chunks it is past
    };
    // The order in which the threads that share a table hand it their chunks' rows.
    struct table_turn {
        std::mutex mutex;
        std::condition_variable next_chunk;
        std::uint64_t next = 0;  // the chunk whose rows the table takes next
        int finished = 0;        // its threads that are through the pass
    };

    void write_games(std::size_t writer);
    // The rows of chunk `n` of a table its threads share, once formatted: false when the export
    // failed meanwhile or the table could not take them.
    bool hand_over(int table, std::uint64_t n, std::string_view rows, table_slice& tables);
    void write_others();
    void fail() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            failed_ = true;
            more_.notify_all();
            room_.notify_all();
        }
        stopping_ = true;
        for (table_turn& t : turns_) {
            const std::lock_guard<std::mutex> lock(t.mutex);
            t.next_chunk.notify_all();
        }
    }
    bool failed() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return failed_;
    }

    const league_model& model_;
    output& out_;
    std::vector<std::string> names_;

    std::mutex mutex_;
    std::condition_variable more_;  // a chunk came, or the pass ended, or a table failed
    std::condition_variable room_;  // a chunk's place is free again, or a table failed
    std::vector<chunk> ring_ = std::vector<chunk>(ring_size);
    std::uint64_t given_ = 0;  // chunks put in the ring
    bool pass_over_ = false;
    bool failed_ = false;
    std::vector<games_writer> writers_;
    std::vector<std::thread> threads_;
    table_turn turns_[game_tables];
    std::atomic<bool> stopping_{false};

    // The tables made from the model alone, each a job that one of the other threads takes.
    std::atomic<int> next_job_{0};
};

// The jobs of the tables the model alone makes, in the order they are taken: the largest first
// (the players' four tables, the batting and pitching views' rows), then the teams' tables with
// player_teams, the records' and save_files, and the standings' rows.
constexpr int batting_job = player_tables;
constexpr int pitching_job = player_tables + 1;
constexpr int teams_job = player_tables + 2;
constexpr int records_job = player_tables + 3;
constexpr int standings_job = player_tables + 4;
constexpr int other_jobs = standings_job + 1;

bool parallel_export::begin() {
    incomplete_ = report_files(model_);
    const std::vector<table_shape> shapes = table_shapes();
    for (const table_shape& s : shapes) {
        if (!out_.add_table(s)) return false;
        names_.push_back(s.name);
    }
    // As many threads as the machine has cores: the games' four tables, the larger ones shared by
    // several threads where there are cores for them (the batting lines are half the rows of the
    // export), and the others, which take a tenth of the rows between them.
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    if (cores >= game_tables) {
        const int parts[game_tables] = {1, 1 + (cores >= 14 ? 1 : 0), 1 + (cores >= 8 ? 1 : 0) + (cores >= 12 ? 1 : 0),
                                        1 + (cores >= 10 ? 1 : 0)};
        for (int which = 0; which < game_tables; ++which)
            for (int part = 0; part < parts[which]; ++part) writers_.push_back({{which}, part, parts[which], 0});
    } else {
        writers_.resize(cores);
        for (int which = 0; which < game_tables; ++which) writers_[static_cast<std::size_t>(which) % cores].tables.push_back(which);
    }
    const std::size_t games_threads = writers_.size();
    const std::size_t other_threads = std::clamp<std::size_t>(cores > games_threads ? cores - games_threads : 1, 1, other_jobs);
    try {
        for (std::size_t w = 0; w < games_threads; ++w) threads_.emplace_back([this, w] { write_games(w); });
        for (std::size_t t = 0; t < other_threads; ++t) threads_.emplace_back([this] { write_others(); });
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "almanac: cannot start the threads of the export: %s\n", e.what());
        stop();
        return false;
    }
    return true;
}

bool parallel_export::games(const box_score* games, std::size_t count, std::int64_t first) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The oldest chunk in the ring must be done with before its place is taken.
    const auto oldest_done = [this] {
        std::uint64_t least = given_;
        for (const games_writer& w : writers_) least = std::min(least, w.done);
        return least;
    };
    room_.wait(lock, [&] { return failed_ || given_ - oldest_done() < ring_size; });
    if (failed_) return false;
    chunk& c = ring_[given_ % ring_size];
    lock.unlock();
    // Only this thread writes a place that no writer is reading.
    c.games.assign(games, games + count);
    c.first = first;
    lock.lock();
    ++given_;
    more_.notify_all();
    lock.unlock();
    progress("games", first + static_cast<std::int64_t>(count) - 1, model_.games);
    return true;
}

void parallel_export::write_games(std::size_t writer) {
    row_builder row;
    table_slice tables(out_, names_, first_game_table);
    const games_writer me = writers_[writer];
    const std::vector<table_shape> shapes = me.parts > 1 ? table_shapes() : std::vector<table_shape>{};
    std::unique_ptr<formatted_chunk> memory;
    if (me.parts > 1) memory = std::make_unique<formatted_chunk>(shapes[static_cast<std::size_t>(first_game_table + me.tables[0])]);
    // Each writer goes through the games in order, so the one that writes the games table can
    // tell the games' types as it goes.
    game_classifier types(model_);
    for (std::uint64_t n = 0;; ++n) {
        std::unique_lock<std::mutex> lock(mutex_);
        more_.wait(lock, [&] { return failed_ || given_ > n || pass_over_; });
        if (failed_ || given_ <= n) break;
        if (n % static_cast<std::uint64_t>(me.parts) != static_cast<std::uint64_t>(me.part)) {
            writers_[writer].done = n + 1;  // another thread's chunk of the table
            room_.notify_all();
            continue;
        }
        const chunk& c = ring_[n % ring_size];
        lock.unlock();
        bool written = quit_signal() == 0;
        for (std::size_t k = 0; written && k < c.games.size(); ++k)
            for (const int which : me.tables) {
                output& into = memory ? static_cast<output&>(*memory) : tables;
                if (!write_game_table_rows(which, c.games[k], c.first + static_cast<std::int64_t>(k), into, which, row, types)) {
                    written = false;
                    break;
                }
            }
        if (written && memory) {
            written = hand_over(me.tables[0], n, memory->rows.text, tables);
            memory->rows.text.clear();
        }
        if (!written) {
            fail();
            return;
        }
        lock.lock();
        writers_[writer].done = n + 1;
        room_.notify_all();
    }
    if (failed()) return;
    if (me.parts > 1) {
        // The last of the table's threads through the pass ends it.
        table_turn& turn = turns_[me.tables[0]];
        const std::lock_guard<std::mutex> lock(turn.mutex);
        if (++turn.finished < me.parts) return;
    }
    for (const int which : me.tables)
        if (!tables.end_table(which)) {
            fail();
            return;
        }
}

bool parallel_export::hand_over(int table, std::uint64_t n, std::string_view rows, table_slice& tables) {
    table_turn& turn = turns_[table];
    std::unique_lock<std::mutex> lock(turn.mutex);
    turn.next_chunk.wait(lock, [&] { return stopping_ || turn.next == n; });
    if (stopping_) return false;
    const bool taken = tables.add_formatted(table, rows);
    turn.next = n + 1;
    turn.next_chunk.notify_all();
    return taken;
}

void parallel_export::write_others() {
    for (int job = next_job_++; job < other_jobs && !failed(); job = next_job_++) {
        bool written = false;
        if (job < player_tables) {
            table_slice table(out_, names_, first_player_table + job);
            written = write_player_table(model_, job, table, 0);
        } else if (job == teams_job) {
            table_slice tables(out_, names_, first_team_table);
            table_slice player_teams(out_, names_, player_teams_table);
            written = write_team_tables(model_, tables, 0) && write_player_teams_table(model_, player_teams, 0);
        } else if (job == records_job) {
            table_slice records(out_, names_, first_records_table);
            table_slice files(out_, names_, save_files_table);
            written = write_records_tables(model_, records, 0) && write_save_files_table(model_, files, 0);
        } else {
            const int which = job == batting_job ? 0 : job == pitching_job ? 1 : 2;  // the standings last
            table_slice table(out_, names_, first_view_table + which);
            written = write_view_table(model_, which, table, 0);
        }
        if (!written || quit_signal() != 0) fail();
    }
}

bool parallel_export::finish() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pass_over_ = true;
        more_.notify_all();
    }
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    return !failed_ && quit_signal() == 0 && out_.complete(views());
}

void parallel_export::stop() {
    if (threads_.empty()) return;
    fail();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

}  // namespace

std::unique_ptr<table_export> make_parallel_export(const league_model& model, output& out) {
    return std::make_unique<parallel_export>(model, out);
}

}  // namespace almanac
