// The export: the league model as tables of an output (a folder of CSV files, an SQLite database, or
// both), every field of every record and what each file was found to hold. The tables come in a
// fixed order: the teams and rosters, then the four tables of the games (filled side by side by
// the one pass over the box scores), the players' four, the records files' seven and save_files
// last; the database also gets the views of the figures as the viewers show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "almanac/game_types.h"
#include "almanac/league_model.h"
#include "almanac/table.h"

namespace almanac {

// The export's tables, in their order: what an earlier export may hold.
std::vector<table_shape> table_shapes();
std::vector<std::string> table_names();

// The export of the model into an output, in three steps around the one pass over the box scores.
class table_export {
public:
    virtual ~table_export() = default;
    // Says on standard error which save files were missing or cut short (one line each, in the
    // catalogue's order) and starts the tables.
    virtual bool begin() = 0;
    // The games of one chunk of the pass over the box scores (`first` the number of the first).
    virtual bool games(const box_score* games, std::size_t count, std::int64_t first) = 0;
    // Writes the rest and completes the output under its temporary name (the caller then puts it
    // in place). False when the output failed or a quit signal came (the caller abandons it).
    virtual bool finish() = 0;
    // Stops whatever still writes into the output, before the caller abandons it.
    virtual void stop() {}

    // A save file was missing or cut short: the export lacks its rows (exit status 1).
    bool incomplete() const { return incomplete_; }

protected:
    bool incomplete_ = false;
};

// The tables one after the other, each row as it comes, in this thread: for any output.
class league_export final : public table_export {
public:
    league_export(const league_model& model, output& out) : model_(model), out_(out), types_(model) {}
    bool begin() override;
    bool games(const box_score* games, std::size_t count, std::int64_t first) override;
    bool finish() override;

private:
    friend std::vector<table_shape> table_shapes();
    // The team tables and the games' tables opened: begin() without what it says of the files.
    bool open_tables();

    const league_model& model_;
    output& out_;
    int games_table_ = -1;  // the first of the games' four tables
    game_classifier types_;  // the games' types, told game by game
};

// The tables side by side on threads of their own, for an output that takes the rows of
// different tables from different threads (the CSV folder): the games' tables each fed the chunks
// of the pass as they come, the other tables from the model meanwhile.
std::unique_ptr<table_export> make_parallel_export(const league_model& model, output& out);

// The views of the database: the figures as the viewers show them, selected from the tables' own
// text columns.
std::vector<view_shape> views();


// The save file of a statistics table row: "this" or "last", and "AL" or "NL".
const char* season_code(int season);
const char* league_code(int league);

}  // namespace almanac
