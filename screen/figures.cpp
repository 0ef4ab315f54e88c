// The figures' texts. Each works the figure out exactly as the screen always has (in single
// precision where the programs use floats), so a text drawn on a page is cell for cell what the
// screen's figure writers drew.
#include "screen/figures.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Appends the decimal digits of `value` at `out` + `length`.
void append_number(figure_text& t, std::size_t& length, unsigned value) {
    char digits[12];
    int first = sizeof digits;
    do {
        digits[--first] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    const std::size_t count = sizeof digits - static_cast<std::size_t>(first);
    std::memcpy(t.text + length, digits + first, count);
    length += count;
    t.text[length] = '\0';
}

void append(figure_text& t, std::size_t& length, const char* text) {
    const std::size_t count = std::strlen(text);
    std::memcpy(t.text + length, text, count);
    length += count;
    t.text[length] = '\0';
}

// What every figure does first with a value a damaged file may hold: one that is not a number is
// written as `dashes`, and nothing more is to be written (false); a negative one gets a minus sign,
// and its magnitude follows.
bool figure_opening(figure_text& t, std::size_t& length, float& value, const char* dashes) {
    if (std::isnan(value)) {
        append(t, length, dashes);
        return false;
    }
    if (value < 0.0F) {
        append(t, length, "-");
        value = -value;
    }
    return true;
}

}  // namespace

figure_text count_text(int value) {
    figure_text t{};
    std::size_t length = 0;
    append_number(t, length, static_cast<std::uint16_t>(value));
    return t;
}

figure_text average_text(float average) {
    figure_text t{};
    std::size_t length = 0;
    if (!figure_opening(t, length, average, ".---")) return t;
    if (!(average < 1.0F)) {
        append(t, length, "1.000");
        return t;
    }
    // The test for rounding up looks at the product rounded to single precision, while the
    // thousandths come from the unrounded product (exact in double precision): a value just below
    // a whole thousandth is not raised and shows one thousandth low (0.7f shows as .699).
    const double p = static_cast<double>(average) * 1000.0;
    const float q = static_cast<float>(p);
    if (p - std::floor(static_cast<double>(q)) >= 0.5) average = static_cast<float>(static_cast<double>(average) + 0.001);
    const auto n = static_cast<unsigned>(std::floor(static_cast<double>(average) * 1000.0));
    if (n >= 1000) {
        append(t, length, "1.000");
        return t;
    }
    const char digits[5] = {'.', static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                            static_cast<char>('0' + n % 10), '\0'};
    append(t, length, digits);
    return t;
}

figure_text rate_text(float rate) {
    if (std::isnan(rate) || (rate < 1.0F && rate > -1.0F)) return average_text(rate);
    figure_text t{};
    std::size_t length = 0;
    figure_opening(t, length, rate, ".---");
    if (rate > 10000.0F) rate = 10000.0F;
    // At most 10,000,000 thousandths, which fits every integer type used here.
    const auto thousandths = static_cast<unsigned>(std::llround(static_cast<double>(rate) * 1000.0));
    append_number(t, length, thousandths / 1000);
    const unsigned fraction = thousandths % 1000;
    const char digits[5] = {'.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                            static_cast<char>('0' + fraction % 10), '\0'};
    append(t, length, digits);
    return t;
}

figure_text era_text(float era) {
    figure_text t{};
    std::size_t length = 0;
    if (!figure_opening(t, length, era, "-.--")) return t;
    if (era > 10000.0F) era = 10000.0F;
    float x = era * 100.0F;
    if (x - std::floor(x) >= 0.5F) x = x + 1.0F;
    // x is at most 1000001, so the whole part fits every integer type used here.
    const double whole = std::trunc(static_cast<double>(x) / 100.0);
    const auto hundredths = static_cast<unsigned>(std::floor(static_cast<double>(x) - whole * 100.0));
    append_number(t, length, static_cast<std::uint16_t>(whole));
    append(t, length, hundredths < 10 ? ".0" : ".");
    append_number(t, length, hundredths);
    return t;
}

namespace {

figure_text screen_innings(float innings) {
    figure_text t{};
    std::size_t length = 0;
    if (!figure_opening(t, length, innings, "-.-")) return t;
    const double whole = std::floor(static_cast<double>(innings));
    const bool too_large = whole > 65535.0;
    // The whole innings, then the point and the outs at the point's place, over what the digits
    // wrote there: the point stands after the third digit from 100 innings on.
    char cells[8];
    figure_text digits{};
    std::size_t digit_count = 0;
    append_number(digits, digit_count, too_large ? 65535U : static_cast<unsigned>(whole));
    std::memcpy(cells, digits.text, digit_count);
    std::size_t point = 1;
    if (too_large) point = 5;  // a counter's worth of innings: the point after all five digits
    else if (innings >= 100.0F) point = 3;
    else if (innings >= 10.0F) point = 2;
    const double fraction = too_large ? 0.0 : static_cast<double>(innings) - whole;
    cells[point] = '.';
    cells[point + 1] = fraction > 0.6 ? '2' : fraction > 0.3 ? '1' : '0';
    const std::size_t shown = digit_count > point + 2 ? digit_count : point + 2;
    std::memcpy(t.text + length, cells, shown);
    t.text[length + shown] = '\0';
    return t;
}

figure_text printed_innings(float innings) {
    figure_text t{};
    std::size_t length = 0;
    if (!figure_opening(t, length, innings, "-.-")) return t;
    const float whole = std::floor(innings);
    if (whole > 65535.0F) {
        append(t, length, "65535.0");
        return t;
    }
    const float fraction = innings - whole;
    append_number(t, length, static_cast<unsigned>(whole));
    append(t, length, fraction > 0.6F ? ".2" : fraction > 0.3F ? ".1" : ".0");
    return t;
}

}  // namespace

figure_text innings_text(float innings, innings_form form) {
    return form == innings_form::screen ? screen_innings(innings) : printed_innings(innings);
}

figure_text percentage_text(float percentage, percentage_form form) {
    if (form == percentage_form::screen) return average_text(percentage);
    // Cut off, not rounded, on paper. A winning percentage lies between 0 and 1.
    figure_text t{};
    const auto figure = static_cast<int>(std::floor(static_cast<double>(percentage) * 1000.0));
    if (figure == 1000) std::snprintf(t.text, sizeof t.text, "1.000");
    else std::snprintf(t.text, sizeof t.text, ".%3.3i", figure);
    return t;
}

figure_text games_behind_text(int twice_behind) {
    figure_text t{};
    if (twice_behind == 0) {
        std::snprintf(t.text, sizeof t.text, "--");
        return t;
    }
    const unsigned magnitude = static_cast<unsigned>(twice_behind < 0 ? -twice_behind : twice_behind);
    std::snprintf(t.text, sizeof t.text, "%s%u%s", twice_behind < 0 ? "-" : "", magnitude / 2,
                  magnitude % 2 != 0 ? " 1/2" : "");
    return t;
}

figure_text line_era_text(const savefile::pitcher_era& era) {
    switch (era.kind) {
    case savefile::era_kind::without_outs: {
        figure_text t{};
        std::snprintf(t.text, sizeof t.text, "X.XX");
        return t;
    }
    case savefile::era_kind::unknown: return era_text(std::nanf(""));
    case savefile::era_kind::figure: break;
    }
    return era_text(era.era);
}
