// Fuzz target: pennantbook on a save directory made from the input (see fuzz_input.h), with a
// key script that shows every division and every postseason screen and prints everything.
#include <cstdint>
#include <vector>

#include "fuzz/pennantbook/fuzz_input.h"
#include "fuzz/support/save_dir.h"
#include "league/league.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "tools/testkit/pennantbook_globals.h"

namespace {

void write_files(const std::uint8_t* data, std::size_t size) {
    using namespace pennantbook_fuzz;
    std::size_t at = file_count;
    for (std::size_t slot = 0; slot < file_count; ++slot) {
        const unsigned char control = slot < size ? data[slot] : 0;
        if (control == file_missing) {
            fuzz_support::remove_file(files[slot].name);
            continue;
        }
        std::vector<std::uint8_t> bytes(file_length(slot, control), 0);
        for (std::size_t i = 0; i < bytes.size() && at < size; ++i) bytes[i] = data[at++];
        fuzz_support::write_file(files[slot].name, bytes.data(), bytes.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_files(data, size);
    pc::script::start();
    pc::script::set_directory(fuzz_support::save_root());
    pennantbook_test::reset_globals();  // a real run starts with every global zero
    // ENTER first (AL East before anything was shown), each division shown and printed, the
    // postseason menu with its three screens and its printout, back, ENTER again.
    pc::script::press({28, 2, 28, 3, 28, 4, 28, 5, 28, 6, 2, 3, 4, 28, 1, 28, 1});
    pennantbook_main();
    pc::script::stop();
    return 0;
}
