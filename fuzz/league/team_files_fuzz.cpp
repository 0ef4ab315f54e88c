// Fuzzes the league team file reader: the input is split into an AL and an NL team file, both
// kept in the scripted PC's memory. Whatever the bytes, loading must stay inside the arrays and
// every name must end within its 46 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "league/league.h"
#include "pc/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t split = size == 0 ? 0 : data[0] * size / 256;
    reset_league_globals();

    pc::script::start();
    pc::script::put_file("basesave/al_teams.sav", data, split);
    pc::script::put_file("basesave/nl_teams.sav", data + split, size - split);
    get_team_characteristics();
    pc::script::stop();

    if (expansion != 0 && expansion != 1) std::abort();
    for (const teamstruct* teams : {al_teams, nl_teams})
        for (int i = 0; i < teams_per_league; ++i)
            if (::strnlen(teams[i].name, sizeof(teamstruct)) > team_name_size) std::abort();
    return 0;
}
