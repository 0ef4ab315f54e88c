#include "almanac/site/race_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "almanac/site/html.h"

namespace almanac::site {

namespace {

// The drawing, in units of the viewBox. The plot is plot_width units wide whatever the season's
// length, so a line has at most plot_width + 1 points; it grows taller than min_plot_height only
// when the teams' labels need the room to stand one under the other.
constexpr int font_size = 13;
constexpr int plot_width = 440;
constexpr int min_plot_height = 240;
constexpr int top_margin = 10;
constexpr int bottom_margin = 40;
constexpr int label_spacing = 15;     // between the centres of two labels: a line of text and a little
constexpr int label_offset = 10;      // from the right edge of the plot to the start of the labels
constexpr int min_label_width = 110;  // so that charts with short names come out at the same scale
constexpr std::size_t label_max_characters = 24;  // longer names are cut short at the line (the legend has them whole)

// A line's own look, so that it reads without colour: a dash pattern and the marker at its end.
// Teams past the seventh take the looks again from the first (their labels still tell them apart).
struct line_look {
    std::string_view dash;
    std::string_view marker;  // a path from the marker's centre, in relative commands
    bool filled;
};
constexpr std::array<line_look, 7> looks = {{
    {"none", "m-3.5,0a3.5,3.5 0 1,0 7,0a3.5,3.5 0 1,0 -7,0z", true},  // circle
    {"8 4", "m-3.2,-3.2h6.4v6.4h-6.4z", true},                      // square
    {"2 3", "m0,-4.2l4,7h-8z", true},                                // triangle
    {"12 3 3 3", "m0,-4.5l4.5,4.5l-4.5,4.5l-4.5,-4.5z", true},       // diamond
    {"12 3 3 3 3 3", "m0,4.2l4,-7h-8z", true},                       // triangle pointing down
    {"20 5", "m-4,0h8m-4,-4v8", false},                              // plus
    {"16 3 6 3", "m-3.5,-3.5l7,7m0,-7l-7,7", false},                 // cross
}};

const line_look& look_of(std::size_t index) { return looks[index % looks.size()]; }

// ---- Numbers ------------------------------------------------------------------------------------

void append_int(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

constexpr std::array<long long, 5> powers_of_ten = {1, 10, 100, 1000, 10000};

// `scaled` / 10^decimals in decimal, without trailing zeros ("12.5", "7", "-0.25").
void append_fixed(std::string& out, long long scaled, int decimals) {
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    const long long unit = powers_of_ten[static_cast<std::size_t>(decimals)];
    append_int(out, scaled / unit);
    long long fraction = scaled % unit;
    if (fraction == 0) return;
    int places = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, fraction).ptr;
    const auto length = static_cast<int>(end - digits);
    out += '.';
    for (int i = length; i < places; ++i) out += '0';
    out.append(digits, static_cast<std::size_t>(length));
}

// A whole number of games on an axis; negative ones with a real minus sign.
void append_games(std::string& out, long long games) {
    if (games < 0) {
        out += "&#8722;";
        games = -games;
    }
    append_int(out, games);
}

long long ceil_div(long long a, long long b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// 1, 2, 5, 10, 20, 50, ...
long long next_round_step(long long step) {
    long long magnitude = 1;
    while (magnitude * 10 <= step) magnitude *= 10;
    const long long leading = step / magnitude;
    return leading == 1 ? 2 * magnitude : leading == 2 ? 5 * magnitude : 10 * magnitude;
}

// ---- Text ---------------------------------------------------------------------------------------

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A rough width of `text` in tenths of a unit at the chart's font size: wide for the characters
// of East Asian scripts and emoji, an average Latin letter for the rest. It only has to be
// generous enough that the drawing leaves room for its labels.
long long estimated_width(std::string_view text) {
    long long width = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_continuation(c)) continue;
        width += byte >= 0xE3 ? font_size * 10 : font_size * 10 * 5 / 8;
    }
    return width;
}

// The name as the label at a line's end: cut short after whole characters when it is long.
std::string label_text(std::string_view name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (is_continuation(name[i])) continue;
        if (++characters == label_max_characters) {
            std::size_t rest = 0;
            for (std::size_t j = i; j < name.size(); ++j) rest += is_continuation(name[j]) ? 0 : 1;
            if (rest <= 1) break;
            std::string cut(name.substr(0, i));
            cut += "\xE2\x80\xA6";  // an ellipsis
            return cut;
        }
    }
    return std::string(name);
}

// The id of a chart: readable from the title's letters and digits, and told apart by a hash of the
// whole title from another chart whose title has the same letters (or none: a title in another
// script).
std::string chart_id(std::string_view title) {
    std::string id = "race-";
    bool gap = false;
    std::size_t letters = 0;
    for (char c : title) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric) {
            gap = letters > 0;
            continue;
        }
        if (letters == 32) break;
        if (gap) id += '-';
        gap = false;
        id += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        ++letters;
    }
    if (letters > 0) id += '-';
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : title) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    constexpr std::string_view hex = "0123456789abcdef";
    for (int shift = 28; shift >= 0; shift -= 4) id += hex[(hash >> shift) & 0xF];
    return id;
}

// ---- Layout -------------------------------------------------------------------------------------

struct kept_point {
    long long x;  // tenths of a unit
    long long y;  // units of 1 / 10^decimals
};

struct layout {
    int last_game = 1;
    int left = 0;          // the plot's left edge
    int plot_height = 0;
    long long top_halves = 0;  // half games behind at the top of the plot: 0, or the point most ahead
    long long axis_min = 0;    // the first tick, in games behind (0, or the first step ahead of 0 the top holds)
    long long axis_max = 0;    // games behind at its bottom, a tick
    long long axis_step = 1;  // games between two ticks
    int decimals = 1;          // of the y coordinates
    long long y_unit = 10;     // 10^decimals

    int right() const { return left + plot_width; }
    int bottom() const { return top_margin + plot_height; }

    long long x_of(long long game) const {
        if (last_game <= 0) return left * 10LL;
        game = std::clamp<long long>(game, 0, last_game);
        const double share = static_cast<double>(game) / static_cast<double>(last_game);
        return left * 10LL + std::llround(share * plot_width * 10);
    }
    // The y of `twice_behind` half games: exact to a small fraction of a half game, however
    // long the axis.
    long long y_of(long long twice_behind) const {
        const double span = static_cast<double>(2 * axis_max - top_halves);
        const double share = static_cast<double>(twice_behind - top_halves) / span;
        return top_margin * y_unit + std::llround(share * plot_height * static_cast<double>(y_unit));
    }
};

// The axes for the season's length and the range of the lines: y ticks in whole games at a round
// step (1, 2, 5, 10, ...) with at most six intervals, the leader's 0 always among them. The bottom
// is the first tick at or below the lowest line; the top is 0, or the point furthest ahead of the
// leader exactly, so a half game ahead does not stretch the axis by a whole step.
layout make_layout(std::span<const race_line> lines, int last_game, std::size_t labels) {
    layout l;
    l.last_game = last_game;
    long long lowest = 0;
    long long highest = 0;
    for (const race_line& line : lines) {
        for (const race_point& p : line.points) {
            lowest = std::min<long long>(lowest, p.twice_behind);
            highest = std::max<long long>(highest, p.twice_behind);
        }
    }
    for (long long step = 1;; step = next_round_step(step)) {
        l.axis_step = step;
        l.axis_max = ceil_div(highest, 2 * step) * step;
        if (l.axis_max == 0) l.axis_max = step;
        l.axis_min = -((-lowest) / (2 * step)) * step;  // the ticks ahead of 0 within the top
        if ((l.axis_max - l.axis_min) / step + (2 * l.axis_min > lowest ? 1 : 0) <= 6) break;
    }
    l.top_halves = lowest;
    l.plot_height = std::max(min_plot_height, static_cast<int>(labels > 0 ? labels - 1 : 0) * label_spacing);
    // Enough decimals that a half game is at least four of the last digit's steps.
    const long long halves = 2 * l.axis_max - l.top_halves;
    for (l.decimals = 1; l.decimals < 4; ++l.decimals) {
        if (l.plot_height * powers_of_ten[static_cast<std::size_t>(l.decimals)] >= 4 * halves) break;
    }
    l.y_unit = powers_of_ten[static_cast<std::size_t>(l.decimals)];
    // Room on the left for the axis title and the widest tick label.
    const auto characters = [](long long games) {
        int n = games < 0 ? 2 : 1;
        for (games = games < 0 ? -games : games; games >= 10; games /= 10) ++n;
        return n;
    };
    const int widest = std::max(characters(l.axis_min), characters(l.axis_max));
    l.left = 26 + (widest * font_size * 5 + 7) / 8;
    return l;
}

// The points a line is drawn through: of the points in one unit of x, the last.
std::vector<kept_point> thinned(const race_line& line, const layout& l) {
    std::vector<kept_point> kept;
    kept.reserve(std::min<std::size_t>(line.points.size(), plot_width + 1));
    for (const race_point& p : line.points) {
        const kept_point k{l.x_of(p.game), l.y_of(p.twice_behind)};
        if (!kept.empty() && kept.back().x / 10 == k.x / 10) {
            kept.back() = k;
        } else {
            kept.push_back(k);
        }
    }
    return kept;
}

struct end_label {
    std::size_t line;
    kept_point end;
    long long y;  // the centre of the text, in the units of kept_point::y
    std::string text;
};

// Each label as near the end of its line as it can be with label_spacing between any two,
// inside the height of the plot (which make_layout made tall enough for all of them).
void place_labels(std::vector<end_label>& labels, const layout& l) {
    if (labels.empty()) return;
    std::sort(labels.begin(), labels.end(), [](const end_label& a, const end_label& b) {
        return a.end.y != b.end.y ? a.end.y < b.end.y : a.line < b.line;
    });
    const long long spacing = label_spacing * l.y_unit;
    const long long highest = top_margin * l.y_unit;
    const long long lowest = l.bottom() * l.y_unit;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i].y = std::max(labels[i].end.y, highest);
        if (i > 0) labels[i].y = std::max(labels[i].y, labels[i - 1].y + spacing);
    }
    if (labels.back().y > lowest) {
        labels.back().y = lowest;
        for (std::size_t i = labels.size() - 1; i-- > 0;) labels[i].y = std::min(labels[i].y, labels[i + 1].y - spacing);
    }
}

// ---- Writing ------------------------------------------------------------------------------------

class writer {
public:
    writer(std::string& out, const layout& l) : out_(out), l_(l) {}

    void x(std::string_view name, long long tenths) { number(name, tenths, 1); }
    void y(std::string_view name, long long scaled) { number(name, scaled, l_.decimals); }
    void whole(std::string_view name, long long units) {
        attribute_start(name);
        append_int(out_, units);
        out_ += '"';
    }
    void point(const kept_point& p) {
        append_fixed(out_, p.x, 1);
        out_ += ',';
        append_fixed(out_, p.y, l_.decimals);
    }
    void line_class(std::size_t index) {
        out_ += " class=\"line-";
        append_int(out_, static_cast<long long>(index + 1));
        out_ += '"';
    }

private:
    void attribute_start(std::string_view name) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
    }
    void number(std::string_view name, long long scaled, int decimals) {
        attribute_start(name);
        append_fixed(out_, scaled, decimals);
        out_ += '"';
    }

    std::string& out_;
    const layout& l_;
};

// The marker of line `index` centred on (x, y), drawn in the line's colour.
void append_marker(std::string& out, writer& w, std::size_t index, const kept_point& at) {
    const line_look& look = look_of(index);
    out += "<path";
    w.line_class(index);
    out += " d=\"M";
    w.point(at);
    out += look.marker;
    out += look.filled ? "\" fill=\"currentColor\" stroke=\"none\"/>" : "\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"2\"/>";
}

void append_axes(std::string& out, writer& w, const layout& l) {
    const long long left = l.left * 10LL;
    const long long right = l.right() * 10LL;
    const long long top = top_margin * l.y_unit;
    const long long bottom = l.bottom() * l.y_unit;

    // Grid lines across the plot at each whole-games tick, the leader's line stronger.
    out += "<g class=\"race-grid\" stroke=\"currentColor\" stroke-width=\"1\">";
    for (long long games = l.axis_min; games <= l.axis_max; games += l.axis_step) {
        const long long y = l.y_of(2 * games);
        out += "<line";
        w.x("x1", left);
        w.y("y1", y);
        w.x("x2", right);
        w.y("y2", y);
        out += games == 0 ? " stroke-opacity=\".6\"/>" : " stroke-opacity=\".2\"/>";
    }
    out += "<line";
    w.x("x1", left);
    w.y("y1", top);
    w.x("x2", left);
    w.y("y2", bottom);
    out += " stroke-opacity=\".6\"/></g>";

    out += "<g fill=\"currentColor\">";
    for (long long games = l.axis_min; games <= l.axis_max; games += l.axis_step) {
        out += "<text class=\"race-ytick\"";
        w.x("x", left - 50);
        w.y("y", l.y_of(2 * games));
        out += " dy=\".35em\" text-anchor=\"end\">";
        append_games(out, games);
        out += "</text>";
    }

    // 0 and the multiples of a round step, at most five of them, leaving out a multiple that would
    // crowd the label of 0.
    long long step = 1;
    while (l.last_game / step > 5) step = next_round_step(step);
    const auto x_tick = [&](long long game) {
        out += "<text class=\"race-xtick\"";
        w.x("x", l.x_of(game));
        w.whole("y", l.bottom() + 18);
        out += " text-anchor=\"middle\">";
        append_int(out, game);
        out += "</text>";
    };
    x_tick(0);
    for (long long game = step; game <= l.last_game; game += step) {
        if (l.x_of(game) - l.x_of(0) >= 360) x_tick(game);
    }

    out += "<text class=\"race-axis-title\"";
    w.whole("x", l.left + plot_width / 2);
    w.whole("y", l.bottom() + 34);
    out += " text-anchor=\"middle\">Team games</text>";
    const int middle = top_margin + l.plot_height / 2;
    out += "<text class=\"race-axis-title\" transform=\"rotate(-90 10 ";
    append_int(out, middle);
    out += ")\" x=\"10\"";
    w.whole("y", middle);
    out += " dy=\".35em\" text-anchor=\"middle\">Games behind</text></g>";
}

void append_empty(std::string& out, std::string_view title) {
    out += "<figure class=\"race race-empty\"><figcaption class=\"race-caption\">";
    append_escaped(out, title);
    out += "</figcaption><p>No games have been played yet.</p></figure>\n";
}

// The right end of the axis: the season's length, or a later game a line reaches; 0 when no line
// has a point beyond 0.
int axis_end(std::span<const race_line> lines, int last_game) {
    bool drawn = false;
    for (const race_line& line : lines) {
        if (line.points.empty()) continue;
        drawn = true;
        last_game = std::max(last_game, line.points.back().game);
    }
    return drawn ? last_game : 0;
}

// What the chart draws of its lines: the points each is drawn through (none for a line without
// a point), the labels at their ends, the width the widest label needs and the room to reserve
// for the whole chart.
struct drawn_lines {
    std::vector<std::vector<kept_point>> points;
    std::vector<end_label> labels;
    long long label_width = min_label_width * 10LL;
    std::size_t reserve = 0;
};

drawn_lines thin_and_label(std::string_view title, std::span<const race_line> lines, const layout& l, std::size_t labelled) {
    drawn_lines d;
    d.points.resize(lines.size());
    d.labels.reserve(labelled);
    d.reserve = 4096 + title.size() * 12;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        d.reserve += 900 + lines[i].team.size() * 12;
        if (lines[i].points.empty()) continue;
        d.points[i] = thinned(lines[i], l);
        d.reserve += d.points[i].size() * 16;
        end_label label{i, d.points[i].back(), 0, label_text(lines[i].team)};
        d.label_width = std::max(d.label_width, estimated_width(label.text));
        d.labels.push_back(std::move(label));
    }
    place_labels(d.labels, l);
    return d;
}

// The <figure> and the <svg> open, with the drawing's size and its accessible title.
void append_svg_start(std::string& out, std::string_view title, long long width, const layout& l) {
    const std::string id = chart_id(title);
    // The figure scrolls sideways on a phone: the keyboard can reach it.
    out += "<figure class=\"race\" tabindex=\"0\"><svg class=\"race-plot\" viewBox=\"0 0 ";
    append_fixed(out, width, 1);
    out += ' ';
    append_int(out, l.bottom() + bottom_margin);
    out += "\" role=\"img\" aria-labelledby=\"";
    out += id;
    out += "-title\"><title id=\"";
    out += id;
    out += "-title\">";
    append_escaped(out, title);
    out += "</title><g font-size=\"";
    append_int(out, font_size);
    out += "\">";
}

void append_polylines(std::string& out, writer& w, const drawn_lines& d) {
    out += "<g class=\"race-lines\">";
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        if (d.points[i].empty()) continue;
        out += "<polyline";
        w.line_class(i);
        out += " fill=\"none\" stroke=\"currentColor\" stroke-width=\"2\" stroke-linejoin=\"round\" stroke-dasharray=\"";
        out += look_of(i).dash;
        out += "\" points=\"";
        bool first = true;
        for (const kept_point& p : d.points[i]) {
            if (!first) out += ' ';
            first = false;
            w.point(p);
        }
        out += "\"/>";
    }
    out += "</g>";
}

void append_end_markers(std::string& out, writer& w, const drawn_lines& d) {
    out += "<g class=\"race-markers\">";
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        if (!d.points[i].empty()) append_marker(out, w, i, d.points[i].back());
    }
    out += "</g>";
}

// A label moved off the height of its line's end, or standing away from an end short of the
// last game, is joined to that end by a thin leader.
void append_leaders(std::string& out, writer& w, const drawn_lines& d, const layout& l, long long label_x) {
    out += "<g class=\"race-leaders\" stroke=\"currentColor\" stroke-opacity=\".5\" stroke-width=\"1\">";
    for (const end_label& label : d.labels) {
        if (label.y == label.end.y && label.end.x == l.right() * 10LL) continue;
        out += "<line";
        w.x("x1", label.end.x);
        w.y("y1", label.end.y);
        w.x("x2", label_x - 30);
        w.y("y2", label.y);
        out += "/>";
    }
    out += "</g>";
}

// The labels at the lines' ends, in the order of the lines.
void append_end_labels(std::string& out, writer& w, std::vector<end_label> labels, long long label_x) {
    out += "<g class=\"race-labels\">";
    std::sort(labels.begin(), labels.end(), [](const end_label& a, const end_label& b) { return a.line < b.line; });
    for (const end_label& label : labels) {
        out += "<text";
        w.line_class(label.line);
        w.x("x", label_x);
        w.y("y", label.y);
        out += " dy=\".35em\" fill=\"currentColor\">";
        append_escaped(out, label.text);
        out += "</text>";
    }
    out += "</g>";
}

// The legend: every team, with a sample of its line and marker, or a word that it has none.
void append_legend(std::string& out, std::string_view title, std::span<const race_line> lines, const drawn_lines& d) {
    out += "<figcaption><span class=\"race-caption\">";
    append_escaped(out, title);
    out += "</span><ul class=\"race-key\">";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += "<li>";
        if (d.points[i].empty()) {
            append_escaped(out, lines[i].team);
            out += " (no games)</li>";
            continue;
        }
        out += "<svg class=\"race-sample\" width=\"44\" height=\"12\" viewBox=\"0 0 44 12\" aria-hidden=\"true\"><line";
        const layout sample;  // one decimal: the sample's coordinates are in tenths
        writer sample_writer(out, sample);
        sample_writer.line_class(i);
        out += " x1=\"2\" y1=\"6\" x2=\"37\" y2=\"6\" stroke=\"currentColor\" stroke-width=\"2\" stroke-dasharray=\"";
        out += look_of(i).dash;
        out += "\"/>";
        append_marker(out, sample_writer, i, kept_point{370, 60});
        out += "</svg> ";
        append_escaped(out, lines[i].team);
        out += "</li>";
    }
    out += "</ul></figcaption>";
}

}  // namespace

std::string race_chart(std::string_view title, std::span<const race_line> lines, int last_game) {
    std::string out;
    last_game = axis_end(lines, last_game);
    if (last_game < 1) {
        out.reserve(160 + title.size() * 6);
        append_empty(out, title);
        return out;
    }

    const auto labelled = static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [](const race_line& line) { return !line.points.empty(); }));
    const layout l = make_layout(lines, last_game, labelled);
    const drawn_lines d = thin_and_label(title, lines, l, labelled);
    const long long label_x = (l.right() + label_offset) * 10LL;
    out.reserve(d.reserve);
    writer w(out, l);

    append_svg_start(out, title, label_x + d.label_width + 40, l);
    append_axes(out, w, l);
    append_polylines(out, w, d);
    append_end_markers(out, w, d);
    append_leaders(out, w, d, l, label_x);
    append_end_labels(out, w, d.labels, label_x);
    out += "</g></svg>";
    append_legend(out, title, lines, d);
    out += "</figure>\n";
    return out;
}

std::string_view race_chart_css() {
    return R"css(/* The pennant-race charts: the drawing scales with the page, down to a phone's width; the lines
   take their colours through currentColor from these classes, in each colour scheme. */
figure.race { margin: 1.5em 0; }
figure.race .race-plot { display: block; width: 100%; max-width: 48em; height: auto; }
figure.race .race-caption { display: block; font-weight: bold; }
figure.race .race-key { list-style: none; margin: .4em 0 0; padding: 0; display: flex; flex-wrap: wrap; gap: .2em 1.4em; }
figure.race .race-sample { width: 3.7em; height: 1em; vertical-align: middle; }
/* On a phone the drawing keeps a width at which its labels read (13 units of type come out at
   about 11 pixels) and scrolls sideways in its figure; the legend stays in view below it. */
@media (max-width: 40rem) {
  figure.race { overflow-x: auto; }
  figure.race .race-plot { min-width: 36rem; }
}
figure.race .line-1 { color: #1f5f9f; }
figure.race .line-2 { color: #b5480c; }
figure.race .line-3 { color: #137a55; }
figure.race .line-4 { color: #a3366f; }
figure.race .line-5 { color: #7a6200; }
figure.race .line-6 { color: #5a48a8; }
figure.race .line-7 { color: #4d5358; }
@media (prefers-color-scheme: dark) {
  figure.race .line-1 { color: #86bdf5; }
  figure.race .line-2 { color: #ff9e6b; }
  figure.race .line-3 { color: #5fd3a4; }
  figure.race .line-4 { color: #f29ccb; }
  figure.race .line-5 { color: #e3c75a; }
  figure.race .line-6 { color: #b9acff; }
  figure.race .line-7 { color: #c4cbd1; }
}
)css";
}

}  // namespace almanac::site
