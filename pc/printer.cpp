// The printer of a real run: a file that printouts are appended to, byte for byte.
#include <cstdlib>

#include "pc/console.h"

namespace pc::detail {

std::FILE* discarding_stream() {
    cookie_io_functions_t io{};
    io.write = [](void*, const char*, std::size_t size) -> ssize_t { return static_cast<ssize_t>(size); };
    std::FILE* f = ::fopencookie(nullptr, "w", io);
    if (f != nullptr) std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

void report_printer_failure(std::FILE* messages, const char* file_name) {
    std::fprintf(messages, "Cannot open the printer file %s for appending; printouts are discarded.\n", file_name);
}

std::FILE* host_printer(std::FILE* messages) {
    static std::FILE* stream = nullptr;
    if (stream != nullptr) return stream;
    const char* name = std::getenv("PRN");
    if (name == nullptr || name[0] == '\0') name = "printer.txt";
    stream = std::fopen(name, "ab");
    if (stream == nullptr) {
        report_printer_failure(messages, name);
        stream = discarding_stream();
    }
    if (stream != nullptr) std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
}

}  // namespace pc::detail
