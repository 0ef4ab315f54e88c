/*
 * Makes cells from floating-point values, with NaN and infinities becoming null cells.
 */
#include "almanac/table.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace almanac {

cell real_cell(double v) {
    if (!std::isfinite(v)) return null_cell();
    return {cell::real, 0, v, {}};
}

cell single_cell(float v) {
    if (!std::isfinite(v)) return null_cell();
    cell c{cell::single, 0, 0.0, {}};
    c.f = v;
    return c;
}

// Goes through the shortest text that reads back as the same float, so 0.1f gives 0.1, not the
// 0.10000000149 of a plain cast.
double shortest_double(float v) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, v);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

// Stores nothing: both arguments are ignored and the result is false.
bool output::add_formatted(int, std::string_view) {
    std::fprintf(stderr, "almanac: rows formatted for a CSV file given to another output\n");
    return false;
}

}  // namespace almanac
