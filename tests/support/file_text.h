// The whole of a file as bytes, for tests that judge what a program wrote (its captured output,
// a printer file).
#pragma once

#include <string>

namespace test_support {

// The file's bytes; "" when it is missing or cannot be read.
std::string file_text(const std::string& path);

}  // namespace test_support
