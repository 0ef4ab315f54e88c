// The SQLite floor: a sink per table that keeps 256 rows of values and binds them into one
// multi-row INSERT, the schema the floor makes, and the comparison of two databases.
#include "bench/almanac/sqlite_floor.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/support/clock.h"

namespace almanac_floor {

namespace {

// The number almanac marks its databases with (PRAGMA application_id): "alma".
constexpr int database_mark = 0x616c6d61;

// Quotes a name for SQL by wrapping it in double quotes and doubling each quote inside it: a"b
// becomes "a""b". Table, column and view names go through here, so a name that is also an SQL
// keyword still parses.
void append_identifier(std::string& sql, const std::string& name) {
    sql += '"';
    for (char c : name) {
        sql += c;
        if (c == '"') sql += '"';
    }
    sql += '"';
}

// Gives a parenthesized, comma-separated list such as ("a", "b"), the form that PRIMARY KEY,
// FOREIGN KEY and REFERENCES all take.
void append_identifiers(std::string& sql, const std::vector<std::string>& names) {
    sql += '(';
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) sql += ", ";
        append_identifier(sql, names[i]);
    }
    sql += ')';
}

// Builds one CREATE TABLE statement: the columns first, then the key constraints, because SQLite
// accepts table constraints only after the last column definition. Columns a (integer) and b
// (text) with key a give CREATE TABLE "t" ("a" INTEGER, "b" TEXT, PRIMARY KEY ("a")).
std::string create_table(const table_def& t) {
    // Indexed by the numeric value of a column's type, so the order here must match the order of
    // that enumeration.
    static constexpr const char* types[] = {"INTEGER", "REAL", "TEXT"};
    std::string sql = "CREATE TABLE ";
    append_identifier(sql, t.name);
    sql += " (";
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        if (i > 0) sql += ", ";
        append_identifier(sql, t.columns[i].name);
        sql += ' ';
        sql += types[static_cast<int>(t.columns[i].type)];
    }
    if (!t.primary_key.empty()) {
        sql += ", PRIMARY KEY ";
        append_identifiers(sql, t.primary_key);
    }
    for (const foreign_key_def& k : t.foreign_keys) {
        sql += ", FOREIGN KEY ";
        append_identifiers(sql, k.columns);
        sql += " REFERENCES ";
        append_identifier(sql, k.table);
        sql += ' ';
        append_identifiers(sql, k.references);
    }
    sql += ')';
    // The clause belongs after the closing parenthesis. SQLite refuses it for a table that has no
    // primary key, so such a definition must name one.
    if (t.without_rowid) sql += " WITHOUT ROWID";
    return sql;
}

// INSERT INTO "t" VALUES (?, ...), ... with `rows` rows.
std::string insert_rows(const table_def& t, std::size_t rows) {
    // The first mark is written outside the loop, so a table is taken to have at least one column.
    // Three columns and two rows give VALUES (?,?,?),(?,?,?). No column names are listed, so
    // values must arrive in the order the table declares its columns.
    std::string one = "(?";
    for (std::size_t i = 1; i < t.columns.size(); ++i) one += ",?";
    one += ')';
    std::string sql = "INSERT INTO ";
    append_identifier(sql, t.name);
    sql += " VALUES ";
    for (std::size_t r = 0; r < rows; ++r) {
        if (r > 0) sql += ',';
        sql += one;
    }
    return sql;
}

// ---- One table -------------------------------------------------------------------------------------

// One table's rows, 256 at a time: each value kept as it comes (a text in the sink's own room,
// which keeps it until its INSERT has run, so that SQLite need not copy it first), then all of
// them bound into one prepared INSERT of 256 rows and stepped; the last rows get an INSERT of
// their own number.
class sqlite_sink {
public:
    static constexpr bool database_columns = true;
    static constexpr std::size_t rows_per_insert = 256;

    // Must come before any value is given: it sizes the value slots and the text room once for a
    // whole batch, and both are reused from batch to batch. The statement has a parameter for each
    // slot, so 10 columns make 2560 of them; a table wide enough to pass SQLite's limit on
    // parameters fails here.
    bool open(sqlite3* db, const table_def& t) {
        db_ = db;
        table_ = &t;
        columns_ = t.columns.size();
        // The slots are not resized after this, and next() tells from their number when a batch is
        // full.
        values_.resize(columns_ * rows_per_insert);
        texts_.reset(new char[text_room]);
        const std::string sql = insert_rows(t, rows_per_insert);
        if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &full_, nullptr) !=
            SQLITE_OK)
            return fail("prepare the inserts");
        return true;
    }

    void integer(std::int64_t v) {
        if (value* x = next()) {
            x->kind = value::integer;
            x->i = v;
        }
    }
    // The float read back as a double from its shortest decimal, as almanac gives it.
    void real(float v) {
        // NaN and the infinities have no decimal to read back, so they become NULL, which still
        // fills the column's slot.
        if (!std::isfinite(v)) {
            null();
            return;
        }
        char text[32];
        const char* end = std::to_chars(text, text + sizeof text, v).ptr;
        double shortest = 0;
        std::from_chars(text, end, shortest);
        number(shortest);
    }
    void number(double v) {
        if (!std::isfinite(v)) {
            null();
            return;
        }
        if (value* x = next()) {
            x->kind = value::real;
            x->r = v;
        }
    }
    // Keeps only the pointer and length, without a copy. The characters must stay valid and
    // unchanged until the batch's INSERT has run, which may be up to 256 rows later or as late as
    // finish(). Text that doesn't last that long goes through text(), which copies it first.
    void word(std::string_view w) {
        if (value* x = next()) {
            x->kind = value::text;
            x->t = w.data();
            x->n = w.size();
        }
    }
    // Copies the characters into the sink's room and hands the copy to word(). An empty text still
    // gets a pointer into the room, so it is stored as an empty string and not as NULL.
    void text(std::string_view t) {
        char* at = room(t.size());
        // room() has already recorded the error and put a NULL in this column's slot, so adding
        // another value here would shift the rest of the row.
        if (at == nullptr) return;
        std::memcpy(at, t.data(), t.size());
        word({at, t.size()});
    }
    // Turns the first n bytes of a fixed-width field into UTF-8, one table lookup a byte. The
    // final length isn't known beforehand, so room is taken for the widest case and the unused
    // part is given back at the end.
    void name(const char* field, std::size_t width) {
        const std::size_t n = savefile::field_length(field, width);
        char* start = room(n * sizeof(glyph::utf8));
        if (start == nullptr) return;
        char* p = start;
        const std::array<glyph, 256>& glyphs = cp437_utf8();
        for (std::size_t i = 0; i < n; ++i) {
            const glyph& g = glyphs[static_cast<unsigned char>(field[i])];
            // Copies the whole fixed-size array but advances only by the glyph's own length, so
            // the next glyph overwrites the surplus. The reservation of a full array for each byte
            // is what keeps the last copy inside the room.
            std::memcpy(p, g.utf8, sizeof g.utf8);
            p += g.length;
        }
        // Gives back what the glyphs did not use. This works because nothing else has been taken
        // from the room since start, so the end of this text is again the end of the used part.
        texts_used_ = static_cast<std::size_t>(p - texts_.get());
        word({start, static_cast<std::size_t>(p - start)});
    }
    // Writes two digits a byte, so 8 bytes become 16 characters. No terminating zero is added,
    // since the length travels with the pointer.
    void hex(const unsigned char* bytes, std::size_t n) {
        char* start = room(2 * n);
        if (start == nullptr) return;
        const auto& digits = hex_digits();
        for (std::size_t i = 0; i < n; ++i) std::memcpy(start + 2 * i, digits[bytes[i]].data(), 2);
        word({start, 2 * n});
    }
    void null() {
        if (value* x = next()) x->kind = value::null;
    }
    // Closes a row after its last value. When the batch reaches 256 rows the prepared INSERT runs
    // and the slots and text room start again from empty.
    void end_row() {
        ++rows_;
        ++batch_;
        // Checked against the whole batch: with 3 columns the second row must end at 6 values
        // used. A row with too few or too many values would otherwise move every later value of
        // the batch into a wrong column. The recorded error makes finish() return false.
        if (values_used_ != batch_ * columns_) fail("give as many values as the table has columns", false);
        if (batch_ == rows_per_insert) insert(full_);
    }

    // The last rows in, the statements finalized; false when anything failed.
    bool finish() {
        // A short batch can't use the 256-row statement, whose unfilled parameters would insert
        // rows of NULLs. With 600 rows, two full batches have run and this INSERT takes the
        // remaining 88. After an error the remainder is dropped.
        if (batch_ > 0 && error_.empty()) {
            sqlite3_stmt* last = nullptr;
            const std::string sql = insert_rows(*table_, batch_);
            if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &last, nullptr) != SQLITE_OK)
                fail("prepare the last insert");
            else
                insert(last);
            sqlite3_finalize(last);
        }
        sqlite3_finalize(full_);
        // Cleared so that the destructor's finalize finds a null pointer, which SQLite ignores.
        full_ = nullptr;
        return error_.empty();
    }
    const std::string& error() const { return error_; }
    long long rows() const { return rows_; }

    sqlite_sink() = default;
    sqlite_sink(const sqlite_sink&) = delete;
    sqlite_sink& operator=(const sqlite_sink&) = delete;
    // Covers a sink destroyed without finish(), as when fill() returns early. The statement has to
    // be gone before the database is closed, or sqlite3_close refuses.
    ~sqlite_sink() { sqlite3_finalize(full_); }

private:
    // One slot of the batch. The kind decides which of the other members is read: i for an
    // integer, r for a real, t and n for a text. Slots are reused without being cleared, so
    // members that don't belong to the kind may hold values of an earlier batch.
    struct value {
        enum kind_type : unsigned char { null, integer, real, text } kind = null;
        std::int64_t i = 0;
        double r = 0;
        const char* t = nullptr;
        std::size_t n = 0;
    };
    // Room for the texts of 256 rows: a row's texts (names, hex and figures) take a few hundred
    // bytes at most.
    static constexpr std::size_t text_room = rows_per_insert * 2048;

    // Hands out the slots in order, row after row. When all of them are taken it records an error
    // and returns null, and the callers then drop the value.
    value* next() {
        if (values_used_ == values_.size()) {
            fail("give as many values as the table has columns", false);
            return nullptr;
        }
        return &values_[values_used_++];
    }
    // Takes bytes from the front of the unused room, which is 256 * 2048 = 524288 bytes for a
    // batch. The buffer doesn't grow or move, because slots already filled point into it.
    char* room(std::size_t bytes) {
        // Written as a subtraction because texts_used_ stays within text_room, so it can't wrap,
        // while adding a huge size to texts_used_ could.
        if (text_room - texts_used_ < bytes) {
            fail("keep the texts of 256 rows", false);
            // Fills the column's slot all the same, so the row keeps its count of values and the
            // error reported is the one about room.
            null();
            return nullptr;
        }
        char* at = texts_.get() + texts_used_;
        texts_used_ += bytes;
        return at;
    }
    // What failed, with SQLite's reason where it was SQLite's.
    bool fail(const char* doing, bool of_sqlite = true) {
        if (error_.empty()) {
            error_ = "cannot " + std::string(doing) + " of " + table_->name;
            if (of_sqlite) error_ += std::string(": ") + sqlite3_errmsg(db_);
        }
        return false;
    }
    // Binds the used slots, runs the statement and empties the batch. It serves both the 256-row
    // statement and the shorter last one, so the statement must have exactly values_used_
    // parameters.
    void insert(sqlite3_stmt* s) {
        int rc = SQLITE_OK;
        for (std::size_t k = 0; k < values_used_ && rc == SQLITE_OK; ++k) {
            const value& v = values_[k];
            // SQLite numbers parameters from 1, left to right through the rows. With 3 columns the
            // first value of the second row is k = 3 and goes to parameter 4.
            const int at = static_cast<int>(k) + 1;
            switch (v.kind) {
            case value::null: rc = sqlite3_bind_null(s, at); break;
            case value::integer: rc = sqlite3_bind_int64(s, at, v.i); break;
            case value::real: rc = sqlite3_bind_double(s, at, v.r); break;
            // SQLITE_STATIC tells SQLite to use the characters where they lie, without copying.
            // They must stay put until the step is done, which is why the text room is emptied
            // only after it.
            case value::text: rc = sqlite3_bind_text64(s, at, v.t, v.n, SQLITE_STATIC, SQLITE_UTF8); break;
            }
        }
        // A failed bind leaves rc set and skips the step. The message is fetched before the reset
        // below, while it still belongs to this failure.
        if (rc != SQLITE_OK || sqlite3_step(s) != SQLITE_DONE) fail("insert the rows");
        // Makes the statement ready to be bound again, since SQLite refuses new bindings on one
        // that has been stepped and not reset. The old bindings remain but are replaced before the
        // next step.
        sqlite3_reset(s);
        values_used_ = 0;
        texts_used_ = 0;
        batch_ = 0;
    }

    sqlite3* db_ = nullptr;
    const table_def* table_ = nullptr;
    std::size_t columns_ = 0;
    sqlite3_stmt* full_ = nullptr;
    std::vector<value> values_;
    std::size_t values_used_ = 0;
    std::unique_ptr<char[]> texts_;
    std::size_t texts_used_ = 0;
    std::size_t batch_ = 0;
    long long rows_ = 0;
    std::string error_;
};

// Runs SQL whose rows are not wanted. An error already in place is kept; otherwise the first 60
// characters of the statement go before SQLite's reason, enough to tell which one failed.
bool exec(sqlite3* db, const std::string& sql, std::string& error) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (error.empty()) error = sql.substr(0, 60) + ": " + sqlite3_errmsg(db);
    return false;
}

// The floor's writing, between the open and the close.
bool fill(sqlite3* db, const std::string& basesave, const league_rules& rules, floor_run& f) {
    std::string& error = f.error;
    // These run before the transaction and before the first table: the page size can only be
    // chosen while the database is empty, and the journal and sync modes can't be changed inside a
    // transaction. A negative cache size counts KiB, so -131072 is 128 MiB.
    if (!exec(db,
              "PRAGMA page_size=16384; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE; "
              "PRAGMA cache_size=-131072; PRAGMA application_id=" +
                  std::to_string(database_mark),
              error) ||
        !exec(db, "BEGIN", error))
        return false;
    for (const table_def& t : tables())
        if (!t.database_view && !exec(db, create_table(t), error)) return false;
    // Owns the sinks, while the array of plain pointers below is what the passes take. Entries for
    // views stay null in both. The sinks are destroyed when fill() returns, so their statements
    // are finalized before the caller closes the database.
    std::unique_ptr<sqlite_sink> owned[table_count];
    sqlite_sink* sinks[table_count] = {};
    for (int i = 0; i < table_count; ++i) {
        if (tables()[static_cast<std::size_t>(i)].database_view) continue;  // made below, of the tables
        owned[i] = std::make_unique<sqlite_sink>();
        sinks[i] = owned[i].get();
        if (!sinks[i]->open(db, tables()[static_cast<std::size_t>(i)])) {
            error = sinks[i]->error();
            return false;
        }
    }
    // Each table's rows in its key's order: last season's players before this season's.
    constexpr int key_order_seasons[2] = {1, 0};
    const league_files files(basesave);
    const player_files batters = open_player_files(basesave, savefile::family::batters);
    const player_files pitchers = open_player_files(basesave, savefile::family::pitchers);
    // The passes run in this order and the first that fails stops the rest. The result is kept
    // instead of returned at once, so that the sinks are still finished and an error of theirs can
    // be reported first.
    const bool read = small_tables(files, sinks) && games_pass(files[savefile::file_id::boxscore], rules.game_types, sinks) &&
                      players_pass<batter_file_record>(batters, rules, key_order_seasons, sinks) &&
                      players_pass<pitcher_file_record>(pitchers, rules, key_order_seasons, sinks);
    player_teams_rows(rules, key_order_seasons, *sinks[player_teams_table]);
    // Every sink is finished even after one has failed, but only the first error is kept. The row
    // count is of rows ended in the sinks, so it is meaningful only when the fill succeeds.
    for (sqlite_sink* s : sinks) {
        if (s == nullptr) continue;
        if (!s->finish() && error.empty()) error = s->error();
        f.rows += s->rows();
    }
    // Used only when no sink has a more exact error to give.
    if (!read && error.empty()) error = "a save file could not be read";
    if (!error.empty()) return false;
    for (const view_def& v : views()) {
        // The name is quoted, but the select is SQL already and goes in as it stands.
        std::string sql = "CREATE VIEW ";
        append_identifier(sql, v.name);
        sql += " AS ";
        sql += v.select;
        if (!exec(db, sql, error)) return false;
    }
    // The check's rows (the keys a damaged file breaks) are read to the end, as almanac reads them.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA foreign_key_check", -1, &check, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        }
    sqlite3_finalize(check);
    // One test covers both a failed prepare and a failed step, since rc holds the code of
    // whichever came last. Rows that break a foreign key are not an error here: the loop passes
    // over them and still ends in SQLITE_DONE.
    if (rc != SQLITE_DONE) {
        error = std::string("PRAGMA foreign_key_check: ") + sqlite3_errmsg(db);
        return false;
    }
    return exec(db, "COMMIT", error);
}

// ---- Comparing --------------------------------------------------------------------------------------

struct connection {
    sqlite3* db = nullptr;
    explicit connection(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when the open fails, and it must be closed
            // too. Clearing db then marks the failure and keeps the destructor from closing it
            // twice.
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~connection() { sqlite3_close(db); }
    connection(const connection&) = delete;
    connection& operator=(const connection&) = delete;
};

// Owns a prepared statement. A null database or SQL that doesn't prepare leaves s null, so users
// test it before stepping. It must be destroyed before its connection, which declaring it later in
// a scope ensures.
struct statement {
    sqlite3_stmt* s = nullptr;
    statement(sqlite3* db, const std::string& sql) {
        if (db != nullptr) sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
    }
    ~statement() { sqlite3_finalize(s); }
    statement(const statement&) = delete;
    statement& operator=(const statement&) = delete;
};

// Takes the length from SQLite, so a zero byte inside a text doesn't cut it short. The text is
// fetched before its size, so the size is that of the text form even for a number. NULL gives an
// empty string.
std::string column_text(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t != nullptr ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                        : std::string();
}

// Every row of a query, each value as its storage class and its bytes, as lines.
std::vector<std::string> all_rows(sqlite3* db, const std::string& sql) {
    std::vector<std::string> rows;
    statement q(db, sql);
    while (q.s != nullptr && sqlite3_step(q.s) == SQLITE_ROW) {
        std::string row;
        // An integer 7 followed by the text ab gives 1:7|3:ab|. The storage class in front keeps
        // NULL (5:|) apart from an empty text (3:|).
        for (int c = 0; c < sqlite3_column_count(q.s); ++c) row += std::to_string(sqlite3_column_type(q.s, c)) + ':' + column_text(q.s, c) + '|';
        rows.push_back(row);
    }
    return rows;
}

// A value as the comparison reports it.
std::string described(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL: return "NULL";
    case SQLITE_INTEGER: return "INTEGER " + std::to_string(sqlite3_column_int64(s, column));
    case SQLITE_FLOAT: {
        char text[32];
        const double v = sqlite3_column_double(s, column);
        // The shortest decimal that reads back as the same double, so two reals that differ in
        // their last bit are also reported as different text.
        return "REAL " + std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
    }
    case SQLITE_TEXT: return "TEXT '" + column_text(s, column) + "'";
    default: return "BLOB of " + std::to_string(sqlite3_column_bytes(s, column)) + " bytes";
    }
}

// Strict equality: the storage class must match first, so the integer 1 and the real 1.0 differ
// although SQL would call them equal.
bool same_value(sqlite3_stmt* a, sqlite3_stmt* b, int column) {
    const int type = sqlite3_column_type(a, column);
    if (type != sqlite3_column_type(b, column)) return false;
    switch (type) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_column_int64(a, column) == sqlite3_column_int64(b, column);
    case SQLITE_FLOAT: {
        const double x = sqlite3_column_double(a, column), y = sqlite3_column_double(b, column);
        // Compares the bits, not the numbers, so 0.0 and -0.0 count as different.
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default: {
        const int n = sqlite3_column_bytes(a, column);
        const void* x = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(a, column)) : sqlite3_column_blob(a, column);
        const void* y = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(b, column)) : sqlite3_column_blob(b, column);
        // The lengths are compared first, so memcmp stays within both values. The test for n == 0
        // is needed because SQLite returns a null pointer for an empty blob.
        return n == sqlite3_column_bytes(b, column) && (n == 0 || std::memcmp(x, y, static_cast<std::size_t>(n)) == 0);
    }
    }
}

// The rows of a table or view in both databases, in the order of its key (of every column, for a
// view or a table without one), compared value by value.
std::string compare_rows(sqlite3* a, sqlite3* b, const std::string& name, const std::string& order) {
    std::string sql = "SELECT * FROM ";
    append_identifier(sql, name);
    sql += " ORDER BY " + order;
    statement x(a, sql), y(b, sql);
    if (x.s == nullptr || y.s == nullptr) return name + ": the rows could not be read";
    for (long long row = 1;; ++row) {
        const int rx = sqlite3_step(x.s), ry = sqlite3_step(y.s);
        // One side has ended or failed before the other. Rows are counted from 1, so if the third
        // step finds a row on one side only, the other side has row - 1 = 2 rows.
        if (rx != ry) {
            if (rx == SQLITE_ROW && ry == SQLITE_DONE) return name + ": the floor has " + std::to_string(row - 1) + " rows, almanac more";
            if (rx == SQLITE_DONE && ry == SQLITE_ROW) return name + ": almanac has " + std::to_string(row - 1) + " rows, the floor more";
            return name + ": the rows could not be read";
        }
        if (rx == SQLITE_DONE) return "";
        // Both sides returned the same code, but it is neither a row nor the end, so both failed
        // alike; without this test that would be taken for a row.
        if (rx != SQLITE_ROW) return name + ": the rows could not be read";
        for (int c = 0; c < sqlite3_column_count(x.s); ++c)
            if (!same_value(x.s, y.s, c))
                return name + " row " + std::to_string(row) + " (in the order of " + order + ") column " +
                       sqlite3_column_name(x.s, c) + ": almanac " + described(x.s, c) + ", the floor " + described(y.s, c);
    }
}

}  // namespace

floor_run sqlite_floor(const std::string& basesave, const std::string& file) {
    floor_run f;
    const league_rules& rules = league_rules_of(basesave);  // loaded before the timing
    const double cpu_start = bench_support::process_cpu_seconds();
    const double start = bench_support::wall_seconds();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the handle is closed. The
        // close is needed even though the open failed.
        f.error = file + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return f;
    }
    const bool filled = fill(db, basesave, rules, f);
    // The close comes before the sync so that the sync covers all that SQLite has written. It
    // succeeds only if no statement is left open, which holds because fill() has destroyed its
    // sinks and finalized its check.
    const bool closed = sqlite3_close(db) == SQLITE_OK;
    // With synchronous off SQLite has not synced anything itself. A fresh read-only descriptor
    // will do, because fsync works on the file and not on what was written through that
    // descriptor.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    f.seconds = bench_support::wall_seconds() - start;
    f.cpu_seconds = bench_support::process_cpu_seconds() - cpu_start;
    // Set only when the fill succeeded, so that an error from fill() is not overwritten by a later
    // one.
    if (filled && !closed) f.error = file + ": the database could not be closed";
    if (filled && closed && !synced) f.error = file + ": " + std::strerror(errno);
    f.ok = filled && closed && synced;
    struct stat st {};
    // Taken after the clocks are read, so it isn't timed. The size is recorded for a failed run
    // too, if the file exists.
    if (::stat(file.c_str(), &st) == 0) f.bytes = static_cast<long long>(st.st_size);
    return f;
}

// Goes from the coarse to the fine: the lists of tables and views, the application id, then for
// each object its columns and after them its rows. Each step relies on the one before, as the row
// comparison needs equal columns, and the first difference ends the work.
std::string compare_databases(const std::string& almanac, const std::string& floor) {
    const connection a(almanac), b(floor);
    if (a.db == nullptr) return almanac + " could not be opened";
    if (b.db == nullptr) return floor + " could not be opened";
    const char* objects =
        "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite_%' ORDER BY type, name";
    const std::vector<std::string> names = all_rows(a.db, objects);
    if (names.empty()) return almanac + " holds no tables";
    if (names != all_rows(b.db, objects)) return "the databases hold different tables or views";
    if (all_rows(a.db, "PRAGMA application_id") != all_rows(b.db, "PRAGMA application_id")) return "the application ids differ";
    statement list(a.db, objects);
    while (list.s != nullptr && sqlite3_step(list.s) == SQLITE_ROW) {
        const bool view = column_text(list.s, 0) == "view";
        const std::string name = column_text(list.s, 1);
        // Only the name, declared type and place in the key are compared. Other properties, such
        // as NOT NULL or a default, don't make a difference here.
        std::string info = "SELECT name, type, pk FROM pragma_table_info(";
        info += '\'' + name + '\'';  // the export's names hold no quotes
        info += ')';
        if (all_rows(a.db, info) != all_rows(b.db, info)) return name + ": the columns (names, types or keys) differ";
        // The key's columns in their order in it, or every column.
        std::string order;
        // pk is a column's place in the key counted from 1, or 0 outside it, so sorting by it
        // yields the key's own order. For columns a, b, c with key (c, a) the rows come as b, c,
        // a, and order becomes "c", "a".
        statement columns(a.db, "SELECT name, pk, cid FROM pragma_table_info('" + name + "') ORDER BY pk, cid");
        std::string every;
        while (columns.s != nullptr && sqlite3_step(columns.s) == SQLITE_ROW) {
            std::string quoted;
            append_identifier(quoted, column_text(columns.s, 0));
            every += (every.empty() ? "" : ", ") + quoted;
            if (!view && sqlite3_column_int(columns.s, 1) > 0) order += (order.empty() ? "" : ", ") + quoted;
        }
        // Without a key the rows are sorted by every column, so that repeated rows line up on both
        // sides whichever of them comes first.
        const std::string difference = compare_rows(a.db, b.db, name, order.empty() ? every : order);
        if (!difference.empty()) return difference;
    }
    return "";
}

}  // namespace almanac_floor
