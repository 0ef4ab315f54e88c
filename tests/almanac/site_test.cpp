// The league website against the viewers themselves, on the sample league: a division's
// standings on the home page are pennantbook's (--print), its pennant race ends where the
// standings stand, the postseason says what pennantbook prints, a box score page holds the lines
// gamesheet prints for that game, and a team page the figures rostercard prints for its players.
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
#include <tuple>
#include <string>
#include <vector>

#include "tests/almanac/csv_strict.h"
#include "tests/almanac/export_fixture.h"
#include "tests/support/executables.h"
#include "tests/support/file_text.h"
#include "tests/support/print_option.h"

namespace {

using test_support::lines_of;

// ---- Reading the pages back ----------------------------------------------------------------------

std::string decoded(std::string text) {
    static const std::regex tags("<[^>]*>");
    text = std::regex_replace(text, tags, "");
    const std::pair<const char*, const char*> references[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : references) {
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
    const std::size_t end = page.find("</table>", start);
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

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

double figure(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// ---- The fixture -------------------------------------------------------------------------------

class SiteAgainstViewers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        league_ = new almanac_tests::sample_league();
        const auto run = league_->export_with("--html site");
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
            ASSERT_EQ(row.size(), 5U);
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
    const std::size_t end = home.find("</section>", start);
    const std::string shown = collapsed(decoded(home.substr(start, end - start)));
    const std::string printed = collapsed(printout(PENNANTBOOK_PATH, "--print postseason"));
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(shown, "Postseason " + printed);
}

// ---- Box scores ----------------------------------------------------------------------------------

// One side's lines from gamesheet's printout, by the heading of their block: each line's name and
// the figures between its bars.
struct printed_game {
    table_rows batting[2], pitching[2];
    std::vector<std::string> names;
};

printed_game read_printout(const std::string& text) {
    printed_game game;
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
        if (line.empty()) {
            block = nullptr;
            continue;
        }
        if (block == nullptr || line.rfind("---", 0) == 0) continue;
        std::vector<std::string> cells;
        std::size_t at = 0;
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
        static const std::regex caption_of("<caption>([^<]*) batting</caption>");
        std::vector<std::string> teams;
        for (std::sregex_iterator c(shown.begin(), shown.end(), caption_of), none; c != none; ++c)
            teams.push_back(decoded((*c)[1]));
        ASSERT_EQ(teams.size(), 2U);
        for (int side = 0; side < 2; ++side) {
            const table_rows batting = table_with_caption(shown, teams[side] + " batting");
            ASSERT_EQ(batting.size(), printed.batting[side].size());
            ASSERT_FALSE(batting.empty());
            for (std::size_t i = 0; i < batting.size(); ++i) EXPECT_EQ(batting[i], printed.batting[side][i]);

            // Printed: "Name (W)" in one field, the ERA to two places, innings to one.
            const table_rows pitching = table_with_caption(shown, teams[side] + " pitching");
            ASSERT_EQ(pitching.size(), printed.pitching[side].size());
            ASSERT_FALSE(pitching.empty());
            for (std::size_t j = 0; j < pitching.size(); ++j) {
                const std::vector<std::string>& row = pitching[j];
                const std::vector<std::string>& line = printed.pitching[side][j];
                ASSERT_EQ(row.size(), 9U);
                ASSERT_EQ(line.size(), 8U);
                EXPECT_EQ(trimmed(row[0] + " " + row[1]), collapsed(line[0]));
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
            const std::string& last = lines[lines.size() - (side == 0 ? 3 : 1)];
            std::istringstream figures(last.substr(20));
            std::vector<std::string> printed_figures;
            for (std::string f; figures >> f;) printed_figures.push_back(f);
            const std::vector<std::string> shown_figures(line_score[side].begin() + 1, line_score[side].end());
            EXPECT_EQ(shown_figures, printed_figures);
            EXPECT_EQ(line_score[side][0].rfind(trimmed(last.substr(0, 20)), 0), 0U) << line_score[side][0];
        }
        const int away = std::atoi(line_score[0].end()[-3].c_str());
        const int home = std::atoi(line_score[1].end()[-3].c_str());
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
    static const std::regex pair("([A-Za-z0-9]+): *(-?[0-9.]+)");
    static const std::regex tries("out of +(-?[0-9]+)");
    for (const std::string& full : block) {
        const std::string line = batter ? full.substr(0, std::min<std::size_t>(full.size(), 46)) : full;
        for (std::sregex_iterator p(line.begin(), line.end(), pair), none; p != none; ++p)
            figures[(*p)[1]] = (*p)[2];
        std::smatch out_of;
        if (std::regex_search(line, out_of, tries)) figures["out of"] = out_of[1];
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
            {"Batters, this season", "Batter: ", "THIS SEASON",
             {{"G", "G"}, {"AB", "AB"}, {"R", "R"}, {"H", "H"}, {"2B", "2B"}, {"3B", "3B"}, {"HR", "HR"}, {"RBI", "RBI"},
              {"SB", "SB"}, {"SB tries", "out of"}, {"BB", "BB"}, {"SO", "SO"}, {"SH", "SH"}, {"SF", "SF"}, {"HBP", "HBP"},
              {"E", "E"}, {"Avg", "Avg"}, {"Slugging", "Slugging"}}},
            {"Batters, last season", "Batter: ", "LAST SEASON",
             {{"G", "G"}, {"AB", "AB"}, {"HR", "HR"}, {"RBI", "RBI"}, {"SB tries", "out of"}, {"E", "E"}, {"Avg", "Avg"}}},
            {"Pitchers, this season", "Pitcher: ", "THIS SEASON",
             {{"W", "W"}, {"L", "L"}, {"ERA", "ERA"}, {"Ratio", "Ratio"}, {"G", "Games"}, {"Starts", "Starts"},
              {"CG", "CG"}, {"Sho", "Sho"}, {"Saves", "Saves"}, {"IP", "IP"}, {"H", "H"}, {"R", "R"}, {"ER", "ER"},
              {"HR", "HR"}, {"BB", "BB"}, {"SO", "SO"}, {"HB", "HB"}, {"WP", "WP"}}},
            {"Pitchers, last season", "Pitcher: ", "LAST SEASON",
             {{"W", "W"}, {"ERA", "ERA"}, {"IP", "IP"}, {"SO", "SO"}}},
        };
        for (const auto& t : tables) {
            SCOPED_TRACE(t.caption);
            // The page's header row gives each column's place.
            const std::size_t caption_at = shown.find("<caption>" + team + ": " + t.caption + "</caption>");
            ASSERT_NE(caption_at, std::string::npos);
            const std::string head = shown.substr(caption_at, shown.find("</thead>", caption_at) - caption_at);
            static const std::regex header("<th[^>]*>([^<]*)</th>");
            std::vector<std::string> headers;
            for (std::sregex_iterator h(head.begin(), head.end(), header), none; h != none; ++h) headers.push_back((*h)[1]);
            const table_rows rows = table_with_caption(shown, team + ": " + t.caption);
            ASSERT_FALSE(rows.empty());
            std::size_t compared = 0;
            for (const auto& row : rows) {
                // The player's printed block: from "Batter: NAME ... THIS SEASON" to the next empty line.
                std::vector<std::string> block;
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    if (lines[k].rfind(t.role + row[0] + " ", 0) != 0 || lines[k].find(t.season) == std::string::npos)
                        continue;
                    for (std::size_t m = k + 1; m < lines.size() && !lines[m].empty() && lines[m].rfind("---", 0) != 0; ++m)
                        block.push_back(lines[m]);
                    break;
                }
                ASSERT_FALSE(block.empty()) << row[0] << " is not in the printout";
                const auto figures = printed_figures(block, std::string(t.role) == "Batter: ");
                for (const auto& [column, label] : t.columns) {
                    const auto at = std::find(headers.begin(), headers.end(), column);
                    ASSERT_NE(at, headers.end()) << column;
                    const std::string& value = row[static_cast<std::size_t>(at - headers.begin())];
                    ASSERT_TRUE(figures.count(label)) << label;
                    if (column == "ERA" || column == "Ratio")
                        EXPECT_NEAR(figure(value), figure(figures.at(label)), 0.0051) << row[0] << " " << column;
                    else if (column == "Avg" || column == "Slugging")
                        // The screen's average can show a thousandth below the printout's for a
                        // value just short of a whole thousandth (0.7f shows .699, prints .700).
                        EXPECT_NEAR(figure(value), figure(figures.at(label)), 0.0011) << row[0] << " " << column;
                    else
                        EXPECT_EQ(value, figures.at(label)) << row[0] << " " << column;
                }
                ++compared;
            }
            EXPECT_EQ(compared, rows.size());
        }
    }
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

}  // namespace
