// How a fuzz input becomes a save directory and a key script for rostercard: ten little-endian
// 16-bit lengths (0xFFFF: the file is missing), the league (even: AL, odd: NL) and the team, the ten files one after the
// other (each cut short where the input ends), then any further bytes as extra scan codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rostercard_fuzz {

inline constexpr int file_count = 10;
inline constexpr const char* file_names[file_count] = {
    "al_teams.sav", "nl_teams.sav", "pitchers.nal", "pitchers.nnl", "pitchers.oal",
    "pitchers.onl", "batters.nal",  "batters.nnl",  "batters.oal",  "batters.onl",
};
inline constexpr std::uint16_t missing = 0xFFFF;
inline constexpr std::size_t header_size = 2 * file_count + 2;
inline constexpr std::size_t max_extra_keys = 64;

struct input {
    std::optional<std::vector<std::uint8_t>> files[file_count];
    std::uint8_t league = 0;
    std::uint8_t team = 0;
    std::vector<std::uint8_t> extra_keys;
};

inline input parse(const std::uint8_t* data, std::size_t size) {
    input in;
    std::uint16_t lengths[file_count] = {};
    for (int i = 0; i < file_count; ++i) {
        const std::size_t at = 2 * static_cast<std::size_t>(i);
        lengths[i] = at + 1 < size ? static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8)) : 0;
    }
    if (size > 2 * file_count) in.league = data[2 * file_count];
    if (size > 2 * file_count + 1) in.team = data[2 * file_count + 1];
    std::size_t at = header_size < size ? header_size : size;
    for (int i = 0; i < file_count; ++i) {
        if (lengths[i] == missing) continue;
        const std::size_t take = lengths[i] < size - at ? lengths[i] : size - at;
        in.files[i] = std::vector<std::uint8_t>(data + at, data + at + take);
        at += take;
    }
    for (; at < size && in.extra_keys.size() < max_extra_keys; ++at) in.extra_keys.push_back(data[at]);
    return in;
}

inline std::vector<std::uint8_t> compose(const input& in) {
    std::vector<std::uint8_t> out;
    for (const auto& file : in.files) {
        const std::size_t length = file ? (file->size() < missing ? file->size() : missing - 1) : missing;
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
    }
    out.push_back(in.league);
    out.push_back(in.team);
    for (const auto& file : in.files)
        if (file) out.insert(out.end(), file->begin(), file->begin() + static_cast<std::ptrdiff_t>(file->size() < missing ? file->size() : missing - 1));
    out.insert(out.end(), in.extra_keys.begin(), in.extra_keys.end());
    return out;
}

}  // namespace rostercard_fuzz
