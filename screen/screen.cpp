// The shared text screen output. Every cell reaches the screen memory through poke and pokeb at
// segment 0xB800; nothing is buffered, so a page appears cell by cell as it is drawn.
#include "screen/screen.h"

#include <cmath>
#include <initializer_list>

std::uint16_t times160[row_table_size];

namespace {

constexpr std::uint16_t video = pc::video_segment;

// Byte offset of (column, row), or outside_table when the row is not in the row table.
constexpr int outside_table = -100000;
int cell_offset(std::int16_t column, std::int16_t row) {
    if (row < 0 || row >= row_table_size) return outside_table;
    return times160[row] + 2 * column;
}

void put_cell(int offset, char character, std::int16_t attribute) {
    if (offset < 0 || offset + 1 >= screen_bytes) return;
    pokeb(video, static_cast<std::uint16_t>(offset), character);
    pokeb(video, static_cast<std::uint16_t>(offset + 1), static_cast<char>(attribute & 0xFF));
}

void clear_bytes(int end) {
    for (int offset = 0; offset < end; offset += 2) poke(video, static_cast<std::uint16_t>(offset), 7);
}

int digit_count(unsigned value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// What every figure writer does first with a value a damaged file may hold: one that is not a
// number is written as `dashes`, and nothing more is to be written (false); a negative one gets a
// minus sign, and its magnitude is written from the next cell.
bool figure_opening(std::int16_t& column, std::int16_t row, float& value, const char* dashes, std::int16_t attribute) {
    if (std::isnan(value)) {
        printst(column, row, dashes, attribute);
        return false;
    }
    if (value < 0.0F) {
        printst(column, row, "-", attribute);
        column = static_cast<std::int16_t>(column + 1);
        value = -value;
    }
    return true;
}

}  // namespace

void cls() { clear_bytes(screen_bytes); }

void cl_top() { clear_bytes(20 * 160); }

void printst(std::int16_t column, std::int16_t row, const char* text, std::int16_t attribute) {
    int offset = cell_offset(column, row);
    if (offset == outside_table || text == nullptr) return;
    for (const char* c = text; *c != '\0'; ++c, offset += 2) {
        if (offset >= screen_bytes) return;
        put_cell(offset, *c, attribute);
    }
}

void printnum(std::int16_t column, std::int16_t row, std::uint16_t value, std::int16_t attribute) {
    int offset = cell_offset(column, row);
    if (offset == outside_table) return;
    unsigned rest = value;
    bool started = false;
    for (unsigned place : {10000U, 1000U, 100U, 10U}) {
        const unsigned digit = rest / place;
        rest %= place;
        if (started || digit != 0) {
            put_cell(offset, static_cast<char>('0' + digit), attribute);
            offset += 2;
            started = true;
        }
    }
    put_cell(offset, static_cast<char>('0' + rest), attribute);
}

void text_at(int column, int row, const char* text, std::int16_t attribute) {
    printst(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), text, attribute);
}

void number_at(int column, int row, int value, std::int16_t attribute) {
    printnum(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), static_cast<std::uint16_t>(value),
             attribute);
}

void era_at(int column, int row, float era, std::int16_t attribute) {
    print_era(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), era, attribute);
}

void ip_at(int column, int row, float innings, std::int16_t attribute) {
    print_ip(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), innings, attribute);
}

void avg_at(int column, int row, float average, std::int16_t attribute) {
    print_avg(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), average, attribute);
}

void print_era(std::int16_t column, std::int16_t row, float era, std::int16_t attribute) {
    if (!figure_opening(column, row, era, "-.--", attribute)) return;
    if (era > 10000.0F) era = 10000.0F;
    float x = era * 100.0F;
    if (x - std::floor(x) >= 0.5F) x = x + 1.0F;
    // x is at most 1000001, so the whole part fits every integer type used here.
    const double whole = std::trunc(static_cast<double>(x) / 100.0);
    const auto hundredths = static_cast<unsigned>(std::floor(static_cast<double>(x) - whole * 100.0));
    const auto whole_part = static_cast<std::uint16_t>(whole);
    printnum(column, row, whole_part, attribute);
    auto next = static_cast<std::int16_t>(column + digit_count(whole_part));
    printst(next++, row, ".", attribute);
    if (hundredths < 10) printst(next++, row, "0", attribute);
    printnum(next, row, static_cast<std::uint16_t>(hundredths), attribute);
}

void print_ip(std::int16_t column, std::int16_t row, float innings, std::int16_t attribute) {
    if (!figure_opening(column, row, innings, "-.-", attribute)) return;
    const double whole = std::floor(static_cast<double>(innings));
    const bool too_large = whole > 65535.0;
    printnum(column, row, too_large ? 65535 : static_cast<std::uint16_t>(whole), attribute);
    int point = column + 1;
    if (too_large) point = column + 5;  // a counter's worth of innings: the point after all five digits
    else if (innings >= 100.0F) point = column + 3;
    else if (innings >= 10.0F) point = column + 2;
    printst(static_cast<std::int16_t>(point), row, ".", attribute);
    const double fraction = too_large ? 0.0 : static_cast<double>(innings) - whole;
    const char* outs = fraction > 0.6 ? "2" : fraction > 0.3 ? "1" : "0";
    printst(static_cast<std::int16_t>(point + 1), row, outs, attribute);
}

void print_avg(std::int16_t column, std::int16_t row, float average, std::int16_t attribute) {
    if (!figure_opening(column, row, average, ".---", attribute)) return;
    if (!(average < 1.0F)) {
        printst(column, row, "1.000", attribute);
        return;
    }
    // The test for rounding up looks at the product rounded to single precision, while the
    // thousandths come from the unrounded product (exact in double precision): a value just
    // below a whole thousandth is not raised and shows one thousandth low (0.7f shows as .699).
    const double p = static_cast<double>(average) * 1000.0;
    const float q = static_cast<float>(p);
    if (p - std::floor(static_cast<double>(q)) >= 0.5) average = static_cast<float>(static_cast<double>(average) + 0.001);
    const auto n = static_cast<unsigned>(std::floor(static_cast<double>(average) * 1000.0));
    if (n >= 1000) {
        printst(column, row, "1.000", attribute);
        return;
    }
    const char text[5] = {'.', static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                          static_cast<char>('0' + n % 10), '\0'};
    printst(column, row, text, attribute);
}

void getscreen(unsigned char* buffer) {
    for (int offset = 0; offset < screen_bytes; ++offset) buffer[offset] = peekb(video, static_cast<std::uint16_t>(offset));
}

void putscreen(const unsigned char* buffer) {
    for (int offset = 0; offset < screen_bytes; ++offset)
        pokeb(video, static_cast<std::uint16_t>(offset), static_cast<char>(buffer[offset]));
}

void init_screen() {
    pc::textmode(pc::text_mode_80x25_colour);
    pc::_setcursortype(pc::no_cursor);
    for (int r = 0; r < row_table_size; ++r) times160[r] = static_cast<std::uint16_t>(r * 160);
    cls();
}

void exit_screen() {
    pc::_setcursortype(pc::normal_cursor);
    cls();
}
