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
        // Desktop terminals often keep F1 for their own help, so '?' stands in for it; and many
        // laptop and Mac keyboards lack INSERT and a keypad, so 'i' stands in for INSERT, which
        // the line score needs. No program gives either letter a meaning of its own.
        case '?': return value(scan::f1, 0);
        case 'i':
        case 'I': return value(scan::insert, 0);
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

int key_decoder::child(int parent, unsigned char byte) const {
    for (int c = nodes_[parent].first_child; c >= 0; c = nodes_[c].next_sibling) {
        if (nodes_[c].byte == byte) return c;
    }
    return -1;
}

void key_decoder::add(const std::string& sequence, unsigned code) {
    if (sequence.size() < 2 || sequence[0] != '\033') return;
    if (nodes_.empty()) nodes_.emplace_back();
    int at = 0;
    for (const char c : sequence) {
        const auto byte = static_cast<unsigned char>(c);
        int next = child(at, byte);
        if (next < 0) {
            next = static_cast<int>(nodes_.size());
            node n;
            n.byte = byte;
            n.next_sibling = nodes_[at].first_child;
            nodes_.push_back(n);
            nodes_[at].first_child = next;
        }
        at = next;
    }
    // The later definition wins, as with define_key.
    nodes_[at].ends = true;
    nodes_[at].code = code;
}

namespace {

// The length of the UTF-8 character a lead byte starts; 1 for a byte that starts none.
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// The character at the start of `bytes` (a lead byte and its continuation bytes); a byte that is
// no part of a whole character stands for itself (as a code of no use to the programs).
key_decoder::key character(const unsigned char* bytes, std::size_t size, bool more_may_come) {
    const std::size_t length = utf8_length(bytes[0]);
    if (length == 1) return {1, false, bytes[0] < 0x80 ? bytes[0] : key_decoder::no_character};
    unsigned code = bytes[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= size) return more_may_come ? key_decoder::key{} : key_decoder::key{i, false, key_decoder::no_character};
        if ((bytes[i] & 0xC0) != 0x80) return {i, false, key_decoder::no_character};
        code = code << 6 | (bytes[i] & 0x3FU);
    }
    return {length, false, code};
}

}  // namespace

key_decoder::key key_decoder::next(const unsigned char* bytes, std::size_t size, bool more_may_come) const {
    if (size == 0) return {};
    if (bytes[0] != 0x1B) return character(bytes, size, more_may_come);

    // The longest known sequence that is all there; a longer one that has begun may still come
    // when every byte there is on the way to one.
    std::size_t best = 0;
    unsigned best_code = 0;
    bool longer_possible = false;
    if (!nodes_.empty()) {
        int at = 0;
        std::size_t depth = 0;
        for (; depth < size; ++depth) {
            const int next = child(at, bytes[depth]);
            if (next < 0) break;
            at = next;
            const node& n = nodes_[at];
            if (n.ends) {
                best = depth + 1;
                best_code = n.code;
            }
        }
        longer_possible = depth == size && nodes_[at].first_child >= 0;
    }
    if (longer_possible && more_may_come) return {};
    if (best > 0) return {best, true, best_code};

    if (size == 1) return more_may_come ? key{} : key{1, false, 0x1B};  // ESC alone
    if (bytes[1] == '[') {  // CSI: parameters and intermediates, then a final byte
        for (std::size_t i = 2; i < size && i < 34; ++i) {
            if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return {i + 1, true, 0};
        }
        if (more_may_come && size < 34) return {};
        return {size < 34 ? size : 34, true, 0};
    }
    if (bytes[1] == 'O') {  // SS3 and one letter
        if (size < 3) return more_may_come ? key{} : key{2, true, 0};
        return {3, true, 0};
    }
    // Alt and a key: ESC and one whole character.
    const key after = character(bytes + 1, size - 1, more_may_come);
    if (after.length == 0) return {};
    return {1 + after.length, true, 0};
}

}  // namespace pc::detail
