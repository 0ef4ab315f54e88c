// Keys as the PC's keyboard reported them. Only the scan code matters to the programs; the
// character byte is filled in as the BIOS did (the letter as typed, 13 for ENTER, 27 for ESCAPE,
// 0 for the function and cursor keys).
#define NCURSES_WIDECHAR 1
#include "pc/terminal_keys.h"

#include <curses.h>

#include "pc/pc.h"

namespace pc::detail {
namespace {

constexpr int value(int scan_code, int character) { return scan_code << 8 | character; }

constexpr int keypad(char c) { return keypad_code_base + c; }

// The keypad with Num Lock off, as on the PC: 8, 2, 4, 6 are the arrows and 0 is INSERT. Its
// other keys (the corners, 5, the operators) select nothing.
int keypad_value(int c) {
    switch (c) {
        case '8': return value(scan::up, 0);
        case '2': return value(scan::down, 0);
        case '4': return value(scan::left, 0);
        case '6': return value(scan::right, 0);
        case '0': return value(scan::insert, 0);
        default: return 0;
    }
}

int function_key_value(unsigned key) {
    switch (key) {
        case KEY_UP: return value(scan::up, 0);
        case KEY_DOWN: return value(scan::down, 0);
        case KEY_LEFT: return value(scan::left, 0);
        case KEY_RIGHT: return value(scan::right, 0);
        case KEY_IC: return value(scan::insert, 0);
        case KEY_ENTER: return value(scan::enter, '\r');
        default: break;
    }
    if (key == static_cast<unsigned>(KEY_F(1))) return value(scan::f1, 0);
    if (key >= static_cast<unsigned>(keypad_code_base) && key < static_cast<unsigned>(keypad_code_base + 128)) {
        return keypad_value(static_cast<int>(key) - keypad_code_base);
    }
    return 0;
}

int character_value(unsigned key) {
    if (key >= '1' && key <= '9') return value(scan::digit_1 + static_cast<int>(key - '1'), static_cast<int>(key));
    switch (key) {
        case '0': return value(scan::digit_0, '0');
        case 27: return value(scan::escape, 27);
        case '\r':
        case '\n': return value(scan::enter, '\r');
        case 'a':
        case 'A': return value(scan::key_a, static_cast<int>(key));
        case 'b':
        case 'B': return value(scan::key_b, static_cast<int>(key));
        case 'c':
        case 'C': return value(scan::key_c, static_cast<int>(key));
        case 'd':
        case 'D': return value(scan::key_d, static_cast<int>(key));
        // Desktop terminals often keep F1 for their own help, so '?' stands in for it.
        case '?': return value(scan::f1, 0);
        default: return 0;
    }
}

}  // namespace

const keypad_sequence keypad_sequences[] = {
    {"\033Op", keypad('0')}, {"\033Oq", keypad('1')}, {"\033Or", keypad('2')}, {"\033Os", keypad('3')},
    {"\033Ot", keypad('4')}, {"\033Ou", keypad('5')}, {"\033Ov", keypad('6')}, {"\033Ow", keypad('7')},
    {"\033Ox", keypad('8')}, {"\033Oy", keypad('9')}, {"\033On", keypad('.')}, {"\033Ol", keypad(',')},
    {"\033Ok", keypad('+')}, {"\033Om", keypad('-')}, {"\033Oj", keypad('*')}, {"\033Oo", keypad('/')},
    {"\033OX", keypad('=')}, {"\033OM", KEY_ENTER},
};
const int keypad_sequence_count = static_cast<int>(sizeof(keypad_sequences) / sizeof(keypad_sequences[0]));

int bioskey_for(bool function_key, unsigned key) { return function_key ? function_key_value(key) : character_value(key); }

}  // namespace pc::detail
