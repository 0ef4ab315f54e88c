// Reading save files, bounded: a header and records into fixed arrays as a short read leaves them,
// chunks of records read through without a copy, whole files with what they hold (header, whole
// records, the piece of a record they end inside), and a stream of records for files too large to
// hold. Every reader takes a stream opened for reading by the caller (the programs open the files
// the DOS way, through the stand-in PC) and never reads past what it was asked for or into more
// than it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "savefile/catalogue.h"

namespace savefile {

// ---- Positions ----------------------------------------------------------------------------------

// Positions a stream at a byte offset from the start of its file, which may be past 2 GiB; false
// when the stream cannot be positioned there. A stream that already stands there is left as it is.
bool seek_to(std::FILE* file, std::int64_t offset);
// The offset a stream stands at, or -1.
std::int64_t position_of(std::FILE* file);
// The size of a stream's file in bytes, or -1; the stream is left where it stood.
std::int64_t size_of(std::FILE* file);

// ---- Into fixed arrays --------------------------------------------------------------------------

// Reads up to `size` bytes of header into `into` and returns how many the file held (the header is
// whole when that is `size`).
std::size_t read_header(std::FILE* file, void* into, std::size_t size);
// Reads up to `count` records of `record_size` bytes into `into` from where the stream stands and
// returns how many it read whole. The bytes of a record the file ends inside stand in `into`, and
// the records after it keep what they held, as with any short read.
std::size_t read_records(std::FILE* file, void* into, std::size_t record_size, std::size_t count);

// Reads up to `count` records of `size` bytes, as std::fread(chunk, size, count, file) would, and
// returns where the records are: in the stream's own buffer when they all lie there already, so
// that nothing is copied, else in `chunk`, which they were read into. `got` is the number of whole
// records read. They may be changed in place; a stream's buffered bytes are never written back.
// For scans that look at each record once.
void* read_chunk(std::FILE* file, void* chunk, std::size_t size, std::size_t count, std::size_t& got);

// ---- Whole files --------------------------------------------------------------------------------

// What a file holds, read from its first byte to its end.
struct file_contents {
    std::int64_t size = 0;              // bytes read in all
    std::vector<unsigned char> header;  // the header bytes the file holds
    bool header_whole = false;          // it holds all of its header
    // Everything after a whole header: the whole records back to back, then the piece of a record
    // the file ends inside. Empty when the header is not whole.
    std::vector<unsigned char> body;
    std::int64_t record_count = 0;  // whole records in the body
    std::int64_t cut_bytes = 0;     // bytes of the piece after them
};

// Reads the whole file of `entry`'s kind from the stream's start. False when a read fails.
bool read_file(std::FILE* file, const file_entry& entry, file_contents& out);
// The same with the body read straight into the caller's memory instead of `out.body`:
// `resize(bytes)` makes it hold `bytes` bytes, keeping those it holds, and says where they start.
// Last it is called with the body's size, the whole records and the piece of one after them.
bool read_file(std::FILE* file, const file_entry& entry, file_contents& out,
               const std::function<unsigned char*(std::size_t bytes)>& resize);

// The records of a file too large to hold, a chunk at a time from after the header. The stream
// stays the caller's.
class record_stream {
public:
    record_stream(std::FILE* file, std::size_t header_size, std::size_t record_size);

    // The next up to `count` whole records (at the start, the header is skipped first): how many,
    // and where they are (valid until the next call). 0 at the end of the file.
    std::size_t next(std::size_t count, const unsigned char*& records);
    // Records given so far, and once next() has returned 0, the bytes of a record the file ended
    // inside (0 when it ended after a whole record) and whether the header was whole.
    std::int64_t records_given() const { return given_; }
    std::int64_t cut_bytes() const { return cut_; }
    bool header_whole() const { return header_whole_; }

private:
    std::FILE* file_;
    std::size_t header_size_;
    std::size_t record_size_;
    bool started_ = false;
    bool ended_ = false;
    bool header_whole_ = false;
    std::int64_t given_ = 0;
    std::int64_t cut_ = 0;
    std::vector<unsigned char> chunk_;
};

}  // namespace savefile
