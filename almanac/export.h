// The export: the league model as tables of an output (a folder of CSV files, an SQLite database, or
// both), every field of every record and what each file was found to hold. The tables come in a
// fixed order: the teams and rosters, then the four tables of the games (filled side by side by
// the one pass over the box scores), the players' four, the records files' seven and save_files
// last; the database also gets the views of the figures as the viewers show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "almanac/league_model.h"
#include "almanac/table.h"

namespace almanac {

// The names of the export's tables, in their order: what an earlier export may hold.
std::vector<std::string> table_names();

class league_export {
public:
    league_export(const league_model& model, output& out) : model_(model), out_(out) {}

    // Says on standard error which save files were missing or cut short (one line each, in the
    // catalogue's order), writes the teams and rosters and opens the games' tables.
    bool begin();
    // The games of one chunk of the pass over the box scores (`first` the number of the first).
    bool games(const box_score* games, std::size_t count, std::int64_t first);
    // Ends the games' tables, writes the rest and completes the output under its temporary name
    // (the caller then puts it in place). False when the output failed or a quit signal came (the
    // caller abandons the output).
    bool finish();

    // A save file was missing or cut short: the export lacks its rows (exit status 1).
    bool incomplete() const { return incomplete_; }

private:
    friend std::vector<std::string> table_names();
    // The team tables and the games' tables opened: begin() without what it says of the files.
    bool open_tables();

    const league_model& model_;
    output& out_;
    bool incomplete_ = false;
    int games_table_ = -1;  // the first of the games' four tables
};

// The views of the database: the figures as the viewers show them, selected from the tables' own
// text columns.
std::vector<view_shape> views();


// The save file of a statistics table row: "this" or "last", and "AL" or "NL".
const char* season_code(int season);
const char* league_code(int league);

}  // namespace almanac
