// The two outputs of the export: a folder of CSV files, one per table, and one SQLite database.
// Both write under a temporary name beside the final one and put the result in place only when it
// is complete, so a failed or interrupted run never leaves half a result and an earlier complete
// result stays until the new one replaces it. What the tables hold is the export's (export.h); this
// module only writes what it is handed. A CSV file leaves out the columns that are the database's
// own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "almanac/table.h"

namespace almanac {

// The folder `dir` of "<table>.csv" files (RFC 4180, UTF-8, CRLF). The folder may be missing, or
// hold an earlier export (only files named after this export's tables), which the new one then
// replaces as a whole; anything else in it is refused at finish. nullptr, reported on standard
// error, when the temporary folder beside `dir` cannot be made.
std::unique_ptr<output> make_csv_output(const std::string& dir);

// The SQLite database `file`, replacing any earlier file of that name once it is complete.
// nullptr, reported on standard error, when the temporary database beside `file` cannot be made.
std::unique_ptr<output> make_sqlite_output(const std::string& file);

// ---- What the two outputs share (csv_output.cpp) ----

// A final name and the temporary name it is written under first, in the same folder, so that the
// last step is a rename within one file system.
struct target_path {
    std::string final_name;          // as given, without trailing slashes
    std::string folder;              // the folder that holds it ("." for a bare name)
    std::string temporary_template;  // "<folder>/.<name>.tmp-XXXXXX", for mkstemp and mkdtemp
};

// False, reported on standard error, when `path` names no file or folder one could write ("",
// "/"). A last component "." or ".." is resolved first, so the temporary name is a sibling.
bool plan_target(const std::string& path, target_path& target);

// `full` (0666 for a file, 0777 for a folder) as the process's umask leaves it: what an ordinary
// open or mkdir would have given, where mkstemp and mkdtemp give 0600 and 0700.
unsigned umask_mode(unsigned full);

// Makes the temporary folder of `target`, with the permissions an ordinary mkdir would give it.
// "" when it cannot be made, reported on standard error.
std::string make_temporary_folder(const target_path& target);

// Makes the entries of `folder` (a rename into it, new files) durable. False on a failure, which
// it has reported on standard error.
bool sync_folder(const std::string& folder);

// Puts the complete folder `temporary` in place of `target.final_name`: renamed there when that
// name is free, else swapped atomically with the folder there (and the earlier one removed) when
// every entry of it is one `earlier_entry` accepts (it is given the folder's descriptor and the
// entry's name). True once it is in place. False either with `refusal` saying why the folder there
// may not be replaced ("is not a folder; ...", "holds files that are not <earlier> (...)"), or
// with `refusal` empty after a failure it has reported on standard error. `temporary` may change
// name on the way (it is the one to remove).
bool install_folder(const target_path& target, std::string& temporary,
                    const std::function<bool(int folder, const char* entry)>& earlier_entry, const char* earlier,
                    std::string& refusal);

}  // namespace almanac
