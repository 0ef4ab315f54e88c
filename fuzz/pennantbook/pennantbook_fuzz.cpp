// Fuzz target: pennantbook on a save directory made from the input (see fuzz_input.h), kept in
// the scripted PC's memory, with a key script that shows every division and every postseason
// screen and prints everything.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/pennantbook/fuzz_input.h"
#include "league/league.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"

namespace {

// The input's files as in-memory save files (the scripted PC started).
void put_files(const std::uint8_t* data, std::size_t size) {
    using namespace pennantbook_fuzz;
    std::size_t at = file_count;
    for (std::size_t slot = 0; slot < file_count; ++slot) {
        const unsigned char control = slot < size ? data[slot] : 0;
        if (control == file_missing) continue;
        std::vector<std::uint8_t> bytes(file_length(slot, control), 0);
        for (std::size_t i = 0; i < bytes.size() && at < size; ++i) bytes[i] = data[at++];
        std::string path = "basesave/";
        path += files[slot].name;
        pc::script::put_file(path, bytes.data(), bytes.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pc::script::start();
    pc::script::use_memory_files();
    pc::script::keep_waits(1);  // the pictures are not looked at; keeping them all costs time
    put_files(data, size);
    reset_pennantbook_globals();  // a real run starts with every global zero
    // ENTER first (AL East before anything was shown), each division shown and printed, the
    // postseason menu with its three screens and its printout, back, ENTER again.
    pc::script::press({28, 2, 28, 3, 28, 4, 28, 5, 28, 6, 2, 3, 4, 28, 1, 28, 1});
    pennantbook_main();
    pc::script::stop();
    return 0;
}
