// The terminal's keyboard as the PC's BIOS keyboard: the bioskey value (scan code in the high
// byte, character in the low byte) of each key that curses reads, and the keypad sequences that
// curses has to be taught. It reads no key itself and keeps no state.
#pragma once

namespace pc::detail {

// The codes curses returns for the keypad's keys in application mode, which terminfo entries
// often leave out: `keypad_code_base` plus the key's character ('0'-'9', '.', '+', '-', '*', '/',
// '=', ','). They lie far above every code curses hands out itself.
inline constexpr int keypad_code_base = 0x6000;

struct keypad_sequence {
    const char* sequence;  // what the terminal sends, ESC O and a letter
    int code;              // the key code curses is to return for it
};
// Every application-mode keypad key; Enter (ESC O M) is given curses' own KEY_ENTER.
extern const keypad_sequence keypad_sequences[];
extern const int keypad_sequence_count;

// The bioskey value of one key as get_wch delivered it: `function_key` when get_wch said
// KEY_CODE_YES (then `key` is a curses key code), else `key` is the character typed. Keys the
// PC programs have no use for give 0.
int bioskey_for(bool function_key, unsigned key);

}  // namespace pc::detail
