#include "tests/support/save_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace test_support {

save_dir::save_dir(const std::string& save_folder) {
    std::string pattern = (std::filesystem::temp_directory_path() / "viewers-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary directory";
    root_ = pattern;
    save_ = root_ + "/" + save_folder;
    std::filesystem::create_directory(save_);
}

save_dir::~save_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string save_dir::path(const std::string& file_name) const { return save_ + "/" + file_name; }

void save_dir::write(const std::string& file_name, const savefile::byte_image& image) const {
    ASSERT_TRUE(savefile::write_file(path(file_name), image)) << "cannot write " << path(file_name);
}

void save_dir::remove(const std::string& file_name) const { std::filesystem::remove(path(file_name)); }

}  // namespace test_support
