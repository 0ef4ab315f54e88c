// The SQLite output: one database written under a hidden temporary name beside the final one, in
// one transaction, then put in place once it is complete and on disk. Rows only go in through
// bound parameters of one prepared INSERT per table; the SQL text is built from the shapes alone
// (names the reader chose, quoted as identifiers), never from data.
//
// As the temporary database is thrown away on any failure, it is written without a journal and
// without syncs; the one fsync comes at the end. Where nothing is at the final name, not even a
// journal or write-ahead log of an earlier database, the temporary is renamed there. Anywhere
// else a rename would be wrong: SQLite would play an earlier database's journal or log into the
// new file, and a program holding the earlier one open would go on writing to it. So an earlier
// database is replaced through SQLite's backup, which takes the database's own locks, deals with
// its journal or log first and copies the new pages in as one transaction.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "almanac/messages.h"
#include "almanac/output.h"
#include "almanac/target.h"

namespace almanac {

namespace {

// SQLite's message for the last failure on `db`, with the system's reason where there was one
// ("unable to open database file (Too many open files)").
std::string sqlite_reason(sqlite3* db) {
    if (db == nullptr) return "out of memory";
    std::string why = sqlite3_errmsg(db);
    // Only a failure of the file system has one; otherwise the number is of an earlier call.
    const int code = sqlite3_errcode(db) & 0xff;
    const bool of_the_system = code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_FULL ||
                               code == SQLITE_PERM || code == SQLITE_READONLY || code == SQLITE_NOLFS;
    const int system = of_the_system ? sqlite3_system_errno(db) : 0;
    if (system != 0) {
        why += " (";
        why += std::strerror(system);
        why += ')';
    }
    return why;
}

// A name in SQL: double quotes, with any double quote in it doubled.
void append_identifier(std::string& sql, const std::string& name) {
    sql += '"';
    for (char c : name) {
        sql += c;
        if (c == '"') sql += '"';
    }
    sql += '"';
}

void append_identifiers(std::string& sql, const std::vector<std::string>& names) {
    sql += '(';
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) sql += ", ";
        append_identifier(sql, names[i]);
    }
    sql += ')';
}

// The page size of a new database.
constexpr int export_page_size = 32768;

// Rows of one INSERT: as many as SQLite's limit on bound values allows, up to this.
constexpr std::size_t batch_rows = 256;

// "INSERT INTO "table" VALUES (?, ?), (?, ?)": `rows` rows of `columns` values.
std::string insert_sql(const std::string& table, std::size_t columns, std::size_t rows) {
    std::string sql = "INSERT INTO ";
    append_identifier(sql, table);
    sql += " VALUES ";
    std::string row = "(";
    for (std::size_t i = 0; i < columns; ++i) row += i > 0 ? ", ?" : "?";
    row += ')';
    sql.reserve(sql.size() + rows * (row.size() + 2));
    for (std::size_t r = 0; r < rows; ++r) {
        if (r > 0) sql += ", ";
        sql += row;
    }
    return sql;
}

// Whether the table's primary key is one integer column, which a rowid table keeps as its rowid.
bool single_integer_key(const table_shape& shape) {
    if (shape.primary_key.empty()) return true;  // no key: a rowid table
    if (shape.primary_key.size() != 1) return false;
    for (const column& c : shape.columns)
        if (c.name == shape.primary_key[0]) return c.type == column_type::integer;
    return false;
}

const char* sql_type(column_type type) {
    switch (type) {
    case column_type::integer:
        return "INTEGER";
    case column_type::real:
        return "REAL";
    case column_type::text:
        return "TEXT";
    }
    return "";
}

// How long replacing an earlier database waits for a program that is reading it.
constexpr int replace_wait_ms = 10000;

// The first 100 bytes of an SQLite database: the header.
constexpr std::size_t header_size = 100;
constexpr char header_magic[] = "SQLite format 3";  // with its NUL, the header's first 16 bytes

// Reads the header of the regular file at `path` into `header`; the bytes read, or -1 with errno
// set. Never follows a symbolic link and never waits on a pipe.
long read_header(const std::string& path, unsigned char (&header)[header_size]) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    const ssize_t n = ::pread(fd, header, header_size, 0);
    const int error = errno;
    ::close(fd);
    errno = error;
    return n;
}

std::uint32_t big_endian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

bool is_database(const unsigned char (&header)[header_size], long size) {
    return size == static_cast<long>(header_size) && std::memcmp(header, header_magic, sizeof header_magic) == 0;
}

// The page size of the database at `path` when it is in write-ahead-log mode (its header's read
// and write versions 2), else 0.
int log_page_size(const std::string& path) {
    unsigned char header[header_size];
    const long n = read_header(path, header);
    if (!is_database(header, n) || header[18] != 2 || header[19] != 2) return 0;
    const std::uint32_t size = big_endian(header + 16, 2);
    return size == 1 ? 65536 : static_cast<int>(size);
}

class sqlite_output final : public output {
public:
    sqlite_output(target_path target, std::unique_ptr<temporary> temp, sqlite3* db)
        : target_(std::move(target)), temp_(std::move(temp)), db_(db) {}
    ~sqlite_output() override {
        if (state_ != finished) abandon();
    }

    bool add_row(int table, std::span<const cell> cells) override;
    bool end_table(int table) override;
    bool keeps_rows(int table) const override {
        return table < 0 || table >= static_cast<int>(tables_.size()) || !tables_[static_cast<std::size_t>(table)].view;
    }
    bool complete(std::span<const view_shape> views) override;
    bool install() override;
    // A database replaced through SQLite cannot be put back: it is the output installed last.
    void undo() override {}
    bool commit() override;
    void abandon() override;

    // The settings and the transaction the whole export is written in; `page_size` 0 for the
    // export's own.
    bool start(int page_size);

protected:
    bool open_table(int number, const table_shape& shape) override;

private:
    // A value of a row that waits to be inserted: a text as its place among the table's waiting
    // texts, as the row's own texts are gone once add_row returns.
    struct waiting_value {
        cell::kind_type kind = cell::null;
        std::int64_t i = 0;
        double r = 0.0;
        std::size_t offset = 0, size = 0;
    };
    // A table made in the database while it takes rows: the rows wait until there are enough for
    // one INSERT of many rows (`batch`, prepared once), which costs SQLite far less per row.
    struct open_one {
        std::string name;
        std::size_t columns = 0;
        bool open = true;
        bool view = false;  // the rows of a view, which the database makes itself: not kept
        sqlite3_stmt* batch = nullptr;
        std::size_t batch_rows = 0;
        std::vector<waiting_value> waiting;
        std::string texts;
        std::vector<std::string> primary_key;
        std::vector<foreign_key> keys;
    };
    enum step { writing, completed, installed, finished, abandoned };

    bool usable(const char* call, step needed);
    // One line on standard error: what failed, and SQLite's own message.
    bool report(const std::string& doing);
    bool exec(const std::string& sql, const std::string& doing);
    bool report_broken_keys();
    // Inserts the waiting rows of `table`; false after a failure, which it has reported.
    bool insert_waiting(open_one& table);
    const std::vector<std::string>& primary_key_of(const std::string& table) const;
    bool close_and_sync();
    // The new database into the earlier one at the final name, through SQLite.
    bool copy_over();
    void finalize_all();

    target_path target_;
    std::unique_ptr<temporary> temp_;
    sqlite3* db_;
    step state_ = writing;
    bool synced_ = true;  // the folder's entry of the database in place is durable
    std::vector<open_one> tables_;  // the tables made, in order (also for the order of messages)
    std::vector<std::string> names_;  // of the tables and views made
};

bool sqlite_output::report(const std::string& doing) {
    std::fprintf(stderr, "almanac: cannot %s in %s: %s\n", doing.c_str(), printable(target_.final_name).c_str(),
                 db_ != nullptr ? sqlite_reason(db_).c_str() : "the database is closed");
    return false;
}

bool sqlite_output::exec(const std::string& sql, const std::string& doing) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    return report(doing);
}

bool sqlite_output::usable(const char* call, step needed) {
    if (state_ == needed) return true;
    const char* said = state_ == abandoned ? "abandoned" : state_ == writing ? "still being written" : "completed";
    std::fprintf(stderr, "almanac: %s on the SQLite output of %s after it was %s\n", call, printable(target_.final_name).c_str(),
                 said);
    return false;
}

bool sqlite_output::start(int page_size) {
    // A double-quoted name that matches no column would otherwise be taken for a string, and a
    // misspelt key column would become a constant instead of an error.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // An earlier database in write-ahead-log mode only takes pages of its own size; otherwise
    // pages larger than SQLite's 4 KiB make the export quicker (measured on a league of 100,000
    // games: 32 KiB the quickest, by some 10%).
    if (!exec("PRAGMA page_size=" + std::to_string(page_size != 0 ? page_size : export_page_size), "set the page size")) return false;
    // Nothing of the temporary file is worth keeping after a crash, so no journal and no syncs;
    // foreign keys are declared for the schema's readers but not enforced, since a damaged save
    // file may well name a team or player that is not there, and such rows are kept. The mark in
    // the header tells a later run that the file is almanac's to replace.
    return exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA foreign_keys=OFF; "
                "PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=-131072; PRAGMA application_id=" +
                    std::to_string(database_mark),
                "set up the database") &&
           exec("BEGIN", "begin the transaction");
}

bool sqlite_output::open_table(int number, const table_shape& shape) {
    if (!usable("add_table", writing)) return false;
    if (number != static_cast<int>(tables_.size())) {
        std::fprintf(stderr, "almanac: table %s added as number %d after %zu tables\n", shape.name.c_str(), number,
                     tables_.size());
        return false;
    }
    if (shape.database_view) {
        open_one view;
        view.name = shape.name;
        view.columns = shape.columns.size();
        view.view = true;
        tables_.push_back(std::move(view));
        return true;
    }
    std::string create = "CREATE TABLE ";
    append_identifier(create, shape.name);
    create += " (";
    for (std::size_t i = 0; i < shape.columns.size(); ++i) {
        if (i > 0) create += ", ";
        append_identifier(create, shape.columns[i].name);
        create += ' ';
        create += sql_type(shape.columns[i].type);
    }
    if (!shape.primary_key.empty()) {
        create += ", PRIMARY KEY ";
        append_identifiers(create, shape.primary_key);
    }
    for (const foreign_key& key : shape.foreign_keys) {
        create += ", FOREIGN KEY ";
        append_identifiers(create, key.columns);
        create += " REFERENCES ";
        append_identifier(create, key.table);
        // Without columns the key refers to the other table's primary key.
        if (!key.references.empty()) {
            create += ' ';
            append_identifiers(create, key.references);
        }
    }
    create += ')';
    // A key of several columns (the file position: game, side and line; season, league and
    // record) is then the table's one b-tree, instead of a rowid table beside an index of it.
    if (!single_integer_key(shape)) create += " WITHOUT ROWID";
    std::string doing = "create table ";
    doing += shape.name;
    if (!exec(create, doing)) return false;

    open_one table;
    table.name = shape.name;
    table.columns = shape.columns.size();
    table.primary_key = shape.primary_key;
    table.keys = shape.foreign_keys;
    const int most_values = sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    table.batch_rows = std::max<std::size_t>(1, std::min(batch_rows, static_cast<std::size_t>(most_values) / table.columns));
    const std::string insert = insert_sql(shape.name, table.columns, table.batch_rows);
    if (sqlite3_prepare_v3(db_, insert.c_str(), static_cast<int>(insert.size()), SQLITE_PREPARE_PERSISTENT, &table.batch,
                           nullptr) != SQLITE_OK) {
        std::string preparing = "prepare the rows of table ";
        preparing += shape.name;
        return report(preparing);
    }
    table.waiting.reserve(table.batch_rows * table.columns);
    tables_.push_back(std::move(table));
    names_.push_back(shape.name);
    return true;
}

bool sqlite_output::add_row(int number, std::span<const cell> cells) {
    if (!usable("row", writing)) return false;
    if (number < 0 || number >= static_cast<int>(tables_.size()) || !tables_[static_cast<std::size_t>(number)].open) {
        std::fprintf(stderr, "almanac: a row given outside a table\n");
        return false;
    }
    open_one& table = tables_[static_cast<std::size_t>(number)];
    if (cells.size() != table.columns) {
        std::fprintf(stderr, "almanac: a row of %zu cells for table %s, which has %zu columns\n", cells.size(),
                     table.name.c_str(), table.columns);
        return false;
    }
    if (table.view) return true;
    for (const cell& c : cells) {
        waiting_value v;
        v.kind = c.kind;
        switch (c.kind) {
        case cell::null: break;
        case cell::integer: v.i = c.i; break;
        case cell::real:
            if (std::isfinite(c.r)) v.r = c.r;
            else v.kind = cell::null;
            break;
        case cell::single:
            if (std::isfinite(c.f)) {
                v.kind = cell::real;
                v.r = shortest_double(c.f);
            } else {
                v.kind = cell::null;
            }
            break;
        case cell::text:
            v.offset = table.texts.size();
            v.size = c.t.size();
            table.texts.append(c.t);
            break;
        }
        table.waiting.push_back(v);
    }
    return table.waiting.size() < table.batch_rows * table.columns || insert_waiting(table);
}

bool sqlite_output::insert_waiting(open_one& table) {
    const std::size_t rows = table.waiting.size() / table.columns;
    if (rows == 0) return true;
    sqlite3_stmt* insert = table.batch;
    if (rows != table.batch_rows) {
        // The last rows of a table, fewer than a batch: an INSERT of their own.
        const std::string sql = insert_sql(table.name, table.columns, rows);
        insert = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &insert, nullptr) != SQLITE_OK)
            return report("prepare the rows of table " + table.name);
    }
    int rc = SQLITE_OK;
    for (std::size_t k = 0; k < table.waiting.size() && rc == SQLITE_OK; ++k) {
        const waiting_value& v = table.waiting[k];
        const int index = static_cast<int>(k) + 1;
        switch (v.kind) {
        case cell::integer: rc = sqlite3_bind_int64(insert, index, v.i); break;
        case cell::real: rc = sqlite3_bind_double(insert, index, v.r); break;
        case cell::text:
            // The texts stay where they are until the statement has run, so SQLite need not copy them.
            rc = sqlite3_bind_text64(insert, index, table.texts.data() + v.offset, v.size, SQLITE_STATIC, SQLITE_UTF8);
            break;
        default: rc = sqlite3_bind_null(insert, index); break;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(insert);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) report("add the rows of table " + table.name);
    if (insert == table.batch) sqlite3_reset(insert);
    else sqlite3_finalize(insert);
    table.waiting.clear();
    table.texts.clear();
    return ok;
}

bool sqlite_output::end_table(int number) {
    if (!usable("end_table", writing)) return false;
    if (number < 0 || number >= static_cast<int>(tables_.size()) || !tables_[static_cast<std::size_t>(number)].open) {
        std::fprintf(stderr, "almanac: end_table without a table\n");
        return false;
    }
    open_one& table = tables_[static_cast<std::size_t>(number)];
    const bool inserted = insert_waiting(table);
    sqlite3_finalize(table.batch);
    table.batch = nullptr;
    table.open = false;
    return inserted;
}

void sqlite_output::finalize_all() {
    for (open_one& table : tables_) {
        if (table.batch != nullptr) sqlite3_finalize(table.batch);
        table.batch = nullptr;
    }
}

// After the commit, so the rows are in whatever the check says: one line per table and table it
// names whose keys name rows that are not there. Only the keys that a damaged file can break are
// looked at; a row with several broken keys into one table counts once.
bool sqlite_output::report_broken_keys() {
    for (const open_one& table : tables_) {
        std::vector<std::string> parents;
        for (const foreign_key& key : table.keys)
            if (!key.holds_by_construction && std::find(parents.begin(), parents.end(), key.table) == parents.end())
                parents.push_back(key.table);
        for (const std::string& parent : parents) {
            std::string sql = "SELECT count(*) FROM ";
            append_identifier(sql, table.name);
            sql += " AS c WHERE ";
            bool first = true;
            for (const foreign_key& key : table.keys) {
                if (key.holds_by_construction || key.table != parent) continue;
                const std::vector<std::string>& named = key.references.empty() ? primary_key_of(parent) : key.references;
                if (!first) sql += " OR ";
                first = false;
                // As SQLite's own check: a key with a null in it names nothing.
                sql += '(';
                for (const std::string& c : key.columns) {
                    sql += "c.";
                    append_identifier(sql, c);
                    sql += " IS NOT NULL AND ";
                }
                sql += "NOT EXISTS (SELECT 1 FROM ";
                append_identifier(sql, parent);
                sql += " AS p WHERE ";
                for (std::size_t k = 0; k < key.columns.size() && k < named.size(); ++k) {
                    if (k > 0) sql += " AND ";
                    sql += "p.";
                    append_identifier(sql, named[k]);
                    sql += " = c.";
                    append_identifier(sql, key.columns[k]);
                }
                sql += "))";
            }
            sqlite3_stmt* count = nullptr;
            if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &count, nullptr) != SQLITE_OK ||
                sqlite3_step(count) != SQLITE_ROW) {
                sqlite3_finalize(count);
                return report("check the foreign keys");
            }
            const std::int64_t rows = sqlite3_column_int64(count, 0);
            sqlite3_finalize(count);
            if (rows == 0) continue;
            std::fprintf(stderr,
                         "almanac: %lld %s of %s %s a row of %s that is not there (key broken by a damaged "
                         "file); the %s kept.\n",
                         static_cast<long long>(rows), rows == 1 ? "row" : "rows", table.name.c_str(), rows == 1 ? "names" : "name",
                         parent.c_str(), rows == 1 ? "row is" : "rows are");
        }
    }
    return true;
}

const std::vector<std::string>& sqlite_output::primary_key_of(const std::string& table) const {
    static const std::vector<std::string> none;
    for (const open_one& t : tables_)
        if (t.name == table) return t.primary_key;
    return none;
}

bool sqlite_output::close_and_sync() {
    if (sqlite3_close(db_) != SQLITE_OK) return report("close the database");
    db_ = nullptr;
    const int fd = ::open(temp_->path().c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int sync_error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        std::fprintf(stderr, "almanac: cannot sync %s: %s\n", printable(temp_->path()).c_str(), std::strerror(sync_error));
        return false;
    }
    return true;
}

bool sqlite_output::complete(std::span<const view_shape> views) {
    if (!usable("complete", writing)) return false;
    for (std::size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].open && !end_table(static_cast<int>(i))) return false;
    for (const view_shape& view : views) {
        std::string create = "CREATE VIEW ";
        append_identifier(create, view.name);
        create += " AS ";
        create += view.select;
        std::string doing = "create view ";
        doing += view.name;
        if (!exec(create, doing)) return false;
        // SQLite takes a view on tables or columns that are not there and fails only when it is
        // used; compiling a query on it finds that now, while the export can still be dropped.
        std::string use = "SELECT * FROM ";
        append_identifier(use, view.name);
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db_, use.c_str(), static_cast<int>(use.size()), &check, nullptr);
        sqlite3_finalize(check);
        if (rc != SQLITE_OK) return report(doing);
        names_.push_back(view.name);
    }
    if (!exec("COMMIT", "commit the export") || !report_broken_keys() || !close_and_sync()) return false;
    state_ = completed;
    return true;
}

namespace {

// Whether SQLite has left a journal or write-ahead log beside `file`.
bool companions_there(const std::string& file) {
    struct stat st;
    for (const char* companion : {"-journal", "-wal", "-shm"})
        if (::lstat((file + companion).c_str(), &st) == 0 || errno != ENOENT) return true;
    return false;
}

// Renames `from` to `to` unless `to` is there: false with errno EEXIST when it is.
bool rename_unless_there(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a new link fails as well when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

}  // namespace

// The final name is looked at again here, as it may have changed since the run began.
bool sqlite_output::install() {
    if (!usable("install", completed)) return false;
    const std::string& final_name = target_.final_name;
    for (;;) {
        const std::string refusal = database_refusal(final_name, names_);
        if (!refusal.empty()) {
            say_refused(final_name, refusal);
            return false;
        }
        struct stat st;
        if (::lstat(final_name.c_str(), &st) == 0 || errno != ENOENT || companions_there(final_name)) break;
        if (rename_unless_there(temp_->path(), final_name)) {
            temp_->gone();
            state_ = installed;
            // In place whatever the sync says: it cannot be put back.
            synced_ = sync_folder(target_.folder);
            return true;
        }
        if (errno != EEXIST) {
            std::fprintf(stderr, "almanac: cannot rename %s to %s: %s\n", printable(temp_->path()).c_str(),
                         printable(final_name).c_str(), std::strerror(errno));
            return false;
        }
        // Something took the name meanwhile: it is looked at as an earlier file.
    }
    if (!copy_over()) return false;
    state_ = installed;
    synced_ = sync_folder(target_.folder);  // the file may be new
    return true;
}

bool sqlite_output::copy_over() {
    const std::string& final_name = target_.final_name;
    sqlite3* from = nullptr;
    sqlite3* into = nullptr;
    const auto failed = [&](const char* doing, sqlite3* db) {
        std::fprintf(stderr, "almanac: cannot %s %s: %s\n", doing, printable(final_name).c_str(), sqlite_reason(db).c_str());
        sqlite3_close(from);
        sqlite3_close(into);
        return false;
    };
    if (sqlite3_open_v2(temp_->path().c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return failed("read the new database for", from);
    // Created when missing: an empty new file makes SQLite drop the journal or log left beside it.
    if (sqlite3_open_v2(final_name.c_str(), &into, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return failed("open", into);
    // A program reading the earlier database holds its lock for as long as it reads; the copy
    // waits that long, up to a limit.
    sqlite3_busy_timeout(into, replace_wait_ms);
    sqlite3_backup* copy = sqlite3_backup_init(into, "main", from, "main");
    if (copy == nullptr) return failed("replace", into);
    int rc;
    do {
        rc = sqlite3_backup_step(copy, -1);
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "almanac: cannot replace %s: %s%s\n", printable(final_name).c_str(), sqlite3_errstr(rc),
                     rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? " (another program is using it; try again once it is done)" : "");
        sqlite3_close(from);
        sqlite3_close(into);
        return false;
    }
    // In write-ahead-log mode the new pages are in the log: folded into the file when no reader
    // still needs the earlier ones (readers of the log see them either way). That is tried
    // without waiting, as a reader may hold the earlier pages for as long as it likes.
    sqlite3_busy_timeout(into, 0);
    sqlite3_wal_checkpoint_v2(into, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // The new league is committed: closing can lose nothing of it.
    sqlite3_close_v2(from);
    sqlite3_close_v2(into);
    return true;
}

bool sqlite_output::commit() {
    if (state_ != installed) return true;
    state_ = finished;
    temp_->remove();
    return synced_;
}

void sqlite_output::abandon() {
    if (state_ == finished) return;
    finalize_all();
    // SQLite's connection goes before the temporary's lock: closing any descriptor of the file
    // would drop the locks SQLite holds on it.
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    if (state_ != installed) state_ = abandoned;
    temp_->remove();
}

}  // namespace

namespace {

// A path as an SQLite URI ("file:///a/b%3Fc"): '%', '?' and '#' escaped, so that none ends the
// path. `path` is absolute.
std::string file_uri(const std::string& path) {
    std::string uri = "file://";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char digits[] = "0123456789abcdef";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[c & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

// Why an unmarked database at `path` is no earlier export: what it holds besides `names` (and
// the indexes SQLite makes for their keys), or "" when it holds nothing else. It is read as it
// stands in its file, without taking its locks or touching its journal or log.
std::string unmarked_database_refusal(const std::string& path, const std::vector<std::string>& names) {
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') absolute = std::filesystem::absolute(path).string();
    sqlite3* db = nullptr;
    sqlite3_stmt* schema = nullptr;
    std::string why;
    int rc = sqlite3_open_v2((file_uri(absolute) + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema", -1, &schema, nullptr);
    while (rc == SQLITE_OK && why.empty()) {
        rc = sqlite3_step(schema);
        if (rc != SQLITE_ROW) break;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
        const std::string_view n = name != nullptr ? name : "";
        const bool key_index = type != nullptr && std::strcmp(type, "index") == 0 && n.rfind("sqlite_autoindex_", 0) == 0;
        if (!key_index && std::find(names.begin(), names.end(), n) == names.end())
            why = "holds tables that are not an earlier export (" + printable(n) + "); choose another name or remove it";
        rc = SQLITE_OK;
    }
    if (why.empty() && rc != SQLITE_DONE)
        why = "cannot be read as a database (" + sqlite_reason(db) + "); choose another name or remove it";
    sqlite3_finalize(schema);
    sqlite3_close(db);
    return why;
}

}  // namespace

std::string database_refusal(const std::string& file, const std::vector<std::string>& names) {
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return "";
        return std::string("cannot be looked at: ") + std::strerror(errno);
    }
    if (S_ISLNK(st.st_mode)) return "is a symbolic link; name the file itself or choose another name";
    if (!S_ISREG(st.st_mode)) return "is not a file; choose another name";
    unsigned char header[header_size];
    const long n = read_header(file, header);
    if (n < 0) return std::string("cannot be read: ") + std::strerror(errno);
    // An empty file holds nothing that could be lost.
    if (n == 0) return "";
    if (!is_database(header, n)) return "is not an SQLite database; choose another name or remove it";
    const std::uint32_t mark = big_endian(header + 68, 4);
    if (mark == static_cast<std::uint32_t>(database_mark)) return "";
    if (mark != 0) return "is a database of another program; choose another name or remove it";
    // Written by an almanac from before the mark, or by anyone else.
    return unmarked_database_refusal(file, names);
}

std::unique_ptr<output> make_sqlite_output(const std::string& file) {
    target_path target;
    if (!plan_target(file, target)) return nullptr;
    std::unique_ptr<temporary> temp = temporary::make_file(target);
    if (!temp) return nullptr;
    // One connection on one thread: SQLite's locks and its memory statistics only cost time here.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_SINGLETHREAD) == SQLITE_OK &&
                                   sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp->path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "almanac: cannot open %s: %s\n", printable(temp->path()).c_str(), sqlite_reason(db).c_str());
        sqlite3_close(db);
        return nullptr;  // the temporary is removed with it
    }
    auto out = std::make_unique<sqlite_output>(std::move(target), std::move(temp), db);
    if (!out->start(log_page_size(file))) return nullptr;  // its destructor removes the file
    return out;
}

}  // namespace almanac
