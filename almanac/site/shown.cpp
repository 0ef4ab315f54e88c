#include "almanac/site/shown.h"

#include "gamesheet/box_score.h"
#include "gamesheet/screens.h"
#include "screen/screen.h"

namespace almanac::site {
namespace {

// The last row of the screen is the scratch row. Cleared cells have attribute 0, and every
// routine here draws with a non-zero attribute, so the drawn cells are those with one.
constexpr int scratch_row = pc::screen_rows - 1;

void clear_scratch_row() {
    pc::fill_cells(pc::video_segment, static_cast<std::uint16_t>(scratch_row * pc::screen_columns * 2),
                   pc::screen_columns, 7, 0);
}

std::string drawn_text() {
    unsigned char cells[pc::screen_columns * 2];
    pc::peek_bytes(pc::video_segment, static_cast<std::uint16_t>(scratch_row * pc::screen_columns * 2), cells,
                   sizeof cells);
    char text[pc::screen_columns];
    int length = 0;
    for (int c = 0; c < pc::screen_columns; ++c)
        if (cells[2 * c + 1] != 0) text[length++] = static_cast<char>(cells[2 * c]);
    return std::string(text, static_cast<std::size_t>(length));
}

template <class Draw>
std::string shown(Draw draw) {
    clear_scratch_row();
    draw();
    return drawn_text();
}

}  // namespace

void start_figures() { init_screen(); }

std::string shown_number(int value) {
    // The counts of a box score are bytes: their texts are drawn once each and kept, which makes
    // a page of a few hundred counts cheap without a text of its own for any of them.
    static std::string small[256];
    static bool drawn[256];
    if (value >= 0 && value < 256) {
        if (!drawn[value]) {
            small[value] = shown([&] { number_at(0, scratch_row, value, colour::light_grey); });
            drawn[value] = true;
        }
        return small[value];
    }
    return shown([&] { number_at(0, scratch_row, value, colour::light_grey); });
}

std::string shown_avg(float value) {
    return shown([&] { avg_at(0, scratch_row, value, colour::light_grey); });
}

std::string shown_era(float value) {
    return shown([&] { era_at(0, scratch_row, value, colour::light_grey); });
}

std::string shown_ip(float value) {
    return shown([&] { ip_at(0, scratch_row, value, colour::light_grey); });
}

std::string shown_decision(const pitching_lines& lines, int line) {
    return shown([&] { draw_decision(lines, line, scratch_row); });
}

std::string shown_era_field(const pitching_lines& lines, int line) {
    return shown([&] { draw_era_field(lines.ip[line], lines.er[line], scratch_row); });
}

}  // namespace almanac::site
