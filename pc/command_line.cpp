#include "pc/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef VIEWERS_VERSION
#error "VIEWERS_VERSION is set by the build"
#endif

namespace pc {

void take_command_line(int argc, char** argv, const char* program_name, const char* help_text) {
    if (argc <= 1) return;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(help_text, stdout);
        std::exit(0);
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", program_name, VIEWERS_VERSION);
        std::exit(0);
    }
    std::fprintf(stderr, "%s: unexpected argument '%s'\nUsage: %s [--help | --version]\n", program_name, argv[1],
                 program_name);
    std::exit(2);
}

}  // namespace pc
