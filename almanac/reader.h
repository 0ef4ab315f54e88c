// Reading the save files for the export: every file of basesave/ opened the way the viewers open
// them (DOS names in any case, only ever for reading), read whole from its first byte, and what
// the export found in it (present or not, its size, its header, how many records, what was cut
// short) kept for the save_files table and for the one line on standard error that tells of each
// missing or damaged file. The readers of each kind of file (teams.cpp, box_scores.cpp,
// players.cpp, records.cpp) describe their tables and stream their rows into an output; nothing
// of a league is held beyond the records being read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/table.h"

namespace almanac {

// What the export found in one save file.
struct file_report {
    std::string name;        // as the viewers name it: "pitchers.oal"
    bool present = false;
    std::int64_t size = 0;   // bytes
    std::string header;      // the bytes before the first record, as hex ("" when none)
    std::int64_t records = 0;
    std::int64_t expected_bytes = -1;  // what a whole file of its kind holds, where that is fixed
    bool short_file = false;
};

// The whole run: one report per file in the order they were read, and whether anything was
// missing or cut short (exit status 1).
struct export_state {
    std::deque<file_report> files;  // a deque: each reader keeps a pointer to its report
    bool incomplete = false;
    double started = 0.0;  // seconds, monotonic clock
    // Teams the league files hold (14 AL; 12 or 14 NL), known once the team files are read.
    int al_team_count = 14;
    int nl_team_count = 12;
    bool nl_expansion = false;
};

// An open save file. Opening reports a file that cannot be opened on standard error, adds its
// report and marks the export incomplete; `file` is then null. A file read again for another
// table (`again`) keeps the report of its first opening and is not reported twice.
struct save_file {
    std::FILE* file = nullptr;
    file_report* report = nullptr;
    save_file(export_state& state, const char* name, bool again = false);
    ~save_file();
    save_file(const save_file&) = delete;
    save_file& operator=(const save_file&) = delete;
    // Reads up to `size` bytes from where the file stands; returns how many it got.
    std::size_t read(void* into, std::size_t size);
    // Reads `size` bytes of header into the report; false when the file ends before.
    bool read_header(std::size_t size);
};

// Says on standard error that `file` ended before what it should hold and marks the export
// incomplete; what it tells is `what` ("ends inside record 12; that record is left out").
void report_short(export_state& state, file_report& file, const std::string& what);
// The two ways a file of records is cut short, reported as report_short does: a file of a fixed
// number of records that holds `read` of its `count` ("it holds 4 of its 7 records; ..."), and
// a file of records up to its end that ends `rest` bytes into one ("it ends 1000 bytes into a
// record after game 5; ...").
void report_fewer_records(export_state& state, file_report& file, std::int64_t read, std::int64_t count, const char* rest_of_line);
void report_piece_left(export_state& state, file_report& file, std::int64_t rest, const std::string& after, const char* fate);
// One line on standard error that begins "almanac: ".
void warn(const std::string& line);
// Where those lines go instead of standard error (a fuzz target keeps them out of its log).
void set_warnings(std::FILE* stream);

// The bytes as lower-case hex, two digits a byte.
std::string hex(const void* bytes, std::size_t size);
// A name field of a save file as UTF-8 text: its bytes up to the first NUL, never more than
// `width`, each decoded from code page 437.
std::string name_text(const char* field, std::size_t width);

// Reading a little-endian value from a record at its offset (the records are read as bytes and
// decoded field by field, so no alignment or layout of the host matters).
std::int64_t u8_at(const unsigned char* p, std::size_t offset);
std::int64_t i16_at(const unsigned char* p, std::size_t offset);
std::int64_t u16_at(const unsigned char* p, std::size_t offset);
std::int64_t i32_at(const unsigned char* p, std::size_t offset);
float f32_at(const unsigned char* p, std::size_t offset);
// A float of a save file as the export gives it: the shortest decimal that reads back as that
// float, as a double; null when it is not a finite number.
cell float_cell(float value);

// A quit signal (SIGINT, SIGTERM, SIGHUP) arrived: the readers stop and the output is abandoned.
void catch_quit_signals();
int quit_signal();  // 0 when none came

// Every so many records the readers call this: after the first second, on a terminal, a line on
// standard error tells how far the export has come (`what`, `done` of `total`).
void progress(export_state& state, const char* what, std::int64_t done, std::int64_t total);
void end_progress(export_state& state);

// A row builder: cells in column order, with the texts they point at kept alive until the row
// is written.
class row_builder {
public:
    void clear();
    void add(cell c) { cells_.push_back(c); }
    void integer(std::int64_t v) { cells_.push_back(int_cell(v)); }
    void text(std::string v);
    void hex_text(const void* bytes, std::size_t size) { text(hex(bytes, size)); }
    bool write(output& out) const { return out.row(cells_); }
private:
    // Room for the texts of one row; the strings keep their buffers from row to row, so building
    // a row allocates nothing once the first rows have been built.
    static constexpr std::size_t text_room = 32;
    std::vector<cell> cells_;
    std::array<std::string, text_room> texts_;
    std::size_t texts_used_ = 0;
};

// The column list of a table shape, built one column at a time.
inline column int_column(std::string name, std::string about) { return {std::move(name), column_type::integer, std::move(about)}; }
inline column real_column(std::string name, std::string about) { return {std::move(name), column_type::real, std::move(about)}; }
inline column text_column(std::string name, std::string about) { return {std::move(name), column_type::text, std::move(about)}; }

// The readers of the kinds of save files, in the order the export runs them. Each returns false
// when the output failed or a quit signal came (the caller abandons the output).
bool export_teams(export_state& state, output& out);
bool export_box_scores(export_state& state, output& out);
bool export_players(export_state& state, output& out);
bool export_records(export_state& state, output& out);
// Last: the save_files table, from the reports gathered.
bool export_save_files(export_state& state, output& out);

// The derived views, and the SQL that rounds a double to single precision as the programs'
// float arithmetic does (used by the views, and by the tests that hold them to the programs).
std::vector<view_shape> views(const export_state& state);
std::string single_precision(const std::string& expression);
// The SQL of a figure's text as the screens show it, from an expression that holds a float's
// exact value (a stored real goes through single_precision first): an average (.275, 1.000), an
// ERA (3.46, capped at 10000.00) and innings (6.2). Negative figures get a minus sign before
// their magnitude; null stays null.
std::string average_text(const std::string& value);
std::string era_text(const std::string& value);
std::string innings_text(const std::string& value);

}  // namespace almanac
