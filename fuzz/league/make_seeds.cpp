// Writes the seed inputs of the team file fuzzer: a split byte, then an AL and an NL team file
// (the split byte says where the AL file ends as a share of the input, the byte itself included,
// so the AL file the reader sees starts with it and the split falls only near the byte asked
// for in a long input). Whole files of 12 and 14 NL teams, files cut inside a record, headers
// cut before and after the NL team count.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/save_writer/team_file.h"

namespace {

// The split byte whose split falls nearest to the end of `al_size` bytes after it.
unsigned split_byte(std::size_t al_size, std::size_t total) {
    unsigned best = 1;
    for (unsigned b = 1; b < 256; ++b) {
        const auto off = [&](unsigned c) { return std::labs(static_cast<long>(c * total / 256) - static_cast<long>(1 + al_size)); };
        if (off(b) < off(best)) best = b;
    }
    return best;
}

bool write_seed(const std::string& directory, const std::string& name, save_writer::byte_image al, std::size_t al_size,
                save_writer::byte_image nl, std::size_t nl_size) {
    al.resize(al_size);
    nl.resize(nl_size);
    save_writer::byte_image seed(1);
    seed.u8(0, split_byte(al.size(), 1 + al.size() + nl.size()));
    seed.append(al);
    seed.append(nl);
    return save_writer::write_file(directory + "/" + name, seed);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_DIRECTORY\n", argv[0]);
        return 2;
    }
    std::vector<save_writer::team> teams(14);
    for (int i = 0; i < 14; ++i) {
        teams[i].name = "Team " + std::to_string(i);
        teams[i].batter_ids[0] = static_cast<std::int16_t>(i * 100 + 1);
    }
    teams[3].name = std::string(46, 'X');
    const std::string dir = argv[1];
    const save_writer::byte_image al = save_writer::team_file(teams, 14);
    const std::size_t whole = al.size();
    const std::size_t header = team_file_header_size;
    const std::size_t record = sizeof(teamstruct);
    bool ok = true;
    for (unsigned count : {12U, 14U}) {
        const save_writer::byte_image nl = save_writer::team_file(teams, count);
        ok = write_seed(dir, "seed" + std::to_string(count), al, whole, nl, nl.size()) && ok;
    }
    const save_writer::byte_image nl = save_writer::team_file(teams, 14);
    ok = write_seed(dir, "cut-records", al, header + 5 * record + 70, nl, header + 3 * record + 10) && ok;
    ok = write_seed(dir, "short-headers", al, 20, nl, 25) && ok;
    ok = write_seed(dir, "nl-header-cut-after-count", al, whole, nl, 31) && ok;
    return ok ? 0 : 1;
}
