// The presenter: frames, the status line, the too-small notice.
#include "pc/presenter.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/console.h"
#include "pc/frame.h"
#include "pc/pc.h"
#include "pc/terminal.h"
#include "pc/terminfo.h"

namespace pc::detail {

namespace {

frame_terminal terminal;  // what the terminal description says, ready to send
frame_builder frames{terminal};
std::string frame;        // the bytes of the frame being built, kept for its capacity

unsigned char shown[video_bytes] = {};  // the video memory as last drawn
bool repaint = true;                     // everything must be drawn anew
bool notice = false;                     // the too-small notice is showing
int left_out = -1;                       // the page row not shown (24 rows), -1: none

// The status line below the page: the program's text, what is on the terminal now, and until
// when the line also says where the last printout went.
std::string status;
std::string status_shown;
bool status_up = false;
std::chrono::steady_clock::time_point printed_until{};

// Where the page goes on the terminal as it is now: -1, whole; a row number, the page without
// that blank row (a terminal of 24 rows, the common default); -2, it cannot be shown.
constexpr int page_whole = -1;
constexpr int page_hidden = -2;
int page_fit() {
    if (terminal_columns() < screen_columns || terminal_rows() < screen_rows - 1) return page_hidden;
    if (terminal_rows() >= screen_rows) return page_whole;
    const int row = row_to_leave_out(video_memory);
    return row >= 0 ? row : page_hidden;
}

// In place of the page while the terminal is smaller than the PC's screen.
void build_notice() {
    const int height = terminal_rows();
    const int width = terminal_columns();
    char whole[120];
    std::snprintf(whole, sizeof whole, "The screen needs %d x %d; this terminal is %d x %d. Make it larger.",
                  screen_columns, screen_rows, width, height);
    const char* const leave = "Ctrl-C quits.";
    char text[4][60];
    const char* lines[4];
    int count = 0;
    if (static_cast<int>(std::strlen(whole)) <= width) {
        lines[count++] = whole;
        if (height > 1) lines[count++] = leave;
    } else {
        std::snprintf(text[0], sizeof text[0], "The screen needs %d x %d;", screen_columns, screen_rows);
        std::snprintf(text[1], sizeof text[1], "this terminal is %d x %d.", width, height);
        std::snprintf(text[2], sizeof text[2], "Make it larger.");
        std::snprintf(text[3], sizeof text[3], "%s", leave);
        for (int i = 0; i < 4 && i < height; ++i) {
            if (width >= 0 && static_cast<int>(std::strlen(text[i])) > width) text[i][width] = '\0';
            lines[count++] = text[i];
        }
    }
    frames.notice(frame, lines, count);
}

}  // namespace

void presenter_opened(bool unicode) {
    terminal.unicode = unicode;
    describe_output(terminal);
    frames.terminal_changed();
    repaint = true;
    notice = false;
}

bool page_shown() { return page_fit() != page_hidden; }

void repaint_next() { repaint = true; }

void present() {
    frame.clear();
    const int fit = page_fit();
    bool painted = false;  // the screen was cleared: the status line is gone too
    if (fit == page_hidden) {
        if (!notice || repaint) build_notice();
        notice = true;
        repaint = false;
    } else {
        if (notice || fit != left_out) repaint = true;
        notice = false;
        left_out = fit;
        painted = repaint;
        frames.page(frame, video_memory, shown, repaint, terminal_rows(), terminal_columns(), fit);
        repaint = false;
    }
    // The status line, on the row below the page when the terminal has one.
    const bool status_row = fit == page_whole && terminal_rows() > screen_rows && !notice;
    if (status_row) {
        std::string text;
        if (std::chrono::steady_clock::now() < printed_until) {
            text = "printed to ";
            text += printer_name();
            text += status.empty() ? "" : "  |  ";
        }
        text += status;
        if (!status_up || text != status_shown || painted) {
            frames.status(frame, screen_rows, text, terminal_columns());
            status_shown = text;
        }
    }
    status_up = status_row;
    if (!frame.empty()) write_terminal(frame);
}

void present_last() {
    const int fit = page_fit();
    if (fit == page_hidden) return;
    frame.clear();
    frames.page(frame, video_memory, shown, repaint || notice || fit != left_out, terminal_rows(), terminal_columns(),
                fit);
    write_terminal(frame);
}

void set_status_text(const char* text) { status = text; }

void tell_of_printout() { printed_until = std::chrono::steady_clock::now() + std::chrono::seconds(4); }

int status_wait_ms() {
    const auto now = std::chrono::steady_clock::now();
    if (!status_up || now >= printed_until) return -1;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(printed_until - now).count()) + 1;
}

}  // namespace pc::detail
