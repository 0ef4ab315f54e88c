// DOS file names on the host file system. The programs name their files as on the PC
// ("basesave\\boxscore"); a save directory copied from a DOS machine is often upper case
// ("BASESAVE/BOXSCORE"), so every component is looked up without regard to case. Files are only
// ever opened for reading, and only regular files count: a directory or a device under a save
// file's name cannot be opened, as on the PC. Streams are positioned by 64-bit offsets, as a box
// score file may pass 2 GiB. A console that keeps the files itself (the scripted console of the
// tests and fuzz targets, with its save files in memory) is asked first, and then the host is not.
//
// The programs open their files often (a team's statistics are 72 lookups, each an open and a
// scan) and read the box scores in chunks, so a stream costs the system no more than it must: an
// open, one fstat, a pread for each buffer's worth it reads (a seek costs nothing by itself), and
// a close.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/pc.h"

namespace pc {
namespace {

bool is_reading_mode(const char* mode) {
    if (mode == nullptr || mode[0] != 'r') return false;
    for (const char* m = mode + 1; *m != '\0'; ++m) {
        if (*m != 'b' && *m != 't') return false;
    }
    return true;
}

std::vector<std::string> components(const char* dos_path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = dos_path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += *p;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The entry of `directory` that is called `name` regardless of case: the exact name when it
// exists, else the first matching entry in byte order (so that the choice does not depend on the
// order in which the directory happens to list them).
bool find_entry(const std::string& directory, const std::string& name, std::string& found) {
    if (name == "." || name == "..") {
        found = name;
        return true;
    }
    struct stat st {};
    if (::stat((directory + name).c_str(), &st) == 0) {
        found = name;
        return true;
    }
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return false;  // errno says why
    bool any = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        if (!any || std::strcmp(entry->d_name, found.c_str()) < 0) found = entry->d_name;
        any = true;
    }
    ::closedir(dir);
    if (!any) errno = ENOENT;
    return any;
}

// A stream's buffer: a box score chunk (21,100 bytes) and the next ones fit, so that a walk
// through the file reads each part of it once, in few calls, and a small file is one read.
constexpr std::size_t stream_buffer = 64 * 1024;

// A host file open for reading, behind a stdio stream: the descriptor and the position.
struct host_file {
    int fd = -1;
    std::int64_t position = 0;
    std::unique_ptr<char[]> buffer;  // the stream's buffer (stdio sizes one it makes itself at 8 KiB)
};

// Buffers of closed streams, kept for the next opens: a team's statistics open 72 streams one
// after the other, and a buffer made afresh for each would cost more than its reads.
std::vector<std::unique_ptr<char[]>> spare_buffers;
constexpr std::size_t spare_buffers_kept = 4;

// The files open now. A program that ends while it has a file open (a quit signal during a
// lookup) leaves its stream to the system; listed here, what the stream holds is still reachable
// rather than lost, which is what leak checkers ask.
// Never destroyed: streams may still be open while the program's statics are.
std::vector<host_file*>& open_files = *new std::vector<host_file*>;
// The two lists above are shared by streams that several threads open and close at once (a
// program reading its files side by side).
std::mutex& files_mutex = *new std::mutex;

std::unique_ptr<char[]> take_buffer() {
    const std::lock_guard<std::mutex> lock(files_mutex);
    if (spare_buffers.empty()) return std::unique_ptr<char[]>(new char[stream_buffer]);
    std::unique_ptr<char[]> buffer = std::move(spare_buffers.back());
    spare_buffers.pop_back();
    return buffer;
}

// stdio asks for a buffer's worth at a time: read at the position, as much as there is.
ssize_t host_read(void* cookie, char* out, std::size_t size) {
    auto* file = static_cast<host_file*>(cookie);
    for (;;) {
        const ssize_t got = ::pread(file->fd, out, size, static_cast<off_t>(file->position));
        if (got < 0 && errno == EINTR) continue;
        if (got > 0) file->position += got;
        return got;
    }
}

int host_seek(void* cookie, off64_t* offset, int whence) {
    auto* file = static_cast<host_file*>(cookie);
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = file->position;
    } else if (whence == SEEK_END) {
        struct stat st {};
        if (::fstat(file->fd, &st) != 0) return -1;
        base = st.st_size;
    } else if (whence != SEEK_SET) {
        errno = EINVAL;
        return -1;
    }
    if (*offset < -base || *offset > INT64_MAX - base) {
        errno = EINVAL;
        return -1;
    }
    file->position = base + *offset;
    *offset = file->position;
    return 0;
}

int host_close(void* cookie) {
    auto* file = static_cast<host_file*>(cookie);
    const int rc = ::close(file->fd);
    const std::lock_guard<std::mutex> lock(files_mutex);
    for (std::size_t i = 0; i < open_files.size(); ++i) {
        if (open_files[i] != file) continue;
        open_files[i] = open_files.back();
        open_files.pop_back();
        break;
    }
    if (spare_buffers.size() < spare_buffers_kept) spare_buffers.push_back(std::move(file->buffer));
    delete file;
    return rc;
}

// The stream over an open regular file; it owns the descriptor.
std::FILE* host_stream(int fd) {
    cookie_io_functions_t io{};
    io.read = host_read;
    io.seek = host_seek;
    io.close = host_close;
    auto* file = new host_file;
    file->fd = fd;
    file->buffer = take_buffer();
    std::FILE* stream = ::fopencookie(file, "rb", io);
    if (stream == nullptr) {
        ::close(fd);
        delete file;
        return nullptr;
    }
    std::setvbuf(stream, file->buffer.get(), _IOFBF, stream_buffer);
    const std::lock_guard<std::mutex> lock(files_mutex);
    open_files.push_back(file);
    return stream;
}

// Opens the file at `path` for reading if it is a regular file. O_NONBLOCK keeps a named pipe
// under a save file's name from holding the open up; it changes nothing for a regular file.
int open_regular(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -2;  // there, but no regular file
    }
    return fd;
}

// Where a DOS path's components are looked up from: the console's directory, or the root for
// a path that starts with a separator.
std::string base_of(const char* dos_path) {
    std::string path = detail::active_console().root_directory();
    if (dos_path[0] == '\\' || dos_path[0] == '/') path.assign(1, '/');
    else if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Appends each component as the directory holds it, in any case; false when one is missing.
bool walk(std::string& path, const std::vector<std::string>& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string found;
        if (!find_entry(path, parts[i], found)) return false;
        path += found;
        if (i + 1 < parts.size()) path += '/';
    }
    return true;
}

}  // namespace

std::string dos_host_path(const char* dos_path) {
    if (dos_path == nullptr) return "";
    const auto parts = components(dos_path);
    if (parts.empty()) return "";
    std::string path = base_of(dos_path);
    return walk(path, parts) ? path : "";
}

std::FILE* dos_fopen(const char* dos_path, const char* mode) {
    if (dos_path == nullptr || !is_reading_mode(mode)) {
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* own = nullptr;
    if (detail::active_console().open_own_file(dos_path, own)) {
        if (own == nullptr) errno = ENOENT;
        return own;
    }
    const auto parts = components(dos_path);
    if (parts.empty()) {
        errno = ENOENT;
        return nullptr;
    }

    std::string path = base_of(dos_path);
    const std::size_t base_length = path.size();

    // The names as the program spells them first: one open when the case matches.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) path += '/';
        path += parts[i];
    }
    int fd = open_regular(path);
    if (fd == -1 && (errno == ENOENT || errno == ENOTDIR)) {
        path.resize(base_length);
        if (!walk(path, parts)) return nullptr;
        fd = open_regular(path);
    }
    if (fd < 0) return nullptr;
    return host_stream(fd);
}

}  // namespace pc
