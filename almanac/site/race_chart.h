// The pennant-race chart of a division: games behind the leader after each game of the season,
// one line per team, as inline SVG for a page of the league website. It needs no script and no
// colour to be read: every line has its own dash pattern and marker, and carries its team's name
// at its end as well as in the legend.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace almanac::site {

// One point of a team's line: when the division's teams had played `game` games (the most any of
// them had played: the x axis counts team games, from 0), the team stood `twice_behind` half games
// behind the leader (0 level, 3 is one and a half games; negative when ahead of the leader on games
// though behind on percentage).
struct race_point {
    int game;
    int twice_behind;
};

struct race_line {
    std::string team;                 // UTF-8, not yet escaped
    std::vector<race_point> points;   // in increasing game order; may be empty
};

// The chart as an <svg> element (a <figure> around it with the legend as its caption), with the
// accessible title `title` ("AL East pennant race"). `last_game` is the season's length in team
// games, the right end of the axis, which starts at 0. The games-behind axis runs from 0 at the top
// down to the line that falls furthest behind, and above 0 only as far as a point really stands
// ahead of the leader. However many games there are, the chart stays small: a line
// keeps at most one point per horizontal unit of the drawing (the last in it) and always its
// final point, so its end is exact.
std::string race_chart(std::string_view title, std::span<const race_line> lines, int last_game);

// The stylesheet rules the chart needs (its size, the legend's layout and the colours of the lines
// in the light and the dark scheme), for the site's stylesheet. Without them the chart still reads:
// everything is drawn in the text's colour.
std::string_view race_chart_css();

}  // namespace almanac::site
