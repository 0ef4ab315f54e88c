// The main of the three viewers.
#include "command_line/viewer_main.h"

#include <cstring>

#include "pc/pc.h"

namespace command_line {

int run_viewer(int argc, char** argv, const viewer& v) {
    const char* print = nullptr;
    for (const given_option& o : take_command_line(argc, argv, v.help)) {
        if (std::strcmp(o.name, "--print") == 0) {
            // Null means that --print has not been seen, so even an empty value (`--print=`)
            // counts as given and goes to v.print. The error ends the program, so the first value
            // is never replaced.
            if (print != nullptr) usage_error(v.help, "--print is given more than once");
            print = o.value;
        } else if (v.option != nullptr) {
            v.option(o);
        }
    }
    if (print != nullptr) return v.print(print);
    pc::require_terminal(v.help.name);
    return v.screen();
}

}  // namespace command_line
