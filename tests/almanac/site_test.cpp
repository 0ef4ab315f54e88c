// The league website against the viewers themselves, on the sample league: a division's
// standings on the home page are pennantbook's (--print), its pennant race ends where the
// standings stand, the postseason says what pennantbook prints, a box score page holds the lines
// gamesheet prints for that game, and a team page the figures rostercard prints for its players.
// What the site counts from the box scores (the standings' home and away records, runs, last ten
// and streak, a team's header and results, a box score's totals and decisions line) is held to a
// plain count over the CSV export's games and pitching_lines tables of the same run.
//
// The search index names every team page and every player of the statistics files as the CSV
// export holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <sstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "savefile/layouts.h"
#include "tests/almanac/csv_strict.h"
#include "tests/almanac/export_fixture.h"
#include "tests/almanac/site_tools.h"
#include "tests/support/executables.h"
#include "tests/support/file_text.h"
#include "tests/support/print_option.h"
#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/box_score_file.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"

namespace {

using test_support::lines_of;

// ---- Reading the pages back ----------------------------------------------------------------------

std::string decoded(std::string text) {
    // Tags go before the references are decoded, so an encoded "&lt;b&gt;" in a name comes out as
    // the text "<b>" and is not taken for a tag and dropped.
    static const std::regex tags("<[^>]*>");
    text = std::regex_replace(text, tags, "");
    // The ampersand comes last so that nothing is decoded twice: "&amp;lt;" holds no "&lt;" while
    // that pair is handled, and ends as the text "&lt;".
    const std::pair<const char*, const char*> references[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : references) {
        // The search goes on one past the character just put in, so a replacement never becomes
        // the start of another match: "&amp;amp;" turns into "&amp;" and stays so.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::strlen(from), to);
    }
    return text;
}

// Runs of white space as one space, none at either end.
std::string collapsed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            // A space is added only after a character that is not one, which drops leading white
            // space and shortens runs as they are read. One space can still be left at the end,
            // and the loop below takes it off: "  a \n b " gives "a b".
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

using table_rows = std::vector<std::vector<std::string>>;

// The body rows of the table with this caption, each as its cells' texts (row header first).
table_rows table_with_caption(const std::string& page, const std::string& caption) {
    table_rows rows;
    const std::string open = "<caption>" + caption + "</caption>";
    const std::size_t start = page.find(open);
    if (start == std::string::npos) {
        ADD_FAILURE() << "no table \"" << caption << "\"";
        return rows;
    }
    const std::size_t body = page.find("<tbody>", start);
    const std::size_t end = page.find("</tbody>", start);
    const std::string table = page.substr(body, end - body);
    static const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>");
    static const std::regex cell("<t[hd][^>]*>([\\s\\S]*?)</t[hd]>");
    for (std::sregex_iterator r(table.begin(), table.end(), row), none; r != none; ++r) {
        const std::string inside = (*r)[1];
        std::vector<std::string> cells;
        for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != none; ++c)
            cells.push_back(collapsed(decoded((*c)[1])));
        rows.push_back(cells);
    }
    return rows;
}

// Takes off spaces at both ends but keeps those inside, unlike collapsed(). It suits fields cut
// from fixed columns, and a field of nothing but spaces gives an empty string.
std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Reads the number at the start of the text, so ".583" gives 0.583. Text that does not start with
// a number gives 0.
double figure(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// ---- The fixture -------------------------------------------------------------------------------

class SiteAgainstViewers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        league_ = new almanac_tests::sample_league();
        const auto run = league_->export_with("--html site --csv csv");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    static void TearDownTestSuite() {
        delete league_;
        league_ = nullptr;
    }
    static std::string page(const std::string& name) {
        return test_support::file_text(league_->root() + "/site/" + name);
    }
    // A table of the CSV export, the header first.
    static almanac_tests::csv_records csv(const std::string& table) {
        std::string why;
        auto records = almanac_tests::parse_csv_strict(test_support::file_text(league_->root() + "/csv/" + table + ".csv"), &why);
        EXPECT_TRUE(records.has_value()) << table << ": " << why;
        return records.value_or(almanac_tests::csv_records{});
    }
    static std::string printout(const char* program, const std::string& arguments) {
        const auto run = print_test::run_without_terminal(program, league_->root(), arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
    static almanac_tests::sample_league* league_;
};

almanac_tests::sample_league* SiteAgainstViewers::league_ = nullptr;

// ---- Standings and races -----------------------------------------------------------------------

TEST_F(SiteAgainstViewers, EachDivisionStandsAsPennantbookPrintsItAndItsRaceEndsThere) {
    const std::string home = page("index.html");
    const struct {
        const char* option;
        const char* heading;
    } divisions[] = {{"al-east", "AL EAST"}, {"al-west", "AL WEST"}, {"nl-east", "NL EAST"}, {"nl-west", "NL WEST"}};
    for (const auto& d : divisions) {
        SCOPED_TRACE(d.heading);
        // Printed: "Name (20 wide)   W   L   .pct   GB" below the two header lines.
        std::vector<std::string> printed;
        bool below_rule = false;
        for (const std::string& line : lines_of(printout(PENNANTBOOK_PATH, std::string("--print ") + d.option))) {
            if (line.rfind("---------", 0) == 0) {
                below_rule = true;
                continue;
            }
            if (below_rule && !line.empty()) printed.push_back(line);
        }
        const table_rows shown = table_with_caption(home, std::string(d.heading) + " standings");
        ASSERT_EQ(shown.size(), printed.size());
        ASSERT_GE(shown.size(), 6U);
        for (std::size_t place = 0; place < shown.size(); ++place) {
            const std::string& line = printed[place];
            const std::vector<std::string>& row = shown[place];
            ASSERT_EQ(row.size(), 11U);  // then home, away, runs scored and allowed, last ten, streak
            EXPECT_EQ(row[0], trimmed(line.substr(0, 20)));
            std::istringstream figures(line.substr(20));
            std::string wins, losses, pct, behind;
            figures >> wins >> losses >> pct;
            std::getline(figures, behind);
            EXPECT_EQ(row[1], wins);
            EXPECT_EQ(row[2], losses);
            // The page shows the screen's percentage (to the nearest thousandth), the printout
            // rounds down: the same figure to within a thousandth.
            EXPECT_NEAR(figure(row[3]), figure(pct), 0.0011) << row[3] << " " << pct;
            EXPECT_EQ(row[4], trimmed(behind));
            // The race chart names each line with where it ends.
            EXPECT_NE(home.find(row[0] + " (" + row[4] + ")"), std::string::npos)
                << "the race of " << row[0] << " does not end at " << row[4];
        }
    }
}

TEST_F(SiteAgainstViewers, ThePostseasonSaysWhatPennantbookPrints) {
    const std::string home = page("index.html");
    const std::size_t start = home.find("<h2>Postseason</h2>");
    ASSERT_NE(start, std::string::npos);
    // The section's sentences, up to its link to the postseason page.
    const std::size_t end = home.find("<p><a href=\"postseason.html\">", start);
    ASSERT_LT(end, home.find("</section>", start));
    const std::string shown = collapsed(decoded(home.substr(start, end - start)));
    const std::string printed = collapsed(printout(PENNANTBOOK_PATH, "--print postseason"));
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(shown, "Postseason " + printed);
}

// ---- Box scores ----------------------------------------------------------------------------------

// One side's lines from gamesheet's printout, by the heading of their block: each line's name and
// the figures between its bars.
struct printed_game {
    // Index 0 is the away side and 1 the home side, the order in which the test also takes the
    // page's tables.
    table_rows batting[2], pitching[2];
    std::vector<std::string> names;
};

printed_game read_printout(const std::string& text) {
    printed_game game;
    // The reader keeps two things between lines: the side, set by a team heading and kept until
    // the next, and the block now being filled, null outside one. A team heading must come before
    // its batter and pitcher headings, because these use the side as an index.
    int side = -1;
    table_rows* block = nullptr;
    for (const std::string& line : lines_of(text)) {
        if (line.find("Away Team (against the ") != std::string::npos) side = 0;
        if (line.find("Home Team (against the ") != std::string::npos) side = 1;
        if (line.rfind("Away Batter", 0) == 0 || line.rfind("Home Batter", 0) == 0) {
            block = &game.batting[side];
            continue;
        }
        if (line.rfind("Away Pitcher", 0) == 0 || line.rfind("Home Pitcher", 0) == 0) {
            block = &game.pitching[side];
            continue;
        }
        // An empty line closes the block, so whatever follows it is ignored until the next batter
        // or pitcher heading opens another.
        if (line.empty()) {
            block = nullptr;
            continue;
        }
        if (block == nullptr || line.rfind("---", 0) == 0) continue;
        std::vector<std::string> cells;
        std::size_t at = 0;
        // The loop has no condition and ends after the piece behind the last bar, so a line with n
        // bars gives n + 1 cells. "Smith | 4 | 1" gives "Smith", "4" and "1", and a bar at the
        // very end gives an empty last cell.
        for (std::size_t bar = line.find('|'); ; bar = line.find('|', at)) {
            cells.push_back(trimmed(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        block->push_back(cells);
    }
    return game;
}

TEST_F(SiteAgainstViewers, ABoxScorePageHoldsTheLinesGamesheetPrintsForThatGame) {
    for (const int n : {1, 2, 777, 1500}) {
        SCOPED_TRACE("game " + std::to_string(n));
        const std::string shown = page("games/" + std::to_string(n) + ".html");
        const printed_game printed = read_printout(printout(GAMESHEET_PATH, "--print " + std::to_string(n)));
        // The team names come from the page's own batting captions. Their order on the page
        // decides the side: the first is compared with the away blocks, the second with the home
        // blocks.
        static const std::regex caption_of("<caption>([^<]*) batting</caption>");
        std::vector<std::string> teams;
        for (std::sregex_iterator c(shown.begin(), shown.end(), caption_of), none; c != none; ++c)
            teams.push_back(decoded((*c)[1]));
        ASSERT_EQ(teams.size(), 2U);
        for (int side = 0; side < 2; ++side) {
            const table_rows batting = table_with_caption(shown, teams[side] + " batting");
            ASSERT_EQ(batting.size(), printed.batting[side].size());
            ASSERT_FALSE(batting.empty());
            // Whole rows are compared, so a missing or extra cell fails as well as a different
            // one.
            for (std::size_t i = 0; i < batting.size(); ++i) EXPECT_EQ(batting[i], printed.batting[side][i]);

            // Printed: "Name (W)" in one field, the ERA to two places, innings to one.
            const table_rows pitching = table_with_caption(shown, teams[side] + " pitching");
            ASSERT_EQ(pitching.size(), printed.pitching[side].size());
            ASSERT_FALSE(pitching.empty());
            for (std::size_t j = 0; j < pitching.size(); ++j) {
                const std::vector<std::string>& row = pitching[j];
                const std::vector<std::string>& line = printed.pitching[side][j];
                // The page has one cell more than the printout because it keeps the name and the
                // mark after it in separate cells. From there on, page cell n belongs to printed
                // cell n - 1.
                ASSERT_EQ(row.size(), 9U);
                ASSERT_EQ(line.size(), 8U);
                // Joining with a space rebuilds the printed form "Name (W)". For a pitcher without
                // a mark the joined text ends in a space, which trimmed() removes; collapsed()
                // evens out the padding inside the printed field.
                EXPECT_EQ(trimmed(row[0] + " " + row[1]), collapsed(line[0]));
                // Rounding to two places moves a figure by up to 0.005, as when 3.375 is printed
                // as 3.38. The extra 0.0001 covers decimals that a double can't hold exactly.
                EXPECT_NEAR(figure(row[2]), figure(line[1]), 0.0051) << row[2] << " " << line[1];
                EXPECT_EQ(row[3], line[2]);
                for (int k = 0; k < 5; ++k) EXPECT_EQ(row[4 + k], line[3 + k]);
            }
        }
        // The line score: runs by inning, then runs, hits and errors, the winner marked.
        const table_rows line_score = table_with_caption(shown, "Line score");
        ASSERT_EQ(line_score.size(), 2U);
        const std::string printed_text = printout(GAMESHEET_PATH, "--print " + std::to_string(n));
        const std::vector<std::string> lines = lines_of(printed_text);
        for (int side = 0; side < 2; ++side) {
            // The line score is found from the end of the printout: the home side is the last line
            // and the away side the third from last, with one line between them.
            const std::string& last = lines[lines.size() - (side == 0 ? 3 : 1)];
            std::istringstream figures(last.substr(20));
            std::vector<std::string> printed_figures;
            for (std::string f; figures >> f;) printed_figures.push_back(f);
            // The first cell is the row header with the team's name and is left out. The rest is
            // compared as a whole, so the number of innings must agree too.
            const std::vector<std::string> shown_figures(line_score[side].begin() + 1, line_score[side].end());
            EXPECT_EQ(shown_figures, printed_figures);
            // Only the start of the row header has to be the printed name, since the page may add
            // "(winner)" after it.
            EXPECT_EQ(line_score[side][0].rfind(trimmed(last.substr(0, 20)), 0), 0U) << line_score[side][0];
        }
        // Runs, hits and errors are the last three cells, so counting from the end finds the runs
        // however many innings were played. With nine innings the row has 13 cells and the runs
        // are at index 10.
        const int away = std::atoi(line_score[0].end()[-3].c_str());
        const int home = std::atoi(line_score[1].end()[-3].c_str());
        // With away 5 and home 3, row 0 must carry the mark and row 1 must not. Equal runs ask for
        // no winner.
        if (away != home) {
            EXPECT_NE(line_score[away > home ? 0 : 1][0].find("(winner)"), std::string::npos);
        }
        EXPECT_EQ(line_score[away > home ? 1 : 0][0].find("(winner)"), std::string::npos);
    }
}

// ---- Team pages ----------------------------------------------------------------------------------

// Every "Label: figure" of one player's printed season, by label ("SB" and "out of" for stolen
// bases and tries; the fielding columns on the right are left out).
std::map<std::string, std::string> printed_figures(const std::vector<std::string>& block, bool batter) {
    std::map<std::string, std::string> figures;
    // Takes a label, a colon and a number, as in "AB: 512". A label met again replaces the earlier
    // figure, because the map keeps the last one assigned.
    static const std::regex pair("([A-Za-z0-9]+): *(-?[0-9.]+)");
    // The tries have no colon of their own: in "SB: 12 out of 15" the pattern above finds SB as 12
    // and this one finds 15.
    static const std::regex tries("out of +(-?[0-9]+)");
    for (const std::string& full : block) {
        // Cutting a batter's line at 46 columns also keeps a label in the fielding columns from
        // replacing the batting figure of the same name. Pitchers' lines are read in full.
        const std::string line = batter ? full.substr(0, std::min<std::size_t>(full.size(), 46)) : full;
        for (std::sregex_iterator p(line.begin(), line.end(), pair), none; p != none; ++p)
            figures[(*p)[1]] = (*p)[2];
        std::smatch out_of;
        if (std::regex_search(line, out_of, tries)) figures["out of"] = out_of[1];
        // This sentence puts its figures before or without their labels, so they are picked by
        // position: "Record: 12 - 8 with a 3.45 ERA, and a 1.20 ratio" gives W 12, L 8, ERA 3.45
        // and Ratio 1.20.
        static const std::regex record("Record: *(-?[0-9]+) - *(-?[0-9]+) with a (-?[0-9.]+) ERA, and a (-?[0-9.]+) ratio");
        std::smatch m;
        if (std::regex_search(full, m, record)) {
            figures["W"] = m[1];
            figures["L"] = m[2];
            figures["ERA"] = m[3];
            figures["Ratio"] = m[4];
        }
    }
    return figures;
}

// The header texts of the table with this caption.
std::vector<std::string> table_headers(const std::string& page, const std::string& caption) {
    std::vector<std::string> headers;
    const std::size_t caption_at = page.find("<caption>" + caption + "</caption>");
    if (caption_at == std::string::npos) return headers;
    const std::string head = page.substr(caption_at, page.find("</thead>", caption_at) - caption_at);
    static const std::regex header("<th[^>]*>([^<]*)</th>");
    for (std::sregex_iterator h(head.begin(), head.end(), header), none; h != none; ++h) headers.push_back((*h)[1]);
    return headers;
}

// A player's printed season: from "Batter: NAME ... THIS SEASON" to the next empty line.
std::vector<std::string> printed_block(const std::vector<std::string>& lines, const std::string& role, const std::string& name,
                                       const std::string& season) {
    std::vector<std::string> block;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].rfind(role + name + " ", 0) != 0 || lines[k].find(season) == std::string::npos) continue;
        for (std::size_t m = k + 1; m < lines.size() && !lines[m].empty() && lines[m].rfind("---", 0) != 0; ++m)
            block.push_back(lines[m]);
        break;
    }
    return block;
}

// A figure of the page against the printout's: the rates to within their last place shown.
void expect_same_figure(const std::string& column, const std::string& shown, const std::string& printed, const std::string& who) {
    if (column == "ERA" || column == "Ratio")
        EXPECT_NEAR(figure(shown), figure(printed), 0.0051) << who << " " << column;
    else if (column == "Avg" || column == "Slugging")
        // The screen's average can show a thousandth below the printout's for a value just short
        // of a whole thousandth (0.7f shows .699, prints .700).
        EXPECT_NEAR(figure(shown), figure(printed), 0.0011) << who << " " << column;
    else
        EXPECT_EQ(shown, printed) << who << " " << column;
}

// The columns of a season and the printed labels they are compared with (page header, label).
using column_labels = std::vector<std::pair<std::string, std::string>>;
const column_labels batter_columns = {{"G", "G"},   {"AB", "AB"}, {"R", "R"},   {"H", "H"},       {"2B", "2B"},
                                      {"3B", "3B"}, {"HR", "HR"}, {"RBI", "RBI"}, {"SB", "SB"},   {"SB tries", "out of"},
                                      {"BB", "BB"}, {"SO", "SO"}, {"SH", "SH"},   {"SF", "SF"},   {"HBP", "HBP"},
                                      {"E", "E"},   {"Avg", "Avg"}, {"Slugging", "Slugging"}};
const column_labels pitcher_columns = {{"W", "W"},     {"L", "L"},           {"ERA", "ERA"}, {"Ratio", "Ratio"}, {"G", "Games"},
                                       {"Starts", "Starts"}, {"CG", "CG"},   {"Sho", "Sho"}, {"Saves", "Saves"}, {"IP", "IP"},
                                       {"H", "H"},     {"R", "R"},           {"ER", "ER"},   {"HR", "HR"},       {"BB", "BB"},
                                       {"SO", "SO"},   {"HB", "HB"},         {"WP", "WP"}};

TEST_F(SiteAgainstViewers, ATeamPageShowsTheFiguresRostercardPrintsForItsPlayers) {
    for (const auto& [option, file] : {std::pair{"al:0", "al-0"}, std::pair{"nl:d", "nl-d"}}) {
        SCOPED_TRACE(file);
        const std::string shown = page(std::string("teams/") + file + ".html");
        const std::vector<std::string> lines = lines_of(printout(ROSTERCARD_PATH, std::string("--print ") + option));
        ASSERT_FALSE(lines.empty());
        const std::string team = lines[0].substr(std::string("TEAM ROSTER: ").size());
        const struct {
            const char* caption;
            const char* role;
            const char* season;
            std::vector<std::pair<std::string, std::string>> columns;  // page header, printed label
        } tables[] = {
            {"Batters, this season", "Batter: ", "THIS SEASON", batter_columns},
            {"Batters, last season", "Batter: ", "LAST SEASON",
             {{"G", "G"}, {"AB", "AB"}, {"HR", "HR"}, {"RBI", "RBI"}, {"SB tries", "out of"}, {"E", "E"}, {"Avg", "Avg"}}},
            {"Pitchers, this season", "Pitcher: ", "THIS SEASON", pitcher_columns},
            {"Pitchers, last season", "Pitcher: ", "LAST SEASON",
             {{"W", "W"}, {"ERA", "ERA"}, {"IP", "IP"}, {"SO", "SO"}}},
        };
        for (const auto& t : tables) {
            SCOPED_TRACE(t.caption);
            // The page's header row gives each column's place.
            const std::vector<std::string> headers = table_headers(shown, team + ": " + t.caption);
            ASSERT_FALSE(headers.empty());
            const table_rows rows = table_with_caption(shown, team + ": " + t.caption);
            ASSERT_FALSE(rows.empty());
            std::size_t compared = 0;
            for (const auto& row : rows) {
                // The player's printed block: from "Batter: NAME ... THIS SEASON" to the next empty line.
                const std::vector<std::string> block = printed_block(lines, t.role, row[0], t.season);
                ASSERT_FALSE(block.empty()) << row[0] << " is not in the printout";
                const auto figures = printed_figures(block, std::string(t.role) == "Batter: ");
                for (const auto& [column, label] : t.columns) {
                    const auto at = std::find(headers.begin(), headers.end(), column);
                    ASSERT_NE(at, headers.end()) << column;
                    const std::string& value = row[static_cast<std::size_t>(at - headers.begin())];
                    ASSERT_TRUE(figures.count(label)) << label;
                    expect_same_figure(column, value, figures.at(label), row[0]);
                }
                ++compared;
            }
            EXPECT_EQ(compared, rows.size());
        }
    }
}

// ---- What the site counts from the box scores ----------------------------------------------------------

// A CSV table's column by its header name.
std::size_t column(const almanac_tests::csv_records& table, const std::string& name) {
    const auto& header = table.at(0);
    for (std::size_t c = 0; c < header.size(); ++c)
        if (header[c].value_or("") == name) return c;
    ADD_FAILURE() << "no column " << name;
    return 0;
}

// One game of games.csv.
struct csv_game {
    int number;
    std::string team[2];
    int runs[2];
    int innings;
    std::string type;
};

std::vector<csv_game> csv_games(const almanac_tests::csv_records& games) {
    std::vector<csv_game> out;
    const std::size_t number = column(games, "game"), away = column(games, "away_team"), home = column(games, "home_team"),
                      away_runs = column(games, "away_runs"), home_runs = column(games, "home_runs"),
                      innings = column(games, "innings"), type = column(games, "game_type");
    for (std::size_t r = 1; r < games.size(); ++r) {
        const auto& g = games[r];
        out.push_back({std::atoi(g[number]->c_str()), {*g[away], *g[home]}, {std::atoi(g[away_runs]->c_str()), std::atoi(g[home_runs]->c_str())},
                       std::atoi(g[innings]->c_str()), *g[type]});
    }
    return out;
}

// ---- The search index --------------------------------------------------------------------------

struct search_entry {
    std::string name, href, what;
    bool operator<(const search_entry& o) const { return std::tie(href, name, what) < std::tie(o.href, o.name, o.what); }
    bool operator==(const search_entry& o) const { return href == o.href && name == o.name && what == o.what; }
};

// A string literal of search.js: \" \\ and \u00XX undone.
std::string js_unescaped(const std::string& literal) {
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 >= literal.size()) {
            out += literal[i];
        } else if (literal[i + 1] == 'u' && i + 5 < literal.size()) {
            out += static_cast<char>(std::stoi(literal.substr(i + 2, 4), nullptr, 16));
            i += 5;
        } else {
            out += literal[++i];
        }
    }
    return out;
}

// A team's regular season counted straight from the games: home and away wins and losses, runs,
// and the letter of each decided game in order.
struct counted_season {
    int home[2] = {0, 0}, away[2] = {0, 0};  // won, lost
    long scored = 0, allowed = 0;
    std::string decided;  // "WWL..."
};

std::map<std::string, counted_season> count_seasons(const std::vector<csv_game>& games) {
    std::map<std::string, counted_season> seasons;
    for (const csv_game& g : games) {
        if (g.type != "regular") continue;
        for (int side = 0; side < 2; ++side) {
            counted_season& c = seasons[g.team[side]];
            const int scored = g.runs[side], allowed = g.runs[1 - side];
            c.scored += scored;
            c.allowed += allowed;
            if (scored == allowed) continue;
            int* record = side == 1 ? c.home : c.away;
            ++record[scored > allowed ? 0 : 1];
            c.decided += scored > allowed ? 'W' : 'L';
        }
    }
    return seasons;
}

std::string won_lost(long w, long l) { return std::to_string(w) + "-" + std::to_string(l); }

// "W3" for three wins in a row at the end of `decided`, "" for none.
std::string streak_of(const std::string& decided) {
    if (decided.empty()) return "";
    const std::size_t before = decided.find_last_not_of(decided.back());
    const std::size_t run = before == std::string::npos ? decided.size() : decided.size() - before - 1;
    return std::string(1, decided.back()) + std::to_string(run);
}

// The lines of pennantbook's printed standings of a division, below its header rule.
std::vector<std::string> printed_standings(const std::string& printed) {
    std::vector<std::string> rows;
    bool below_rule = false;
    for (const std::string& line : lines_of(printed)) {
        if (line.rfind("---------", 0) == 0) {
            below_rule = true;
            continue;
        }
        if (below_rule && !line.empty()) rows.push_back(line);
    }
    return rows;
}

// The "term: value" pairs of a team page's header.
std::map<std::string, std::string> team_summary(const std::string& page) {
    std::map<std::string, std::string> items;
    const std::size_t start = page.find("<dl class=\"team-summary\">");
    EXPECT_NE(start, std::string::npos);
    if (start == std::string::npos) return items;
    const std::string dl = page.substr(start, page.find("</dl>", start) - start);
    static const std::regex item("<dt>([^<]*)</dt><dd>([^<]*)</dd>");
    for (std::sregex_iterator i(dl.begin(), dl.end(), item), none; i != none; ++i) items[(*i)[1]] = decoded((*i)[2]);
    return items;
}

TEST_F(SiteAgainstViewers, TheStandingsAndEachTeamsHeaderAddTheRegularSeasonsBoxScoresToPennantbooksFigures) {
    const std::string home = page("index.html");
    const auto seasons = count_seasons(csv_games(csv("games")));
    EXPECT_EQ(home.find("class=\"mismatch\""), std::string::npos) << "the sample league's box scores and records agree";
    const struct {
        const char* option;
        const char* heading;
        const char* division;
    } divisions[] = {{"al-east", "AL EAST", "American League, AL East"}, {"al-west", "AL WEST", "American League, AL West"},
                     {"nl-east", "NL EAST", "National League, NL East"}, {"nl-west", "NL WEST", "National League, NL West"}};
    for (const auto& d : divisions) {
        SCOPED_TRACE(d.heading);
        const std::vector<std::string> printed = printed_standings(printout(PENNANTBOOK_PATH, std::string("--print ") + d.option));
        const std::string caption = std::string("<caption>") + d.heading + " standings</caption>";
        const std::size_t at = home.find(caption);
        ASSERT_NE(at, std::string::npos);
        const std::string table = home.substr(at, home.find("</table>", at) - at);
        // The key figure and the sorting script's marks.
        EXPECT_NE(home.rfind("<table class=\"standings sortable\">", at), std::string::npos);
        EXPECT_NE(table.find("<th scope=\"col\" class=\"key\">GB</th>"), std::string::npos);
        std::vector<std::string> team_pages;
        static const std::regex team_link("<th scope=\"row\"><a href=\"(teams/[a-z]{2}-[0-9a-d]\\.html)\">");
        for (std::sregex_iterator l(table.begin(), table.end(), team_link), none; l != none; ++l) team_pages.push_back((*l)[1]);
        const table_rows shown = table_with_caption(home, std::string(d.heading) + " standings");
        ASSERT_EQ(shown.size(), printed.size());
        ASSERT_EQ(team_pages.size(), printed.size());
        for (std::size_t place = 0; place < shown.size(); ++place) {
            const std::vector<std::string>& row = shown[place];
            ASSERT_EQ(row.size(), 11U);
            SCOPED_TRACE(row[0]);
            std::istringstream figures(printed[place].substr(20));
            std::string wins, losses, pct, behind;
            figures >> wins >> losses >> pct;
            std::getline(figures, behind);
            behind = trimmed(behind);
            ASSERT_TRUE(seasons.count(row[0]));
            const counted_season& c = seasons.at(row[0]);
            // A sound league: the box scores' regular season is the records'.
            EXPECT_EQ(won_lost(c.home[0] + c.away[0], c.home[1] + c.away[1]), wins + "-" + losses);
            const std::string last_ten = c.decided.substr(c.decided.size() < 10 ? 0 : c.decided.size() - 10);
            const long ten_won = std::count(last_ten.begin(), last_ten.end(), 'W');
            const std::vector<std::string> expected = {won_lost(c.home[0], c.home[1]), won_lost(c.away[0], c.away[1]),
                                                       std::to_string(c.scored), std::to_string(c.allowed),
                                                       won_lost(ten_won, static_cast<long>(last_ten.size()) - ten_won),
                                                       streak_of(c.decided)};
            EXPECT_EQ(std::vector<std::string>(row.begin() + 5, row.end()), expected);

            // The team's page says the same.
            const auto summary = team_summary(page(team_pages[place]));
            EXPECT_EQ(summary.count("League") ? summary.at("League") : "", d.division);
            EXPECT_EQ(summary.count("Record") ? summary.at("Record") : "", wins + "-" + losses + ", " + row[3]);
            EXPECT_EQ(summary.count("Place") ? summary.at("Place") : "",
                      std::to_string(place + 1) + (place == 0 ? "st" : place == 1 ? "nd" : place == 2 ? "rd" : "th") + " of " +
                          std::to_string(printed.size()));
            EXPECT_EQ(summary.count("Games behind") ? summary.at("Games behind") : "", behind);
            EXPECT_EQ(summary.count("Runs scored") ? summary.at("Runs scored") : "", std::to_string(c.scored));
            EXPECT_EQ(summary.count("Runs allowed") ? summary.at("Runs allowed") : "", std::to_string(c.allowed));
            const long difference = c.scored - c.allowed;
            EXPECT_EQ(summary.count("Run differential") ? summary.at("Run differential") : "",
                      (difference > 0 ? "+" : "") + std::to_string(difference));
        }
    }
}

TEST_F(SiteAgainstViewers, ATeamsResultsAreItsGamesInOrderTheRegularSeasonAndThePostseasonApart) {
    const std::vector<csv_game> games = csv_games(csv("games"));
    // The Northgate Wolves (al-2) played the AL East's tie-breaking series.
    for (const char* file : {"teams/al-2.html", "teams/nl-d.html"}) {
        SCOPED_TRACE(file);
        const std::string shown = page(file);
        static const std::regex title("<h1>([^<]*)</h1>");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(shown, m, title));
        const std::string team = decoded(m[1]);
        std::size_t postseason_games = 0;
        for (const bool regular : {true, false}) {
            table_rows expected;
            std::string decided;
            long won = 0, lost = 0;
            for (const csv_game& g : games) {
                if ((g.type == "regular") != regular) continue;
                for (int side = 0; side < 2; ++side) {
                    if (g.team[side] != team) continue;
                    const int scored = g.runs[side], allowed = g.runs[1 - side];
                    if (scored != allowed) decided += scored > allowed ? 'W' : 'L';
                    won += scored > allowed;
                    lost += scored < allowed;
                    expected.push_back({"Game " + std::to_string(g.number), g.team[1 - side], side == 1 ? "Home" : "Away",
                                        scored > allowed ? "W" : scored < allowed ? "L" : "T",
                                        std::to_string(scored) + "-" + std::to_string(allowed), won_lost(won, lost),
                                        streak_of(decided)});
                }
            }
            if (!regular) postseason_games = expected.size();
            if (expected.empty()) {
                EXPECT_FALSE(regular);
                EXPECT_NE(shown.find("<p>No postseason game of this team is in the box scores.</p>"), std::string::npos);
                continue;
            }
            EXPECT_EQ(table_with_caption(shown, team + (regular ? ": regular season" : ": postseason")), expected);
        }
        if (std::string(file) == "teams/al-2.html") {
            EXPECT_GT(postseason_games, 0U);
        }
    }
}

// The footer row of the table with this caption.
std::vector<std::string> footer_of(const std::string& page, const std::string& caption) {
    const std::size_t start = page.find("<caption>" + caption + "</caption>");
    if (start == std::string::npos) return {};
    const std::size_t foot = page.find("<tfoot>", start);
    if (foot == std::string::npos || foot > page.find("</table>", start)) return {};
    const std::string row = page.substr(foot, page.find("</tfoot>", foot) - foot);
    static const std::regex cell("<t[hd][^>]*>([\\s\\S]*?)</t[hd]>");
    std::vector<std::string> cells;
    for (std::sregex_iterator c(row.begin(), row.end(), cell), none; c != none; ++c) cells.push_back(collapsed(decoded((*c)[1])));
    return cells;
}

// "6.2" as outs (20).
int outs_of(const std::string& innings) {
    const std::size_t point = innings.find('.');
    return std::atoi(innings.substr(0, point).c_str()) * 3 + std::atoi(innings.substr(point + 1).c_str());
}

TEST_F(SiteAgainstViewers, ABoxScoresTotalsAreTheSumsOfItsLinesAndAnExtraInningGameIsMarked) {
    const std::vector<csv_game> games = csv_games(csv("games"));
    ASSERT_EQ(games.size(), 2289U);
    std::size_t extra = 0;
    for (const csv_game& g : games) {
        const std::string shown = page("games/" + std::to_string(g.number) + ".html");
        const std::string mark = "(" + std::to_string(g.innings) + " innings)";
        EXPECT_EQ(shown.find(mark) != std::string::npos, g.innings > 9) << "game " << g.number;
        extra += g.innings > 9;
    }
    EXPECT_GT(extra, 0U);

    // Game 1029 went 11 innings; 2269 is of the postseason.
    for (const int n : {1, 2, 777, 1029, 1500, 2269, 2289}) {
        SCOPED_TRACE("game " + std::to_string(n));
        const std::string shown = page("games/" + std::to_string(n) + ".html");
        for (int side = 0; side < 2; ++side) {
            const std::string team = games[static_cast<std::size_t>(n - 1)].team[side];
            const table_rows batting = table_with_caption(shown, team + " batting");
            ASSERT_FALSE(batting.empty());
            std::vector<std::string> sums = {"Totals"};
            for (std::size_t k = 1; k <= 9; ++k) {
                int sum = 0;
                for (const auto& line : batting) sum += std::atoi(line.at(k).c_str());
                sums.push_back(std::to_string(sum));
            }
            EXPECT_EQ(footer_of(shown, team + " batting"), sums);

            const table_rows pitching = table_with_caption(shown, team + " pitching");
            ASSERT_FALSE(pitching.empty());
            int outs = 0;
            for (const auto& line : pitching) outs += outs_of(line.at(3));
            std::vector<std::string> pitched = {"Totals", "", "", std::to_string(outs / 3) + "." + std::to_string(outs % 3)};
            for (std::size_t k = 4; k <= 8; ++k) {
                int sum = 0;
                for (const auto& line : pitching) sum += std::atoi(line.at(k).c_str());
                pitched.push_back(std::to_string(sum));
            }
            EXPECT_EQ(footer_of(shown, team + " pitching"), pitched);
        }
    }
}

// ---- Player pages --------------------------------------------------------------------------------

// The row headers of the table with this caption that are links: each one's text and target.
std::vector<std::pair<std::string, std::string>> row_links(const std::string& page, const std::string& caption) {
    std::vector<std::pair<std::string, std::string>> links;
    const std::size_t start = page.find("<caption>" + caption + "</caption>");
    if (start == std::string::npos) return links;
    const std::string table = page.substr(start, page.find("</table>", start) - start);
    static const std::regex link("<th scope=\"row\"><a href=\"([^\"]*)\">([^<]*)</a></th>");
    for (std::sregex_iterator l(table.begin(), table.end(), link), none; l != none; ++l) links.emplace_back(decoded((*l)[2]), (*l)[1]);
    return links;
}

// A link below the top of the site ("../players/al-b-7.html") as a path inside it.
std::string from_top(const std::string& href) { return href.rfind("../", 0) == 0 ? href.substr(3) : href; }

// The printed fielding columns of a batter's season: "C G", "C E", ... by the page's headers.
std::map<std::string, std::string> printed_fielding(const std::vector<std::string>& block) {
    std::map<std::string, std::string> figures;
    static const std::regex position("(C|1B|2B|3B|SS|LF|CF|RF|DH) +(-?[0-9]+)(?: +(-?[0-9]+))?");
    for (const std::string& line : block) {
        if (line.size() <= 46) continue;
        const std::string right = line.substr(46);
        for (std::sregex_iterator p(right.begin(), right.end(), position), none; p != none; ++p) {
            figures[std::string((*p)[1]) + " G"] = (*p)[2];
            if ((*p)[3].matched) figures[std::string((*p)[1]) + " E"] = (*p)[3];
        }
    }
    return figures;
}

// The text after "Label: " on a printed line of the block, without its last space.
std::string printed_words(const std::vector<std::string>& block, const std::string& label) {
    for (const std::string& line : block)
        if (line.rfind(label, 0) == 0) return trimmed(line.substr(label.size()));
    ADD_FAILURE() << "no line " << label;
    return "";
}

TEST_F(SiteAgainstViewers, APlayerPageShowsHisTeamAndTheFiguresRostercardPrintsForHim) {
    for (const auto& [option, file] : {std::pair{"al:0", "al-0"}, std::pair{"nl:d", "nl-d"}}) {
        SCOPED_TRACE(file);
        const std::string team_page = page(std::string("teams/") + file + ".html");
        const std::vector<std::string> lines = lines_of(printout(ROSTERCARD_PATH, std::string("--print ") + option));
        ASSERT_FALSE(lines.empty());
        const std::string team = lines[0].substr(std::string("TEAM ROSTER: ").size());
        std::size_t players = 0;
        for (const bool batter : {true, false}) {
            for (const auto& [name, href] : row_links(team_page, team + (batter ? ": Batters, this season" : ": Pitchers, this season"))) {
                SCOPED_TRACE(name);
                ++players;
                const std::string shown = page(from_top(href));
                EXPECT_NE(shown.find("<h1>" + name + "</h1>"), std::string::npos);
                EXPECT_NE(shown.find(std::string("<a href=\"../teams/") + file + ".html\">"), std::string::npos) << "not on his team";
                const std::string role = batter ? "Batter: " : "Pitcher: ";
                const std::string caption = name + (batter ? ": batting" : ": pitching");
                const std::vector<std::string> headers = table_headers(shown, caption);
                const table_rows seasons = table_with_caption(shown, caption);
                ASSERT_EQ(seasons.size(), 2U);
                for (std::size_t k = 0; k < 2; ++k) {
                    const char* season = k == 0 ? "THIS SEASON" : "LAST SEASON";
                    SCOPED_TRACE(season);
                    EXPECT_EQ(seasons[k][0], k == 0 ? "This season" : "Last season");
                    const std::vector<std::string> block = printed_block(lines, role, name, season);
                    ASSERT_FALSE(block.empty()) << name << " is not in the printout";
                    const auto figures = printed_figures(block, batter);
                    for (const auto& [column, label] : batter ? batter_columns : pitcher_columns) {
                        const auto at = std::find(headers.begin(), headers.end(), column);
                        ASSERT_NE(at, headers.end()) << column;
                        ASSERT_TRUE(figures.count(label)) << label;
                        expect_same_figure(column, seasons[k][static_cast<std::size_t>(at - headers.begin())], figures.at(label), name);
                    }
                    if (batter) {
                        const std::vector<std::string> fielding_headers = table_headers(shown, name + ": fielding");
                        const table_rows fielding = table_with_caption(shown, name + ": fielding");
                        ASSERT_EQ(fielding.size(), 2U);
                        const auto printed = printed_fielding(block);
                        ASSERT_EQ(printed.size(), fielding_headers.size() - 1);
                        for (std::size_t c = 1; c < fielding_headers.size(); ++c)
                            EXPECT_EQ(fielding[k][c], printed.at(fielding_headers[c])) << fielding_headers[c];
                    }
                    if (k != 0) continue;
                    // This season's grades or good pitches, "no position" or "none" for an empty list.
                    const std::string text = collapsed(decoded(shown));
                    if (batter) {
                        const std::string good = printed_words(block, "Good: "), very = printed_words(block, "Very Good: ");
                        EXPECT_NE(text.find("Fielding grades this season: good at " + (good.empty() ? "no position" : good) +
                                            "; very good at " + (very.empty() ? "no position" : very) + "."),
                                  std::string::npos);
                    } else {
                        const std::string pitches = printed_words(block, "Good Pitches: ");
                        EXPECT_NE(text.find("Good pitches this season: " + (pitches.empty() ? "none" : pitches) + "."), std::string::npos);
                    }
                }
            }
        }
        EXPECT_EQ(players, 24U) << "every roster slot links to its player";
    }
}

// The box score file's games, read straight from the file.
std::vector<box_score> box_scores(const std::string& basesave) {
    const std::string bytes = test_support::file_text(basesave + "/boxscore");
    std::vector<box_score> games(bytes.size() / sizeof(box_score));
    if (!games.empty()) std::memcpy(games.data(), bytes.data(), games.size() * sizeof(box_score));
    return games;
}

std::string field_string(const char* field, std::size_t width) { return std::string(field, strnlen(field, width)); }

TEST_F(SiteAgainstViewers, AGameLogListsEveryBoxScoreLineOfHisNameUnderHisTeam) {
    const std::vector<box_score> games = box_scores(league_->root() + "/basesave");
    ASSERT_GT(games.size(), 2000U);
    std::size_t batting_rows = 0, pitching_rows = 0;
    for (const char* file : {"al-0", "nl-d"}) {
        SCOPED_TRACE(file);
        const std::string team_page = page(std::string("teams/") + file + ".html");
        const std::string team = decoded(team_page.substr(team_page.find("<h1>") + 4, team_page.find("</h1>") - team_page.find("<h1>") - 4));
        const std::string team_key = team.substr(0, std::min<std::size_t>(team.size(), box_team_name_width));
        for (const bool batter : {true, false}) {
            for (const auto& [name, href] : row_links(team_page, team + (batter ? ": Batters, this season" : ": Pitchers, this season"))) {
                SCOPED_TRACE(name);
                const std::string key = name.substr(0, std::min<std::size_t>(name.size(), box_player_name_width));
                // Every line of his name on his team's side, as the box scores hold it: the game
                // and its figures.
                std::vector<std::vector<std::string>> batting, pitching;
                for (std::size_t g = 0; g < games.size(); ++g) {
                    const box_score& game = games[g];
                    for (int side = 0; side < 2; ++side) {
                        if (field_string(game.team_name[side], box_team_name_width) != team_key) continue;
                        const batting_lines& b = game.batting[side];
                        for (int i = 0; i < std::min<int>(game.batter_count[side], box_batter_lines); ++i) {
                            if (field_string(b.name[i], box_player_name_width) != key) continue;
                            std::vector<std::string> row = {"Game " + std::to_string(g + 1)};
                            for (const int v : {b.ab[i], b.r[i], b.h[i], b.rbi[i], b.hr[i], b.doubles[i], b.triples[i], b.sb[i], b.e[i]})
                                row.push_back(std::to_string(v));
                            batting.push_back(row);
                        }
                        const pitching_lines& p = game.pitching[side];
                        for (int j = 0; j < std::min<int>(game.pitcher_count[side], box_pitcher_lines); ++j) {
                            if (field_string(p.name[j], box_player_name_width) != key) continue;
                            std::vector<std::string> row = {"Game " + std::to_string(g + 1)};
                            for (const int v : {p.r[j], p.er[j], p.h[j], p.bb[j], p.so[j]}) row.push_back(std::to_string(v));
                            pitching.push_back(row);
                        }
                    }
                }
                ASSERT_FALSE(batting.empty() && pitching.empty()) << "no line in the box scores";
                const std::string shown = page(from_top(href));
                const std::string caption = name + ": game log, ";
                const auto logged = [&](const char* kind, std::size_t first, std::size_t count) {
                    std::vector<std::vector<std::string>> rows;
                    if (shown.find("<caption>" + caption + kind + "</caption>") == std::string::npos) return rows;
                    for (const auto& row : table_with_caption(shown, caption + kind)) {
                        std::vector<std::string> cells = {row[0]};
                        cells.insert(cells.end(), row.begin() + static_cast<std::ptrdiff_t>(first),
                                     row.begin() + static_cast<std::ptrdiff_t>(first + count));
                        rows.push_back(cells);
                    }
                    return rows;
                };
                // Game, opponent, result, then ab ... e; or decision, era, ip, then r, er, h, bb, so.
                EXPECT_EQ(logged("batting", 3, 9), batting);
                EXPECT_EQ(logged("pitching", 6, 5), pitching);
                batting_rows += batting.size();
                pitching_rows += pitching.size();
            }
        }
    }
    EXPECT_GT(batting_rows, 1000U);
    EXPECT_GT(pitching_rows, 100U);
}

TEST_F(SiteAgainstViewers, EveryBoxScoreLineLinksToThePlayerOfItsNameOnItsTeam) {
    static const std::regex team_link("<a href=\"(\\.\\./teams/[^\"]*)\">");
    for (const int n : {1, 777, 2289}) {
        SCOPED_TRACE("game " + std::to_string(n));
        const std::string shown = page("games/" + std::to_string(n) + ".html");
        // The two teams as the score line links them, away first (a postseason game's series line
        // comes before it).
        const std::size_t score = shown.find("\n<p><a href=\"../teams/");
        ASSERT_NE(score, std::string::npos);
        const std::string score_line = shown.substr(score, shown.find("</p>", score) - score);
        std::vector<std::string> teams;
        for (std::sregex_iterator t(score_line.begin(), score_line.end(), team_link), none; t != none; ++t) teams.push_back((*t)[1]);
        ASSERT_EQ(teams.size(), 2U);
        static const std::regex caption_of("<caption>([^<]*) batting</caption>");
        std::vector<std::string> names;
        for (std::sregex_iterator c(shown.begin(), shown.end(), caption_of), none; c != none; ++c) names.push_back(decoded((*c)[1]));
        ASSERT_EQ(names.size(), 2U);
        for (int side = 0; side < 2; ++side) {
            for (const char* kind : {" batting", " pitching"}) {
                const std::string caption = names[static_cast<std::size_t>(side)] + kind;
                const auto links = row_links(shown, caption);
                // Every line of the sample's box scores names a player of its team's roster.
                EXPECT_EQ(links.size(), table_with_caption(shown, caption).size()) << caption;
                for (const auto& [name, href] : links) {
                    EXPECT_NE(href.find(std::string(kind) == " batting" ? "" : "-p-"), std::string::npos);
                    const std::string player = page(from_top(href));
                    EXPECT_NE(player.find("<h1>" + name), std::string::npos) << href << " is not " << name;
                    EXPECT_NE(player.find("<a href=\"" + teams[static_cast<std::size_t>(side)] + "\">"), std::string::npos)
                        << href << " is not on " << teams[static_cast<std::size_t>(side)];
                }
            }
        }
    }
}

TEST_F(SiteAgainstViewers, TheDecisionsLineGivesEachPitchersRecordCountedFromThePitchingLinesSoFar) {
    const std::vector<csv_game> games = csv_games(csv("games"));
    const almanac_tests::csv_records lines = csv("pitching_lines");
    const std::size_t game = column(lines, "game"), side = column(lines, "side"), name = column(lines, "name"),
                      decision = column(lines, "decision");
    // A pitcher by his team and name; the postseason counted apart from the regular season.
    std::map<std::string, std::map<std::string, int>> records;
    std::size_t line = 1;
    std::size_t checked = 0, with_save = 0;
    for (const csv_game& g : games) {
        std::vector<std::pair<std::string, std::string>> decisions;  // letter, "name (W-L)" or "name (SV)"
        for (; line < lines.size() && std::atoi(lines[line][game]->c_str()) == g.number; ++line) {
            if (!lines[line][decision]) continue;
            const std::string& letters = *lines[line][decision];
            const std::string& pitcher = *lines[line][name];
            const std::string team = g.team[*lines[line][side] == "home" ? 1 : 0];
            auto& r = records[(g.type == "regular" ? "regular|" : "postseason|") + team + "|" + pitcher];
            ++r[letters];
            decisions.push_back({letters, collapsed(pitcher) + " (" +
                                              (letters == "SV" ? std::to_string(r["SV"]) : won_lost(r["W"], r["L"])) + ")"});
        }
        if (g.number % 37 != 0 && g.type == "regular") continue;
        std::string expected;
        for (const char* letters : {"W", "L", "SV"})
            for (const auto& [l, text] : decisions)
                if (l == letters) expected += (expected.empty() ? "" : ", ") + l + ": " + text;
        const std::string shown = page("games/" + std::to_string(g.number) + ".html");
        static const std::regex line_of("<p class=\"decisions\">([\\s\\S]*?)</p>");
        std::smatch m;
        const bool found = std::regex_search(shown, m, line_of);
        const std::string said = found ? collapsed(decoded(m[1])) : "";
        EXPECT_EQ(said, expected) << "game " << g.number;
        // Each pitcher named there links to his page.
        if (found) {
            const std::string html = m[1];
            std::size_t links = 0;
            for (std::size_t at = html.find("<a href=\"../players/"); at != std::string::npos; at = html.find("<a href=\"../players/", at + 1))
                ++links;
            EXPECT_EQ(links, decisions.size()) << "game " << g.number << ": " << html;
        }
        ++checked;
        with_save += expected.find("SV: ") != std::string::npos;
    }
    EXPECT_GT(checked, 70U);
    EXPECT_GT(with_save, 10U);
}

// ---- A small hand-made league -------------------------------------------------------------------------

// "AL 0" and "AL 1" of the AL East play three games of the regular season (one a tie in 11
// innings) and one of its tie-breaking series. Two pitchers of one name, one on each team; the
// postseason's decisions counted apart from the regular season's; three relief lines of one out
// each, which add up to an inning where the floats' own sum would not.
save_writer::box_score small_game(const std::string& away, const std::string& home, int away_runs, int home_runs) {
    save_writer::box_score g;
    g.team_name = {away, home};
    g.runs = {static_cast<std::uint8_t>(away_runs), static_cast<std::uint8_t>(home_runs)};
    g.innings[1] = {static_cast<std::uint8_t>(away_runs), static_cast<std::uint8_t>(home_runs)};
    for (int side = 0; side < 2; ++side) {
        g.batter_count[static_cast<std::size_t>(side)] = 1;
        g.batting[static_cast<std::size_t>(side)].name[0] = side == 0 ? "Away Batter" : "Home Batter";
        g.batting[static_cast<std::size_t>(side)].ab[0] = 4;
    }
    return g;
}

void pitcher(save_writer::box_score& g, int side, const std::string& name, float ip, char decision) {
    save_writer::pitching_lines& p = g.pitching[static_cast<std::size_t>(side)];
    const std::size_t j = g.pitcher_count[static_cast<std::size_t>(side)]++;
    p.name[j] = name;
    p.ip[j] = ip;
    if (decision == 'W') p.win[j] = 1;
    if (decision == 'L') p.loss[j] = 1;
    if (decision == 'S') p.save[j] = 1;
}

TEST(SiteOnAHandMadeLeague, RecordsStreaksAndDecisionsCountTiesTeamsAndThePostseasonApart) {
    test_support::save_dir dir;
    std::vector<save_writer::team> al(14), nl(12);
    for (std::size_t i = 0; i < al.size(); ++i) al[i].name = "AL " + std::to_string(i);
    for (std::size_t i = 0; i < nl.size(); ++i) nl[i].name = "NL " + std::to_string(i);
    dir.write("al_teams.sav", save_writer::team_file(al, 14));
    dir.write("nl_teams.sav", save_writer::team_file(nl, 12));
    save_writer::records_set records;
    const auto division = [](int first, int count) {
        save_writer::division_records d;
        for (int i = 0; i < count; ++i) d.records.push_back({static_cast<std::uint8_t>(first + i), 0, 0});
        return d;
    };
    records.al_east = division(0, 7);
    records.al_east.records[0] = {0, 2, 0};
    records.al_east.records[1] = {1, 0, 2};
    records.al_west = division(7, 7);
    records.nl_east = division(0, 6);
    records.nl_west = division(6, 6);
    for (const save_writer::named_file& f : save_writer::records_files(records)) dir.write(f.name, f.image);

    std::vector<save_writer::box_score> games;
    games.push_back(small_game("AL 0", "AL 1", 3, 2));
    pitcher(games.back(), 0, "Sam Hurler", 9.0F, 'W');
    pitcher(games.back(), 1, "Sam Hurler", 8.0F, 'L');
    games.push_back(small_game("AL 0", "AL 1", 4, 4));
    games.back().innings[1] = {4, 3};
    games.back().innings[11] = {0, 1};
    pitcher(games.back(), 0, "Long Man", 10.3333F, ' ');
    pitcher(games.back(), 0, "Short One", 0.3333F, ' ');
    pitcher(games.back(), 0, "Short Two", 0.3333F, ' ');
    pitcher(games.back(), 1, "Sam Hurler", 11.0F, ' ');
    games.push_back(small_game("AL 1", "AL 0", 1, 5));
    pitcher(games.back(), 0, "Other Guy", 8.0F, 'L');
    pitcher(games.back(), 1, "Sam Hurler", 8.0F, 'W');
    pitcher(games.back(), 1, "Closer Cole", 1.0F, 'S');
    games.push_back(small_game("AL 0", "AL 1", 6, 1));  // the AL East's tie-breaker
    pitcher(games.back(), 0, "Sam Hurler", 9.0F, 'W');
    pitcher(games.back(), 1, "Other Guy", 8.0F, 'L');
    dir.write("boxscore", save_writer::box_score_file(games));

    test_support::run_options in_dir;
    in_dir.directory = dir.root();
    const auto run = test_support::run_program(ALMANAC_PATH, "--html site", in_dir);
    EXPECT_EQ(run.status, 1) << "the statistics files left out: " << run.err;
    const auto site_page = [&](const std::string& name) { return test_support::file_text(dir.root() + "/site/" + name); };

    const struct {
        int game;
        std::string decisions;  // "" for no line
    } lines[] = {{1, "W: Sam Hurler (1-0), L: Sam Hurler (0-1)"},
                 {2, ""},
                 {3, "W: Sam Hurler (2-0), L: Other Guy (0-1), SV: Closer Cole (1)"},
                 {4, "W: Sam Hurler (1-0), L: Other Guy (0-1)"}};
    for (const auto& l : lines) {
        const std::string shown = site_page("games/" + std::to_string(l.game) + ".html");
        static const std::regex line_of("<p class=\"decisions\">([\\s\\S]*?)</p>");
        std::smatch m;
        EXPECT_EQ(std::regex_search(shown, m, line_of) ? decoded(m[1]) : "", l.decisions) << "game " << l.game;
        EXPECT_EQ(shown.find("(11 innings)") != std::string::npos, l.game == 2) << "game " << l.game;
    }
    EXPECT_EQ(footer_of(site_page("games/2.html"), "AL 0 pitching"),
              (std::vector<std::string>{"Totals", "", "", "11.0", "0", "0", "0", "0", "0"}));

    const std::string team = site_page("teams/al-0.html");
    EXPECT_EQ(table_with_caption(team, "AL 0: regular season"),
              (table_rows{{"Game 1", "AL 1", "Away", "W", "3-2", "1-0", "W1"},
                          {"Game 2", "AL 1", "Away", "T", "4-4", "1-0", "W1"},
                          {"Game 3", "AL 1", "Home", "W", "5-1", "2-0", "W2"}}));
    EXPECT_EQ(table_with_caption(team, "AL 0: postseason"), (table_rows{{"Game 4", "AL 1", "Away", "W", "6-1", "1-0", "W1"}}));
    const auto summary = team_summary(team);
    EXPECT_EQ(summary.at("Record"), "2-0, 1.000");
    EXPECT_EQ(summary.at("Runs scored"), "12");
    EXPECT_EQ(summary.at("Runs allowed"), "7");
    EXPECT_EQ(summary.at("Run differential"), "+5");
    EXPECT_EQ(team_summary(site_page("teams/al-1.html")).at("Run differential"), "-5");

    const std::string home = site_page("index.html");
    const table_rows standings = table_with_caption(home, "AL EAST standings");
    ASSERT_EQ(standings.size(), 7U);
    EXPECT_EQ(standings[0], (std::vector<std::string>{"AL 0", "2", "0", "1.000", "--", "1-0", "1-0", "12", "7", "2-0", "W2"}));
    // A record without a win stands at .000 whatever its losses: the teams of 0-0 after AL 1, in
    // file order.
    EXPECT_EQ(standings[1], (std::vector<std::string>{"AL 1", "0", "2", ".000", "2", "0-1", "0-1", "7", "12", "0-2", "L2"}));
    EXPECT_EQ(standings[2], (std::vector<std::string>{"AL 2", "0", "0", ".000", "1", "0-0", "0-0", "0", "0", "0-0", ""}));
    EXPECT_EQ(home.find("class=\"mismatch\""), std::string::npos);
}

// Every entry of search.js, which must be one statement setting window.leagueSearch, one entry a line.
std::vector<search_entry> search_entries(const std::string& script) {
    std::vector<search_entry> entries;
    const std::vector<std::string> lines = lines_of(script);
    const auto opening = std::find(lines.begin(), lines.end(), "window.leagueSearch = [");
    EXPECT_NE(opening, lines.end()) << "search.js does not set window.leagueSearch";
    if (opening == lines.end()) return entries;
    static const std::regex entry(R"re(\["((?:[^"\\]|\\.)*)","((?:[^"\\]|\\.)*)","((?:[^"\\]|\\.)*)"\],)re");
    auto line = opening + 1;
    for (std::smatch m; line != lines.end() && std::regex_match(*line, m, entry); ++line)
        entries.push_back({js_unescaped(m[1]), js_unescaped(m[2]), js_unescaped(m[3])});
    EXPECT_TRUE(line != lines.end() && *line == "];") << "search.js has a line that is not an entry: " << (line != lines.end() ? *line : "(its end)");
    return entries;
}

std::string player_href(const std::string& league, char kind, const std::string& id) {
    const auto unsigned_id = static_cast<std::uint16_t>(std::stoi(id));
    std::string lower = league == "AL" ? "al" : "nl";
    return "players/" + lower + "-" + kind + "-" + std::to_string(unsigned_id) + ".html";
}

TEST_F(SiteAgainstViewers, TheSearchIndexListsEveryTeamPageAndEveryPlayerOfTheStatisticsFiles) {
    namespace fs = std::filesystem;
    const std::string site = league_->root() + "/site/";
    const std::vector<search_entry> entries = search_entries(page("search.js"));
    std::set<search_entry> teams, batters;
    std::set<std::string> pitchers;
    for (const search_entry& e : entries) {
        if (e.href.rfind("teams/", 0) == 0) teams.insert(e);
        else if (e.href.find("-b-") != std::string::npos) batters.insert(e);
        else pitchers.insert(e.href);
        EXPECT_TRUE(e.href.rfind("teams/", 0) == 0 || e.href.rfind("players/", 0) == 0) << e.href;
    }

    // Every team page, by the name its page has, and no other.
    std::set<search_entry> team_pages;
    for (const auto& file : fs::directory_iterator(site + "teams")) {
        const std::string name = file.path().filename().string();
        const std::string shown = page("teams/" + name);
        const std::size_t h1 = shown.find("<h1>");
        ASSERT_NE(h1, std::string::npos) << name;
        const std::string title = decoded(shown.substr(h1 + 4, shown.find("</h1>", h1) - h1 - 4));
        team_pages.insert({title, "teams/" + name, name.rfind("al-", 0) == 0 ? "AL team" : "NL team"});
    }
    EXPECT_GE(team_pages.size(), 24U);
    EXPECT_EQ(teams, team_pages);

    // The batters are every id of either season's statistics files, named by this season's
    // qualities; the pitchers every id of this season's statistics and no id of neither season's.
    const auto run = league_->export_with("--csv csv");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto csv = [&](const char* table) {
        std::string why;
        auto records = almanac_tests::parse_csv_strict(test_support::file_text(league_->root() + "/csv/" + table), &why);
        EXPECT_TRUE(records.has_value()) << table << ": " << why;
        return records.value_or(almanac_tests::csv_records{});
    };
    std::map<std::pair<std::string, std::string>, std::string> name_of;  // (league, id) -> name
    for (const auto& r : csv("batter_qualities.csv"))
        if (r[0] == "this") name_of.emplace(std::pair{*r[1], *r[3]}, *r[4]);
    std::set<search_entry> expected_batters;
    for (const auto& r : csv("batter_stats.csv")) {
        if (r[0] == "season") continue;
        const auto named = name_of.find({*r[1], *r[3]});
        expected_batters.insert({named != name_of.end() ? named->second : "Player " + *r[3], player_href(*r[1], 'b', *r[3]),
                                 *r[1] + " batter"});
    }
    EXPECT_GT(expected_batters.size(), 300U);
    EXPECT_EQ(batters, expected_batters);
    std::set<std::string> this_season, either_season;
    for (const auto& r : csv("pitcher_stats.csv")) {
        if (r[0] == "season") continue;
        either_season.insert(player_href(*r[1], 'p', *r[3]));
        if (r[0] == "this") this_season.insert(player_href(*r[1], 'p', *r[3]));
    }
    EXPECT_GT(this_season.size(), 200U);
    for (const std::string& href : this_season) EXPECT_EQ(pitchers.count(href), 1U) << href << " is not in the index";
    for (const std::string& href : pitchers) EXPECT_EQ(either_season.count(href), 1U) << href << " is no pitcher's";
    EXPECT_EQ(entries.size(), teams.size() + batters.size() + pitchers.size()) << "an entry is in the index twice";
}

TEST_F(SiteAgainstViewers, EveryEntryOfTheSearchIndexLeadsToAPageOfTheSite) {
    namespace fs = std::filesystem;
    const std::string site = league_->root() + "/site/";
    if (!fs::is_directory(site + "players")) GTEST_SKIP() << "the site has no player pages to check the players' links against";
    const std::vector<search_entry> entries = search_entries(page("search.js"));
    ASSERT_FALSE(entries.empty());
    for (const search_entry& e : entries) EXPECT_TRUE(fs::is_regular_file(site + e.href)) << e.href;
}

TEST_F(SiteAgainstViewers, ThePlayerIndexLinksEveryPlayerPageOnceByNameUnderItsLetter) {
    const std::string index = page("players/index.html");
    static const std::regex entry("<li><a href=\"([^\"]*)\">([^<]*)</a>");
    static const std::regex heading("<h2 id=\"letter-([^\"]*)\">");
    std::multiset<std::string> linked;
    std::vector<std::string> letters;
    std::string letter, last_name;
    // Headings and entries in page order.
    static const std::regex either("<h2 id=\"letter-([^\"]*)\">|<li><a href=\"([^\"]*)\">([^<]*)</a>");
    for (std::sregex_iterator m(index.begin(), index.end(), either), none; m != none; ++m) {
        if ((*m)[1].matched) {
            letter = (*m)[1];
            letters.push_back(letter);
            last_name.clear();
            continue;
        }
        ASSERT_FALSE(letter.empty()) << "an entry before the first letter";
        linked.insert("players/" + std::string((*m)[2]));
        const std::string name = decoded((*m)[3]);
        ASSERT_FALSE(name.empty());
        if (letter != "other") {
            EXPECT_EQ(std::toupper(static_cast<unsigned char>(name[0])), letter[0]) << name;
        }
        EXPECT_LE(last_name, name) << "out of order";
        last_name = name;
    }
    const std::set<std::string> expected = site_tools::player_pages_of(league_->root() + "/basesave");
    EXPECT_EQ(linked.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(linked.begin(), linked.end()), expected);
    EXPECT_GT(expected.size(), 600U);
    // The letter navigation names every letter the index has, in order.
    const std::string nav = index.substr(index.find("<nav class=\"contents\""));
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const std::size_t at = nav.find("href=\"#letter-" + letters[k] + "\"");
        EXPECT_NE(at, std::string::npos) << letters[k];
        if (k > 0) {
            EXPECT_LT(nav.find("href=\"#letter-" + letters[k - 1] + "\""), at);
        }
    }
    EXPECT_LT(letters.size(), 28U);
}

}  // namespace
