// DOS file names on the host: backslashes, any case, reading only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "pc/script.h"
#include "savefile/reader.h"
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

// A file of `size` bytes, each byte telling its offset apart from its neighbours'.
std::string numbered_bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

TEST(DosPathStream, ReadsAndSeeksGiveTheFilesBytes) {
    const std::string bytes = numbered_bytes(100000);
    test_support::save_dir dir;
    dir.write("boxscore", bytes_of(bytes));
    pc::script::session script;
    pc::script::set_directory(dir.root());
    struct step {
        long seek;  // -1: read on from where the stream stands
        std::size_t size;
    };
    // Small reads across read-ahead blocks, a large read from inside a block, seeks back into the
    // block and past the end, and a read that meets the end of the file.
    const std::vector<step> steps = {{-1, 10},    {-1, 16000},  {-1, 1000},  {-1, 21100}, {5, 3},
                                     {16380, 8},  {40000, 21100}, {99990, 100}, {200000, 5}, {0, 100000}};
    std::FILE* f = pc::dos_fopen("basesave\\boxscore", "rb");
    ASSERT_NE(f, nullptr);
    std::size_t at = 0;
    for (const step& s : steps) {
        if (s.seek >= 0) {
            ASSERT_TRUE(savefile::seek_to(f, s.seek));
            at = static_cast<std::size_t>(s.seek);
        }
        EXPECT_EQ(savefile::position_of(f), static_cast<std::int64_t>(at));
        std::string got(s.size, '\0');
        const std::size_t n = std::fread(got.data(), 1, s.size, f);
        const std::size_t expected = at >= bytes.size() ? 0 : std::min(s.size, bytes.size() - at);
        ASSERT_EQ(n, expected) << "at " << at;
        EXPECT_EQ(got.substr(0, n), bytes.substr(std::min(at, bytes.size()), n)) << "at " << at;
        at += n;
    }
    EXPECT_EQ(std::fseek(f, -10, SEEK_END), 0);
    EXPECT_EQ(rest_of(f), bytes.substr(bytes.size() - 10));
}

// The read calls this process has made (read, pread and the like), as the kernel counts them.
long read_calls() {
    const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[512] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return -1;
    const char* at = std::strstr(text, "syscr: ");
    return at == nullptr ? -1 : std::atol(at + 7);
}

TEST(DosPathStream, AWalkReadsTheFileOnceABufferAtATime) {
    test_support::save_dir dir;
    dir.write("boxscore", bytes_of(numbered_bytes(1000000)));
    pc::script::session script;
    pc::script::set_directory(dir.root());
    const long first_look = read_calls();
    const long probe_cost = read_calls() - first_look;  // what looking costs by itself
    ASSERT_GE(first_look, 0) << "the kernel's read counts are not available";
    std::vector<char> piece(21100);
    struct case_ {
        const char* what;
        std::size_t size;  // read this much, `count` times, each after a seek to where it starts
        int count;
        long most_reads;
    };
    // A buffer is 64 KiB: a walk of 10 chunks (211,000 bytes) or 100 records (211,000 bytes)
    // reads four or five buffers, however the seeks fall.
    for (const case_& c : {case_{"chunk by chunk", 21100, 10, 5}, case_{"record by record", 2110, 100, 5},
                           case_{"a small file", 100, 1, 1}}) {
        std::FILE* f = pc::dos_fopen("basesave\\boxscore", "rb");
        ASSERT_NE(f, nullptr);
        const long before = read_calls();
        for (int i = 0; i < c.count; ++i) {
            ASSERT_TRUE(savefile::seek_to(f, static_cast<std::int64_t>(i) * static_cast<std::int64_t>(c.size)));
            ASSERT_EQ(std::fread(piece.data(), 1, c.size, f), c.size) << c.what;
        }
        const long reads = read_calls() - before - probe_cost;
        EXPECT_GE(reads, 1) << c.what;
        EXPECT_LE(reads, c.most_reads) << c.what;
        std::fclose(f);
    }
}

// A scan in records gives the bytes fread gives, whether the records lie in the stream's buffer
// (most, and those are not copied) or cross its end; then the short last chunk and nothing; the
// stream stands where the records end. Host and in-memory files, a buffer smaller than a chunk,
// and a byte pushed back first.
TEST(DosPathStream, RecordsReadInPlaceAreTheBytesFreadGives) {
    const std::string bytes = numbered_bytes(25 + 160 * 1003);  // a header, then 1,003 records
    test_support::save_dir dir;
    dir.write("pitchers.nal", bytes_of(bytes));
    for (const bool in_memory : {false, true}) {
        for (const std::size_t buffer_size : {std::size_t{0}, std::size_t{1000}, std::size_t{4096}}) {
            for (const bool pushed_back : {false, true}) {
                pc::script::session script;
                pc::script::set_directory(dir.root());
                if (in_memory) pc::script::put_file("basesave/pitchers.nal", bytes);
                std::FILE* f = pc::dos_fopen("basesave\\pitchers.nal", "rb");
                ASSERT_NE(f, nullptr);
                std::vector<char> buffer(buffer_size);
                if (buffer_size > 0) std::setvbuf(f, buffer.data(), _IOFBF, buffer_size);
                char header[25];
                ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
                if (pushed_back) {
                    ASSERT_EQ(std::ungetc(header[24], f), static_cast<unsigned char>(header[24]));
                    ASSERT_EQ(std::fgetc(f), static_cast<unsigned char>(header[24]));
                }
                const std::string what = std::string(in_memory ? "in memory" : "on the host") + ", buffer " +
                                         std::to_string(buffer_size) + (pushed_back ? ", a byte pushed back" : "");
                char chunk[160 * 10];
                std::string scanned;
                int in_place = 0;
                std::vector<std::size_t> counts;
                for (;;) {
                    std::size_t got = 99;
                    char* records = static_cast<char*>(savefile::read_chunk(f, chunk, 160, 10, got));
                    counts.push_back(got);
                    if (records != chunk) ++in_place;
                    scanned.append(records, got * 160);
                    EXPECT_EQ(savefile::position_of(f), static_cast<std::int64_t>(25 + scanned.size())) << what;
                    if (got < 10) break;
                }
                EXPECT_EQ(scanned, bytes.substr(25)) << what;
                EXPECT_EQ(counts.size(), 101U) << what;
                EXPECT_EQ(counts.back(), 3U) << what;
                if (buffer_size != 1000) {
                    EXPECT_GT(in_place, 50) << what << ": most chunks lie in the buffer";
                }
                std::size_t got = 99;
                savefile::read_chunk(f, chunk, 160, 10, got);
                EXPECT_EQ(got, 0U) << what;
                EXPECT_TRUE(std::feof(f)) << what;
                std::fclose(f);
            }
        }
    }
}

}  // namespace
