// The fuzz targets' scratch save directory: one test kit save directory per fuzzer process, with
// a basesave/ folder in it, made on first use and removed when the process exits. Each input's
// files are written into basesave/ (replacing the previous input's) before the program under test
// runs on it. It knows nothing about the files' contents or the programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

// The directory's host path (basesave/ is in it), for pc::script::set_directory.
const char* save_root();
// Writes `size` bytes as basesave/<name>, replacing any file of that name; aborts the run when
// the file cannot be written, as an input the program never saw would prove nothing.
void write_file(const std::string& name, const std::uint8_t* data, std::size_t size);
// Removes basesave/<name> if it is there, for inputs that leave a file out (aborting, as above,
// when it is there and cannot be removed).
void remove_file(const std::string& name);

}  // namespace fuzz_support
