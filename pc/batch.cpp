// The batch console of the printouts from the command line.
#include "pc/batch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/pc.h"
#include "pc/standard_streams.h"

namespace pc::batch {
namespace {

class batch_console final : public detail::console {
public:
    // Nothing to take over: the video memory is written and never shown.
    void open() override {}
    void set_cursor(int) override {}
    // There are no keys; should a program wait for one all the same, ESCAPE ends every loop.
    int read_key() override { return scan::escape << 8; }
    std::FILE* printer() override { return stdout; }
    std::FILE* standard_output() override { return stderr; }
    void require(const char*) override {}
    const char* root_directory() override { return ""; }
    void set_status(const char*) override {}
};

batch_console& the_console() {
    static batch_console instance;
    return instance;
}

}  // namespace

void start() {
    detail::keep_standard_descriptors_open();
    detail::install_console(&the_console());
}

bool missing(const char* file_name) {
    for (const std::string& name : detail::files_missing()) {
        if (name == file_name) return true;
    }
    return false;
}

int missing_files() { return static_cast<int>(detail::files_missing().size()); }

int finish(const char* program_name, int status) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed || std::ferror(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "%s: --print: the printout could not be written to standard output%s%s\n", program_name,
                     error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
        return 1;
    }
    return status;
}

}  // namespace pc::batch
