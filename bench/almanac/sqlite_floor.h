// The SQLite best-practice floor: the rows, values and types almanac --sqlite stores, from the
// floors' row source, into a fresh database the way SQLite is best filled: 16 KiB pages, the
// tables keyed by their position in the save files WITHOUT ROWID, rows in key order, INSERTs of
// 256 rows a statement, all in one transaction without a journal or syncs (as almanac writes its
// temporary), then PRAGMA foreign_key_check, the commit, the close and one fsync(2).
#pragma once

#include <string>

#include "bench/almanac/floor_rows.h"

namespace almanac_floor {

// The database of the league in `basesave` written into `file` (which must not be there). Timed
// from the open to the end of the fsync; the file is left for the caller.
floor_run sqlite_floor(const std::string& basesave, const std::string& file);

// "" when the two databases hold the same tables and views, with the same columns (names, types,
// keys) and the same rows (each value with its storage class) and the same application id; else
// the first difference. The schema's text may differ (WITHOUT ROWID); what it holds may not.
std::string compare_databases(const std::string& almanac, const std::string& floor);

}  // namespace almanac_floor
