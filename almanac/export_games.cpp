// The box score file: the games, line score, batting lines and pitching lines tables, filled side
// by side game by game. A side lists as many lines as its count says, but never more than the record
// has slots for, as the viewer lists them; the line score runs from the first inning to the game's
// last (9, or the last inning from 10 on in which either side scored).
#include <cmath>
#include <string>
#include <vector>

#include "almanac/export_rows.h"
#include "savefile/rules.h"
#include "screen/figures.h"

namespace almanac {

namespace {

// Indexed by side: 0 is away and 1 is home, the order in which the record's paired fields are
// read. The same words fill the side column of the line tables and start the column names in
// games_shape, so a change here changes both.
constexpr const char* side_names[2] = {"away", "home"};

using savefile::field_named;

// The fields of a box score record, and of the batting and pitching blocks in it.
struct box_fields {
    // The four fields up to innings belong to the whole record: the first three are read with the
    // side as index, innings with two entries per inning.
    const savefile::field& team_name = field_named(savefile::box_score_fields, "team_name");
    const savefile::field& batting = field_named(savefile::box_score_fields, "batting");
    const savefile::field& pitching = field_named(savefile::box_score_fields, "pitching");
    const savefile::field& innings = field_named(savefile::box_score_fields, "innings");
    // The pairs of the games table, in its order.
    const savefile::field* pairs[5] = {
        &field_named(savefile::box_score_fields, "runs"), &field_named(savefile::box_score_fields, "hits"),
        &field_named(savefile::box_score_fields, "errors"), &field_named(savefile::box_score_fields, "batter_count"),
        &field_named(savefile::box_score_fields, "pitcher_count")};
    // From here on the fields are looked up in a block's own list, so they must be read from the
    // start of one side's block, not of the record, with the line counted from 0 as index.
    const savefile::field& batter_name = field_named(savefile::batting_block_fields, "name");
    // A batting line's figures in the table's order: the unread byte last.
    const savefile::field* batter_figures[10] = {
        &field_named(savefile::batting_block_fields, "ab"),      &field_named(savefile::batting_block_fields, "r"),
        &field_named(savefile::batting_block_fields, "h"),       &field_named(savefile::batting_block_fields, "rbi"),
        &field_named(savefile::batting_block_fields, "doubles"), &field_named(savefile::batting_block_fields, "triples"),
        &field_named(savefile::batting_block_fields, "hr"),      &field_named(savefile::batting_block_fields, "sb"),
        &field_named(savefile::batting_block_fields, "e"),       &field_named(savefile::batting_block_fields, "unread")};
    const savefile::field& pitcher_name = field_named(savefile::pitching_block_fields, "name");
    const savefile::field* flags[3] = {&field_named(savefile::pitching_block_fields, "win"),
                                       &field_named(savefile::pitching_block_fields, "loss"),
                                       &field_named(savefile::pitching_block_fields, "save")};
    const savefile::field& ip = field_named(savefile::pitching_block_fields, "ip");
    // The order is that of the table's columns h, r, er, bb, so. pitching_rows also takes the
    // earned runs from index 2 for its average, so moving er means changing that index too.
    const savefile::field* pitcher_figures[5] = {
        &field_named(savefile::pitching_block_fields, "h"), &field_named(savefile::pitching_block_fields, "r"),
        &field_named(savefile::pitching_block_fields, "er"), &field_named(savefile::pitching_block_fields, "bb"),
        &field_named(savefile::pitching_block_fields, "so")};
};

// The lookups by name are done once, at the first call, and shared by every row after that. The
// language makes the initialisation of a local static safe when several export threads arrive here
// together, and the object is const from then on.
const box_fields& fields() {
    static const box_fields f;
    return f;
}

// One row per game, its cells added in exactly the order of games_shape's columns: 1 number, 2
// names, 10 paired figures, the length, the 2 inning-0 bytes and the type, 17 in all. A cell added
// or moved here needs the same change there.
bool games_row(const box_score& g, std::int64_t number, output& out, int table, row_builder& row, game_classifier& types) {
    const box_fields& f = fields();
    const unsigned char* record = bytes_of(g);
    row.clear();
    row.integer(number);
    for (int side = 0; side < 2; ++side) row.field(record, f.team_name, static_cast<std::size_t>(side));
    // The counts of batters and pitchers go out as stored, not capped: a stored count of 20
    // batters stays 20 here while batting_rows lists at most 14.
    for (const savefile::field* pair : f.pairs)
        for (int side = 0; side < 2; ++side) row.field(record, *pair, static_cast<std::size_t>(side));
    row.integer(savefile::game_length(g));
    row.field(record, f.innings, 0);
    row.field(record, f.innings, 1);
    // The classifier carries its state from game to game, so next() must see each game once and in
    // file order; a skipped or repeated game could shift the point where the postseason begins.
    row.text(game_type_code(types.next(g).type));
    return row.write(out, table);
}

// All the away side's innings come first, then the home side's. The length is the one games_row
// stores, so a 9-inning game gives 18 rows, including innings without a run.
bool line_score_rows(const box_score& g, std::int64_t number, output& out, int table, row_builder& row) {
    const unsigned char* record = bytes_of(g);
    const int length = savefile::game_length(g);
    for (int side = 0; side < 2; ++side) {
        for (int n = 1; n <= length; ++n) {
            row.clear();
            row.integer(number);
            row.text(side_names[side]);
            row.integer(n);
            // The innings lie as away and home pairs starting with the unused inning 0, so inning
            // 1 is at 2 and 3, and the home half of inning 9 at 2 * 9 + 1 = 19. The longest
            // length, 49, reaches 99.
            row.field(record, fields().innings, static_cast<std::size_t>(2 * n + side));
            if (!row.write(out, table)) return false;
        }
    }
    return true;
}

// Writes a row for each listed batter of the away side, then of the home side. False from the
// output ends the game at once, with the rows already written left in the output for the caller to
// abandon.
bool batting_rows(const box_score& g, std::int64_t number, output& out, int table, row_builder& row) {
    const box_fields& f = fields();
    for (int side = 0; side < 2; ++side) {
        const unsigned char* block = savefile::bytes_of(bytes_of(g), f.batting, static_cast<std::size_t>(side));
        // The bound is the capped count, not the stored one, which keeps the index within the
        // block's slots. A count of 0 gives the side no rows.
        for (int i = 0; i < savefile::listed_batters(g, side); ++i) {
            const auto line = static_cast<std::size_t>(i);
            row.clear();
            row.integer(number);
            row.text(side_names[side]);
            row.integer(i + 1);
            row.field(block, f.batter_name, line);
            for (const savefile::field* figure : f.batter_figures) row.field(block, *figure, line);
            if (!row.write(out, table)) return false;
        }
    }
    return true;
}

// Works like batting_rows, but adds three things that are not plain fields: the decision mark, the
// average and the average's text. Each branch adds the same number of cells, since a missing one
// would shift the columns after it.
bool pitching_rows(const box_score& g, std::int64_t number, output& out, int table, row_builder& row) {
    const box_fields& f = fields();
    for (int side = 0; side < 2; ++side) {
        const unsigned char* block = savefile::bytes_of(bytes_of(g), f.pitching, static_cast<std::size_t>(side));
        const pitching_lines& lines = g.pitching[side];
        for (int j = 0; j < savefile::listed_pitchers(g, side); ++j) {
            const auto line = static_cast<std::size_t>(j);
            row.clear();
            row.integer(number);
            row.text(side_names[side]);
            row.integer(j + 1);
            row.field(block, f.pitcher_name, line);
            // The mark is a single choice while the three flag columns keep what is stored: a line
            // with both win and save set is marked W, yet both flags show as nonzero.
            const char* mark = savefile::decision_letters(savefile::decision_of(lines, j, savefile::decision_order::printout));
            if (mark != nullptr) row.text(mark);
            else row.null();
            for (const savefile::field* flag : f.flags) row.field(block, *flag, line);
            row.field(block, f.ip, line);
            for (const savefile::field* figure : f.pitcher_figures) row.field(block, *figure, line);
            // The database's own: the line's earned run average and its text on the box score. Innings
            // that are not a finite number (null in the ip column) have neither.
            const float ip = savefile::real_of(block, f.ip, line);
            const auto er = static_cast<unsigned>(savefile::integer_of(block, *f.pitcher_figures[2], line));
            if (!std::isfinite(ip)) {
                row.null();
                row.null();
            } else {
                // With 2 earned runs in 6 innings the figure is 2 x 9 / 6 = 3. Without an out
                // there is no figure to divide for, so the kind decides whether the number is
                // written or null.
                const savefile::pitcher_era era = savefile::earned_run_average(ip, er);
                // The float's own value, as the figure is worked out in single precision.
                if (era.kind == savefile::era_kind::figure) row.add(real_cell(static_cast<double>(era.era)));
                else row.null();
                // The text is written even where the number is null, because the box score still
                // shows something for a line without an out.
                row.text(line_era_text(era).text);
            }
            if (!row.write(out, table)) return false;
        }
    }
    return true;
}

}  // namespace

// Builds the paired columns in a loop, away before home for each figure: away_team, home_team,
// away_runs, home_runs and so on. This must stay the order in which games_row adds its cells, as
// nothing here ties the two together but position.
table_shape games_shape() {
    std::vector<column> c = {int_column("game", "the game's number, from 1 in file order (earliest first)")};
    for (const char* field : {"team", "runs", "hits", "errors", "batters", "pitchers"}) {
        for (const char* side : side_names) {
            std::string name = side;
            name += '_';
            name += field;
            std::string about = "the ";
            about += side;
            about += " side's ";
            about += field;
            // The names are plain character pointers, so they are made into strings to compare the
            // text and not the addresses.
            if (std::string(field) == "batters" || std::string(field) == "pitchers") about += " count as stored (lines listed: at most 14 batters, 10 pitchers)";
            c.push_back(std::string(field) == "team" ? text_column(name, "the " + std::string(side) + " team's name") : int_column(name, about));
        }
    }
    c.push_back(int_column("innings", "the game's length: 9, or the last inning from 10 to 49 in which either side scored"));
    c.push_back(int_column("inning_0_away", "the unused inning-0 pair of the line score, away byte"));
    c.push_back(int_column("inning_0_home", "the unused inning-0 pair of the line score, home byte"));
    c.push_back(text_column("game_type", "regular, tie-break (a division's tie-breaking series), playoff (a league's) or "
                                         "world-series: a game is of the postseason once both teams have played the "
                                         "decided games of their standings records"));
    return {"games", "one game of the box score file", c, {"game"}, {}};
}

// The key holds because line_score_rows writes each inning once per side. The game column refers
// to the games table, as in the two tables of lines below.
table_shape line_score_shape() {
    return {"line_score",
            "the runs of one side in one inning, innings 1 to the game's length",
            {int_column("game", "the game"), text_column("side", "away or home"), int_column("inning", "from 1"),
             int_column("runs", "runs scored in the inning")},
            {"game", "side", "inning"},
            {{{"game"}, "games", {"game"}, true}}};
}

// The figures from ab to unread follow the order of batter_figures in box_fields; the two lists
// must change together.
table_shape batting_shape() {
    return {"batting_lines",
            "one batter's line in one game, in the order listed",
            {int_column("game", "the game"), text_column("side", "away or home"), int_column("line", "from 1, in listed order"),
             text_column("name", "the batter's name"), int_column("ab", "at bats"), int_column("r", "runs"), int_column("h", "hits"),
             int_column("rbi", "runs batted in"), int_column("doubles", "doubles"), int_column("triples", "triples"),
             int_column("hr", "home runs"), int_column("sb", "stolen bases"), int_column("e", "errors"),
             int_column("unread", "the line's byte of the 14 the record carries unshown (offset 420 of the block)")},
            {"game", "side", "line"},
            {{{"game"}, "games", {"game"}, true}}};
}

table_shape pitching_shape() {
    // The column is made apart from the list so that it can be marked as the database's own before
    // it is copied in.
    column era = real_column("era", "the line's earned run average, er x 9 / ip in single precision; null without an out, "
                                    "past the range of a float or when ip is null");
    era.database_only = true;
    return {"pitching_lines",
            "one pitcher's line in one game, in the order the pitchers appeared",
            {int_column("game", "the game"), text_column("side", "away or home"), int_column("line", "from 1, in order of appearance"),
             text_column("name", "the pitcher's name"),
             text_column("decision", "the printout's mark: W, L or SV (the first flag set of win, loss, save), else null"),
             int_column("win", "the win flag as stored (nonzero: the winning pitcher)"), int_column("loss", "the loss flag as stored"),
             int_column("save", "the save flag as stored"),
             real_column("ip", "innings pitched: whole innings plus thirds (6.3333 is six and one out); null when not a number"),
             int_column("h", "hits allowed"), int_column("r", "runs allowed"), int_column("er", "earned runs"),
             int_column("bb", "walks"), int_column("so", "strikeouts"), era,
             shown_column("era_shown", "the earned run average as the box score shows it (X.XX: runs without an out)")},
            {"game", "side", "line"},
            {{{"game"}, "games", {"game"}, true}}};
}

// The number `which` picks the table by its place among the four, while `table` is the number the
// output knows it by. The classifier is used for table 0 alone, so a caller that writes only other
// tables leaves it untouched.
bool write_game_table_rows(int which, const box_score& g, std::int64_t number, output& out, int table, row_builder& row,
                           game_classifier& types) {
    switch (which) {
    case 0: return games_row(g, number, out, table, row, types);
    case 1: return line_score_rows(g, number, out, table, row);
    case 2: return batting_rows(g, number, out, table, row);
    // Stands for table 3; there is no check, so any other number would write pitching lines as
    // well.
    default: return pitching_rows(g, number, out, table, row);
    }
}

// Writes one game to all four tables, which must be open under consecutive numbers: with
// first_table 5 the batting lines go to 7. The games row goes first, so the rows that refer to it
// find it there. On a failure the remaining tables are skipped and the game may be left half
// written.
bool write_game_rows(const box_score& g, std::int64_t number, output& out, int first_table, row_builder& row,
                     game_classifier& types) {
    for (int which = 0; which < game_tables; ++which)
        if (!write_game_table_rows(which, g, number, out, first_table + which, row, types)) return false;
    return true;
}

}  // namespace almanac
