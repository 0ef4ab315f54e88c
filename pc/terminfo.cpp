// The terminal's description: the check at start-up, the capabilities, the cursor moves.
#define NCURSES_WIDECHAR 1

#include "pc/terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <curses.h>

// Last: it defines a macro for every terminfo capability name (lines, columns, bell, ...).
#include <term.h>

namespace pc::detail {

namespace {

const char* program = nullptr;
bool checked = false;  // the terminal check has passed and its description is loaded (cur_term)

// Copies `text` for a message, at most `size` - 1 bytes, with anything unprintable as '?'.
void printable_copy(char* out, std::size_t size, const char* text) {
    std::size_t n = 0;
    for (; text[n] != '\0' && n + 1 < size; ++n) {
        const auto c = static_cast<unsigned char>(text[n]);
        out[n] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    out[n] = '\0';
}

const char* program_name() {
    return program != nullptr && program[0] != '\0' ? program : program_invocation_short_name;
}

// A terminfo string capability without its padding marks ("$<5>", "$<2*/>"), which only matter to
// terminals slower than any that runs this; empty when the terminal lacks it.
std::string without_padding(const char* cap) {
    std::string out;
    if (cap == nullptr || cap == reinterpret_cast<char*>(-1)) return out;
    for (const char* p = cap; *p != '\0';) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end + 1;
                continue;
            }
        }
        out += *p++;
    }
    return out;
}

std::string cup_template;  // cup, kept for the frame builder's moves

// The cup of nearly every terminal (xterm, the Linux console, screen, tmux): a move is then
// written as tiparm would expand it, without interpreting the template for every new position.
constexpr const char* ansi_cup = "\033[%i%p1%d;%p2%dH";

}  // namespace

// ---- The terminal check -------------------------------------------------------------------------

void name_program(const char* name) { program = name; }

void no_terminal(const char* why) {
    std::fprintf(stderr, "%s: no terminal to show the screen on: %s\n", program_name(), why);
    std::exit(1);
}

void check_terminal() {
    char why[200];
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::snprintf(why, sizeof why, "cannot open /dev/tty (%s)", std::strerror(errno));
        no_terminal(why);
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || type[0] == '\0') {
        ::close(fd);
        no_terminal("TERM is not set; set it to the type of this terminal");
    }
    char name[64];
    printable_copy(name, sizeof name, type);
    int status = 0;
    if (setupterm(type, fd, &status) != OK) {
        ::close(fd);
        if (status == -1) {
            std::snprintf(why, sizeof why, "no terminal descriptions (terminfo) are installed to look up TERM \"%s\"",
                          name);
        } else {
            std::snprintf(why, sizeof why, "the terminal type \"%s\" is not known here; set TERM to the type of this terminal",
                          name);
        }
        no_terminal(why);
    }
    char* cup_name = const_cast<char*>("cup");
    const char* cup = tigetstr(cup_name);
    const bool can_place = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    ::close(fd);
    if (!can_place) {
        del_curterm(cur_term);
        std::snprintf(why, sizeof why, "the terminal type \"%s\" cannot place the cursor", name);
        no_terminal(why);
    }
    // The description stays loaded (cur_term) for the screen, so that it is read only once: the
    // screen sets the terminal's modes itself, never through the descriptor it was read with.
    checked = true;
}

void check_terminal_once() {
    if (!checked) check_terminal();
}

// ---- The description ----------------------------------------------------------------------------

std::string capability(const char* name) { return without_padding(tigetstr(const_cast<char*>(name))); }

std::string with_numbers(const std::string& cap, int first, int second) {
    return without_padding(tiparm(cap.c_str(), first, second));
}

int numeric_capability(const char* name) { return tigetnum(const_cast<char*>(name)); }

std::string move_cursor(int row, int column) {
    if (cup_template == ansi_cup && row >= 0 && column >= 0) {
        std::string move = "\033[";
        move += std::to_string(row + 1);
        move += ';';
        move += std::to_string(column + 1);
        move += 'H';
        return move;
    }
    return without_padding(tiparm(cup_template.c_str(), row, column));
}

// Sixteen colours where the terminal has them and enough colour pairs for every combination (as
// curses would count them); eight with the bright foregrounds as bold; else none.
void describe_output(frame_terminal& t) {
    t.clear = capability("clear");
    t.normal = capability("sgr0");
    t.bold = capability("bold");
    t.reverse = capability("rev");
    t.clear_line = capability("el");
    t.margins_off = capability("rmam");
    t.margins_on = capability("smam");
    t.last_cell_scrolls = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
    t.clear_fills_colour = tigetflag(const_cast<char*>("bce")) > 0;
    cup_template = capability("cup");
    t.move = move_cursor;

    const int colours = tigetnum(const_cast<char*>("colors"));
    const int pairs = tigetnum(const_cast<char*>("pairs"));
    const std::string foreground = capability("setaf");
    const std::string background = capability("setab");
    t.colours = palette::mono;
    if (!foreground.empty() && !background.empty()) {
        if (colours >= 16 && pairs > 240) t.colours = palette::sixteen;
        else if (colours >= 8 && pairs >= 64) t.colours = palette::eight;
    }
    const int count = t.colours == palette::sixteen ? 16 : t.colours == palette::eight ? 8 : 0;
    for (int n = 0; n < count; ++n) {
        t.foreground[n] = without_padding(tiparm(foreground.c_str(), n));
        t.background[n] = without_padding(tiparm(background.c_str(), n));
    }
}

// The ones the PC keyboard has are given curses' codes for them, the rest none. The keypad's own
// sequences come last, overriding what the description may say of them.
void describe_keys(key_decoder& keys) {
    keys = key_decoder{};
    const struct {
        const char* name;
        unsigned code;
    } pc_keys[] = {{"kcuu1", KEY_UP},  {"kcud1", KEY_DOWN},  {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT},
                   {"kich1", KEY_IC},  {"kent", KEY_ENTER}, {"kf1", static_cast<unsigned>(KEY_F(1))}};
    for (int i = 0; strnames[i] != nullptr; ++i) {
        if (strnames[i][0] != 'k') continue;
        unsigned code = 0;
        for (const auto& k : pc_keys) {
            if (std::strcmp(k.name, strnames[i]) == 0) code = k.code;
        }
        keys.add(capability(strnames[i]), code);
    }
    for (int i = 0; i < keypad_sequence_count; ++i) {
        keys.add(keypad_sequences[i].sequence, static_cast<unsigned>(keypad_sequences[i].code));
    }
}

}  // namespace pc::detail
