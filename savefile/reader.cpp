#include "savefile/reader.h"

#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace savefile {

// ---- Positions ----------------------------------------------------------------------------------

// A stream that already stands at the offset, with nothing amiss, is left as it is: stdio would
// drop the bytes it holds past that point and read them again.
bool seek_to(std::FILE* file, std::int64_t offset) {
    if (offset < 0) return false;
    if (!std::feof(file) && !std::ferror(file) && ::ftello(file) == static_cast<off_t>(offset)) return true;
    return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

std::int64_t position_of(std::FILE* file) { return static_cast<std::int64_t>(::ftello(file)); }

std::int64_t size_of(std::FILE* file) {
    const std::int64_t here = position_of(file);
    if (here < 0 || ::fseeko(file, 0, SEEK_END) != 0) return -1;
    const std::int64_t size = position_of(file);
    return ::fseeko(file, static_cast<off_t>(here), SEEK_SET) == 0 ? size : -1;
}

// ---- Into fixed arrays --------------------------------------------------------------------------

std::size_t read_header(std::FILE* file, void* into, std::size_t size) {
    return size == 0 ? 0 : std::fread(into, 1, size, file);
}

std::size_t read_records(std::FILE* file, void* into, std::size_t record_size, std::size_t count) {
    if (record_size == 0 || count > SIZE_MAX / record_size) return 0;
    return std::fread(into, 1, record_size * count, file) / record_size;
}

void* read_chunk(std::FILE* file, void* chunk, std::size_t size, std::size_t count, std::size_t& got) {
#ifdef __GLIBC__
    // glibc keeps what a reading stream has read ahead from _IO_read_ptr to _IO_read_end; taking
    // bytes from there is moving _IO_read_ptr past them, as a read from the buffer would. Not
    // while the stream reads back pushed-back bytes (its backup area) or holds bytes to write.
    constexpr int in_backup = 0x100;  // _IO_IN_BACKUP
    if (size > 0 && count <= SIZE_MAX / size && (file->_flags & in_backup) == 0 &&
        file->_IO_write_ptr <= file->_IO_write_base && file->_IO_read_ptr != nullptr &&
        file->_IO_read_end >= file->_IO_read_ptr &&
        static_cast<std::size_t>(file->_IO_read_end - file->_IO_read_ptr) >= size * count) {
        char* records = file->_IO_read_ptr;
        file->_IO_read_ptr += size * count;
        got = count;
        return records;
    }
#endif
    got = std::fread(chunk, size, count, file);
    return chunk;
}

// ---- Whole files --------------------------------------------------------------------------------

bool read_file(std::FILE* file, const file_entry& entry, file_contents& out,
               const std::function<unsigned char*(std::size_t bytes)>& resize) {
    out = file_contents{};
    if (!seek_to(file, 0)) return false;
    const auto header = static_cast<std::size_t>(entry.header_size);
    out.header.resize(header);
    const std::size_t header_held = read_header(file, out.header.data(), header);
    out.header.resize(header_held);
    out.header_whole = header_held == header;
    out.size = static_cast<std::int64_t>(header_held);
    if (!out.header_whole) return std::ferror(file) == 0;

    // As much as the file is known to hold goes straight into the caller's memory in one read;
    // then whatever more it turns out to hold (it grew meanwhile, or its size could not be told).
    const std::int64_t known = size_of(file);
    const std::size_t expected = known > out.size ? static_cast<std::size_t>(known - out.size) : 0;
    std::size_t have = 0;
    if (expected > 0) have = std::fread(resize(expected), 1, expected, file);
    if (have == expected) {
        constexpr std::size_t step = 64 * 1024;
        unsigned char more[step];
        for (std::size_t got; (got = std::fread(more, 1, step, file)) > 0;) {
            std::memcpy(resize(have + got) + have, more, got);
            have += got;
        }
    }
    if (std::ferror(file) != 0) return false;
    resize(have);
    out.size += static_cast<std::int64_t>(have);
    const std::size_t whole = have / entry.record_size;
    out.record_count = static_cast<std::int64_t>(whole);
    out.cut_bytes = static_cast<std::int64_t>(have - whole * entry.record_size);
    return true;
}

bool read_file(std::FILE* file, const file_entry& entry, file_contents& out) {
    std::vector<unsigned char> body;
    const bool read = read_file(file, entry, out, [&body](std::size_t bytes) {
        body.resize(bytes);
        return body.data();
    });
    out.body = std::move(body);
    return read;
}

record_stream::record_stream(std::FILE* file, std::size_t header_size, std::size_t record_size)
    : file_(file), header_size_(header_size), record_size_(record_size) {}

std::size_t record_stream::next(std::size_t count, const unsigned char*& records) {
    records = nullptr;
    if (ended_ || file_ == nullptr || record_size_ == 0 || count == 0) return 0;
    if (!started_) {
        started_ = true;
        std::vector<unsigned char> header(header_size_);
        const std::size_t got = std::fread(header.data(), 1, header.size(), file_);
        header_whole_ = got == header_size_;
        if (!header_whole_) {
            ended_ = true;
            cut_ = 0;
            return 0;
        }
    }
    if (chunk_.size() < count * record_size_) chunk_.resize(count * record_size_);
    const std::size_t got = std::fread(chunk_.data(), 1, count * record_size_, file_);
    const std::size_t whole = got / record_size_;
    if (got < count * record_size_) {
        ended_ = true;
        cut_ = static_cast<std::int64_t>(got - whole * record_size_);
    }
    given_ += static_cast<std::int64_t>(whole);
    records = chunk_.data();
    return whole;
}

}  // namespace savefile
