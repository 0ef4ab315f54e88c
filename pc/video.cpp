// Video memory and the console calls that reach it. Everything is routed to the active console so
// that the same program code runs on a terminal and under the scripted stand-in of the tests.
#include "pc/console.h"
#include "pc/pc.h"

namespace pc {
namespace detail {

unsigned char video_memory[video_bytes];

void out_of_line_pokeb(std::uint16_t segment, std::uint16_t offset, char value) {
    if (segment != video_segment || offset >= video_bytes) return;
    video_memory[offset] = static_cast<unsigned char>(value);
}

unsigned char out_of_line_peekb(std::uint16_t segment, std::uint16_t offset) {
    if (segment != video_segment || offset >= video_bytes) return 0;
    return video_memory[offset];
}

namespace {
console* installed = nullptr;
}

console& active_console() { return installed != nullptr ? *installed : terminal_console(); }

void install_console(console* replacement) { installed = replacement; }

}  // namespace detail

void textmode(int mode) {
    if (mode == text_mode_80x25_colour) detail::active_console().open();
}

void _setcursortype(int type) { detail::active_console().set_cursor(type); }

int bioskey(int cmd) {
    if (cmd != 0) return 0;
    return detail::active_console().read_key();
}

std::FILE* printer() { return detail::active_console().printer(); }

std::FILE* standard_output() { return detail::active_console().standard_output(); }

void report_cannot_open(const char* file_name) {
    std::fprintf(standard_output(), "Cannot open %s for read.\n", file_name);
}

void require_terminal(const char* program_name) { detail::active_console().require(program_name); }

void check_quit() { detail::active_console().check_quit(); }

void status_line(const char* text) { detail::active_console().set_status(text == nullptr ? "" : text); }

}  // namespace pc
