// The save files as the export reads them, and what it reports of them.
#include "almanac/reader.h"

#include <unistd.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/quit_signal.h"

// The readers below copy bytes straight into host integers and floats without swapping. On a
// big-endian host the bytes 01 00 would read as 256, not 1.
static_assert(std::endian::native == std::endian::little);

namespace almanac {

namespace {

// Whether a progress line without a newline stands on the terminal, to be erased before anything
// else is written there.
bool progress_shown = false;
std::FILE* warnings = nullptr;  // standard error

double seconds_now() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

std::string dos_path_of(const char* name) {
    std::string path = "basesave\\";
    path += name;
    return path;
}

}  // namespace

void set_warnings(std::FILE* stream) { warnings = stream; }

void warn(const std::string& line) {
    std::FILE* out = warnings != nullptr ? warnings : stderr;
    // Erased on standard error even when the warnings go elsewhere, since that is where progress
    // writes.
    if (progress_shown) std::fputs("\r\033[K", stderr);
    progress_shown = false;
    std::fputs("almanac: ", out);
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
}

// After a second opening of a name that had no first one, both `report` and `file` stay null.
save_file::save_file(export_state& state, const char* name, bool again) {
    if (again) {
        for (file_report& r : state.files)
            if (r.name == name) report = &r;
        // A file missing at its first opening is not tried again, so all tables agree on which
        // files were there.
        if (report != nullptr && report->present) file = pc::dos_fopen(dos_path_of(name).c_str(), "rb");
        return;
    }
    state.files.push_back({});
    report = &state.files.back();
    report->name = name;
    file = pc::dos_fopen(dos_path_of(name).c_str(), "rb");
    if (file == nullptr) {
        // The report stays in the list with `present` false, so the missing file is still on
        // record.
        std::string line = "basesave/";
        line += name;
        line += " cannot be opened; its rows are missing from the export.";
        warn(line);
        state.incomplete = true;
        return;
    }
    report->present = true;
    report->size = pc::size_of(file);
}

save_file::~save_file() {
    if (file != nullptr) std::fclose(file);
}

std::size_t save_file::read(void* into, std::size_t size) {
    if (file == nullptr) return 0;
    return std::fread(into, 1, size, file);
}

bool save_file::read_header(std::size_t size) {
    // Holds the longest header this can read: `size` must be at most 64, or the result is false
    // even for a whole file.
    unsigned char bytes[64] = {};
    const std::size_t got = read(bytes, size < sizeof bytes ? size : sizeof bytes);
    // Kept even when cut short: 6 bytes of a longer header are stored as 12 digits, and the result
    // is false.
    report->header = hex(bytes, got);
    return got == size;
}

void report_short(export_state& state, file_report& file, const std::string& what) {
    std::string line = "basesave/";
    line += file.name;
    line += " is cut short (";
    line += std::to_string(file.size);
    line += " bytes): ";
    line += what;
    warn(line);
    file.short_file = true;
    state.incomplete = true;
}

void report_fewer_records(export_state& state, file_report& file, std::int64_t read, std::int64_t count, const char* rest_of_line) {
    std::string what = "it holds ";
    what += std::to_string(read);
    what += " of its ";
    what += std::to_string(count);
    what += ' ';
    what += rest_of_line;
    report_short(state, file, what);
}

void report_piece_left(export_state& state, file_report& file, std::int64_t rest, const std::string& after, const char* fate) {
    std::string what = "it ends ";
    what += std::to_string(rest);
    what += " bytes into a record after ";
    what += after;
    what += "; ";
    what += fate;
    report_short(state, file, what);
}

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
    // The width is tested before the byte is read, so a name that fills its field without a NUL is
    // not read past its end.
    for (std::size_t i = 0; i < width && field[i] != '\0'; ++i)
        pc::detail::append_utf8(out, pc::detail::cp437_glyph(static_cast<unsigned char>(field[i])));
    return out;
}

std::int64_t u8_at(const unsigned char* p, std::size_t offset) { return p[offset]; }

// Sign-extends: the bytes FF FF give -1 here and 65535 in u16_at.
std::int64_t i16_at(const unsigned char* p, std::size_t offset) {
    std::int16_t v = 0;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

std::int64_t u16_at(const unsigned char* p, std::size_t offset) {
    std::uint16_t v = 0;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

std::int64_t i32_at(const unsigned char* p, std::size_t offset) {
    std::int32_t v = 0;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

float f32_at(const unsigned char* p, std::size_t offset) {
    float v = 0.0F;
    // A copy rather than a cast, because fields lie at offsets such as 2 that are not aligned for
    // a float.
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

cell float_cell(float value) {
    // Infinities and NaN have no decimal to write, so they become null.
    if (!std::isfinite(value)) return null_cell();
    // The shortest decimal that reads back as the float: 0.275 rather than 0.27500000596046448,
    // so a spreadsheet and the database show what the simulation meant.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    // to_chars writes no NUL, so `written.ptr` marks where the text ends.
    std::from_chars(text, written.ptr, shortest);
    return real_cell(shortest);
}

void catch_quit_signals() { pc::catch_quit_signals(); }

int quit_signal() { return pc::quit_signal(); }

void progress(export_state& state, const char* what, std::int64_t done, std::int64_t total) {
    // The first call starts the clock; 0.0 means it has not started.
    if (state.started == 0.0) state.started = seconds_now();
    static double last = 0.0;
    const double now = seconds_now();
    // Nothing shows in the first second, and after that at most five updates a second. `last` is
    // shared by all tables, so the pace holds from one to the next.
    if (now - state.started < 1.0 || now - last < 0.2 || isatty(STDERR_FILENO) == 0) return;
    last = now;
    // The carriage return writes over the previous line, and the escape at the end clears what a
    // longer one left behind.
    std::fprintf(stderr, "\ralmanac: %s %lld of %lld\033[K", what, static_cast<long long>(done),
                 static_cast<long long>(total));
    progress_shown = true;
}

void end_progress(export_state&) {
    if (progress_shown) std::fputs("\r\033[K", stderr);
    progress_shown = false;
}

// Needed before each row: without it the old cells would stay in front of the new ones and the
// text slots would run out.
void row_builder::clear() {
    cells_.clear();
    texts_used_ = 0;
}

void row_builder::text(std::string v) {
    if (texts_used_ == text_room) {
        // No table has that many text columns; a new one that did would need more room here.
        std::fputs("almanac: a row has more text columns than the row builder holds\n", stderr);
        std::abort();
    }
    // The strings sit in a fixed array because cells point at their text; in a growing vector they
    // could move and leave earlier cells of the row pointing at nothing.
    std::string& t = texts_[texts_used_++];
    t.assign(v);
    cells_.push_back(text_cell(t));
}

}  // namespace almanac
