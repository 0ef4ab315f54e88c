// Where an output goes and how it gets there: its final name and the temporary name beside it that
// it is written under, a temporary this run owns (locked for as long as the run holds it, so that
// another run can tell a temporary in use from one an interrupted run left), the clean-up of the
// ones left, and the two steps of putting a complete folder in place of an earlier one: installed,
// with the earlier one kept, then the earlier one removed, or put back should another output of
// the run fail to go in place.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace almanac {

// A final name and the temporary name it is written under first, in the same folder, so that the
// last step is a rename within one file system.
struct target_path {
    std::string final_name;          // as given, without trailing slashes
    std::string folder;              // the folder that holds it ("." for a bare name)
    std::string base;                // the final name's last component
    std::string temporary_template;  // "<folder>/.<name>.tmp-XXXXXX", for mkstemp and mkdtemp
};

// False, reported on standard error, when `path` names no file or folder one could write ("",
// "/"). A last component "." or ".." is resolved first, so the temporary name is a sibling.
bool plan_target(const std::string& path, target_path& target);

// `full` (0666 for a file, 0777 for a folder) as the process's umask leaves it: what an ordinary
// open or mkdir would have given, where mkstemp and mkdtemp give 0600 and 0700.
unsigned umask_mode(unsigned full);

// Makes the entries of `folder` (a rename into it, new files) durable. False on a failure, which
// it has reported on standard error.
bool sync_folder(const std::string& folder);

// A temporary folder or file beside a target, made by this run and locked by it until it is
// removed or released. What it holds is the caller's.
class temporary {
public:
    // nullptr, reported on standard error, when it cannot be made. A folder gets the permissions an
    // ordinary mkdir would give it, a file those of an ordinary open.
    static std::unique_ptr<temporary> make_folder(const target_path& target);
    static std::unique_ptr<temporary> make_file(const target_path& target);
    ~temporary();  // removes what is still there
    temporary(const temporary&) = delete;
    temporary& operator=(const temporary&) = delete;

    const std::string& path() const { return path_; }
    bool exists() const { return exists_; }
    // It stands under `path` (a swap put the earlier output there, or it was taken back there):
    // what remove() takes.
    void renamed(const std::string& path) {
        path_ = path;
        exists_ = true;
    }
    // Gone from the folder under its name (it was renamed into place).
    void gone() { exists_ = false; }
    // Removes it, with everything in it; false after a failure, which it has reported.
    bool remove();

private:
    temporary(std::string path, int lock_fd, bool folder);
    std::string path_;
    int lock_fd_;
    bool folder_;
    bool exists_ = true;
};

// Removes the temporaries beside `target` that an earlier run left when it was interrupted (or
// killed) before it could remove them itself: the ones of its name that no running almanac holds.
// One line on standard error says how many it removed, if any.
void remove_stale_temporaries(const target_path& target);

// A complete folder put in place of a target's final name.
class folder_swap {
public:
    folder_swap() = default;
    ~folder_swap();
    folder_swap(const folder_swap&) = delete;
    folder_swap& operator=(const folder_swap&) = delete;

    // The folder `temp` in place of the final name, unless `refusal` says why what is there may
    // not be replaced (said in one line): renamed there when the name is free, else swapped with
    // the folder there (atomically where the file system can), which then stands under the
    // temporary's name, locked as the temporary was, so that no other run takes it for one left
    // behind. The folder that holds the name is synced. False after a refusal or a failure, which
    // it has reported; the name then holds what it held.
    bool install(const target_path& target, temporary& temp, const std::string& refusal);
    // Puts the earlier folder back under the final name, and the new one back at its temporary.
    void undo();
    // Removes the earlier folder.
    void commit();

private:
    bool swap(const target_path& target, temporary& temp);

    const target_path* target_ = nullptr;
    temporary* temp_ = nullptr;
    bool installed_ = false;
    bool had_earlier_ = false;
    int earlier_lock_ = -1;   // the earlier folder's descriptor, holding its lock
    std::string moved_from_;  // where the new folder stood, when the swap took two renames
};

// The one line that says why the output at `final_name` is refused: "<name> <why>".
void say_refused(const std::string& final_name, const std::string& why);

// Why the folder at `path` may not be replaced by an output that only replaces its own kind, or ""
// when it may: it is missing, or a folder whose every entry, at every depth, `ours` accepts (given
// its path below the folder, "games/12.html", and whether it is a folder). `kind` names what it
// must be ("an earlier export"), for the reason.
std::string folder_refusal(const std::string& path, const std::function<bool(const std::string& entry, bool folder)>& ours,
                           const char* kind);

}  // namespace almanac
