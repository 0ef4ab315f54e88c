// Writing the sample league's files into a basesave folder, through the save-file writers of
// tools/savefile (which own every byte layout): the two team files, the box score file (one
// record at a time, as the games are played), the eight player statistics files and the
// fourteen records and postseason files. Each file is written under a temporary name and then
// renamed, and no existing link is ever followed, so nothing is written outside the folder.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tools/sample_league/game.h"
#include "tools/sample_league/model.h"
#include "tools/sample_league/season.h"

namespace sample_league {

// An output file being written: opened under a temporary name, renamed into place by commit.
struct output_file {
    std::string folder, name;
    std::FILE* f = nullptr;
    bool failed = false;
};

// Opens folder/name for writing (as a temporary file beside it); false with a reason when it cannot.
bool open_output(const std::string& folder, const std::string& name, output_file& out, std::string& error);
void write_bytes(output_file& out, const std::vector<std::uint8_t>& bytes);
// Closes the file and renames it into place; false with a reason when any write failed.
bool commit_output(output_file& out, std::string& error);
// Closes and removes the temporary file.
void abandon_output(output_file& out);

// Things worth telling the user about what was written (counts too large for a field, ...).
struct notes {
    bool wins_clipped = false;   // a won-lost count above 255
    bool stats_clipped = false;  // a season total above 32767
    bool box_clipped = false;    // a figure of one game above 255
};

// One box score record, from a simulated game.
std::vector<std::uint8_t> box_score_bytes(const game_box& box, notes& n);

bool write_team_files(const std::string& folder, const world& w, std::string& error);
// this_season and last_season: the totals of the two seasons; extra: players per file on no roster.
bool write_player_files(const std::string& folder, const world& w, const season_result& this_season,
                        const season_result& last_season, int extra, notes& n, std::string& error);
bool write_records_files(const std::string& folder, const world& w, const season_result& season, notes& n,
                         std::string& error);

}  // namespace sample_league
