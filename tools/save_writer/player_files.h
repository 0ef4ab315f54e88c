// The eight player statistics files: pitchers.nal, pitchers.nnl, pitchers.oal, pitchers.onl and
// batters.nal, batters.nnl, batters.oal, batters.onl (n this season, o last season; al, nl the
// league). Each is a header whose content nobody reads (25, 18, 24 or 17 bytes), then records
// back to back: 160 bytes a pitcher, 320 bytes a batter, each a stats part and a qualities part
// that both begin with the player's id. Every field, the ones no program shows included, has a
// member here and is written at its record offset.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "savefile/layouts.h"
#include "tools/save_writer/bytes.h"

namespace save_writer {

// A pitcher record: the stats part at offsets 0-43, the qualities part at 44-159.
struct pitcher_record {
    // Stats part.
    std::int16_t id = 0;  // offset 0
    float ratio = 0;      // 2
    float era = 0;        // 6
    std::int16_t wins = 0, losses = 0, games = 0, starts = 0, complete_games = 0, shutouts = 0,
                 saves = 0;  // 10 to 22
    float innings = 0;       // 24
    std::int16_t hits = 0, runs = 0, earned_runs = 0, home_runs = 0, hit_batsmen = 0, walks = 0,
                 strikeouts = 0, wild_pitches = 0;  // 28 to 42
    // Qualities part.
    std::int16_t quals_id = 0;  // 44
    // 80 bytes at 46: the characters, then NUL bytes to the end of the field. A name of 80
    // characters or more fills the field with no NUL; embedded NULs are written as they are, so
    // the bytes behind the terminating NUL can be set too.
    std::string player_name;
    std::uint16_t unshown_126 = 0;
    std::uint16_t unshown_128 = 0;
    std::uint32_t unshown_130 = 0;
    std::uint16_t unshown_134 = 0;
    std::uint16_t unshown_136 = 0;
    std::int16_t fastball = 0, curveball = 0, slider = 0, trick = 0, changeup = 0;  // 138 to 146
    std::array<std::uint16_t, 4> unshown_148{};
    float unshown_156 = 0;
};

// A batter record: the stats part at offsets 0-163, the qualities part at 164-319.
struct batter_record {
    // Stats part.
    std::int16_t id = 0;  // offset 0
    float average = 0;    // 2
    float slugging = 0;   // 6
    std::int16_t games = 0;                  // 10
    std::array<std::int16_t, 11> games_at{};  // 12, by position number 0-10
    std::int16_t at_bats = 0, runs = 0, hits = 0, doubles = 0, triples = 0, home_runs = 0, rbi = 0,
                 sacrifice_hits = 0, sacrifice_flies = 0, hit_by_pitch = 0, walks = 0, strikeouts = 0,
                 stolen_bases = 0, caught_stealing = 0;  // 34 to 60
    std::uint16_t unshown_62 = 0;
    std::array<std::int16_t, 10> errors_at{};  // 64, by position number 0-9
    std::array<float, 10> position_reals{};    // 84
    std::array<std::uint8_t, 40> unloaded_124{};
    // Qualities part.
    std::int16_t quals_id = 0;  // 164
    std::string player_name;    // 80 bytes at 166, written as for pitchers
    std::uint16_t unshown_246 = 0;
    std::uint32_t unshown_248 = 0;
    std::uint16_t unshown_252 = 0;
    std::array<std::uint16_t, 12> unshown_254{};
    // 278: pitcher, catcher, first, second, third, short, left, center, right.
    std::array<std::int16_t, 9> fielding_grade{};
    std::array<float, 6> unshown_296{};
};

// A record whose two parts carry the same id, with a name; everything else zero.
pitcher_record make_pitcher(std::int16_t id, const std::string& name);
batter_record make_batter(std::int16_t id, const std::string& name);

byte_image pitcher_image(const pitcher_record& p);  // 160 bytes
byte_image batter_image(const batter_record& b);    // 320 bytes

// "pitchers.nal", "batters.onl", ...
std::string pitcher_file_name(season s, league l);
std::string batter_file_name(season s, league l);
// 25 this season, 18 last season.
std::size_t pitcher_header_size(season s);
// 24 this season, 17 last season.
std::size_t batter_header_size(season s);

// A whole file: a header of the season's size filled with `header_fill`, then the records.
byte_image pitcher_file(season s, const std::vector<pitcher_record>& records, std::uint8_t header_fill = 0);
byte_image batter_file(season s, const std::vector<batter_record>& records, std::uint8_t header_fill = 0);

}  // namespace save_writer
