// DOS file names on the host: backslashes, any case, reading only.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "pc/pc.h"
#include "pc/script.h"
#include "tests/pc/stream_text.h"
#include "tests/support/save_dir.h"

namespace {

using pc_test::bytes_of;
using pc_test::rest_of;

TEST(DosPath, FindsEveryComponentRegardlessOfCase) {
    test_support::save_dir dir("BASESAVE");
    dir.write("AL_TEAMS.SAV", bytes_of("upper"));
    dir.write("boxscore", bytes_of("lower"));
    pc::script::session script;
    pc::script::set_directory(dir.root());
    for (const char* name : {"basesave\\al_teams.sav", "BaseSave\\AL_Teams.Sav", "basesave/al_teams.sav"}) {
        std::FILE* f = pc::dos_fopen(name, "rb");
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(rest_of(f), "upper");
    }
    std::FILE* f = pc::dos_fopen("BASESAVE\\BOXSCORE", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(rest_of(f), "lower");
}

TEST(DosPath, PrefersTheExactNameWhenSeveralMatch) {
    test_support::save_dir dir;
    dir.write("Boxscore", bytes_of("mixed"));
    dir.write("boxscore", bytes_of("exact"));
    dir.write("BOXSCORE", bytes_of("upper"));
    pc::script::session script;
    pc::script::set_directory(dir.root());
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\boxscore", "rb")), "exact");
    // No exact match: the first in byte order.
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\BoxScore", "rb")), "upper");
}

TEST(DosPath, MissingFilesDirectoriesAndWritingModesFail) {
    test_support::save_dir dir;
    dir.write("boxscore", bytes_of("data"));
    std::filesystem::create_directory(dir.path("al_east.rec"));
    pc::script::session script;
    pc::script::set_directory(dir.root());
    EXPECT_EQ(pc::dos_fopen("basesave\\nothere", "rb"), nullptr);
    EXPECT_EQ(pc::dos_fopen("nosave\\boxscore", "rb"), nullptr);
    EXPECT_EQ(pc::dos_fopen("basesave\\al_east.rec", "rb"), nullptr);
    EXPECT_EQ(pc::dos_fopen("", "rb"), nullptr);
    for (const char* mode : {"wb", "ab", "r+b", "rb+", "w", "a+", "x"}) {
        EXPECT_EQ(pc::dos_fopen("basesave\\boxscore", mode), nullptr) << mode;
        EXPECT_EQ(pc::dos_fopen("basesave\\newfile", mode), nullptr) << mode;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("newfile")));
    EXPECT_EQ(rest_of(pc::dos_fopen("basesave\\boxscore", "rb")), "data");
}

}  // namespace
