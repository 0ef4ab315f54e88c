// The presenter: brings the terminal up to date with the video memory, one frame in one write
// (the frame builder, pc/frame.h, makes its bytes), in the part of the terminal the page fits: the
// whole page, the page without a blank row on a terminal of 24 rows, or in its place a notice that
// the terminal is too small; and below the page, on a terminal with a row to spare, the status
// line. Only pc/ includes this header.
#pragma once

namespace pc::detail {

// The screen is coming up: what the terminal's description says is read again (`unicode`: the
// locale is UTF-8), and the first frame draws everything.
void presenter_opened(bool unicode);

// The page can be seen: the terminal is large enough for it.
bool page_shown();
// The next frame draws everything anew, as after anything that may have changed the terminal.
void repaint_next();
// Brings the terminal up to date: the cells that changed, all of them after a repaint, or the
// notice while the terminal is too small (drawn again only when the size changes); then the
// status line.
void present();
// The last frame, as the screen is released: the page as the video memory has it, without the
// status line.
void present_last();

// The program's text for the status line.
void set_status_text(const char* text);
// A printout has just been made: for a few seconds the status line also says where it went.
void tell_of_printout();
// How long the wait for a key may last before the status line must change, in milliseconds; -1:
// as long as it takes.
int status_wait_ms();

}  // namespace pc::detail
