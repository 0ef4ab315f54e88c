// The scripted PC's in-memory save files behind pc::dos_fopen: names in any case, missing files,
// the bytes as put, reading only, and the host directory left alone while they are in use.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "pc/pc.h"
#include "pc/script.h"
#include "savefile/reader.h"
#include "tests/pc/stream_text.h"
#include "tests/support/save_dir.h"

namespace {

using pc_test::bytes_of;
using pc_test::rest_of;

// The put names and the asked names differ in case and in slash direction, so a match needs both
// evened out. rest_of closes the stream it reads, which is why each lookup opens the file anew.
TEST(MemoryFiles, FindsAFileWhateverTheCaseOfItsName) {
    pc::script::session script;
    pc::script::put_file("BaseSave/BoxScore", "box");
    pc::script::put_file("basesave\\AL_TEAMS.SAV", "teams");
    // The last two spellings need the path resolved before names are compared: a doubled slash and
    // a "." step count for nothing, and "basesave\.." leads back to where it began.
    for (const char* name : {"basesave\\boxscore", "BASESAVE\\BOXSCORE", "BaseSave/BoxScore", "basesave//.\\boxscore",
                             "basesave\\..\\basesave\\boxscore"}) {
        std::FILE* f = pc::dos_fopen(name, "rb");
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(rest_of(f), "box") << name;
    }
    std::FILE* f = pc::dos_fopen("basesave\\al_teams.sav", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(rest_of(f), "teams");
}

// Names that differ only in case stay separate files here; a later put does not replace an earlier
// one. The exact match is put second of three, so neither taking the first file put nor taking the
// last would pass.
TEST(MemoryFiles, PrefersTheExactNameWhenSeveralMatch) {
    pc::script::session script;
    pc::script::put_file("basesave/Boxscore", "mixed");
    pc::script::put_file("basesave/boxscore", "exact");
    pc::script::put_file("basesave/BOXSCORE", "upper");
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\boxscore", "rb")), "exact");
    // No exact match: the first in byte order, as in a host directory.
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\BoxScore", "rb")), "upper");
}

TEST(MemoryFiles, ANameNotPutIsAMissingFileEvenWhenTheHostHasIt) {
    // The host directory holds both names throughout, so a lookup that fell back to it would read
    // "host" instead of failing.
    test_support::save_dir dir;
    dir.write("boxscore", bytes_of("host"));
    dir.write("al_teams.sav", bytes_of("host"));
    pc::script::session script;
    pc::script::set_directory(dir.root());
    pc::script::put_file("basesave/al_teams.sav", "memory");
    // Each name misses in its own way: on the host only, without its extension, without its
    // directory, with a file used as a directory, in another directory, from the root, from above
    // the current directory, the directory itself, and no name.
    for (const char* name : {"basesave\\boxscore", "basesave\\al_teams", "al_teams.sav", "basesave\\al_teams.sav\\x",
                             "other\\al_teams.sav", "\\basesave\\al_teams.sav", "..\\basesave\\al_teams.sav", "basesave",
                             ""})
        EXPECT_EQ(pc::dos_fopen(name, "rb"), nullptr) << name;
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\al_teams.sav", "rb")), "memory");

    pc::script::remove_file("basesave/al_teams.sav");
    // Taking the only file away does not bring the host back, though its al_teams.sav is still
    // there. The same holds after clear_files below.
    EXPECT_EQ(pc::dos_fopen("basesave\\al_teams.sav", "rb"), nullptr);
    pc::script::put_file("basesave/al_teams.sav", "memory");
    pc::script::clear_files();
    EXPECT_EQ(pc::dos_fopen("basesave\\al_teams.sav", "rb"), nullptr);

    // With no file put at all, nothing is found either; back on the host, its files are.
    pc::script::use_memory_files(false);
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\boxscore", "rb")), "host");
    pc::script::use_memory_files();
    EXPECT_EQ(pc::dos_fopen("basesave\\boxscore", "rb"), nullptr);
}

TEST(MemoryFiles, ReadsGiveTheBytesAsTheyWerePut) {
    std::string all_bytes;
    // 768 bytes, every byte value three times, so a read that stopped at a zero byte or changed
    // line ends would give a different text.
    for (int i = 0; i < 3 * 256; ++i) all_bytes += static_cast<char>(i % 256);
    pc::script::session script;
    pc::script::put_file("basesave/boxscore", all_bytes);
    const std::string empty;
    pc::script::put_file("basesave/empty", empty);
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\boxscore", "rb")), all_bytes);
    // An empty file still opens: rest_of gives "" for it, but "(missing)" for a null stream.
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\empty", "rb")), "");

    // Reading in records, as the programs do: whole ones, then the part of the last one.
    std::FILE* f = pc::dos_fopen("basesave\\boxscore", "rb");
    ASSERT_NE(f, nullptr);
    char record[500];
    EXPECT_EQ(std::fread(record, 1, sizeof record, f), 500U);
    EXPECT_EQ(std::string(record, 500), all_bytes.substr(0, 500));
    // 768 - 500 leaves 268 bytes. The short read sets the end-of-file flag, and the rest of the
    // buffer still holds the first record, so only 268 bytes are compared.
    EXPECT_EQ(std::fread(record, 1, sizeof record, f), 268U);
    EXPECT_EQ(std::string(record, 268), all_bytes.substr(500));
    EXPECT_TRUE(std::feof(f));
    std::fclose(f);

    // Put from a byte pointer, then replaced: a stream opened before keeps the bytes it opened.
    const std::uint8_t first[] = {1, 0, 2};
    pc::script::put_file("basesave/teams", first, sizeof first);
    std::FILE* before = pc::dos_fopen("basesave\\teams", "rb");
    pc::script::put_file("basesave/teams", "new");
    pc::script::remove_file("basesave/empty");
    ASSERT_NE(before, nullptr);
    // The length is given because a plain literal would end at its zero byte, after one character.
    EXPECT_EQ(rest_of(before), std::string("\1\0\2", 3));
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\teams", "rb")), "new");
}

TEST(MemoryFiles, StreamsArePositionedAsOnTheHost) {
    pc::script::session script;
    pc::script::put_file("basesave/boxscore", "0123456789");
    std::FILE* f = pc::dos_fopen("basesave\\boxscore", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(savefile::seek_to(f, 4));
    EXPECT_EQ(savefile::position_of(f), 4);
    // One byte more than is read, all zero, so the three characters read end as a C string.
    char c[4] = {};
    EXPECT_EQ(std::fread(c, 1, 3, f), 3U);
    EXPECT_STREQ(c, "456");
    EXPECT_EQ(savefile::position_of(f), 7);
    // Past the end: allowed, and a read there gives nothing and leaves the position.
    ASSERT_TRUE(savefile::seek_to(f, 25));
    EXPECT_EQ(savefile::position_of(f), 25);
    // The file has 10 bytes, so position 25 has nothing to read.
    EXPECT_EQ(std::fread(c, 1, 3, f), 0U);
    EXPECT_EQ(savefile::position_of(f), 25);
    EXPECT_NE(std::fseek(f, -26, SEEK_CUR), 0);  // before the start
    // Counted from the end, 10 - 2 = 8, so this does not depend on where the refused seek left the
    // stream.
    ASSERT_EQ(std::fseek(f, -2, SEEK_END), 0);
    EXPECT_EQ(rest_of(f), "89");
}

TEST(MemoryFiles, OnlyReadingModesOpenAFileAndNothingCanBeWritten) {
    pc::script::session script;
    pc::script::put_file("basesave/boxscore", "data");
    // "r+b" and "rb+" begin like a reading mode but also allow writing, so checking the first
    // letter alone is not enough. Each mode is tried on a file that exists and on one that
    // doesn't.
    for (const char* mode : {"wb", "ab", "r+b", "rb+", "w", "a+", "x", ""}) {
        EXPECT_EQ(pc::dos_fopen("basesave\\boxscore", mode), nullptr) << mode;
        EXPECT_EQ(pc::dos_fopen("basesave\\newfile", mode), nullptr) << mode;
    }
    EXPECT_EQ(pc::dos_fopen("basesave\\newfile", "rb"), nullptr);
    std::FILE* f = pc::dos_fopen("basesave\\boxscore", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fputs("xyz", f), EOF);
    EXPECT_EQ(std::fwrite("xyz", 1, 3, f), 0U);
    std::fclose(f);
    // Opened again after the close, which would have flushed anything the refused writes had left
    // buffered.
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\boxscore", "rb")), "data");
}

// start and stop are called directly, not through a session object, because the test spans two
// runs of the script.
TEST(MemoryFiles, StartAndStopForgetTheFilesAndReturnToTheHost) {
    test_support::save_dir dir;
    dir.write("boxscore", bytes_of("host"));
    pc::script::start();
    pc::script::put_file("basesave/boxscore", "memory");
    pc::script::stop();
    pc::script::start();
    pc::script::set_directory(dir.root());
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\boxscore", "rb")), "host");
    pc::script::use_memory_files();
    // Back in memory, the file put before the first stop must not reappear.
    EXPECT_EQ(pc::dos_fopen("basesave\\boxscore", "rb"), nullptr);
    // Only EXPECT checks come before this, so a failed one still reaches the stop.
    pc::script::stop();
}

}  // namespace
