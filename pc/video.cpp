// Video memory and the console calls that reach it. Everything is routed to the active console so
// that the same program code runs on a terminal and under the scripted stand-in of the tests.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/pc.h"

namespace pc {
namespace detail {

unsigned char video_memory[video_bytes];

void out_of_line_pokeb(std::uint16_t segment, std::uint16_t offset, char value) {
    if (segment != video_segment || offset >= video_bytes) return;
    video_memory[offset] = static_cast<unsigned char>(value);
}

void out_of_line_poke_cells(std::uint16_t segment, std::uint16_t offset, const char* characters, std::size_t count,
                            char attribute) {
    if (segment != video_segment) return;
    const std::size_t room = cells_from(offset);
    for (std::size_t i = 0; i < count && i < room; ++i) {
        video_memory[offset + 2 * i] = static_cast<unsigned char>(characters[i]);
        video_memory[offset + 2 * i + 1] = static_cast<unsigned char>(attribute);
    }
}

void out_of_line_fill_cells(std::uint16_t segment, std::uint16_t offset, std::size_t count, char character,
                            char attribute) {
    if (segment != video_segment) return;
    const std::size_t room = cells_from(offset);
    for (std::size_t i = 0; i < count && i < room; ++i) {
        video_memory[offset + 2 * i] = static_cast<unsigned char>(character);
        video_memory[offset + 2 * i + 1] = static_cast<unsigned char>(attribute);
    }
}

void out_of_line_poke_bytes(std::uint16_t segment, std::uint16_t offset, const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count && offset + i < 0x10000; ++i)
        out_of_line_pokeb(segment, static_cast<std::uint16_t>(offset + i), static_cast<char>(bytes[i]));
}

void out_of_line_peek_bytes(std::uint16_t segment, std::uint16_t offset, unsigned char* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = offset + i < 0x10000 ? out_of_line_peekb(segment, static_cast<std::uint16_t>(offset + i)) : 0;
}

unsigned char out_of_line_peekb(std::uint16_t segment, std::uint16_t offset) {
    if (segment != video_segment || offset >= video_bytes) return 0;
    return video_memory[offset];
}

namespace {
console* installed = nullptr;
}

console& active_console() { return installed != nullptr ? *installed : terminal_console(); }

void install_console(console* replacement) { installed = replacement; }

}  // namespace detail

void textmode(int mode) {
    if (mode == text_mode_80x25_colour) detail::active_console().open();
}

void _setcursortype(int type) { detail::active_console().set_cursor(type); }

int bioskey(int cmd) {
    if (cmd == 1) {
        const int waiting = detail::active_console().key_at_hand();
        return waiting < 0 ? 0 : waiting == 0 ? -1 : waiting;
    }
    if (cmd != 0) return 0;
    return detail::active_console().read_key();
}

namespace {
std::FILE* redirected_printer = nullptr;
std::FILE* redirected_messages = nullptr;
}  // namespace

void redirect_printer(std::FILE* stream) { redirected_printer = stream; }
void redirect_messages(std::FILE* stream) { redirected_messages = stream; }

std::FILE* printer() { return redirected_printer != nullptr ? redirected_printer : detail::active_console().printer(); }

std::FILE* standard_output() {
    return redirected_messages != nullptr ? redirected_messages : detail::active_console().standard_output();
}

namespace {

// The save files the run could not open, each once, in the order first reported: for the line that
// sums them up after a real run, and for the batch console's exit status.
std::vector<std::string> missing_files;

// The folder a save directory is looked for in, with a slash at its end.
std::string folder_looked_in() {
    char here[4096];
    std::string folder = ::getcwd(here, sizeof here) != nullptr ? here : ".";
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Whether the current directory holds basesave/, in any case, as the programs find it.
bool save_directory_here() {
    const std::string path = dos_host_path("basesave");
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// At the end of a real run that missed save files, after every message and once the screen is
// gone: one line on standard error that says why (no save directory where the program looked) or
// how many files were missing.
void sum_up_missing_files() {
    if (missing_files.empty()) return;
    std::fflush(stdout);
    if (!save_directory_here()) {
        std::fprintf(stderr,
                     "%s: there is no basesave/ folder in %s; run it in the folder that holds basesave/ "
                     "(make_sample_league DIR writes a sample league into DIR).\n",
                     program_invocation_short_name, folder_looked_in().c_str());
    } else {
        std::fprintf(stderr, "%s: %zu of the save files in %sbasesave/ could not be opened.\n",
                     program_invocation_short_name, missing_files.size(), folder_looked_in().c_str());
    }
}

}  // namespace

void report_cannot_open(const char* file_name) {
    std::fprintf(standard_output(), "Cannot open %s for read.\n", file_name);
    const std::string name = file_name == nullptr ? "" : file_name;
    for (const std::string& known : missing_files) {
        if (known == name) return;
    }
    // Only a run on the terminal sums them up at its end; the scripted console of the tests keeps
    // them to itself, and the batch console's program says what it makes of them.
    if (missing_files.empty() && &detail::active_console() == &detail::terminal_console()) std::atexit(sum_up_missing_files);
    missing_files.push_back(name);
}

namespace detail {
const std::vector<std::string>& files_missing() { return missing_files; }
}  // namespace detail

void require_terminal(const char* program_name) { detail::active_console().require(program_name); }

void check_quit() { detail::active_console().check_quit(); }

void status_line(const char* text) { detail::active_console().set_status(text == nullptr ? "" : text); }

}  // namespace pc
