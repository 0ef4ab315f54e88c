#include "almanac/target.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "almanac/messages.h"

namespace almanac {

// ---- Names ----------------------------------------------------------------------------------------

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

// The prefix of the temporaries of a target: ".<name>.tmp-".
std::string temporary_prefix(const std::string& base) { return "." + base + ".tmp-"; }

}  // namespace

bool plan_target(const std::string& path, target_path& target) {
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    std::string base = name.empty() || name == "/" ? std::string() : split_target(name, target);
    if (base == "." || base == "..") {
        // "--csv ." names the current folder; its real name gives the rename a sibling to work with.
        char* real = ::realpath(name.c_str(), nullptr);
        if (real == nullptr) {
            std::fprintf(stderr, "almanac: cannot find %s: %s\n", printable(name).c_str(), std::strerror(errno));
            return false;
        }
        name = real;
        std::free(real);
        base = name == "/" ? std::string() : split_target(name, target);
    }
    if (base.empty()) {
        std::fprintf(stderr, "almanac: \"%s\" names no file or folder to write; give a name\n", printable(path).c_str());
        return false;
    }
    target.base = base;
    target.temporary_template = target.folder == "/" ? std::string() : target.folder;
    target.temporary_template += '/';
    target.temporary_template += temporary_prefix(base);
    target.temporary_template += "XXXXXX";
    return true;
}

unsigned umask_mode(unsigned full) {
    // The umask can only be read by setting it; it is put straight back before anything else runs.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return full & ~static_cast<unsigned>(mask);
}

bool sync_folder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "almanac: cannot open %s: %s\n", printable(folder).c_str(), std::strerror(errno));
        return false;
    }
    // Some file systems cannot sync a folder and say EINVAL; their renames are as durable as
    // they get.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) std::fprintf(stderr, "almanac: cannot sync %s: %s\n", printable(folder).c_str(), std::strerror(errno));
    ::close(fd);
    return ok;
}

// ---- Temporaries ----------------------------------------------------------------------------------

namespace {

// The companions SQLite may make beside a database file.
constexpr const char* database_companions[] = {"-journal", "-wal", "-shm"};

// Takes the lock that tells other runs the temporary is in use; false when another holds it.
bool take_lock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace

temporary::temporary(std::string path, int lock_fd, bool folder) : path_(std::move(path)), lock_fd_(lock_fd), folder_(folder) {}

temporary::~temporary() {
    if (exists_) remove();
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::unique_ptr<temporary> temporary::make_folder(const target_path& target) {
    std::string path = target.temporary_template;
    if (::mkdtemp(path.data()) == nullptr) {
        std::fprintf(stderr, "almanac: cannot make a folder in %s for %s: %s\n", printable(target.folder).c_str(),
                     printable(target.final_name).c_str(), std::strerror(errno));
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = fd < 0 ? errno : 0;
    std::unique_ptr<temporary> made(new temporary(path, fd, true));
    if (fd < 0 || !take_lock(fd) || ::chmod(path.c_str(), umask_mode(0777)) != 0) {
        std::fprintf(stderr, "almanac: cannot prepare %s: %s\n", printable(path).c_str(), std::strerror(error != 0 ? error : errno));
        return nullptr;  // the folder is removed with it
    }
    return made;
}

std::unique_ptr<temporary> temporary::make_file(const target_path& target) {
    std::string path = target.temporary_template;
    const int fd = ::mkstemp(path.data());
    if (fd < 0) {
        std::fprintf(stderr, "almanac: cannot make a file in %s for %s: %s\n", printable(target.folder).c_str(),
                     printable(target.final_name).c_str(), std::strerror(errno));
        return nullptr;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    std::unique_ptr<temporary> made(new temporary(path, fd, false));
    if (!take_lock(fd) || ::fchmod(fd, umask_mode(0666)) != 0) {
        std::fprintf(stderr, "almanac: cannot prepare %s: %s\n", printable(path).c_str(), std::strerror(errno));
        return nullptr;
    }
    return made;
}

bool temporary::remove() {
    if (!exists_) return true;
    exists_ = false;
    // The lock goes first: what is removed needs no lock, and a run that ran out of descriptors
    // gets back the one that removing a folder takes.
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
    if (folder_) {
        if (::rmdir(path_.c_str()) == 0) return true;  // an empty folder takes no descriptor
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        if (error) {
            std::fprintf(stderr, "almanac: cannot remove %s: %s\n", printable(path_).c_str(), error.message().c_str());
            return false;
        }
        return true;
    }
    bool ok = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
    if (!ok) std::fprintf(stderr, "almanac: cannot remove %s: %s\n", printable(path_).c_str(), std::strerror(errno));
    for (const char* companion : database_companions) ::unlink((path_ + companion).c_str());
    return ok;
}

namespace {

// Whether `name` is one of the target's temporaries (".<name>.tmp-" and six characters), or a
// companion SQLite made beside one; `owner` is then the temporary's own name.
bool temporary_name(const std::string& name, const std::string& prefix, std::string& owner) {
    if (name.size() < prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    owner = name.substr(0, prefix.size() + 6);
    const std::string_view rest = std::string_view(name).substr(prefix.size() + 6);
    if (rest.empty()) return true;
    for (const char* companion : database_companions)
        if (rest == companion) return true;
    return false;
}

// Whether a running almanac holds the temporary of that name: it keeps it locked while it runs.
bool in_use(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace

void remove_stale_temporaries(const target_path& target) {
    const std::string prefix = temporary_prefix(target.base);
    DIR* dir = ::opendir(target.folder.c_str());
    if (dir == nullptr) return;
    // Each stale entry with the temporary it belongs to, which a database's companions share.
    std::vector<std::pair<std::string, std::string>> stale;
    while (const dirent* entry = ::readdir(dir)) {
        std::string owner;
        if (temporary_name(entry->d_name, prefix, owner) && !in_use(target.folder, owner)) stale.emplace_back(owner, entry->d_name);
    }
    ::closedir(dir);
    std::sort(stale.begin(), stale.end());
    int removed = 0;
    for (std::size_t i = 0; i < stale.size(); ++i) {
        const std::string path = target.folder + "/" + stale[i].second;
        std::error_code error;
        std::filesystem::remove_all(path, error);
        if (error) std::fprintf(stderr, "almanac: cannot remove %s: %s\n", printable(path).c_str(), error.message().c_str());
        else if (i == 0 || stale[i - 1].first != stale[i].first) ++removed;
    }
    if (removed > 0)
        warn("removed " + std::to_string(removed) + (removed == 1 ? " temporary" : " temporaries") +
             " that an interrupted earlier run left beside " + printable(target.final_name) + ".");
}

// ---- Putting a folder in place --------------------------------------------------------------------

folder_swap::~folder_swap() {
    if (earlier_lock_ >= 0) ::close(earlier_lock_);
}

void say_refused(const std::string& final_name, const std::string& why) { warn(printable(final_name) + " " + why); }

bool folder_swap::install(const target_path& target, temporary& temp, const std::string& refusal) {
    if (!refusal.empty()) {
        say_refused(target.final_name, refusal);
        return false;
    }
    if (!swap(target, temp)) return false;
    if (sync_folder(target.folder)) return true;
    undo();
    return false;
}

bool folder_swap::swap(const target_path& target, temporary& temp) {
    target_ = &target;
    temp_ = &temp;
    const std::string& final_name = target.final_name;
    struct stat st;
    if (::lstat(final_name.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            std::fprintf(stderr, "almanac: cannot look at %s: %s\n", printable(final_name).c_str(), std::strerror(errno));
            return false;
        }
        if (::rename(temp.path().c_str(), final_name.c_str()) != 0) {
            std::fprintf(stderr, "almanac: cannot rename %s to %s: %s\n", printable(temp.path()).c_str(),
                         printable(final_name).c_str(), std::strerror(errno));
            return false;
        }
        temp.gone();
        installed_ = true;
        had_earlier_ = false;
        return true;
    }
    // The earlier folder is locked before it moves to a temporary's name.
    earlier_lock_ = ::open(final_name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (earlier_lock_ < 0 || !take_lock(earlier_lock_)) {
        const bool busy = earlier_lock_ >= 0 && errno == EWOULDBLOCK;
        std::fprintf(stderr, "almanac: cannot replace %s: %s\n", printable(final_name).c_str(),
                     busy ? "another almanac is putting its output there now; try again when it is done" : std::strerror(errno));
        if (earlier_lock_ >= 0) ::close(earlier_lock_);
        earlier_lock_ = -1;
        return false;
    }
    if (::renameat2(AT_FDCWD, temp.path().c_str(), AT_FDCWD, final_name.c_str(), RENAME_EXCHANGE) == 0) {
        // The temporary's name now holds the earlier folder.
        installed_ = had_earlier_ = true;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        std::fprintf(stderr, "almanac: cannot swap %s with %s: %s\n", printable(temp.path()).c_str(),
                     printable(final_name).c_str(), std::strerror(errno));
        return false;
    }
    // A file system without an atomic swap: the earlier folder is moved aside first (onto an empty
    // folder of a fresh name), so for a moment the final name is missing, but it never holds a
    // mixture of old and new files.
    std::string aside = target.temporary_template;
    if (::mkdtemp(aside.data()) == nullptr) {
        std::fprintf(stderr, "almanac: cannot make a folder in %s: %s\n", printable(target.folder).c_str(), std::strerror(errno));
        return false;
    }
    if (::rename(final_name.c_str(), aside.c_str()) != 0) {
        std::fprintf(stderr, "almanac: cannot move %s aside: %s\n", printable(final_name).c_str(), std::strerror(errno));
        ::rmdir(aside.c_str());
        return false;
    }
    if (::rename(temp.path().c_str(), final_name.c_str()) != 0) {
        std::fprintf(stderr, "almanac: cannot rename %s to %s: %s\n", printable(temp.path()).c_str(),
                     printable(final_name).c_str(), std::strerror(errno));
        ::rename(aside.c_str(), final_name.c_str());
        return false;
    }
    // Undone by two renames, as it was done.
    moved_from_ = temp.path();
    temp.renamed(aside);
    installed_ = had_earlier_ = true;
    return true;
}

void folder_swap::undo() {
    if (!installed_) return;
    installed_ = false;
    const std::string& final_name = target_->final_name;
    if (!had_earlier_) {
        // The new folder goes back under its temporary name, to be removed with it.
        if (::rename(final_name.c_str(), temp_->path().c_str()) != 0) {
            std::fprintf(stderr, "almanac: cannot take %s back: %s\n", printable(final_name).c_str(), std::strerror(errno));
            return;
        }
        temp_->renamed(temp_->path());
        return;
    }
    bool back = false;
    if (moved_from_.empty()) {
        back = ::renameat2(AT_FDCWD, temp_->path().c_str(), AT_FDCWD, final_name.c_str(), RENAME_EXCHANGE) == 0;
    } else if (::rename(final_name.c_str(), moved_from_.c_str()) == 0) {
        back = ::rename(temp_->path().c_str(), final_name.c_str()) == 0;
        // The new folder stands at its first name again, which is what is then removed.
        if (back) temp_->renamed(moved_from_);
    }
    if (!back)
        std::fprintf(stderr, "almanac: cannot put the earlier %s back: %s\n", printable(final_name).c_str(), std::strerror(errno));
    ::close(earlier_lock_);
    earlier_lock_ = -1;
}

void folder_swap::commit() {
    if (!installed_ || !had_earlier_) return;
    installed_ = false;
    temp_->remove();
    ::close(earlier_lock_);
    earlier_lock_ = -1;
}

// ---- What may be replaced -------------------------------------------------------------------------

namespace {

// The first entry below `folder` (its path below `top`) that `ours` does not accept; "" when all
// are accepted. A symbolic link or anything but a file or a folder is never accepted.
std::string first_foreign(const std::string& folder, const std::string& below,
                          const std::function<bool(const std::string& entry, bool folder)>& ours) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return below.empty() ? "." : below;
    std::vector<std::string> folders;
    std::string foreign;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string relative = below.empty() ? std::string(name) : below + "/" + std::string(name);
        struct stat st;
        const bool found = ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0;
        const bool is_folder = found && S_ISDIR(st.st_mode);
        if (!found || !(is_folder || S_ISREG(st.st_mode)) || !ours(relative, is_folder)) {
            foreign = relative;
            break;
        }
        if (is_folder) folders.push_back(relative);
    }
    ::closedir(dir);
    if (!foreign.empty()) return foreign;
    for (const std::string& f : folders) {
        const std::string deeper = first_foreign(folder + "/" + f.substr(below.empty() ? 0 : below.size() + 1), f, ours);
        if (!deeper.empty()) return deeper;
    }
    return "";
}

}  // namespace

std::string folder_refusal(const std::string& path, const std::function<bool(const std::string& entry, bool folder)>& ours,
                           const char* kind) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return "";
        return std::string("cannot be looked at: ") + std::strerror(errno);
    }
    if (S_ISLNK(st.st_mode)) return "is a symbolic link; name the folder itself or choose another";
    if (!S_ISDIR(st.st_mode)) return "is not a folder; choose another folder";
    const std::string foreign = first_foreign(path, "", ours);
    if (foreign.empty()) return "";
    return std::string("holds files that are not ") + kind + " (" + printable(foreign) + "); choose another folder or empty it";
}

}  // namespace almanac
