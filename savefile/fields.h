// The field tables: every field of every record, by name, with its type, its offset and width,
// taken from the layouts themselves (savefile/layouts.h), so that the two cannot disagree. Whoever
// reads a record field by field without knowing its type at compile time (the export, which gives
// every field of every record) walks these tables and decodes each value through them.
//
// A field may be an array of elements one after another (a value per side, per line, per slot);
// the players' arrays are listed element by element, each under the name the export gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace savefile {

enum class field_kind {
    u8,     // unsigned 8-bit count or flag
    i16,    // signed 16-bit, little-endian
    u16,    // unsigned 16-bit
    i32,    // signed 32-bit
    f32,    // 32-bit IEEE real
    text,   // a name: code page 437 characters up to the first NUL, at most the field's width
    bytes,  // bytes no program reads, or a block with a table of its own
};

struct field {
    const char* name;
    field_kind kind;
    std::size_t offset;  // in the record, part or block the table covers
    std::size_t width;   // bytes of one element
    std::size_t count;   // elements, one after another
    const char* about;   // what the field holds, in a few words
};

// The fields of one record, part of a record or block, in the order they lie, covering it whole.
struct field_table {
    const char* name;
    std::size_t start;  // the offset of the first byte covered
    std::size_t size;   // bytes covered
    std::span<const field> fields;
};

// Team files: one teamstruct.
extern const field_table team_fields;
// The box score file: one box_score, whose batting and pitching fields are blocks of the next two
// tables (one per side).
extern const field_table box_score_fields;
extern const field_table batting_block_fields;
extern const field_table pitching_block_fields;
// The statistics files: each record's two parts, offsets in the whole record.
extern const field_table pitcher_stats_fields;   // 0-43
extern const field_table pitcher_quals_fields;   // 44-159
extern const field_table batter_stats_fields;    // 0-163, the 40 bytes the viewers never load included
extern const field_table batter_quals_fields;    // 164-319
// The records files.
extern const field_table record_fields;          // division and playoff records
extern const field_table special_series_fields;  // whose division_teams field is blocks of the next
extern const field_table division_team_fields;
extern const field_table playoff_fields;
extern const field_table world_series_fields;
extern const field_table ws_record_fields;

// Every table, for the checks that hold them to the layouts.
std::span<const field_table* const> all_field_tables();

// The field of that name; a name the table does not have is a fault of the caller's code and ends
// the program with a message.
const field& field_named(const field_table& table, const char* name);

// The value of element `element` of field `f` of the record at `base`. The caller keeps `element`
// below f.count; integer_of takes the integer kinds, real_of f32, bytes_of any kind (the element's
// first byte; for text, `f.width` characters with or without a NUL).
std::int64_t integer_of(const unsigned char* base, const field& f, std::size_t element = 0);
float real_of(const unsigned char* base, const field& f, std::size_t element = 0);
const unsigned char* bytes_of(const unsigned char* base, const field& f, std::size_t element = 0);

}  // namespace savefile
