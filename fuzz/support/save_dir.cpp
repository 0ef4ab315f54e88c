#include "fuzz/support/save_dir.h"

#include "tools/testkit/save_dir.h"

namespace fuzz_support {

namespace {

// Made on first use and removed by its destructor when the process exits.
const testkit::save_dir& scratch() {
    static const testkit::save_dir dir(testkit::abort_on_failure, "fuzz");
    return dir;
}

}  // namespace

const char* save_root() { return scratch().root().c_str(); }

void write_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
    scratch().write(name, data, size);
}

void remove_file(const std::string& name) { scratch().remove(name); }

}  // namespace fuzz_support
