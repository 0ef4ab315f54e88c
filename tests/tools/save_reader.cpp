/*
 * Decodes save files into plain structs by picking each field out of a byte vector at a fixed
 * offset. read_file loads the whole file into memory; the other readers take those bytes and
 * decode them through u8, i16, f32 and text. Those accessors use vector::at, so a read past the
 * end throws std::out_of_range. The record loops first check that a whole record fits, so a
 * truncated tail is dropped without notice and a file with no room for a record gives an empty
 * vector. read_special makes no such check and throws on a short file.
 */
#include "tests/tools/save_reader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace save_reader {

// Low byte first, two's complement: bytes FE FF make v = 65534, and 65534 - 65536 gives -2.
int bytes::i16(std::size_t at) const {
    const unsigned v = data.at(at) | (data.at(at + 1) << 8);
    return v >= 0x8000 ? static_cast<int>(v) - 0x10000 : static_cast<int>(v);
}

// Assembling the bits with shifts, low byte first, makes the result independent of the host's byte
// order. The casts come before the shifts so that a top byte of 0x80 or more is not shifted into
// the sign bit of an int.
float bytes::f32(std::size_t at) const {
    const std::uint32_t bits = static_cast<std::uint32_t>(data.at(at)) | (static_cast<std::uint32_t>(data.at(at + 1)) << 8) |
                               (static_cast<std::uint32_t>(data.at(at + 2)) << 16) |
                               (static_cast<std::uint32_t>(data.at(at + 3)) << 24);
    float f;
    // Copying the bits avoids reading an integer through a float pointer, which the aliasing rules
    // forbid. It relies on float being 32 bits wide.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string bytes::text(std::size_t at, std::size_t width) const {
    std::string s;
    // The width test comes first, so a name that fills its field and has no NUL stops at the
    // field's end instead of running into the next one.
    for (std::size_t i = 0; i < width && data.at(at + i) != 0; ++i) s += static_cast<char>(data.at(at + i));
    return s;
}

bytes read_file(const std::string& path) {
    // A file that cannot be opened yields no characters, so the result is empty, just as for an
    // empty file.
    std::ifstream in(path, std::ios::binary);
    bytes b;
    b.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return b;
}

std::vector<team> read_teams(const bytes& file, unsigned& count_byte) {
    // The stored count is handed back but does not steer the loop, so a test can compare it with
    // teams.size(). Zero also stands for a file too short to have a byte 30.
    count_byte = file.size() > 30 ? file.u8(30) : 0;
    std::vector<team> teams;
    // A 32-byte header, then records back to back: 32 + 14 * 148 = 2104 bytes give 14 teams.
    for (std::size_t at = 32; at + 148 <= file.size(); at += 148) {
        team t;
        t.name = file.text(at, 46);
        // k starts at 1, so the batter ids lie at 48 to 75 of the record and the pitcher ids at 98
        // to 117; the two bytes before each table are skipped.
        for (std::size_t k = 1; k <= 14; ++k) t.batter_ids[k - 1] = file.i16(at + 46 + 2 * k);
        for (std::size_t k = 1; k <= 10; ++k) t.pitcher_ids[k - 1] = file.i16(at + 96 + 2 * k);
        teams.push_back(t);
    }
    return teams;
}

// A float cannot hold most thirds exactly, hence the tolerance: 6.3333 * 3 rounds to 19 outs,
// while 6.5 * 3 = 19.5 is half an out from a whole number and gives -1.
int box_pitcher::outs() const {
    const double thirds = static_cast<double>(ip) * 3.0;
    const long whole = std::lround(thirds);
    return std::fabs(thirds - static_cast<double>(whole)) < 1e-3 ? static_cast<int>(whole) : -1;
}

std::vector<box_score> read_box_scores(const bytes& file) {
    std::vector<box_score> games;
    for (std::size_t base = 0; base + 2110 <= file.size(); base += 2110) {
        box_score g;
        for (std::size_t s = 0; s < 2; ++s) {
            g.pitchers[s] = static_cast<int>(file.u8(base + 0 + s));
            g.batters[s] = static_cast<int>(file.u8(base + 2 + s));
            g.team[s] = file.text(base + 4 + 20 * s, 20);
            // A side's batting block is 14 names of 30 bytes (420), then ten columns of 14 single
            // bytes, 560 in all. The figures are stored by column, so batter 3's ab is at bat +
            // 434 + 3.
            const std::size_t bat = base + 44 + 560 * s;
            for (std::size_t i = 0; i < 14; ++i) {
                box_batter& b = g.batting[s][i];
                b.name = file.text(bat + 30 * i, 30);
                b.unread = static_cast<int>(file.u8(bat + 420 + i));
                b.ab = static_cast<int>(file.u8(bat + 434 + i));
                b.r = static_cast<int>(file.u8(bat + 448 + i));
                b.h = static_cast<int>(file.u8(bat + 462 + i));
                b.rbi = static_cast<int>(file.u8(bat + 476 + i));
                b.doubles = static_cast<int>(file.u8(bat + 490 + i));
                b.triples = static_cast<int>(file.u8(bat + 504 + i));
                b.hr = static_cast<int>(file.u8(bat + 518 + i));
                b.sb = static_cast<int>(file.u8(bat + 532 + i));
                b.e = static_cast<int>(file.u8(bat + 546 + i));
            }
            // The two batting blocks end at 44 + 2 * 560 = 1164. A pitching block is 10 names (300
            // bytes), three byte columns, ten 4-byte floats for ip and five more byte columns: 420
            // bytes.
            const std::size_t pit = base + 1164 + 420 * s;
            for (std::size_t j = 0; j < 10; ++j) {
                box_pitcher& p = g.pitching[s][j];
                p.name = file.text(pit + 30 * j, 30);
                p.win = static_cast<int>(file.u8(pit + 300 + j));
                p.loss = static_cast<int>(file.u8(pit + 310 + j));
                p.save = static_cast<int>(file.u8(pit + 320 + j));
                p.ip = file.f32(pit + 330 + 4 * j);
                p.h = static_cast<int>(file.u8(pit + 370 + j));
                p.r = static_cast<int>(file.u8(pit + 380 + j));
                p.er = static_cast<int>(file.u8(pit + 390 + j));
                p.bb = static_cast<int>(file.u8(pit + 400 + j));
                p.so = static_cast<int>(file.u8(pit + 410 + j));
            }
            // The two sides alternate byte by byte, so entry n holds both halves of one inning.
            // The 100 bytes run from 2004 up to the runs at 2104.
            for (std::size_t n = 0; n < 50; ++n) g.innings[n][s] = static_cast<int>(file.u8(base + 2004 + 2 * n + s));
            g.runs[s] = static_cast<int>(file.u8(base + 2104 + s));
            g.hits[s] = static_cast<int>(file.u8(base + 2106 + s));
            g.errors[s] = static_cast<int>(file.u8(base + 2108 + s));
        }
        games.push_back(g);
    }
    return games;
}

std::vector<batter_record> read_batters(const bytes& file, std::size_t header_size) {
    std::vector<batter_record> out;
    for (std::size_t at = header_size; at + 320 <= file.size(); at += 320) {
        batter_record b;
        b.id = file.i16(at);
        b.average = file.f32(at + 2);
        b.slugging = file.f32(at + 6);
        b.games = file.i16(at + 10);
        // Eleven 16-bit values fill 12 to 33, right up to at_bats at 34.
        for (std::size_t p = 0; p < 11; ++p) b.games_at[p] = file.i16(at + 12 + 2 * p);
        b.at_bats = file.i16(at + 34);
        b.runs = file.i16(at + 36);
        b.hits = file.i16(at + 38);
        b.doubles = file.i16(at + 40);
        b.triples = file.i16(at + 42);
        b.home_runs = file.i16(at + 44);
        b.rbi = file.i16(at + 46);
        b.sacrifice_hits = file.i16(at + 48);
        b.sacrifice_flies = file.i16(at + 50);
        b.hit_by_pitch = file.i16(at + 52);
        b.walks = file.i16(at + 54);
        b.strikeouts = file.i16(at + 56);
        b.stolen_bases = file.i16(at + 58);
        b.caught_stealing = file.i16(at + 60);
        // Starts at 64, not 62: the two bytes after caught_stealing are skipped, as is the stretch
        // from 84 to 163.
        for (std::size_t p = 0; p < 10; ++p) b.errors_at[p] = file.i16(at + 64 + 2 * p);
        b.quals_id = file.i16(at + 164);
        b.name = file.text(at + 166, 80);
        for (std::size_t p = 0; p < 9; ++p) b.fielding_grade[p] = file.i16(at + 278 + 2 * p);
        out.push_back(b);
    }
    return out;
}

std::vector<pitcher_record> read_pitchers(const bytes& file, std::size_t header_size) {
    std::vector<pitcher_record> out;
    // The floats sit at offsets such as 2 and 6 that are not multiples of four, so fields are read
    // one by one rather than by laying a struct over the record.
    for (std::size_t at = header_size; at + 160 <= file.size(); at += 160) {
        pitcher_record p;
        p.id = file.i16(at);
        p.ratio = file.f32(at + 2);
        p.era = file.f32(at + 6);
        p.wins = file.i16(at + 10);
        p.losses = file.i16(at + 12);
        p.games = file.i16(at + 14);
        p.starts = file.i16(at + 16);
        p.complete_games = file.i16(at + 18);
        p.shutouts = file.i16(at + 20);
        p.saves = file.i16(at + 22);
        p.innings = file.f32(at + 24);
        p.hits = file.i16(at + 28);
        p.runs = file.i16(at + 30);
        p.earned_runs = file.i16(at + 32);
        p.home_runs = file.i16(at + 34);
        p.hit_batsmen = file.i16(at + 36);
        p.walks = file.i16(at + 38);
        p.strikeouts = file.i16(at + 40);
        p.wild_pitches = file.i16(at + 42);
        p.quals_id = file.i16(at + 44);
        p.name = file.text(at + 46, 80);
        // The name ends at 126; the 12 bytes between it and the pitches are skipped.
        for (std::size_t k = 0; k < 5; ++k) p.pitches[k] = file.i16(at + 138 + 2 * k);
        out.push_back(p);
    }
    return out;
}

std::vector<won_lost> read_won_lost(const bytes& file, std::size_t header_size, std::size_t count) {
    std::vector<won_lost> out;
    // Stops at count or at the last whole 3-byte entry, whichever comes first, so a short file
    // shows up as fewer than count results.
    for (std::size_t i = 0; i < count && header_size + 3 * i + 3 <= file.size(); ++i) {
        const std::size_t at = header_size + 3 * i;
        out.push_back(won_lost{static_cast<int>(file.u8(at)), static_cast<int>(file.u8(at + 1)),
                               static_cast<int>(file.u8(at + 2))});
    }
    return out;
}

special_series read_special(const bytes& file) {
    special_series s;
    s.tie_breaking = static_cast<int>(file.u8(25));
    s.num_tied = static_cast<int>(file.u8(26));
    // All seven entries are read whatever num_tied says. The eliminated flags are three bytes
    // apart, 38, 41 and so on up to 56, so the file must hold at least 57 bytes.
    for (std::size_t i = 0; i < 7; ++i) {
        s.tied_teams[i] = static_cast<int>(file.u8(29 + i));
        s.eliminated[i] = static_cast<int>(file.u8(38 + 3 * i));
    }
    return s;
}

}  // namespace save_reader
