/*
 * Copies the stream's buffer in one go; a failed open leaves nothing to copy.
 */
#include "tests/support/file_text.h"

#include <fstream>
#include <sstream>

namespace test_support {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test_support
