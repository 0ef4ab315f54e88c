// The strict CSV reader the export's tests judge by: what it takes, field by field, and each way a
// file can break RFC 4180 that it must not let through.
#include "tests/almanac/csv_strict.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace almanac_tests {
namespace {

using namespace std::string_view_literals;

// Runs two tables of literal inputs through parse_csv_strict, one that must parse to exactly the
// records given and one that must be refused with a reason. Each row carries a name that is
// printed on failure, so a new case needs only a new row.
struct accepted_case {
    const char* name;
    std::string_view text;
    csv_records records;
};

TEST(CsvStrict, ReadsFieldsNullsAndQuotedTexts) {
    // In the expected records "" is a field holding an empty text and std::nullopt a null, and the
    // comparison tells them apart. A comma right before CRLF still opens a field, so the second
    // case ends in a third, null one.
    const accepted_case cases[] = {
        {"plain records", "a,b\r\n1,2\r\n"sv, {{"a", "b"}, {"1", "2"}}},
        {"empty unquoted is null, \"\" is the empty text", "a,b,c\r\n,\"\",\r\n"sv,
         {{"a", "b", "c"}, {std::nullopt, "", std::nullopt}}},
        {"an empty line is one null field", "x\r\n\r\n\"\"\r\n"sv, {{"x"}, {std::nullopt}, {""}}},
        {"quoted comma, doubled quote, CRLF, lone CR and LF", "\"a,b\",\"c\"\"d\",\"e\r\nf\",\"g\rh\ni\"\r\n"sv,
         {{"a,b", "c\"d", "e\r\nf", "g\rh\ni"}}},
        {"a field of one quote", "\"\"\"\"\r\n"sv, {{"\""}}},
        {"spaces belong to the field", " a , b \r\n"sv, {{" a ", " b "}}},
        {"UTF-8", "Zo\xc3\xab,\xe9\x87\x8e\xe7\x90\x83,\xf0\x9f\x98\x80\r\n"sv,
         {{"Zo\xc3\xab", "\xe9\x87\x8e\xe7\x90\x83", "\xf0\x9f\x98\x80"}}},
    };
    for (const accepted_case& c : cases) {
        std::string why;
        std::optional<csv_records> records = parse_csv_strict(c.text, &why);
        // Stops the test at the first refused input, because the next line dereferences the
        // result.
        ASSERT_TRUE(records.has_value()) << c.name << ": " << why;
        EXPECT_EQ(*records, c.records) << c.name;
    }
}

struct rejected_case {
    const char* name;
    std::string_view text;
};

TEST(CsvStrict, RejectsWhatIsNotStrictCsv) {
    // The UTF-8 check covers the whole input before any field is read. In the surrogate case ED
    // allows a second byte up to 9F, so A0 fails; after F4 the limit is 8F, so 90 fails.
    const rejected_case cases[] = {
        {"empty input", ""sv},
        {"bare quote inside an unquoted field", "a\"b\r\n"sv},
        {"quote opening mid-field", "a,b\"c\"\r\n"sv},
        {"last record without CRLF", "a,b\r\n1,2"sv},
        {"comma and then the end", "a,"sv},
        {"LF alone", "a,b\n1,2\n"sv},
        {"CR alone ending a record", "a,b\r1,2\r\n"sv},
        {"CR alone inside an unquoted field", "a\rb\r\n"sv},
        {"record shorter than the header", "a,b\r\n1\r\n"sv},
        {"record longer than the header", "a\r\n1,2\r\n"sv},
        {"text after a closing quote", "\"a\"b\r\n"sv},
        {"space after a closing quote", "\"a\" ,b\r\n"sv},
        {"quoted field never closed", "\"abc\r\n"sv},
        {"byte that is never UTF-8", "\xff\r\n"sv},
        {"overlong UTF-8", "\xc0\xaf\r\n"sv},
        {"UTF-16 surrogate in UTF-8", "\xed\xa0\x80\r\n"sv},
        {"cut UTF-8 sequence", "\xc3\r\n"sv},
        {"code point past U+10FFFF", "\xf4\x90\x80\x80\r\n"sv},
    };
    for (const rejected_case& c : cases) {
        // A fresh string for each case, so a non-empty one proves that this call gave a reason;
        // its wording is not compared.
        std::string why;
        EXPECT_FALSE(parse_csv_strict(c.text, &why).has_value()) << c.name;
        EXPECT_FALSE(why.empty()) << c.name << ": no reason given";
    }
}

}  // namespace
}  // namespace almanac_tests
