// DOS file names on the host file system. The programs name their files as on the PC
// ("basesave\\boxscore"); a save directory copied from a DOS machine is often upper case
// ("BASESAVE/BOXSCORE"), so every component is looked up without regard to case. Files are only
// ever opened for reading, and only regular files count: a directory or a device under a save
// file's name cannot be opened, as on the PC. Streams are positioned by 64-bit offsets, as a box
// score file may pass 2 GiB. While a test or fuzz target keeps its save files in memory
// (pc/script.h), the names are looked up there instead and the host is not asked.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/pc.h"
#include "pc/script.h"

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
    if (dir == nullptr) return false;
    bool any = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        if (!any || std::strcmp(entry->d_name, found.c_str()) < 0) found = entry->d_name;
        any = true;
    }
    ::closedir(dir);
    return any;
}

}  // namespace

std::FILE* dos_fopen(const char* dos_path, const char* mode) {
    if (dos_path == nullptr || !is_reading_mode(mode)) return nullptr;
    if (script::memory_files_in_use()) return script::open_memory_file(dos_path);
    const auto parts = components(dos_path);
    if (parts.empty()) return nullptr;

    std::string path = detail::active_console().root_directory();
    if (dos_path[0] == '\\' || dos_path[0] == '/') path.assign(1, '/');
    else if (!path.empty() && path.back() != '/') path += '/';
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string found;
        if (!find_entry(path, parts[i], found)) return nullptr;
        path += found;
        if (i + 1 < parts.size()) path += '/';
    }

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return file;
}

void field_text(const char* field, std::size_t width, char* out, std::size_t out_size) {
    if (out_size == 0) return;
    std::size_t length = 0;
    while (length < width && length + 1 < out_size && field[length] != '\0') ++length;
    std::memcpy(out, field, length);
    out[length] = '\0';
}

bool seek_to(std::FILE* file, std::int64_t offset) {
    return offset >= 0 && ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

std::int64_t position_of(std::FILE* file) { return static_cast<std::int64_t>(::ftello(file)); }

}  // namespace pc
