#include "almanac/messages.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>

#include "pc/cp437.h"
#include "pc/quit_signal.h"

namespace almanac {

namespace {

// Read by the last words of a second quit signal, so a flag a handler may read.
std::atomic<int> progress_shown{0};
std::FILE* warnings = nullptr;  // standard error
double progress_started = 0.0;
double progress_drawn = 0.0;

double seconds_now() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// The lines and the progress line come from every thread that writes a table.
std::mutex said_mutex;

}  // namespace

void set_warnings(std::FILE* stream) { warnings = stream; }

void warn(const std::string& line) {
    const std::lock_guard<std::mutex> one_at_a_time(said_mutex);
    std::FILE* out = warnings != nullptr ? warnings : stderr;
    if (progress_shown != 0) std::fputs("\r\033[K", stderr);
    progress_shown = 0;
    std::fputs("almanac: ", out);
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
}

void progress(const char* what, std::int64_t done, std::int64_t total) {
    const std::lock_guard<std::mutex> one_at_a_time(said_mutex);
    const double now = seconds_now();
    if (progress_started == 0.0) progress_started = now;
    if (now - progress_started < 1.0 || now - progress_drawn < 0.2 || isatty(STDERR_FILENO) == 0) return;
    progress_drawn = now;
    std::fprintf(stderr, "\ralmanac: %s %lld of %lld\033[K", what, static_cast<long long>(done),
                 static_cast<long long>(total));
    progress_shown = 1;
}

void end_progress() {
    const std::lock_guard<std::mutex> one_at_a_time(said_mutex);
    if (progress_shown != 0) std::fputs("\r\033[K", stderr);
    progress_shown = 0;
}

namespace {

// Inside the signal handler, so write(2) only: the progress line cleared and one line said.
void last_words() {
    static constexpr char clear[] = "\r\033[K";
    static constexpr char said[] = "almanac: ended at once; the next run removes what this one left\n";
    if (progress_shown != 0 && ::write(STDERR_FILENO, clear, sizeof clear - 1) < 0) return;
    if (::write(STDERR_FILENO, said, sizeof said - 1) < 0) return;
}

}  // namespace

void catch_quit_signals() {
    pc::catch_quit_signals();
    pc::detail::reset_quit_signal(last_words);
}

void hold_quit_signals() {
    sigset_t quits;
    sigemptyset(&quits);
    for (const int s : pc::detail::quit_signals) sigaddset(&quits, s);
    sigprocmask(SIG_BLOCK, &quits, nullptr);
}

std::string printable(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned char c) {
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
            ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7f) {
            escape(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A UTF-8 sequence is kept whole when it is well formed, shortest and no C1 control
        // (U+0080 to U+009F, which some terminals take as commands); otherwise each byte is escaped.
        const std::size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        bool whole = length > 0 && c <= 0xf4 && i + length <= text.size();
        std::uint32_t code = whole ? c & (0x7fu >> length) : 0;
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xc0) == 0x80;
            code = code << 6 | (next & 0x3fu);
        }
        whole = whole && !(length == 3 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff))) &&
                !(length == 4 && (code < 0x10000 || code > 0x10ffff)) && !(code >= 0x80 && code <= 0x9f);
        if (!whole) {
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

int quit_signal() { return pc::quit_signal(); }

void append_hex(std::string& out, const void* bytes, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    const auto* p = static_cast<const unsigned char*>(bytes);
    const std::size_t start = out.size();
    out.resize(start + 2 * size);
    char* o = out.data() + start;
    for (std::size_t i = 0; i < size; ++i) {
        *o++ = digits[p[i] >> 4];
        *o++ = digits[p[i] & 15];
    }
}

std::string hex(const void* bytes, std::size_t size) {
    std::string out;
    append_hex(out, bytes, size);
    return out;
}

namespace {

// Each byte's glyph as UTF-8, worked out once from the code page's table.
struct utf8_glyphs {
    char bytes[256][4] = {};
    unsigned char size[256] = {};
    utf8_glyphs() {
        for (int c = 0; c < 256; ++c) {
            std::string one;
            pc::detail::append_utf8(one, pc::detail::cp437_glyph(static_cast<unsigned char>(c)));
            size[c] = static_cast<unsigned char>(one.size());
            std::memcpy(bytes[c], one.data(), one.size());
        }
    }
};

const utf8_glyphs& glyphs() {
    static const utf8_glyphs table;
    return table;
}

}  // namespace

void append_name_text(std::string& out, const char* field, std::size_t width) {
    const utf8_glyphs& g = glyphs();
    std::size_t length = 0;
    while (length < width && field[length] != '\0') ++length;
    const std::size_t start = out.size();
    // Four bytes a glyph, as each is copied whole (a glyph of the code page takes one to three).
    out.resize(start + 4 * length);
    char* o = out.data() + start;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        std::memcpy(o, g.bytes[c], 4);
        o += g.size[c];
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string name_text(const char* field, std::size_t width) {
    std::string out;
    append_name_text(out, field, width);
    return out;
}

}  // namespace almanac
