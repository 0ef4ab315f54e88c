// The CSV output: one RFC 4180 file per table in a temporary folder beside the final one, which
// takes the final name when the export is complete: by a plain rename when there is nothing there
// yet, or by swapping it atomically with an earlier export, so that readers of the folder see the
// old tables or the new ones and never a mixture. The earlier export is kept under the
// temporary's name until the run commits, so that it can be put back.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "almanac/messages.h"
#include "almanac/output.h"
#include "almanac/target.h"

namespace almanac {

namespace {

// Whether a byte makes a field need quotes: comma, double quote, CR, LF.
constexpr bool needs_quotes(unsigned char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }

// One table's file while it takes rows: its descriptor and its buffer.
class csv_file {
public:
    csv_file(std::string path, int fd, std::vector<std::size_t> columns)
        : path_(std::move(path)), fd_(fd), columns_(std::move(columns)), buffer_(new char[buffer_size]) {}
    ~csv_file() {
        if (fd_ >= 0) ::close(fd_);
    }
    csv_file(const csv_file&) = delete;
    csv_file& operator=(const csv_file&) = delete;

    const std::string& path() const { return path_; }
    // The table's columns that go into the file (the database's own are left out), by index.
    const std::vector<std::size_t>& columns() const { return columns_; }

    void header(const table_shape& shape) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i > 0) put(',');
            put_text(shape.columns[columns_[i]].name);
        }
        put("\r\n", 2);
    }
    void row(std::span<const cell> cells);
    // A row longer than the buffer, written piece by piece.
    void row_in_pieces(std::span<const cell> cells);
    // False, reported on standard error, after a write that failed.
    bool report_write_error() const;
    // Writes what is buffered, syncs and closes the file; false on a failure, reported.
    bool close();
    // Rows formatted already (csv_rows), after those before them.
    void rows(std::string_view bytes) { put(bytes); }

private:
    // Millions of rows go through this buffer: one write(2) per megabyte, none per field.
    static constexpr std::size_t buffer_size = std::size_t{1} << 20;

    void put(const char* p, std::size_t n) {
        if (n <= buffer_size - used_) {
            std::memcpy(buffer_.get() + used_, p, n);
            used_ += n;
        } else {
            put_long(p, n);
        }
    }
    void put(std::string_view s) { put(s.data(), s.size()); }
    void put(char c) {
        if (used_ == buffer_size) flush();
        buffer_[used_++] = c;
    }
    void put_long(const char* p, std::size_t n);
    void put_text(std::string_view t);
    // Writes the buffer out; a failure is kept in write_error_ and reported by the caller.
    void flush();

    std::string path_;
    int fd_;
    std::vector<std::size_t> columns_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    int write_error_ = 0;  // errno of the first failed write
};

void csv_file::put_long(const char* p, std::size_t n) {
    while (n > 0) {
        if (used_ == buffer_size) flush();
        std::size_t part = std::min(n, buffer_size - used_);
        std::memcpy(buffer_.get() + used_, p, part);
        used_ += part;
        p += part;
        n -= part;
    }
}

void csv_file::put_text(std::string_view t) {
    // An empty text is quoted so that it differs from null, the empty field.
    if (t.empty()) {
        put("\"\"", 2);
        return;
    }
    std::size_t i = 0;
    while (i < t.size() && !needs_quotes(static_cast<unsigned char>(t[i]))) ++i;
    if (i == t.size()) {
        put(t);
        return;
    }
    put('"');
    std::size_t start = 0;
    for (std::size_t q = t.find('"'); q != std::string_view::npos; q = t.find('"', start)) {
        put(t.substr(start, q + 1 - start));  // up to and with the quote, which is then doubled
        put('"');
        start = q + 1;
    }
    put(t.substr(start));
    put('"');
}

void csv_file::flush() {
    const char* p = buffer_.get();
    std::size_t left = used_;
    used_ = 0;
    while (left > 0 && write_error_ == 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno != EINTR) write_error_ = errno;
            continue;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

bool csv_file::report_write_error() const {
    if (write_error_ == 0) return true;
    std::fprintf(stderr, "almanac: cannot write %s: %s\n", printable(path_).c_str(), std::strerror(write_error_));
    return false;
}

namespace {

// Room for any number a cell holds: the longest shortest double, "-2.2250738585072014e-308", is
// 24 characters, a 64-bit integer 20.
constexpr std::size_t number_room = 32;

// needs_quotes as a table.
struct quote_table {
    bool needs[256] = {};
    constexpr quote_table() {
        for (int c = 0; c < 256; ++c) needs[c] = needs_quotes(static_cast<unsigned char>(c));
    }
};
constexpr quote_table quoting;

// Writes a text field at `p` (which has room for twice its bytes and two quotes); returns the end.
char* text_field(char* p, std::string_view t) {
    // An empty text is quoted so that it differs from null, the empty field.
    if (t.empty()) {
        *p++ = '"';
        *p++ = '"';
        return p;
    }
    std::size_t i = 0;
    while (i < t.size() && !quoting.needs[static_cast<unsigned char>(t[i])]) ++i;
    if (i == t.size()) {
        std::memcpy(p, t.data(), t.size());
        return p + t.size();
    }
    *p++ = '"';
    for (const char c : t) {
        *p++ = c;
        if (c == '"') *p++ = '"';
    }
    *p++ = '"';
    return p;
}

// The most a row can take of a file's columns, so that it is formatted straight into memory in one go.
std::size_t row_room(std::span<const cell> cells, std::span<const std::size_t> columns) {
    std::size_t most = 2;
    for (const std::size_t i : columns) most += 1 + (cells[i].kind == cell::text ? 2 * cells[i].t.size() + 2 : number_room);
    return most;
}

// Writes the row at `p`, which has row_room() bytes; returns the end.
char* write_row(char* p, std::span<const cell> cells, std::span<const std::size_t> columns) {
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (k > 0) *p++ = ',';
        const cell& c = cells[columns[k]];
        switch (c.kind) {
        case cell::null: break;
        case cell::integer: p = std::to_chars(p, p + number_room, c.i).ptr; break;
        case cell::real:
            if (std::isfinite(c.r)) p = std::to_chars(p, p + number_room, c.r).ptr;
            break;
        case cell::single:
            if (std::isfinite(c.f)) p = std::to_chars(p, p + number_room, c.f).ptr;
            break;
        case cell::text: p = text_field(p, c.t); break;
        }
    }
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

}  // namespace

void csv_file::row(std::span<const cell> cells) {
    const std::size_t most = row_room(cells, columns_);
    if (most > buffer_size - used_) flush();
    if (most > buffer_size) {
        row_in_pieces(cells);
        return;
    }
    char* const start = buffer_.get() + used_;
    used_ += static_cast<std::size_t>(write_row(start, cells, columns_) - start);
}

void csv_file::row_in_pieces(std::span<const cell> cells) {
    char number[number_room];
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (k > 0) put(',');
        const cell& c = cells[columns_[k]];
        char* end = number;
        switch (c.kind) {
        case cell::null: break;
        case cell::integer: end = std::to_chars(number, number + sizeof number, c.i).ptr; break;
        case cell::real:
            if (std::isfinite(c.r)) end = std::to_chars(number, number + sizeof number, c.r).ptr;
            break;
        case cell::single:
            if (std::isfinite(c.f)) end = std::to_chars(number, number + sizeof number, c.f).ptr;
            break;
        case cell::text: put_text(c.t); break;
        }
        put(number, static_cast<std::size_t>(end - number));
    }
    put("\r\n", 2);
}

bool csv_file::close() {
    flush();
    bool ok = report_write_error();
    if (ok && ::fsync(fd_) != 0) {
        std::fprintf(stderr, "almanac: cannot sync %s: %s\n", printable(path_).c_str(), std::strerror(errno));
        ok = false;
    }
    if (::close(fd_) != 0 && ok) {
        std::fprintf(stderr, "almanac: cannot write %s: %s\n", printable(path_).c_str(), std::strerror(errno));
        ok = false;
    }
    fd_ = -1;
    return ok;
}

class csv_output final : public output {
public:
    csv_output(target_path target, std::unique_ptr<temporary> temp) : target_(std::move(target)), temp_(std::move(temp)) {}
    ~csv_output() override {
        if (state_ != finished) abandon();
    }

    bool add_row(int table, std::span<const cell> cells) override;
    bool add_formatted(int table, std::string_view rows) override;
    bool end_table(int table) override;
    bool complete(std::span<const view_shape> views) override;
    bool install() override;
    void undo() override;
    bool commit() override;
    void abandon() override;

protected:
    bool open_table(int number, const table_shape& shape) override;

private:
    struct table {
        std::string name;
        std::size_t columns = 0;      // of the table, the database's own included
        std::unique_ptr<csv_file> file;  // while it takes rows
    };
    enum step { writing, completed, installed, finished, abandoned };

    bool usable(const char* call, step needed);
    csv_file* open_file(int number);
    std::string folder_path() const { return temp_->path(); }

    target_path target_;
    std::unique_ptr<temporary> temp_;  // the folder of the new export, then of the earlier one
    folder_swap swap_;
    step state_ = writing;
    std::vector<table> tables_;  // every table added, in order
};

bool csv_output::usable(const char* call, step needed) {
    if (state_ == needed) return true;
    const char* said = state_ == abandoned ? "abandoned" : state_ == writing ? "still being written" : "completed";
    std::fprintf(stderr, "almanac: %s on the CSV output of %s after it was %s\n", call, printable(target_.final_name).c_str(),
                 said);
    return false;
}

bool csv_output::open_table(int number, const table_shape& shape) {
    if (!usable("add_table", writing)) return false;
    if (number != static_cast<int>(tables_.size())) {
        std::fprintf(stderr, "almanac: table %s added as number %d after %zu tables\n", shape.name.c_str(), number,
                     tables_.size());
        return false;
    }
    if (shape.name.empty() || shape.name[0] == '.' || shape.name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        std::fprintf(stderr, "almanac: \"%s\" cannot name a CSV file\n", printable(shape.name).c_str());
        return false;
    }
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < shape.columns.size(); ++i)
        if (!shape.columns[i].database_only) columns.push_back(i);
    if (columns.empty()) {
        std::fprintf(stderr, "almanac: table %s has no columns\n", shape.name.c_str());
        return false;
    }
    for (const table& t : tables_) {
        if (t.name == shape.name) {
            std::fprintf(stderr, "almanac: table %s given twice\n", shape.name.c_str());
            return false;
        }
    }
    std::string path = folder_path();
    path += '/';
    path += shape.name;
    path += ".csv";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::fprintf(stderr, "almanac: cannot create %s: %s\n", printable(path).c_str(), std::strerror(errno));
        return false;
    }
    auto file = std::make_unique<csv_file>(std::move(path), fd, std::move(columns));
    file->header(shape);
    tables_.push_back({shape.name, shape.columns.size(), std::move(file)});
    return true;
}

bool csv_output::add_formatted(int number, std::string_view rows) {
    if (!usable("rows", writing)) return false;
    csv_file* file = open_file(number);
    if (file == nullptr) {
        std::fprintf(stderr, "almanac: rows given outside a table\n");
        return false;
    }
    file->rows(rows);
    return file->report_write_error();
}

csv_file* csv_output::open_file(int number) {
    if (number < 0 || number >= static_cast<int>(tables_.size())) return nullptr;
    return tables_[static_cast<std::size_t>(number)].file.get();
}

bool csv_output::add_row(int number, std::span<const cell> cells) {
    if (!usable("row", writing)) return false;
    csv_file* file = open_file(number);
    if (file == nullptr) {
        std::fprintf(stderr, "almanac: a row given outside a table\n");
        return false;
    }
    const table& t = tables_[static_cast<std::size_t>(number)];
    if (cells.size() != t.columns) {
        std::fprintf(stderr, "almanac: a row of %zu cells for table %s, which has %zu columns\n", cells.size(),
                     t.name.c_str(), t.columns);
        return false;
    }
    file->row(cells);
    return file->report_write_error();
}

bool csv_output::end_table(int number) {
    if (!usable("end_table", writing)) return false;
    csv_file* file = open_file(number);
    if (file == nullptr) {
        std::fprintf(stderr, "almanac: end_table without a table\n");
        return false;
    }
    const bool closed = file->close();
    tables_[static_cast<std::size_t>(number)].file.reset();
    return closed;
}

bool csv_output::complete(std::span<const view_shape>) {
    // Views are SQL; a folder of CSV files has only the tables.
    if (!usable("complete", writing)) return false;
    for (std::size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].file && !end_table(static_cast<int>(i))) return false;
    if (!sync_folder(folder_path())) return false;
    state_ = completed;
    return true;
}

// Only an earlier export may be replaced: files named after this export's tables. The folder is
// looked at again here, as it may have changed since the run began.
bool csv_output::install() {
    if (!usable("install", completed)) return false;
    std::vector<std::string> names;
    for (const table& t : tables_) names.push_back(t.name);
    if (!swap_.install(target_, *temp_, csv_refusal(target_.final_name, names))) return false;
    state_ = installed;
    return true;
}

void csv_output::undo() {
    if (state_ != installed) return;
    swap_.undo();
    state_ = completed;
}

bool csv_output::commit() {
    if (state_ != installed) return true;
    swap_.commit();
    state_ = finished;
    return true;
}

void csv_output::abandon() {
    if (state_ == finished) return;
    undo();
    for (table& t : tables_) t.file.reset();
    state_ = abandoned;
    temp_->remove();
}

}  // namespace

std::string csv_refusal(const std::string& dir, const std::vector<std::string>& tables) {
    return folder_refusal(dir, [&tables](const std::string& entry, bool folder) {
        const std::string_view name = entry;
        if (folder || name.size() <= 4 || name.substr(name.size() - 4) != ".csv") return false;
        const std::string_view table_name = name.substr(0, name.size() - 4);
        return std::find(tables.begin(), tables.end(), table_name) != tables.end();
    }, "an earlier export");
}

csv_rows::csv_rows(const table_shape& shape) {
    for (std::size_t i = 0; i < shape.columns.size(); ++i)
        if (!shape.columns[i].database_only) columns_.push_back(i);
}

void csv_rows::row(std::span<const cell> cells) {
    const std::size_t at = text.size();
    text.resize(at + row_room(cells, columns_));
    text.resize(static_cast<std::size_t>(write_row(text.data() + at, cells, columns_) - text.data()));
}

std::unique_ptr<output> make_csv_output(const std::string& dir) {
    target_path target;
    if (!plan_target(dir, target)) return nullptr;
    std::unique_ptr<temporary> temp = temporary::make_folder(target);
    if (!temp) return nullptr;
    return std::make_unique<csv_output>(std::move(target), std::move(temp));
}

}  // namespace almanac
