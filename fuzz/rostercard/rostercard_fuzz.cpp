// Fuzz target: the input becomes the two team files and the eight statistics files of a save
// directory (see fuzz_input.h), and the whole program runs on it under the scripted PC with keys
// that open a team of each league, step through all 24 players both ways and print the roster,
// then whatever extra keys the input brings.
#include <cstdint>
#include <cstdlib>

#include "fuzz/rostercard/fuzz_input.h"
#include "fuzz/support/save_dir.h"
#include "league/league.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "rostercard/players.h"
#include "rostercard/rostercard.h"
#include "tools/testkit/rostercard_globals.h"

namespace {

constexpr int team_keys[14] = {pc::scan::digit_0, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                               pc::scan::key_a, pc::scan::key_b, pc::scan::key_c, pc::scan::key_d};

void browse_team(int team_choice) {
    pc::script::press(team_keys[team_choice % 14]);
    pc::script::press(pc::scan::right, 23);
    pc::script::press(pc::scan::enter);
    pc::script::press(pc::scan::left, 24);
    pc::script::press(pc::scan::escape);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rostercard_fuzz::input in = rostercard_fuzz::parse(data, size);
    for (int i = 0; i < rostercard_fuzz::file_count; ++i) {
        if (in.files[i]) {
            fuzz_support::write_file(rostercard_fuzz::file_names[i], in.files[i]->data(), in.files[i]->size());
        } else {
            fuzz_support::remove_file(rostercard_fuzz::file_names[i]);
        }
    }

    rostercard_test::reset_globals();
    pc::script::session script;
    pc::script::set_directory(fuzz_support::save_root());
    pc::script::press(pc::scan::left);
    browse_team(in.team_a);
    pc::script::press(pc::scan::right);
    browse_team(in.team_b);
    for (std::uint8_t key : in.extra_keys) pc::script::press(key);
    if (rostercard_main() != 0) std::abort();
    return 0;
}
