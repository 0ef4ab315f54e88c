#include "bench/support/save_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bench_support {

save_dir::save_dir(layout l) {
    std::string pattern = (std::filesystem::temp_directory_path() / "viewers-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    if (l == layout::with_basesave && !std::filesystem::create_directory(root_ + "/basesave")) std::abort();
}

save_dir::~save_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string save_dir::path(const std::string& file_name) const { return root_ + "/basesave/" + file_name; }

void save_dir::write(const std::string& file_name, const savefile::byte_image& image) const {
    if (!savefile::write_file(path(file_name), image)) std::abort();
}

}  // namespace bench_support
