// The frame builder: the video memory as terminal bytes, only what changed. See frame.h.
#include "pc/frame.h"

#include <cstring>

#include "pc/cp437.h"

namespace pc::detail {
namespace {

// PC colour n as a terminal colour: the PC counts blue, green, red where terminals count red,
// green, blue (PC brown is the terminal's yellow); the bright half is the same eight again, 8 higher.
int terminal_colour(int pc_colour) {
    constexpr int base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return base[pc_colour & 7] + (pc_colour & 8);
}

// A cell whose foreground is its background shows only the background: it is drawn as a blank.
bool shows_blank(unsigned char character, unsigned char attribute) {
    return (attribute & 15) == (attribute >> 4) || cp437_glyph(character) == U' ';
}

// Unchanged cells between two changed ones that are written through rather than moved over: a
// cursor move costs about as many bytes.
constexpr int gap_written_through = 3;

}  // namespace

void frame_builder::prepare() {
    for (int a = 0; a < 256; ++a) {
        looks_[a] = look_of(static_cast<unsigned char>(a));
        hidden_[a] = (a & 15) == (a >> 4);
    }
    for (int c = 0; c < 256; ++c) {
        std::string bytes;
        if (terminal_.unicode) {
            append_utf8(bytes, cp437_glyph(static_cast<unsigned char>(c)));
        } else {
            bytes += cp437_ascii(static_cast<unsigned char>(c));
        }
        glyph& g = glyphs_[c];
        g = glyph{};
        g.length = static_cast<unsigned char>(bytes.size() < sizeof g.bytes ? bytes.size() : sizeof g.bytes);
        std::memcpy(g.bytes, bytes.data(), g.length);
    }
    for (auto& row : moves_) {
        for (cursor_move& m : row) m.length = 0;
    }
    ready_ = true;
}

std::string_view frame_builder::move(int row, int column) {
    if (row < 0 || row >= screen_rows || column < 0 || column > screen_columns) {
        other_move_ = terminal_.move(row, column);
        return other_move_;
    }
    cursor_move& m = moves_[row][column];
    if (m.length == 0) {
        other_move_ = terminal_.move(row, column);
        if (other_move_.empty() || other_move_.size() > sizeof m.bytes) return other_move_;
        std::memcpy(m.bytes, other_move_.data(), other_move_.size());
        m.length = static_cast<unsigned char>(other_move_.size());
    }
    return {m.bytes, m.length};
}

frame_builder::look frame_builder::look_of(unsigned char attribute) const {
    int fg = attribute & 15;
    const int bg = attribute >> 4;
    if (fg == bg) fg = (bg & 7) == 7 ? 0 : 7;  // any other colour: only the background shows
    look l;
    switch (terminal_.colours) {
        case palette::sixteen:
            l.foreground = terminal_colour(fg);
            l.background = terminal_colour(bg);
            break;
        case palette::eight:
            l.foreground = terminal_colour(fg & 7);
            l.background = terminal_colour(bg & 7);
            l.bold = (fg & 8) != 0;
            break;
        case palette::mono:
            l.bold = (fg & 8) != 0;
            l.reverse = bg != 0;
            break;
    }
    return l;
}

void frame_builder::all_off(std::string& out) {
    out += terminal_.normal;
    current_ = look{};
    current_attribute_ = -1;
    known_ = true;
}

void frame_builder::set_look(std::string& out, const look& wanted) {
    // Bold and reverse can only be turned off together with everything else.
    if (!known_ || (current_.bold && !wanted.bold) || (current_.reverse && !wanted.reverse)) all_off(out);
    current_attribute_ = -1;
    if (wanted.bold && !current_.bold) out += terminal_.bold;
    if (wanted.reverse && !current_.reverse) out += terminal_.reverse;
    if (wanted.foreground >= 0 && wanted.foreground != current_.foreground) out += terminal_.foreground[wanted.foreground];
    if (wanted.background >= 0 && wanted.background != current_.background) out += terminal_.background[wanted.background];
    current_ = wanted;
}

void frame_builder::clear(std::string& out) {
    set_look(out, looks_[0x07]);  // a terminal that clears in the current colours clears to black
    out += terminal_.clear;
}

void frame_builder::cell(std::string& out, unsigned char character, unsigned char attribute) {
    if (attribute != current_attribute_) {
        set_look(out, looks_[attribute]);
        current_attribute_ = attribute;
    }
    if (hidden_[attribute]) {
        out += ' ';
    } else {
        out.append(glyphs_[character].bytes, glyphs_[character].length);
    }
}

void frame_builder::cells(std::string& out, const unsigned char* video_cells, int count) {
    // Four bytes are copied for every glyph, whatever its length: one store rather than a call.
    char text[(screen_columns + 1) * sizeof(glyph::bytes)];
    std::size_t length = 0;
    for (int k = 0; k < count && k < screen_columns; ++k) {
        const unsigned char character = video_cells[2 * k];
        const unsigned char attribute = video_cells[2 * k + 1];
        if (attribute != current_attribute_) {
            if (length > 0) out.append(text, length);
            length = 0;
            set_look(out, looks_[attribute]);
            current_attribute_ = attribute;
        }
        const glyph& g = glyphs_[hidden_[attribute] ? static_cast<unsigned char>(' ') : character];
        std::memcpy(text + length, g.bytes, sizeof g.bytes);
        length += g.length;
    }
    if (length > 0) out.append(text, length);
}

void frame_builder::put(std::string& out, int row, int column, unsigned char character, unsigned char attribute,
                        int rows, int columns) {
    if (row == rows - 1 && column == columns - 1 && terminal_.last_cell_scrolls) {
        // Writing the terminal's last cell would scroll the screen: only with the margins off can
        // it be written at all.
        if (terminal_.margins_off.empty() || terminal_.margins_on.empty()) return;
        out += terminal_.margins_off;
        cell(out, character, attribute);
        out += terminal_.margins_on;
        return;
    }
    cell(out, character, attribute);
}

int row_to_leave_out(const unsigned char* video) {
    for (int r = screen_rows - 1; r >= 0; --r) {
        bool blank = true;
        for (int c = 0; c < screen_columns && blank; ++c) {
            const unsigned char character = video[(r * screen_columns + c) * 2];
            const unsigned char attribute = video[(r * screen_columns + c) * 2 + 1];
            blank = (attribute >> 4) == 0 && shows_blank(character, attribute);
        }
        if (blank) return r;
    }
    return -1;
}

void frame_builder::page(std::string& out, const unsigned char* now, unsigned char* shown, bool repaint, int rows,
                         int columns, int left_out) {
    if (!ready_) prepare();
    const std::size_t start = out.size();
    if (repaint) clear(out);
    const look cleared = looks_[0x07];
    // After a clear the screen holds blanks; where the terminal clears in the current colours,
    // they are already the light grey on black blanks of the page.
    const auto already_there = [&](int offset) {
        if (!repaint) return std::memcmp(now + offset, shown + offset, 2) == 0;
        if (!terminal_.clear_fills_colour && terminal_.colours != palette::mono) return false;
        const look& l = looks_[now[offset + 1]];
        return shows_blank(now[offset], now[offset + 1]) && l.foreground == cleared.foreground &&
               l.background == cleared.background && l.bold == cleared.bold && l.reverse == cleared.reverse;
    };
    // The first cell of the row at `row_offset` from column `c` on that is not there yet, or
    // screen_columns. Between two pages most cells stay as they were: those are passed over four
    // at a time.
    const auto next_to_draw = [&](int row_offset, int c) {
        if (!repaint) {
            while (c + 4 <= screen_columns && std::memcmp(now + row_offset + 2 * c, shown + row_offset + 2 * c, 8) == 0)
                c += 4;
        }
        while (c < screen_columns && already_there(row_offset + 2 * c)) ++c;
        return c;
    };
    int cursor_row = repaint ? 0 : -1;  // where the terminal's cursor is, -1: not known
    int cursor_column = 0;
    for (int r = 0; r < screen_rows; ++r) {
        if (r == left_out) continue;
        const int row_offset = r * screen_columns * 2;
        if (!repaint && std::memcmp(now + row_offset, shown + row_offset, screen_columns * 2) == 0) continue;
        const int t = left_out >= 0 && r > left_out ? r - 1 : r;  // the terminal's row
        int c = next_to_draw(row_offset, 0);
        while (c < screen_columns) {
            // A run: cells to draw, with short gaps of cells already there written through. The
            // cells of a run mostly follow one another, and each is looked at once on the way.
            int end = c + 1;  // one past the run's last cell to draw
            int next = 0;
            for (;;) {
                while (end < screen_columns && !already_there(row_offset + 2 * end)) ++end;
                next = next_to_draw(row_offset, end);
                if (next >= screen_columns || next - end > gap_written_through) break;
                end = next + 1;
            }
            if (cursor_row != t || cursor_column != c) out += move(t, c);
            // The terminal's last cell, if the run reaches it, takes its own way (put).
            const bool last_cell = terminal_.last_cell_scrolls && t == rows - 1 && end == columns;
            const int through = last_cell ? end - 1 : end;
            cells(out, now + row_offset + 2 * c, through - c);
            if (last_cell) put(out, t, through, now[row_offset + 2 * through], now[row_offset + 2 * through + 1], rows, columns);
            cursor_row = end < columns ? t : -1;  // past the last column the cursor's place is the terminal's affair
            cursor_column = end;
            c = next;
        }
    }
    // Beyond the page, a larger terminal is black too; where clearing leaves the terminal's own
    // background, the blanks are written.
    if (repaint && !terminal_.clear_fills_colour && terminal_.colours != palette::mono) {
        const int page_rows = left_out >= 0 ? screen_rows - 1 : screen_rows;
        for (int r = 0; r < rows; ++r) {
            const int from = r < page_rows ? screen_columns : 0;
            if (from >= columns) continue;
            out += move(r, from);
            for (int k = from; k < columns; ++k) put(out, r, k, ' ', 0x07, rows, columns);
        }
    }
    std::memcpy(shown, now, video_bytes);
    if (out.size() == start) return;
    all_off(out);
}

void frame_builder::notice(std::string& out, const char* const* lines, int count) {
    if (!ready_) prepare();
    clear(out);
    for (int i = 0; i < count; ++i) {
        out += move(i, 0);
        out += lines[i];
    }
    all_off(out);
}

void frame_builder::status(std::string& out, int row, const std::string& text, int columns) {
    if (!ready_) prepare();
    out += move(row, 0);
    all_off(out);
    const std::size_t room = columns > 1 ? static_cast<std::size_t>(columns - 1) : 0;
    std::size_t written = 0;
    for (char c : text) {
        if (written == room) break;
        out += c >= 0x20 && c < 0x7F ? c : ' ';
        ++written;
    }
    if (!terminal_.clear_line.empty()) {
        out += terminal_.clear_line;
    } else {
        out.append(room - written, ' ');
    }
}

}  // namespace pc::detail
