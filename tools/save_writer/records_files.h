// The season records and postseason files of the basesave folder: the four division records
// files (al_east.rec ... nl_west.rec: a 22-byte header, then one 3-byte won-lost record per
// team), the four tie-breaking series files (*.spc, 57 bytes), the two league playoff files
// (al.ply, nl.ply, 45 bytes), the two playoff records files (al_play.rec, nl_play.rec: a 20-byte
// header, then two won-lost records), the World Series file (worldser.ies, 54 bytes) and the
// World Series records file (ws.rec: a 22-byte header, then two 4-byte team records). Every byte
// of every block, read or not, can be set; nothing here knows the programs' record types.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "savefile/catalogue.h"
#include "savefile/layouts.h"
#include "tools/save_writer/bytes.h"

namespace save_writer {

// ---- Won-lost records (division files and playoff records files) --------------------------------

struct won_lost {
    std::uint8_t team = 0;    // league index
    std::uint8_t wins = 0;
    std::uint8_t losses = 0;  // not read in the playoff records files
};

byte_image won_lost_record(const won_lost& r);

// al_east.rec, al_west.rec, nl_east.rec, nl_west.rec: the header, then the records as given
// (7 for a full division, 6 in a 12-team NL; give fewer or more to make a short or long file).
inline constexpr std::size_t division_header_size = savefile::division_header_size;

struct division_records {
    std::array<std::uint8_t, division_header_size> header{};
    std::vector<won_lost> records;
};

byte_image division_records_file(const division_records& d);

// ---- Tie-breaking series (al_east.spc ... nl_west.spc) -----------------------------------------

struct division_team_entry {
    std::array<std::uint8_t, 2> unread_0{};
    std::uint8_t eliminated = 0;  // entry byte 2: file offset 38 + 3 x i
};

struct special_series {
    std::array<std::uint8_t, 25> unread_0{};
    std::uint8_t tie_breaking = 0;              // offset 25
    std::uint8_t num_tied = 0;                  // offset 26
    std::array<std::uint8_t, 2> unread_27{};
    std::array<std::uint8_t, 7> tied_teams{};   // offset 29, league indices
    std::array<division_team_entry, 7> division_teams{};  // offset 36, by division position
};

byte_image special_series_file(const special_series& s);

// ---- League playoff file (al.ply, nl.ply) -------------------------------------------------------

struct playoff {
    std::array<std::uint8_t, 21> unread_0{};
    std::uint8_t season_over = 0;  // offset 21
    std::array<std::uint8_t, 23> unread_22{};
};

byte_image playoff_file(const playoff& p);

// ---- Playoff records file (al_play.rec, nl_play.rec) --------------------------------------------

inline constexpr std::size_t playoff_records_header_size = savefile::playoff_records_header_size;

struct playoff_records {
    std::array<std::uint8_t, playoff_records_header_size> header{};
    std::array<won_lost, 2> records{};  // offsets 20 and 23
};

byte_image playoff_records_file(const playoff_records& p);

// ---- World Series (worldser.ies, ws.rec) --------------------------------------------------------

struct world_series {
    std::array<std::uint8_t, 23> unread_0{};
    std::uint8_t playoffs_over = 0;  // offset 23
    std::array<std::uint8_t, 30> unread_24{};
};

byte_image world_series_file(const world_series& w);

inline constexpr std::size_t ws_header_size = savefile::ws_header_size;
struct ws_team {
    std::uint8_t team = 0;    // league index in the league below
    std::uint8_t league = 0;  // 0 the AL, anything else the NL
    std::uint8_t wins = 0;
    std::uint8_t unread_3 = 0;
};

struct ws_records {
    std::array<std::uint8_t, ws_header_size> header{};
    std::array<ws_team, 2> teams{};  // offsets 22 and 26
};

byte_image ws_records_file(const ws_records& w);

// ---- All fourteen at once -----------------------------------------------------------------------

struct records_set {
    division_records al_east, al_west, nl_east, nl_west;
    special_series al_east_special, al_west_special, nl_east_special, nl_west_special;
    playoff al_playoffs, nl_playoffs;
    playoff_records al_playoff_records, nl_playoff_records;
    world_series world_series_struct;
    ws_records world_series_records;
};

struct named_file {
    std::string name;  // lower-case file name inside basesave
    byte_image image;
};

// The fourteen files in the order a reader loads them: al_east.rec, al_west.rec, nl_east.rec,
// nl_west.rec, al_east.spc, al_west.spc, nl_east.spc, nl_west.spc, al.ply, nl.ply, al_play.rec,
// nl_play.rec, worldser.ies, ws.rec.
std::vector<named_file> records_files(const records_set& s);

}  // namespace save_writer
