// Fuzz target: the input becomes the two team files and the eight statistics files of a save
// directory (see fuzz_input.h), and the whole program runs on it under the scripted PC with keys
// that open a team of each league, step through all 24 players both ways and print the roster,
// then whatever extra keys the input brings.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/rostercard/fuzz_input.h"
#include "league/league.h"
#include "pc/pc.h"
#include "pc/script.h"
#include "rostercard/players.h"
#include "rostercard/rostercard.h"
#include "tests/rostercard/globals.h"

namespace {

std::filesystem::path save_root;

void remove_save_root() {
    std::error_code ignored;
    std::filesystem::remove_all(save_root, ignored);
}

const std::filesystem::path& save_directory() {
    if (save_root.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rostercard-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        save_root = pattern;
        std::filesystem::create_directory(save_root / "basesave");
        std::atexit(remove_save_root);
    }
    return save_root;
}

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
    const std::filesystem::path basesave = save_directory() / "basesave";
    for (int i = 0; i < rostercard_fuzz::file_count; ++i) {
        const std::filesystem::path file = basesave / rostercard_fuzz::file_names[i];
        if (!in.files[i]) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(in.files[i]->data()), static_cast<std::streamsize>(in.files[i]->size()));
    }

    rostercard_test::reset_globals();
    pc::script::session script;
    pc::script::set_directory(save_directory().string());
    pc::script::press(pc::scan::left);
    browse_team(in.team_a);
    pc::script::press(pc::scan::right);
    browse_team(in.team_b);
    for (std::uint8_t key : in.extra_keys) pc::script::press(key);
    if (rostercard_main() != 0) std::abort();
    return 0;
}
