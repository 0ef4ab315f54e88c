// The SQLite output: one database written under a hidden temporary name beside the final one, in
// one transaction, and renamed over the final name once it is complete and on disk. Rows only go
// in through bound parameters of one prepared INSERT per table; the SQL text is built from the
// shapes alone (names the reader chose, quoted as identifiers), never from data.
//
// As the temporary database is thrown away on any failure, it is written without a journal and
// without syncs; the one fsync comes at the end, before the rename.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "almanac/output.h"

namespace almanac {

namespace {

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

// The rows of one table whose foreign key names a missing row of another.
struct broken_key {
    std::string table;
    std::string parent;
    std::int64_t rows = 0;
    std::int64_t last_row = 0;  // the rowid counted last
};

class sqlite_output final : public output {
public:
    sqlite_output(target_path target, std::string temporary, sqlite3* db)
        : target_(std::move(target)), temporary_(std::move(temporary)), db_(db) {}
    ~sqlite_output() override {
        if (!finished_) abandon();
    }

    bool add_row(int table, std::span<const cell> cells) override;
    bool end_table(int table) override;
    bool finish(std::span<const view_shape> views) override;
    void abandon() override;

    // The settings and the transaction the whole export is written in.
    bool start();

protected:
    bool open_table(int number, const table_shape& shape) override;

private:
    // A table made in the database and its INSERT, prepared while it takes rows.
    struct open_one {
        std::string name;
        sqlite3_stmt* insert = nullptr;
        std::size_t columns = 0;
    };

    bool usable(const char* call);
    // One line on standard error: what failed, and SQLite's own message.
    bool report(const std::string& doing);
    bool exec(const std::string& sql, const std::string& doing);
    bool report_broken_keys();
    bool close_and_install();

    target_path target_;
    std::string temporary_;
    bool temporary_exists_ = true;
    bool finished_ = false;
    bool abandoned_ = false;

    void finalize_all();

    sqlite3* db_;
    std::vector<open_one> tables_;  // the tables made, in order (also for the order of messages)
};

bool sqlite_output::report(const std::string& doing) {
    std::fprintf(stderr, "almanac: cannot %s in %s: %s\n", doing.c_str(), target_.final_name.c_str(),
                 db_ != nullptr ? sqlite3_errmsg(db_) : "the database is closed");
    return false;
}

bool sqlite_output::exec(const std::string& sql, const std::string& doing) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    return report(doing);
}

bool sqlite_output::usable(const char* call) {
    if (!finished_ && !abandoned_) return true;
    std::fprintf(stderr, "almanac: %s on the SQLite output of %s after it was %s\n", call, target_.final_name.c_str(),
                 finished_ ? "finished" : "abandoned");
    return false;
}

bool sqlite_output::start() {
    // A double-quoted name that matches no column would otherwise be taken for a string, and a
    // misspelt key column would become a constant instead of an error.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // Nothing of the temporary file is worth keeping after a crash, so no journal and no syncs;
    // foreign keys are declared for the schema's readers but not enforced, since a damaged save
    // file may well name a team or player that is not there, and such rows are kept.
    return exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA foreign_keys=OFF; "
                "PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=-131072",
                "set up the database") &&
           exec("BEGIN", "begin the transaction");
}

bool sqlite_output::open_table(int number, const table_shape& shape) {
    if (!usable("add_table")) return false;
    if (number != static_cast<int>(tables_.size())) {
        std::fprintf(stderr, "almanac: table %s added as number %d after %zu tables\n", shape.name.c_str(), number,
                     tables_.size());
        return false;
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
    std::string doing = "create table ";
    doing += shape.name;
    if (!exec(create, doing)) return false;

    std::string insert = "INSERT INTO ";
    append_identifier(insert, shape.name);
    insert += " VALUES (";
    for (std::size_t i = 0; i < shape.columns.size(); ++i) insert += i > 0 ? ", ?" : "?";
    insert += ')';
    open_one table{shape.name, nullptr, shape.columns.size()};
    if (sqlite3_prepare_v3(db_, insert.c_str(), static_cast<int>(insert.size()), SQLITE_PREPARE_PERSISTENT, &table.insert,
                           nullptr) != SQLITE_OK) {
        std::string preparing = "prepare the rows of table ";
        preparing += shape.name;
        return report(preparing);
    }
    tables_.push_back(std::move(table));
    return true;
}

bool sqlite_output::add_row(int number, std::span<const cell> cells) {
    if (!usable("row")) return false;
    if (number < 0 || number >= static_cast<int>(tables_.size()) || tables_[static_cast<std::size_t>(number)].insert == nullptr) {
        std::fprintf(stderr, "almanac: a row given outside a table\n");
        return false;
    }
    open_one& table = tables_[static_cast<std::size_t>(number)];
    if (cells.size() != table.columns) {
        std::fprintf(stderr, "almanac: a row of %zu cells for table %s, which has %zu columns\n", cells.size(),
                     table.name.c_str(), table.columns);
        return false;
    }
    sqlite3_stmt* insert = table.insert;
    int rc = SQLITE_OK;
    for (std::size_t i = 0; i < cells.size() && rc == SQLITE_OK; ++i) {
        const cell& c = cells[i];
        int index = static_cast<int>(i) + 1;
        switch (c.kind) {
        case cell::null:
            rc = sqlite3_bind_null(insert, index);
            break;
        case cell::integer:
            rc = sqlite3_bind_int64(insert, index, c.i);
            break;
        case cell::real:
            rc = std::isfinite(c.r) ? sqlite3_bind_double(insert, index, c.r) : sqlite3_bind_null(insert, index);
            break;
        case cell::text:
            // The text stays valid until the row is written, so SQLite need not copy it.
            rc = sqlite3_bind_text64(insert, index, c.t.data(), c.t.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(insert);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        std::string doing = "add a row to table ";
        doing += table.name;
        report(doing);
    }
    sqlite3_reset(insert);
    return ok;
}

bool sqlite_output::end_table(int number) {
    if (!usable("end_table")) return false;
    if (number < 0 || number >= static_cast<int>(tables_.size()) || tables_[static_cast<std::size_t>(number)].insert == nullptr) {
        std::fprintf(stderr, "almanac: end_table without a table\n");
        return false;
    }
    open_one& table = tables_[static_cast<std::size_t>(number)];
    sqlite3_finalize(table.insert);
    table.insert = nullptr;
    return true;
}

void sqlite_output::finalize_all() {
    for (open_one& table : tables_) {
        if (table.insert != nullptr) sqlite3_finalize(table.insert);
        table.insert = nullptr;
    }
}

// After the commit, so the rows are in whatever the check says: one line per table whose keys
// name rows that are not there.
bool sqlite_output::report_broken_keys() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA foreign_key_check", -1, &check, nullptr) != SQLITE_OK)
        return report("check the foreign keys");
    std::vector<broken_key> broken;
    int rc;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        auto text = [check](int column) {
            const unsigned char* t = sqlite3_column_text(check, column);
            return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string table = text(0);
        std::int64_t rowid = sqlite3_column_int64(check, 1);
        std::string parent = text(2);
        broken_key* entry = nullptr;
        for (broken_key& b : broken)
            if (b.table == table && b.parent == parent) entry = &b;
        if (entry == nullptr) {
            broken.push_back({table, parent, 0, 0});
            entry = &broken.back();
        } else if (entry->last_row == rowid) {
            // A row is listed once per broken key, one key after the other; it counts once.
            continue;
        }
        ++entry->rows;
        entry->last_row = rowid;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return report("check the foreign keys");
    // In the order the tables were written, whatever order SQLite checks them in.
    for (const open_one& table : tables_)
        for (const broken_key& b : broken)
            if (b.table == table.name)
                std::fprintf(stderr,
                             "almanac: %lld %s of %s %s a row of %s that is not there (key broken by a damaged "
                             "file); the %s kept.\n",
                             static_cast<long long>(b.rows), b.rows == 1 ? "row" : "rows", b.table.c_str(),
                             b.rows == 1 ? "names" : "name", b.parent.c_str(), b.rows == 1 ? "row is" : "rows are");
    return true;
}

bool sqlite_output::close_and_install() {
    if (sqlite3_close(db_) != SQLITE_OK) return report("close the database");
    db_ = nullptr;
    int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    int sync_error = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        std::fprintf(stderr, "almanac: cannot sync %s: %s\n", temporary_.c_str(), std::strerror(sync_error));
        return false;
    }
    if (::rename(temporary_.c_str(), target_.final_name.c_str()) != 0) {
        std::fprintf(stderr, "almanac: cannot rename %s to %s: %s\n", temporary_.c_str(), target_.final_name.c_str(),
                     std::strerror(errno));
        return false;
    }
    temporary_exists_ = false;
    finished_ = true;
    return sync_folder(target_.folder);
}

bool sqlite_output::finish(std::span<const view_shape> views) {
    if (!usable("finish")) return false;
    finalize_all();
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
    }
    return exec("COMMIT", "commit the export") && report_broken_keys() && close_and_install();
}

void sqlite_output::abandon() {
    finalize_all();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    if (!finished_) abandoned_ = true;
    if (!temporary_exists_) return;
    ::unlink(temporary_.c_str());
    // The journal and WAL files SQLite would make beside it in another mode, should one be there.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string companion = temporary_;
        companion += suffix;
        ::unlink(companion.c_str());
    }
    temporary_exists_ = false;
}

}  // namespace

std::unique_ptr<output> make_sqlite_output(const std::string& file) {
    target_path target;
    if (!plan_target(file, target)) return nullptr;
    std::string temporary = target.temporary_template;
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        std::fprintf(stderr, "almanac: cannot make a file in %s for %s: %s\n", target.folder.c_str(),
                     target.final_name.c_str(), std::strerror(errno));
        return nullptr;
    }
    bool ok = ::fchmod(fd, umask_mode(0666)) == 0;
    if (!ok) std::fprintf(stderr, "almanac: cannot set the permissions of %s: %s\n", temporary.c_str(), std::strerror(errno));
    ::close(fd);
    // One connection on one thread: SQLite's locks and its memory statistics only cost time here.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_SINGLETHREAD) == SQLITE_OK &&
                                   sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
    sqlite3* db = nullptr;
    if (ok && sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "almanac: cannot open %s: %s\n", temporary.c_str(),
                     db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return nullptr;
    }
    auto out = std::make_unique<sqlite_output>(std::move(target), std::move(temporary), db);
    if (!out->start()) return nullptr;  // its destructor removes the file
    return out;
}

}  // namespace almanac
