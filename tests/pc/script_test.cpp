// The scripted stand-in itself: keys, pictures at key waits, captured streams.
#include <gtest/gtest.h>

#include "pc/pc.h"
#include "pc/script.h"

namespace {

TEST(Script, KeysComeInOrderThenEscapeForever) {
    pc::script::session script;
    pc::script::press({pc::scan::right, pc::scan::enter});
    pc::script::press(pc::scan::left, 2);
    EXPECT_EQ(pc::script::pending(), 4U);
    // 77, 28 and twice 75 are the four keys pressed; the 1s after them are ESCAPE, given once the
    // queue is empty.
    for (int expected : {77, 28, 75, 75, 1, 1, 1}) EXPECT_EQ(pc::scan_code(pc::bioskey(0)), expected);
    // bioskey(1) asks whether a key is waiting: the endless ESCAPE does not count as one.
    EXPECT_EQ(pc::bioskey(1), 0);
}

TEST(Script, EveryKeyWaitKeepsThePictureShown) {
    pc::script::session script;
    pc::pokeb(0xB800, 0, 'A');
    pc::bioskey(0);
    pc::pokeb(0xB800, 0, 'B');
    pc::bioskey(0);
    ASSERT_EQ(pc::script::waits().size(), 2U);
    // Both pokes hit the same cell, so 'A' survives only if each wait keeps its own copy of the
    // screen.
    EXPECT_EQ(pc::script::ch(pc::script::waits()[0], 0, 0), 'A');
    EXPECT_EQ(pc::script::ch(pc::script::waits()[1], 0, 0), 'B');
}

TEST(Script, PrinterAndStandardOutputAreCapturedByteForByte) {
    pc::script::session script;
    std::fprintf(stdprn, "\nline\n\n");
    std::fputs("Cannot open boxscore for read.\n", pc::standard_output());
    EXPECT_EQ(pc::script::printed(), "\nline\n\n");
    EXPECT_EQ(pc::script::output(), "Cannot open boxscore for read.\n");
}

TEST(Script, AnUnavailablePrinterSaysSoOnceAndSwallowsPrintouts) {
    pc::script::session script;
    pc::script::fail_printer(true);
    std::fputs("first", stdprn);
    std::fputs("second", stdprn);
    EXPECT_EQ(pc::script::printed(), "");
    // The whole output is compared, so a second message for the second write would fail.
    EXPECT_EQ(pc::script::output(),
              "Cannot open the printer file printer.txt for appending; printouts are discarded.\n");
}

TEST(ScriptDeathTest, AProgramThatIgnoresEscapeStopsTheRun) {
    EXPECT_DEATH(
        {
            pc::script::session script;
            for (;;) pc::bioskey(0);
        },
        "does not end on ESCAPE");
}

}  // namespace
