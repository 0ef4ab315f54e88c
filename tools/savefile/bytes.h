// Building save files byte by byte, at the offsets of their layouts. The writer sets every field
// at its file offset itself instead of sharing the programs' record types, so a test built on it
// checks the readers' layouts against an independent statement of them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace savefile {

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

// Writes the bytes to a host file, replacing it; returns false when it cannot.
bool write_file(const std::string& path, const byte_image& image);
bool write_file(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace savefile
