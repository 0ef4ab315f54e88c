// What the in-memory save files' program tests share: one program run under the scripted PC on a
// set of save files, taken from a host directory or from memory, and the comparison of two runs
// (status, every key wait's picture, printout and messages).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "pc/script.h"
#include "tests/support/save_dir.h"
#include "tests/support/screen_picture.h"
#include "tools/save_writer/bytes.h"

namespace memory_files_test {

// The files of basesave/ by name; a file left out is missing.
using save_files = std::vector<std::pair<std::string, save_writer::byte_image>>;

struct program_run {
    int status = -1;
    std::vector<pc::script::screen_image> waits;
    std::string printed;
    std::string output;
};

enum class source { host, memory };

// Runs `main` (after `reset`, which puts the program's globals back) with the keys, then ESCAPE.
inline program_run run_program(source from, const save_files& files, std::initializer_list<int> keys,
                               const std::function<void()>& reset, const std::function<int()>& main) {
    test_support::save_dir dir;
    pc::script::session script;
    if (from == source::host) {
        for (const auto& [name, image] : files) dir.write(name, image);
        pc::script::set_directory(dir.root());
    } else {
        pc::script::use_memory_files();
        for (const auto& [name, image] : files) {
            std::string path = "basesave/";
            path += name;
            pc::script::put_file(path, image.bytes().data(), image.size());
        }
    }
    reset();
    pc::script::press(keys);
    program_run run;
    run.status = main();
    run.waits = pc::script::waits();
    run.printed = pc::script::printed();
    run.output = pc::script::output();
    return run;
}

// The two runs are the same, key wait for key wait.
inline void expect_same_run(const program_run& host, const program_run& memory) {
    EXPECT_EQ(memory.status, host.status);
    EXPECT_EQ(memory.printed, host.printed);
    EXPECT_EQ(memory.output, host.output);
    ASSERT_EQ(memory.waits.size(), host.waits.size());
    for (std::size_t i = 0; i < host.waits.size(); ++i)
        EXPECT_TRUE(test_support::shows(memory.waits[i], host.waits[i])) << "key wait " << i;
}

// Whether any key wait's picture holds the text somewhere, for a run that must have shown it.
inline bool shown(const program_run& run, const std::string& text) {
    for (const auto& picture : run.waits)
        for (int row = 0; row < 25; ++row)
            if (pc::script::row_text(picture, row).find(text) != std::string::npos) return true;
    return false;
}

}  // namespace memory_files_test
