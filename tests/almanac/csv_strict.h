// A strict reader of the CSV files the export writes, for the tests: RFC 4180 with nothing let
// slide, in UTF-8. Every record, the last one too, ends with CRLF; every record has as many fields
// as the first (the header); a field is either unquoted (no comma, double quote, CR or LF in it) or
// quoted from its first byte to a closing quote that is followed by a comma or the CRLF, with
// quotes inside it doubled. An empty unquoted field is null, an empty quoted field ("") the empty
// text. Anything else (a bare quote in an unquoted field, a CR or LF on its own, text after a
// closing quote, a ragged record, an empty input, bytes that are not UTF-8) is no CSV at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almanac_tests {

using csv_field = std::optional<std::string>;  // nullopt: null
using csv_record = std::vector<csv_field>;
using csv_records = std::vector<csv_record>;  // the header first

namespace csv_strict_detail {

// The byte offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points
// past U+10FFFF included), or npos.
inline std::size_t first_bad_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return i;
        unsigned char second = static_cast<unsigned char>(text[i + 1]);
        unsigned char low = 0x80, high = 0xBF;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
        if (second < low || second > high) return i;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        i += length;
    }
    return std::string_view::npos;
}

inline std::optional<csv_records> fail(std::string* why, const char* what, std::size_t at) {
    if (why != nullptr) {
        *why = what;
        *why += " at byte ";
        *why += std::to_string(at);
    }
    return std::nullopt;
}

}  // namespace csv_strict_detail

// The records of `text`, or nullopt when it is not strict CSV; `why`, when given, then says what
// broke it and at which byte.
inline std::optional<csv_records> parse_csv_strict(std::string_view text, std::string* why = nullptr) {
    using csv_strict_detail::fail;
    if (text.empty()) return fail(why, "empty input, not even a header", 0);
    if (std::size_t bad = csv_strict_detail::first_bad_utf8(text); bad != std::string_view::npos)
        return fail(why, "not UTF-8", bad);
    csv_records records;
    csv_record record;
    std::size_t i = 0;
    const std::size_t n = text.size();
    for (;;) {
        // One field, from i.
        if (i < n && text[i] == '"') {
            std::size_t opening = i++;
            std::string value;
            for (;;) {
                if (i >= n) return fail(why, "quoted field never closed", opening);
                char c = text[i++];
                if (c != '"') {
                    value += c;
                } else if (i < n && text[i] == '"') {
                    value += '"';
                    ++i;
                } else {
                    break;
                }
            }
            record.emplace_back(std::move(value));
        } else {
            std::size_t start = i;
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') return fail(why, "double quote inside an unquoted field", i);
                ++i;
            }
            if (i == start) {
                record.emplace_back(std::nullopt);
            } else {
                record.emplace_back(std::string(text.substr(start, i - start)));
            }
        }
        // What ends it: a comma, or CRLF and with it the record.
        if (i >= n) return fail(why, "record not ended by CRLF", i);
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (text[i] == '\n') return fail(why, "LF without CR", i);
        if (text[i] != '\r') return fail(why, "text after a closing quote", i);
        if (i + 1 >= n || text[i + 1] != '\n') return fail(why, "CR without LF", i);
        i += 2;
        if (!records.empty() && record.size() != records.front().size())
            return fail(why, "record with another number of fields than the header", i - 2);
        records.push_back(std::move(record));
        record.clear();
        if (i == n) return records;
    }
}

}  // namespace almanac_tests
