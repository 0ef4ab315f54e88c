// The website's postseason, leaders and race charts against the sample league's own export: each
// postseason game named with its series and the standing after it as the box scores add it up,
// the postseason page and the games lists holding every postseason game once, each leaders
// category led by the best figure of the qualifying players of the statistics files with ties
// ranked alike, and the race charts drawn over team games from 0 with no negative games behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/almanac/csv_strict.h"
#include "tests/almanac/export_fixture.h"
#include "tests/support/file_text.h"

namespace {

// ---- Reading the export and the pages ------------------------------------------------------------

// A CSV table as rows of named fields.
using csv_row = std::map<std::string, std::string>;

std::vector<csv_row> csv_table(const std::string& path) {
    std::string why;
    const auto records = almanac_tests::parse_csv_strict(test_support::file_text(path), &why);
    EXPECT_TRUE(records.has_value()) << path << ": " << why;
    std::vector<csv_row> rows;
    if (!records || records->empty()) return rows;
    const almanac_tests::csv_record& header = records->front();
    for (std::size_t r = 1; r < records->size(); ++r) {
        csv_row row;
        for (std::size_t c = 0; c < header.size(); ++c) row[header[c].value_or("")] = (*records)[r][c].value_or("");
        rows.push_back(std::move(row));
    }
    return rows;
}

int integer(const std::string& text) { return std::atoi(text.c_str()); }
double real(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string decoded(std::string text) {
    static const std::regex tags("<[^>]*>");
    text = std::regex_replace(text, tags, "");
    const std::pair<const char*, const char*> references[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : references)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, std::strlen(from), to);
    return text;
}

std::string between(const std::string& page, const std::string& open, const std::string& close, std::size_t from = 0) {
    const std::size_t start = page.find(open, from);
    if (start == std::string::npos) return "";
    const std::size_t end = page.find(close, start + open.size());
    return page.substr(start + open.size(), end == std::string::npos ? std::string::npos : end - start - open.size());
}

// The game numbers linked from `html`, in order; `prefix` is the way to the games ("", "games/", "../games/").
std::vector<int> linked_games(const std::string& html, const std::string& prefix) {
    std::vector<int> games;
    const std::regex link("href=\"" + prefix + "([0-9]+)\\.html\"");
    for (std::sregex_iterator m(html.begin(), html.end(), link), none; m != none; ++m) games.push_back(std::stoi((*m)[1]));
    return games;
}

using table_rows = std::vector<std::vector<std::string>>;

// The body rows of the first table with this caption in `html`, each as its cells' texts.
table_rows table_with_caption(const std::string& html, const std::string& caption) {
    table_rows rows;
    const std::size_t start = html.find("<caption>" + caption + "</caption>");
    if (start == std::string::npos) {
        ADD_FAILURE() << "no table \"" << caption << "\"";
        return rows;
    }
    const std::string table = between(html, "<tbody>", "</tbody>", start);
    static const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>");
    static const std::regex cell("<t[hd][^>]*>([\\s\\S]*?)</t[hd]>");
    for (std::sregex_iterator r(table.begin(), table.end(), row), none; r != none; ++r) {
        const std::string inside = (*r)[1];
        std::vector<std::string> cells;
        for (std::sregex_iterator c(inside.begin(), inside.end(), cell); c != none; ++c) cells.push_back(decoded((*c)[1]));
        rows.push_back(cells);
    }
    return rows;
}

// ---- The fixture -------------------------------------------------------------------------------

// Where a team stands in the records: "AL", "East", its league index.
struct team_place {
    std::string league, division, index;
};

class SitePostseasonAndLeaders : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        league_ = new almanac_tests::sample_league();
        const auto run = league_->export_with("--csv csv --html site");
        ASSERT_EQ(run.status, 0) << run.err;
    }
    static void TearDownTestSuite() {
        delete league_;
        league_ = nullptr;
    }
    static std::string page(const std::string& name) { return test_support::file_text(league_->root() + "/site/" + name); }
    static std::vector<csv_row> csv(const std::string& table) { return csv_table(league_->root() + "/csv/" + table + ".csv"); }

    // A team's name by league ("AL") and index, and its division ("AL East").
    static std::string team_name(const std::string& league, const std::string& index) {
        for (const csv_row& t : csv("teams"))
            if (t.at("league") == league && t.at("team_index") == index) return t.at("name");
        ADD_FAILURE() << "no team " << league << " " << index;
        return "";
    }
    static std::map<std::string, team_place> places() {
        std::map<std::string, team_place> found;
        for (const csv_row& r : csv("division_records"))
            found[team_name(r.at("league"), r.at("team"))] = {r.at("league"), r.at("division"), r.at("team")};
        return found;
    }
    // The most games a team of each league has played in the regular season.
    static std::map<std::string, int> team_games() {
        std::map<std::string, int> most;
        for (const csv_row& r : csv("division_records"))
            most[r.at("league")] = std::max(most[r.at("league")], integer(r.at("wins")) + integer(r.at("losses")));
        return most;
    }
    static almanac_tests::sample_league* league_;
};

almanac_tests::sample_league* SitePostseasonAndLeaders::league_ = nullptr;

// ---- The postseason named ----------------------------------------------------------------------

// Each postseason game of the export's games table, with its series and the standing after it as
// the box scores' runs add it up.
struct expected_game {
    int number;
    std::string series;
    int series_game;
    std::string away, home;
    std::string title;
    std::map<std::string, int> wins;  // every team of the series so far (a tie-break's tied teams from its start)
};

std::vector<expected_game> expected_postseason(const std::map<std::string, team_place>& place,
                                               const std::vector<csv_row>& games, const std::vector<csv_row>& tie_breaks,
                                               std::string (*name_of)(const std::string&, const std::string&)) {
    std::vector<expected_game> out;
    std::map<std::string, int> series_games;
    std::map<std::string, std::map<std::string, int>> series_wins;
    for (const csv_row& tb : tie_breaks) {
        if (tb.at("tie_breaking") == "0") continue;
        std::string name = tb.at("league") + " " + tb.at("division") + " tie-breaking series";
        for (int k = 1; k <= integer(tb.at("num_tied")); ++k)
            series_wins[name][name_of(tb.at("league"), tb.at("tied_team_" + std::to_string(k)))] = 0;
    }
    for (const csv_row& g : games) {
        const std::string type = g.at("game_type");
        if (type == "regular") continue;
        expected_game e;
        e.number = integer(g.at("game"));
        e.away = g.at("away_team");
        e.home = g.at("home_team");
        const auto& a = place.at(e.away);
        if (type == "tie-break") e.series = a.league + " " + a.division + " tie-breaking series";
        else if (type == "playoff") e.series = a.league + " playoff";
        else e.series = "World Series";
        e.series_game = ++series_games[e.series];
        std::map<std::string, int>& wins = series_wins[e.series];
        wins.emplace(e.away, 0);
        wins.emplace(e.home, 0);
        const int away_runs = integer(g.at("away_runs")), home_runs = integer(g.at("home_runs"));
        if (away_runs != home_runs) ++wins[away_runs > home_runs ? e.away : e.home];
        e.wins = wins;
        e.title = e.series + ", game " + std::to_string(e.series_game) + ": " + e.away + " at " + e.home;
        out.push_back(e);
    }
    return out;
}

// The standing a page gives, read back as each team's wins in the series.
std::map<std::string, int> standing_wins(const std::string& standing, const expected_game& e) {
    std::map<std::string, int> wins;
    static const std::regex tied("Series tied ([0-9]+)-([0-9]+)");
    static const std::regex lead("(.+) lead the series ([0-9]+)-([0-9]+)");
    std::smatch m;
    if (std::regex_match(standing, m, tied)) {
        EXPECT_EQ(m[1], m[2]) << standing;
        wins[e.away] = wins[e.home] = std::stoi(m[1]);
    } else if (std::regex_match(standing, m, lead)) {
        const std::string leader = m[1];
        EXPECT_TRUE(leader == e.away || leader == e.home) << standing;
        EXPECT_GT(std::stoi(m[2]), std::stoi(m[3])) << standing;
        wins[leader] = std::stoi(m[2]);
        wins[leader == e.away ? e.home : e.away] = std::stoi(m[3]);
    } else if (standing.rfind("Series wins: ", 0) == 0) {
        static const std::regex each("([^,]+) ([0-9]+)(, |$)");
        const std::string list = standing.substr(13);
        for (std::sregex_iterator t(list.begin(), list.end(), each), none; t != none; ++t) wins[(*t)[1]] = std::stoi((*t)[2]);
    } else {
        ADD_FAILURE() << "not a series standing: " << standing;
    }
    return wins;
}

// The standing at the top of a game page: the paragraph of class "series" up to its first sentence.
std::string page_standing(const std::string& html) {
    const std::string p = decoded(between(html, "<p class=\"series\">", "</p>"));
    return p.substr(0, p.find(". Game "));
}

TEST_F(SitePostseasonAndLeaders, EachPostseasonGameIsNamedWithItsSeriesAndTheStandingTheBoxScoresGive) {
    const std::vector<csv_row> games = csv("games");
    const std::vector<expected_game> expected = expected_postseason(places(), games, csv("tie_breaks"), team_name);
    // The sample league's postseason: games 2269 to 2289, of every kind, a tie-break of three teams.
    ASSERT_EQ(expected.size(), 21U);
    EXPECT_EQ(expected.front().number, 2269);
    EXPECT_EQ(expected.back().number, 2289);
    EXPECT_EQ(expected.front().wins.size(), 3U) << "the AL East's tie-break is of three teams";
    for (const expected_game& e : expected) {
        SCOPED_TRACE("game " + std::to_string(e.number));
        const std::string html = page("games/" + std::to_string(e.number) + ".html");
        EXPECT_EQ(decoded(between(html, "<title>", "</title>")), e.title);
        EXPECT_EQ(decoded(between(html, "<h1>", "</h1>")), e.title);
        const std::string standing = page_standing(html);
        EXPECT_EQ(standing_wins(standing, e), e.wins) << standing;
        // A series of more than two teams gives every team's wins, never a lead.
        if (e.wins.size() > 2) {
            EXPECT_EQ(standing.rfind("Series wins: ", 0), 0U) << standing;
        }
    }
    // A game of the regular season keeps its number in the title and has no standing.
    for (const int n : {1, 2268}) {
        const csv_row& g = games[static_cast<std::size_t>(n - 1)];
        const std::string html = page("games/" + std::to_string(n) + ".html");
        EXPECT_EQ(decoded(between(html, "<title>", "</title>")),
                  "Game " + std::to_string(n) + ": " + g.at("away_team") + " at " + g.at("home_team"));
        EXPECT_EQ(html.find("<p class=\"series\">"), std::string::npos);
    }
}

TEST_F(SitePostseasonAndLeaders, ThePostseasonPageListsEveryPostseasonGameOnceInItsSeries) {
    const std::vector<expected_game> expected = expected_postseason(places(), csv("games"), csv("tie_breaks"), team_name);
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> series_order;
    std::map<std::string, std::vector<int>> by_series;
    for (const expected_game& e : expected) {
        if (by_series[e.series].empty()) series_order.push_back(e.series);
        by_series[e.series].push_back(e.number);
    }
    const std::string html = page("postseason.html");
    std::vector<std::string> shown_order;
    std::set<int> seen;
    static const std::regex section("<section>\\s*<h2>([^<]*)</h2>([\\s\\S]*?)</section>");
    for (std::sregex_iterator s(html.begin(), html.end(), section), none; s != none; ++s) {
        const std::string name = decoded((*s)[1]);
        const std::string body = (*s)[2];
        SCOPED_TRACE(name);
        shown_order.push_back(name);
        const std::vector<int> listed = linked_games(body, "games/");
        EXPECT_EQ(listed, by_series[name]);
        for (const int n : listed) EXPECT_TRUE(seen.insert(n).second) << "game " << n << " listed twice";
        if (listed.empty()) continue;
        // Each row: the game's number in the series, its teams and runs, and the standing its page gives.
        const table_rows rows = table_with_caption(body, name + " games");
        ASSERT_EQ(rows.size(), listed.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            ASSERT_EQ(rows[k].size(), 6U);
            EXPECT_EQ(rows[k][0], "Game " + std::to_string(k + 1));
            EXPECT_EQ(rows[k][5], page_standing(page("games/" + std::to_string(listed[k]) + ".html")));
        }
    }
    EXPECT_EQ(shown_order, series_order) << "the series in the order they are played";
    EXPECT_EQ(seen.size(), expected.size());
    // The standings' own sentences on each series, as the home page gives them.
    EXPECT_NE(html.find("The Tidemouth Terns beat the Pinecrest Bears four games to three."), std::string::npos);
    EXPECT_NE(html.find("<h3>WORLD SERIES</h3>"), std::string::npos);
    // Linked from every page's navigation and from the home page's postseason section.
    EXPECT_NE(page("index.html").find("<a href=\"postseason.html\">Postseason</a>"), std::string::npos);
    EXPECT_NE(page("games/1.html").find("<a href=\"../postseason.html\">Postseason</a>"), std::string::npos);
    const std::string home = page("index.html");
    EXPECT_NE(between(home, "<section id=\"postseason\">", "</section>").find("href=\"postseason.html\""), std::string::npos);
}

TEST_F(SitePostseasonAndLeaders, TheGamesListsShowTheRegularSeasonAndThePostseasonApart) {
    const std::vector<csv_row> games = csv("games");
    std::set<int> postseason;
    std::map<std::string, std::vector<int>> regular_of, postseason_of;
    for (const csv_row& g : games) {
        const int n = integer(g.at("game"));
        const bool post = g.at("game_type") != "regular";
        if (post) postseason.insert(n);
        for (const char* side : {"away_team", "home_team"}) (post ? postseason_of : regular_of)[g.at(side)].push_back(n);
    }
    ASSERT_FALSE(postseason.empty());
    const std::string index = page("games/index.html");
    EXPECT_NE(index.find("<a href=\"../postseason.html\">"), std::string::npos);
    // Each team's list in the index and on its own page: its regular season, then its postseason.
    const auto place = places();
    std::multiset<int> listed;
    for (const auto& [team, games_played] : postseason_of) {
        SCOPED_TRACE(team);
        const std::size_t at = index.find(">" + team + "</h2>");
        ASSERT_NE(at, std::string::npos);
        const std::string block = index.substr(at, index.find("<h2", at) - at);
        EXPECT_EQ(linked_games(between(block, "<h3>Regular season</h3>", "<h3>"), ""), regular_of[team]);
        const std::vector<int> team_postseason = linked_games(between(block, "<h3>Postseason</h3>", "</ul>"), "");
        EXPECT_EQ(team_postseason, games_played);
        listed.insert(team_postseason.begin(), team_postseason.end());
        const int index_number = integer(place.at(team).index);
        const char label = static_cast<char>(index_number < 10 ? '0' + index_number : 'a' + index_number - 10);
        const std::string team_page =
            page("teams/" + std::string(place.at(team).league == "AL" ? "al-" : "nl-") + label + ".html");
        // The team page gives them as its results tables.
        EXPECT_EQ(linked_games(between(team_page, "<h3>Postseason</h3>", "</table>"), "../games/"), games_played);
        EXPECT_EQ(linked_games(between(team_page, "<h3>Regular season</h3>", "</table>"), "../games/"), regular_of[team]);
    }
    // Every postseason game in the lists of both its teams, and no other game there.
    for (const int n : postseason) EXPECT_EQ(listed.count(n), 2U) << "game " << n;
    EXPECT_EQ(listed.size(), 2 * postseason.size());
    // A team without a postseason game has one list, of the regular season.
    for (const auto& [team, games_played] : regular_of) {
        if (postseason_of.count(team) != 0) continue;
        const std::size_t at = index.find(">" + team + "</h2>");
        ASSERT_NE(at, std::string::npos) << team;
        const std::string block = index.substr(at, index.find("<h2", at) - at);
        EXPECT_EQ(block.find("<h3>"), std::string::npos) << team;
        EXPECT_EQ(linked_games(block, ""), games_played) << team;
    }
}

// ---- Leaders -----------------------------------------------------------------------------------

// The outs innings pitched stand for, as the player page shows them ("6.2": 20).
double outs_shown(const std::string& innings) {
    const std::size_t point = innings.find('.');
    return std::stod(innings.substr(0, point)) * 3 + std::stod(innings.substr(point + 1));
}

struct category {
    const char* caption;
    bool batter;
    bool lowest_first;
    enum { counts, three_decimals, two_decimals, innings } shown;
    // The figure of a row of the statistics export, and whether the player qualifies with `games`.
    double (*value)(const csv_row&);
    bool (*qualifies)(const csv_row&, int games);
};

double field(const csv_row& r, const char* name) { return real(r.at(name)); }

bool any_player(const csv_row&, int) { return true; }
bool enough_appearances(const csv_row& r, int games) {
    const double appearances = field(r, "at_bats") + field(r, "walks") + field(r, "hit_by_pitch") + field(r, "sacrifice_hits") +
                               field(r, "sacrifice_flies");
    return appearances * 10 >= 31.0 * games;
}
bool enough_innings(const csv_row& r, int games) { return field(r, "innings") >= games; }
bool enough_decisions(const csv_row& r, int games) { return (field(r, "wins") + field(r, "losses")) * 10 >= games; }

double on_base(const csv_row& r) {
    return (field(r, "hits") + field(r, "walks") + field(r, "hit_by_pitch")) /
           (field(r, "at_bats") + field(r, "walks") + field(r, "hit_by_pitch") + field(r, "sacrifice_flies"));
}

const category categories[] = {
    {"Batting average", true, false, category::three_decimals, [](const csv_row& r) { return field(r, "average"); }, enough_appearances},
    {"On-base percentage", true, false, category::three_decimals, on_base, enough_appearances},
    {"Slugging percentage", true, false, category::three_decimals, [](const csv_row& r) { return field(r, "slugging"); }, enough_appearances},
    {"On-base plus slugging", true, false, category::three_decimals,
     [](const csv_row& r) { return on_base(r) + field(r, "slugging"); }, enough_appearances},
    {"Hits", true, false, category::counts, [](const csv_row& r) { return field(r, "hits"); }, any_player},
    {"Runs", true, false, category::counts, [](const csv_row& r) { return field(r, "runs"); }, any_player},
    {"Doubles", true, false, category::counts, [](const csv_row& r) { return field(r, "doubles"); }, any_player},
    {"Triples", true, false, category::counts, [](const csv_row& r) { return field(r, "triples"); }, any_player},
    {"Home runs", true, false, category::counts, [](const csv_row& r) { return field(r, "home_runs"); }, any_player},
    {"Runs batted in", true, false, category::counts, [](const csv_row& r) { return field(r, "rbi"); }, any_player},
    {"Walks", true, false, category::counts, [](const csv_row& r) { return field(r, "walks"); }, any_player},
    {"Stolen bases", true, false, category::counts, [](const csv_row& r) { return field(r, "stolen_bases"); }, any_player},
    {"Earned run average", false, true, category::two_decimals, [](const csv_row& r) { return field(r, "era"); }, enough_innings},
    {"Walks and hits per inning", false, true, category::two_decimals,
     [](const csv_row& r) {
         // Innings as whole innings and thirds: 124.666664 is 124 and two outs.
         const double outs = std::round(field(r, "innings") * 3);
         return (field(r, "walks") + field(r, "hits")) * 3 / outs;
     },
     enough_innings},
    {"Won-lost percentage", false, false, category::three_decimals,
     [](const csv_row& r) { return field(r, "wins") / (field(r, "wins") + field(r, "losses")); }, enough_decisions},
    {"Wins", false, false, category::counts, [](const csv_row& r) { return field(r, "wins"); }, any_player},
    {"Saves", false, false, category::counts, [](const csv_row& r) { return field(r, "saves"); }, any_player},
    {"Strikeouts", false, false, category::counts, [](const csv_row& r) { return field(r, "strikeouts"); }, any_player},
    {"Innings pitched", false, false, category::innings, [](const csv_row& r) { return std::round(field(r, "innings") * 3); }, any_player},
};

TEST_F(SitePostseasonAndLeaders, EachLeadersCategoryIsLedByTheBestQualifyingFigureAndTiesShareARank) {
    const std::string html = page("leaders.html");
    const std::vector<csv_row> batters = csv("batter_stats"), pitchers = csv("pitcher_stats");
    const std::map<std::string, int> games = team_games();
    bool some_tie = false;
    for (const std::string league : {"AL", "NL"}) {
        const std::string heading = league == "AL" ? "<h2>American League</h2>" : "<h2>National League</h2>";
        const std::string part = between(html, heading, league == "AL" ? "<h2>National League</h2>" : "</main>");
        ASSERT_FALSE(part.empty());
        for (const category& c : categories) {
            SCOPED_TRACE(league + " " + c.caption);
            std::vector<double> qualifying;
            for (const csv_row& r : c.batter ? batters : pitchers) {
                if (r.at("season") != "this" || r.at("league") != league) continue;
                const double v = c.value(r);
                if (!std::isnan(v) && c.qualifies(r, games.at(league))) qualifying.push_back(v);
            }
            ASSERT_FALSE(qualifying.empty());
            const double best = c.lowest_first ? *std::min_element(qualifying.begin(), qualifying.end())
                                               : *std::max_element(qualifying.begin(), qualifying.end());
            const table_rows rows = table_with_caption(part, c.caption);
            ASSERT_FALSE(rows.empty());
            // Rank, player, the figure (the table's key, right after the name), team.
            ASSERT_EQ(rows[0].size(), 4U);
            constexpr std::size_t figure = 2;
            const std::string& top = rows[0][figure];
            switch (c.shown) {
            case category::counts: {
                EXPECT_EQ(top, std::to_string(static_cast<int>(best)));
                // A count shared at the top is a tie for first.
                const auto holders = std::count(qualifying.begin(), qualifying.end(), best);
                EXPECT_EQ(rows[0][0], holders > 1 ? "T-1" : "1");
                break;
            }
            case category::three_decimals: EXPECT_NEAR(real(top), best, 0.0011) << top; break;
            case category::two_decimals: EXPECT_NEAR(real(top), best, 0.0051) << top; break;
            case category::innings: EXPECT_EQ(outs_shown(top), best) << top; break;
            }
            // Ranks: best first; equal figures share the rank of the first of them, marked T-; the
            // next rank skips their places; ten rows, more only for a tie at the tenth place.
            ASSERT_LE(rows.size(), 15U);
            for (std::size_t k = 0; k < rows.size(); ++k) {
                const std::string& value = rows[k][figure];
                std::size_t first = k;
                while (first > 0 && rows[first - 1][figure] == value) --first;
                const bool shared = first != k || (k + 1 < rows.size() && rows[k + 1][figure] == value);
                const std::string rank = std::to_string(first + 1);
                if (shared) {
                    EXPECT_EQ(rows[k][0], "T-" + rank) << value;
                    some_tie = true;
                } else if (k + 1 < rows.size()) {
                    EXPECT_EQ(rows[k][0], rank) << value;
                }
                if (k > 0 && c.shown != category::innings) {
                    if (c.lowest_first) {
                        EXPECT_GE(real(value), real(rows[k - 1][figure]));
                    } else {
                        EXPECT_LE(real(value), real(rows[k - 1][figure]));
                    }
                }
            }
            if (rows.size() > 10) {
                EXPECT_EQ(rows.back()[figure], rows[9][figure]) << "more than ten rows only for a tie at the tenth";
            }
        }
    }
    EXPECT_TRUE(some_tie) << "the sample league's leaders have ties";
    // Every table sortable with its value column marked as the key, in the grid the stylesheet lays out.
    static const std::regex table("<table class=\"([^\"]*)\">[\\s\\S]*?</table>");
    int tables = 0;
    for (std::sregex_iterator t(html.begin(), html.end(), table), none; t != none; ++t) {
        ++tables;
        EXPECT_EQ((*t)[1], "leaders sortable");
        const std::string body = (*t)[0];
        EXPECT_NE(body.find("<th scope=\"col\" class=\"key\">"), std::string::npos);
        std::size_t row_count = 0, key_cells = 0;
        for (std::size_t at = body.find("<tr>"); at != std::string::npos; at = body.find("<tr>", at + 1)) ++row_count;
        for (std::size_t at = body.find("<td class=\"key\">"); at != std::string::npos; at = body.find("<td class=\"key\">", at + 1))
            ++key_cells;
        EXPECT_EQ(key_cells + 1, row_count) << "a key cell in every body row";
    }
    EXPECT_EQ(tables, 2 * static_cast<int>(std::size(categories)));
    EXPECT_NE(html.find("<div class=\"leader-grid\">"), std::string::npos);
    EXPECT_NE(page("style.css").find(".leader-grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(18rem, 1fr));"),
              std::string::npos);
}

// ---- The race charts ----------------------------------------------------------------------------

TEST_F(SitePostseasonAndLeaders, TheRaceChartsRunOverTeamGamesFromZeroAndNeverBelowTheLeader) {
    const std::string home = page("index.html");
    std::map<std::string, int> season;  // "AL East": the most games of a standings record
    for (const csv_row& r : csv("division_records")) {
        const std::string d = r.at("league") + " " + r.at("division");
        season[d] = std::max(season[d], integer(r.at("wins")) + integer(r.at("losses")));
    }
    int charts = 0;
    for (const auto& [division, games] : season) {
        SCOPED_TRACE(division);
        const std::size_t title = home.find(">" + division + " pennant race</title>");
        ASSERT_NE(title, std::string::npos);
        const std::size_t start = home.rfind("<figure class=\"race\"", title);
        ASSERT_NE(start, std::string::npos);
        const std::string chart = home.substr(start, home.find("</figure>", title) - start);
        ++charts;
        static const std::regex xtick("<text class=\"race-xtick\" x=\"([0-9.]+)\"[^>]*>([^<]*)</text>");
        static const std::regex ytick("<text class=\"race-ytick\"[^>]*>([^<]*)</text>");
        std::vector<std::pair<double, double>> x;  // at, team games
        for (std::sregex_iterator t(chart.begin(), chart.end(), xtick), none; t != none; ++t)
            x.emplace_back(real((*t)[1]), real((*t)[2]));
        ASSERT_GE(x.size(), 2U);
        EXPECT_EQ(x.front().second, 0);
        EXPECT_LE(x.back().second, games);
        for (std::sregex_iterator t(chart.begin(), chart.end(), ytick), none; t != none; ++t)
            EXPECT_EQ(std::string((*t)[1]).find("&#8722;"), std::string::npos) << "a negative games-behind tick";
        // Every line starts level at 0 and ends at the season's length in team games.
        static const std::regex polyline("<polyline [^>]*points=\"([^\"]*)\"");
        int lines = 0;
        for (std::sregex_iterator p(chart.begin(), chart.end(), polyline), none; p != none; ++p) {
            ++lines;
            const std::string points = (*p)[1];
            const double first_x = real(points.substr(0, points.find(',')));
            const std::string last = points.substr(points.rfind(' ') + 1);
            const double last_x = real(last.substr(0, last.find(',')));
            const auto games_at = [&](double at) {
                return x.front().second + (at - x.front().first) * (x.back().second - x.front().second) / (x.back().first - x.front().first);
            };
            EXPECT_NEAR(games_at(first_x), 0, 0.01);
            EXPECT_NEAR(games_at(last_x), games, 0.5);
        }
        EXPECT_GE(lines, 6);
    }
    EXPECT_EQ(charts, 4);
}

}  // namespace
