// Writes the seed inputs of the box score fuzzer: a byte that says how many key bytes follow, the
// key bytes, then a box score file.
#include <cstdio>
#include <limits>
#include <string>

#include "tools/save_writer/box_score_file.h"

namespace {

// Puts box score files together in memory and saves each one behind its key bytes, so that a
// single input drives both the keyboard and the file reader. main builds lists of records from
// example_box_score, spoils one record, and passes each list with its keys to write_seed. The key
// count is stored in one byte, so a key list must stay below 256 entries.
bool write_seed(const std::string& directory, const std::string& name, const std::vector<std::uint8_t>& keys,
                const std::vector<save_writer::box_score>& games, std::size_t trailing = 0) {
    save_writer::byte_image seed(1);
    seed.u8(0, static_cast<unsigned>(keys.size()));
    seed.raw(1, keys);
    save_writer::byte_image file = save_writer::box_score_file(games);
    file.resize(file.size() + trailing);
    seed.append(file);
    return save_writer::write_file(directory + "/" + name, seed);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<save_writer::box_score> twelve;
    // Two more than the ten records gamesheet loads at a time, so stepping through them crosses a
    // chunk boundary.
    for (unsigned n = 0; n < 12; ++n) twelve.push_back(save_writer::example_box_score(n));

    save_writer::box_score damaged = save_writer::example_box_score(99);
    damaged.batter_count = {255, 15};
    damaged.pitcher_count = {11, 200};
    damaged.team_name = {std::string(20, 'V'), std::string(20, 'H')};
    damaged.batting[0].name[0] = std::string(30, 'N');
    damaged.pitching[0].ip[0] = std::numeric_limits<float>::quiet_NaN();
    damaged.pitching[0].ip[1] = std::numeric_limits<float>::infinity();
    damaged.pitching[0].ip[2] = 1e-40F;
    damaged.pitching[1].ip[0] = -3.0F;
    damaged.innings[23] = {1, 0};
    damaged.innings[49] = {200, 255};

    bool ok = write_seed(dir, "empty", {}, {});
    ok = write_seed(dir, "one", {}, {twelve[0]}) && ok;
    // The write stands before && so that it still runs after an earlier failure; the five extra
    // bytes end the file inside a record.
    ok = write_seed(dir, "twelve", {1, 1, 0, 3, 4, 5, 6}, twelve, 5) && ok;
    ok = write_seed(dir, "damaged", {3, 4, 5}, {damaged, twelve[1]}) && ok;
    return ok ? 0 : 1;
}
