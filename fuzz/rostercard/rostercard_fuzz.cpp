// Fuzz target: the input becomes the two team files and the eight statistics files of a save
// directory kept in the scripted PC's memory (see fuzz_input.h), and the whole program runs on it
// under the scripted PC with keys that pick the league and open one of its teams, step through all
// 24 players, print the roster and step back over the first player, then whatever extra keys the
// input brings. One team an input keeps an execution short (every key redraws a whole screen);
// the league byte lets the fuzzer reach both leagues' files.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/rostercard/fuzz_input.h"
#include "league/league.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "rostercard/players.h"
#include "rostercard/rostercard.h"

namespace {

constexpr int team_keys[14] = {pc::scan::digit_0, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                               pc::scan::key_a, pc::scan::key_b, pc::scan::key_c, pc::scan::key_d};

void browse_team(int team_choice) {
    pc::script::press(team_keys[team_choice % 14]);
    pc::script::press(pc::scan::right, 23);
    pc::script::press(pc::scan::enter);
    pc::script::press(pc::scan::left, 2);
    pc::script::press(pc::scan::escape);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rostercard_fuzz::input in = rostercard_fuzz::parse(data, size);
    reset_rostercard_globals();
    pc::script::session script;
    pc::script::use_memory_files();
    pc::script::keep_waits(1);  // the pictures are not looked at; keeping them all costs time
    for (int i = 0; i < rostercard_fuzz::file_count; ++i) {
        if (!in.files[i]) continue;
        std::string path = "basesave/";
        path += rostercard_fuzz::file_names[i];
        pc::script::put_file(path, in.files[i]->data(), in.files[i]->size());
    }
    pc::script::press(in.league % 2 == 0 ? pc::scan::left : pc::scan::right);
    browse_team(in.team);
    for (std::uint8_t key : in.extra_keys) pc::script::press(key);
    if (rostercard_main() != 0) std::abort();
    return 0;
}
