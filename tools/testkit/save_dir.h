// A throw-away save directory for the tests and benchmarks: a fresh temporary directory, with the
// save folder (basesave/, or another name such as BASESAVE) in it unless it is made bare. Files
// are written into and removed from the save folder; the directory goes with everything in it
// when the object does. What cannot be made or written is reported through the failure handler
// the user gives: the tests record a test failure, benchmarks abort, as a run on files that are
// not there measures and proves nothing. (The fuzz targets keep their files in memory instead.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/save_writer/bytes.h"

namespace testkit {

// Told what went wrong, in a sentence. It may return (the directory then goes on as best it can)
// or end the process.
using failure_handler = void (*)(const std::string& what);

// The handler of benchmarks: the message on stderr, then abort().
[[noreturn]] void abort_on_failure(const std::string& what);

class save_dir {
public:
    enum class layout { with_save_folder, bare };

    // `kind` names the directory ("viewers-<kind>-XXXXXX" in the temporary folder); `save_folder`
    // is the name of the save folder in it, made at once unless the layout is bare (a tool under
    // test may make it itself).
    save_dir(failure_handler on_failure, const std::string& kind, const std::string& save_folder = "basesave",
             layout l = layout::with_save_folder);
    ~save_dir();
    save_dir(const save_dir&) = delete;
    save_dir& operator=(const save_dir&) = delete;

    const std::string& root() const { return root_; }
    // The host path of a file inside the save folder.
    std::string path(const std::string& file_name) const;
    // Writes a file into the save folder, replacing any file of that name.
    void write(const std::string& file_name, const save_writer::byte_image& image) const;
    void write(const std::string& file_name, const std::uint8_t* data, std::size_t size) const;
    // Removes a file from the save folder if it is there.
    void remove(const std::string& file_name) const;

private:
    failure_handler on_failure_;
    bool made_ = false;
    std::string root_;
    std::string save_;
};

}  // namespace testkit
