// The pennant-race chart of the league website, read back the way a reader of the drawing would:
// the axes' tick labels give the scale, and every line's end, mapped back through them, must be
// the team's final standing however many games were thinned away. Besides: the size on a long
// season, escaping of the teams' names, labels that never overlap, ids of their own per chart,
// colours left to the stylesheet, and a page of charts that tidy accepts.
#include "almanac/site/race_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"

namespace {

using almanac::site::race_chart;
using almanac::site::race_line;
using almanac::site::race_point;

// ---- Reading the chart back -----------------------------------------------------------------

struct element {
    // The angle brackets stay in the tag, so attribute() can search it as it stands and an empty
    // tag can mean "no such element".
    std::string tag;      // the opening tag, "<text class=... y=...>"
    std::string content;  // up to the closing tag ("" for an empty element)
};

// The elements named `name`, in the order written.
std::vector<element> elements(std::string_view html, std::string_view name) {
    // A plain text search, not a parser. Each hit is taken on its own and the search resumes one
    // character on, so an element nested in another is found too. The content runs to the first
    // closing tag of that name, so it would be cut short if an element held another of the same
    // name.
    std::vector<element> found;
    const std::string open = "<" + std::string(name);
    const std::string close = "</" + std::string(name) + ">";
    for (std::size_t at = html.find(open); at != std::string_view::npos; at = html.find(open, at + 1)) {
        // The character after the name must end it. Without this check, asking for "li" would also
        // return every "<line", and the legend's items hold such lines as their samples.
        const char after = html[at + open.size()];
        if (after != ' ' && after != '>' && after != '/') continue;
        // The first '>' ends the tag even inside a quoted value, so this reading relies on '>'
        // being escaped in attributes.
        const std::size_t end = html.find('>', at);
        if (end == std::string_view::npos) break;
        element e{std::string(html.substr(at, end + 1 - at)), ""};
        if (html[end - 1] != '/') {
            const std::size_t closing = html.find(close, end);
            if (closing != std::string_view::npos) e.content = html.substr(end + 1, closing - end - 1);
        }
        found.push_back(std::move(e));
    }
    return found;
}

// The value of attribute `name` in an opening tag; "" when it has none.
std::string attribute(std::string_view tag, std::string_view name) {
    // The leading space and the trailing =" make the name match whole: asking for "y" passes over
    // dy=".35em" and finds y="20".
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return "";
    const std::size_t start = at + key.size();
    return std::string(tag.substr(start, tag.find('"', start) - start));
}

// attribute() gives "" both for a missing attribute and for an empty one; this tells the two
// apart.
bool has_attribute(std::string_view tag, std::string_view name) {
    return tag.find(" " + std::string(name) + "=\"") != std::string_view::npos;
}

// The whole text must be a number: "12px" and "" both fail the test. The failure is an EXPECT
// because ASSERT macros cannot be used in a function that returns a value, so the caller goes on
// with what was parsed, or 0.
double number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not a number: \"" << text << "\"";
    return value;
}

double numeric_attribute(std::string_view tag, std::string_view name) {
    const std::string value = attribute(tag, name);
    EXPECT_FALSE(value.empty()) << tag << " has no " << name;
    // A missing attribute becomes NaN rather than 0: ordered comparisons with NaN are false, so
    // checks built on the value fail as well instead of passing by chance.
    return value.empty() ? std::nan("") : number(value);
}

// A place in the drawing's own units, where y grows downwards, as usual in SVG.
struct point {
    double x;
    double y;
};

// Reads "x,y x,y" with single spaces between the pairs. "3,4 5,6" gives (3,4) from positions 0 to
// 2, then (5,6) from 4 to the end. A pair without a comma, such as the empty one between two
// spaces, fails the test and ends the reading, and the points before it are still returned.
std::vector<point> points_of(std::string_view value) {
    std::vector<point> points;
    std::size_t at = 0;
    while (at < value.size()) {
        std::size_t end = value.find(' ', at);
        // No space follows the last pair, so it runs to the end of the text; the next start is
        // then past the end and the loop stops.
        if (end == std::string_view::npos) end = value.size();
        const std::string_view pair = value.substr(at, end - at);
        const std::size_t comma = pair.find(',');
        EXPECT_NE(comma, std::string_view::npos) << "a point without a comma: " << pair;
        if (comma == std::string_view::npos) break;
        points.push_back({number(pair.substr(0, comma)), number(pair.substr(comma + 1))});
        at = end + 1;
    }
    return points;
}

// The text of an axis tick as a number ("&#8722;" is its minus sign).
double tick_value(std::string_view content) {
    // A "-" needs no case of its own, since from_chars reads it; the character reference has to be
    // taken off first. "&#8722;3" gives -3.
    constexpr std::string_view minus = "&#8722;";
    if (content.substr(0, minus.size()) == minus) return -number(content.substr(minus.size()));
    return number(content);
}

// Ties a place on the axis to the number printed there. Ticks of the games-behind axis count whole
// games while race_point counts half games, so the tests double these values before they compare.
struct tick {
    double at;     // x or y
    double value;  // game, or games behind
};

// The class must match in full, and the ticks keep the order in which the chart wrote them.
// scale_of() and the axis tests depend on that order: the first tick is the top or left one.
std::vector<tick> ticks(std::string_view html, std::string_view cls, std::string_view coordinate) {
    std::vector<tick> found;
    for (const element& e : elements(html, "text")) {
        if (attribute(e.tag, "class") == cls) found.push_back({numeric_attribute(e.tag, coordinate), tick_value(e.content)});
    }
    return found;
}

// A linear scale read from the first and last tick of an axis.
struct scale {
    tick first{};
    tick last{};
    // A default scale has both ticks at 0 and so is not usable. Callers need two ticks at
    // different places before they use value_at() or per_unit(), which divide by the distance
    // between them.
    bool usable() const { return first.at != last.at; }
    // Straight-line interpolation that also holds outside the two ticks. With value 0 at 20 and
    // value 10 at 220, position 120 gives 0 + 100 * 10 / 200 = 5.
    double value_at(double at) const { return first.value + (at - first.at) * (last.value - first.value) / (last.at - first.at); }
    // How much of the axis' value one drawing unit covers, without sign: 10 / 200 = 0.05 for ticks
    // 0 and 10 that stand 200 units apart.
    double per_unit() const { return std::abs((last.value - first.value) / (last.at - first.at)); }
};

// One tick fixes no scale, so fewer than two give the default, for which usable() is false. The
// first and the last tick are used because the widest distance keeps the effect of rounded
// coordinates smallest.
scale scale_of(const std::vector<tick>& axis) {
    if (axis.size() < 2) return {};
    return {axis.front(), axis.back()};
}

// Classes count from 1: team 0 has "line-1". The number is the team's place in the input, not
// among the lines drawn.
std::string line_class(std::size_t index) { return "line-" + std::to_string(index + 1); }

// The polyline of team `index`; "" as its tag when there is none.
element polyline_of(std::string_view html, std::size_t index) {
    // Found by class, not by position, because a team without games has no polyline and the ones
    // after it would otherwise be taken for the wrong team.
    for (element& e : elements(html, "polyline")) {
        if (attribute(e.tag, "class") == line_class(index)) return e;
    }
    return {};
}

// The team labels at the lines' ends: the texts classed by their line.
std::vector<element> labels(std::string_view html) {
    std::vector<element> found;
    for (element& e : elements(html, "text")) {
        // rfind with position 0 tests only the start of the class, so it is a prefix test. Axis
        // ticks have classes that start with "race-" and are left out.
        if (attribute(e.tag, "class").rfind("line-", 0) == 0) found.push_back(std::move(e));
    }
    return found;
}

struct view_box {
    double width = 0;
    double height = 0;
};

// The size of the drawing's text, which its <g font-size> sets for all of it.
double font_size_of(std::string_view html) {
    // The first <g> with a font-size counts. Without one the test is marked as failed and 0
    // returned, so a caller that measures distances in font sizes has to rule out 0 itself.
    for (const element& g : elements(html, "g")) {
        if (has_attribute(g.tag, "font-size")) return numeric_attribute(g.tag, "font-size");
    }
    ADD_FAILURE() << "no font size in the drawing";
    return 0;
}

// Takes the first <svg> as the drawing; the legend's line samples have their own. A missing or
// malformed viewBox gives a size of 0 by 0, not a failure, so a test that relies on the size
// should assert that it is positive.
view_box view_box_of(std::string_view html) {
    const std::vector<element> svgs = elements(html, "svg");
    if (svgs.empty()) return {};
    const std::string box = attribute(svgs.front().tag, "viewBox");
    const std::vector<point> corners = points_of([&] {
        std::string pairs = box;  // "0 0 W H" as the two points "0,0 W,H"
        std::size_t spaces = 0;
        for (char& c : pairs) {
            // Every odd space becomes a comma, so points_of() can do the parsing: "0 0 800 400"
            // turns into "0,0 800,400", and the second point is the width and the height.
            if (c == ' ' && ++spaces % 2 == 1) c = ',';
        }
        return pairs;
    }());
    if (corners.size() != 2) return {};
    return {corners[1].x, corners[1].y};
}

// ---- Seasons ----------------------------------------------------------------------------------

// A team that played every game from 1 to `games`, `twice_behind(game)` half games behind after each.
race_line team(std::string name, int games, const std::function<int(int)>& twice_behind) {
    race_line line{std::move(name), {}};
    line.points.reserve(static_cast<std::size_t>(games));
    for (int game = 1; game <= games; ++game) line.points.push_back({game, twice_behind(game)});
    return line;
}

// Level with the leader until the last game, then a jump to the final value. A chart that lost the
// last point would end the line at 0, which shows for any final value other than 0.
// ending_at("Third", 20, 24) is level for 19 games and ends 12 games behind.
race_line ending_at(std::string name, int games, int final_twice_behind) {
    return team(std::move(name), games, [=](int game) { return game == games ? final_twice_behind : 0; });
}

// ---- The ends of the lines ---------------------------------------------------------------------

struct end_case {
    const char* what;
    // The length of the season on the x axis. It may lie beyond the last game of every line, as in
    // the case with 5000 games whose lines end at 4999 and 3.
    int last_game;
    std::vector<race_line> lines;
};

// Values are half games, so 2000001 stands for 1000000.5 games behind. Several last games break
// the formula on purpose: "Far behind" would reach 100000 / 800 = 125 but ends at 135, and
// "Folded" would reach 50 / 4 = 12 but ends at 7. Every line needs at least one point, since the
// test reads its last one.
std::vector<end_case> end_cases() {
    return {
        {"a short season in half games", 9,
         {team("Leaders", 9, [](int) { return 0; }), team("Chasers", 9, [](int g) { return g % 4; }),
          team("Trailers", 9, [](int g) { return g == 9 ? 3 : g; })}},
        // Many games fall in each unit of x: the last one's value differs from every other, so
        // keeping any but the last point of a unit draws the wrong end.
        {"a long season whose last game changes the race", 100000,
         {team("Leaders", 100000, [](int g) { return g == 100000 ? 1 : 0; }),
          team("Chasers", 100000, [](int g) { return g == 100000 ? 41 : (g / 1000) % 20; }),
          team("Far behind", 100000, [](int g) { return g == 100000 ? 135 : g / 800; })}},
        {"ahead of the leader on games", 30,
         {team("Leaders", 30, [](int) { return 0; }), team("Ahead", 30, [](int g) { return -(g % 5); }),
          team("Behind", 30, [](int g) { return g / 3; })}},
        {"a line that stops before the last game", 162,
         {team("Everyday", 162, [](int g) { return g / 10; }), team("Folded", 50, [](int g) { return g == 50 ? 7 : g / 4; })}},
        {"an axis of a million games", 100000,
         {team("Leaders", 100000, [](int) { return 0; }),
          team("Hopeless", 100000, [](int g) { return g == 100000 ? 2000001 : g * 20; })}},
        {"a season of one game", 1, {team("Winners", 1, [](int) { return 0; }), team("Losers", 1, [](int) { return 2; })}},
        {"lines sparse within a long season", 5000,
         {race_line{"Odd games", {{1, 0}, {2501, 5}, {4999, 3}}}, race_line{"Early", {{2, 1}, {3, 0}}}}},
    };
}

TEST(RaceChartEnds, EachLineEndsAtItsTeamsFinalStanding) {
    for (const end_case& c : end_cases()) {
        SCOPED_TRACE(c.what);
        const std::string chart = race_chart("Race", c.lines, c.last_game);
        const scale y = scale_of(ticks(chart, "race-ytick", "y"));
        const scale x = scale_of(ticks(chart, "race-xtick", "x"));
        // Every case must give a games-behind scale, even a season of one game. The x scale may be
        // missing, which is dealt with below.
        ASSERT_TRUE(y.usable()) << chart.substr(0, 2000);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(c.lines[i].team);
            const element line = polyline_of(chart, i);
            ASSERT_FALSE(line.tag.empty());
            const std::vector<point> points = points_of(attribute(line.tag, "points"));
            ASSERT_FALSE(points.empty());
            // back() needs a line with points, and it is the final standing because the points are
            // listed in order of games.
            const race_point& final = c.lines[i].points.back();
            // Drawn within a small part of a half game: a reader sees the half game exactly.
            EXPECT_NEAR(2 * y.value_at(points.back().y), final.twice_behind, 0.25);
            // Rounding to a tenth moves a point by at most 0.05 units. If one unit covers 100
            // games, the end may therefore read up to 5 games off; the small constant allows for
            // floating-point error.
            if (x.usable()) {
                // x is kept to a tenth of a unit: within that many games of the final one.
                EXPECT_NEAR(x.value_at(points.back().x), final.game, 0.05 * x.per_unit() + 1e-6);
            } else {
                // A missing x scale is accepted only for the season of one game, where there may
                // be no second tick to read it from.
                EXPECT_EQ(c.last_game, 1);
            }
        }
    }
}

// ---- A long season ----------------------------------------------------------------------------

TEST(RaceChartSize, LongSeasonStaysSmallWithAtMostOnePointPerUnit) {
    constexpr int games = 100000;
    std::vector<race_line> lines;
    for (int t = 0; t < 7; ++t) {
        // Jagged lines that keep wrapping round, each within 0 to 39 + t half games. Team 6 at
        // game 100000: 900000 / 97 = 9278, 600000 / 13 = 46153, their sum 55431 % 46 = 1. The
        // products stay far below the limit of int; a much longer season would have to be checked
        // for that.
        lines.push_back(team("Team " + std::to_string(t), games, [t](int g) { return (g * (t + 3) / 97 + t * g / 13) % (40 + t); }));
    }
    const std::string chart = race_chart("A very long season", lines, games);
    // Seven lines of 100000 games are 700000 points. At 153600 bytes there is less than a quarter
    // of a byte for each, so the limit can only be met by thinning.
    EXPECT_LT(chart.size(), 150u * 1024u);
    const view_box box = view_box_of(chart);
    // A box that could not be read has width 0 and would make the limit on the number of points
    // below meaningless.
    ASSERT_GT(box.width, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].team);
        const std::vector<point> points = points_of(attribute(polyline_of(chart, i).tag, "points"));
        ASSERT_GT(points.size(), 100u) << "the line lost more than thinning takes";
        // A width of W has the whole units 0 to W, both edges included, hence the 1 on top.
        EXPECT_LE(static_cast<double>(points.size()), box.width + 1);
        for (std::size_t p = 1; p < points.size(); ++p) {
            // The whole part of x must rise from point to point: 10.9 then 11.0 passes, 10.1 then
            // 10.9 does not. This also proves that the line runs from left to right. ASSERT stops
            // at the first pair that fails instead of reporting thousands.
            ASSERT_LT(std::floor(points[p - 1].x), std::floor(points[p].x)) << "two points in unit " << std::floor(points[p].x);
        }
    }
}

// ---- Axes -------------------------------------------------------------------------------------

bool round_step(double step) {
    while (step >= 10) step /= 10;
    // The loop has brought the step below 10: 500 becomes 5 and passes, 25 becomes 2.5 and fails.
    // Steps below 1 are not scaled up, so 0.5 fails, and so do 0 and negative steps. The exact
    // comparison works because whole round numbers divide by 10 without a remainder.
    return step == 1 || step == 2 || step == 5;
}

// The games-behind axis line: the grid's one vertical line, from the plot's top to its bottom.
element axis_line(std::string_view chart) {
    // The coordinates are compared as text, so both ends must be written the same way. Horizontal
    // grid lines fail the first condition, and a line of no length fails the second.
    for (element& e : elements(chart, "line"))
        if (attribute(e.tag, "x1") == attribute(e.tag, "x2") && attribute(e.tag, "y1") != attribute(e.tag, "y2")) return e;
    return {};
}

TEST(RaceChartAxes, GamesBehindInWholeGamesAtARoundStepWithZeroAtTheTop) {
    struct axis_case {
        int lowest;  // half games
        int highest;
    };
    // Pairs of half games that put the range on either side of 0 or wholly on one side, with odd
    // values that fall between whole games. The first entry names its type because the element
    // type of the list is deduced from it.
    for (const axis_case c : {axis_case{0, 0}, {0, 1}, {0, 6}, {0, 15}, {0, 74}, {-5, 9}, {-3, 0}, {-1, 74}, {-40, 74}, {0, 2000001}}) {
        SCOPED_TRACE(std::to_string(c.lowest) + " to " + std::to_string(c.highest) + " half games");
        // Both teams are level after game 1 and reach the two extremes in game 2, so the axis has
        // to cover exactly lowest to highest, and 0.
        const std::vector<race_line> lines = {race_line{"Low", {{1, 0}, {2, c.lowest}}}, race_line{"High", {{1, 0}, {2, c.highest}}}};
        const std::string chart = race_chart("Race", lines, 2);
        const std::vector<tick> axis = ticks(chart, "race-ytick", "y");
        ASSERT_GE(axis.size(), 2u);
        EXPECT_LE(axis.size(), 7u);
        // The first gap is the step, and every later gap must equal it. The ticks are whole
        // numbers, so the differences are exact and need no tolerance.
        const double step = axis[1].value - axis[0].value;
        EXPECT_TRUE(round_step(step)) << step;
        bool zero = false;
        for (std::size_t i = 0; i < axis.size(); ++i) {
            EXPECT_EQ(axis[i].value, std::floor(axis[i].value)) << "not a whole number of games";
            zero = zero || axis[i].value == 0;
            if (i == 0) continue;
            EXPECT_EQ(axis[i].value - axis[i - 1].value, step);
            EXPECT_GT(axis[i].at, axis[i - 1].at) << "games behind grow downwards";
        }
        EXPECT_TRUE(zero);
        // The top of the axis is 0, or exactly the point furthest ahead: no tick above it, and
        // nothing ahead of 0 unless a point is.
        const element line = axis_line(chart);
        ASSERT_FALSE(line.tag.empty());
        const scale y = scale_of(axis);
        const double top = numeric_attribute(line.tag, "y1");
        // The top edge is read through the ticks' scale and need not be a tick itself. For -5 to 9
        // half games it must read 2.5 games ahead, while the first tick, a whole number, can be -2
        // at the highest.
        EXPECT_NEAR(2 * y.value_at(top), std::min(c.lowest, 0), 0.05);
        EXPECT_GE(axis.front().value * 2, c.lowest);
        EXPECT_GE(axis.front().at, top);
        if (c.lowest >= 0) {
            EXPECT_EQ(axis.front().value, 0);
        }
        // The last tick reaches the team furthest behind: for 15 half games, 7.5 games, it must be
        // 8 or more.
        EXPECT_GE(axis.back().value * 2, c.highest);
        EXPECT_NEAR(axis.back().at, numeric_attribute(line.tag, "y2"), 0.05) << "the bottom is a tick";
    }
}

TEST(RaceChartAxes, TeamGamesFromZeroAtAFewRoundSteps) {
    // Seasons from a single game to 100000, so that both the smallest steps and the large ones
    // come up.
    for (const int last_game : {1, 2, 9, 30, 162, 1000, 100000}) {
        SCOPED_TRACE(last_game);
        const std::vector<race_line> lines = {ending_at("Only", last_game, 0)};
        const std::string chart = race_chart("Race", lines, last_game);
        const std::vector<tick> axis = ticks(chart, "race-xtick", "x");
        ASSERT_FALSE(axis.empty());
        EXPECT_EQ(axis.front().value, 0);
        const element line = axis_line(chart);
        ASSERT_FALSE(line.tag.empty());
        EXPECT_DOUBLE_EQ(axis.front().at, numeric_attribute(line.tag, "x1")) << "0 team games at the left edge";
        EXPECT_LE(axis.size(), 6u);
        for (std::size_t i = 1; i < axis.size(); ++i) {
            EXPECT_GT(axis[i].value, axis[i - 1].value);
            EXPECT_GT(axis[i].at, axis[i - 1].at);
            // The last tick may stop short of the season's end but not pass it: at a step of 50, a
            // season of 162 games would end with a tick at 150.
            EXPECT_LE(axis[i].value, last_game);
            // The first gap is measured from 0, which the first tick was checked to be. Each gap
            // has to be round, but unlike on the other axis they are not compared with one
            // another.
            EXPECT_TRUE(round_step(axis[i].value - (i == 1 ? 0 : axis[i - 1].value))) << axis[i].value;
        }
        // Shorter seasons are let off, as they have few whole games to put a tick on.
        if (last_game >= 30) {
            EXPECT_GE(axis.size(), 3u) << "too few ticks to read the axis";
        }
    }
}

// ---- Text -------------------------------------------------------------------------------------

TEST(RaceChartText, NamesAndTitleAreEscapedEverywhere) {
    // Holds all five characters that matter in markup, while the second name tries to close its
    // own <text>. The third team has no games, so its name can only be looked for in the legend.
    const std::string nasty = "Cubs <&\"'> Sox";
    const std::string script = "</text><b>x</b>";
    const std::vector<race_line> lines = {ending_at(nasty, 10, 0), ending_at(script, 10, 2), race_line{"A&B <none>", {}}};
    const std::string chart = race_chart("East <&\"'> race", lines, 10);

    EXPECT_EQ(chart.find(nasty), std::string::npos);
    EXPECT_EQ(chart.find("<b>"), std::string::npos);
    EXPECT_EQ(chart.find("<none>"), std::string::npos);
    // The pair "' occurs in both the name and the title, so finding it shows that one of them came
    // through raw.
    EXPECT_EQ(chart.find("\"'"), std::string::npos) << "a quote got into an attribute unescaped";
    const std::string nasty_escaped = "Cubs &lt;&amp;&quot;&#39;&gt; Sox";
    const std::vector<element> at_ends = labels(chart);
    // Two labels for three teams, as the team without games has no line to label; the legend below
    // still lists all three.
    ASSERT_EQ(at_ends.size(), 2u);
    EXPECT_EQ(at_ends[0].content, nasty_escaped);
    EXPECT_EQ(at_ends[1].content, "&lt;/text&gt;&lt;b&gt;x&lt;/b&gt;");
    const std::vector<element> legend = elements(chart, "li");
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_NE(legend[0].content.find(nasty_escaped), std::string::npos) << legend[0].content;
    EXPECT_NE(legend[2].content.find("A&amp;B &lt;none&gt;"), std::string::npos) << legend[2].content;
    const std::vector<element> titles = elements(chart, "title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].content, "East &lt;&amp;&quot;&#39;&gt; race");
}

TEST(RaceChartText, LongNamesAreCutAtACharacterAtTheLineButWholeInTheLegend) {
    std::string long_name;
    // Thirty characters make 60 bytes, so a cut that counts bytes and one that counts characters
    // give different results.
    for (int i = 0; i < 30; ++i) long_name += "\xC3\xA9";  // é, two bytes each
    const std::vector<race_line> lines = {ending_at(long_name, 5, 0), ending_at("Short", 5, 1)};
    const std::string chart = race_chart("Race", lines, 5);
    const std::vector<element> at_ends = labels(chart);
    ASSERT_EQ(at_ends.size(), 2u);
    const std::string& cut = at_ends[0].content;
    EXPECT_LT(cut.size(), long_name.size());
    const std::string ellipsis = "\xE2\x80\xA6";
    // The label must be longer than the ellipsis alone. Otherwise the unsigned subtractions below
    // could wrap round, or the kept part could be empty and pass the checks on it.
    ASSERT_GT(cut.size(), ellipsis.size());
    EXPECT_EQ(cut.substr(cut.size() - ellipsis.size()), ellipsis);
    const std::string kept = cut.substr(0, cut.size() - ellipsis.size());
    // Each character of the name is two bytes, so an odd length would mean that half a character
    // was kept.
    EXPECT_EQ(kept.size() % 2, 0u) << "cut inside a character";
    EXPECT_EQ(long_name.rfind(kept, 0), 0u);
    EXPECT_EQ(at_ends[1].content, "Short");
    EXPECT_NE(elements(chart, "li")[0].content.find(long_name), std::string::npos);
    // The drawing is wide enough for its labels: the cut name fits, a short one is not cut.
    const double label_x = numeric_attribute(at_ends[0].tag, "x");
    // The space from the label's x to the right edge grows with the font: at a font size of 10 it
    // must be at least 24 * 10 * 0.55 = 132 units.
    EXPECT_GE(view_box_of(chart).width - label_x, 24 * font_size_of(chart) * 0.55);
}

// ---- Labels -----------------------------------------------------------------------------------

struct label_case {
    const char* what;
    std::vector<int> final_twice_behind;  // one team each
};

// Labels at the same standing have to be moved apart, yet stay within the drawing. Thirty level
// teams need 29 gaps and half a font size at either end, 30 font sizes in all, so the drawing must
// be tall enough for the number of teams and not just for the range of standings.
TEST(RaceChartLabels, LabelsOfTeamsEndingCloseNeverOverlap) {
    const std::vector<label_case> cases = {
        {"two level", {0, 0}},
        {"seven level at the top", {0, 0, 0, 0, 0, 0, 0}},
        {"level at the bottom", {0, 20, 20, 20, 20}},
        {"half a game apart", {0, 1, 2, 3, 4, 5}},
        {"thirty level", std::vector<int>(30, 0)},
        {"a crowd in the middle", {0, 9, 10, 10, 10, 11, 12, 40}},
    };
    for (const label_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<race_line> lines;
        for (std::size_t t = 0; t < c.final_twice_behind.size(); ++t) lines.push_back(ending_at("Team " + std::to_string(t), 20, c.final_twice_behind[t]));
        const std::string chart = race_chart("Race", lines, 20);
        const view_box box = view_box_of(chart);
        std::vector<double> ys;
        for (const element& label : labels(chart)) ys.push_back(numeric_attribute(label.tag, "y"));
        ASSERT_EQ(ys.size(), lines.size());
        // After sorting, neighbours are the closest pairs, so checking them covers all pairs
        // whatever order the labels were moved into.
        std::sort(ys.begin(), ys.end());
        // The labels' y is the middle of their text (dy .35em): a font size apart, they do not touch.
        const double font = font_size_of(chart);
        // With a font size of 0 the checks below would pass even for labels on top of one another.
        ASSERT_GT(font, 0);
        for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i] - ys[i - 1], font) << "labels " << i - 1 << " and " << i;
        EXPECT_GE(ys.front(), font / 2);
        EXPECT_LE(ys.back(), box.height - font / 2);
    }
}

TEST(RaceChartLabels, LabelsWithRoomStandAtTheirLinesEnds) {
    // Final standings of 0, 6 and 12 games behind lie far enough apart that no label has to move.
    const std::vector<race_line> lines = {ending_at("First", 20, 0), ending_at("Second", 20, 12), ending_at("Third", 20, 24)};
    const std::string chart = race_chart("Race", lines, 20);
    const std::vector<element> at_ends = labels(chart);
    ASSERT_EQ(at_ends.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<point> points = points_of(attribute(polyline_of(chart, i).tag, "points"));
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(attribute(at_ends[i].tag, "class"), line_class(i));
        // No tolerance beyond floating-point rounding: a label with room must get the same y as
        // its line's end, not merely one close to it.
        EXPECT_DOUBLE_EQ(numeric_attribute(at_ends[i].tag, "y"), points.back().y) << lines[i].team;
        EXPECT_GT(numeric_attribute(at_ends[i].tag, "x"), points.back().x) << "a label right of its line";
    }
}

// ---- Styles -----------------------------------------------------------------------------------

TEST(RaceChartStyles, SevenDistinctDashPatternsThenTheyCycleAndEveryLineIsLabelled) {
    std::vector<race_line> lines;
    // Nine teams, two more than there are patterns, so that the eighth and the ninth show the
    // cycle starting again with the first and the second.
    for (int t = 0; t < 9; ++t) lines.push_back(ending_at("Team " + std::to_string(t), 12, t));
    const std::string chart = race_chart("Race", lines, 12);
    std::vector<std::string> dashes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const element line = polyline_of(chart, i);
        ASSERT_FALSE(line.tag.empty()) << line_class(i);
        ASSERT_TRUE(has_attribute(line.tag, "stroke-dasharray")) << line.tag;
        dashes.push_back(attribute(line.tag, "stroke-dasharray"));
    }
    EXPECT_EQ(std::set<std::string>(dashes.begin(), dashes.begin() + 7).size(), 7u);
    EXPECT_EQ(dashes[7], dashes[0]);
    EXPECT_EQ(dashes[8], dashes[1]);
    std::set<std::string> named;
    for (const element& label : labels(chart)) named.insert(label.content);
    // A set drops repeated names, so its size equals the number of teams only if each has a label
    // of its own.
    EXPECT_EQ(named.size(), lines.size());
    // The legend shows each line's own pattern.
    const std::vector<element> legend = elements(chart, "li");
    ASSERT_EQ(legend.size(), lines.size());
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const std::vector<element> sample = elements(legend[i].content, "line");
        ASSERT_EQ(sample.size(), 1u) << legend[i].content;
        EXPECT_EQ(attribute(sample[0].tag, "stroke-dasharray"), dashes[i]);
        EXPECT_EQ(attribute(sample[0].tag, "class"), line_class(i));
    }
}

TEST(RaceChartStyles, ColoursComeOnlyFromTheTextColourAndTheStylesheet) {
    std::vector<race_line> lines;
    // Values from -2 to 6 half games, so lines run on both sides of 0; team 0 stays at -2
    // throughout, and team 1 after game 4 is at 4 % 9 - 2 = 2.
    for (int t = 0; t < 8; ++t) lines.push_back(team("Team " + std::to_string(t), 40, [t](int g) { return (g * t) % 9 - 2; }));
    const std::string chart = race_chart("Race", lines, 40);
    for (const char* name : {"fill", "stroke", "color", "stop-color", "flood-color"}) {
        const std::string key = std::string(" ") + name + "=\"";
        for (std::size_t at = chart.find(key); at != std::string::npos; at = chart.find(key, at + 1)) {
            const std::size_t start = at + key.size();
            const std::string value = chart.substr(start, chart.find('"', start) - start);
            EXPECT_TRUE(value == "none" || value == "currentColor") << name << "=\"" << value << "\"";
        }
    }
    EXPECT_EQ(chart.find(" style="), std::string::npos);
    for (std::size_t at = chart.find('#'); at != std::string::npos; at = chart.find('#', at + 1)) {
        // A '#' is allowed only in a character reference such as "&#39;" or the minus sign
        // "&#8722;"; anywhere else it could start a colour like "#c00".
        EXPECT_TRUE(at > 0 && chart[at - 1] == '&') << "a colour in the markup: " << chart.substr(at, 8);
    }
    // The drawing scales to its container: a viewBox and no width of its own.
    const std::vector<element> svgs = elements(chart, "svg");
    ASSERT_FALSE(svgs.empty());
    EXPECT_FALSE(attribute(svgs[0].tag, "viewBox").empty());
    EXPECT_FALSE(has_attribute(svgs[0].tag, "width"));
    EXPECT_FALSE(has_attribute(svgs[0].tag, "height"));

    // Each of the seven lines has a colour in the light scheme and another in the dark one.
    const std::string_view css = almanac::site::race_chart_css();
    const std::size_t dark = css.find("@media (prefers-color-scheme: dark)");
    ASSERT_NE(dark, std::string_view::npos);
    EXPECT_NE(css.find("width: 100%"), std::string_view::npos);
    for (std::size_t i = 0; i < 7; ++i) {
        const std::string rule = "." + line_class(i) + " { color: #";
        // find() gives npos, the largest value, for a missing rule, so this one comparison fails
        // both when the rule is absent and when it appears only in the dark part.
        EXPECT_LT(css.find(rule), dark) << rule;
        EXPECT_NE(css.find(rule, dark), std::string_view::npos) << rule << " in the dark scheme";
    }
}

// ---- Teams and seasons without games ------------------------------------------------------------

TEST(RaceChartEmpty, ATeamWithoutGamesHasNoLineButStaysInTheLegend) {
    // The idle team stands in the middle so that a numbering by lines drawn would show: "Also
    // played" must keep "line-3" and not move up to "line-2".
    const std::vector<race_line> lines = {ending_at("Played", 10, 0), race_line{"Idle", {}}, ending_at("Also played", 10, 3)};
    const std::string chart = race_chart("Race", lines, 10);
    EXPECT_EQ(elements(chart, "polyline").size(), 2u);
    EXPECT_TRUE(polyline_of(chart, 1).tag.empty());
    EXPECT_FALSE(polyline_of(chart, 2).tag.empty()) << "the teams after it keep their own classes";
    for (const element& label : labels(chart)) EXPECT_NE(label.content, "Idle");
    const std::vector<element> legend = elements(chart, "li");
    ASSERT_EQ(legend.size(), 3u);
    EXPECT_NE(legend[1].content.find("Idle"), std::string::npos);
    EXPECT_EQ(legend[1].content.find("<svg"), std::string::npos) << "a sample of a line that is not drawn";
}

TEST(RaceChartEmpty, ASeasonWithoutGamesSaysSoInsteadOfDrawing) {
    const std::vector<race_line> idle = {race_line{"Idle", {}}, race_line{"Resting", {}}};
    struct empty_case {
        const char* what;
        // A span does not own its lines, so the list it refers to has to outlive the loop; that is
        // why idle is declared before the cases.
        std::span<const race_line> lines;
        int last_game;
    };
    // In the last case the season has a length but no team has a point: the message must depend on
    // the points and not on last_game.
    for (const empty_case& c : {empty_case{"no teams", {}, 0}, empty_case{"teams without games", idle, 0},
                                empty_case{"a schedule not yet played", idle, 162}}) {
        SCOPED_TRACE(c.what);
        const std::string chart = race_chart("AL East & co", c.lines, c.last_game);
        EXPECT_EQ(chart.find("<svg"), std::string::npos);
        EXPECT_NE(chart.find("No games"), std::string::npos) << chart;
        EXPECT_NE(chart.find("AL East &amp; co"), std::string::npos) << chart;
    }
}

// ---- Ids ----------------------------------------------------------------------------------------

std::string title_id(std::string_view chart) {
    const std::vector<element> titles = elements(chart, "title");
    EXPECT_EQ(titles.size(), 1u);
    if (titles.empty()) return "";
    const std::string id = attribute(titles[0].tag, "id");
    // The drawing takes its accessible name from the title by this id, so the two must agree.
    EXPECT_EQ(attribute(elements(chart, "svg").front().tag, "aria-labelledby"), id);
    EXPECT_FALSE(id.empty());
    // On an empty id, id[0] is the terminating null character, which is outside the range, so the
    // check fails without reading past the end.
    EXPECT_TRUE(id[0] >= 'a' && id[0] <= 'z') << id;
    for (char c : id) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << id;
    return id;
}

TEST(RaceChartIds, ChartsWithDifferentTitlesHaveDifferentIds) {
    const std::vector<race_line> lines = {ending_at("A", 3, 0)};
    // Pairs that a simple conversion would merge. Lower case with a dash for everything else turns
    // "AL East", "AL-East" and "al east" all into "al-east"; dropping other characters leaves
    // nothing of the titles without Latin letters or of "<&>"; and cutting at a fixed length could
    // lose the last word of the long ones.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"AL East pennant race", "AL West pennant race"},
        {"AL East", "AL-East"},
        {"AL East", "al east"},
        {"\xE6\x9D\xB1\xE5\x9C\xB0\xE5\x8C\xBA", "\xE8\xA5\xBF\xE5\x9C\xB0\xE5\x8C\xBA"},  // two titles with no Latin letter
        {"", "<&>"},
        {"A very long title for a division of the league that goes on and on: east", "A very long title for a division of the league that goes on and on: west"},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first + " / " + second);
        EXPECT_NE(title_id(race_chart(first, lines, 3)), title_id(race_chart(second, lines, 3)));
    }
}

// ---- A page of charts, checked by tidy ---------------------------------------------------------

TEST(RaceChartPage, APageOfChartsPassesTidy) {
    if (!test_support::on_path("tidy")) {
        // FAIL() returns from the test, so the skip below is reached only where the tool is
        // optional.
        if (test_support::tools_required()) FAIL() << "tidy is not installed, and VIEWERS_REQUIRE_TOOLS=1";
        GTEST_SKIP() << "tidy is not installed (Debian's tidy package checks the page)";
    }
    std::vector<race_line> east = {ending_at("Cubs <&\"'> Sox", 162, 0), ending_at("Level & co", 162, 0),
                                   race_line{"Idle", {}}, ending_at("\xE6\x9D\xB1\xE4\xBA\xAC", 162, 7)};
    // Brings the chart to ten teams, past the seven patterns, with values from -3 to 7 so that it
    // also goes ahead of 0.
    for (int t = 0; t < 6; ++t) east.push_back(team("Team " + std::to_string(t), 162, [t](int g) { return (g * t) % 11 - 3; }));
    const std::vector<race_line> west = {ending_at("First", 100000, 0), ending_at("Second", 100000, 3)};

    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Races</title>\n<style>\n";
    page += almanac::site::race_chart_css();
    page += "</style>\n</head>\n<body>\n<h1>Races</h1>\n";
    page += race_chart("AL East pennant race", east, 162);
    page += race_chart("AL West pennant race", west, 100000);
    // A chart without teams puts the "No games" form on the page too, so tidy checks that markup
    // as well.
    page += race_chart("NL Central pennant race", {}, 0);
    page += "</body>\n</html>\n";

    test_support::save_dir dir;
    const std::string path = dir.root() + "/races.html";
    {
        // The block ends the stream's life, which writes out and closes the file before tidy opens
        // it.
        std::ofstream file(path, std::ios::binary);
        file << page;
        ASSERT_TRUE(file.good()) << path;
    }
    const test_support::run_result tidy = test_support::run_program("tidy", "-errors -q '" + path + "'");
    // 0: clean, 1: warnings, 2: errors.
    EXPECT_TRUE(tidy.status == 0 || tidy.status == 1) << tidy.status << "\n" << tidy.err;
    // Tidy 5.6 checks an <svg>'s <title> against the attributes of HTML's <title>, which has no
    // id in its list; that warning, one per chart, is the only one a page may get.
    const std::string_view known = "Warning: <title> proprietary attribute \"id\"";
    std::size_t start = 0;
    while (start < tidy.err.size()) {
        std::size_t end = tidy.err.find('\n', start);
        // The last line may lack a newline; it then runs to the end of the text, and the next
        // start lies past it and ends the loop.
        if (end == std::string::npos) end = tidy.err.size();
        const std::string line = tidy.err.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        EXPECT_EQ(line.find("Error:"), std::string::npos) << line;
        // Every line that is not empty must be the known warning, so any other message from tidy
        // fails the test, even when its exit status is 1.
        EXPECT_NE(line.find(known), std::string::npos) << line;
    }
}

}  // namespace
