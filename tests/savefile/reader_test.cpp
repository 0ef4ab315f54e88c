// The bounded readers, on real files: what a whole file holds, records into fixed arrays as a short
// read leaves them, and the stream of records of a file too large to hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "savefile/catalogue.h"
#include "savefile/reader.h"
#include "tests/support/save_dir.h"

namespace {

using bytes = std::vector<unsigned char>;

// A file of `size` bytes counting up from 1 (mod 256), open for reading.
class counted_file {
public:
    // The byte at offset k holds (k + 1) mod 256, so a value read back tells where in the file it
    // came from: 23 can only be offset 22 in a file of under 256 bytes. The writing handle is
    // closed before the file is opened again, or buffered bytes could be missing from what the
    // reader sees. A size of 0 still creates the file, empty.
    explicit counted_file(std::size_t size) {
        bytes b(size);
        for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<unsigned char>(i + 1);
        const std::string path = dir.path("file");
        std::FILE* w = std::fopen(path.c_str(), "wb");
        if (size > 0) std::fwrite(b.data(), 1, size, w);
        std::fclose(w);
        f = std::fopen(path.c_str(), "rb");
    }
    ~counted_file() { std::fclose(f); }
    // A copy would close the same FILE* a second time.
    counted_file(const counted_file&) = delete;
    counted_file& operator=(const counted_file&) = delete;
    std::FILE* f = nullptr;

private:
    // Members are built before the constructor's body runs and destroyed after the destructor's
    // body, so the folder is there when the file is created and outlives the open handle.
    test_support::save_dir dir;
};

const savefile::file_entry& ws_rec = savefile::entry(savefile::file_id::ws_rec);        // 22 + 4 x n

TEST(ReadFile, HeaderWholeRecordsAndTheCutPieceApart) {
    // For example 33 bytes are a header of 22, two records of 4 and 3 bytes over; 25 bytes have a
    // whole header but no whole record.
    const struct {
        std::size_t size;
        bool header_whole;
        std::size_t header;
        std::int64_t records;
        std::int64_t cut;
    } cases[] = {
        {0, false, 0, 0, 0}, {10, false, 10, 0, 0}, {22, true, 22, 0, 0},
        {25, true, 22, 0, 3}, {30, true, 22, 2, 0}, {33, true, 22, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        counted_file file(c.size);
        savefile::file_contents got;
        // A short or empty file is no failure: the call returns true for each size here, and the
        // fields tell what was there.
        ASSERT_TRUE(savefile::read_file(file.f, ws_rec, got));
        EXPECT_EQ(got.size, static_cast<std::int64_t>(c.size));
        EXPECT_EQ(got.header_whole, c.header_whole);
        EXPECT_EQ(got.header.size(), c.header);
        EXPECT_EQ(got.record_count, c.records);
        // The body keeps the cut piece too: 33 bytes give a body of 11, of which record_count
        // covers 8.
        EXPECT_EQ(got.body.size(), c.header_whole ? c.size - 22 : 0U);
        EXPECT_EQ(got.cut_bytes, c.cut);
        if (!got.body.empty()) {
            EXPECT_EQ(got.body[0], 23) << "the records start after the header";
        }
    }
}

TEST(ReadRecords, AShortReadLeavesThePieceItHasAndTheRestAsItWas) {
    counted_file file(7);  // two whole 3-byte records and one byte of a third
    unsigned char into[12];
    // The filler differs from the file's bytes 1 to 7, so a byte the read did not touch can be
    // told from one it wrote.
    std::memset(into, 0xEE, sizeof into);
    EXPECT_EQ(savefile::read_records(file.f, into, 3, 4), 2U);
    const unsigned char expected[12] = {1, 2, 3, 4, 5, 6, 7, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(std::memcmp(into, expected, sizeof into), 0);
}

TEST(ReadHeader, SaysHowMuchOfTheHeaderTheFileHeld) {
    counted_file file(5);
    unsigned char header[8] = {};
    EXPECT_EQ(savefile::read_header(file.f, header, sizeof header), 5U);
    EXPECT_EQ(header[4], 5);
}

TEST(ReadChunk, GivesTheRecordsWhereverTheyLieAndStopsAtTheEnd) {
    counted_file file(2110 * 3 + 100);
    std::vector<unsigned char> chunk(2110 * 2);
    std::size_t got = 0;
    // The records are read through the returned pointer, not through chunk, which is only the room
    // offered for them.
    auto* first = static_cast<unsigned char*>(savefile::read_chunk(file.f, chunk.data(), 2110, 2, got));
    ASSERT_EQ(got, 2U);
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[2110], static_cast<unsigned char>(2111));
    auto* rest = static_cast<unsigned char*>(savefile::read_chunk(file.f, chunk.data(), 2110, 2, got));
    EXPECT_EQ(got, 1U) << "one whole record is left, then 100 bytes";
    EXPECT_EQ(rest[0], static_cast<unsigned char>(2 * 2110 + 1));
    // The 100 bytes after the third record have been passed as well, so the position is the file's
    // end, 6430.
    EXPECT_EQ(savefile::position_of(file.f), 2110 * 3 + 100);
    EXPECT_EQ(savefile::size_of(file.f), 2110 * 3 + 100);
}

TEST(RecordStream, GivesEveryWholeRecordOnceThenTellsOfThePieceLeft) {
    counted_file file(22 + 4 * 5 + 1);
    savefile::record_stream stream(file.f, 22, 4);
    const unsigned char* records = nullptr;
    std::vector<unsigned char> seen;
    // Each batch is copied out before the next call sets records again, and n may be less than the
    // two asked for: five records cannot come in pairs alone.
    for (std::size_t n; (n = stream.next(2, records)) > 0;) seen.insert(seen.end(), records, records + 4 * n);
    EXPECT_EQ(stream.records_given(), 5);
    EXPECT_EQ(stream.cut_bytes(), 1);
    EXPECT_TRUE(stream.header_whole());
    ASSERT_EQ(seen.size(), 20U);
    // Offsets 22 to 41 are the five records; the byte 43 after them is the cut piece and must not
    // appear.
    EXPECT_EQ(seen.front(), 23);
    EXPECT_EQ(seen.back(), 42);

    counted_file empty(10);
    savefile::record_stream short_header(empty.f, 22, 4);
    EXPECT_EQ(short_header.next(8, records), 0U);
    EXPECT_FALSE(short_header.header_whole());
    EXPECT_EQ(short_header.records_given(), 0);
}

TEST(SeekTo, PositionsPastTheStartAndRefusesANegativeOffset) {
    counted_file file(100);
    EXPECT_TRUE(savefile::seek_to(file.f, 50));
    EXPECT_EQ(std::fgetc(file.f), 51);
    EXPECT_FALSE(savefile::seek_to(file.f, -1));
}

}  // namespace
