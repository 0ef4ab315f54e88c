#include "almanac/site/folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "almanac/messages.h"

namespace almanac::site {
namespace {

// The entries a website holds at its top level; anything else in a folder means it is not one.
bool site_entry(int folder, const char* name) {
    static constexpr const char* names[] = {site_marker, "index.html", "style.css", "leaders.html", "games", "teams"};
    for (const char* n : names)
        if (std::strcmp(n, name) == 0) {
            struct stat st;
            return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
        }
    return false;
}

// A folder at the final name that holds anything but lacks the marker is some other folder: it is
// never replaced, whatever its entries are called.
bool unmarked_folder_there(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    std::error_code error;
    if (std::filesystem::is_empty(path, error) || error) return false;
    std::string marker = path;
    marker += '/';
    marker += site_marker;
    return ::lstat(marker.c_str(), &st) != 0 || !S_ISREG(st.st_mode);
}

}  // namespace

site_folder::site_folder(target_path target, std::string temporary)
    : target_(std::move(target)), temporary_(std::move(temporary)) {}

site_folder::~site_folder() { abandon(); }

std::unique_ptr<site_folder> site_folder::make(const std::string& dir) {
    target_path target;
    if (!plan_target(dir, target)) return nullptr;
    std::string temporary = make_temporary_folder(target);
    if (temporary.empty()) return nullptr;
    return std::unique_ptr<site_folder>(new site_folder(std::move(target), std::move(temporary)));
}

bool site_folder::folder(const char* relative) {
    std::string path = temporary_;
    path += '/';
    path += relative;
    if (::mkdir(path.c_str(), 0777) != 0) {
        std::fprintf(stderr, "almanac: cannot make the folder %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool site_folder::file(const std::string& relative, std::string_view bytes) {
    std::string path = temporary_;
    path += '/';
    path += relative;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        std::fprintf(stderr, "almanac: cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr, "almanac: cannot write %s: %s\n", path.c_str(), std::strerror(n < 0 ? errno : ENOSPC));
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        std::fprintf(stderr, "almanac: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bytes_ += static_cast<std::int64_t>(bytes.size());
    return true;
}

bool site_folder::finish() {
    if (!file(site_marker, "A website written by almanac --html; almanac replaces this folder when it writes the site again.\n"))
        return false;
    // One sync of the whole file system makes every page durable, where a sync per page would
    // cost a disk flush for each of thousands of files.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        std::fprintf(stderr, "almanac: cannot make %s durable: %s\n", temporary_.c_str(), std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    // The sync may take seconds on a busy disk: a quit that came meanwhile still leaves nothing.
    if (quit_signal() != 0) {
        abandon();
        return false;
    }
    if (unmarked_folder_there(target_.final_name)) {
        std::fprintf(stderr, "almanac: %s holds files that are not an earlier website; choose another folder or empty it\n",
                     target_.final_name.c_str());
        abandon();
        return false;
    }
    std::string refusal;
    if (!install_folder(target_, temporary_, site_entry, "an earlier website", refusal)) {
        if (!refusal.empty()) std::fprintf(stderr, "almanac: %s %s\n", target_.final_name.c_str(), refusal.c_str());
        abandon();
        return false;
    }
    temporary_exists_ = false;
    return sync_folder(target_.folder);
}

void site_folder::abandon() {
    if (!temporary_exists_) return;
    std::error_code error;
    std::filesystem::remove_all(temporary_, error);
    if (error) std::fprintf(stderr, "almanac: cannot remove %s: %s\n", temporary_.c_str(), error.message().c_str());
    temporary_exists_ = false;
}

}  // namespace almanac::site
