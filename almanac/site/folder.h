// The folder the website is written into: a temporary folder beside the one named, filled page by
// page, made durable with one sync of its file system, and put in place of the named folder only
// when it is complete. An earlier website there is replaced as a whole (atomically where the file
// system can swap two folders) and kept until the run commits; a folder that holds anything else,
// at any depth, is refused and left alone. A failed or interrupted run leaves nothing behind but
// what was there before.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "almanac/site/site.h"
#include "almanac/target.h"

namespace almanac::site {

class site_folder final : public site_sink {
public:
    // nullptr, reported on standard error, when the temporary folder cannot be made.
    static std::unique_ptr<site_folder> make(const std::string& dir);
    ~site_folder();
    site_folder(const site_folder&) = delete;
    site_folder& operator=(const site_folder&) = delete;

    // A folder and a file of the site, by their path inside it ("games", "games/12.html"). False
    // on a failure, which they have reported on standard error.
    bool folder(const char* relative) override;
    bool file(const std::string& relative, std::string_view bytes) override;
    // Everything has been written: the site whole and durable under its temporary name. False
    // after a failure (reported) or when a quit signal came meanwhile.
    bool complete();
    // The steps of putting it in place, as an output's (almanac/table.h).
    bool install();
    void undo();
    bool commit();
    // Removes the temporary folder; the final name is untouched.
    void abandon();
    // All the steps, for a site on its own; abandoned when one fails.
    bool finish() {
        if (!complete() || !install()) {
            abandon();
            return false;
        }
        return commit();
    }

    std::int64_t bytes_written() const { return bytes_.load(); }

private:
    site_folder(target_path target, std::unique_ptr<temporary> temp);
    target_path target_;
    std::unique_ptr<temporary> temp_;
    folder_swap swap_;
    bool installed_ = false;
    bool committed_ = false;
    std::atomic<std::int64_t> bytes_{0};  // files may be written from several threads
};

// Why what is at `dir` may not be replaced by a website, or "" when it may: missing, an empty
// folder, or an earlier website that holds nothing but the files and folders almanac writes.
std::string folder_refusal(const std::string& dir);

}  // namespace almanac::site
