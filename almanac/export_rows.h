// What the export's table writers share: building a row cell by cell, the columns of a table shape,
// the cells of a record's fields decoded through the field tables, and the words the export uses
// for a file that is missing or cut short. Only the export's own sources include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "almanac/game_types.h"
#include "almanac/league_model.h"
#include "almanac/table.h"
#include "savefile/fields.h"

namespace almanac {

// A row builder: cells in column order, with the texts they point at kept in one buffer of the
// builder's until the row is written. The buffers keep their room from row to row, so building a
// row allocates nothing once the first rows have been built.
class row_builder {
public:
    void clear() {
        cells_.clear();
        texts_.clear();
        text_cells_.clear();
    }
    void add(cell c) { cells_.push_back(c); }
    void null() { cells_.push_back(null_cell()); }
    void integer(std::int64_t v) { cells_.push_back(int_cell(v)); }
    void text(std::string_view v) {
        begin_text();
        texts_.append(v);
    }
    // A field of a record, decoded as its kind says: an integer, a real (null when not a finite
    // number), a name as UTF-8, other bytes as hex.
    void field(const unsigned char* record, const savefile::field& f, std::size_t element = 0);
    void hex_of(const unsigned char* record, const savefile::field& f, std::size_t element = 0);
    bool write(output& out, int table);
    // The row's cells as built so far, their texts in place: valid until the builder changes.
    std::span<const cell> cells();

private:
    // A text cell whose bytes are appended to texts_ next (up to the next cell's).
    void begin_text() {
        text_cells_.push_back({cells_.size(), texts_.size()});
        cells_.push_back(text_cell({}));
    }
    struct text_place {
        std::size_t cell, offset;
    };
    std::vector<cell> cells_;
    std::string texts_;
    std::vector<text_place> text_cells_;
};

// The columns of a table shape, built one at a time.
inline column int_column(std::string name, std::string about) { return {std::move(name), column_type::integer, std::move(about)}; }
inline column real_column(std::string name, std::string about) { return {std::move(name), column_type::real, std::move(about)}; }
inline column text_column(std::string name, std::string about) { return {std::move(name), column_type::text, std::move(about)}; }
// A column of the database only: a figure's text.
inline column shown_column(std::string name, std::string about) {
    return {std::move(name), column_type::text, std::move(about), true};
}
// The column of a field, typed by its kind.
column field_column(const savefile::field& f, const std::string& name, const std::string& about);

// The mark on the records of a file that lie past what the viewers read of it.
column read_by_viewers_column();

// The records of a table's writers as bytes, for the field tables.
template <typename Record>
const unsigned char* bytes_of(const Record& r) {
    return reinterpret_cast<const unsigned char*>(&r);
}

// ---- The tables' writers ----------------------------------------------------------------------

// The first table of each group, in the order they are added.
constexpr int first_team_table = 0;      // teams, rosters
constexpr int first_game_table = 2;      // games, line_score, batting_lines, pitching_lines
constexpr int first_player_table = 6;    // batter_stats, batter_qualities, pitcher_stats, pitcher_qualities
constexpr int player_teams_table = 10;
constexpr int first_records_table = 11;  // division_records ... world_series_teams
constexpr int save_files_table = 18;
constexpr int first_view_table = 19;     // batting, pitching, standings: the views' rows, for the CSV folder
constexpr int export_table_count = 22;

bool write_team_tables(const league_model& m, output& out, int first_table);
table_shape games_shape();
table_shape line_score_shape();
table_shape batting_shape();
table_shape pitching_shape();
// The rows of one game in the four tables from `first_table` on, or in one of them (`which`
// from 0: games, line_score, batting_lines, pitching_lines) as table `table`. The games table's
// rows say each game's type, which `types` works out from the games given to it in file order.
constexpr int game_tables = 4;
bool write_game_rows(const box_score& g, std::int64_t number, output& out, int first_table, row_builder& row,
                     game_classifier& types);
bool write_game_table_rows(int which, const box_score& g, std::int64_t number, output& out, int table, row_builder& row,
                           game_classifier& types);
// The players' four tables from `first_table` on, or one of them (`which` from 0: batter_stats,
// batter_qualities, pitcher_stats, pitcher_qualities) as table `table`.
constexpr int player_tables = 4;
bool write_player_tables(const league_model& m, output& out, int first_table);
bool write_player_table(const league_model& m, int which, output& out, int table);
// The shape of one of the players' four tables, and the row of record `number` of a season's
// (0 this, 1 last) file of the league in it: where `wanted` is given, only the columns it marks
// (the others null; season, league and record always).
table_shape player_table_shape(int which);
void player_table_row(const league_model& m, int which, int season, int league, std::size_t number, row_builder& row,
                      const std::vector<bool>* wanted = nullptr);
// The player_teams table: each statistics record's player on a roster, with his team.
table_shape player_teams_shape();
bool write_player_teams_table(const league_model& m, output& out, int table);
// The division_records table's shape, and the row of record `i` of division `d`'s file.
table_shape division_records_shape();
void division_record_row(const league_model& m, int d, std::size_t i, row_builder& row);
bool write_records_tables(const league_model& m, output& out, int first_table);
bool write_save_files_table(const league_model& m, output& out, int table);
// The rows of the views for the CSV folder (export_views.cpp), `which` from 0: batting, pitching,
// standings. The database has the views themselves (views()), made of the same columns.
constexpr int view_tables = 3;
bool write_view_table(const league_model& m, int which, output& out, int table);
bool write_view_tables(const league_model& m, output& out, int first_table);

// ---- What the export says of the files --------------------------------------------------------

// One line on standard error for each file missing or cut short, in the catalogue's order. True
// when there was one.
bool report_files(const league_model& m);

}  // namespace almanac
