/*
 * Puts a finished byte image on disk in one binary write.
 */
#include "tools/savefile/bytes.h"

#include <cstdio>

namespace savefile {

bool write_file(const std::string& path, const byte_image& image) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool all = std::fwrite(image.bytes().data(), 1, image.size(), f) == image.size();
    // fclose runs first, so a short write still closes the file and a failed flush returns false.
    return std::fclose(f) == 0 && all;
}

}  // namespace savefile
