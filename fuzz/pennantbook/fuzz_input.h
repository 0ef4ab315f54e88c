// How a fuzz input becomes a save directory for pennantbook: sixteen control bytes, one per file
// (both team files, then the fourteen records files in load order), then the files' bytes one
// after the other. A control byte of 0xFF leaves its file out; one with the high bit set cuts
// the file to (byte & 0x7F) / 128 of its length; any other value gives the whole file. Bytes the
// input runs out of are zero.
#pragma once

#include <cstddef>

namespace pennantbook_fuzz {

struct file_slot {
    const char* name;
    std::size_t size;  // the bytes the program reads of the file
};

inline constexpr file_slot files[] = {
    {"al_teams.sav", 32 + 14 * 148}, {"nl_teams.sav", 32 + 14 * 148}, {"al_east.rec", 22 + 7 * 3},
    {"al_west.rec", 22 + 7 * 3},     {"nl_east.rec", 22 + 7 * 3},     {"nl_west.rec", 22 + 7 * 3},
    {"al_east.spc", 57},             {"al_west.spc", 57},             {"nl_east.spc", 57},
    {"nl_west.spc", 57},             {"al.ply", 45},                  {"nl.ply", 45},
    {"al_play.rec", 20 + 2 * 3},     {"nl_play.rec", 20 + 2 * 3},     {"worldser.ies", 54},
    {"ws.rec", 22 + 2 * 4},
};

inline constexpr std::size_t file_count = sizeof files / sizeof files[0];
inline constexpr unsigned char file_missing = 0xFF;
inline constexpr unsigned char file_cut = 0x80;

inline std::size_t file_length(std::size_t slot, unsigned char control) {
    if ((control & file_cut) == 0) return files[slot].size;
    return files[slot].size * (control & 0x7F) / 128;
}

}  // namespace pennantbook_fuzz
