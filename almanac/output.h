// The two table outputs of the export: a folder of CSV files, one per table, and one SQLite
// database. Both write under a temporary name beside the final one and go in place only when they
// are complete (table.h), so a failed or interrupted run never leaves half a result and an earlier
// complete result stays until the new one replaces it. Each replaces only what almanac wrote
// before: an earlier export, never a folder or file of anyone else's. What the tables hold is the
// export's (export.h); this module only writes what it is handed. A CSV file leaves out the
// columns that are the database's own.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "almanac/table.h"

namespace almanac {

// The folder `dir` of "<table>.csv" files (RFC 4180, UTF-8, CRLF). The folder may be missing, or
// hold an earlier export (only files named after this export's tables), which the new one then
// replaces as a whole; anything else there is refused. nullptr, reported on standard error, when
// the temporary folder beside `dir` cannot be made.
std::unique_ptr<output> make_csv_output(const std::string& dir);

// Rows of one table formatted into memory as its CSV file holds them, for the CSV folder's
// add_formatted: the same bytes as add_row would write.
class csv_rows {
public:
    explicit csv_rows(const table_shape& shape);
    void row(std::span<const cell> cells);
    std::string text;

private:
    std::vector<std::size_t> columns_;
};

// The SQLite database `file`. A missing file gets the new database by a rename; an earlier export
// there is replaced through SQLite itself, in one transaction under its lock, so that its journal
// or write-ahead log is dealt with first, readers that hold it open keep what they read and new
// readers see the whole new league. nullptr, reported on standard error, when the temporary
// database beside `file` cannot be made.
std::unique_ptr<output> make_sqlite_output(const std::string& file);

// Why what is at `dir` may not be replaced by a CSV export of the tables `tables`, or "" when it
// may: missing, or a folder of nothing but files "<table>.csv" of those tables. The reason reads
// after the folder's name ("is not a folder; ...").
std::string csv_refusal(const std::string& dir, const std::vector<std::string>& tables);

// The same for the database at `file`: missing, empty, a database almanac marked as its own, or
// an unmarked database of an earlier almanac, one that holds no table, view or index but
// `names` (the export's tables and views) and their keys' indexes.
std::string database_refusal(const std::string& file, const std::vector<std::string>& names);

// The number every database almanac writes carries in its header (PRAGMA application_id): "alma".
inline constexpr int database_mark = 0x616c6d61;

}  // namespace almanac
