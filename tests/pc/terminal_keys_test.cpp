// The terminal's keys as bioskey values, by the codes curses delivers.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pc/pc.h"
#include "pc/terminal_keys.h"

namespace {

using pc::detail::bioskey_for;
using pc::detail::keypad_code_base;

struct key_case {
    bool function_key;
    unsigned key;
    int value;  // the whole bioskey value: scan code << 8 | character
};

TEST(TerminalKeyMap, CharactersGiveTheirScanCodeAndCharacter) {
    const key_case cases[] = {
        {false, 27, 0x011B},   {false, '1', 0x0231},  {false, '5', 0x0635},  {false, '9', 0x0A39},
        {false, '0', 0x0B30},  {false, '\r', 0x1C0D}, {false, '\n', 0x1C0D}, {false, 'a', 0x1E61},
        {false, 'A', 0x1E41},  {false, 'b', 0x3062},  {false, 'B', 0x3042},  {false, 'c', 0x2E63},
        {false, 'C', 0x2E43},  {false, 'd', 0x2064},  {false, 'D', 0x2044},  {false, '?', 0x3B00},
        {false, 'i', 0x5200},  {false, 'I', 0x5200},
        {false, 'e', 0},       {false, 'x', 0},       {false, ' ', 0},       {false, '\t', 0},
        {false, 0x7F, 0},      {false, 0xE9, 0},      {false, 0x2502, 0},    {false, 0x3B, 0},
    };
    for (const key_case& c : cases) EXPECT_EQ(bioskey_for(c.function_key, c.key), c.value) << "character " << c.key;
}

TEST(TerminalKeyMap, CursesKeysGiveTheirScanCode) {
    const key_case cases[] = {
        {true, KEY_UP, 0x4800},
        {true, KEY_DOWN, 0x5000},
        {true, KEY_LEFT, 0x4B00},
        {true, KEY_RIGHT, 0x4D00},
        {true, KEY_IC, 0x5200},
        {true, KEY_ENTER, 0x1C0D},
        {true, static_cast<unsigned>(KEY_F(1)), 0x3B00},
        {true, static_cast<unsigned>(KEY_F(2)), 0},
        {true, KEY_HOME, 0},
        {true, KEY_DC, 0},
        {true, KEY_A1, 0},
        {true, KEY_B2, 0},
        {true, KEY_RESIZE, 0},
        // A function key whose code equals a character's must not be read as that character.
        {true, '1', 0},
        {true, 27, 0},
    };
    for (const key_case& c : cases) EXPECT_EQ(bioskey_for(c.function_key, c.key), c.value) << "key " << c.key;
}

TEST(TerminalKeyMap, TheKeypadIsThePcsKeypadWithNumLockOff) {
    const struct {
        char key;
        int value;
    } cases[] = {{'8', 0x4800}, {'2', 0x5000}, {'4', 0x4B00}, {'6', 0x4D00}, {'0', 0x5200}, {'5', 0},
                 {'1', 0},      {'3', 0},      {'7', 0},      {'9', 0},      {'.', 0},      {'+', 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(bioskey_for(true, static_cast<unsigned>(keypad_code_base + c.key)), c.value) << "keypad " << c.key;
    }
}

TEST(TerminalKeyMap, EveryApplicationKeypadSequenceIsDefinedOnceAboveCursesOwnCodes) {
    ASSERT_EQ(pc::detail::keypad_sequence_count, 18);
    for (int i = 0; i < pc::detail::keypad_sequence_count; ++i) {
        const auto& k = pc::detail::keypad_sequences[i];
        EXPECT_EQ(std::strlen(k.sequence), 3U);
        EXPECT_EQ(std::strncmp(k.sequence, "\033O", 2), 0);
        EXPECT_TRUE(k.code == KEY_ENTER || k.code > KEY_MAX) << k.sequence + 1;
        for (int j = 0; j < i; ++j) EXPECT_STRNE(pc::detail::keypad_sequences[j].sequence, k.sequence);
    }
    // What the keypad's keys arrive as, through their sequences.
    const auto value_of = [](const char* sequence) {
        for (int i = 0; i < pc::detail::keypad_sequence_count; ++i) {
            const auto& k = pc::detail::keypad_sequences[i];
            if (std::strcmp(k.sequence, sequence) == 0) return bioskey_for(true, static_cast<unsigned>(k.code));
        }
        return -1;
    };
    EXPECT_EQ(value_of("\033Ox"), 0x4800);  // 8
    EXPECT_EQ(value_of("\033Or"), 0x5000);  // 2
    EXPECT_EQ(value_of("\033Ot"), 0x4B00);  // 4
    EXPECT_EQ(value_of("\033Ov"), 0x4D00);  // 6
    EXPECT_EQ(value_of("\033Op"), 0x5200);  // 0
    EXPECT_EQ(value_of("\033OM"), 0x1C0D);  // Enter
    EXPECT_EQ(value_of("\033Ou"), 0);       // 5
    EXPECT_EQ(value_of("\033Oq"), 0);       // 1, not the digit key 1
}

// The keys a decoder finds in `bytes`, each as "length:code" with an F before a curses key
// code, "-" where it waits for more; with `more_may_come` false at the end.
std::string keys_in(const pc::detail::key_decoder& decoder, const std::string& bytes, bool more_may_come) {
    std::string out;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto k = decoder.next(data + at, bytes.size() - at, more_may_come);
        if (!out.empty()) out += ' ';
        if (k.length == 0) {
            out += '-';
            break;
        }
        out += std::to_string(k.length);
        out += k.function_key ? ":F" : ":";
        out += k.code == pc::detail::key_decoder::no_character ? std::string("none") : std::to_string(k.code);
        at += k.length;
    }
    return out;
}

TEST(KeyDecoder, SplitsTheTerminalsBytesIntoKeys) {
    pc::detail::key_decoder decoder;
    decoder.add("\033OC", KEY_RIGHT);
    decoder.add("\033[[A", 265);  // F1 on the Linux console: CSI would end at its second '['
    decoder.add("\033[2~", KEY_IC);
    decoder.add("\033OM", 1);
    decoder.add("\033OM", KEY_ENTER);  // the later definition wins
    decoder.add("x", 7);                // no sequence: ignored
    decoder.add("\033[5~", 11);
    decoder.add("\033[5", 9);  // a known sequence that begins a longer one
    const std::string right = std::to_string(KEY_RIGHT);
    struct case_ {
        const char* bytes;
        bool more_may_come;
        std::string keys;
    };
    const case_ cases[] = {
        {"\033OC\033OCa", true, "3:F" + right + " 3:F" + right + " 1:97"},
        {"\033[[A\033[2~\033OM", true, "4:F265 4:F" + std::to_string(KEY_IC) + " 3:F" + std::to_string(KEY_ENTER)},
        {"x\r", true, "1:120 1:13"},
        // ESC alone only once nothing more will come; a sequence cut short waits, then is one key.
        {"\033", true, "-"},
        {"\033", false, "1:27"},
        {"\033O", true, "-"},
        {"\033[[", true, "-"},
        {"\033[[", false, "3:F0"},
        // Of two known sequences, one the start of the other: the longer while it may still come.
        {"\033[5~", true, "4:F11"},
        {"\033[5", true, "-"},
        {"\033[5", false, "3:F9"},
        {"\033[5x", true, "3:F9 1:120"},
        // Unknown sequences, Alt with a key, two ESCs: one key of no use each, never ESC.
        {"\033[99;5~a", true, "7:F0 1:97"},
        {"\033OZ", true, "3:F0"},
        {"\033a\033\033", true, "2:F0 2:F0"},
        {"\033\xC3\xA9", true, "3:F0"},
        // UTF-8: a whole character, a cut one waits, and bytes that are no character are none.
        {"\xE2\x94\x82", true, "3:9474"},
        {"\xE2\x94", true, "-"},
        {"\xE2\x94", false, "2:none"},
        {"\xFF" "b", true, "1:none 1:98"},
        {"\xC3(", true, "1:none 1:40"},
    };
    for (const case_& c : cases) EXPECT_EQ(keys_in(decoder, c.bytes, c.more_may_come), c.keys) << c.bytes;
}

}  // namespace
