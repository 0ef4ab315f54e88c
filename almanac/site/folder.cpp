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

// The file every site holds at its top, which tells an earlier website from any other folder.
constexpr const char* site_marker = ".almanac-site";

}  // namespace

std::string folder_refusal(const std::string& dir) {
    const std::string why = almanac::folder_refusal(dir, [](const std::string& entry, bool folder) {
        return (!folder && entry == site_marker) || site_path(entry, folder);
    }, "an earlier website");
    if (!why.empty()) return why;
    // A folder that holds pages but lacks the marker is some other folder: it is never replaced,
    // whatever its entries are called.
    std::error_code error;
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0 || std::filesystem::is_empty(dir, error) || error) return "";
    const std::string marker = dir + "/" + site_marker;
    if (::lstat(marker.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return "";
    return "holds files that are not an earlier website; choose another folder or empty it";
}

site_folder::site_folder(target_path target, std::unique_ptr<temporary> temp)
    : target_(std::move(target)), temp_(std::move(temp)) {}

site_folder::~site_folder() { abandon(); }

std::unique_ptr<site_folder> site_folder::make(const std::string& dir) {
    target_path target;
    if (!plan_target(dir, target)) return nullptr;
    std::unique_ptr<temporary> temp = temporary::make_folder(target);
    if (!temp) return nullptr;
    return std::unique_ptr<site_folder>(new site_folder(std::move(target), std::move(temp)));
}

bool site_folder::folder(const char* relative) {
    std::string path = temp_->path();
    path += '/';
    path += relative;
    if (::mkdir(path.c_str(), 0777) != 0) {
        std::fprintf(stderr, "almanac: cannot make the folder %s: %s\n", printable(path).c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool site_folder::file(const std::string& relative, std::string_view bytes) {
    std::string path = temp_->path();
    path += '/';
    path += relative;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        std::fprintf(stderr, "almanac: cannot create %s: %s\n", printable(path).c_str(), std::strerror(errno));
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::fprintf(stderr, "almanac: cannot write %s: %s\n", printable(path).c_str(), std::strerror(n < 0 ? errno : ENOSPC));
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        std::fprintf(stderr, "almanac: cannot write %s: %s\n", printable(path).c_str(), std::strerror(errno));
        return false;
    }
    bytes_ += static_cast<std::int64_t>(bytes.size());
    return true;
}

bool site_folder::complete() {
    if (!file(site_marker, "A website written by almanac --html; almanac replaces this folder when it writes the site again.\n"))
        return false;
    // One sync of the whole file system makes every page durable, where a sync per page would
    // cost a disk flush for each of thousands of files.
    const int fd = ::open(temp_->path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        std::fprintf(stderr, "almanac: cannot make %s durable: %s\n", printable(temp_->path()).c_str(), std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    // The sync may take seconds on a busy disk: a quit that came meanwhile still leaves nothing.
    return quit_signal() == 0;
}

// The folder is looked at again here, as it may have changed since the run began.
bool site_folder::install() {
    if (!swap_.install(target_, *temp_, folder_refusal(target_.final_name))) return false;
    installed_ = true;
    return true;
}

void site_folder::undo() {
    if (!installed_) return;
    swap_.undo();
    installed_ = false;
}

bool site_folder::commit() {
    if (!installed_) return true;
    swap_.commit();
    committed_ = true;
    return true;
}

void site_folder::abandon() {
    if (committed_) return;
    undo();
    temp_->remove();
}

}  // namespace almanac::site
