// The shared text screen output. Every cell reaches the screen memory at segment 0xB800 through
// pc/'s stores (a text, a number or a cleared area as one run of cells); nothing is buffered.
#include "screen/screen.h"

#include <cstring>

#include "screen/figures.h"

std::uint16_t times160[row_table_size];

namespace {

constexpr std::uint16_t video = pc::video_segment;

// Byte offset of (column, row), or outside_table when the row is not in the row table.
constexpr int outside_table = -100000;
int cell_offset(std::int16_t column, std::int16_t row) {
    if (row < 0 || row >= row_table_size) return outside_table;
    return times160[row] + 2 * column;
}

// Stores `count` cells of `characters` from `offset`, a cell offset (always even) that may lie
// before the screen's start; only the cells that lie whole on the screen are stored.
void put_cells(int offset, const char* characters, int count, std::int16_t attribute) {
    if (offset < 0) {
        const int before_start = -offset / 2;
        if (before_start >= count) return;
        characters += before_start;
        count -= before_start;
        offset = 0;
    }
    if (offset >= screen_bytes || count <= 0) return;
    pc::poke_cells(video, static_cast<std::uint16_t>(offset), characters, static_cast<std::size_t>(count),
                   static_cast<char>(attribute & 0xFF));
}

// One cell at `offset`, if it lies whole on the screen.
void put_cell(int offset, char character, std::int16_t attribute) {
    if (offset < 0 || offset + 1 >= screen_bytes) return;
    const auto cell = static_cast<std::uint16_t>((attribute & 0xFF) << 8 | static_cast<unsigned char>(character));
    poke(video, static_cast<std::uint16_t>(offset), static_cast<std::int16_t>(cell));
}

// Character 7, attribute 0: the 16-bit value 7 in every cell up to byte `end`.
void clear_bytes(int end) { pc::fill_cells(video, 0, static_cast<std::size_t>(end / 2), 7, 0); }

// The two digits of every number below 100, for the figures of a page, nearly all that small.
constexpr char two_digits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354555657"
    "585960616263646566676869707172737475767778798081828384858687888990919293949596979899";



}  // namespace

void cls() { clear_bytes(screen_bytes); }

void cl_top() { clear_bytes(20 * 160); }

void printst(std::int16_t column, std::int16_t row, const char* text, std::int16_t attribute) {
    const int offset = cell_offset(column, row);
    if (offset == outside_table || text == nullptr || offset >= screen_bytes) return;
    // The text is looked at only as far as the screen reaches.
    const auto reach = static_cast<std::size_t>((screen_bytes - offset) / 2);
    put_cells(offset, text, static_cast<int>(strnlen(text, reach)), attribute);
}

void printnum(std::int16_t column, std::int16_t row, std::uint16_t value, std::int16_t attribute) {
    const int offset = cell_offset(column, row);
    if (offset == outside_table) return;
    if (value < 10) {
        put_cell(offset, static_cast<char>('0' + value), attribute);
        return;
    }
    if (value < 100) {
        put_cell(offset, two_digits[2 * value], attribute);
        put_cell(offset + 2, two_digits[2 * value + 1], attribute);
        return;
    }
    // The digits from the last one back, as many as the value has.
    char digits[5];
    int first = sizeof digits;
    unsigned rest = value;
    do {
        digits[--first] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    put_cells(offset, digits + first, static_cast<int>(sizeof digits) - first, attribute);
}

void text_at(int column, int row, const char* text, std::int16_t attribute) {
    printst(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), text, attribute);
}

void field_at(int column, int row, const char* field, std::size_t width, std::int16_t attribute) {
    const int offset = cell_offset(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    if (offset == outside_table || field == nullptr || offset >= screen_bytes) return;
    const auto reach = static_cast<std::size_t>((screen_bytes - offset) / 2);
    const std::size_t most = width < reach ? width : reach;
    const void* end = std::memchr(field, '\0', most);
    const std::size_t length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : most;
    put_cells(offset, field, static_cast<int>(length), attribute);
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
    printst(column, row, era_text(era).text, attribute);
}

void print_ip(std::int16_t column, std::int16_t row, float innings, std::int16_t attribute) {
    printst(column, row, innings_text(innings, innings_form::screen).text, attribute);
}

void print_avg(std::int16_t column, std::int16_t row, float average, std::int16_t attribute) {
    printst(column, row, average_text(average).text, attribute);
}

void getscreen(unsigned char* buffer) { pc::peek_bytes(video, 0, buffer, screen_bytes); }

void putscreen(const unsigned char* buffer) { pc::poke_bytes(video, 0, buffer, screen_bytes); }

void putscreen_rows(const unsigned char* buffer, int first_row, int row_count) {
    if (first_row < 0) {
        row_count += first_row;
        first_row = 0;
    }
    if (row_count > pc::screen_rows - first_row) row_count = pc::screen_rows - first_row;
    if (row_count <= 0) return;
    const std::uint16_t start = times160[first_row];
    pc::poke_bytes(video, start, buffer + start, static_cast<std::size_t>(times160[row_count]));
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
