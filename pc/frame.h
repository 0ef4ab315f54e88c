// The bytes that bring a terminal from the page it shows to the page in the video memory: only
// the cells that changed, each run of them after one cursor move, colour changes only where the
// colours change. A frame is built whole in memory so that it reaches the terminal in one write.
// Only pc/ includes this header.
#pragma once

#include <string>
#include <string_view>

#include "pc/pc.h"

namespace pc::detail {

enum class palette {
    sixteen,  // a foreground and a background of 16 colours each
    eight,    // eight colours; the bright foregrounds as bold
    mono,     // no colours: bright as bold, any background as reverse video
};

// What the terminal description says, as strings ready to send (an empty string: the terminal
// cannot do it).
struct frame_terminal {
    palette colours = palette::mono;
    bool unicode = false;          // the code page 437 glyphs as UTF-8; else their ASCII stand-ins
    std::string clear;             // clear the screen, cursor to the top left
    std::string normal;            // all attributes off (sgr0)
    std::string bold;
    std::string reverse;
    std::string foreground[16];    // set the foreground to terminal colour n (setaf)
    std::string background[16];    // set the background (setab)
    std::string clear_line;        // clear to the end of the line (el)
    std::string margins_off;       // writing the last cell would otherwise scroll (rmam)...
    std::string margins_on;        // ...and back (smam)
    bool last_cell_scrolls = false;  // auto margins without the newline glitch
    bool clear_fills_colour = false;  // clearing paints the current background (bce)
    // The cursor to (row, column), both from 0 (cup).
    std::string (*move)(int row, int column) = nullptr;
};

// The page row that a terminal one row short of the page can do without: the last row whose every
// cell shows a blank on black. -1 when every row shows something.
int row_to_leave_out(const unsigned char* video);

class frame_builder {
public:
    explicit frame_builder(const frame_terminal& terminal) : terminal_(terminal) {}

    // Adds to `out` what brings the screen from `shown` to `now` (both video memory images) and
    // makes `shown` equal to `now`. With `repaint`, the screen is cleared and drawn whole, as
    // after a resize or anything else that may have changed it. `rows` x `columns` is the
    // terminal's size (at least the page's, or one row less with `left_out`, the page row that is
    // not drawn: the rows below it move up one). Ends with all attributes off.
    void page(std::string& out, const unsigned char* now, unsigned char* shown, bool repaint, int rows,
              int columns, int left_out = -1);

    // Adds a cleared screen in light grey on black with `lines` of text from the top left.
    void notice(std::string& out, const char* const* lines, int count);

    // Adds `text` (printable ASCII) on `row` from its first column, in the terminal's own colours,
    // the rest of the row cleared; cut at `columns` - 1 so that the row never wraps.
    void status(std::string& out, int row, const std::string& text, int columns);

    // The terminal's description changed: what was worked out from it is worked out again.
    void terminal_changed() { ready_ = false; }

private:
    struct look {
        int foreground = -1;
        int background = -1;
        bool bold = false;
        bool reverse = false;
    };
    void set_look(std::string& out, const look& wanted);
    // All attributes off (sgr0), which the builder then knows the terminal has.
    void all_off(std::string& out);
    void clear(std::string& out);
    void cell(std::string& out, unsigned char character, unsigned char attribute);
    // `count` cells of the video memory in a row (at most a row's worth), the cursor at the first:
    // the glyphs of neighbours of one attribute go out in one append.
    void cells(std::string& out, const unsigned char* video_cells, int count);
    // The cell at (row, column) of a rows x columns terminal, the cursor being there already.
    void put(std::string& out, int row, int column, unsigned char character, unsigned char attribute, int rows,
             int columns);
    look look_of(unsigned char attribute) const;
    std::string_view move(int row, int column);
    // Works out, once, the look and the glyph of every attribute and character byte.
    void prepare();

    const frame_terminal& terminal_;
    look current_{};
    bool known_ = false;  // current_ is what the terminal has

    int current_attribute_ = -1;  // the attribute whose look current_ is, -1: none in particular

    bool ready_ = false;
    look looks_[256];
    bool hidden_[256] = {};  // the foreground is the background: the cell shows a blank
    struct glyph {
        char bytes[4];  // UTF-8 (at most 3 bytes for these glyphs) or ASCII
        unsigned char length;
    };
    glyph glyphs_[256];
    // The cursor moves within the page, made as they are needed (length 0: not yet). Plain bytes,
    // so that the table costs nothing to set up or take down: a program starts and ends with it.
    struct cursor_move {
        char bytes[15];
        unsigned char length;
    };
    cursor_move moves_[screen_rows][screen_columns + 1] = {};
    std::string other_move_;  // a move elsewhere, or one too long for the table
};

}  // namespace pc::detail
