// Reading a generated basesave folder back for the tests, at the files' documented offsets. This
// is written apart from the save-file writers on purpose: it states each layout a second time, so
// a writer that put a field in the wrong place would show up here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace save_reader {

struct bytes {
    std::vector<std::uint8_t> data;
    unsigned u8(std::size_t at) const { return data.at(at); }
    int i16(std::size_t at) const;
    float f32(std::size_t at) const;
    // Text of a field of `width` bytes, up to its first NUL.
    std::string text(std::size_t at, std::size_t width) const;
    std::size_t size() const { return data.size(); }
};

bytes read_file(const std::string& path);

struct team {
    std::string name;
    std::array<int, 14> batter_ids{};
    std::array<int, 10> pitcher_ids{};
};
// A team file: the header's byte 30, and every whole 148-byte record.
std::vector<team> read_teams(const bytes& file, unsigned& count_byte);

struct box_batter {
    std::string name;
    int unread = 0, ab = 0, r = 0, h = 0, rbi = 0, doubles = 0, triples = 0, hr = 0, sb = 0, e = 0;
};
struct box_pitcher {
    std::string name;
    int win = 0, loss = 0, save = 0, h = 0, r = 0, er = 0, bb = 0, so = 0;
    float ip = 0;
    int outs() const;  // ip as outs; -1 if it is not a whole number of thirds
};
struct box_score {
    std::array<int, 2> pitchers{}, batters{};
    std::array<std::string, 2> team;
    std::array<std::array<box_batter, 14>, 2> batting{};
    std::array<std::array<box_pitcher, 10>, 2> pitching{};
    std::array<std::array<int, 2>, 50> innings{};
    std::array<int, 2> runs{}, hits{}, errors{};
};
// Every whole 2110-byte record.
std::vector<box_score> read_box_scores(const bytes& file);

struct batter_record {
    int id = 0, quals_id = 0;
    float average = 0, slugging = 0;
    int games = 0, at_bats = 0, runs = 0, hits = 0, doubles = 0, triples = 0, home_runs = 0, rbi = 0;
    int sacrifice_hits = 0, sacrifice_flies = 0, hit_by_pitch = 0, walks = 0, strikeouts = 0;
    int stolen_bases = 0, caught_stealing = 0;
    std::array<int, 11> games_at{};
    std::array<int, 10> errors_at{};
    std::array<int, 9> fielding_grade{};
    std::string name;
};
struct pitcher_record {
    int id = 0, quals_id = 0;
    float ratio = 0, era = 0, innings = 0;
    int wins = 0, losses = 0, games = 0, starts = 0, complete_games = 0, shutouts = 0, saves = 0;
    int hits = 0, runs = 0, earned_runs = 0, home_runs = 0, hit_batsmen = 0, walks = 0, strikeouts = 0,
        wild_pitches = 0;
    std::array<int, 5> pitches{};  // fastball, curveball, slider, trick, changeup as stored
    std::string name;
};
// A statistics file after its header of header_size bytes.
std::vector<batter_record> read_batters(const bytes& file, std::size_t header_size);
std::vector<pitcher_record> read_pitchers(const bytes& file, std::size_t header_size);

struct won_lost {
    int team = 0, wins = 0, losses = 0;
};
std::vector<won_lost> read_won_lost(const bytes& file, std::size_t header_size, std::size_t count);

struct special_series {
    int tie_breaking = 0, num_tied = 0;
    std::array<int, 7> tied_teams{};
    std::array<int, 7> eliminated{};
};
special_series read_special(const bytes& file);

}  // namespace save_reader
