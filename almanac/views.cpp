// The save_files table, and the derived figures as SQL views. The views work the figures out as
// the viewers do: in single precision where the viewers use floats (a double rounded to 24 bits
// with Veltkamp's split, exact in IEEE double arithmetic), with the same rounding of averages,
// ERAs and innings for the screen, the same order of the standings (best percentage first, equal
// percentages in file order) and the same games behind.
#include <string>

#include "almanac/reader.h"

namespace almanac {

namespace {

// The file name alone is the key, so no two reports may carry the same name. The cells are
// appended in this order by export_save_files.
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

// A figure's sign, as the viewers write it: a minus sign before the magnitude of a negative one.
std::string sign_of(const std::string& v) { return "(CASE WHEN " + v + " < 0 THEN '-' ELSE '' END)"; }

// An average as the screen shows it (.275, 1.000) from its magnitude m >= 0: the test for rounding
// up looks at the product rounded to single precision, the thousandths come from the exact one.
std::string average_magnitude_text(const std::string& m) {
    // For m = 0.2756 the product is 275.6, its remainder 0.6 raises m to 0.2766, and the cut gives
    // .276. The two precisions matter just below a whole thousandth: for 0.274999999 the
    // single-precision product is 275, the difference is slightly negative, nothing is raised, and
    // the exact product is cut to .274.
    const std::string p = "(" + m + " * 1000.0)";
    const std::string raised = "(CASE WHEN " + p + " - CAST(" + single_precision(p) + " AS INTEGER) >= 0.5 THEN " +
                               single_precision(m + " + 0.001") + " ELSE " + m + " END)";
    const std::string n = "CAST(" + raised + " * 1000.0 AS INTEGER)";
    // The second test catches values that reach 1 only by rounding: 0.9996 is raised to 1.0006 and
    // gives 1000, which would otherwise print as .1000. The padding keeps 0.05 as .050.
    return "(CASE WHEN " + m + " >= 1.0 OR " + n + " >= 1000 THEN '1.000' ELSE '.' || printf('%03d', " + n + ") END)";
}

// An ERA as the screen shows it (3.46, 10000.00), in single precision as the viewers work it.
std::string era_magnitude_text(const std::string& m) {
    // The value is capped before scaling, so the largest text is 10000.00. For 3.456, x is about
    // 345.6, the remainder raises it to 346.6, and cutting gives 3 and 46, so 3.46.
    const std::string x = single_precision("min(" + m + ", 10000.0) * 100.0");
    // The nested SELECTs name the steps x and x2, so the long expression for x is written once
    // rather than at each use.
    return "(SELECT CAST(x2 / 100.0 AS INTEGER) || '.' || printf('%02d', CAST(x2 - CAST(x2 / 100.0 AS INTEGER) * 100.0 AS INTEGER))"
           " FROM (SELECT CASE WHEN x - CAST(x AS INTEGER) >= 0.5 THEN " + single_precision("x + 1.0") +
           " ELSE x END AS x2 FROM (SELECT " + x + " AS x)))";
}

}  // namespace

// The NULL test is needed because printf formats NULL as 0, which would show a missing average as
// .000. The sign comes from the value before rounding, so -0.0001 shows as -.000.
std::string average_text(const std::string& v) {
    return "(CASE WHEN " + v + " IS NULL THEN NULL ELSE " + sign_of(v) + " || " + average_magnitude_text("abs(" + v + ")") + " END)";
}

std::string era_text(const std::string& v) {
    return "(CASE WHEN " + v + " IS NULL THEN NULL ELSE " + sign_of(v) + " || " + era_magnitude_text("abs(" + v + ")") + " END)";
}

// The fraction counts as thirds of an inning, and the limits 0.3 and 0.6 lie a little below one
// and two thirds to leave room for rounding errors: 6.333 gives 6.1 and 6.667 gives 6.2. From
// 65536 on, the text is fixed at 65535.0.
std::string innings_text(const std::string& v) {
    const std::string m = "abs(" + v + ")";
    const std::string whole = "CAST(" + m + " AS INTEGER)";
    const std::string fraction = "(" + m + " - " + whole + ")";
    return "(CASE WHEN " + v + " IS NULL THEN NULL WHEN " + m + " >= 65536.0 THEN " + sign_of(v) + " || '65535.0' ELSE " +
           sign_of(v) + " || " + whole + " || '.' || (CASE WHEN " + fraction + " > 0.6 THEN '2' WHEN " + fraction +
           " > 0.3 THEN '1' ELSE '0' END) END)";
}

// The factor is 2^29 + 1, which leaves 53 - 29 = 24 bits: 16777217 becomes 16777216. The grouping
// does the rounding, so simplifying the formula would just return x. Only the precision is cut,
// not the exponent range. The expression's text appears three times, so nested calls grow quickly.
std::string single_precision(const std::string& expression) {
    const std::string x = "(" + expression + ")";
    return "(" + x + " * 536870913.0 - (" + x + " * 536870913.0 - " + x + "))";
}

// The rows come from reports that are filled in while the save files are read, as read_league
// does, so this must run after those reads.
bool export_save_files(export_state& state, output& out) {
    if (!out.begin_table(save_files_shape())) return false;
    row_builder row;
    for (const file_report& f : state.files) {
        row.clear();
        row.text(f.name);
        row.integer(f.present ? 1 : 0);
        if (f.present) row.integer(f.size);
        else row.add(null_cell());
        // A negative expected size means that none was set, and it becomes NULL rather than a
        // number.
        if (f.present && f.expected_bytes >= 0) row.integer(f.expected_bytes);
        else row.add(null_cell());
        row.integer(f.records);
        row.integer(f.short_file ? 1 : 0);
        if (f.present) row.text(f.header);
        else row.add(null_cell());
        if (!row.write(out)) return false;
    }
    return out.end_table();
}

std::vector<view_shape> views(const export_state& state) {
    // The count is written into the text of the standings view, so the NL team file must be read
    // before this is called.
    const std::string nl_size = std::to_string(state.nl_team_count);
    std::vector<view_shape> v;
    // The LEFT JOIN keeps a statistics row that has no matching qualities row; its name is then
    // NULL.
    v.push_back({"batting",
                 "this and last season's batters with their averages as the player viewer shows them",
                 "SELECT s.season, s.league, s.record, s.player_id, q.name, s.games, s.at_bats, s.runs, s.hits, s.doubles,"
                 " s.triples, s.home_runs, s.rbi, s.walks, s.strikeouts, s.stolen_bases, s.caught_stealing,"
                 " s.average, " + average_text(single_precision("s.average")) + " AS average_shown,"
                 " s.slugging, " + average_text(single_precision("s.slugging")) + " AS slugging_shown"
                 " FROM batter_stats s LEFT JOIN batter_qualities q USING (season, league, record)"});
    v.push_back({"pitching",
                 "this and last season's pitchers with ERA, ratio and innings as the player viewer shows them",
                 "SELECT s.season, s.league, s.record, s.player_id, q.name, s.wins, s.losses, s.games, s.starts,"
                 " s.complete_games, s.shutouts, s.saves, s.innings, " + innings_text(single_precision("s.innings")) + " AS innings_shown,"
                 " s.hits, s.runs, s.earned_runs, s.home_runs, s.walks, s.strikeouts,"
                 " s.era, " + era_text(single_precision("s.era")) + " AS era_shown, s.ratio, " + era_text(single_precision("s.ratio")) + " AS ratio_shown"
                 " FROM pitcher_stats s LEFT JOIN pitcher_qualities q USING (season, league, record)"});
    // The inner SELECT names the result era, so that era_text repeats a short column name instead
    // of the whole division. With 3 earned runs in 7 innings, 27 / 7 = 3.857 shows as 3.86. With
    // no innings pitched, earned runs give a NULL era shown as X.XX, and none give 0.00.
    v.push_back({"box_score_era",
                 "each pitching line's earned run average, er x 9 / ip in single precision, as the box score shows it",
                 "SELECT game, side, line, name, ip, er, era, CASE WHEN ip IS NULL THEN NULL WHEN ip > 0 THEN " + era_text("era") +
                     " WHEN er > 0 THEN 'X.XX' ELSE '0.00' END AS era_shown"
                     " FROM (SELECT game, side, line, name, ip, er, CASE WHEN ip IS NULL THEN NULL WHEN ip > 0 THEN " +
                     single_precision("er * 9.0 / " + single_precision("ip")) + " WHEN er > 0 THEN NULL ELSE 0.0 END AS era FROM pitching_lines)"});
    // Testing wins first gives a team with no games 0.0 and avoids dividing by zero. The cast
    // prevents an integer division.
    const std::string pct = "(CASE WHEN wins = 0 THEN 0.0 WHEN losses = 0 THEN 1.0 ELSE " +
                            single_precision("CAST(wins AS REAL) / (wins + losses)") + " END)";
    // Doubling keeps half games in whole numbers. Behind a leader at 90-60, a team at 87-62 gets 3
    // + 2 = 5, shown as 2 1/2. The result can be negative, since the order goes by percentage:
    // behind a leader at 2-0, a team at 10-1 gets -7, shown as -3 1/2.
    const std::string twice_behind = "((leader_wins - wins) + (losses - leader_losses))";
    // This cuts where average_text rounds, so two wins in three games give .666 here and .667 in
    // pct_shown.
    const std::string printed = "CAST(pct * 1000.0 AS INTEGER)";
    // Position breaks ties, so places are unique and repeatable, and the first row of each
    // division supplies the leader's figures. Team indexes start at 0, so with 12 NL teams an
    // index of 12 is already named Unknown NL team 12. A valid index without a teams row gets an
    // empty name.
    v.push_back({"standings",
                 "the division standings in the viewer's order, with percentage and games behind",
                 "SELECT o.league, o.division, o.place, o.position, o.team,"
                 " CASE WHEN o.team >= (CASE WHEN o.league = 'AL' THEN 14 ELSE " + nl_size + " END)"
                 " THEN 'Unknown ' || o.league || ' team ' || o.team ELSE COALESCE(t.name, '') END AS name,"
                 " o.wins, o.losses, o.pct, " + average_text("o.pct") + " AS pct_shown,"
                 " CASE WHEN " + printed + " >= 1000 THEN '1.000' ELSE '.' || printf('%03d', " + printed + ") END AS pct_printed,"
                 " " + twice_behind + " / 2.0 AS games_behind,"
                 " CASE WHEN " + twice_behind + " = 0 THEN '--' ELSE (CASE WHEN " + twice_behind + " < 0 THEN '-' ELSE '' END)"
                 " || (abs(" + twice_behind + ") / 2) || (CASE WHEN abs(" + twice_behind + ") % 2 = 1 THEN ' 1/2' ELSE '' END) END"
                 " AS games_behind_shown"
                 " FROM (SELECT r.*, ROW_NUMBER() OVER w AS place, FIRST_VALUE(wins) OVER w AS leader_wins,"
                 " FIRST_VALUE(losses) OVER w AS leader_losses"
                 " FROM (SELECT league, division, position, team, wins, losses, " + pct + " AS pct FROM division_records) r"
                 " WINDOW w AS (PARTITION BY league, division ORDER BY pct DESC, position"
                 " ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)) o"
                 " LEFT JOIN teams t ON t.league = o.league AND t.team_index = o.team"
                 " ORDER BY o.league, o.division, o.place"});
    return v;
}

}  // namespace almanac
