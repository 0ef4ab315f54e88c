// Fuzz target: pennantbook on a save directory made from the input (see fuzz_input.h), with a
// key script that shows every division and every postseason screen and prints everything.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/pennantbook/fuzz_input.h"
#include "league/league.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "tests/pennantbook/globals.h"

namespace {

std::string root_made;

void remove_save_root() {
    std::error_code ignored;
    if (!root_made.empty()) std::filesystem::remove_all(root_made, ignored);
}

// One save directory for the whole run, its files rewritten for every input; removed when the
// fuzzer exits.
const std::string& save_root() {
    if (root_made.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pennantbook-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root_made = pattern;
        std::filesystem::create_directory(root_made + "/basesave");
        std::atexit(remove_save_root);
    }
    return root_made;
}

void write_files(const std::uint8_t* data, std::size_t size) {
    using namespace pennantbook_fuzz;
    std::size_t at = file_count;
    for (std::size_t slot = 0; slot < file_count; ++slot) {
        const std::string path = save_root() + "/basesave/" + files[slot].name;
        std::remove(path.c_str());
        const unsigned char control = slot < size ? data[slot] : 0;
        if (control == file_missing) continue;
        std::vector<std::uint8_t> bytes(file_length(slot, control), 0);
        for (std::size_t i = 0; i < bytes.size() && at < size; ++i) bytes[i] = data[at++];
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) std::abort();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_files(data, size);
    pc::script::start();
    pc::script::set_directory(save_root());
    pennantbook_test::reset_globals();  // a real run starts with every global zero
    // ENTER first (AL East before anything was shown), each division shown and printed, the
    // postseason menu with its three screens and its printout, back, ENTER again.
    pc::script::press({28, 2, 28, 3, 28, 4, 28, 5, 28, 6, 2, 3, 4, 28, 1, 28, 1});
    pennantbook_main();
    pc::script::stop();
    return 0;
}
