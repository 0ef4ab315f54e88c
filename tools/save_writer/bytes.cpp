/*
 * Replaces a host file with a block of bytes, the image overload passing through the pointer one.
 */
#include "tools/save_writer/bytes.h"

#include <cstdio>

namespace save_writer {

bool write_file(const std::string& path, const byte_image& image) {
    return write_file(path, image.bytes().data(), image.size());
}

bool write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool all = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose comes first, so a short write still closes the file.
    return std::fclose(f) == 0 && all;
}

}  // namespace save_writer
