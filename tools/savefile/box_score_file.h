// The box score file basesave\boxscore: a plain run of 2110-byte records, one per game, earliest
// game first, with no header. Each record holds both teams (index 0 away, 1 home): the counts of
// listed pitchers and batters, the team names, a 560-byte batting block and a 420-byte pitching
// block per team, the runs of innings 0-49 (pair 0 unused), and the totals of runs, hits and
// errors. Every byte of the record has a field here, the unread ones too, so fixtures can set
// what a damaged file might hold.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/savefile/bytes.h"

namespace savefile {

inline constexpr std::size_t box_score_record_size = 2110;
inline constexpr std::size_t batting_block_size = 560;
inline constexpr std::size_t pitching_block_size = 420;
inline constexpr std::size_t box_batter_slots = 14;
inline constexpr std::size_t box_pitcher_slots = 10;
inline constexpr std::size_t box_name_width = 30;   // batter and pitcher names
inline constexpr std::size_t box_team_width = 20;   // team names
inline constexpr std::size_t box_inning_slots = 50; // innings 0-49

// Where each field starts: in the record, and inside a team's batting and pitching blocks.
namespace box_offset {
inline constexpr std::size_t pitcher_count = 0;
inline constexpr std::size_t batter_count = 2;
inline constexpr std::size_t team_name = 4;      // + 20 * side
inline constexpr std::size_t batting = 44;       // + 560 * side
inline constexpr std::size_t pitching = 1164;    // + 420 * side
inline constexpr std::size_t innings = 2004;     // + 2 * inning + side
inline constexpr std::size_t runs = 2104;
inline constexpr std::size_t hits = 2106;
inline constexpr std::size_t errors = 2108;

// In a batting block.
inline constexpr std::size_t bat_name = 0;       // + 30 * line
inline constexpr std::size_t bat_unread = 420;
inline constexpr std::size_t bat_ab = 434;
inline constexpr std::size_t bat_r = 448;
inline constexpr std::size_t bat_h = 462;
inline constexpr std::size_t bat_rbi = 476;
inline constexpr std::size_t bat_doubles = 490;
inline constexpr std::size_t bat_triples = 504;
inline constexpr std::size_t bat_hr = 518;
inline constexpr std::size_t bat_sb = 532;
inline constexpr std::size_t bat_e = 546;

// In a pitching block.
inline constexpr std::size_t pit_name = 0;       // + 30 * line
inline constexpr std::size_t pit_win = 300;
inline constexpr std::size_t pit_loss = 310;
inline constexpr std::size_t pit_save = 320;
inline constexpr std::size_t pit_ip = 330;       // + 4 * line, 32-bit float
inline constexpr std::size_t pit_h = 370;
inline constexpr std::size_t pit_r = 380;
inline constexpr std::size_t pit_er = 390;
inline constexpr std::size_t pit_bb = 400;
inline constexpr std::size_t pit_so = 410;
}  // namespace box_offset

using batter_bytes = std::array<std::uint8_t, box_batter_slots>;
using pitcher_bytes = std::array<std::uint8_t, box_pitcher_slots>;

// One team's batting: names (a name of 30 characters or more fills its field with no NUL), the
// 14 bytes no reader looks at, and the figures in stored order.
struct batting_lines {
    std::array<std::string, box_batter_slots> name;
    batter_bytes unread{};
    batter_bytes ab{}, r{}, h{}, rbi{}, doubles{}, triples{}, hr{}, sb{}, e{};
};

// One team's pitching, in stored order (hits before runs).
struct pitching_lines {
    std::array<std::string, box_pitcher_slots> name;
    pitcher_bytes win{}, loss{}, save{};
    std::array<float, box_pitcher_slots> ip{};
    pitcher_bytes h{}, r{}, er{}, bb{}, so{};
};

// One game. Every pair is {away, home}; innings[n] is inning n (1-49), innings[0] unused.
struct box_score {
    std::array<std::uint8_t, 2> pitcher_count{};
    std::array<std::uint8_t, 2> batter_count{};
    std::array<std::string, 2> team_name;
    std::array<batting_lines, 2> batting;
    std::array<pitching_lines, 2> pitching;
    std::array<std::array<std::uint8_t, 2>, box_inning_slots> innings{};
    std::array<std::uint8_t, 2> runs{};
    std::array<std::uint8_t, 2> hits{};
    std::array<std::uint8_t, 2> errors{};
};

// One 2110-byte record.
byte_image box_score_record(const box_score& game);
// A whole box score file: the records one after another.
byte_image box_score_file(const std::vector<box_score>& games);

// Writes a box score file of `record_count` records to a host file, replacing it, as a sparse
// file: every record is zero except the ones placed (record index, game). Files of many
// thousands of games cost only the records placed. Returns false when it cannot.
bool write_sparse_box_score_file(const std::string& path, std::size_t record_count,
                                 const std::vector<std::pair<std::size_t, box_score>>& placed);

// A complete, consistent game for samples, seeds and benchmarks, varied by `number`: 9 to 14
// batters and 3 to 7 pitchers a side, teams "Visitors <number>" and "Hosts <number>", innings
// and totals that agree, a winning and a losing pitcher, extra innings now and then.
box_score example_box_score(unsigned number);

}  // namespace savefile
