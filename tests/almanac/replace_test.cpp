// almanac putting its outputs in place, as a user runs it: a database that other programs have
// used (a write-ahead log never checkpointed, a writer killed in either journal mode, a client
// still connected, a reader in the middle of a read) is replaced with exactly the new league and
// a clean integrity check; what is no earlier export is refused before anything is written; a
// quit at any moment leaves every earlier output as it was or puts all the new ones in place; the
// temporaries of an interrupted run are removed by the next; a second quit ends the run at once;
// and a run that runs out of descriptors or file size says why and leaves nothing behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/almanac/export_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/run_program.h"
#include "tools/testkit/save_dir.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALMANAC_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ALMANAC_SANITIZED 1
#endif

namespace {

namespace fs = std::filesystem;
using almanac_tests::database;
using test_support::run_result;

constexpr std::size_t box_score_size = 2110;
// Two leagues told apart by their box scores, as in a season played on.
constexpr std::int64_t games_a = 121;
constexpr std::int64_t games_b = 117;

void fail_test(const std::string& what) { GTEST_FAIL() << what; }

// A fresh folder, removed with everything in it at the end.
class folder : public testkit::save_dir {
public:
    folder() : save_dir(fail_test, "almanac", "unused", layout::bare) {}
    std::string at(const std::string& name) const { return root() + "/" + name; }
};

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// What one entry is: a regular file's bytes, else its kind.
std::string entry_text(const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) return "<link to " + fs::read_symlink(path).string() + ">";
    if (fs::is_directory(status)) return "<folder>";
    if (!fs::is_regular_file(status)) return "<other>";
    return test_support::file_text(path);
}

// Every file and folder below `path` (or the file itself) with the files' bytes.
std::map<std::string, std::string> snapshot(const std::string& path) {
    std::map<std::string, std::string> all;
    if (!fs::exists(fs::symlink_status(path))) return all;
    if (!fs::is_directory(fs::symlink_status(path))) {
        all[""] = entry_text(path);
        return all;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
        all[fs::relative(entry.path(), path).string()] = entry_text(entry.path());
    return all;
}

std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

// The names in `dir` that are temporaries of a run (".NAME.tmp-XXXXXX" and their companions).
std::set<std::string> temporaries_in(const std::string& dir) {
    std::set<std::string> found;
    for (const std::string& name : names_in(dir))
        if (name.find(".tmp-") != std::string::npos) found.insert(name);
    return found;
}

// A database as a text: its schema, its mark and every row of every table, each value with its
// storage class, in the order a scan gives them.
std::string dump(const std::string& file) {
    database db(file);
    std::string text = "application_id " + std::to_string(db.number("PRAGMA application_id")) + "\n";
    for (const almanac_tests::sql_row& object :
         db.query("SELECT type, name, sql FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' ORDER BY name")) {
        text += object[0].text + " " + object[1].text + ": " + object[2].text + "\n";
        if (object[0].text != "table") continue;
        for (const almanac_tests::sql_row& row : db.query("SELECT * FROM \"" + object[1].text + "\"")) {
            for (const almanac_tests::sql_value& v : row) text += std::to_string(v.type) + ":" + v.text + "|";
            text += "\n";
        }
    }
    return text;
}

// "" when the two texts are the same, else the first line where they part (a dump is long).
std::string first_difference(const std::string& got, const std::string& wanted) {
    if (got == wanted) return "";
    std::size_t at = 0;
    while (at < got.size() && at < wanted.size() && got[at] == wanted[at]) ++at;
    const std::size_t line = got.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = line == std::string::npos ? 0 : line + 1;
    return "got \"" + got.substr(from, 200) + "\"\nwanted \"" + wanted.substr(from, 200) + "\"";
}

std::string integrity(const std::string& file) {
    const auto rows = database(file).query("PRAGMA integrity_check");
    return rows.empty() || rows[0].empty() ? "(nothing)" : rows[0][0].text;
}

// The sample league twice, in A/basesave and B/basesave of one folder, cut to `games_a` and
// `games_b` games; made once for the suite, as no run ever writes a save folder.
class leagues {
public:
    leagues() {
        for (const auto& [name, games] : {std::pair{"A", games_a}, std::pair{"B", games_b}}) {
            const auto made = test_support::run_program(MAKE_SAMPLE_LEAGUE_PATH, dir_.at(name));
            EXPECT_EQ(made.status, 0) << made.err;
            fs::resize_file(dir_.at(name) + "/basesave/boxscore", static_cast<std::uintmax_t>(games) * box_score_size);
        }
        // What a run of B writes into places of its own, to hold the replaced outputs to.
        const run_result run = almanac("B", dir_.root(), "--csv ref-csv --sqlite ref.db --html ref-site");
        EXPECT_EQ(run.status, 0) << run.err;
        csv_ = snapshot(dir_.at("ref-csv"));
        site_ = snapshot(dir_.at("ref-site"));
        database_ = dump(dir_.at("ref.db"));
    }
    // almanac on league `league` ("A" or "B"), run in `where`.
    run_result almanac(const std::string& league, const std::string& where, const std::string& arguments) const {
        test_support::run_options options;
        options.directory = where;
        return test_support::run_program(ALMANAC_PATH, "--from " + dir_.at(league) + " " + arguments, options);
    }
    std::string from(const std::string& league) const { return dir_.at(league); }
    const std::map<std::string, std::string>& csv_b() const { return csv_; }
    const std::map<std::string, std::string>& site_b() const { return site_; }
    const std::string& database_b() const { return database_; }

private:
    folder dir_;
    std::map<std::string, std::string> csv_, site_;
    std::string database_;
};

class Replacing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { two = new leagues; }
    static void TearDownTestSuite() {
        delete two;
        two = nullptr;
    }
    static leagues* two;
};

leagues* Replacing::two = nullptr;

// ---- A child process ------------------------------------------------------------------------------

// How a child process ended: its exit status, or 128 + the signal that ended it (negative).
int ended(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000; }

// Waits for `pid`; kills it after `limit` (a hang is a failure, never a wait for ever).
int wait_for(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ADD_FAILURE() << "process " << pid << " still running after " << limit.count() << " s";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1000;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ended(status);
}

// almanac started in `where` with `arguments`, standard error into `err`; `in_child` runs first in
// the child (limits).
pid_t start_almanac(const std::string& where, const std::vector<std::string>& arguments, const std::string& err,
                    const std::function<void()>& in_child = {}) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int null = ::open("/dev/null", O_RDWR);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (null < 0 || err_fd < 0 || ::chdir(where.c_str()) != 0) ::_exit(125);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(err_fd, 2);
    // Nothing of the test's own goes with it: a limit on descriptors counts only almanac's.
    ::close_range(3, ~0U, 0);
    if (in_child) in_child();
    std::vector<char*> argv{const_cast<char*>(ALMANAC_PATH)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ALMANAC_PATH, argv.data());
    ::_exit(126);
}

// ---- A database that other programs used ------------------------------------------------------------

// What a client does to the earlier export, in a child process with a connection of its own:
// `use` runs SQL (a failure ends the child with 2), and `wait_for_export` lets the export run
// while the client stays connected. The child's exit status is what the case returns.
using client = std::function<int(sqlite3* db, const std::function<void()>& wait_for_export)>;

void sql(sqlite3* db, const char* text) {
    if (sqlite3_exec(db, text, nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(2);
}

std::int64_t count_games(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    std::int64_t n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM games", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
}

struct client_case {
    const char* name;
    client run;
    int child_end;             // how the child ends: its status, or minus the signal that ends it
    const char* left_beside;   // a companion file that must hold something before the export, or nullptr
};

TEST_F(Replacing, ADatabaseOtherProgramsUsedHoldsExactlyTheNewLeagueAndChecksClean) {
    const client_case cases[] = {
        {"a change in the write-ahead log that was never checkpointed",
         [](sqlite3* db, const std::function<void()>&) {
             sql(db, "PRAGMA journal_mode=WAL; UPDATE games SET away_runs = 99");
             ::_exit(0);  // without closing: the log stays as it is
             return 0;
         },
         0, "-wal"},
        {"a writer killed in the middle of a transaction in write-ahead-log mode",
         [](sqlite3* db, const std::function<void()>&) {
             // A cache of few pages spills the changed pages into the log before any commit.
             sql(db, "PRAGMA journal_mode=WAL; PRAGMA cache_size=1; PRAGMA cache_spill=1; BEGIN; "
                     "UPDATE batting_lines SET name = name || name; UPDATE pitching_lines SET name = name || name; "
                     "UPDATE batter_qualities SET name = name || name");
             ::raise(SIGKILL);
             return 3;
         },
         -SIGKILL, "-wal"},
        {"a writer killed in the middle of a transaction, leaving a hot rollback journal",
         [](sqlite3* db, const std::function<void()>&) {
             sql(db, "PRAGMA cache_size=1; PRAGMA cache_spill=1; BEGIN; UPDATE batting_lines SET name = name || name; "
                     "UPDATE pitching_lines SET name = name || name; UPDATE batter_qualities SET name = name || name");
             ::raise(SIGKILL);
             return 3;
         },
         -SIGKILL, "-journal"},
        {"an idle client still connected, with a table of its own in the log",
         [](sqlite3* db, const std::function<void()>& wait_for_export) {
             sql(db, "PRAGMA journal_mode=WAL; CREATE TABLE mine (note TEXT); INSERT INTO mine VALUES ('keep?')");
             wait_for_export();
             // Its next read is of the new league.
             return count_games(db) == games_b ? 0 : 4;
         },
         0, "-wal"},
        {"a reader in the middle of a read in write-ahead-log mode",
         [](sqlite3* db, const std::function<void()>& wait_for_export) {
             sql(db, "PRAGMA journal_mode=WAL; BEGIN");
             if (count_games(db) != games_a) return 5;
             wait_for_export();
             // The read goes on in what it began with.
             const bool kept = count_games(db) == games_a;
             sql(db, "COMMIT");
             return kept && count_games(db) == games_b ? 0 : 6;
         },
         0, nullptr},
    };
    for (const client_case& c : cases) {
        SCOPED_TRACE(c.name);
        folder here;
        const std::string file = here.at("league.db");
        ASSERT_EQ(two->almanac("A", here.root(), "--sqlite league.db").status, 0);

        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            sqlite3* db = nullptr;
            if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ::_exit(1);
            const int end = c.run(db, [&]() {
                const char byte = 1;
                if (::write(ready[1], &byte, 1) != 1) ::_exit(7);
                char got;
                while (::read(go[0], &got, 1) > 0) {
                }
            });
            sqlite3_close(db);
            ::_exit(end);
        }
        ::close(ready[1]);
        ::close(go[0]);
        // Until the client waits for the export, or has ended.
        char byte;
        const bool waiting = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        int child_status = 0;
        if (!waiting) child_status = wait_for(child);
        if (c.left_beside != nullptr) {
            std::error_code error;
            EXPECT_GT(fs::file_size(file + c.left_beside, error), 0u) << "the case did not leave " << c.left_beside;
        }

        const run_result run = two->almanac("B", here.root(), "--sqlite league.db");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(integrity(file), "ok");
        EXPECT_EQ(first_difference(dump(file), two->database_b()), "");
        EXPECT_EQ(temporaries_in(here.root()), std::set<std::string>{});

        ::close(go[1]);
        if (waiting) child_status = wait_for(child);
        EXPECT_EQ(child_status, c.child_end);
        EXPECT_EQ(integrity(file), "ok");
        EXPECT_EQ(first_difference(dump(file), two->database_b()), "") << "after the client left";
    }
}

// ---- What is no earlier export ----------------------------------------------------------------------

struct refused_case {
    const char* name;
    const char* arguments;                              // in the case's folder; $ROOT is that folder
    std::function<void(const folder& here)> make;       // what is there beforehand
    const char* refused;                                // the name refused, in the case's folder
    const char* why;                                    // the line after the name
};

// Runs almanac on B in `here` with `arguments`, $ROOT standing for the folder.
run_result run_in(const leagues& two, const folder& here, std::string arguments) {
    for (std::size_t at = arguments.find("$ROOT"); at != std::string::npos; at = arguments.find("$ROOT"))
        arguments.replace(at, 5, here.root());
    return two.almanac("B", here.root(), arguments);
}

void make_database(const std::string& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(Replacing, WhatIsNoEarlierExportIsRefusedInOneLineBeforeAnythingIsWritten) {
    const refused_case cases[] = {
        {"a text file", "--sqlite league.db", [](const folder& h) { write_file(h.at("league.db"), "my notes\n"); },
         "league.db", "is not an SQLite database; choose another name or remove it"},
        {"another program's database, marked as its own", "--sqlite league.db",
         [](const folder& h) { make_database(h.at("league.db"), "PRAGMA application_id=42; CREATE TABLE games (x)"); },
         "league.db", "is a database of another program; choose another name or remove it"},
        {"an unmarked database with a table of someone else's", "--sqlite league.db",
         [](const folder& h) { make_database(h.at("league.db"), "CREATE TABLE games (x); CREATE TABLE recipes (x)"); },
         "league.db", "holds tables that are not an earlier export (recipes); choose another name or remove it"},
        {"a named pipe", "--sqlite league.db", [](const folder& h) { ASSERT_EQ(::mkfifo(h.at("league.db").c_str(), 0644), 0); },
         "league.db", "is not a file; choose another name"},
        {"a folder", "--sqlite league.db", [](const folder& h) { fs::create_directory(h.at("league.db")); }, "league.db",
         "is not a file; choose another name"},
        {"a symbolic link to an earlier export", "--sqlite league.db",
         [](const folder& h) {
             make_database(h.at("real.db"), "PRAGMA application_id=1634495841; CREATE TABLE games (x)");
             fs::create_symlink("real.db", h.at("league.db"));
         },
         "league.db", "is a symbolic link; name the file itself or choose another name"},
        {"a refused database stops the CSV files as well", "--csv csv --sqlite league.db",
         [](const folder& h) { write_file(h.at("league.db"), "my notes\n"); }, "league.db",
         "is not an SQLite database; choose another name or remove it"},
        {"a refused CSV folder stops the database and the site as well", "--csv csv --sqlite league.db --html site",
         [](const folder& h) {
             fs::create_directory(h.at("csv"));
             write_file(h.at("csv/teams.csv"), "id\r\n");
             write_file(h.at("csv/budget.xlsx"), "mine");
         },
         "csv", "holds files that are not an earlier export (budget.xlsx); choose another folder or empty it"},
        {"a site with a file of someone else's in its games", "--sqlite league.db --html site",
         [](const folder& h) {
             fs::create_directories(h.at("site/games"));
             write_file(h.at("site/.almanac-site"), "A website written by almanac --html.\n");
             write_file(h.at("site/games/1.html"), "old\n");
             write_file(h.at("site/games/my-notes.txt"), "keep\n");
         },
         "site", "holds files that are not an earlier website (games/my-notes.txt); choose another folder or empty it"},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.name);
        folder here;
        c.make(here);
        const auto before = snapshot(here.root());
        const run_result run = run_in(*two, here, c.arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "almanac: " + here.at(c.refused) + " " + c.why + "\n");
        EXPECT_EQ(snapshot(here.root()), before) << "written: " << run.err;
    }
    // A device, where nothing may be written beside it either.
    folder here;
    const run_result run = run_in(*two, here, "--sqlite /dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "almanac: /dev/null is not a file; choose another name\n");
}

TEST_F(Replacing, AnEarlierExportIsReplacedMarkedOrNotAndAnEmptyFile) {
    const struct {
        const char* name;
        std::function<void(const std::string& file)> make;
    } cases[] = {
        {"an export of an almanac from before the mark",
         [](const std::string& file) {
             ASSERT_EQ(two->almanac("A", fs::path(file).parent_path(), "--sqlite league.db").status, 0);
             make_database(file, "PRAGMA application_id=0");
         }},
        {"an export that a client added a table to",
         [](const std::string& file) {
             ASSERT_EQ(two->almanac("A", fs::path(file).parent_path(), "--sqlite league.db").status, 0);
             make_database(file, "CREATE TABLE mine (x)");
         }},
        {"an empty file", [](const std::string& file) { write_file(file, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder here;
        const std::string file = here.at("league.db");
        c.make(file);
        const run_result run = two->almanac("B", here.root(), "--sqlite league.db");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(integrity(file), "ok");
        EXPECT_EQ(first_difference(dump(file), two->database_b()), "");
        EXPECT_EQ(names_in(here.root()), std::set<std::string>{"league.db"});
    }
}

// ---- All or none -----------------------------------------------------------------------------------

// The three outputs of a run in `root`: the CSV folder, the site, the database (as its bytes when
// `bytes`, else as its dump).
struct outputs {
    std::map<std::string, std::string> csv, site;
    std::string database;
};

// "" when they are the same, else which of them differ.
std::string outputs_difference(const outputs& got, const outputs& wanted) {
    std::string which;
    if (got.csv != wanted.csv) which += "the CSV folder ";
    if (got.site != wanted.site) which += "the site ";
    if (got.database != wanted.database)
        which += got.database.find('\0') != std::string::npos ? "the database's bytes"
                                                               : "the database (" + first_difference(got.database, wanted.database) + ")";
    return which;
}

outputs outputs_in(const std::string& root, bool bytes) {
    return {snapshot(root + "/csv"), snapshot(root + "/site"),
            bytes ? test_support::file_text(root + "/league.db") : dump(root + "/league.db")};
}

TEST_F(Replacing, AQuitAtAnyMomentLeavesEveryEarlierOutputOrPutsAllTheNewOnesInPlace) {
    folder here;
    const std::vector<std::string> arguments = {"--from", two->from("B"), "--csv", "csv", "--sqlite", "league.db", "--html", "site"};
    const auto write_a = [&]() {
        for (const char* name : {"csv", "site", "league.db"}) fs::remove_all(here.at(name));
        ASSERT_EQ(two->almanac("A", here.root(), "--csv csv --sqlite league.db --html site").status, 0);
    };
    write_a();
    const outputs a = outputs_in(here.root(), true);
    const outputs b{two->csv_b(), two->site_b(), two->database_b()};
    // How long a whole run takes here, to spread the quits over it and a little past its end.
    const auto began = std::chrono::steady_clock::now();
    ASSERT_EQ(wait_for(start_almanac(here.root(), arguments, here.at("err.txt"))), 0) << test_support::file_text(here.at("err.txt"));
    const auto whole = std::chrono::steady_clock::now() - began;
    ASSERT_EQ(outputs_difference(outputs_in(here.root(), false), b), "");
    fs::remove(here.at("err.txt"));
    write_a();

    // Half of them within the run's time and half after it, as a run may take longer than the
    // one measured.
    const folder logs;  // beside the outputs, not among them
    constexpr int runs = 30;
    const int quits[] = {SIGINT, SIGTERM, SIGHUP};
    int old_kept = 0, new_in_place = 0;
    for (int k = 0; k < runs; ++k) {
        const auto after = whole * (k + 1) * 2 / runs;
        const int quit = quits[k % 3];
        SCOPED_TRACE("signal " + std::to_string(quit) + " after " +
                     std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(after).count()) + " ms");
        const std::string err = logs.at("err.txt");
        const pid_t pid = start_almanac(here.root(), arguments, err);
        std::this_thread::sleep_for(after);
        ::kill(pid, quit);
        const int status = wait_for(pid);
        const std::string said = test_support::file_text(err);
        fs::remove(err);
        EXPECT_EQ(temporaries_in(here.root()), std::set<std::string>{});
        if (status == 0) {
            EXPECT_EQ(outputs_difference(outputs_in(here.root(), false), b), "");
            ++new_in_place;
            write_a();
            continue;
        }
        // Ended by the signal itself when it came before almanac caught it, which is before it
        // writes anything.
        EXPECT_TRUE(status == 128 + quit || status == -quit) << status << ": " << said;
        EXPECT_EQ(said, "");
        EXPECT_EQ(outputs_difference(outputs_in(here.root(), true), a), "") << "an earlier output changed";
        ++old_kept;
    }
    // The quits fell both before the end and after it.
    EXPECT_GT(old_kept, 0);
    EXPECT_GT(new_in_place, 0);
}

// ---- Temporaries ------------------------------------------------------------------------------------

TEST_F(Replacing, TheTemporariesOfAnInterruptedRunAreRemovedByTheNextUnlessARunHoldsThem) {
    folder here;
    fs::create_directories(here.at(".csv.tmp-Ab12Cd/more"));
    write_file(here.at(".csv.tmp-Ab12Cd/teams.csv"), "id\r\n");
    write_file(here.at(".league.db.tmp-Xy34Zw"), "half a database");
    write_file(here.at(".league.db.tmp-Xy34Zw-journal"), "its journal");
    write_file(here.at(".league.db.tmp-Qq55Rr-wal"), "a log whose database is gone");
    fs::create_directory(here.at(".site.tmp-Held00"));
    // Not temporaries of these outputs: kept.
    const std::set<std::string> others = {".league.db.tmp-short", ".league.db.tmp-Xy34Zw-notes", ".notes.tmp-Ab12Cd", "league.db.tmp-Ab12Cd"};
    for (const std::string& name : others) write_file(here.at(name), "mine");

    // A run still at work holds its temporary locked.
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(held[0]);
        const int fd = ::open(here.at(".site.tmp-Held00").c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(held[1], "!", 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(held[1]);
    char byte;
    ASSERT_EQ(::read(held[0], &byte, 1), 1);
    ::close(held[0]);

    const run_result run = two->almanac("B", here.root(), "--csv csv --sqlite league.db --html site");
    ::kill(holder, SIGKILL);
    wait_for(holder);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "almanac: removed 1 temporary that an interrupted earlier run left beside " + here.at("csv") +
                           ".\nalmanac: removed 2 temporaries that an interrupted earlier run left beside " + here.at("league.db") +
                           ".\n");
    std::set<std::string> left = others;
    left.insert({"csv", "league.db", "site", ".site.tmp-Held00"});
    EXPECT_EQ(names_in(here.root()), left);
}

TEST_F(Replacing, ASecondQuitEndsTheRunAtOnceAndTheNextRunRemovesWhatItLeft) {
    folder here;
    // A league whose box score file holds 40,000 (empty) games: a site that takes seconds.
    const std::string big = here.at("big");
    ASSERT_EQ(test_support::run_program(MAKE_SAMPLE_LEAGUE_PATH, big).status, 0);
    fs::resize_file(big + "/basesave/boxscore", 40000 * box_score_size);
    const pid_t pid = start_almanac(here.root(), {"--from", big, "--html", "site"}, here.at("err.txt"));
    // Until it is writing pages.
    std::string games;
    for (int i = 0; i < 3000 && games.empty(); ++i) {
        for (const std::string& name : temporaries_in(here.root()))
            if (fs::exists(here.at(name + "/games/100.html"))) games = name;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(games, "") << "no pages written";
    // Two quits that arrive together: the second before the first could be acted on.
    ::kill(pid, SIGSTOP);
    ::kill(pid, SIGINT);
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGCONT);
    const int status = wait_for(pid, std::chrono::seconds(10));
    EXPECT_TRUE(status == 128 + SIGINT || status == 128 + SIGTERM) << status;
    EXPECT_EQ(test_support::file_text(here.at("err.txt")), "almanac: ended at once; the next run removes what this one left\n");
    EXPECT_TRUE(fs::exists(here.at(games))) << "its temporary is left";
    EXPECT_FALSE(fs::exists(here.at("site")));

    const run_result next = two->almanac("B", here.root(), "--html site");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err, "almanac: removed 1 temporary that an interrupted earlier run left beside " + here.at("site") + ".\n");
    EXPECT_EQ(snapshot(here.at("site")), two->site_b());
    EXPECT_EQ(temporaries_in(here.root()), std::set<std::string>{});
}

// ---- Limits ----------------------------------------------------------------------------------------

TEST_F(Replacing, RunningOutOfDescriptorsOrFileSizeSaysWhyAndLeavesTheEarlierOutputs) {
    folder here;
    ASSERT_EQ(two->almanac("A", here.root(), "--csv csv --sqlite league.db --html site").status, 0);
    const outputs a = outputs_in(here.root(), true);
    const std::vector<std::string> arguments = {"--from", two->from("B"), "--csv", "csv", "--sqlite", "league.db", "--html", "site"};
    struct limit {
        int resource;
        rlim_t value;
        const char* reason;  // in every line that says why
    };
    std::vector<limit> limits = {{RLIMIT_FSIZE, 64 * 1024, "File too large"}};
#ifndef ALMANAC_SANITIZED
    // From too few for the first temporary to enough for the whole run. (The sanitizers' checks
    // take a descriptor of their own for each look at memory, so under them a run out of
    // descriptors fails in the checks, not in almanac.)
    for (rlim_t n = 4; n <= 24; ++n) limits.push_back({RLIMIT_NOFILE, n, "Too many open files"});
#endif
    const folder logs;  // beside the outputs, not among them
    int failed = 0;
    for (const limit& l : limits) {
        SCOPED_TRACE((l.resource == RLIMIT_NOFILE ? "descriptors " : "file size ") + std::to_string(l.value));
        const std::string err = logs.at("err.txt");
        const int status = wait_for(start_almanac(here.root(), arguments, err, [&l]() {
            const rlimit lowered{l.value, l.value};
            ::setrlimit(l.resource, &lowered);
        }));
        const std::string said = test_support::file_text(err);
        fs::remove(err);
        EXPECT_EQ(temporaries_in(here.root()), std::set<std::string>{});
        if (status == 0) {
            EXPECT_EQ(outputs_difference(outputs_in(here.root(), false), {two->csv_b(), two->site_b(), two->database_b()}), "");
            break;  // more is enough as well
        }
        ++failed;
        EXPECT_EQ(status, 1) << said;
        EXPECT_EQ(outputs_difference(outputs_in(here.root(), true), a), "") << "an earlier output changed";
        ASSERT_FALSE(said.empty());
        EXPECT_NE(said.find(l.reason), std::string::npos) << said;
    }
    EXPECT_GE(failed, 1);
}

// ---- Messages -----------------------------------------------------------------------------------------

TEST_F(Replacing, ControlBytesInNamesAreEscapedInEveryMessage) {
    folder here;
    const std::string odd = "notes\x1b[2J\n\x9b" "1m\\";
    const std::string shown = "notes\\x1b[2J\\x0a\\x9b1m\\\\";
    write_file(here.at(odd), "not a database\n");
    fs::create_directory(here.at("saves" + odd));
    fs::copy(two->from("B") + "/basesave", here.at("saves" + odd + "/basesave"));
    const std::string saves = here.at("saves" + odd);
    const struct {
        std::string arguments;
        int status;
        std::string said;
    } cases[] = {
        {"--from " + two->from("B") + " --sqlite '" + odd + "'", 1,
         "almanac: " + here.at(shown) + " is not an SQLite database; choose another name or remove it\n"},
        {"--from '" + saves + "' --csv '" + saves + "/basesave/x'", 2,
         here.at("saves" + shown) + "/basesave/x is inside the save folder " + here.at("saves" + shown) + "/basesave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        test_support::run_options options;
        options.directory = here.root();
        const run_result run = test_support::run_program(ALMANAC_PATH, c.arguments, options);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        std::string raw;
        for (const char ch : run.err) {
            const auto byte = static_cast<unsigned char>(ch);
            if ((byte < 0x20 && ch != '\n') || byte == 0x7f || byte == 0x9b) raw += std::to_string(byte) + " ";
        }
        EXPECT_EQ(raw, "") << "raw control bytes in " << run.err;
    }
}

}  // namespace
