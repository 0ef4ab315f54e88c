/*
 * Turns box scores held in memory into fixed-size binary records, and makes up example games to
 * fill them. A record is built by copying each field of a game into the file's own struct and
 * taking that struct's bytes. Records are then either joined into one image, or written straight
 * to chosen slots of a file whose other slots are left empty. The example generator draws the
 * innings first, then both sides' batting, then both sides' pitching, because each step shares out
 * totals fixed by the one before.
 */
#include "tools/save_writer/box_score_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace save_writer {
namespace {

// N is deduced from both arguments, so a field and an array of different lengths do not compile.
template <std::size_t N>
void put_bytes(unsigned char (&field)[N], const std::array<std::uint8_t, N>& values) {
    for (std::size_t i = 0; i < N; ++i) field[i] = values[i];
}

// The leading :: picks the global struct with the file's layout; the plain name is the in-memory
// form. Here and in put_pitching the two must be kept in step by hand: a field not copied stays
// zero in the record.
void put_batting(::batting_lines& to, const batting_lines& b) {
    for (std::size_t i = 0; i < box_batter_lines; ++i) put_text(to.name[i], box_player_name_width, b.name[i]);
    put_bytes(to.unread, b.unread);
    put_bytes(to.ab, b.ab);
    put_bytes(to.r, b.r);
    put_bytes(to.h, b.h);
    put_bytes(to.rbi, b.rbi);
    put_bytes(to.doubles, b.doubles);
    put_bytes(to.triples, b.triples);
    put_bytes(to.hr, b.hr);
    put_bytes(to.sb, b.sb);
    put_bytes(to.e, b.e);
}

void put_pitching(::pitching_lines& to, const pitching_lines& p) {
    for (std::size_t j = 0; j < box_pitcher_lines; ++j) {
        put_text(to.name[j], box_player_name_width, p.name[j]);
        // Innings pitched are fractional, so put_bytes, which takes only byte arrays, cannot copy
        // them.
        to.ip[j] = p.ip[j];
    }
    put_bytes(to.win, p.win);
    put_bytes(to.loss, p.loss);
    put_bytes(to.save, p.save);
    put_bytes(to.h, p.h);
    put_bytes(to.r, p.r);
    put_bytes(to.er, p.er);
    put_bytes(to.bb, p.bb);
    put_bytes(to.so, p.so);
}

// A small deterministic generator, so the same number always gives the same game.
struct dice {
    std::uint32_t state;
    // Gives 0 to sides - 1; sides must not be zero. The result comes from the upper 16 bits
    // because the low bits of such a generator repeat in short cycles. Every call moves the state
    // on, so adding, removing or reordering a roll changes the rest of the example game.
    unsigned roll(unsigned sides) {
        state = state * 1664525U + 1013904223U;
        return (state >> 16) % sides;
    }
};

}  // namespace

byte_image box_score_record(const box_score& game) {
    ::box_score record{};
    for (std::size_t side = 0; side < 2; ++side) {
        record.pitcher_count[side] = game.pitcher_count[side];
        record.batter_count[side] = game.batter_count[side];
        put_text(record.team_name[side], box_team_name_width, game.team_name[side]);
        put_batting(record.batting[side], game.batting[side]);
        put_pitching(record.pitching[side], game.pitching[side]);
        for (std::size_t n = 0; n < inning_slots; ++n) record.innings[n][side] = game.innings[n][side];
        record.runs[side] = game.runs[side];
        record.hits[side] = game.hits[side];
        record.errors[side] = game.errors[side];
    }
    return image_of(record);
}

byte_image box_score_file(const std::vector<box_score>& games) {
    byte_image file;
    for (const box_score& g : games) file.append(box_score_record(g));
    return file;
}

// Slots not named in placed read as zeros. If an index appears twice, the later game overwrites
// the earlier. On failure the old contents are already gone and some records may have been
// written.
bool write_sparse_box_score_file(const std::string& path, std::size_t record_count,
                                 const std::vector<std::pair<std::size_t, box_score>>& placed) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Sets the full length up front, so the file has record_count records even when the last ones
    // are never written.
    bool ok = ::ftruncate(fd, static_cast<off_t>(record_count * sizeof(::box_score))) == 0;
    for (const auto& [index, game] : placed) {
        if (!ok || index >= record_count) {
            ok = false;
            break;
        }
        const byte_image record = box_score_record(game);
        // A short write counts as a failure too.
        ok = ::pwrite(fd, record.bytes().data(), record.size(), static_cast<off_t>(index * sizeof(::box_score))) ==
             static_cast<ssize_t>(record.size());
    }
    // close comes first in the condition so that the descriptor is released even when ok is
    // already false.
    return ::close(fd) == 0 && ok;
}

namespace {

// Innings: nine, then extra innings until the game is decided. Returns the last inning.
std::size_t example_innings(dice& d, box_score& g, unsigned (&runs)[2]) {
    std::size_t last = 9;
    for (std::size_t n = 1; n <= 9; ++n)
        for (std::size_t side = 0; side < 2; ++side) {
            // Seven half-innings in ten are scoreless; the others give one to three runs.
            const unsigned r = d.roll(10) < 7 ? 0 : 1 + d.roll(3);
            g.innings[n][side] = static_cast<std::uint8_t>(r);
            runs[side] += r;
        }
    // An extra inning brings at most one run, to one side, so the first run ends the game.
    while (runs[0] == runs[1] && last < inning_slots - 1) {
        ++last;
        if (d.roll(3) == 0) {
            const std::size_t side = d.roll(2);
            g.innings[last][side] = 1;
            ++runs[side];
        }
    }
    if (runs[0] == runs[1]) {  // still level in the 49th: the home side walks off
        g.innings[last][1] = static_cast<std::uint8_t>(g.innings[last][1] + 1);
        ++runs[1];
    }
    return last;
}

// One side's batting, its runs spread over its batters.
void example_batting(dice& d, box_score& g, unsigned number, std::size_t side, unsigned runs) {
    const char tag = side == 0 ? 'V' : 'H';
    batting_lines& b = g.batting[side];
    const std::size_t batters = 9 + d.roll(6);
    g.batter_count[side] = static_cast<std::uint8_t>(batters);
    unsigned hits = 0;
    for (std::size_t i = 0; i < batters; ++i) {
        b.name[i] = std::string("Batter ") + tag + std::to_string(i + 1) + " " + std::to_string(number % 1000);
        b.ab[i] = static_cast<std::uint8_t>(2 + d.roll(4));
        // The extra 1 lets a batter hit in every at-bat but never more often: with 4 at-bats the
        // roll gives 0 to 4.
        b.h[i] = static_cast<std::uint8_t>(d.roll(b.ab[i] + 1U));
        hits += b.h[i];
        if (b.h[i] > 0) {
            // At most one hit per batter goes for extra bases: 0 is a home run, 1 a triple, 2 or 3
            // a double, and 4 to 9 leave only singles.
            const unsigned kind = d.roll(10);
            if (kind == 0) b.hr[i] = 1;
            else if (kind == 1) b.triples[i] = 1;
            else if (kind < 4) b.doubles[i] = 1;
        }
        b.sb[i] = static_cast<std::uint8_t>(d.roll(8) == 0 ? 1 : 0);
        b.e[i] = static_cast<std::uint8_t>(d.roll(12) == 0 ? 1 : 0);
    }
    // Dealing the runs out one by one makes the batters' runs, and their runs batted in, each add
    // up to the side's score.
    for (unsigned r = 0; r < runs; ++r) {
        const std::size_t i = d.roll(static_cast<unsigned>(batters));
        ++b.r[i];
        ++b.rbi[d.roll(static_cast<unsigned>(batters))];
    }
    g.runs[side] = static_cast<std::uint8_t>(runs);
    g.hits[side] = static_cast<std::uint8_t>(hits > 255 ? 255 : hits);
    g.errors[side] = static_cast<std::uint8_t>(d.roll(3));
}

// Side `side` pitches to the other side's batters, over the game's innings.
void example_pitching(dice& d, box_score& g, unsigned number, std::size_t side, const unsigned (&runs)[2], std::size_t last,
                      std::size_t winner) {
    const std::size_t other = 1 - side;
    pitching_lines& p = g.pitching[side];
    const std::size_t pitchers = 3 + d.roll(5);
    g.pitcher_count[side] = static_cast<std::uint8_t>(pitchers);
    const unsigned all_outs = static_cast<unsigned>(3 * last);
    unsigned outs_left = all_outs;
    unsigned runs_left = runs[other];
    unsigned hits_left = g.hits[other];
    const unsigned all_hits = hits_left;
    for (std::size_t j = 0; j < pitchers; ++j) {
        p.name[j] = std::string("Pitcher ") + (side == 0 ? 'V' : 'H') + std::to_string(j + 1) + " " + std::to_string(number % 1000);
        const bool final_one = j + 1 == pitchers;
        // The starter takes about two thirds of the game; every reliever gets at least one
        // out while enough are left for those after him.
        const auto after = static_cast<unsigned>(pitchers - j - 1);
        unsigned outs = outs_left;
        if (!final_one) {
            // Holds back one out for each pitcher still to come. With 27 outs and seven pitchers,
            // a starter who takes 19 leaves 8; the next may then take at most 3, as five follow
            // him.
            const unsigned spare = outs_left > after ? outs_left - after : 0;
            outs = j == 0 ? all_outs / 2 + d.roll(all_outs / 4 + 1) : 1 + d.roll(6);
            if (outs > spare) outs = spare;
        }
        outs_left -= outs;
        // A true fraction, not baseball notation: 19 outs become 6.33, not 6.1.
        p.ip[j] = static_cast<float>(outs) / 3.0F;
        // The last pitcher takes whatever runs, hits and outs remain, so the staff's totals match
        // the other side's batting.
        const unsigned r = final_one ? runs_left : d.roll(runs_left + 1);
        runs_left -= r;
        p.r[j] = static_cast<std::uint8_t>(r);
        p.er[j] = static_cast<std::uint8_t>(r > 0 && d.roll(4) == 0 ? r - 1 : r);
        // Hits go by share of outs, plus none or one: 15 of 27 outs against 9 hits gives 5 or 6.
        unsigned h = final_one ? hits_left : outs * all_hits / all_outs + d.roll(2);
        if (h > hits_left) h = hits_left;
        if (h < r && r <= hits_left) h = r;  // no more runs than hits a pitcher allowed, where it can be helped
        hits_left -= h;
        p.h[j] = static_cast<std::uint8_t>(h);
        p.bb[j] = static_cast<std::uint8_t>(d.roll(4));
        p.so[j] = static_cast<std::uint8_t>(d.roll(outs / 3 + 2));
    }
    if (side == winner) {
        p.win[0] = 1;
        // The winner's margin cannot go below zero here, so the unsigned subtraction is sound.
        // There are at least three pitchers, so the save never goes to the starter, who has the
        // win.
        if (runs[side] - runs[other] <= 3) p.save[pitchers - 1] = 1;
    } else {
        p.loss[0] = 1;
    }
}

}  // namespace

box_score example_box_score(unsigned number) {
    // The multiplier is odd, so different numbers always start from different states.
    dice d{number * 2654435761U + 12345U};
    box_score g;
    g.team_name[0] = "Visitors " + std::to_string(number % 100000);
    g.team_name[1] = "Hosts " + std::to_string(number % 100000);
    unsigned runs[2] = {0, 0};
    const std::size_t last = example_innings(d, g, runs);
    // example_innings never leaves the score level, so 0 here means the visitors really won.
    const std::size_t winner = runs[1] > runs[0] ? 1 : 0;
    for (std::size_t side = 0; side < 2; ++side) example_batting(d, g, number, side, runs[side]);
    // Needs both sides' batting finished, since each staff shares out the hits of the opposing
    // side.
    for (std::size_t side = 0; side < 2; ++side) example_pitching(d, g, number, side, runs, last, winner);
    return g;
}

}  // namespace save_writer
