// How a fuzz input becomes a save folder for almanac: for each of the 25 save files in turn, a
// two-byte little-endian length (0xFFFF: the file is missing) and then that many bytes of it; a
// file the input runs out of is cut where the input ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/script.h"

namespace almanac_fuzz {

inline constexpr const char* files[] = {
    "al_teams.sav", "nl_teams.sav", "boxscore",    "batters.nal", "batters.nnl", "batters.oal", "batters.onl",
    "pitchers.nal", "pitchers.nnl", "pitchers.oal", "pitchers.onl", "al_east.rec", "al_west.rec", "nl_east.rec",
    "nl_west.rec",  "al_east.spc",  "al_west.spc",  "nl_east.spc", "nl_west.spc", "al.ply",      "nl.ply",
    "al_play.rec",  "nl_play.rec",  "worldser.ies", "ws.rec",
};
inline constexpr std::size_t file_count = sizeof files / sizeof files[0];
inline constexpr unsigned missing = 0xFFFF;

// The save folder of an input, in the scripted PC's memory files.
inline void put_files(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    for (const char* name : almanac_fuzz::files) {
        if (at + 2 > size) break;
        const unsigned length = data[at] | static_cast<unsigned>(data[at + 1]) << 8;
        at += 2;
        if (length == almanac_fuzz::missing) continue;
        const std::size_t take = length < size - at ? length : size - at;
        std::string path = "basesave/";
        path += name;
        pc::script::put_file(path, data + at, take);
        at += take;
    }
}

}  // namespace almanac_fuzz
