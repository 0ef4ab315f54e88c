// The league team files al_teams.sav and nl_teams.sav: a 32-byte header whose byte 30 is the
// league's team count, then one 148-byte record per team (name in 46 bytes, batter ids at
// 46 + 2k for slots 1-14, pitcher ids at 96 + 2k for slots 1-10).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "savefile/layouts.h"
#include "tools/save_writer/bytes.h"

namespace save_writer {

struct team {
    std::string name;
    std::array<std::int16_t, roster_batter_slots> batter_ids{};   // slots 1-14
    std::array<std::int16_t, roster_pitcher_slots> pitcher_ids{};  // slots 1-10
};

// One 148-byte team record.
byte_image team_record(const team& t);
// A whole team file: the header with `count_byte` at byte 30, then the records as given.
byte_image team_file(const std::vector<team>& teams, unsigned count_byte);

}  // namespace save_writer
