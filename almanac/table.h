// The shape of the exported data: tables of typed columns with their keys, and the rows streamed
// into an output (a folder of CSV files or an SQLite database). The export (export.h) describes
// each table before its first row and hands rows over one at a time; several tables may take rows
// side by side, so that one pass over the box scores fills all the tables of the games.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace almanac {

enum class column_type { integer, real, text };

struct column {
    std::string name;
    column_type type;
    std::string about;  // one line for the schema listing
    // Only in the database: a figure's text as the viewers show it, for the views to select. A
    // CSV file has the figure itself, which a spreadsheet formats.
    bool database_only = false;
};

struct foreign_key {
    std::vector<std::string> columns;
    std::string table;
    std::vector<std::string> references;
    // The rows it names are there whatever the files hold (a batting line's game, written from
    // the same record): the database need not look for broken ones.
    bool holds_by_construction = false;
};

struct table_shape {
    std::string name;
    std::string about;  // what one row is
    std::vector<column> columns;
    std::vector<std::string> primary_key;  // may be empty
    std::vector<foreign_key> foreign_keys;
    // The rows of a view of the database, for a CSV file of the same name: the database makes
    // the view from its own tables instead, and takes no rows of this table.
    bool database_view = false;
};

// One value of a row. A real that is NaN or infinite is given as null: an empty CSV field, SQL NULL.
// A single-precision real of a save file (`single`) is the shortest decimal that reads back as
// that float: the CSV writes its digits, the database the double those digits read as, so that
// a spreadsheet and SQL show 0.275 where the simulation stored the float nearest to it.
struct cell {
    enum kind_type { null, integer, real, text, single } kind = null;
    std::int64_t i = 0;
    double r = 0.0;
    std::string_view t;  // UTF-8; valid until the row has been written
    float f = 0.0f;
};

inline cell null_cell() { return {}; }
inline cell int_cell(std::int64_t v) { return {cell::integer, v, 0.0, {}}; }
inline cell text_cell(std::string_view v) { return {cell::text, 0, 0.0, v}; }
cell real_cell(double v);     // null for NaN and infinities
cell single_cell(float v);    // null for NaN and infinities
// The double that a single's shortest decimal reads as.
double shortest_double(float v);

// A derived view over the tables: its name and the SELECT that defines it.
struct view_shape {
    std::string name;
    std::string about;
    std::string select;
};

// Where the tables go. Every call returns false on a failure, which it has already reported on
// standard error; the caller then stops and calls abandon().
class output {
public:
    virtual ~output() = default;
    // A table, numbered from 0 in the order they are added, which then takes rows until it is
    // ended. Tables may be open side by side.
    bool add_table(const table_shape& shape) {
        if (!open_table(tables_, shape)) return false;
        ++tables_;
        return true;
    }
    virtual bool add_row(int table, std::span<const cell> cells) = 0;  // a cell for every column
    // Rows of the table formatted already as this output's own text (csv_rows for the CSV
    // folder), after the rows before them: what a table formatted on several threads takes.
    // Only the CSV folder takes them; any other output says so and returns false.
    virtual bool add_formatted(int table, std::string_view rows);
    // Whether the table's rows are kept: not a view's in the database, which makes the view
    // itself. A writer need not form rows that no output keeps.
    virtual bool keeps_rows(int table) const {
        (void)table;
        return true;
    }
    virtual bool end_table(int table) = 0;

    // The output goes in place in steps, so that a run with several outputs installs all of them
    // or none. Everything has been written: complete() declares the views and makes the output
    // whole and durable under its temporary name. install() then puts it in place of its final
    // name, keeping the earlier output there until commit() drops it or undo() puts it back (when
    // another output of the run could not go in place; an output that cannot be put back is the
    // one installed last). install() is false when the final name still holds what it held
    // (refused there with one line, or after a failure it has reported); commit() is false when
    // what is in place could not be made durable (reported), which it still is.
    virtual bool complete(std::span<const view_shape> views) = 0;
    virtual bool install() = 0;
    virtual void undo() = 0;
    virtual bool commit() = 0;
    // Removes whatever was written under the temporary name; the final name is untouched.
    virtual void abandon() = 0;
    // All the steps, for an output on its own; abandoned when one fails.
    bool finish(std::span<const view_shape> views) {
        if (!complete(views) || !install()) {
            abandon();
            return false;
        }
        return commit();
    }

    // One table at a time: the table added last takes the rows and is the one ended.
    bool begin_table(const table_shape& shape) { return add_table(shape); }
    bool row(std::span<const cell> cells) { return add_row(tables_ - 1, cells); }
    bool end_table() { return end_table(tables_ - 1); }

protected:
    // Makes table `number` (the tables added before it are 0 to number - 1).
    virtual bool open_table(int number, const table_shape& shape) = 0;

private:
    int tables_ = 0;
};

}  // namespace almanac
