// The box score file basesave\boxscore: a plain run of 2110-byte records (box_score), one per game,
// earliest game first, with no header. A game is given here with its names as strings and its
// figures as arrays, both teams (index 0 away, 1 home) with every field of the record, the unread
// ones too, so fixtures can set what a damaged file might hold.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "savefile/layouts.h"
#include "tools/save_writer/bytes.h"

namespace save_writer {

using batter_bytes = std::array<std::uint8_t, box_batter_lines>;
using pitcher_bytes = std::array<std::uint8_t, box_pitcher_lines>;

// One team's batting: names (a name of 30 characters or more fills its field with no NUL), the
// 14 bytes no reader looks at, and the figures in stored order.
struct batting_lines {
    std::array<std::string, box_batter_lines> name;
    batter_bytes unread{};
    batter_bytes ab{}, r{}, h{}, rbi{}, doubles{}, triples{}, hr{}, sb{}, e{};
};

// One team's pitching, in stored order (hits before runs).
struct pitching_lines {
    std::array<std::string, box_pitcher_lines> name;
    pitcher_bytes win{}, loss{}, save{};
    std::array<float, box_pitcher_lines> ip{};
    pitcher_bytes h{}, r{}, er{}, bb{}, so{};
};

// One game. Every pair is {away, home}; innings[n] is inning n (1-49), innings[0] unused.
struct box_score {
    std::array<std::uint8_t, 2> pitcher_count{};
    std::array<std::uint8_t, 2> batter_count{};
    std::array<std::string, 2> team_name;
    std::array<batting_lines, 2> batting;
    std::array<pitching_lines, 2> pitching;
    std::array<std::array<std::uint8_t, 2>, inning_slots> innings{};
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

}  // namespace save_writer
