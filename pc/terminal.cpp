// PLACEHOLDER until the ncursesw presenter lands: the terminal console is not built yet.
#include <cstdlib>

#include "pc/console.h"

namespace pc::detail {
namespace {
class unbuilt final : public console {
public:
    void open() override { fail(); }
    void set_cursor(int) override {}
    int read_key() override { fail(); }
    std::FILE* printer() override { return host_printer(stdout); }
    std::FILE* standard_output() override { return stdout; }
    void require(const char*) override { fail(); }
    const char* root_directory() override { return ""; }
    [[noreturn]] static void fail() {
        std::fputs("terminal presenter not built yet\n", stderr);
        std::exit(1);
    }
};
}  // namespace
console& terminal_console() {
    static unbuilt instance;
    return instance;
}
}  // namespace pc::detail
