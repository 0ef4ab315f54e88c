// Writes the seed inputs of the team file fuzzer: a split byte, then an AL and an NL team file.
#include <cstdio>
#include <string>

#include "tools/savefile/team_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_DIRECTORY\n", argv[0]);
        return 2;
    }
    std::vector<savefile::team> teams(14);
    for (int i = 0; i < 14; ++i) {
        teams[i].name = "Team " + std::to_string(i);
        teams[i].batter_ids[0] = static_cast<std::int16_t>(i * 100 + 1);
    }
    teams[3].name = std::string(46, 'X');
    int written = 0;
    for (unsigned count : {12U, 14U}) {
        const savefile::byte_image al = savefile::team_file(teams, 14);
        const savefile::byte_image nl = savefile::team_file(teams, count);
        savefile::byte_image seed(1);
        seed.u8(0, static_cast<unsigned>(al.size() * 256 / (al.size() + nl.size() + 1)) + 1);
        seed.append(al);
        seed.append(nl);
        if (!savefile::write_file(std::string(argv[1]) + "/seed" + std::to_string(count), seed)) return 1;
        ++written;
    }
    return written == 2 ? 0 : 1;
}
