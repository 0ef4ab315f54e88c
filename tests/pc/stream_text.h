// What the file tests of pc/ read back: the rest of a stream as text, and a file image of a text.
#pragma once

#include <cstdio>
#include <string>

#include "tools/save_writer/bytes.h"

namespace pc_test {

// Everything left in the stream from where it stands, then closed; "(missing)" for no stream. Read
// in small pieces, so that reads cross stdio's buffer many times on long files.
inline std::string rest_of(std::FILE* f) {
    if (f == nullptr) return "(missing)";
    std::string out;
    char buffer[7];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return out;
}

inline save_writer::byte_image bytes_of(const std::string& text) {
    save_writer::byte_image image;
    image.text(0, text.size(), text);
    return image;
}

}  // namespace pc_test
