// The terminal's keyboard as the PC's BIOS keyboard: the bytes a terminal sends split into keys
// (the key decoder), the bioskey value (scan code in the high byte, character in the low byte) of
// each key, and the keypad sequences that terminfo often leaves out. It reads no key itself.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pc::detail {

// The key codes of the keypad's keys in application mode, which terminfo entries often leave out:
// `keypad_code_base` plus the key's character ('0'-'9', '.', '+', '-', '*', '/', '=', ','). They
// lie far above every curses key code.
inline constexpr int keypad_code_base = 0x6000;

struct keypad_sequence {
    const char* sequence;  // what the terminal sends, ESC O and a letter
    int code;              // the key code it gives
};
// Every application-mode keypad key; Enter (ESC O M) is given curses' own KEY_ENTER.
extern const keypad_sequence keypad_sequences[];
extern const int keypad_sequence_count;

// The bioskey value of one key: with `function_key`, `key` is a key code (a curses one, or one of
// the keypad's above), else the character typed. Keys the PC programs have no use for give 0.
int bioskey_for(bool function_key, unsigned key);

// Splits the bytes a terminal sends into keys, as curses does in keypad mode: the sequences the
// terminal description names (each with its curses key code), UTF-8 characters, and ESC alone.
// Bytes that are no UTF-8 character are taken with the code `no_character`.
// A sequence that starts with ESC and matches nothing known is still one key, with code 0: a CSI
// sequence up to its final byte, ESC O and one more byte, or ESC and one character (Alt and a key).
class key_decoder {
public:
    // A key sequence, starting with ESC, and the curses key code it gives.
    void add(const std::string& sequence, unsigned code);

    // The code of bytes that are no character (not UTF-8): they are no key at all.
    static constexpr unsigned no_character = 0xFFFFFFFFU;

    struct key {
        std::size_t length = 0;     // bytes taken; 0: the bytes so far are the start of a key
        bool function_key = false;  // `code` is a curses key code (0: a key of no use)
        unsigned code = 0;          // else the character
    };
    // The key at the start of `bytes`. While more bytes may still come (the terminal's escape
    // delay has not run out), a start of a longer key gives length 0; once none will, what is
    // there is taken as it stands.
    key next(const unsigned char* bytes, std::size_t size, bool more_may_come) const;

private:
    // The known sequences as a tree of their bytes, so that a key is found in as many steps as it
    // has bytes, however many sequences the terminal description names. Node 0 is the empty start;
    // each node's children are a list through `next_sibling`.
    struct node {
        unsigned char byte = 0;  // the byte that leads here from the parent
        bool ends = false;       // a known sequence ends here
        unsigned code = 0;       // its key code
        int first_child = -1;
        int next_sibling = -1;
    };
    int child(int parent, unsigned char byte) const;
    std::vector<node> nodes_;
};

}  // namespace pc::detail
