// The export's order of tables, what it says of the files, the save_files table and the views.
#include "almanac/export.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "almanac/export_rows.h"
#include "almanac/messages.h"

namespace almanac {

// Drives the export of a whole league and holds what its table writers share: turning record
// fields into cells and columns, the warnings about damaged files, and the save_files table. A
// league_export is used in the order begin, games for each batch, finish. Tables are addressed by
// number, so the order in which they are added must agree with the numbers handed to the writers.
// table_shapes runs the same writers on an empty league to learn the tables, so its list follows
// the export itself.
const char* season_code(int season) { return season == 0 ? "this" : "last"; }
const char* league_code(int league) { return league == 0 ? "AL" : "NL"; }

// ---- Rows ---------------------------------------------------------------------------------------

void row_builder::field(const unsigned char* record, const savefile::field& f, std::size_t element) {
    // The four integer kinds share one reader and one kind of cell. Each case adds one cell, of
    // the type field_column gives the column for the same kind, so a change to either switch needs
    // one in the other.
    switch (f.kind) {
    case savefile::field_kind::u8:
    case savefile::field_kind::i16:
    case savefile::field_kind::u16:
    case savefile::field_kind::i32: integer(savefile::integer_of(record, f, element)); break;
    case savefile::field_kind::f32: add(single_cell(savefile::real_of(record, f, element))); break;
    case savefile::field_kind::text:
        // begin_text has to come before the bytes are appended, as cells() cuts texts_ apart at
        // the offsets where texts begin.
        begin_text();
        append_name_text(texts_, reinterpret_cast<const char*>(savefile::bytes_of(record, f, element)), f.width);
        break;
    case savefile::field_kind::bytes: hex_of(record, f, element); break;
    }
}

void row_builder::hex_of(const unsigned char* record, const savefile::field& f, std::size_t element) {
    begin_text();
    append_hex(texts_, savefile::bytes_of(record, f, element), f.width);
}

// Text cells get their views only here, because texts_ may move in memory while it grows and would
// leave earlier views dangling. The span and the views point into this builder, so they hold only
// until it is changed.
std::span<const cell> row_builder::cells() {
    // The texts are in place now: each cell takes its bytes, up to where the next text begins.
    for (std::size_t k = 0; k < text_cells_.size(); ++k) {
        // With offsets 0 and 5 in 9 bytes of texts_, the first cell takes 5 bytes and the last
        // takes the remaining 4. Two equal offsets give an empty text.
        const std::size_t end = k + 1 < text_cells_.size() ? text_cells_[k + 1].offset : texts_.size();
        cells_[text_cells_[k].cell].t = std::string_view(texts_).substr(text_cells_[k].offset, end - text_cells_[k].offset);
    }
    return cells_;
}

// The output must use or copy the cells during add_row, since the next row reuses the builder's
// storage. The CSV output formats them at once.
bool row_builder::write(output& out, int table) { return out.add_row(table, cells()); }

// Raw bytes get a text column because row_builder::field writes them as hex. The default stands
// for the integer kinds, so a new kind that is not an integer needs its own case.
column field_column(const savefile::field& f, const std::string& name, const std::string& about) {
    switch (f.kind) {
    case savefile::field_kind::f32: return real_column(name, about);
    case savefile::field_kind::text:
    case savefile::field_kind::bytes: return text_column(name, about);
    default: return int_column(name, about);
    }
}

column read_by_viewers_column() {
    return int_column("read_by_viewers",
                      "1 when the viewers read this record; 0 for a record past those a whole file holds, which no viewer reads");
}


// ---- What the export says of the files --------------------------------------------------------

namespace {

void cut_short(const file_report& r, const std::string& what) {
    warn("basesave/" + std::string(r.file->name) + " is cut short (" + std::to_string(r.size) + " bytes): " + what);
}

// The line a file deserves, if any: true when it said one.
bool report_file(const league_model& m, const file_report& r) {
    // Absence is settled first; the checks below describe what was found in a file that could be
    // opened.
    if (!r.present) {
        warn("basesave/" + std::string(r.file->name) + " cannot be opened (" + why_not_opened(r) +
             "); its rows are missing from the export.");
        return true;
    }
    const int count = savefile::whole_file_records(*r.file, m.expansion);
    switch (r.file->kind) {
    // The header is checked before the count, so a file that ends inside its header gets that
    // message and not one about missing teams. Only a whole file reaches the return of false.
    case savefile::family::team_file:
        if (!r.header_whole) cut_short(r, "it ends inside its header, so it holds no teams.");
        else if (r.records < count) cut_short(r, "it holds " + std::to_string(r.records) + " of its " + std::to_string(count) + " teams.");
        else return false;
        return true;
    // Box scores have no fixed number of records, so only a piece after the last whole record
    // shows that the file was cut.
    case savefile::family::box_scores:
        if (r.cut_bytes == 0) return false;
        cut_short(r, "it ends " + std::to_string(r.cut_bytes) + " bytes into a record after game " + std::to_string(r.records) +
                         "; that piece is not a game and is left out.");
        return true;
    case savefile::family::batters:
    case savefile::family::pitchers:
        if (!r.header_whole) cut_short(r, "it ends inside its header, so it holds no players.");
        else if (r.cut_bytes > 0)
            cut_short(r, "it ends " + std::to_string(r.cut_bytes) + " bytes into a record after player record " +
                             std::to_string(r.records) + "; that piece is left out.");
        else return false;
        return true;
    // The remaining kinds have a known count. The wording changes when it is 1, since the single
    // record is then the one missing and there is no rest to speak of.
    default:
        if (!r.header_whole) cut_short(r, "it ends inside its header, so it holds no records.");
        else if (r.records < count)
            cut_short(r, "it holds " + std::to_string(r.records) + " of its " + std::to_string(count) +
                             (count == 1 ? " record, which is left out." : " records; the rest are left out."));
        else return false;
        return true;
    }
}

}  // namespace

bool report_files(const league_model& m) {
    bool any = false;
    // report_file stands to the left of || so that it runs for every file. The other way round,
    // the first warning would silence all the later ones.
    for (const file_report& r : m.files) any = report_file(m, r) || any;
    return any;
}

// ---- The save_files table ----------------------------------------------------------------------

namespace {

table_shape save_files_shape() {
    return {"save_files",
            "one save file of basesave/ and what the export found in it",
            {text_column("file", "the file's name as the viewers name it"), int_column("present", "1 when it could be opened"),
             int_column("size", "its size in bytes"),
             int_column("expected_size", "what a whole file holds (for the box score and statistics files: the whole records found)"),
             int_column("records", "whole records read"), int_column("short", "1 when it ends before what it should hold"),
             text_column("header", "the header bytes as hex; the NL team file's byte 30 is its team count")},
            {"file"},
            {}};
}

// What a whole file of the report's kind holds; -1 when that cannot be said.
std::int64_t expected_size(const league_model& m, const file_report& r) {
    // For box scores and players the figure is built from the records found, so a trailing piece
    // makes the size larger than expected, not smaller: 5000 bytes against 4220 for two records of
    // 2110. The other kinds have a fixed whole size.
    switch (r.file->kind) {
    case savefile::family::box_scores: return r.records * static_cast<std::int64_t>(r.file->record_size);
    case savefile::family::batters:
    case savefile::family::pitchers:
        // Without a whole header there is no base to count from; the -1 becomes null in the table.
        if (!r.header_whole) return -1;
        return r.file->header_size + r.records * static_cast<std::int64_t>(r.file->record_size);
    default: return savefile::whole_file_size(*r.file, m.expansion);
    }
}

// Uses the same conditions as report_file, so a file that was opened has short set to 1 exactly
// when it drew a warning. Keep the two in step.
bool is_short(const league_model& m, const file_report& r) {
    switch (r.file->kind) {
    case savefile::family::box_scores: return r.cut_bytes > 0;
    case savefile::family::batters:
    case savefile::family::pitchers: return !r.header_whole || r.cut_bytes > 0;
    default: return !r.header_whole || r.records < savefile::whole_file_records(*r.file, m.expansion);
    }
}

}  // namespace

// The number passed in must be the one the output gives this table when it is added, because the
// rows and the closing call go by that number.
bool write_save_files_table(const league_model& m, output& out, int table) {
    if (!out.add_table(save_files_shape())) return false;
    row_builder row;
    for (const file_report& r : m.files) {
        row.clear();
        row.text(r.file->name);
        row.integer(r.present ? 1 : 0);
        if (r.present) row.integer(r.size);
        else row.null();
        // For an absent file the size, expected size and header are null, being unknown, while
        // records and short are 0. The present column tells such a file from a whole one.
        const std::int64_t expected = r.present ? expected_size(m, r) : -1;
        if (expected >= 0) row.integer(expected);
        else row.null();
        row.integer(r.present ? r.records : 0);
        row.integer(r.present && is_short(m, r) ? 1 : 0);
        if (r.present) row.text(hex(r.header.data(), r.header.size()));
        else row.null();
        if (!row.write(out, table)) return false;
    }
    return out.end_table(table);
}

// ---- The order of the tables ------------------------------------------------------------------

namespace {

}  // namespace

// Damaged or absent files do not stop the export; the finding is kept in incomplete_ and the
// tables are opened all the same.
bool league_export::begin() {
    incomplete_ = report_files(model_);
    return open_tables();
}

bool league_export::open_tables() {
    if (!write_team_tables(model_, out_, first_team_table)) return false;
    // The four game tables are added together and stay open, so that games() can write a record's
    // rows to all of them in a single pass. games_table_ must be the number the first of them
    // receives, with the other three following it.
    games_table_ = first_game_table;
    return out_.add_table(games_shape()) && out_.add_table(line_score_shape()) && out_.add_table(batting_shape()) &&
           out_.add_table(pitching_shape());
}

// The first argument's game k has the number first + k, so a caller passing batches must carry the
// count on: a batch of 128 starting at 129 ends at 256, which is also the figure given to
// progress.
bool league_export::games(const box_score* games, std::size_t count, std::int64_t first) {
    row_builder row;
    for (std::size_t k = 0; k < count; ++k)
        if (!write_game_rows(games[k], first + static_cast<std::int64_t>(k), out_, games_table_, row, types_)) return false;
    progress("games", first + static_cast<std::int64_t>(count) - 1, model_.games);
    return true;
}

bool league_export::finish() {
    // Closes the games, line score, batting and pitching tables, by the numbers that follow
    // games_table_. No batch may be passed to games() after this.
    for (int t = games_table_; t < games_table_ + 4; ++t)
        if (!out_.end_table(t)) return false;
    // Each writer starts only if the one before it succeeded. The quit signal is asked last, so an
    // interrupted run returns false without completing the output, and the CSV output refuses to
    // install what is not completed.
    return write_player_tables(model_, out_, first_player_table) && write_player_teams_table(model_, out_, player_teams_table) &&
           write_records_tables(model_, out_, first_records_table) && write_save_files_table(model_, out_, save_files_table) &&
           write_view_tables(model_, out_, first_view_table) && quit_signal() == 0 && out_.complete(views());
}

// ---- The tables' names --------------------------------------------------------------------------

namespace {

// An output that only keeps the shapes of the tables it is given.
class table_shapes_output final : public output {
public:
    std::vector<table_shape> shapes;
    // The calls that do nothing still return true, because a false would break the chain in
    // finish() and lose the shapes of the tables after it.
    bool add_row(int, std::span<const cell>) override { return true; }
    bool end_table(int) override { return true; }
    bool complete(std::span<const view_shape>) override { return true; }
    bool install() override { return true; }
    void undo() override {}
    bool commit() override { return true; }
    void abandon() override {}

protected:
    bool open_table(int, const table_shape& shape) override {
        shapes.push_back(shape);
        return true;
    }
};

}  // namespace

std::vector<table_shape> table_shapes() {
    // The writers themselves shape the tables, on a league without files: nothing to say of them
    // and no rows.
    const league_model nothing;
    table_shapes_output out;
    league_export writers(nothing, out);
    // open_tables is called in place of begin, which would also run the file report. finish is
    // needed too, as the player, records, save_files and view tables are added only there.
    writers.open_tables();
    writers.finish();
    return out.shapes;
}

// Runs all the writers again on each call, so keep the result if it is needed more than once. The
// names come in the order the tables are added.
std::vector<std::string> table_names() {
    std::vector<std::string> names;
    for (const table_shape& s : table_shapes()) names.push_back(s.name);
    return names;
}

}  // namespace almanac
