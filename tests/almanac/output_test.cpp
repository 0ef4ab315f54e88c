// The export's two outputs, a folder of CSV files and an SQLite database: that awkward values come
// back exactly (through the strict CSV reader and through SQLite's own API), that the keys are in
// the schema and broken keys are told but kept, and that a result only ever appears whole, under
// its final name, replacing an earlier one only when complete.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "almanac/messages.h"
#include "almanac/output.h"
#include "tests/almanac/csv_strict.h"
#include "tests/support/file_text.h"
#include "tools/testkit/save_dir.h"

namespace almanac_tests {
namespace {

using almanac::cell;
using almanac::column_type;
using almanac::int_cell;
using almanac::null_cell;
using almanac::real_cell;
using almanac::table_shape;
using almanac::text_cell;
using almanac::view_shape;
namespace fs = std::filesystem;

// ---- The test's folder and what is in it ----

void fail_test(const std::string& what) { GTEST_FAIL() << what; }

// A fresh temporary folder, gone with everything in it at the end of the test.
class folder : public testkit::save_dir {
public:
    // fail_test is handed to the base as its way of reporting trouble. GTEST_FAIL returns from the
    // function it stands in, so it needs a void function, and there it ends only fail_test: the
    // code that called it runs on.
    folder() : save_dir(fail_test, "almanac", "unused", layout::bare) {}
    // Only joins the text: nothing is created or looked up, so a test can name a path that does
    // not exist, as "missing/league.db" does. The name may hold slashes of its own.
    std::string at(const std::string& name) const {
        std::string path = root();
        path += '/';
        path += name;
        return path;
    }
};

// Gives the names directly inside `dir`, without descending. Because of the error code, a folder
// that cannot be opened gives an empty set instead of an exception. The set is sorted, so
// comparisons do not hang on the order in which the file system lists entries.
std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) names.insert(entry.path().filename());
    return names;
}

// Every file and folder below `path` (or the file `path` itself), with the files' bytes: to show
// that a refused or abandoned export left a target exactly as it was.
std::map<std::string, std::string> snapshot(const std::string& path) {
    std::map<std::string, std::string> all;
    if (!fs::is_directory(path)) {
        // A plain file has no names below it, so its bytes go under the empty key. A folder that
        // replaced the file, or the reverse, would then give a different map.
        all[""] = test_support::file_text(path);
        return all;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
        // The path relative to the target keeps nested entries apart: a folder photos with
        // team.png in it gives "photos" and "photos/team.png".
        std::string name = fs::relative(entry.path(), path);
        // A folder has no bytes to compare, so a fixed mark stands for it. That way even an empty
        // subfolder that appeared or vanished changes the map.
        all[name] = entry.is_directory() ? "<folder>" : test_support::file_text(entry.path());
    }
    return all;
}

void write_file(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the caller goes on. An existing file is cut to nothing first.
    // Binary mode keeps "\r\n" as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sets the umask for one test, so that the permissions the outputs give can be predicted.
class umask_for_test {
public:
    // umask() sets the new mask and returns the one before, which the destructor puts back. The
    // mask belongs to the whole process, so the object must exist before the files under test are
    // made. With 027 a file asked for as 0666 gets 0640 and a folder asked for as 0777 gets 0750.
    explicit umask_for_test(mode_t mask) : earlier_(::umask(mask)) {}
    ~umask_for_test() { ::umask(earlier_); }

private:
    mode_t earlier_;
};

unsigned permissions(const std::string& path) {
    // The word struct is needed because stat is also the name of the function. Starting from zeros
    // means that a failed call, besides being recorded as a failure, returns 0 instead of leftover
    // memory.
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // st_mode also holds the file type; the mask keeps the permission bits with set-user-ID,
    // set-group-ID and sticky. A regular file's 0100640 becomes 0640.
    return st.st_mode & 07777;
}

// ---- Writing tables through an output ----

struct table_data {
    // The rows must match this shape: one cell for each column, in the order of the columns. Tests
    // that want a wrong number of cells call row() themselves.
    table_shape shape;
    std::vector<std::vector<cell>> rows;
};

// Begins, fills and ends every table; false at the first call that fails.
bool write_tables(almanac::output& out, const std::vector<table_data>& tables) {
    // The order of calls an output expects is begin_table, its rows, end_table, one table after
    // the other. finish is left to the caller, so that a test can also abandon or drop an output
    // whose tables are complete. After a failure nothing more is called and the table stays open.
    for (const table_data& t : tables) {
        if (!out.begin_table(t.shape)) return false;
        for (const std::vector<cell>& r : t.rows)
            if (!out.row(r)) return false;
        if (!out.end_table()) return false;
    }
    return true;
}

// A small league: teams, and games naming them.
std::vector<table_data> league_tables() {
    // The inner braces give, in order, the table's name, a short description, its columns, its
    // primary key and its foreign keys. Teams has the key id and names no other table. It comes
    // first so that the rows games refers to are already written.
    table_data teams{{"teams", "a team", {{"id", column_type::integer, ""}, {"name", column_type::text, ""}}, {"id"}, {}},
                     {{int_cell(1), text_cell("Hawks")}, {int_cell(2), text_cell("Owls")}}};
    // The primary key has two columns, so a day may come again with another home team. Both home
    // and away name teams.id. Each team is at home once, which the test of the view counts on.
    table_data games{{"games",
                      "a game",
                      {{"day", column_type::integer, ""},
                       {"home", column_type::integer, ""},
                       {"away", column_type::integer, ""}},
                      {"day", "home"},
                      {{{"home"}, "teams", {"id"}}, {{"away"}, "teams", {"id"}}}},
                     {{int_cell(1), int_cell(1), int_cell(2)}, {int_cell(2), int_cell(2), int_cell(1)}}};
    return {teams, games};
}

// ---- Reading an SQLite database back ----

struct sql_value {
    // The type tells which of the other members was filled: i for an integer, r for a float, t for
    // text or a blob. For a null all three keep their defaults.
    int type = SQLITE_NULL;
    std::int64_t i = 0;
    double r = 0.0;
    std::string t;
};
using sql_rows = std::vector<std::vector<sql_value>>;

// Runs one statement on a connection of its own and closes it before returning, so no handle stays
// open on a file that a test goes on to inspect. An error in opening or preparing is recorded as a
// test failure and gives no rows.
sql_rows query(const std::string& file, const std::string& sql) {
    sql_rows rows;
    sqlite3* db = nullptr;
    // Read-only, and without the flag to create: a missing file is an error here, not a new empty
    // database that would hide the failure and add a name to the folder.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
        // SQLite usually hands back a connection even when opening fails, and it must still be
        // closed. The message belongs to that connection, so it is read first.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<sql_value>& r = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            sql_value v;
            // The type has to be read before the value: the accessors below may convert the value,
            // after which SQLite no longer defines what sqlite3_column_type returns.
            v.type = sqlite3_column_type(statement, c);
            if (v.type == SQLITE_INTEGER) v.i = sqlite3_column_int64(statement, c);
            if (v.type == SQLITE_FLOAT) v.r = sqlite3_column_double(statement, c);
            if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
                // Taken as bytes with their length, not as a C string, so that a NUL inside would
                // not cut the value short. For a blob of length zero SQLite returns a null
                // pointer, which the next line replaces with "".
                const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
                v.t.assign(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
            }
            r.push_back(v);
        }
    }
    // The statement must go before its connection: sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The texts of one column of a query.
std::vector<std::string> column_texts(const sql_rows& rows, std::size_t column) {
    std::vector<std::string> texts;
    // A row that is too short gives "<missing>", so the comparison fails with something readable.
    // Only text is copied: an integer or a null comes out as "", so this suits text columns alone.
    for (const std::vector<sql_value>& r : rows) texts.push_back(column < r.size() ? r[column].t : "<missing>");
    return texts;
}

// The type filter leaves out views and the indexes SQLite makes for keys. Expected lists must be
// in alphabetical order, as the query sorts them.
std::vector<std::string> table_names(const std::string& file) {
    return column_texts(query(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), 0);
}

// ---- Awkward values, both ways ----

enum class value_column { integer = 1, real = 2, text = 3 };

struct awkward_case {
    const char* name;
    // The enumerator's number is the index of the value's cell in a row of awkward_table, where 0
    // is the case's name. Moving a column there means renumbering the enumerators.
    value_column column;
    cell value;
    // nullopt means null, which is kept apart from empty text: the case "empty text" expects ""
    // and the case "null" expects nullopt.
    csv_field csv;    // the field as the strict reader reads it back
    int sqlite_type;  // the storage class SQLite returns it with
};

// Built at the first call and kept until the program ends, so the reference stays valid and the
// several uses share one string.
const std::string& long_text() {
    // Longer than any sane write buffer, with a quote or a comma every few hundred bytes, so that
    // quoted runs and doubled quotes fall across buffer boundaries.
    static const std::string text = [] {
        std::string t;
        // Each round adds a run of 200 to 510 letters and then, in turn, a quote, a comma or a
        // line end. As 311 is not a multiple of 3, a run of the same length later meets another
        // separator: 200 letters are followed by a quote in round 0 and by a line end in round
        // 311. The text therefore does not settle into a short pattern.
        for (int i = 0; t.size() < 3'500'000; ++i) {
            t.append(static_cast<std::size_t>(200 + i % 311), 'x');
            t += i % 3 == 0 ? "\"" : i % 3 == 1 ? "," : "\r\n";
        }
        return t;
    }();
    return text;
}

std::vector<awkward_case> awkward_cases() {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    // Taken from numeric_limits because the number cannot be written directly: 9223372036854775808
    // does not fit an int64, and the minus sign is applied only afterwards.
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // The expected texts are fixed by hand, so a change in how numbers are written shows up here:
    // -2.0 is "-2" in the CSV but stays a float in SQLite. NaN and both infinities become null in
    // either output. The cells put together by hand do not pass through real_cell, so for them the
    // outputs themselves must do this. Some UTF-8 literals are split, as in "\xb1" "ez", because
    // the e would otherwise be read as a further hex digit.
    return {
        {"comma", value_column::text, text_cell("Smith, Jr."), "Smith, Jr.", SQLITE_TEXT},
        {"double quotes", value_column::text, text_cell("the \"Kid\""), "the \"Kid\"", SQLITE_TEXT},
        {"a lone double quote", value_column::text, text_cell("\""), "\"", SQLITE_TEXT},
        {"CR", value_column::text, text_cell("a\rb"), "a\rb", SQLITE_TEXT},
        {"LF", value_column::text, text_cell("a\nb"), "a\nb", SQLITE_TEXT},
        {"CRLF", value_column::text, text_cell("a\r\nb"), "a\r\nb", SQLITE_TEXT},
        {"empty text", value_column::text, text_cell(""), "", SQLITE_TEXT},
        {"null", value_column::text, null_cell(), std::nullopt, SQLITE_NULL},
        {"spaces kept", value_column::text, text_cell("  padded "), "  padded ", SQLITE_TEXT},
        {"UTF-8", value_column::text, text_cell("Zo\xc3\xab \xc3\x91\xc3\xba\xc3\xb1" "ez \xe9\x87\x8e\xe7\x90\x83 \xe2\x9a\xbe"),
         "Zo\xc3\xab \xc3\x91\xc3\xba\xc3\xb1" "ez \xe9\x87\x8e\xe7\x90\x83 \xe2\x9a\xbe", SQLITE_TEXT},
        {"text longer than the buffer", value_column::text, text_cell(long_text()), long_text(), SQLITE_TEXT},
        {"text that looks like a number", value_column::text, text_cell("007"), "007", SQLITE_TEXT},
        {"negative integer", value_column::integer, int_cell(-42), "-42", SQLITE_INTEGER},
        {"zero", value_column::integer, int_cell(0), "0", SQLITE_INTEGER},
        {"largest int64", value_column::integer, int_cell(max), "9223372036854775807", SQLITE_INTEGER},
        {"smallest int64", value_column::integer, int_cell(min), "-9223372036854775808", SQLITE_INTEGER},
        {"0.1", value_column::real, real_cell(0.1), "0.1", SQLITE_FLOAT},
        {"1e-40", value_column::real, real_cell(1e-40), "1e-40", SQLITE_FLOAT},
        {"largest float", value_column::real, real_cell(3.4028234663852886e38), "3.4028234663852886e+38", SQLITE_FLOAT},
        {"a third", value_column::real, real_cell(1.0 / 3.0), "0.3333333333333333", SQLITE_FLOAT},
        {"whole real", value_column::real, real_cell(-2.0), "-2", SQLITE_FLOAT},
        {"smallest subnormal", value_column::real, real_cell(5e-324), "5e-324", SQLITE_FLOAT},
        {"NaN", value_column::real, real_cell(std::nan("")), std::nullopt, SQLITE_NULL},
        {"infinity", value_column::real, real_cell(-std::numeric_limits<double>::infinity()), std::nullopt, SQLITE_NULL},
        {"NaN put in a cell by hand", value_column::real, cell{cell::real, 0, std::nan(""), {}}, std::nullopt,
         SQLITE_NULL},
        {"infinity put in a cell by hand", value_column::real,
         cell{cell::real, 0, std::numeric_limits<double>::infinity(), {}}, std::nullopt, SQLITE_NULL},
    };
}

// The table of the cases: their name, then one column of each type with the case's value in the
// column of its type. The names of the table and of a column need quoting themselves.
table_data awkward_table(const std::vector<awkward_case>& cases) {
    // No primary key and no foreign keys: the rows are then held to no rule but their column
    // types, and come back in the order they went in.
    table_data t{{"awkward \"values\"",
                  "one awkward value",
                  {{"case", column_type::text, ""},
                   {"integer", column_type::integer, ""},
                   {"real", column_type::real, ""},
                   {"text, \"quoted\"", column_type::text, ""}},
                  {},
                  {}},
                 {}};
    for (const awkward_case& c : cases) {
        // All value columns start as null and one is then filled. The case "comma" becomes the row
        // "comma", null, null, "Smith, Jr.", so each row also tests nulls beside a value.
        std::vector<cell> r{text_cell(c.name), null_cell(), null_cell(), null_cell()};
        r[static_cast<std::size_t>(c.column)] = c.value;
        t.rows.push_back(r);
    }
    return t;
}

// A field for a failure message, cut short.
std::string shown(const csv_field& f) {
    // Null is shown without quotes, so it cannot be mistaken for the text "null". Other values are
    // cut after 60 bytes, and their full size is added: without this a mismatch in the long text
    // would print megabytes.
    if (!f) return "null";
    std::string s = "\"";
    s += f->substr(0, 60);
    s += '"';
    if (f->size() > 60) {
        s += "... (";
        s += std::to_string(f->size());
        s += " bytes)";
    }
    return s;
}

TEST(AwkwardValues, CsvReadsBackStrictlyToExactlyTheValues) {
    folder dir;
    std::vector<awkward_case> cases = awkward_cases();
    std::unique_ptr<almanac::output> out = almanac::make_csv_output(dir.at("export"));
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(write_tables(*out, {awkward_table(cases)}));
    ASSERT_TRUE(out->finish({}));

    // The file is named after the table just as it stands, quotes included; only the header and
    // the fields inside need CSV quoting.
    std::string text = test_support::file_text(dir.at("export/awkward \"values\".csv"));
    std::string why;
    std::optional<csv_records> records = parse_csv_strict(text, &why);
    ASSERT_TRUE(records.has_value()) << why;
    // One record more than the cases, for the header. It is an ASSERT because the loop below
    // indexes the records by case.
    ASSERT_EQ(records->size(), cases.size() + 1);
    EXPECT_EQ(records->front(), (csv_record{"case", "integer", "real", "text, \"quoted\""}));
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const awkward_case& c = cases[k];
        const csv_record& r = (*records)[k + 1];
        auto column = static_cast<std::size_t>(c.column);
        EXPECT_EQ(r[0], csv_field(c.name));
        for (std::size_t i = 1; i < r.size(); ++i) {
            // The value may appear in its own column only; the other two value columns must read
            // back as null, not as empty text.
            csv_field expected = i == column ? c.csv : std::nullopt;
            // EXPECT_TRUE on a comparison, and not EXPECT_EQ, which would print both fields whole.
            EXPECT_TRUE(r[i] == expected) << c.name << ": column " << i << " is " << shown(r[i]) << ", not "
                                          << shown(expected);
        }
        // Reals are the shortest text that reads back as the very same double.
        if (c.column == value_column::real && r[column]) {
            double back = 0.0;
            const std::string& f = *r[column];
            std::from_chars(f.data(), f.data() + f.size(), back);
            // Compares the bits, not the values, so even a lost sign of zero would count. If
            // from_chars failed, `back` would stay 0.0 and differ as well, since none of the real
            // cases that reach this line is zero.
            EXPECT_EQ(std::memcmp(&back, &c.value.r, sizeof back), 0) << c.name;
        }
    }
}

TEST(AwkwardValues, SqliteReadsBackRowForRowWithTheirStorageClasses) {
    folder dir;
    std::vector<awkward_case> cases = awkward_cases();
    std::unique_ptr<almanac::output> out = almanac::make_sqlite_output(dir.at("league.db"));
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(write_tables(*out, {awkward_table(cases)}));
    ASSERT_TRUE(out->finish({}));

    // Inside a quoted SQL name a double quote is written twice, so this names the table awkward
    // "values". Ordering by rowid gives the rows in the order they were inserted, which lets row k
    // be matched with case k.
    sql_rows rows = query(dir.at("league.db"), "SELECT * FROM \"awkward \"\"values\"\"\" ORDER BY rowid");
    ASSERT_EQ(rows.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const awkward_case& c = cases[k];
        const std::vector<sql_value>& r = rows[k];
        // Must stop the test if it fails: the checks below index the row by the case's column.
        ASSERT_EQ(r.size(), 4u);
        EXPECT_EQ(r[0].t, c.name);
        auto column = static_cast<std::size_t>(c.column);
        for (std::size_t i = 1; i < r.size(); ++i)
            EXPECT_EQ(r[i].type, i == column ? c.sqlite_type : SQLITE_NULL) << c.name << ": column " << i;
        // The value is compared in the member its storage class fills. A null needs no further
        // check, as its type was already compared above. Floats are again compared bit by bit, and
        // text through EXPECT_TRUE to keep a failure message short.
        const sql_value& v = r[column];
        if (c.sqlite_type == SQLITE_INTEGER) {
            EXPECT_EQ(v.i, c.value.i) << c.name;
        } else if (c.sqlite_type == SQLITE_FLOAT) {
            EXPECT_EQ(std::memcmp(&v.r, &c.value.r, sizeof v.r), 0) << c.name << ": " << v.r;
        } else if (c.sqlite_type == SQLITE_TEXT) {
            EXPECT_TRUE(v.t == c.value.t) << c.name << ": " << shown(v.t);
        }
    }
}

// ---- Keys ----

TEST(SqliteKeys, AreInTheSchemaAndBrokenOnesAreToldButKept) {
    folder dir;
    std::vector<table_data> tables = league_tables();
    // Game 3 names team 9 as its visitor, game 4 both teams 8 and 9: two rows, though three keys.
    tables[1].rows.push_back({int_cell(3), int_cell(1), int_cell(9)});
    // This row breaks both of its keys but must be counted once, so the message below says 2 rows
    // and not 3.
    tables[1].rows.push_back({int_cell(4), int_cell(8), int_cell(9)});
    // Player 11 names team 7, which does not exist, while player 10 is sound. With exactly one
    // broken row this table also tests the singular wording of the message.
    tables.push_back({{"players",
                       "a player",
                       {{"id", column_type::integer, ""}, {"team", column_type::integer, ""}, {"era", column_type::real, ""}},
                       {"id"},
                       {{{"team"}, "teams", {"id"}}}},
                      {{int_cell(10), int_cell(1), real_cell(3.5)}, {int_cell(11), int_cell(7), real_cell(2.25)}}});
    std::unique_ptr<almanac::output> out = almanac::make_sqlite_output(dir.at("league.db"));
    ASSERT_NE(out, nullptr);
    // The capture spans both the writing and finish, so the test does not fix which of them prints
    // the messages.
    testing::internal::CaptureStderr();
    bool written = write_tables(*out, tables) && out->finish({});
    // Fetching the text also ends the capture, so it is done before the ASSERT: returning from the
    // test with the capture still running would get in the way of the next one.
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(written) << err;
    // Compared whole: one line for each table with broken keys, in the order the tables were
    // written, and nothing else on standard error.
    EXPECT_EQ(err,
              "almanac: 2 rows of games name a row of teams that is not there (key broken by a damaged file); "
              "the rows are kept.\n"
              "almanac: 1 row of players names a row of teams that is not there (key broken by a damaged file); "
              "the row is kept.\n");

    const std::string db = dir.at("league.db");
    // The two games of the league and the two broken ones: no row was dropped for its key.
    EXPECT_EQ(query(db, "SELECT count(*) FROM games")[0][0].i, 4);
    EXPECT_EQ(query(db, "SELECT count(*) FROM players")[0][0].i, 2);

    // table_info: cid, name, type, notnull, default, pk (the position in the primary key).
    sql_rows columns = query(db, "PRAGMA table_info(games)");
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(column_texts(columns, 1), (std::vector<std::string>{"day", "home", "away"}));
    EXPECT_EQ(column_texts(columns, 2), (std::vector<std::string>{"INTEGER", "INTEGER", "INTEGER"}));
    // The last column gives the place in the primary key counted from 1, and 0 for a column
    // outside it. Day and home are therefore 1 and 2, in the order the shape lists them, and away
    // is 0.
    EXPECT_EQ(columns[0][5].i, 1);
    EXPECT_EQ(columns[1][5].i, 2);
    EXPECT_EQ(columns[2][5].i, 0);
    EXPECT_EQ(column_texts(query(db, "PRAGMA table_info(players)"), 2),
              (std::vector<std::string>{"INTEGER", "INTEGER", "REAL"}));
    EXPECT_EQ(query(db, "SELECT pk FROM pragma_table_info('teams') WHERE name = 'id'")[0][0].i, 1);

    // foreign_key_list: id, seq, table, from, to, ...
    sql_rows keys = query(db, "SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('games') ORDER BY \"from\"");
    // Here the columns are those of the SELECT: 0 the table named, 1 the column in games, 2 the
    // column in teams. Sorting by "from" puts away before home, whatever order SQLite lists the
    // keys in. The three names are quoted because they are SQL keywords.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(column_texts(keys, 0), (std::vector<std::string>{"teams", "teams"}));
    EXPECT_EQ(column_texts(keys, 1), (std::vector<std::string>{"away", "home"}));
    EXPECT_EQ(column_texts(keys, 2), (std::vector<std::string>{"id", "id"}));
}

// ---- Temporary name, then rename ----

TEST(SqliteOutput, AbandonLeavesNothingBesideAndTheEarlierFileUntouched) {
    folder dir;
    const std::string file = dir.at("league.db");
    // These bytes are no database at all, so any attempt to write into the earlier file, and not
    // beside it, would show when they are read back.
    write_file(file, "an earlier database");
    {
        std::unique_ptr<almanac::output> out = almanac::make_sqlite_output(file);
        ASSERT_NE(out, nullptr);
        std::vector<table_data> tables = league_tables();
        ASSERT_TRUE(out->begin_table(tables[0].shape));
        ASSERT_TRUE(out->row(tables[0].rows[0]));
        // Two names: the earlier league.db and the temporary file. The test does not fix the
        // temporary name, only that it lies in the same folder, where a rename can put it in place
        // in one step.
        EXPECT_EQ(names_in(dir.root()).size(), 2u) << "the temporary file is not beside the final one";
        out->abandon();
        EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"league.db"});
        // A second abandon must be harmless, and later calls must fail with a message instead of
        // starting again.
        out->abandon();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(out->row(tables[0].rows[1]));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("after it was abandoned"), std::string::npos);
    }
    {
        // Dropped halfway without abandon(): the same.
        std::unique_ptr<almanac::output> out = almanac::make_sqlite_output(file);
        ASSERT_NE(out, nullptr);
        // All tables are complete, but without finish the result does not count: destroying the
        // output must remove the temporary file just as abandon() does.
        ASSERT_TRUE(write_tables(*out, league_tables()));
    }
    EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"league.db"});
    EXPECT_EQ(test_support::file_text(file), "an earlier database");
}

struct earlier_database_case {
    const char* name;
    std::function<void(const std::string& file)> make;  // what is at the final name beforehand
    unsigned permissions;                                // the file's afterwards
};

TEST(SqliteOutput, FinishPutsExactlyTheTablesInPlaceOfNothingOrAnEarlierExport) {
    // Set before any file is made, so that a new database gets 0640, as the first two cases
    // expect.
    umask_for_test mask(027);
    const earlier_database_case cases[] = {
        {"nothing there", [](const std::string&) {}, 0640},
        {"an empty file", [](const std::string& file) { write_file(file, ""); }, 0640},
        {"an earlier export with other tables and rows, kept as readable as it was",
         [](const std::string& file) {
             // The earlier export is made by the same code but differs on purpose: a table clubs
             // in place of teams, and three games instead of two. If anything of it survived, the
             // table names or the row count below would show it.
             std::unique_ptr<almanac::output> earlier = almanac::make_sqlite_output(file);
             std::vector<table_data> tables = league_tables();
             tables[0].shape.name = "clubs";
             // The keys name the table teams, which this export no longer has after the renaming,
             // so they are removed.
             tables[1].shape.foreign_keys.clear();
             tables[1].rows.push_back({int_cell(3), int_cell(1), int_cell(2)});
             // An ASSERT in a lambda returns only from the lambda; the test itself goes on, with
             // the failure recorded.
             ASSERT_TRUE(earlier && write_tables(*earlier, tables) && earlier->finish({}));
             // 0604 lets others read, which the mask 027 never gives a new file. The new database
             // can have this mode only if it was taken over from the file it replaces.
             ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
         },
         0604},
    };
    for (const earlier_database_case& c : cases) {
        SCOPED_TRACE(c.name);
        folder dir;
        const std::string file = dir.at("league.db");
        c.make(file);
        std::unique_ptr<almanac::output> out = almanac::make_sqlite_output(file);
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(write_tables(*out, league_tables()));
        testing::internal::CaptureStderr();
        ASSERT_TRUE(out->finish({}));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        out->abandon();  // after a finish it leaves the result alone

        EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"league.db"});
        EXPECT_EQ(table_names(file), (std::vector<std::string>{"games", "teams"}));
        EXPECT_EQ(query(file, "SELECT count(*) FROM games")[0][0].i, 2);
        // The mark in the database's header, which tells an export apart from another SQLite file,
        // must be there after each finish.
        EXPECT_EQ(query(file, "PRAGMA application_id")[0][0].i, almanac::database_mark);
        EXPECT_EQ(query(file, "PRAGMA integrity_check")[0][0].t, "ok");
        EXPECT_EQ(permissions(file), c.permissions);
    }
}

TEST(SqliteOutput, AViewIsCreatedAndQueryable) {
    folder dir;
    const std::string file = dir.at("league.db");
    std::unique_ptr<almanac::output> out = almanac::make_sqlite_output(file);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(write_tables(*out, league_tables()));
    const view_shape views[] = {{"home games", "games at home, by team",
                                 "SELECT t.name AS team, count(*) AS games FROM games g JOIN teams t ON t.id = g.home "
                                 "GROUP BY t.name"}};
    // Views are handed to finish, after the tables they read from have been written.
    ASSERT_TRUE(out->finish(views));

    sql_rows rows = query(file, "SELECT team, games FROM \"home games\" ORDER BY team");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(column_texts(rows, 0), (std::vector<std::string>{"Hawks", "Owls"}));
    // Hawks are at home on day 1 and Owls on day 2, so each team counts one game.
    EXPECT_EQ(rows[0][1].i, 1);
    EXPECT_EQ(rows[1][1].i, 1);
    EXPECT_EQ(column_texts(query(file, "SELECT name FROM sqlite_master WHERE type = 'view'"), 0),
              std::vector<std::string>{"home games"});
}

struct failure_case {
    const char* name;
    // Joined with &&, the calls stop at the first that fails, and the result is false. That alone
    // does not tell which call it was, so the message below has to. The function leaves the output
    // as it is after the failure; the test abandons it.
    std::function<bool(almanac::output&)> run;  // the calls up to the one that must fail
    const char* message;                         // part of the line on standard error
};

TEST(SqliteOutput, AnErrorIsReportedAndAbandonLeavesTheEarlierFile) {
    // The lambdas below hold this by reference, so it has to be declared before the cases and live
    // as long as they do.
    const std::vector<table_data> tables = league_tables();
    const failure_case cases[] = {
        {"a second row with the same primary key (found when the rows go in, at the latest when the table ends)",
         [&](almanac::output& out) {
             return out.begin_table(tables[0].shape) && out.row(tables[0].rows[0]) && out.row(tables[0].rows[0]) &&
                    out.end_table();
         },
         "UNIQUE constraint failed: teams.id"},
        {"the same in a table of a key of several columns",
         [&](almanac::output& out) {
             // Teams is written first. Then the same game goes in twice, with day 1 and home 1, so
             // the message must name both columns of the key.
             return write_tables(out, {tables[0]}) && out.begin_table(tables[1].shape) && out.row(tables[1].rows[0]) &&
                    out.row(tables[1].rows[0]) && out.end_table();
         },
         "UNIQUE constraint failed: games.day, games.home"},
        {"a table given twice",
         [&](almanac::output& out) {
             return write_tables(out, tables) && out.begin_table(tables[0].shape);
         },
         "table \"teams\" already exists"},
        {"a view on a table that is not there",
         [&](almanac::output& out) {
             // SQLite accepts a view on a missing table and complains only when the view is used.
             // The case passes only if finish also tries the view before the result is put in
             // place.
             const view_shape views[] = {{"v", "", "SELECT * FROM nowhere"}};
             return write_tables(out, tables) && out.finish(views);
         },
         "no such table: main.nowhere"},
        {"a primary key on a column that is not there",
         [&](almanac::output& out) {
             table_shape shape = tables[0].shape;
             shape.primary_key = {"number"};
             return out.begin_table(shape);
         },
         "no such column: number"},
        {"a row with a cell too few",
         [&](almanac::output& out) {
             return out.begin_table(tables[0].shape) && out.row(std::vector<cell>{int_cell(3)});
         },
         "a row of 1 cells for table teams, which has 2 columns"},
    };
    for (const failure_case& c : cases) {
        folder dir;
        const std::string file = dir.at("league.db");
        write_file(file, "an earlier database");
        std::unique_ptr<almanac::output> out = almanac::make_sqlite_output(file);
        ASSERT_NE(out, nullptr);
        testing::internal::CaptureStderr();
        bool ran = c.run(*out);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ran) << c.name;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
        // rfind with position 0 can match only at the start, so this says that the output begins
        // with "almanac: ".
        EXPECT_EQ(err.rfind("almanac: ", 0), 0u) << c.name << ": " << err;
        out->abandon();
        EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"league.db"}) << c.name;
        EXPECT_TRUE(test_support::file_text(file) == "an earlier database") << c.name << ": the earlier file was replaced";
    }
}

// A problem with the path itself is told when the output is made: the maker prints the reason and
// returns null, so no tables are prepared for nothing. The parent folder is not created on the
// user's behalf.
TEST(Outputs, ReportAFolderThatIsNotThere) {
    folder dir;
    testing::internal::CaptureStderr();
    EXPECT_EQ(almanac::make_sqlite_output(dir.at("missing/league.db")), nullptr);
    EXPECT_EQ(almanac::make_csv_output(dir.at("missing/export")), nullptr);
    EXPECT_EQ(almanac::make_csv_output(""), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing/league.db: No such file or directory\n"), std::string::npos) << err;
    EXPECT_NE(err.find("missing/export: No such file or directory\n"), std::string::npos) << err;
    EXPECT_NE(err.find("almanac: \"\" names no file or folder"), std::string::npos) << err;
    // Still empty: neither the folder "missing" nor a temporary name was left behind by the three
    // attempts.
    EXPECT_EQ(names_in(dir.root()), std::set<std::string>{});
}

TEST(CsvOutput, AbandonLeavesNothingBesideAndTheEarlierFolderUntouched) {
    folder dir;
    const std::string target = dir.at("export");
    fs::create_directory(target);
    write_file(target + "/teams.csv", "an earlier export\r\n");
    // Taken before the output exists, so that it shows the folder free of any effect of the
    // export.
    const std::map<std::string, std::string> earlier = snapshot(target);
    {
        std::unique_ptr<almanac::output> out = almanac::make_csv_output(target);
        ASSERT_NE(out, nullptr);
        std::vector<table_data> tables = league_tables();
        ASSERT_TRUE(out->begin_table(tables[0].shape));
        ASSERT_TRUE(out->row(tables[0].rows[0]));
        EXPECT_EQ(names_in(dir.root()).size(), 2u) << "the temporary folder is not beside the final one";
        out->abandon();
        EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"export"});
        out->abandon();
        testing::internal::CaptureStderr();
        // The SQLite test tries row() after abandon(); this one tries finish(), which must not
        // bring back an abandoned export.
        EXPECT_FALSE(out->finish({}));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("after it was abandoned"), std::string::npos);
    }
    {
        // Dropped after its tables without abandon(): the same.
        std::unique_ptr<almanac::output> out = almanac::make_csv_output(target);
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(write_tables(*out, league_tables()));
    }
    EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"export"});
    EXPECT_EQ(snapshot(target), earlier);
}

TEST(CsvOutput, FinishMakesTheFolderWithExactlyTheTables) {
    umask_for_test mask(027);
    folder dir;
    const std::string target = dir.at("export");
    std::unique_ptr<almanac::output> out = almanac::make_csv_output(target);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(write_tables(*out, league_tables()));
    const view_shape views[] = {{"v", "", "SELECT 1"}};  // views are the database's alone
    // The view must be passed over without an error, and the names below show that no v.csv is
    // written for it.
    ASSERT_TRUE(out->finish(views));

    EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"export"});
    EXPECT_EQ(names_in(target), (std::set<std::string>{"games.csv", "teams.csv"}));
    // The exact bytes: a header line, CRLF after each record including the last, and no quotes
    // where a field does not need them.
    EXPECT_EQ(test_support::file_text(target + "/teams.csv"), "id,name\r\n1,Hawks\r\n2,Owls\r\n");
    // Under the mask 027 the folder comes out as 0777 without those bits, 0750, and a file as 0666
    // without them, 0640: the export opens to others just as much as ordinary files would.
    EXPECT_EQ(permissions(target), 0750u);
    EXPECT_EQ(permissions(target + "/games.csv"), 0640u);
}

TEST(CsvOutput, AnErrorIsReportedAndAbandonLeavesTheEarlierFolder) {
    const std::vector<table_data> tables = league_tables();
    // Copies the shape of teams and changes only the name, so that nothing but the name can be the
    // reason for the refusal.
    auto named = [&](const char* name) {
        table_shape shape = tables[0].shape;
        shape.name = name;
        return shape;
    };
    const failure_case cases[] = {
        {"a table name that climbs out of the folder",
         [&](almanac::output& out) { return out.begin_table(named("../teams")); }, "\"../teams\" cannot name a CSV file"},
        {"a table name that hides its file", [&](almanac::output& out) { return out.begin_table(named(".teams")); },
         "\".teams\" cannot name a CSV file"},
        {"a table given twice",
         [&](almanac::output& out) { return write_tables(out, tables) && out.begin_table(tables[0].shape); },
         "table teams given twice"},
        {"a row with a cell too many",
         [&](almanac::output& out) {
             // Three cells for a table of two columns. The expected text stops after "for", so the
             // test does not depend on how the table is named there.
             return out.begin_table(tables[0].shape) &&
                    out.row(std::vector<cell>{int_cell(3), text_cell("Larks"), text_cell("extra")});
         },
         "a row of 3 cells for"},
    };
    for (const failure_case& c : cases) {
        folder dir;
        const std::string target = dir.at("export");
        fs::create_directory(target);
        write_file(target + "/teams.csv", "an earlier export\r\n");
        const std::map<std::string, std::string> earlier = snapshot(target);
        std::unique_ptr<almanac::output> out = almanac::make_csv_output(target);
        ASSERT_NE(out, nullptr);
        testing::internal::CaptureStderr();
        bool ran = c.run(*out);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ran) << c.name;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(err.rfind("almanac: ", 0), 0u) << c.name << ": " << err;
        out->abandon();
        EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"export"}) << c.name;
        EXPECT_EQ(snapshot(target), earlier) << c.name;
    }
}

struct earlier_case {
    const char* name;
    // Only names that the new export writes too, namely teams.csv and games.csv, or none at all.
    // This is what makes a folder count as an earlier export that may be replaced.
    std::vector<std::string> files;  // what the earlier folder holds
};

TEST(CsvOutput, ReexportReplacesAnEarlierExport) {
    const earlier_case cases[] = {
        {"an empty folder", {}},
        {"some of the tables", {"teams.csv"}},
        {"all of the tables", {"teams.csv", "games.csv"}},
    };
    for (const earlier_case& c : cases) {
        folder dir;
        const std::string target = dir.at("export");
        fs::create_directory(target);
        // The old content differs from what the league gives, so the comparisons below fail if an
        // old file is left in place.
        for (const std::string& f : c.files) write_file(target + "/" + f, "old,export\r\n");
        std::unique_ptr<almanac::output> out = almanac::make_csv_output(target);
        ASSERT_NE(out, nullptr);
        testing::internal::CaptureStderr();
        bool written = write_tables(*out, league_tables()) && out->finish({});
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(written) << c.name << ": " << err;
        // Replacing an earlier export is the ordinary case and must say nothing.
        EXPECT_EQ(err, "") << c.name;
        EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"export"}) << c.name;
        EXPECT_EQ(names_in(target), (std::set<std::string>{"games.csv", "teams.csv"})) << c.name;
        EXPECT_EQ(test_support::file_text(target + "/teams.csv"), "id,name\r\n1,Hawks\r\n2,Owls\r\n") << c.name;
        EXPECT_EQ(test_support::file_text(target + "/games.csv"), "day,home,away\r\n1,1,2\r\n2,2,1\r\n") << c.name;
    }
}

struct refused_case {
    const char* name;
    std::function<void(const std::string& target)> make;  // what is at the final name beforehand
    // Starts with the space that follows the path, and ends with the line end, because the whole
    // of standard error is compared.
    const char* why;                                      // the line on standard error after the name
};

TEST(CsvOutput, RefusesATargetThatIsNotAnEarlierExportAndLeavesItAsItWas) {
    // What counts is whether each entry is a file that this export would write itself. A CSV file
    // alone is not enough: pitchers.csv is refused because the league has no such table, and a
    // folder called teams.csv is refused because it is not a file. For a nested file the message
    // names the entry at the top, photos.
    const refused_case cases[] = {
        {"a file of another name",
         [](const std::string& target) {
             fs::create_directory(target);
             write_file(target + "/teams.csv", "old\r\n");
             write_file(target + "/notes.txt", "mine");
         },
         " holds files that are not an earlier export (notes.txt); choose another folder or empty it\n"},
        {"a CSV file of a table this export does not have",
         [](const std::string& target) {
             fs::create_directory(target);
             write_file(target + "/pitchers.csv", "mine");
         },
         " holds files that are not an earlier export (pitchers.csv); choose another folder or empty it\n"},
        {"a subfolder",
         [](const std::string& target) {
             fs::create_directories(target + "/photos");
             write_file(target + "/photos/team.png", "png");
         },
         " holds files that are not an earlier export (photos); choose another folder or empty it\n"},
        {"a subfolder named like a table's file",
         [](const std::string& target) { fs::create_directories(target + "/teams.csv"); },
         " holds files that are not an earlier export (teams.csv); choose another folder or empty it\n"},
        {"a file, not a folder", [](const std::string& target) { write_file(target, "a file"); },
         " is not a folder; choose another folder\n"},
    };
    for (const refused_case& c : cases) {
        folder dir;
        const std::string target = dir.at("export");
        c.make(target);
        const std::map<std::string, std::string> earlier = snapshot(target);
        std::unique_ptr<almanac::output> out = almanac::make_csv_output(target);
        // Making the output still succeeds: which tables it will have is not known yet. The
        // refusal comes from one of the later calls, and the test leaves open which.
        ASSERT_NE(out, nullptr);
        testing::internal::CaptureStderr();
        bool written = write_tables(*out, league_tables()) && out->finish({});
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written) << c.name;
        // Put together at run time because the target lies in a temporary folder whose path
        // differs from run to run.
        std::string line = "almanac: ";
        line += target;
        line += c.why;
        EXPECT_EQ(err, line) << c.name;
        // abandon() was not called and `out` is still alive, so the failing call must itself have
        // removed the temporary folder.
        EXPECT_EQ(names_in(dir.root()), std::set<std::string>{"export"}) << c.name;
        EXPECT_EQ(snapshot(target), earlier) << c.name;
    }
}

// ---- Names in messages ----

TEST(Printable, ControlBytesAndBrokenUtf8AreEscapedAndLettersKept) {
    const struct {
        const char* name;
        // A std::string and not a char pointer, so that a case can hold a NUL; that case gives its
        // length of 3, since the constructor would otherwise stop at the NUL.
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "/home/fan/league.db", "/home/fan/league.db"},
        {"escape sequences and line ends", "a\x1b[2J\nb\rc\td\x7f", "a\\x1b[2J\\x0ab\\x0dc\\x09d\\x7f"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"a backslash, so that an escape cannot be faked", "C:\\x1b", "C:\\\\x1b"},
        {"letters of every length", "Caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8f\x9f", "Caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x8f\x9f"},
        {"a C1 control as UTF-8 and alone", "\xc2\x9b" "1m \x9b" "1m", "\\xc2\\x9b1m \\x9b1m"},
        {"an overlong form and a surrogate", "\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},
        {"a sequence cut at the end", "x\xe6\x97", "x\\xe6\\x97"},
        {"past the last code point", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    // Bytes are escaped one by one as \x and two hex digits, and a backslash is doubled, so an
    // escape in the result is never mistaken for text that was there before. The malformed cases
    // each break a different UTF-8 rule: c0 af spells "/" in two bytes instead of one, ed a0 80 is
    // the surrogate U+D800, and f4 90 80 80 would be U+110000, one past the last code point. A
    // well-formed U+009B is escaped too, being a control character.
    for (const auto& c : cases) EXPECT_EQ(almanac::printable(c.text), c.shown) << c.name;
}

}  // namespace
}  // namespace almanac_tests
