// The CSV output: one RFC 4180 file per table in a temporary folder beside the final one, which
// takes the final name when the export is complete: by a plain rename when there is nothing there
// yet, or by swapping it atomically with an earlier export, so that readers of the folder see the
// old tables or the new ones and never a mixture.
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

#include "almanac/output.h"

namespace almanac {

cell real_cell(double v) {
    if (!std::isfinite(v)) return null_cell();
    return {cell::real, 0, v, {}};
}

// ---- What the two outputs share ----

namespace {

// The last component of `full`; the folder before it goes into `target` ("." for a bare name,
// "/" for a name in the root). Built by appending: g++ 12 misreads assignments of literals here.
std::string split_target(const std::string& full, target_path& target) {
    target.final_name = full;
    target.folder.clear();
    const std::size_t slash = full.rfind('/');
    if (slash == std::string::npos) {
        target.folder.push_back('.');
        return full;
    }
    target.folder.append(full, 0, slash == 0 ? 1 : slash);
    return full.substr(slash + 1);
}

}  // namespace

bool plan_target(const std::string& path, target_path& target) {
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    std::string base = name.empty() || name == "/" ? std::string() : split_target(name, target);
    if (base == "." || base == "..") {
        // "--csv ." names the current folder; its real name gives the rename a sibling to work with.
        char* real = ::realpath(name.c_str(), nullptr);
        if (real == nullptr) {
            std::fprintf(stderr, "almanac: cannot find %s: %s\n", name.c_str(), std::strerror(errno));
            return false;
        }
        name = real;
        std::free(real);
        base = name == "/" ? std::string() : split_target(name, target);
    }
    if (base.empty()) {
        std::fprintf(stderr, "almanac: \"%s\" names no file or folder to write; give a name\n", path.c_str());
        return false;
    }
    target.temporary_template = target.folder == "/" ? std::string() : target.folder;
    target.temporary_template += "/.";
    target.temporary_template += base;
    target.temporary_template += ".tmp-XXXXXX";
    return true;
}

unsigned umask_mode(unsigned full) {
    // The umask can only be read by setting it; the export is single-threaded, so putting it
    // straight back races with nothing.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return full & ~static_cast<unsigned>(mask);
}

bool sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "almanac: cannot open %s: %s\n", folder.c_str(), std::strerror(errno));
        return false;
    }
    // Some file systems cannot sync a folder and say EINVAL; their renames are as durable as
    // they get.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) std::fprintf(stderr, "almanac: cannot sync %s: %s\n", folder.c_str(), std::strerror(errno));
    ::close(fd);
    return ok;
}

bool install_folder(const target_path& target, std::string& temporary,
                    const std::function<bool(int folder, const char* entry)>& earlier_entry, const char* earlier,
                    std::string& refusal) {
    const std::string& final_name = target.final_name;
    refusal.clear();
    struct stat st;
    if (::lstat(final_name.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            std::fprintf(stderr, "almanac: cannot look at %s: %s\n", final_name.c_str(), std::strerror(errno));
            return false;
        }
        if (::rename(temporary.c_str(), final_name.c_str()) != 0) {
            std::fprintf(stderr, "almanac: cannot rename %s to %s: %s\n", temporary.c_str(), final_name.c_str(),
                         std::strerror(errno));
            return false;
        }
        return true;
    }
    if (S_ISLNK(st.st_mode)) {
        refusal = "is a symbolic link; name the folder itself or choose another";
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        refusal = "is not a folder; choose another folder";
        return false;
    }

    DIR* dir = ::opendir(final_name.c_str());
    if (dir == nullptr) {
        std::fprintf(stderr, "almanac: cannot read %s: %s\n", final_name.c_str(), std::strerror(errno));
        return false;
    }
    std::string foreign;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!earlier_entry(::dirfd(dir), entry->d_name)) {
            foreign = name;
            break;
        }
    }
    ::closedir(dir);
    if (!foreign.empty()) {
        refusal = "holds files that are not ";
        refusal += earlier;
        refusal += " (";
        refusal += foreign;
        refusal += "); choose another folder or empty it";
        return false;
    }

    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, final_name.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            std::fprintf(stderr, "almanac: cannot swap %s with %s: %s\n", temporary.c_str(), final_name.c_str(),
                         std::strerror(errno));
            return false;
        }
        // A file system without an atomic swap: the earlier export is moved aside first (onto an
        // empty folder of a fresh name), so for a moment the final name is missing, but it never
        // holds a mixture of old and new files.
        std::string aside = target.temporary_template;
        if (::mkdtemp(aside.data()) == nullptr) {
            std::fprintf(stderr, "almanac: cannot make a folder in %s: %s\n", target.folder.c_str(), std::strerror(errno));
            return false;
        }
        if (::rename(final_name.c_str(), aside.c_str()) != 0) {
            std::fprintf(stderr, "almanac: cannot move %s aside: %s\n", final_name.c_str(), std::strerror(errno));
            ::rmdir(aside.c_str());
            return false;
        }
        if (::rename(temporary.c_str(), final_name.c_str()) != 0) {
            std::fprintf(stderr, "almanac: cannot rename %s to %s: %s\n", temporary.c_str(), final_name.c_str(),
                         std::strerror(errno));
            ::rename(aside.c_str(), final_name.c_str());
            return false;
        }
        temporary = aside;
    }
    // The temporary name now holds the earlier export.
    std::error_code error;
    std::filesystem::remove_all(temporary, error);
    if (error)
        std::fprintf(stderr, "almanac: cannot remove the earlier export, now %s: %s\n", temporary.c_str(),
                     error.message().c_str());
    return true;
}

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
    // False, reported on standard error, after a write that failed.
    bool report_write_error() const;
    // Writes what is buffered, syncs and closes the file; false on a failure, reported.
    bool close();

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
    std::fprintf(stderr, "almanac: cannot write %s: %s\n", path_.c_str(), std::strerror(write_error_));
    return false;
}

void csv_file::row(std::span<const cell> cells) {
    char number[32];  // the longest shortest double, "-2.2250738585072014e-308", is 24 characters
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) put(',');
        const cell& c = cells[columns_[i]];
        switch (c.kind) {
        case cell::null:
            break;
        case cell::integer: {
            auto end = std::to_chars(number, number + sizeof number, c.i).ptr;
            put(number, static_cast<std::size_t>(end - number));
            break;
        }
        case cell::real:
            if (std::isfinite(c.r)) {
                auto end = std::to_chars(number, number + sizeof number, c.r).ptr;
                put(number, static_cast<std::size_t>(end - number));
            }
            break;
        case cell::text:
            put_text(c.t);
            break;
        }
    }
    put("\r\n", 2);
}

bool csv_file::close() {
    flush();
    bool ok = report_write_error();
    if (ok && ::fsync(fd_) != 0) {
        std::fprintf(stderr, "almanac: cannot sync %s: %s\n", path_.c_str(), std::strerror(errno));
        ok = false;
    }
    if (::close(fd_) != 0 && ok) {
        std::fprintf(stderr, "almanac: cannot write %s: %s\n", path_.c_str(), std::strerror(errno));
        ok = false;
    }
    fd_ = -1;
    return ok;
}

class csv_output final : public output {
public:
    csv_output(target_path target, std::string temporary) : target_(std::move(target)), temporary_(std::move(temporary)) {}
    ~csv_output() override {
        if (!finished_) abandon();
    }

    bool add_row(int table, std::span<const cell> cells) override;
    bool end_table(int table) override;
    bool finish(std::span<const view_shape> views) override;
    void abandon() override;

protected:
    bool open_table(int number, const table_shape& shape) override;

private:
    struct table {
        std::string name;
        std::size_t columns = 0;      // of the table, the database's own included
        std::unique_ptr<csv_file> file;  // while it takes rows
    };

    bool usable(const char* call);
    csv_file* open_file(int number);
    bool install();
    // One line on standard error ("DIR <why>"), then the new export is dropped.
    bool refuse(const std::string& why);

    target_path target_;
    std::string temporary_;  // the folder made by mkdtemp while it holds the new export
    bool temporary_exists_ = true;
    bool finished_ = false;
    bool abandoned_ = false;
    std::vector<table> tables_;  // every table added, in order
};

bool csv_output::usable(const char* call) {
    if (!finished_ && !abandoned_) return true;
    std::fprintf(stderr, "almanac: %s on the CSV output of %s after it was %s\n", call, target_.final_name.c_str(),
                 finished_ ? "finished" : "abandoned");
    return false;
}

bool csv_output::open_table(int number, const table_shape& shape) {
    if (!usable("add_table")) return false;
    if (number != static_cast<int>(tables_.size())) {
        std::fprintf(stderr, "almanac: table %s added as number %d after %zu tables\n", shape.name.c_str(), number,
                     tables_.size());
        return false;
    }
    if (shape.name.empty() || shape.name[0] == '.' || shape.name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        std::fprintf(stderr, "almanac: \"%s\" cannot name a CSV file\n", shape.name.c_str());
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
    std::string path = temporary_;
    path += '/';
    path += shape.name;
    path += ".csv";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::fprintf(stderr, "almanac: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    auto file = std::make_unique<csv_file>(std::move(path), fd, std::move(columns));
    file->header(shape);
    tables_.push_back({shape.name, shape.columns.size(), std::move(file)});
    return true;
}

csv_file* csv_output::open_file(int number) {
    if (number < 0 || number >= static_cast<int>(tables_.size())) return nullptr;
    return tables_[static_cast<std::size_t>(number)].file.get();
}

bool csv_output::add_row(int number, std::span<const cell> cells) {
    if (!usable("row")) return false;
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
    if (!usable("end_table")) return false;
    csv_file* file = open_file(number);
    if (file == nullptr) {
        std::fprintf(stderr, "almanac: end_table without a table\n");
        return false;
    }
    const bool closed = file->close();
    tables_[static_cast<std::size_t>(number)].file.reset();
    return closed;
}

bool csv_output::refuse(const std::string& why) {
    std::fprintf(stderr, "almanac: %s %s\n", target_.final_name.c_str(), why.c_str());
    abandon();
    return false;
}

bool csv_output::finish(std::span<const view_shape>) {
    // Views are SQL; a folder of CSV files has only the tables.
    if (!usable("finish")) return false;
    for (std::size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].file && !end_table(static_cast<int>(i))) return false;
    if (!sync_folder(temporary_)) return false;
    if (!install()) return false;
    finished_ = true;
    return sync_folder(target_.folder);
}

// Puts the complete export in place of the final name. Only an earlier export may be replaced:
// files named after this export's tables.
bool csv_output::install() {
    std::string refusal;
    const bool installed = install_folder(target_, temporary_, [this](int folder, const char* entry) {
        const std::string_view name = entry;
        bool ours = false;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".csv") {
            const std::string_view table_name = name.substr(0, name.size() - 4);
            for (const table& t : tables_) ours = ours || t.name == table_name;
        }
        struct stat entry_st;
        return ours && ::fstatat(folder, entry, &entry_st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(entry_st.st_mode);
    }, "an earlier export", refusal);
    if (installed) {
        temporary_exists_ = false;
        return true;
    }
    if (!refusal.empty()) return refuse(refusal);
    return false;
}

void csv_output::abandon() {
    for (table& t : tables_) t.file.reset();
    if (!finished_) abandoned_ = true;
    if (!temporary_exists_) return;
    std::error_code error;
    std::filesystem::remove_all(temporary_, error);
    if (error) std::fprintf(stderr, "almanac: cannot remove %s: %s\n", temporary_.c_str(), error.message().c_str());
    temporary_exists_ = false;
}

}  // namespace

std::string make_temporary_folder(const target_path& target) {
    std::string temporary = target.temporary_template;
    if (::mkdtemp(temporary.data()) == nullptr) {
        std::fprintf(stderr, "almanac: cannot make a folder in %s for %s: %s\n", target.folder.c_str(),
                     target.final_name.c_str(), std::strerror(errno));
        return "";
    }
    if (::chmod(temporary.c_str(), umask_mode(0777)) != 0) {
        std::fprintf(stderr, "almanac: cannot set the permissions of %s: %s\n", temporary.c_str(), std::strerror(errno));
        ::rmdir(temporary.c_str());
        return "";
    }
    return temporary;
}

std::unique_ptr<output> make_csv_output(const std::string& dir) {
    target_path target;
    if (!plan_target(dir, target)) return nullptr;
    std::string temporary = make_temporary_folder(target);
    if (temporary.empty()) return nullptr;
    return std::make_unique<csv_output>(std::move(target), std::move(temporary));
}

}  // namespace almanac
