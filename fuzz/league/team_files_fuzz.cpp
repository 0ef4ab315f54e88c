// Fuzzes the league team file reader: the input is split into an AL and an NL team file. Whatever
// the bytes, loading must stay inside the arrays and every name must end within its 46 bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "league/league.h"
#include "pc/script.h"
#include "tests/league/globals.h"
#include "tools/savefile/bytes.h"

namespace {

// The fuzzer's own save directory, removed when the run ends. Kept in a plain array so that it
// outlives the exit handler that removes it.
char root[64];

const char* directory() {
    if (root[0] == '\0') {
        std::snprintf(root, sizeof root, "/tmp/viewers-fuzz-league-XXXXXX");
        if (::mkdtemp(root) == nullptr) std::abort();
        ::mkdir((std::string(root) + "/basesave").c_str(), 0700);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        });
    }
    return root;
}

void write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    savefile::byte_image image;
    image.raw(0, std::vector<std::uint8_t>(data, data + size));
    if (!savefile::write_file(std::string(directory()) + "/basesave/" + name, image)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t split = size == 0 ? 0 : data[0] * size / 256;
    write("al_teams.sav", data, split);
    write("nl_teams.sav", data + split, size - split);
    league_test::reset_globals();

    pc::script::start();
    pc::script::set_directory(directory());
    get_team_characteristics();
    pc::script::stop();

    if (expansion != 0 && expansion != 1) std::abort();
    for (const teamstruct* teams : {al_teams, nl_teams})
        for (int i = 0; i < teams_per_league; ++i)
            if (::strnlen(teams[i].name, sizeof(teamstruct)) > team_name_size) std::abort();
    return 0;
}
