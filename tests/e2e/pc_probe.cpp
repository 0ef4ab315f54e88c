// A test-only program for the end-to-end tests of the real terminal: written like the viewers,
// against the stand-in PC and the shared screen library alone, it draws cells the tests know and
// reports every key it reads.
//
// The page:
//   row 0       "pc probe" in bright white
//   row 1       byte 179 at column 0, byte 196 at column 1 (light grey)
//   rows 2-5    every byte 0-255 in light grey, 64 a row: byte (row - 2) * 64 + column
//   row 7       "c00" .. "c15" at column 5n, in foreground n on black
//   row 8       "b00" .. "b15" at column 5n, on background n (bright white, black on 15)
//   row 10      'X' in red on red, 'Y' grey on grey, 'W' black on black, ' ' with attribute 0
//   (79, 24)    '*' in yellow
//   row 20      "scan N value V" for the last key (V the whole bioskey value in decimal)
//   row 21      "keys N", the number of keys read
//   rows 22-23  the scan codes of the keys read, each followed by a blank
//
// Keys: 0 puts a '.' at column 40 of every row that shows nothing, so that no row is blank, and
// takes those dots away again the next time; ENTER prints "probe printer line\n" on the printer; d writes "probe output line\t\xC3\xA9\n"
// to standard output while the screen is up, D "probe error line\n" to standard error; ESC ends
// through exit_screen with status 0.
// With --exit, B ends at once through exit(3), without exit_screen. With --crash, C raises
// SIGSEGV; with --fault, C writes to memory the program may not touch; with --overflow, C
// writes past the end of an array on the heap (found only by AddressSanitizer: elsewhere C
// aborts instead); with --busy, C starts an endless computation that reads no more keys.
// With --ahead, row 19 lists what bioskey(1) said right after each key ("ahead V ...", V its
// value in decimal), and C sleeps half a second, so that keys sent meanwhile are all waiting
// when it ends.
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "screen/screen.h"

namespace {

void draw_page() {
    printst(0, 0, "pc probe", 15);
    const char lines[] = {static_cast<char>(179), static_cast<char>(196), '\0'};
    printst(0, 1, lines, 7);
    for (int b = 0; b < 256; ++b) {
        const auto offset = static_cast<std::uint16_t>(times160[2 + b / 64] + 2 * (b % 64));
        pokeb(pc::video_segment, offset, static_cast<char>(b));
        pokeb(pc::video_segment, static_cast<std::uint16_t>(offset + 1), 7);
    }
    char text[8];
    for (int n = 0; n < 16; ++n) {
        std::snprintf(text, sizeof text, "c%02d", n);
        printst(static_cast<std::int16_t>(5 * n), 7, text, static_cast<std::int16_t>(n));
        std::snprintf(text, sizeof text, "b%02d", n);
        printst(static_cast<std::int16_t>(5 * n), 8, text, static_cast<std::int16_t>(n << 4 | (n == 15 ? 0 : 15)));
    }
    printst(0, 10, "X", 0x44);
    printst(1, 10, "Y", 0x77);
    printst(2, 10, "W", 0x00);
    printst(3, 10, " ", 0x00);
    printst(79, 24, "*", 14);
}

void show_key(int key, int count, std::string& history) {
    char text[80];
    std::snprintf(text, sizeof text, "scan %d value %d", pc::scan_code(key), key);
    printst(0, 20, "                                        ", 7);
    printst(0, 20, text, 7);
    std::snprintf(text, sizeof text, "keys %d", count);
    printst(0, 21, text, 7);
    history += std::to_string(pc::scan_code(key)) + " ";
    if (history.size() > 160) history.erase(0, history.size() - 160);
    printst(0, 22, history.c_str(), 7);
}

// The rows the dots of key 0 went into; empty while there are none.
std::vector<int> dotted_rows;

void toggle_dots() {
    if (!dotted_rows.empty()) {
        for (int row : dotted_rows) printst(40, static_cast<std::int16_t>(row), " ", 7);
        dotted_rows.clear();
        return;
    }
    for (int row = 0; row < pc::screen_rows; ++row) {
        bool blank = true;
        for (int column = 0; column < pc::screen_columns && blank; ++column) {
            const auto offset = static_cast<std::uint16_t>(times160[row] + 2 * column);
            const unsigned char c = pc::peekb(pc::video_segment, offset);
            const unsigned char a = pc::peekb(pc::video_segment, static_cast<std::uint16_t>(offset + 1));
            blank = c == ' ' || c == 0 || (a & 15) == (a >> 4);  // a cleared cell is hidden, on black
        }
        if (!blank) continue;
        printst(40, static_cast<std::int16_t>(row), ".", 7);
        dotted_rows.push_back(row);
    }
}

[[noreturn]] void fault() {
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) std::abort();
    *static_cast<volatile int*>(page) = 1;
    std::abort();
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROBE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PROBE_ADDRESS_SANITIZER 1
#endif

[[noreturn]] void overflow() {
#ifdef PROBE_ADDRESS_SANITIZER
    volatile char* small = new char[4];
    small[4] = 1;
#endif
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    bool crash = false;
    bool touch = false;
    bool leave = false;
    bool past_end = false;
    bool busy = false;
    bool ahead = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--crash") == 0) crash = true;
        else if (std::strcmp(argv[i], "--fault") == 0) touch = true;
        else if (std::strcmp(argv[i], "--exit") == 0) leave = true;
        else if (std::strcmp(argv[i], "--overflow") == 0) past_end = true;
        else if (std::strcmp(argv[i], "--busy") == 0) busy = true;
        else if (std::strcmp(argv[i], "--ahead") == 0) ahead = true;
    }
    pc::require_terminal("pc_probe");
    init_screen();
    draw_page();
    std::string history;
    std::string waiting = "ahead";
    for (int count = 1;; ++count) {
        const int key = pc::bioskey(0);
        show_key(key, count, history);
        if (ahead) {
            waiting += ' ';
            waiting += std::to_string(pc::bioskey(1));
            printst(0, 19, waiting.c_str(), 7);
        }
        switch (pc::scan_code(key)) {
            case pc::scan::escape: exit_screen(); return 0;
            case pc::scan::enter: std::fputs("probe printer line\n", stdprn); break;
            case pc::scan::digit_0: toggle_dots(); break;
            case pc::scan::key_d:
                if ((key & 0xFF) == 'D') std::fputs("probe error line\n", stderr);
                else std::fputs("probe output line\t\xC3\xA9\n", pc::standard_output());
                break;
            case pc::scan::key_b:
                if (leave) std::exit(3);
                break;
            case pc::scan::key_c:
                if (crash) std::raise(SIGSEGV);
                if (touch) fault();
                if (past_end) overflow();
                if (ahead) ::usleep(500000);
                if (busy) {
                    volatile unsigned spin = 0;
                    for (;;) {
                        const unsigned next = spin + 1;
                        spin = next;
                    }
                }
                break;
            default: break;
        }
    }
}
