// Video memory through poke, pokeb and peekb.
#include <gtest/gtest.h>

#include "pc/pc.h"
#include "pc/script.h"

namespace {

TEST(VideoMemory, PokeStoresLittleEndianAndPeekbReadsBack) {
    pc::script::session script;
    pc::poke(0xB800, 10, 0x1A07);
    EXPECT_EQ(pc::peekb(0xB800, 10), 0x07);
    EXPECT_EQ(pc::peekb(0xB800, 11), 0x1A);
    pc::pokeb(0xB800, 3999, 'Z');
    EXPECT_EQ(pc::peekb(0xB800, 3999), 'Z');
    EXPECT_EQ(pc::script::now()[3999], 'Z');
}

TEST(VideoMemory, OutsideTheScreenNothingIsStored) {
    pc::script::session script;
    const auto before = pc::script::now();
    pc::pokeb(0xB800, 4000, 'X');
    pc::pokeb(0xB800, 65535, 'X');
    pc::poke(0xB800, 65535, 0x4141);
    pc::pokeb(0xB000, 0, 'X');
    pc::poke(0xA000, 100, 0x4141);
    EXPECT_EQ(pc::script::now(), before);
    EXPECT_EQ(pc::peekb(0xB800, 4000), 0);
    EXPECT_EQ(pc::peekb(0xB000, 0), 0);
    // A word at the last byte: its low byte is stored, its high byte would lie past the screen.
    pc::poke(0xB800, 3999, 0x4142);
    EXPECT_EQ(pc::peekb(0xB800, 3999), 0x42);
}

}  // namespace
