// Writes the seed inputs of the almanac fuzz target (layout in fuzz_input.h) into the folder given
// as the only argument: a small sound league of every file, and copies with files missing or cut.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/almanac/fuzz_input.h"
#include "tools/save_writer/box_score_file.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"

namespace {

using save_writer::byte_image;

// A seed carries no file names, so the order here must be that of almanac_fuzz::files: two team
// files, the box scores, four batter and four pitcher files make 11, and the records files have to
// supply the other 14 in that same order.
std::vector<byte_image> league() {
    std::vector<save_writer::team> teams(14);
    for (int i = 0; i < 14; ++i) {
        teams[static_cast<std::size_t>(i)].name = "Team " + std::to_string(i);
        // Every team lists the same ids, 100 to 113 and 200 to 209; the player files below hold
        // records for the first three of each range.
        for (std::size_t s = 0; s < 14; ++s) teams[static_cast<std::size_t>(i)].batter_ids[s] = static_cast<std::int16_t>(100 + s);
        for (std::size_t s = 0; s < 10; ++s) teams[static_cast<std::size_t>(i)].pitcher_ids[s] = static_cast<std::int16_t>(200 + s);
    }
    std::vector<byte_image> files;
    files.push_back(save_writer::team_file(teams, 14));
    files.push_back(save_writer::team_file(std::vector<save_writer::team>(teams.begin(), teams.begin() + 12), 12));
    files.push_back(save_writer::box_score_file({save_writer::example_box_score(1), save_writer::example_box_score(2)}));
    std::vector<save_writer::batter_record> batters;
    std::vector<save_writer::pitcher_record> pitchers;
    for (std::int16_t k = 0; k < 3; ++k) {
        batters.push_back(save_writer::make_batter(static_cast<std::int16_t>(100 + k), "Batter " + std::to_string(k)));
        pitchers.push_back(save_writer::make_pitcher(static_cast<std::int16_t>(200 + k), "Pitcher " + std::to_string(k)));
    }
    // The order follows batters.nal, batters.nnl, batters.oal and batters.onl: two files of this
    // season, then two of last season, with the same batters in all four.
    for (const save_writer::season s : {save_writer::season::this_season, save_writer::season::this_season, save_writer::season::last_season,
                                      save_writer::season::last_season})
        files.push_back(save_writer::batter_file(s, batters));
    for (const save_writer::season s : {save_writer::season::this_season, save_writer::season::this_season, save_writer::season::last_season,
                                      save_writer::season::last_season})
        files.push_back(save_writer::pitcher_file(s, pitchers));
    save_writer::records_set set;
    for (const save_writer::named_file& f : save_writer::records_files(set)) files.push_back(f.image);
    return files;
}

// `lengths` is either empty, which writes every file whole, or has one entry per file: -1 for
// whole, -2 for missing, otherwise the number of bytes to keep.
void write_seed(const std::string& folder, const std::string& name, const std::vector<byte_image>& files,
                const std::vector<int>& lengths) {
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int length = lengths.empty() ? -1 : lengths[i];
        const std::size_t size = length < 0 ? files[i].size() : static_cast<std::size_t>(length);
        // A length has to stay below 0xFFFF, which marks a missing file. It is stored low byte
        // first: 2110 is 0x083E and becomes the bytes 3E 08.
        const unsigned stored = length == -2 ? almanac_fuzz::missing : static_cast<unsigned>(size);
        bytes.push_back(static_cast<unsigned char>(stored & 0xFF));
        bytes.push_back(static_cast<unsigned char>(stored >> 8));
        if (length == -2) continue;
        for (std::size_t b = 0; b < size && b < files[i].size(); ++b) bytes.push_back(files[i].bytes()[b]);
    }
    const std::string path = folder + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::perror(path.c_str());
    if (f != nullptr) std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::vector<byte_image> files = league();
    if (files.size() != almanac_fuzz::file_count) return 1;
    write_seed(argv[1], "whole", files, {});
    std::vector<int> missing(files.size(), -1);
    // Indexes 0, 3, 6 and so on up to 24 are left out, nine of the 25 files, starting with
    // al_teams.sav.
    for (std::size_t i = 0; i < files.size(); i += 3) missing[i] = -2;
    write_seed(argv[1], "missing", files, missing);
    std::vector<int> cut(files.size(), -1);
    // The stored length is the shortened one, so the reader stays in step and finds the next file
    // right after the cut: 2110 bytes become 1406.
    for (std::size_t i = 0; i < files.size(); ++i) cut[i] = static_cast<int>(files[i].size() * 2 / 3);
    write_seed(argv[1], "cut", files, cut);
    return 0;
}
