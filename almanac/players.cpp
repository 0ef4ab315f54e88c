// The eight player statistics files: batter and pitcher statistics and qualities of this season
// and last season, one row per file record and part. Every field of both parts goes out, also
// the ones no page shows and, of last season's files, the qualities the viewer never loads. The
// viewer finds a player by the id at the start of the part it copies (and last season's pitcher
// statistics by the qualities' id), so each part keeps its own player_id.
#include <vector>

#include "almanac/reader.h"
#include "savefile/catalogue.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "rostercard/players.h"

namespace almanac {

namespace {

// How a field's bytes are decoded and which column type it gets. A new kind needs a case in
// add_field and a look at shape_of, where whatever is not named there becomes an integer column.
enum class field_kind { i16, u16, i32, f32, name, bytes };

// One column of a table and the place of its bytes. shape_of and export_part walk the same vector
// in the same order, which is what keeps a row's cells under the right columns.
struct field {
    std::string name;
    field_kind kind;
    std::size_t offset;  // in the file record
    std::size_t size;    // name and bytes only
    std::string about;
};

// Covers bytes 0 to 43 of the 160-byte record; the last count, wild_pitches, is at 28 + 2 * 7 =
// 42, and the qualities part starts at 44.
std::vector<field> pitcher_stats_fields() {
    std::vector<field> f = {{"player_id", field_kind::i16, 0, 0, "the id the stats part carries"},
                            {"ratio", field_kind::f32, 2, 0, "the pitcher's ratio"},
                            {"era", field_kind::f32, 6, 0, "earned run average as stored"}};
    const char* counts[] = {"wins", "losses", "games", "starts", "complete_games", "shutouts", "saves"};
    // The offset follows from the place in the list: wins at 10, saves at 10 + 2 * 6 = 22, so
    // innings come at 24. Inserting or reordering a name shifts the columns after it onto other
    // bytes.
    for (std::size_t i = 0; i < std::size(counts); ++i) f.push_back({counts[i], field_kind::i16, 10 + 2 * i, 0, counts[i]});
    f.push_back({"innings", field_kind::f32, 24, 0, "innings pitched, an out counting a third"});
    const char* more[] = {"hits", "runs", "earned_runs", "home_runs", "hit_batsmen", "walks", "strikeouts", "wild_pitches"};
    for (std::size_t i = 0; i < std::size(more); ++i) f.push_back({more[i], field_kind::i16, 28 + 2 * i, 0, more[i]});
    return f;
}

// Covers bytes 44 to 159: the name's 80 bytes end at 126, and the float at 156 ends the record at
// 160.
std::vector<field> pitcher_quals_fields() {
    std::vector<field> f = {{"player_id", field_kind::i16, 44, 0, "the id the qualities part carries"},
                            {"name", field_kind::name, 46, 80, "the player's name"},
                            {"unshown_126", field_kind::u16, 126, 0, "not shown by the viewer"},
                            {"unshown_128", field_kind::u16, 128, 0, "not shown by the viewer"},
                            {"unshown_130", field_kind::i32, 130, 0, "not shown by the viewer (32-bit)"},
                            {"unshown_134", field_kind::u16, 134, 0, "not shown by the viewer"},
                            {"unshown_136", field_kind::u16, 136, 0, "not shown by the viewer"}};
    const char* pitches[] = {"fastball", "curveball", "slider", "trick", "changeup"};
    for (std::size_t i = 0; i < std::size(pitches); ++i)
        f.push_back({pitches[i], field_kind::i16, 138 + 2 * i, 0, "nonzero: a good pitch"});
    // Gives unshown_148, 150, 152 and 154; the number in such a name is the field's byte offset in
    // the record.
    for (std::size_t i = 0; i < 4; ++i)
        f.push_back({"unshown_" + std::to_string(148 + 2 * i), field_kind::u16, 148 + 2 * i, 0, "not shown by the viewer"});
    f.push_back({"unshown_156", field_kind::f32, 156, 0, "not shown by the viewer (a real)"});
    return f;
}

// Indexed by position number. The games columns use all eleven suffixes, the errors columns the
// first ten, so there is a games_dh but no errors_dh.
constexpr const char* position_suffix[11] = {"0", "1", "c", "1b", "2b", "3b", "ss", "lf", "cf", "rf", "dh"};

// Covers bytes 0 to 163 of the 320-byte record without a gap: games by position from 12, counts
// from 34, errors from 64, reals from 84, and the 40 raw bytes from 124 up to the qualities part
// at 164.
std::vector<field> batter_stats_fields() {
    std::vector<field> f = {{"player_id", field_kind::i16, 0, 0, "the id the stats part carries"},
                            {"average", field_kind::f32, 2, 0, "batting average as stored, a fraction"},
                            {"slugging", field_kind::f32, 6, 0, "slugging average as stored, a fraction"},
                            {"games", field_kind::i16, 10, 0, "games played"}};
    for (std::size_t p = 0; p < 11; ++p)
        f.push_back({std::string("games_") + position_suffix[p], field_kind::i16, 12 + 2 * p, 0, "games at position number " + std::to_string(p)});
    const char* counts[] = {"at_bats", "runs", "hits", "doubles", "triples", "home_runs", "rbi", "sacrifice_hits",
                            "sacrifice_flies", "hit_by_pitch", "walks", "strikeouts", "stolen_bases", "caught_stealing"};
    // Fourteen 16-bit counts from 34: caught_stealing is at 34 + 2 * 13 = 60, so the next field is
    // at 62.
    for (std::size_t i = 0; i < std::size(counts); ++i) f.push_back({counts[i], field_kind::i16, 34 + 2 * i, 0, counts[i]});
    f.push_back({"unshown_62", field_kind::u16, 62, 0, "not shown by the viewer"});
    for (std::size_t p = 0; p < 10; ++p)
        f.push_back({std::string("errors_") + position_suffix[p], field_kind::i16, 64 + 2 * p, 0, "errors at position number " + std::to_string(p)});
    for (std::size_t p = 0; p < 10; ++p)
        f.push_back({"position_real_" + std::to_string(p), field_kind::f32, 84 + 4 * p, 0, "the real of position number " + std::to_string(p) + ", not shown"});
    f.push_back({"unloaded_124", field_kind::bytes, 124, 40, "the 40 bytes at offset 124 as hex, never loaded by the viewer"});
    return f;
}

// Covers bytes 164 to 319. The name ends at 246, the twelve 16-bit values run from 254 to 277, the
// nine grades from 278 to 295, and the six floats from 296 to the record's end at 320.
std::vector<field> batter_quals_fields() {
    std::vector<field> f = {{"player_id", field_kind::i16, 164, 0, "the id the qualities part carries"},
                            {"name", field_kind::name, 166, 80, "the player's name"},
                            {"unshown_246", field_kind::u16, 246, 0, "not shown by the viewer"},
                            {"unshown_248", field_kind::i32, 248, 0, "not shown by the viewer (32-bit)"},
                            {"unshown_252", field_kind::u16, 252, 0, "not shown by the viewer"}};
    for (std::size_t i = 0; i < 12; ++i)
        f.push_back({"unshown_" + std::to_string(254 + 2 * i), field_kind::u16, 254 + 2 * i, 0, "not shown by the viewer"});
    const char* grades[] = {"pitcher", "catcher", "first", "second", "third", "short", "left", "center", "right"};
    for (std::size_t i = 0; i < std::size(grades); ++i)
        f.push_back({std::string("grade_") + grades[i], field_kind::i16, 278 + 2 * i, 0, "fielding grade: 1 good, 2 or more very good, else neither"});
    for (std::size_t i = 0; i < 6; ++i)
        f.push_back({"unshown_" + std::to_string(296 + 4 * i), field_kind::f32, 296 + 4 * i, 0, "not shown by the viewer (a real)"});
    return f;
}

// One statistics file: its name in basesave/, the season and league written into each of its rows,
// and the bytes to pass over before its first record.
struct player_file {
    const char* name;
    const char* season;
    const char* league;
    std::size_t header;
};

// The order here is the order of the rows in both pitcher tables and, through the first pass, of
// the files' reports.
constexpr player_file pitcher_files[] = {{"pitchers.nal", "this", "AL", savefile::new_pitcher_header_size},
                                         {"pitchers.nnl", "this", "NL", savefile::new_pitcher_header_size},
                                         {"pitchers.oal", "last", "AL", savefile::old_pitcher_header_size},
                                         {"pitchers.onl", "last", "NL", savefile::old_pitcher_header_size}};
constexpr player_file batter_files[] = {{"batters.nal", "this", "AL", savefile::new_batter_header_size},
                                        {"batters.nnl", "this", "NL", savefile::new_batter_header_size},
                                        {"batters.oal", "last", "AL", savefile::old_batter_header_size},
                                        {"batters.onl", "last", "NL", savefile::old_batter_header_size}};

// One table drawn from one part of the records. Two parts share the same files and record size and
// differ in their fields, so a batter or pitcher record yields a row in each of two tables.
struct part {
    std::string table;
    std::string about;
    std::vector<field> fields;
    // Must point at four entries, the number export_part loops over.
    const player_file* files;
    std::size_t record_size;
    // Empty for a statistics part, which export_players also takes to mean that this part reads
    // its files first.
    std::string stats_table;  // for a qualities part: the table of the same records' stats
};

// The three leading columns are the key, and export_part writes them before the fields in this
// same order. The record number is part of the key because player ids are not relied on to be
// unique.
table_shape shape_of(const part& p) {
    table_shape s{p.table, p.about, {}, {"season", "league", "record"}, {}};
    s.columns.push_back(text_column("season", "this or last"));
    s.columns.push_back(text_column("league", "AL or NL"));
    s.columns.push_back(int_column("record", "the record's position in its file, from 0"));
    for (const field& f : p.fields) {
        const column_type type = f.kind == field_kind::f32 ? column_type::real
                                 : f.kind == field_kind::name || f.kind == field_kind::bytes ? column_type::text
                                                                                             : column_type::integer;
        s.columns.push_back({f.name, type, f.about});
    }
    // The qualities row points at the statistics row with the same key, that is, at the other part
    // of the same file record.
    if (!p.stats_table.empty()) s.foreign_keys.push_back({{"season", "league", "record"}, p.stats_table, {"season", "league", "record"}});
    return s;
}

// Adds exactly one cell whatever the bytes hold; a float that is not finite becomes a null cell,
// so later cells never slide under the wrong column.
void add_field(row_builder& row, const field& f, const unsigned char* r) {
    switch (f.kind) {
    case field_kind::i16: row.integer(i16_at(r, f.offset)); break;
    case field_kind::u16: row.integer(u16_at(r, f.offset)); break;
    case field_kind::i32: row.integer(i32_at(r, f.offset)); break;
    case field_kind::f32: row.add(float_cell(f32_at(r, f.offset))); break;
    case field_kind::name: row.text(name_text(reinterpret_cast<const char*>(r + f.offset), f.size)); break;
    case field_kind::bytes: row.hex_text(r + f.offset, f.size); break;
    }
}

// Writes one table from its four files. `first` is true on the pass that opens the files for the
// first time: that pass alone reports damage and fills in the record counts, so the second pass
// over the same files says nothing twice. False means the output failed or a quit signal came, and
// the table is then left unended.
bool export_part(export_state& state, output& out, const part& p, bool first) {
    if (!out.begin_table(shape_of(p))) return false;
    constexpr std::size_t records_per_read = 256;
    std::vector<unsigned char> buffer(records_per_read * p.record_size);
    row_builder row;
    for (int k = 0; k < 4; ++k) {
        const player_file& pf = p.files[k];
        save_file f(state, pf.name, !first);
        // A missing file costs only its own rows; the table is still made from the others.
        if (f.file == nullptr) continue;
        // Also moves the file on to its first record, so it has to come before the reads below.
        if (!f.read_header(pf.header)) {
            if (first) report_short(state, *f.report, "it ends inside its header, so it holds no players.");
            continue;
        }
        // Only for the progress line. The division drops a piece at the end: 3300 bytes of
        // 320-byte records count as 10.
        const std::int64_t total = (f.report->size - static_cast<std::int64_t>(pf.header)) / static_cast<std::int64_t>(p.record_size);
        // Runs on across the blocks, so it is the position in the whole file and, at the end, the
        // number of whole records.
        std::int64_t number = 0;
        for (;;) {
            // fread counts whole records only, so a piece at the end of the file is not in `got`
            // and never becomes a row.
            const std::size_t got = std::fread(buffer.data(), p.record_size, records_per_read, f.file);
            for (std::size_t i = 0; i < got; ++i, ++number) {
                const unsigned char* r = buffer.data() + i * p.record_size;
                row.clear();
                row.text(pf.season);
                row.text(pf.league);
                row.integer(number);
                for (const field& fd : p.fields) add_field(row, fd, r);
                if (!row.write(out)) return false;
            }
            // Asked once a block, so at most 256 rows are written after a signal arrives.
            if (quit_signal() != 0) return false;
            progress(state, p.table.c_str(), number, total);
            // A short block is the last. A file of exactly 512 records takes three reads: 256, 256
            // and 0.
            if (got < records_per_read) break;
        }
        if (first) {
            f.report->records = number;
            // The size the file would have if it ended after its last whole record. With 3300
            // bytes after the header and 320-byte records, `number` is 10, `whole` is the header
            // plus 3200, and 100 bytes are reported as left out.
            const std::int64_t whole = static_cast<std::int64_t>(pf.header) + number * static_cast<std::int64_t>(p.record_size);
            f.report->expected_bytes = whole;
            if (f.report->size > whole)
                report_piece_left(state, *f.report, f.report->size - whole, std::string("player record ").append(std::to_string(number)), "that piece is left out.");
        }
    }
    return out.end_table();
}

}  // namespace

// Each statistics part must stand before its qualities part: the second pass looks up the reports
// the first one made, and the qualities table's foreign key names the statistics table.
bool export_players(export_state& state, output& out) {
    const part parts[] = {
        {"batter_stats", "the statistics part of one batter record", batter_stats_fields(), batter_files, sizeof(batter_file_record), ""},
        {"batter_qualities", "the qualities part of one batter record", batter_quals_fields(), batter_files, sizeof(batter_file_record), "batter_stats"},
        {"pitcher_stats", "the statistics part of one pitcher record", pitcher_stats_fields(), pitcher_files, sizeof(pitcher_file_record), ""},
        {"pitcher_qualities", "the qualities part of one pitcher record", pitcher_quals_fields(), pitcher_files, sizeof(pitcher_file_record), "pitcher_stats"},
    };
    // The field offsets above are written out by hand for these two sizes, and the sizes are also
    // the step from record to record.
    static_assert(sizeof(batter_file_record) == 320 && sizeof(pitcher_file_record) == 160);
    // A statistics part reads its files first and reports them; its qualities read them again.
    for (const part& p : parts)
        if (!export_part(state, out, p, p.stats_table.empty())) return false;
    return true;
}

}  // namespace almanac
