// What the almanac tests that run the real program share: a sample league (or a damaged copy of
// one) in a throw-away directory, a run of almanac on it, and the database read back through
// SQLite's own API, every value as its storage class and text.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"

namespace almanac_tests {

// One value read back: its storage class and its text (a real as the shortest decimal that reads
// back as the same double).
struct sql_value {
    int type = SQLITE_NULL;
    std::string text;
    double real = 0.0;
    std::int64_t integer = 0;
};
using sql_row = std::vector<sql_value>;

class database {
public:
    explicit database(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << (db_ != nullptr ? sqlite3_errmsg(db_) : "");
        }
    }
    ~database() { sqlite3_close(db_); }
    database(const database&) = delete;
    database& operator=(const database&) = delete;

    std::vector<sql_row> query(const std::string& sql) const {
        std::vector<sql_row> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return rows;
        }
        int step = 0;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            sql_row row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                sql_value v;
                v.type = sqlite3_column_type(statement, c);
                if (v.type == SQLITE_INTEGER) v.integer = sqlite3_column_int64(statement, c);
                if (v.type == SQLITE_FLOAT) v.real = sqlite3_column_double(statement, c);
                if (v.type != SQLITE_NULL) v.text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.push_back(v);
            }
            rows.push_back(std::move(row));
        }
        if (step != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return rows;
    }
    // The first column of the first row as an integer (a count).
    std::int64_t number(const std::string& sql) const {
        const auto rows = query(sql);
        return rows.empty() || rows[0].empty() ? -1 : rows[0][0].integer;
    }

private:
    sqlite3* db_ = nullptr;
};

// A directory with the sample league's basesave/ in it, and a place for the exports beside it.
class sample_league {
public:
    sample_league() {
        const auto made = test_support::run_program(MAKE_SAMPLE_LEAGUE_PATH, dir_.root());
        EXPECT_EQ(made.status, 0) << made.err;
    }
    const test_support::save_dir& dir() const { return dir_; }
    const std::string& root() const { return dir_.root(); }
    // almanac run in the league's directory with `arguments`.
    test_support::run_result export_with(const std::string& arguments) const {
        test_support::run_options options;
        options.directory = dir_.root();
        return test_support::run_program(ALMANAC_PATH, arguments, options);
    }

private:
    test_support::save_dir dir_;
};

}  // namespace almanac_tests
