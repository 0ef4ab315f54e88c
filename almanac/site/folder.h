// The folder the website is written into: a temporary folder beside the one named, filled page by
// page, made durable with one sync of its file system, and put in place of the named folder only
// when it is complete. An earlier website there is replaced as a whole (atomically where the file
// system can swap two folders); a folder that holds anything else is refused and left alone. A
// failed or interrupted run leaves nothing behind but what was there before.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "almanac/output.h"
#include "almanac/site/site.h"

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
    // Everything has been written: the site in place under its final name.
    bool finish();
    // Removes the temporary folder; the final name is untouched.
    void abandon();

    std::int64_t bytes_written() const { return bytes_; }

private:
    site_folder(target_path target, std::string temporary);
    target_path target_;
    std::string temporary_;
    bool temporary_exists_ = true;
    std::int64_t bytes_ = 0;
};

// The name of the file every site holds at its top, which tells an earlier website from any other
// folder.
inline constexpr const char* site_marker = ".almanac-site";

}  // namespace almanac::site
