// The scripted console of the tests.
#include "pc/script.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "pc/console.h"
#include "pc/pc.h"

namespace pc::script {
namespace {

// ESCAPE answered this many times after the queue ran out means the program ignores ESCAPE.
constexpr int runaway_escapes = 10000;

// A write-only stdio stream that appends to a string; unbuffered, so it holds every byte at once.
std::FILE* string_stream(std::string* sink) {
    // Only the write hook is set, so fclose leaves the string alone; it belongs to the caller and
    // must outlive the stream.
    cookie_io_functions_t io{};
    io.write = [](void* cookie, const char* data, std::size_t size) -> ssize_t {
        static_cast<std::string*>(cookie)->append(data, size);
        return static_cast<ssize_t>(size);
    };
    std::FILE* f = ::fopencookie(sink, "w", io);
    if (f != nullptr) std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

// ---- In-memory files ----------------------------------------------------------------------------

using file_bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// A path's components as the key of the in-memory files: separated by '/' or '\', empty and "."
// components dropped, ".." taking the one before it away. False for a path that climbs above the
// directory the programs run in.
bool file_key(std::string_view path, std::string& key) {
    // These are views into `path`, joined into `key` only at the end. For example, "a//./b\..\c"
    // leaves a and c, so the key is "a/c".
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    // Runs one step past the last character, so that the final component is closed by the same
    // code as one that ends at a separator.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '\\') continue;
        const std::string_view part = path.substr(begin, i - begin);
        begin = i + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // On this way out `key` keeps whatever it held before.
            if (parts.empty()) return false;
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    // A path whose components all cancel out, such as "a/..", still succeeds with an empty key, so
    // callers that need a file test for that as well.
    key.clear();
    for (const std::string_view part : parts) {
        if (!key.empty()) key += '/';
        key += part;
    }
    return true;
}

// The stream on one in-memory file: its bytes (shared with the directory until the file is
// replaced or removed there) and the position, which may stand past the end as on a host file.
struct memory_stream {
    file_bytes bytes;
    std::int64_t position = 0;
};

// The stream owns its memory_stream: the close hook deletes it when fclose runs.
std::FILE* open_stream(file_bytes bytes) {
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* out, std::size_t size) -> ssize_t {
        auto* stream = static_cast<memory_stream*>(cookie);
        const auto length = static_cast<std::int64_t>(stream->bytes->size());
        // A position at or past the end reads as end of file; returning here also keeps the
        // subtraction below from going negative.
        if (stream->position >= length) return 0;
        const std::size_t left = static_cast<std::size_t>(length - stream->position);
        const std::size_t n = size < left ? size : left;
        std::memcpy(out, stream->bytes->data() + stream->position, n);
        stream->position += static_cast<std::int64_t>(n);
        return static_cast<ssize_t>(n);
    };
    io.seek = [](void* cookie, off64_t* offset, int whence) -> int {
        auto* stream = static_cast<memory_stream*>(cookie);
        std::int64_t base = 0;
        if (whence == SEEK_CUR) base = stream->position;
        else if (whence == SEEK_END) base = static_cast<std::int64_t>(stream->bytes->size());
        else if (whence != SEEK_SET) return -1;
        // `base` is never negative, so neither side of this test can overflow. With 10 bytes and
        // SEEK_END, an offset of -10 gives position 0 and -11 is refused; beyond the end there is
        // no limit but the integer's.
        if (*offset < -base || *offset > INT64_MAX - base) {
            errno = EINVAL;
            return -1;
        }
        // The cookie interface expects the new position back through `offset`.
        stream->position = base + *offset;
        *offset = stream->position;
        return 0;
    };
    io.close = [](void* cookie) -> int {
        delete static_cast<memory_stream*>(cookie);
        return 0;
    };
    auto* cookie = new memory_stream{std::move(bytes)};
    std::FILE* f = ::fopencookie(cookie, "r", io);
    // Without a stream no close hook will ever run, so the cookie is freed here.
    if (f == nullptr) delete cookie;
    return f;
}

// A read-only stream on the file a DOS path names among `files`, or nullptr when there is none.
std::FILE* open_memory_file(const std::map<std::string, file_bytes>& files, const char* dos_path) {
    // file_key drops a leading separator, so without this test "\a" would find the file "a".
    if (dos_path == nullptr || dos_path[0] == '\\' || dos_path[0] == '/') return nullptr;
    std::string key;
    if (!file_key(dos_path, key) || key.empty()) return nullptr;
    auto found = files.find(key);
    if (found == files.end()) {
        // The slower search without regard to case runs only when the exact name is absent. The
        // map is sorted, so the first hit is the lowest in byte order.
        found = std::find_if(files.begin(), files.end(),
                             [&](const auto& file) { return ::strcasecmp(file.first.c_str(), key.c_str()) == 0; });
        if (found == files.end()) return nullptr;
    }
    // The stream gets its own shared pointer, which keeps these bytes alive when the map entry is
    // replaced or erased.
    return open_stream(found->second);
}

// The console that the program under test talks to. The free functions below fill its queue and
// settings and read its captures, all on the single instance from the_script().
class scripted final : public detail::console {
public:
    void reset() {
        // Closes the streams of an earlier start() that had no stop(), before the pointers are
        // overwritten below.
        close_streams();
        keys.clear();
        pictures.clear();
        printed_bytes.clear();
        output_bytes.clear();
        directory.clear();
        files.clear();
        memory_files = false;
        printer_fails = false;
        mode_set = false;
        cursor_type = -1;
        escapes_after_end = 0;
        wait_limit = 0;
        typed_ahead = false;
        std::memset(detail::video_memory, 0, video_bytes);
        printer_stream = string_stream(&printed_bytes);
        output_stream = string_stream(&output_bytes);
        discard_stream = detail::discarding_stream();
    }
    // Sets each pointer to null after closing, so a second call does nothing, as when start()
    // follows stop().
    void close_streams() {
        for (std::FILE** f : {&printer_stream, &output_stream, &discard_stream}) {
            if (*f != nullptr) std::fclose(*f);
            *f = nullptr;
        }
    }

    void open() override { mode_set = true; }
    void set_cursor(int type) override { cursor_type = type; }
    // Records the screen first and then answers with the next key, so the answers made up after
    // the queue ran out leave pictures too.
    int read_key() override {
        screen_image picture;
        std::memcpy(picture.data(), detail::video_memory, video_bytes);
        if (wait_limit != 0 && pictures.size() >= wait_limit) {
            // Makes room for the picture about to be added. If 5 are held when the limit becomes
            // 3, 5 - 3 + 1 = 3 go, and the new one brings the count back to 3.
            const auto excess = static_cast<std::ptrdiff_t>(pictures.size() - wait_limit + 1);
            pictures.erase(pictures.begin(), pictures.begin() + excess);
        }
        pictures.push_back(picture);
        if (!keys.empty()) {
            const int code = keys.front();
            keys.pop_front();
            // The scan code goes in the high byte: 0x48 is returned as 0x4800.
            return code << 8;
        }
        // Counts over the whole session: keys pressed later do not set it back, only reset() does.
        // The first 10000 calls are answered and the next one aborts.
        if (++escapes_after_end > runaway_escapes) {
            std::fputs("scripted keyboard: the key script ran out and the program went on reading "
                       "keys after 10000 ESCAPE presses; it does not end on ESCAPE\n",
                       stderr);
            std::abort();
        }
        return scan::escape << 8;
    }
    // Only looks: the key stays queued until read_key takes it, and no picture is recorded.
    int key_at_hand() override { return typed_ahead && !keys.empty() ? keys.front() << 8 : -1; }
    std::FILE* printer() override {
        if (!printer_fails) return printer_stream;
        // The failure is reported once, into the captured standard output, however often the
        // printer is asked for; fail_printer arms the report again.
        if (!printer_reported) {
            detail::report_printer_failure(output_stream, "printer.txt");
            printer_reported = true;
        }
        return discard_stream;
    }
    std::FILE* standard_output() override { return output_stream; }
    void require(const char*) override {}
    // The pointer goes into `directory`, so it holds only until set_directory or reset() changes
    // that string.
    const char* root_directory() override { return directory.c_str(); }
    void set_status(const char* text) override { status_text = text; }
    bool open_own_file(const char* dos_path, std::FILE*& stream) override {
        // False leaves the lookup to the caller. True with a null stream is an answer too: the
        // file does not exist.
        if (!memory_files) return false;
        stream = open_memory_file(files, dos_path);
        return true;
    }

    std::deque<int> keys;
    std::vector<screen_image> pictures;
    std::string printed_bytes;
    std::string output_bytes;
    std::string directory;
    std::map<std::string, file_bytes> files;  // by key (file_key), so in byte order
    bool memory_files = false;
    std::FILE* printer_stream = nullptr;
    std::FILE* output_stream = nullptr;
    std::FILE* discard_stream = nullptr;
    bool printer_fails = false;
    bool printer_reported = false;
    bool mode_set = false;
    int cursor_type = -1;
    std::string status_text;
    int escapes_after_end = 0;
    std::size_t wait_limit = 0;
    bool typed_ahead = false;
};

// Built on first use and kept until the program exits, so the capture strings outlive the streams
// that append to them.
scripted& the_script() {
    static scripted instance;
    return instance;
}

}  // namespace

void start() {
    // The streams must exist before the console is installed and can be asked for them.
    the_script().reset();
    detail::install_console(&the_script());
}

void stop() {
    // Uninstalled first, so that the console in use never has closed streams. Pictures and
    // captured text stay readable until the next start().
    detail::install_console(nullptr);
    the_script().close_streams();
    the_script().files.clear();
    the_script().memory_files = false;
}

void press(std::initializer_list<int> scan_codes) {
    for (int code : scan_codes) the_script().keys.push_back(code);
}

void press(int scan_code, int count) {
    for (int i = 0; i < count; ++i) the_script().keys.push_back(scan_code);
}

std::size_t pending() { return the_script().keys.size(); }

void set_directory(const std::string& directory) { the_script().directory = directory; }

void fail_printer(bool fail) {
    the_script().printer_fails = fail;
    the_script().printer_reported = false;
}

void use_memory_files(bool in_use) { the_script().memory_files = in_use; }

void put_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::string key;
    if (!file_key(path, key) || key.empty()) {
        std::fprintf(stderr, "scripted files: \"%s\" does not name a file below the directory\n", path.c_str());
        std::abort();
    }
    // A new vector replaces the pointer and the old bytes are not touched, so streams already open
    // read on unchanged. The key keeps its case: "A" and "a" are two files.
    the_script().files[key] = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    the_script().memory_files = true;
}

void put_file(const std::string& path, std::string_view bytes) {
    put_file(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void remove_file(const std::string& path) {
    std::string key;
    // Erasing a key that is not there does nothing, and a path that climbs out is ignored, unlike
    // in put_file.
    if (file_key(path, key)) the_script().files.erase(key);
}

void clear_files() { the_script().files.clear(); }

// The reference is to the live list: a further key wait or start() may move or drop its pictures,
// so copy one that must last.
const std::vector<screen_image>& waits() { return the_script().pictures; }

// Takes effect at the next key wait; pictures already held are not trimmed before then.
void keep_waits(std::size_t count) { the_script().wait_limit = count; }

void type_ahead(bool on) { the_script().typed_ahead = on; }

screen_image now() {
    screen_image picture;
    std::memcpy(picture.data(), detail::video_memory, video_bytes);
    return picture;
}

std::string printed() { return the_script().printed_bytes; }
std::string output() { return the_script().output_bytes; }
bool text_mode_set() { return the_script().mode_set; }
int cursor() { return the_script().cursor_type; }
std::string status() { return the_script().status_text; }

unsigned char ch(const screen_image& s, int column, int row) {
    // A row is 160 bytes, two per cell, the character before its attribute: column 5 of row 2 is
    // at 330, its attribute at 331. Only the whole offset is checked, so column 80 of row 0 reads
    // column 0 of row 1.
    const int at = row * 160 + column * 2;
    return at >= 0 && at < video_bytes ? s[static_cast<std::size_t>(at)] : 0;
}

unsigned char attr(const screen_image& s, int column, int row) {
    const int at = row * 160 + column * 2 + 1;
    return at >= 0 && at < video_bytes ? s[static_cast<std::size_t>(at)] : 0;
}

std::string text(const screen_image& s, int column, int row, int length) {
    std::string out;
    // A length that passes the right edge runs on into the next row, and cells beyond the screen
    // add zero bytes, so the result has `length` characters.
    for (int i = 0; i < length; ++i) out += static_cast<char>(ch(s, column + i, row));
    return out;
}

std::string row_text(const screen_image& s, int row) { return text(s, 0, row, screen_columns); }

}  // namespace pc::script
