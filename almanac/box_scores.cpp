// The box score file: the games, line score, batting lines and pitching lines tables. Records are
// read whole, 2110 bytes each, from the start of the file; a trailing piece shorter than a record
// is not a game. A side lists as many lines as its count says, but never more than the record
// has slots for, as the viewer lists them; the line score runs from the first inning to the
// game's last (9, or the last inning from 10 on in which either side scored).
#include <vector>

#include "almanac/reader.h"
#include "savefile/catalogue.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "gamesheet/box_score.h"

namespace almanac {

namespace {

// Reads the box score file once for each of four tables, so one table is written at a time and
// memory holds a single batch of records. export_box_scores pairs each table's shape with its
// which_table value, export_table reads the batches and numbers the games, and game_rows turns one
// record into rows. Cells go in by position, so a shape's columns and the matching case in
// game_rows have to change together. Only the first pass fills in the file's report, and a false
// from any step ends the export.
constexpr const char* side_names[2] = {"away", "home"};
// 128 records of 2110 bytes make a batch of 270,080 bytes.
constexpr int games_per_read = 128;

table_shape games_shape() {
    std::vector<column> c = {int_column("game", "the game's number, from 1 in file order (earliest first)")};
    // Field outside, side inside: the columns run away_team, home_team, away_runs, home_runs and
    // so on. game_rows writes its pairs in this same order.
    for (const char* field : {"team", "runs", "hits", "errors", "batters", "pitchers"}) {
        for (const char* side : side_names) {
            std::string name = side;
            name += '_';
            name += field;
            std::string about = "the ";
            about += side;
            about += " side's ";
            about += field;
            // The field is wrapped in a std::string because == between two const char pointers
            // would compare addresses, not letters.
            if (std::string(field) == "batters" || std::string(field) == "pitchers") about += " count as stored (lines listed: at most 14 batters, 10 pitchers)";
            c.push_back(std::string(field) == "team" ? text_column(name, "the " + std::string(side) + " team's name") : int_column(name, about));
        }
    }
    c.push_back(int_column("innings", "the game's length: 9, or the last inning from 10 to 49 in which either side scored"));
    c.push_back(int_column("inning_0_away", "the unused inning-0 pair of the line score, away byte"));
    c.push_back(int_column("inning_0_home", "the unused inning-0 pair of the line score, home byte"));
    return {"games", "one game of the box score file", c, {"game"}, {}};
}

// Each game gives two rows per inning, the away side's innings first and then the home side's: 18
// rows for a nine-inning game.
table_shape line_score_shape() {
    return {"line_score",
            "the runs of one side in one inning, innings 1 to the game's length",
            {int_column("game", "the game"), text_column("side", "away or home"), int_column("inning", "from 1"),
             int_column("runs", "runs scored in the inning")},
            {"game", "side", "inning"},
            {{{"game"}, "games", {"game"}}}};
}

table_shape batting_shape() {
    return {"batting_lines",
            "one batter's line in one game, in the order listed",
            {int_column("game", "the game"), text_column("side", "away or home"), int_column("line", "from 1, in listed order"),
             text_column("name", "the batter's name"), int_column("ab", "at bats"), int_column("r", "runs"), int_column("h", "hits"),
             int_column("rbi", "runs batted in"), int_column("doubles", "doubles"), int_column("triples", "triples"),
             int_column("hr", "home runs"), int_column("sb", "stolen bases"), int_column("e", "errors"),
             int_column("unread", "the line's byte of the 14 the record carries unshown (offset 420 of the block)")},
            {"game", "side", "line"},
            {{{"game"}, "games", {"game"}}}};
}

// The decision is worked out from the three flags, which are also exported as stored, so a line
// with more than one flag set loses nothing.
table_shape pitching_shape() {
    return {"pitching_lines",
            "one pitcher's line in one game, in the order the pitchers appeared",
            {int_column("game", "the game"), text_column("side", "away or home"), int_column("line", "from 1, in order of appearance"),
             text_column("name", "the pitcher's name"),
             text_column("decision", "the printout's mark: W, L or SV (the first flag set of win, loss, save), else null"),
             int_column("win", "the win flag as stored (nonzero: the winning pitcher)"), int_column("loss", "the loss flag as stored"),
             int_column("save", "the save flag as stored"),
             real_column("ip", "innings pitched: whole innings plus thirds (6.3333 is six and one out); null when not a number"),
             int_column("h", "hits allowed"), int_column("r", "runs allowed"), int_column("er", "earned runs"),
             int_column("bb", "walks"), int_column("so", "strikeouts")},
            {"game", "side", "line"},
            {{{"game"}, "games", {"game"}}}};
}

// Picks the case in game_rows. The batting and pitching shapes both have 14 columns, so a check of
// the cell count would not notice if these two were swapped.
enum class which_table { games, line_score, batting, pitching };

// Writes all the rows one record gives to one table. The caller lends the row builder, which is
// cleared before each row, and the first failed write ends the work with false.
bool game_rows(const box_score& g, std::int64_t number, which_table table, row_builder& row, output& out) {
    switch (table) {
    case which_table::games: {
        row.clear();
        row.integer(number);
        for (int side = 0; side < 2; ++side) row.text(name_text(g.team_name[side], box_team_name_width));
        // Each pair holds the away byte, then the home byte. The two counts go out as stored: a
        // batter count of 20 shows as 20 here, though the batting table then lists only 14 lines.
        for (const unsigned char* pair : {g.runs, g.hits, g.errors, g.batter_count, g.pitcher_count}) {
            row.integer(pair[0]);
            row.integer(pair[1]);
        }
        row.integer(savefile::game_length(g));
        row.integer(g.innings[0][0]);
        row.integer(g.innings[0][1]);
        return row.write(out);
    }
    case which_table::line_score:
        for (int side = 0; side < 2; ++side) {
            // The length belongs to the game, not to the side. If only the home side scores in the
            // 11th, both sides still get 11 rows.
            const int length = savefile::game_length(g);
            // The inning number is also the index, since slot 0 holds the spare pair that goes to
            // the games table instead.
            for (int n = 1; n <= length; ++n) {
                row.clear();
                row.integer(number);
                row.text(side_names[side]);
                row.integer(n);
                row.integer(g.innings[n][side]);
                if (!row.write(out)) return false;
            }
        }
        return true;
    case which_table::batting:
        for (int side = 0; side < 2; ++side) {
            const batting_lines& b = g.batting[side];
            // The loop is bounded by the listed count, not the stored one, which keeps i within
            // the record's slots.
            for (int i = 0; i < savefile::listed_batters(g, side); ++i) {
                row.clear();
                row.integer(number);
                row.text(side_names[side]);
                row.integer(i + 1);
                row.text(name_text(b.name[i], box_player_name_width));
                // The block keeps one array per statistic, so a batter's line is gathered by
                // taking element i of each. The order is that of the columns from ab to unread.
                for (const unsigned char* f : {b.ab, b.r, b.h, b.rbi, b.doubles, b.triples, b.hr, b.sb, b.e, b.unread})
                    row.integer(f[i]);
                if (!row.write(out)) return false;
            }
        }
        return true;
    case which_table::pitching:
        for (int side = 0; side < 2; ++side) {
            const pitching_lines& p = g.pitching[side];
            for (int j = 0; j < savefile::listed_pitchers(g, side); ++j) {
                row.clear();
                row.integer(number);
                row.text(side_names[side]);
                row.integer(j + 1);
                row.text(name_text(p.name[j], box_player_name_width));
                // Win is tested before loss and loss before save, so flags 0, 1, 1 give L.
                const char* mark = p.win[j] != 0 ? "W" : p.loss[j] != 0 ? "L" : p.save[j] != 0 ? "SV" : nullptr;
                // A line without a mark still needs its cell, or the columns after it would shift.
                // Null also stays distinct from an empty text, which the CSV output writes as two
                // quotes.
                if (mark != nullptr) row.text(mark);
                else row.add(null_cell());
                row.integer(p.win[j]);
                row.integer(p.loss[j]);
                row.integer(p.save[j]);
                row.add(float_cell(p.ip[j]));
                for (const unsigned char* f : {p.h, p.r, p.er, p.bb, p.so}) row.integer(f[j]);
                if (!row.write(out)) return false;
            }
        }
        return true;
    }
    return true;
}

// One pass over the file for one table.
bool export_table(export_state& state, output& out, which_table table, const table_shape& shape, bool first_pass) {
    // The table is begun before the file is opened, so a file that cannot be opened still leaves a
    // table, with no rows.
    if (!out.begin_table(shape)) return false;
    save_file f(state, "boxscore", !first_pass);
    if (f.file != nullptr) {
        // Static keeps the batch off the stack. All calls share it, so two passes must not run at
        // the same time.
        static box_score games[games_per_read];
        // Used only for the progress display; the division drops a trailing piece, so 5000 bytes
        // count as 2 games.
        const std::int64_t total = f.report->size > 0 ? f.report->size / static_cast<std::int64_t>(sizeof(box_score)) : 0;
        std::int64_t number = 0;
        row_builder row;
        for (;;) {
            // fread counts whole records only, so a trailing piece never reaches game_rows.
            const std::size_t got = std::fread(games, sizeof(box_score), games_per_read, f.file);
            for (std::size_t k = 0; k < got; ++k)
                if (!game_rows(games[k], ++number, table, row, out)) return false;
            // Asked once per batch, so an interrupt waits for at most 128 games.
            if (quit_signal() != 0) return false;
            progress(state, shape.name.c_str(), number, total);
            // A short batch is the last one. With exactly 256 games, a third read returns 0 and
            // ends the loop.
            if (got < games_per_read) break;
        }
        // With 5000 bytes, 2 records are found, 4220 bytes are expected and a rest of 780 is
        // reported. Later passes skip this, so the piece is reported once.
        if (first_pass) {
            f.report->records = number;
            f.report->expected_bytes = number * static_cast<std::int64_t>(sizeof(box_score));
            const std::int64_t rest = f.report->size - f.report->expected_bytes;
            if (rest > 0) report_piece_left(state, *f.report, rest, std::string("game ").append(std::to_string(number)), "that piece is not a game and is left out.");
        }
    }
    return out.end_table();
}

}  // namespace

// The games table comes first because the other three refer to it by game number. The chain stops
// at the first pass that fails.
bool export_box_scores(export_state& state, output& out) {
    return export_table(state, out, which_table::games, games_shape(), true) &&
           export_table(state, out, which_table::line_score, line_score_shape(), false) &&
           export_table(state, out, which_table::batting, batting_shape(), false) &&
           export_table(state, out, which_table::pitching, pitching_shape(), false);
}

}  // namespace almanac
