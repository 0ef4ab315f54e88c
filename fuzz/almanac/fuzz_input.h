// How a fuzz input becomes a save folder for almanac: for each of the 25 save files in turn, a
// two-byte little-endian length (0xFFFF: the file is missing) and then that many bytes of it; a
// file the input runs out of is cut where the input ends.
#pragma once

#include <cstddef>

namespace almanac_fuzz {

inline constexpr const char* files[] = {
    "al_teams.sav", "nl_teams.sav", "boxscore",    "batters.nal", "batters.nnl", "batters.oal", "batters.onl",
    "pitchers.nal", "pitchers.nnl", "pitchers.oal", "pitchers.onl", "al_east.rec", "al_west.rec", "nl_east.rec",
    "nl_west.rec",  "al_east.spc",  "al_west.spc",  "nl_east.spc", "nl_west.spc", "al.ply",      "nl.ply",
    "al_play.rec",  "nl_play.rec",  "worldser.ies", "ws.rec",
};
inline constexpr std::size_t file_count = sizeof files / sizeof files[0];
inline constexpr unsigned missing = 0xFFFF;

}  // namespace almanac_fuzz
