// A throw-away directory with a basesave/ folder in it, for tests that read save files. The
// scripted PC resolves DOS paths against it; it is removed with everything in it at the end.
#pragma once

#include <string>

#include "tools/savefile/bytes.h"

namespace test_support {

class save_dir {
public:
    // `save_folder` is the name the basesave folder gets on disk ("BASESAVE" for a directory
    // copied from a DOS machine).
    explicit save_dir(const std::string& save_folder = "basesave");
    ~save_dir();
    save_dir(const save_dir&) = delete;
    save_dir& operator=(const save_dir&) = delete;

    const std::string& root() const { return root_; }
    // The host path of a file inside the basesave folder.
    std::string path(const std::string& file_name) const;
    // Writes a file into the basesave folder; fails the test when it cannot.
    void write(const std::string& file_name, const savefile::byte_image& image) const;
    void remove(const std::string& file_name) const;

private:
    std::string root_;
    std::string save_;
};

}  // namespace test_support
