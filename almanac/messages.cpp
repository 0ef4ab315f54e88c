#include "almanac/messages.h"

#include <unistd.h>

#include <chrono>

#include "pc/cp437.h"
#include "pc/quit_signal.h"

namespace almanac {

namespace {

bool progress_shown = false;
std::FILE* warnings = nullptr;  // standard error
double progress_started = 0.0;
double progress_drawn = 0.0;

double seconds_now() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

}  // namespace

void set_warnings(std::FILE* stream) { warnings = stream; }

void warn(const std::string& line) {
    std::FILE* out = warnings != nullptr ? warnings : stderr;
    if (progress_shown) std::fputs("\r\033[K", stderr);
    progress_shown = false;
    std::fputs("almanac: ", out);
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
}

void progress(const char* what, std::int64_t done, std::int64_t total) {
    const double now = seconds_now();
    if (progress_started == 0.0) progress_started = now;
    if (now - progress_started < 1.0 || now - progress_drawn < 0.2 || isatty(STDERR_FILENO) == 0) return;
    progress_drawn = now;
    std::fprintf(stderr, "\ralmanac: %s %lld of %lld\033[K", what, static_cast<long long>(done),
                 static_cast<long long>(total));
    progress_shown = true;
}

void end_progress() {
    if (progress_shown) std::fputs("\r\033[K", stderr);
    progress_shown = false;
}

void catch_quit_signals() { pc::catch_quit_signals(); }

int quit_signal() { return pc::quit_signal(); }

std::string hex(const void* bytes, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string name_text(const char* field, std::size_t width) {
    std::string out;
    for (std::size_t i = 0; i < width && field[i] != '\0'; ++i)
        pc::detail::append_utf8(out, pc::detail::cp437_glyph(static_cast<unsigned char>(field[i])));
    return out;
}

}  // namespace almanac
