// almanac on the sample league and on damaged copies of it, as a user runs it: the CSV files and
// the database hold the same rows, the league's sums agree, damaged files give shorter tables and
// a line on standard error, and nothing is ever left half written or written into basesave/.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/almanac/csv_strict.h"
#include "tests/almanac/export_fixture.h"
#include "tests/support/executables.h"
#include "tests/support/file_text.h"

namespace {

namespace fs = std::filesystem;
using almanac_tests::database;
using almanac_tests::sample_league;
using almanac_tests::sql_row;

// Reads in binary so that CR LF and NUL bytes arrive unchanged. A file that cannot be opened gives
// the same empty string as an empty file, so callers find a missing file through their own checks
// on the content.
std::string bytes_of(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string bytes;
    if (f == nullptr) return bytes;
    char buffer[65536];
    // A short read does not end the loop; it stops when fread returns 0, at the end of the file or
    // on an error.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// Replaces the whole file, creating it if needed. The assertions require a void function, and a
// failed one leaves just this helper: the calling test is marked failed but runs on.
void put_bytes(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

// Changes bytes of a save file in place.
void patch(const sample_league& league, const std::string& file, std::size_t offset, const std::string& with) {
    std::string bytes = bytes_of(league.dir().path(file));
    // The new bytes must lie inside the file, as std::string::replace would otherwise lengthen it.
    // With the size unchanged, a test that patches bytes cannot turn into a test of a file of
    // another length.
    ASSERT_LE(offset + with.size(), bytes.size()) << file;
    bytes.replace(offset, with.size(), with);
    put_bytes(league.dir().path(file), bytes);
}

// The float's own four bytes in the machine's order. Copying them keeps NaN and infinity, which
// have no decimal text to write.
std::string float_bytes(float f) {
    std::string b(4, '\0');
    std::memcpy(b.data(), &f, 4);
    return b;
}

// Every entry of a folder tree with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> listing(const std::string& folder) {
    // A map keyed by path, so two listings compare equal whatever order the file system returns
    // its entries in. The folder given is not itself an entry.
    std::map<std::string, std::pair<std::uintmax_t, std::int64_t>> entries;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        // Zeroed first, so an entry that cannot be examined gets time 0 and not leftover memory.
        struct stat s {};
        stat(e.path().c_str(), &s);
        // Folders count as size 0. The time is in nanoseconds since the epoch: 2 seconds and 5
        // nanoseconds give 2000000005, so a rewrite within the same second still shows.
        entries[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0, static_cast<std::int64_t>(s.st_mtim.tv_nsec) + s.st_mtime * 1000000000LL};
    }
    return entries;
}

// The CSV field as the database value it stands for.
bool same_value(const almanac_tests::csv_field& field, const almanac_tests::sql_value& v) {
    // A null in the database matches just a field the strict reader gives as absent; a quoted
    // empty field is empty text and does not match.
    if (v.type == SQLITE_NULL) return !field.has_value();
    if (!field.has_value()) return false;
    // Reals are compared as numbers because the two sides may spell the same value differently,
    // such as -2 and -2.0. The comparison is exact, without a tolerance. Integers and text fall
    // through to the comparison of their text.
    if (v.type == SQLITE_FLOAT) return std::strtod(field->c_str(), nullptr) == v.real;
    return *field == v.text;
}

TEST(AlmanacRoundTrip, CsvAndDatabaseHoldTheSameRowsAndTheLeaguesSumsAgree) {
    sample_league league;
    const auto before = listing(league.root() + "/basesave");
    const auto run = league.export_with("--csv csv --sqlite league.db");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(listing(league.root() + "/basesave"), before) << "the save folder is only ever read";

    database db(league.root() + "/league.db");
    const auto tables = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    ASSERT_EQ(tables.size(), 19U);
    std::set<std::string> csv_files, expected_files = {"batting.csv", "pitching.csv", "standings.csv"};
    for (const auto& e : fs::directory_iterator(league.root() + "/csv")) csv_files.insert(e.path().filename().string());
    for (const auto& t : tables) expected_files.insert(t[0].text + ".csv");
    EXPECT_EQ(csv_files, expected_files) << "one file per table and the rows of three views, nothing else";
    // The database also keeps each figure's text as the viewers show it (and the standings' order),
    // for its views; the CSV files have the figures themselves.
    const std::map<std::string, std::set<std::string>> database_only = {
        {"batter_stats", {"average_shown", "slugging_shown"}},
        {"pitcher_stats", {"innings_shown", "era_shown", "ratio_shown"}},
        {"pitching_lines", {"era", "era_shown"}},
        {"division_records", {"place", "name", "pct", "pct_shown", "pct_printed", "games_behind", "games_behind_shown"}},
    };
    for (const auto& t : tables) {
        const std::string& table = t[0].text;
        SCOPED_TRACE(table);
        std::string why;
        const auto csv = almanac_tests::parse_csv_strict(bytes_of(league.root() + "/csv/" + table + ".csv"), &why);
        ASSERT_TRUE(csv.has_value()) << why;
        std::vector<sql_row> columns;
        std::string listed;
        const auto only = database_only.find(table);
        for (const auto& c : db.query("SELECT name FROM pragma_table_info('" + table + "')")) {
            if (only != database_only.end() && only->second.count(c[0].text) > 0) continue;
            listed += listed.empty() ? "\"" : ", \"";
            listed += c[0].text + "\"";
            columns.push_back(c);
        }
        ASSERT_EQ((*csv)[0].size(), columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) EXPECT_EQ((*csv)[0][c], columns[c][0].text);
        // Row for row: a table keyed by the file position keeps its rows in key order, so each CSV
        // row is matched with the database's row of the same key (a table without a key, in order).
        std::vector<std::size_t> key;
        for (const auto& k : db.query("SELECT name FROM pragma_table_info('" + table + "') WHERE pk > 0 ORDER BY pk"))
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (columns[c][0].text == k[0].text) key.push_back(c);
        const auto rows = db.query("SELECT " + listed + " FROM \"" + table + "\"" + (key.empty() ? " ORDER BY rowid" : ""));
        ASSERT_EQ(csv->size(), rows.size() + 1);
        std::map<std::string, std::size_t> csv_row_of;
        for (std::size_t r = 1; r < csv->size(); ++r) {
            std::string k;
            for (const std::size_t c : key) k += (*csv)[r][c].value_or("(null)") + "\x1f";
            EXPECT_TRUE(csv_row_of.emplace(k, r).second || key.empty()) << "two CSV rows of the key " << k;
        }
        int wrong = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::string k;
            for (const std::size_t c : key) k += (rows[r][c].type == SQLITE_NULL ? "(null)" : rows[r][c].text) + "\x1f";
            const auto found = csv_row_of.find(k);
            const std::size_t in_csv = key.empty() ? r + 1 : found != csv_row_of.end() ? found->second : 0;
            if (in_csv == 0) {
                if (++wrong <= 5) ADD_FAILURE() << "no CSV row of the key " << k;
                continue;
            }
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (!same_value((*csv)[in_csv][c], rows[r][c]) && ++wrong <= 5)
                    ADD_FAILURE() << "row " << r << " column " << columns[c][0].text << ": csv "
                                  << (*csv)[in_csv][c].value_or("(null)") << ", database " << rows[r][c].text;
        }
    }

    // The file's sizes: every game, every roster slot, every player record.
    EXPECT_EQ(db.number("SELECT count(*) FROM games"), static_cast<std::int64_t>(fs::file_size(league.dir().path("boxscore")) / 2110));
    EXPECT_EQ(db.number("SELECT count(*) FROM rosters"), db.number("SELECT count(*) FROM teams") * 24);
    EXPECT_EQ(db.number("SELECT count(*) FROM batter_stats WHERE season = 'this' AND league = 'AL'"),
              static_cast<std::int64_t>((fs::file_size(league.dir().path("batters.nal")) - 24) / 320));
    // Each side's batting runs and its total are its line score's total.
    EXPECT_EQ(db.number("SELECT count(*) FROM (SELECT game, side, sum(r) AS runs FROM batting_lines GROUP BY game, side) b"
                        " JOIN (SELECT game, side, sum(runs) AS runs FROM line_score GROUP BY game, side) l USING (game, side)"
                        " WHERE b.runs <> l.runs"),
              0);
    EXPECT_EQ(db.number("SELECT count(*) FROM games g WHERE away_runs <> (SELECT sum(runs) FROM line_score l"
                        " WHERE l.game = g.game AND side = 'away') OR home_runs <> (SELECT sum(runs) FROM line_score l"
                        " WHERE l.game = g.game AND side = 'home')"),
              0);
    // The regular season is the first games of the file, as many as the divisions' wins: each
    // team won as many of them as its record says (the games after them are the postseason's).
    EXPECT_EQ(db.number("WITH season AS (SELECT * FROM games WHERE game <= (SELECT sum(wins) FROM division_records)),"
                        " won AS (SELECT CASE WHEN home_runs > away_runs THEN home_team ELSE away_team END AS team,"
                        " count(*) AS n FROM season GROUP BY 1)"
                        " SELECT count(*) FROM standings s JOIN won ON won.team = s.name AND won.n = s.wins"),
              db.number("SELECT count(*) FROM standings"));
    EXPECT_EQ(db.number("SELECT count(*) FROM standings"), 28);
    // The declared keys hold on a sound league.
    EXPECT_EQ(db.query("PRAGMA foreign_key_check").size(), 0U);
    EXPECT_EQ(db.query("SELECT * FROM pragma_foreign_key_list('line_score') WHERE \"table\" = 'games'").size(), 1U);
}

// ---- The views' rows in the CSV folder, and the players' teams --------------------------------

// The views whose rows the CSV folder also holds: the first three columns of each are its key.
constexpr const char* view_files[] = {"batting", "pitching", "standings"};

// Each view's CSV file holds the view's columns and rows, value for value (standings in the
// view's own order).
void expect_view_files_are_the_views(const sample_league& league, const database& db) {
    for (const char* view : view_files) {
        SCOPED_TRACE(view);
        std::string why;
        const auto csv = almanac_tests::parse_csv_strict(bytes_of(league.root() + "/csv/" + view + ".csv"), &why);
        ASSERT_TRUE(csv.has_value()) << why;
        std::vector<std::string> columns;
        for (const auto& c : db.query(std::string("SELECT name FROM pragma_table_info('") + view + "')")) columns.push_back(c[0].text);
        ASSERT_EQ((*csv)[0].size(), columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) EXPECT_EQ((*csv)[0][c], columns[c]);
        const auto rows = db.query(std::string("SELECT * FROM \"") + view + "\"");
        ASSERT_EQ(csv->size(), rows.size() + 1);
        ASSERT_GT(rows.size(), 0U);
        std::map<std::string, std::size_t> csv_row_of;
        const auto key_of = [](const auto& text_of) { return text_of(0) + "\x1f" + text_of(1) + "\x1f" + text_of(2); };
        for (std::size_t r = 1; r < csv->size(); ++r)
            csv_row_of.emplace(key_of([&](std::size_t c) { return (*csv)[r][c].value_or("(null)"); }), r);
        ASSERT_EQ(csv_row_of.size(), rows.size()) << "the first three columns are a key";
        int wrong = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string key = key_of([&](std::size_t c) { return rows[r][c].text; });
            const auto found = csv_row_of.find(key);
            if (found == csv_row_of.end()) {
                if (++wrong <= 5) ADD_FAILURE() << "no CSV row of " << key;
                continue;
            }
            if (std::string(view) == "standings") {
                EXPECT_EQ(found->second, r + 1) << "the standings' order";
            }
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (!same_value((*csv)[found->second][c], rows[r][c]) && ++wrong <= 5)
                    ADD_FAILURE() << key << " " << columns[c] << ": csv " << (*csv)[found->second][c].value_or("(null)")
                                  << ", database " << rows[r][c].text;
        }
    }
}

// A player's figures in a rostercard printout, as one text, its counts (the printout cuts off
// the averages the screen rounds): the batter's games, at-bats, hits, doubles, triples, home runs,
// runs, runs batted in, walks and strikeouts; the pitcher's wins, losses, games, innings as the
// printout writes them, earned runs, runs, hits, strikeouts and walks. "" for a block without them.
std::string printed_figures(const std::string& block, bool batter) {
    const auto find = [&](const char* pattern) {
        std::smatch m;
        return std::regex_search(block, m, std::regex(pattern)) ? m[1].str() : std::string("?");
    };
    std::vector<const char*> patterns;
    if (batter) {
        if (block.find("AB:") == std::string::npos) return "";
        patterns = {R"(\bG: *(\d+))", R"(AB: *(\d+))", R"(\bH: *(\d+))", R"(2B: *(\d+))", R"(3B: *(\d+))", R"(HR: *(\d+))",
                    R"(\bR: *(\d+))", R"(RBI: *(\d+))", R"(BB: *(\d+))", R"(SO: *(\d+))"};
    } else {
        if (block.find("Record:") == std::string::npos) return "";
        patterns = {R"(Record: *(\d+) -)", R"(Record: *\d+ - *(\d+))", R"(Games: *(\d+))", R"(IP: *(\S+))", R"(ER: *(\d+))",
                    R"(\bR: *(\d+))", R"(\bH: *(\d+))", R"(SO: *(\d+))", R"(BB: *(\d+))"};
    }
    std::string text;
    for (const char* p : patterns) text += (text.empty() ? "" : " ") + find(p);
    return text;
}

// The same figures of a view's row.
std::string row_figures(const sql_row& row, const std::map<std::string, std::size_t>& at, bool batter) {
    std::string text;
    for (const char* c : batter ? std::vector<const char*>{"games", "at_bats", "hits", "doubles", "triples", "home_runs", "runs",
                                                           "rbi", "walks", "strikeouts"}
                                : std::vector<const char*>{"wins", "losses", "games", "innings_shown", "earned_runs", "runs",
                                                           "hits", "strikeouts", "walks"})
        text += (text.empty() ? "" : " ") + row[at.at(c)].text;
    return text;
}

// Each batting and pitching row's team is the first team (AL first, in the team menu's order)
// whose rostercard printout shows the player's figures of that season, and null when none does.
// Rows whose figures another row of the file shares too are left out, as the printout cannot tell
// them apart; `least` of the rows with a team must be told.
void expect_teams_are_rostercards(const sample_league& league, const database& db, std::size_t least) {
    test_support::run_options in_league;
    in_league.directory = league.root();
    const auto printed = test_support::run_program(ROSTERCARD_PATH, "--print all", in_league);
    ASSERT_EQ(printed.status, 0) << printed.err;
    // league|kind|season|figures -> the first team that shows them, and the teams' names.
    std::map<std::string, int> first_team;
    std::vector<std::string> team_names;
    int team = -1;
    std::string block, heading;
    const auto end_block = [&] {
        if (heading.empty()) return;
        const bool batter = heading.rfind("Batter:", 0) == 0;
        const std::string figures = printed_figures(block, batter);
        const std::string season = heading.find("THIS SEASON") != std::string::npos ? "this" : "last";
        const std::string league_code = team < 14 ? "AL" : "NL";
        if (!figures.empty()) first_team.emplace(league_code + "|" + (batter ? "b" : "p") + "|" + season + "|" + figures, team);
        heading.clear();
    };
    for (const std::string& line : test_support::lines_of(printed.out)) {
        // A roster's heading follows the last line of the roster before it on the same line.
        if (const std::size_t at = line.find("TEAM ROSTER: "); at != std::string::npos) {
            end_block();
            ++team;
            team_names.push_back(line.substr(at + 13));
        } else if (line.rfind("Batter: ", 0) == 0 || line.rfind("Pitcher: ", 0) == 0) {
            end_block();
            heading = line;
            block.clear();
        } else if (line.empty() || line[0] == '-') {
            end_block();
        } else {
            block += line + "\n";
        }
    }
    end_block();
    ASSERT_GE(team_names.size(), 26U);

    std::size_t told = 0, on_teams = 0;
    for (const char* view : {"batting", "pitching"}) {
        SCOPED_TRACE(view);
        const bool batter = std::string(view) == "batting";
        std::map<std::string, std::size_t> at;
        std::size_t k = 0;
        for (const auto& c : db.query(std::string("SELECT name FROM pragma_table_info('") + view + "')")) at[c[0].text] = k++;
        const auto rows = db.query(std::string("SELECT * FROM ") + view);
        std::map<std::string, int> shared;
        const auto key_of = [&](const sql_row& r) {
            return r[at.at("league")].text + "|" + (batter ? "b" : "p") + "|" + r[at.at("season")].text + "|" + row_figures(r, at, batter);
        };
        for (const auto& r : rows) ++shared[key_of(r)];
        for (const auto& r : rows) {
            const bool has_team = r[at.at("team_index")].type != SQLITE_NULL;
            on_teams += has_team ? 1 : 0;
            const std::string key = key_of(r);
            if (shared[key] > 1) continue;
            ++told;
            const auto shown = first_team.find(key);
            const std::string which = r[at.at("season")].text + " " + r[at.at("league")].text + " record " + r[at.at("record")].text;
            if (shown == first_team.end()) {
                EXPECT_FALSE(has_team) << which << " is on no printed roster";
                continue;
            }
            const int league_first = r[at.at("league")].text == "AL" ? 0 : 14;
            ASSERT_TRUE(has_team) << which << " is printed for " << team_names[static_cast<std::size_t>(shown->second)];
            EXPECT_EQ(r[at.at("team_index")].integer + league_first, shown->second) << which;
            EXPECT_EQ(r[at.at("team")].text, team_names[static_cast<std::size_t>(shown->second)]) << which;
        }
    }
    EXPECT_GE(told, least) << "rows told from the printout, of " << on_teams << " on a team";
}

// The sample league with its rosters and players damaged: a player on two AL rosters of each
// kind, a batter record with the ids of a later one, a this-season pitcher record with a later
// one's statistics id, and a last-season pitcher record with a later one's qualities id only.
void damage_rosters(const sample_league& l) {
    const auto copy = [&](const std::string& file, std::size_t from, std::size_t to) {
        patch(l, file, to, bytes_of(l.dir().path(file)).substr(from, 2));
    };
    constexpr std::size_t team = 148, teams_header = 32, batter = 320, pitcher = 160;
    const auto batter_slot = [&](std::size_t t, std::size_t slot) { return teams_header + t * team + 46 + 2 * slot; };
    const auto pitcher_slot = [&](std::size_t t, std::size_t slot) { return teams_header + t * team + 96 + 2 * slot; };
    copy("al_teams.sav", batter_slot(1, 5), batter_slot(6, 2));    // on teams 1 and 6
    copy("al_teams.sav", pitcher_slot(8, 3), pitcher_slot(0, 1));  // on teams 0 and 8
    copy("batters.nal", 24 + 5 * batter, 24 + 2 * batter);                 // statistics id
    copy("batters.nal", 24 + 5 * batter + 164, 24 + 2 * batter + 164);     // qualities id
    copy("pitchers.nal", 25 + 7 * pitcher, 25 + 3 * pitcher);
    copy("pitchers.oal", 18 + 4 * pitcher + 44, 18 + 1 * pitcher + 44);
}

TEST(AlmanacViewFiles, EachViewsCsvFileIsItsRowsAndEachPlayersTeamIsTheRostersHeIsFoundOn) {
    {
        SCOPED_TRACE("the sample league");
        sample_league league;
        ASSERT_EQ(league.export_with("--csv csv --sqlite league.db").status, 0);
        database db(league.root() + "/league.db");
        expect_view_files_are_the_views(league, db);
        expect_teams_are_rostercards(league, db, 1000);
        // Every roster slot finds a player of this season: 14 batters and 10 pitchers a team.
        EXPECT_EQ(db.number("SELECT count(*) FROM batting WHERE season = 'this' AND team_index IS NOT NULL"), 28 * 14);
        EXPECT_EQ(db.number("SELECT count(*) FROM pitching WHERE season = 'this' AND team_index IS NOT NULL"), 28 * 10);
        EXPECT_EQ(db.number("SELECT count(*) FROM batting b JOIN teams t ON t.league = b.league AND t.team_index = b.team_index"
                            " WHERE t.name = b.team"),
                  db.number("SELECT count(*) FROM batting WHERE team IS NOT NULL"));
    }
    {
        SCOPED_TRACE("rosters and ids damaged");
        sample_league league;
        damage_rosters(league);
        ASSERT_EQ(league.export_with("--csv csv --sqlite league.db").status, 0);
        database db(league.root() + "/league.db");
        expect_view_files_are_the_views(league, db);
        expect_teams_are_rostercards(league, db, 1000);
        const auto team_of = [&](const char* view, const char* season, int record) {
            return db.query(std::string("SELECT team_index FROM ") + view + " WHERE league = 'AL' AND season = '" + season +
                            "' AND record = " + std::to_string(record))[0][0];
        };
        // The first record with an id is the one a slot finds: the later one is on no team.
        EXPECT_EQ(db.number("SELECT count(*) FROM batter_stats WHERE season = 'this' AND league = 'AL' AND record IN (2, 5)"
                            " GROUP BY player_id"),
                  2);
        EXPECT_NE(team_of("batting", "this", 2).type, SQLITE_NULL);
        EXPECT_EQ(team_of("batting", "this", 5).type, SQLITE_NULL);
        EXPECT_NE(team_of("pitching", "this", 3).type, SQLITE_NULL);
        EXPECT_EQ(team_of("pitching", "this", 7).type, SQLITE_NULL);
        // Last season's pitchers are found by the qualities' id alone: record 1 stands for record
        // 4's slot, and this season's record 1 keeps its own.
        EXPECT_EQ(team_of("pitching", "last", 1).integer,
                  db.number("SELECT min(r.team_index) FROM rosters r JOIN pitcher_qualities q ON q.player_id = r.player_id"
                            " WHERE q.season = 'last' AND q.league = 'AL' AND q.record = 1 AND r.league = 'AL' AND"
                            " r.role = 'pitcher'"));
        EXPECT_EQ(team_of("pitching", "last", 4).type, SQLITE_NULL);
        EXPECT_NE(team_of("pitching", "this", 1).type, SQLITE_NULL);
        // On two rosters: the first team's.
        for (const char* season : {"this", "last"}) {
            EXPECT_EQ(db.number(std::string("SELECT b.team_index FROM batting b JOIN rosters r ON r.league = b.league AND"
                                            " r.player_id = b.player_id AND r.role = 'batter' WHERE r.league = 'AL' AND"
                                            " r.team_index = 6 AND r.slot = 2 AND b.season = '") + season + "'"),
                      1);
        }
        EXPECT_EQ(db.number("SELECT p.team_index FROM pitching p JOIN rosters r ON r.league = p.league AND"
                            " r.player_id = p.player_id AND r.role = 'pitcher' WHERE r.league = 'AL' AND"
                            " r.team_index = 0 AND r.slot = 1 AND p.season = 'this'"),
                  0);
    }
}

// One way to damage a league and what the export must then do. In the cases below a missing or
// shortened file gives exit status 1, while odd values inside a file of full length give 0.
struct damage {
    const char* name;
    std::function<void(const sample_league&)> apply;
    int status;
    // An empty list is a demand too: standard error must then be empty.
    std::vector<std::string> messages;  // each on standard error
    std::vector<std::pair<std::string, std::int64_t>> counts;  // SQL count, what it must give
};

TEST(AlmanacDamagedInput, EachDamageGivesShorterTablesALineAndTheRestIntact) {
    const std::string forty_six(46, 'A');
    const std::string eighty(80, 'B');
    const std::vector<damage> cases = {
        {"missing file", [](const sample_league& l) { l.dir().remove("pitchers.oal"); }, 1,
         {"almanac: basesave/pitchers.oal cannot be opened (No such file or directory); its rows are missing from the export.\n"},
         {{"SELECT count(*) FROM pitcher_stats WHERE season = 'last' AND league = 'AL'", 0},
          {"SELECT count(*) FROM pitcher_stats WHERE season = 'last' AND league = 'NL'", 143},
          {"SELECT count(*) FROM save_files WHERE file = 'pitchers.oal' AND present = 0 AND size IS NULL", 1},
          {"SELECT count(*) FROM games", 2289}}},
        {"a folder in place of a file",
         [](const sample_league& l) {
             l.dir().remove("batters.onl");
             fs::create_directory(l.dir().path("batters.onl"));
         },
         1, {"almanac: basesave/batters.onl cannot be opened (Is a directory); its rows are missing from the export.\n"},
         {{"SELECT count(*) FROM batter_stats WHERE season = 'last' AND league = 'NL'", 0}}},
        {"a named pipe in place of a file",
         [](const sample_league& l) {
             l.dir().remove("ws.rec");
             ASSERT_EQ(::mkfifo(l.dir().path("ws.rec").c_str(), 0644), 0);
         },
         1, {"almanac: basesave/ws.rec cannot be opened (not a regular file); its rows are missing from the export.\n"},
         {{"SELECT count(*) FROM world_series_teams", 0}}},
        {"box score file cut inside a record",
         [](const sample_league& l) { put_bytes(l.dir().path("boxscore"), bytes_of(l.dir().path("boxscore")).substr(0, 2110 * 5 + 1000)); }, 1,
         {"almanac: basesave/boxscore is cut short (11550 bytes): it ends 1000 bytes into a record after game 5"},
         {{"SELECT count(*) FROM games", 5}, {"SELECT max(game) FROM line_score", 5},
          {"SELECT count(*) FROM save_files WHERE file = 'boxscore' AND short = 1 AND records = 5", 1}}},
        {"division file cut short",
         [](const sample_league& l) { put_bytes(l.dir().path("al_east.rec"), bytes_of(l.dir().path("al_east.rec")).substr(0, 22 + 3 * 4 + 1)); }, 1,
         {"almanac: basesave/al_east.rec is cut short (35 bytes): it holds 4 of its 7 records"},
         {{"SELECT count(*) FROM division_records WHERE league = 'AL' AND division = 'East'", 4},
          {"SELECT count(*) FROM standings WHERE league = 'AL' AND division = 'East'", 4},
          {"SELECT count(*) FROM division_records", 25}}},
        {"counts above the arrays",
         [](const sample_league& l) {
             patch(l, "boxscore", 2, std::string(1, '\xff'));  // 255 away batters
             patch(l, "boxscore", 1, std::string(1, '\xc8'));  // 200 home pitchers
         }, 0, {},
         {{"SELECT count(*) FROM batting_lines WHERE game = 1 AND side = 'away'", 14},
          {"SELECT count(*) FROM pitching_lines WHERE game = 1 AND side = 'home'", 10},
          {"SELECT away_batters FROM games WHERE game = 1", 255},
          {"SELECT home_pitchers FROM games WHERE game = 1", 200}}},
        {"floats that are no number",
         [](const sample_league& l) {
             patch(l, "boxscore", 1164 + 330, float_bytes(std::numeric_limits<float>::quiet_NaN()));  // away pitcher 1's innings
             patch(l, "batters.nal", 24 + 2, float_bytes(std::numeric_limits<float>::quiet_NaN()));   // record 0's average
             patch(l, "batters.nal", 24 + 6, float_bytes(std::numeric_limits<float>::infinity()));    // and slugging
         }, 0, {},
         {{"SELECT count(*) FROM pitching_lines WHERE game = 1 AND side = 'away' AND line = 1 AND ip IS NULL", 1},
          {"SELECT count(*) FROM box_score_era WHERE game = 1 AND side = 'away' AND line = 1 AND era IS NULL AND era_shown IS NULL", 1},
          {"SELECT count(*) FROM batter_stats WHERE season = 'this' AND league = 'AL' AND record = 0 AND average IS NULL AND slugging IS NULL", 1},
          {"SELECT count(*) FROM batting WHERE average IS NULL", 1},
          {"SELECT count(*) FROM pitching_lines WHERE ip IS NULL", 1}}},
        {"names without their NUL",
         [&](const sample_league& l) {
             patch(l, "al_teams.sav", 32, forty_six + "\x01\x02");         // team 0's name and batter slot 0
             patch(l, "batters.nal", 24 + 166, eighty + "\x07\x00");       // record 0's name and the field after it
             patch(l, "boxscore", 44, std::string(30, 'C') + "Caf\x82");   // away batter 1's name, batter 2's begins
         }, 0, {},
         {{"SELECT length(name) FROM teams WHERE league = 'AL' AND team_index = 0", 46},
          {"SELECT batter_slot_0 FROM teams WHERE league = 'AL' AND team_index = 0", 0x0201},
          {"SELECT length(name) FROM batter_qualities WHERE season = 'this' AND league = 'AL' AND record = 0", 80},
          {"SELECT length(name) FROM batting_lines WHERE game = 1 AND side = 'away' AND line = 1", 30},
          {"SELECT count(*) FROM batting_lines WHERE game = 1 AND side = 'away' AND line = 2 AND name LIKE 'Caf\xc3\xa9%'", 1}}},
        {"records past those the viewers read",
         [](const sample_league& l) { patch(l, "nl_teams.sav", 30, std::string(1, '\x0c')); },  // 12 NL teams, 14 in the file
         0, {},
         {{"SELECT count(*) FROM teams WHERE league = 'NL' AND read_by_viewers = 0 AND label IS NULL AND team_index >= 12", 2},
          {"SELECT count(*) FROM teams WHERE read_by_viewers = 1", 26},
          {"SELECT count(*) FROM rosters WHERE league = 'NL' AND read_by_viewers = 0", 48},
          {"SELECT count(*) FROM division_records WHERE league = 'NL' AND read_by_viewers = 0 AND position = 6 AND place IS NULL", 2},
          {"SELECT count(*) FROM standings WHERE league = 'NL'", 12},
          {"SELECT count(*) FROM save_files WHERE file = 'nl_teams.sav' AND records = 14 AND short = 0", 1}}},
        {"a record naming a team the league lacks",
         [](const sample_league& l) { patch(l, "al_east.rec", 22, std::string(1, '\x14')); }, 0,
         {"division_records"},
         {{"SELECT count(*) FROM division_records WHERE league = 'AL' AND team = 20", 1},
          {"SELECT count(*) FROM standings WHERE name = 'Unknown AL team 20'", 1}}},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.name);
        sample_league league;
        d.apply(league);
        const auto run = league.export_with("--sqlite league.db --csv csv");
        EXPECT_EQ(run.status, d.status) << run.err;
        for (const std::string& m : d.messages) EXPECT_NE(run.err.find(m), std::string::npos) << run.err;
        if (d.messages.empty()) {
            EXPECT_EQ(run.err, "");
        }
        database db(league.root() + "/league.db");
        for (const auto& [sql, expected] : d.counts) EXPECT_EQ(db.number(sql), expected) << sql;
        // The CSV files say the same.
        const auto games = almanac_tests::parse_csv_strict(bytes_of(league.root() + "/csv/games.csv"));
        ASSERT_TRUE(games.has_value());
        EXPECT_EQ(static_cast<std::int64_t>(games->size()) - 1, db.number("SELECT count(*) FROM games"));
        // Alone, the CSV folder is written on threads, a table each or, on a machine of eight
        // cores or more, the larger tables shared by several threads that take turns chunk by
        // chunk: the same files byte for byte, and the same lines but the database's own.
        const auto alone = league.export_with("--csv alone");
        EXPECT_EQ(alone.status, run.status) << alone.err;
        std::string said;
        for (const std::string& line : test_support::lines_of(run.err))
            if (line.find("that is not there") == std::string::npos) said += line + "\n";
        EXPECT_EQ(alone.err, said);
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(league.root() + "/csv")) {
            files.insert(e.path().filename().string());
            EXPECT_EQ(bytes_of(league.root() + "/alone/" + e.path().filename().string()), bytes_of(e.path().string()))
                << e.path().filename();
        }
        std::set<std::string> alone_files;
        for (const auto& e : fs::directory_iterator(league.root() + "/alone")) alone_files.insert(e.path().filename().string());
        EXPECT_EQ(alone_files, files);
    }
}

// The damage test reads a NaN back through the database; this one follows the same damaged innings
// into the CSV file, where null is a field with nothing in it.
TEST(AlmanacDamagedInput, ANotANumberIsAnEmptyCsvField) {
    sample_league league;
    patch(league, "boxscore", 1164 + 330, float_bytes(std::numeric_limits<float>::quiet_NaN()));
    ASSERT_EQ(league.export_with("--csv csv").status, 0);
    const auto lines = almanac_tests::parse_csv_strict(bytes_of(league.root() + "/csv/pitching_lines.csv"));
    ASSERT_TRUE(lines.has_value());
    // The column is found by its header name, so the test does not depend on its position. Without
    // such a header ip ends at the column count and the next assertion stops the test.
    std::size_t ip = 0;
    while (ip < (*lines)[0].size() && (*lines)[0][ip] != "ip") ++ip;
    ASSERT_LT(ip, (*lines)[0].size());
    // Record 0 is the header, so record 1 is the damaged line. The line after it must still have a
    // value, or a column that is always empty would pass.
    EXPECT_FALSE((*lines)[1][ip].has_value()) << "the first pitching line's innings";
    EXPECT_TRUE((*lines)[2][ip].has_value());
}

TEST(AlmanacOutputPlace, NeverInsideTheSaveFolderAndUsageErrorsSayWhy) {
    sample_league league;
    fs::rename(league.root() + "/basesave", league.root() + "/BaseSave");  // a folder copied from a DOS machine
    const auto before = listing(league.root() + "/BaseSave");
    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"--csv BaseSave/out", 2, "is inside the save folder"},
        {"--sqlite BaseSave/league.db", 2, "is inside the save folder"},
        {"--sqlite ./BaseSave/../BaseSave/x.db", 2, "is inside the save folder"},
        {"", 2, "say where the export goes"},
        {"--from nowhere --csv out", 2, "--from: nowhere"},
        {"--csv a --csv b", 2, "given twice"},
        {"--csv out --html out", 2, "is also --csv"},
        {"--csv out --sqlite out/league.db", 2, "is inside --csv"},
        {"--html site --csv ./site/../site/tables", 2, "is inside --html"},
        {"--from BaseSave --csv out", 1, "there is no basesave/ folder in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = league.export_with(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(listing(league.root() + "/BaseSave"), before);
    EXPECT_FALSE(fs::exists(league.root() + "/out"));
    // From elsewhere, with --from: the export lands where it was asked for.
    test_support::run_options elsewhere;
    elsewhere.directory = "/";
    const auto run = test_support::run_program(ALMANAC_PATH, "--from " + league.root() + " --sqlite " + league.root() + "/l.db", elsewhere);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(league.root() + "/l.db"));
}

TEST(AlmanacInterrupted, AQuitSignalLeavesNothingAndKeepsTheEarlierExport) {
    sample_league league;
    ASSERT_EQ(league.export_with("--sqlite league.db").status, 0);
    // The bytes of a complete export of the undamaged league, to be found unchanged after the
    // interrupted run.
    const std::string earlier = bytes_of(league.root() + "/league.db");
    // A box score file of 400,000 empty games (sparse): the export takes seconds.
    ASSERT_EQ(truncate(league.dir().path("boxscore").c_str(), 2110LL * 400000), 0);
    // The program is started directly because the test needs its process id while it is still
    // running.
    pid_t child = 0;
    const std::string program = ALMANAC_PATH;
    // The argument list must be writable pointers ending in a null pointer. The strings belong to
    // program and to literals, which outlive the call.
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--sqlite"), const_cast<char*>("league.db"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child starts in the league's folder, so the relative name league.db means the earlier
    // export and the save folder is found there.
    posix_spawn_file_actions_addchdir_np(&actions, league.root().c_str());
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Gives the child time to get into the export. The enlarged box score file keeps it busy well
    // beyond this, so the signal arrives in the middle of the work.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(child, SIGTERM);
    int status = 0;
    // Waiting also lets the child finish its cleaning up before the folder is inspected.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal it should have caught";
    // 128 + 15, the usual exit status for a program ended by SIGTERM. It is a normal exit, so the
    // program handled the signal and had the chance to remove its temporary file.
    EXPECT_EQ(WEXITSTATUS(status), 143);
    EXPECT_EQ(bytes_of(league.root() + "/league.db"), earlier) << "the earlier export stays as it was";
    for (const auto& e : fs::directory_iterator(league.root()))
        EXPECT_TRUE(e.path().filename() == "basesave" || e.path().filename() == "league.db") << "left behind: " << e.path();
}

}  // namespace

namespace {

// The README's "Using the data" section: its schema names every table and view with its columns in
// order, and its queries run on the sample league's export and give rows.
std::string readme_section() {
    // The heading is searched with its line break, so a mention inside a line does not count. The
    // section ends before the next heading of the same level; ### headings stay inside it. If none
    // follows, the length is larger than what is left and substr takes everything to the end.
    const std::string readme = bytes_of(README_PATH);
    const std::size_t start = readme.find("\n## Using the data\n");
    const std::size_t end = start == std::string::npos ? start : readme.find("\n## ", start + 1);
    return start == std::string::npos ? "" : readme.substr(start, end - start);
}

TEST(AlmanacReadme, SchemaAndQueriesAreThoseOfTheDatabase) {
    const std::string section = readme_section();
    ASSERT_FALSE(section.empty());
    sample_league league;
    ASSERT_EQ(league.export_with("--sqlite league.db --csv csv").status, 0);
    database db(league.root() + "/league.db");

    std::map<std::string, std::string> documented;  // name -> columns cell
    std::set<std::string> documented_files;         // a table's, or a view's named as a CSV file too
    std::size_t at = 0;
    while ((at = section.find("\n| `", at)) != std::string::npos) {
        const std::size_t line_end = section.find('\n', at + 1);
        const std::string line = section.substr(at + 1, line_end - at - 1);
        const std::string name = line.substr(3, line.find('`', 3) - 3);
        const std::size_t last_bar = line.rfind(" |");
        const std::size_t columns_start = line.rfind("| ", last_bar - 1) + 2;
        documented[name] = line.substr(columns_start, last_bar - columns_start);
        const std::string heading = line.substr(0, line.find(" |", 2));
        if (heading.find("(view") == std::string::npos || heading.find("`" + name + ".csv`") != std::string::npos)
            documented_files.insert(name + ".csv");
        at = line_end;
    }
    const auto objects = db.query("SELECT m.name, group_concat(p.name, ', ') FROM sqlite_master m, pragma_table_info(m.name) p"
                                  " WHERE m.type IN ('table', 'view') GROUP BY m.name");
    ASSERT_EQ(objects.size(), 23U);
    EXPECT_EQ(documented.size(), objects.size());
    for (const auto& o : objects) EXPECT_EQ(documented[o[0].text], o[1].text) << o[0].text;

    // The CSV folder: the files the schema names, each with the documented columns in their order
    // (a table's file without the database's own texts; a view's with every column).
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(league.root() + "/csv")) files.insert(e.path().filename().string());
    EXPECT_EQ(files, documented_files);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string name = file.substr(0, file.size() - 4);
        const auto csv = almanac_tests::parse_csv_strict(bytes_of(league.root() + "/csv/" + file));
        ASSERT_TRUE(csv.has_value());
        std::vector<std::string> columns;
        std::istringstream listed(documented[name]);
        for (std::string c; std::getline(listed, c, ',');) columns.push_back(c.substr(c.find_first_not_of(' ')));
        const bool view = db.number("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = '" + name + "'") == 1;
        std::size_t k = 0;
        for (const auto& header : (*csv)[0]) {
            while (k < columns.size() && columns[k] != header.value_or("")) ++k;
            EXPECT_LT(k, columns.size()) << header.value_or("(null)") << " is not documented, or not in its place";
        }
        if (view) {
            EXPECT_EQ((*csv)[0].size(), columns.size()) << "a view's file has every column of the view";
        }
    }

    int queries = 0;
    for (std::size_t q = 0; (q = section.find("```sql\n", q)) != std::string::npos; ++queries) {
        q += 7;
        const std::string sql = section.substr(q, section.find("```", q) - q);
        EXPECT_GE(db.query(sql).size(), 1U) << sql;
    }
    EXPECT_GE(queries, 3);
}

}  // namespace
