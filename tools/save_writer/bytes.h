// Building save files: a file as a byte image, grown as fields are set, and the records in it built
// on the programs' own record layouts (savefile/layouts.h), one layout object at a time. The tests
// that hold the layouts to hand-written byte images of each kind of record check the layouts
// themselves; everything built here then follows them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "savefile/catalogue.h"

namespace save_writer {

// The seasons and leagues of the statistics files, as the catalogue names them.
using savefile::league;
using savefile::season;

// Text in a field of `width` bytes of a record: as many characters as fit, then NUL bytes to the
// end. A text of `width` characters or more fills the field with no NUL at all; embedded NULs are
// written as they are, so the bytes behind a terminating NUL can be set too.
inline void put_text(char* field, std::size_t width, std::string_view value) {
    std::memset(field, 0, width);
    std::memcpy(field, value.data(), value.size() < width ? value.size() : width);
}

class byte_image {
public:
    explicit byte_image(std::size_t size = 0) : bytes_(size, 0) {}

    void u8(std::size_t offset, unsigned value) { at(offset, 1)[0] = static_cast<std::uint8_t>(value); }
    void u16(std::size_t offset, unsigned value) {
        std::uint8_t* p = at(offset, 2);
        p[0] = static_cast<std::uint8_t>(value & 0xFF);
        p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
    void i16(std::size_t offset, int value) { u16(offset, static_cast<unsigned>(value) & 0xFFFF); }
    void u32(std::size_t offset, std::uint32_t value) {
        u16(offset, value & 0xFFFF);
        u16(offset + 2, value >> 16);
    }
    void f32(std::size_t offset, float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(offset, bits);
    }
    // Text in a field of `width` bytes: as many characters as fit, then NUL bytes to the end.
    // A text of `width` characters or more fills the field with no NUL at all.
    void text(std::size_t offset, std::size_t width, std::string_view value) {
        std::uint8_t* p = at(offset, width);
        std::memset(p, 0, width);
        std::memcpy(p, value.data(), value.size() < width ? value.size() : width);
    }
    // Raw bytes at an offset.
    void raw(std::size_t offset, const std::vector<std::uint8_t>& value) {
        if (!value.empty()) std::memcpy(at(offset, value.size()), value.data(), value.size());
    }
    void append(const byte_image& other) { bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end()); }
    void resize(std::size_t size) { bytes_.resize(size, 0); }
    // Drops the bytes from `size` on (nothing when the image is no longer).
    void truncate(std::size_t size) {
        if (size < bytes_.size()) bytes_.erase(bytes_.begin() + static_cast<std::ptrdiff_t>(size), bytes_.end());
    }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    // Grows the image as needed, so a field can be set before the image has reached it.
    std::uint8_t* at(std::size_t offset, std::size_t width) {
        if (offset + width > bytes_.size()) bytes_.resize(offset + width, 0);
        return bytes_.data() + offset;
    }
    std::vector<std::uint8_t> bytes_;
};

// The bytes of a record as its layout holds them.
template <typename Layout>
byte_image image_of(const Layout& layout) {
    static_assert(std::is_trivially_copyable_v<Layout>);
    byte_image image(sizeof layout);
    image.raw(0, std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&layout),
                                           reinterpret_cast<const std::uint8_t*>(&layout) + sizeof layout));
    return image;
}

// Writes the bytes to a host file, replacing it; returns false when it cannot.
bool write_file(const std::string& path, const byte_image& image);
bool write_file(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace save_writer
