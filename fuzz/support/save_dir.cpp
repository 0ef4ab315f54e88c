#include "fuzz/support/save_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzz_support {

namespace {

// Kept in a plain array, so that it is still there when the exit handler removes the directory.
char root[512];

void remove_root() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string in_basesave(const std::string& name) { return std::string(save_root()) + "/basesave/" + name; }

}  // namespace

const char* save_root() {
    if (root[0] == '\0') {
        const std::string pattern = (std::filesystem::temp_directory_path() / "viewers-fuzz-XXXXXX").string();
        if (pattern.size() >= sizeof root) std::abort();
        std::snprintf(root, sizeof root, "%s", pattern.c_str());
        if (::mkdtemp(root) == nullptr) std::abort();
        std::atexit(remove_root);
        if (::mkdir((std::string(root) + "/basesave").c_str(), 0700) != 0) std::abort();
    }
    return root;
}

void write_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(in_basesave(name).c_str(), "wb");
    if (f == nullptr) std::abort();
    const bool all = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !all) std::abort();
}

void remove_file(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(in_basesave(name), ignored);
}

}  // namespace fuzz_support
