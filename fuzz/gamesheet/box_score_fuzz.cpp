// Fuzzes gamesheet over its box score file. The first byte says how many of the following bytes
// are extra keys (each picks one of the program's keys); the rest of the input is the file. After
// the extra keys a fixed script opens the help screen once, visits every game forwards (its away
// side as it arrives, home side and line score, and prints it) and steps back to the first. Whatever the bytes, the program
// must end normally, stay on a game inside its chunk and print no line longer than 100 columns.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gamesheet/browser.h"
#include "pc/pc.h"
#include "pc/script.h"

namespace {

constexpr int key_choices[] = {pc::scan::left,   pc::scan::right, pc::scan::up, pc::scan::down,
                               pc::scan::insert, pc::scan::enter, pc::scan::f1, pc::scan::key_a};

void fail(const char* why) {
    std::fprintf(stderr, "gamesheet fuzz: %s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t key_bytes = size == 0 ? 0 : data[0] % 32 < size - 1 ? data[0] % 32 : size - 1;
    const std::uint8_t* file = size == 0 ? data : data + 1 + key_bytes;
    const std::size_t file_size = size == 0 ? 0 : size - 1 - key_bytes;
    pc::script::start();
    pc::script::put_file("basesave/boxscore", file, file_size);
    for (std::size_t k = 0; k < key_bytes; ++k) {
        const int key = key_choices[data[1 + k] % 8];
        pc::script::press(key);
        if (key == pc::scan::f1) pc::script::press(pc::scan::escape);  // leave the help screen again
    }
    const int games = static_cast<int>(file_size / 2110);
    pc::script::press({pc::scan::f1, pc::scan::escape});
    for (int g = 0; g <= games; ++g)
        pc::script::press({pc::scan::down, pc::scan::insert, pc::scan::enter, pc::scan::right});
    pc::script::press(pc::scan::left, games + 1);
    pc::script::keep_waits(1);

    if (gamesheet_main() != 0) fail("the program did not end normally");
    if (games > 0 && (box_index < 0 || box_index >= box_max || box_max > 10)) fail("current game outside the chunk");
    if (games > 0 && pc::script::pending() != 0) fail("keys left over: the key loop ended early");
    const std::string printed = pc::script::printed();
    std::size_t line_start = 0;
    for (std::size_t i = 0; i <= printed.size(); ++i)
        if (i == printed.size() || printed[i] == '\n') {
            if (i - line_start > 100) fail("printed line longer than 100 columns");
            line_start = i + 1;
        }
    pc::script::stop();
    return 0;
}
