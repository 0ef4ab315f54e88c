// The eight player statistics files: batter and pitcher statistics and qualities of this season
// and last season, one row per file record and part. Every field of both parts goes out, as the
// field tables list them, also the ones no page shows and, of last season's files, the qualities
// the viewer never loads. The viewer finds a player by the id at the start of the part it copies
// (and last season's pitcher statistics by the qualities' id), so each part keeps its own
// player_id. The database also keeps each figure's text as the viewers show it.
#include <cmath>
#include <vector>

#include "almanac/export.h"
#include "almanac/export_rows.h"
#include "almanac/messages.h"
#include "screen/figures.h"

namespace almanac {

namespace {

// A figure's text for the database's own column; null where the figure itself is.
void shown_figure(row_builder& row, float value, figure_text (*text)(float)) {
    if (std::isfinite(value)) row.text(text(value).text);
    else row.null();
}

figure_text printed_innings(float innings) { return innings_text(innings, innings_form::printout); }

// The texts the database keeps beside a part's fields, and how each is worked out.
template <typename Record>
struct shown_text {
    const char* name;
    const char* about;
    float (*value)(const Record&);
    figure_text (*text)(float);
};

const shown_text<batter_file_record> batter_texts[] = {
    {"average_shown", "the batting average as the player viewer shows it (.275)",
     [](const batter_file_record& r) { return r.stats.average; }, average_text},
    {"slugging_shown", "the slugging average as the player viewer shows it",
     [](const batter_file_record& r) { return r.stats.slugging; }, average_text},
};

const shown_text<pitcher_file_record> pitcher_texts[] = {
    {"innings_shown", "the innings as the roster printout writes them (6.2, every digit of the whole innings)",
     [](const pitcher_file_record& r) { return r.stats.innings; }, printed_innings},
    {"era_shown", "the earned run average as the player viewer shows it (3.46, at most 10000.00)",
     [](const pitcher_file_record& r) { return r.stats.era; }, era_text},
    {"ratio_shown", "the ratio as the player viewer shows it",
     [](const pitcher_file_record& r) { return r.stats.ratio; }, era_text},
};

template <typename Record, std::size_t N>
table_shape part_shape(const char* name, const char* about, const savefile::field_table& fields, const char* stats_table,
                       const shown_text<Record> (&texts)[N], bool with_texts) {
    table_shape s{name, about, {}, {"season", "league", "record"}, {}};
    s.columns.push_back(text_column("season", "this or last"));
    s.columns.push_back(text_column("league", "AL or NL"));
    s.columns.push_back(int_column("record", "the record's position in its file, from 0"));
    for (const savefile::field& f : fields.fields) s.columns.push_back(field_column(f, f.name, f.about));
    if (with_texts)
        for (const shown_text<Record>& t : texts) s.columns.push_back(shown_column(t.name, t.about));
    if (stats_table != nullptr) s.foreign_keys.push_back({{"season", "league", "record"}, stats_table, {"season", "league", "record"}, true});
    return s;
}

// The row of one record's part; of the columns `wanted` does not mark (where it is given), null.
template <typename Record, std::size_t N>
void part_row(row_builder& row, int season, int league, std::size_t number, const Record& r, const savefile::field_table& fields,
              const shown_text<Record> (&texts)[N], bool with_texts, const std::vector<bool>* wanted = nullptr) {
    const unsigned char* bytes = bytes_of(r);
    row.clear();
    row.text(season_code(season));
    row.text(league_code(league));
    row.integer(static_cast<std::int64_t>(number));
    std::size_t column = 3;
    const auto skipped = [&] { return wanted != nullptr && !(column < wanted->size() && (*wanted)[column]); };
    for (const savefile::field& f : fields.fields) {
        if (skipped()) row.null();
        else row.field(bytes, f);
        ++column;
    }
    if (with_texts)
        for (const shown_text<Record>& t : texts) {
            if (skipped()) row.null();
            else shown_figure(row, t.value(r), t.text);
            ++column;
        }
}

// One table of a part of the records of all four files of a kind.
template <typename Record, std::size_t N>
bool write_part(output& out, int table, const table_shape& shape, const player_file<Record> (&files)[2][2],
                const savefile::field_table& fields, const shown_text<Record> (&texts)[N], bool with_texts) {
    if (!out.add_table(shape)) return false;
    row_builder row;
    for (int season = 0; season < 2; ++season) {
        for (int league = 0; league < 2; ++league) {
            const record_array<Record>& records = files[season][league].records;
            for (std::size_t number = 0; number < records.size(); ++number) {
                part_row(row, season, league, number, records[number], fields, texts, with_texts);
                if (!row.write(out, table)) return false;
                if (number % 4096 == 4095 && quit_signal() != 0) return false;
            }
            progress(shape.name.c_str(), static_cast<std::int64_t>(records.size()), static_cast<std::int64_t>(records.size()));
        }
    }
    return out.end_table(table);
}

// The four parts: 0 batter_stats, 1 batter_qualities, 2 pitcher_stats, 3 pitcher_qualities.
const savefile::field_table& part_fields(int which) {
    using namespace savefile;
    static const field_table* const fields[] = {&batter_stats_fields, &batter_quals_fields, &pitcher_stats_fields,
                                                &pitcher_quals_fields};
    return *fields[which];
}

bool part_has_texts(int which) { return which % 2 == 0; }

}  // namespace

table_shape player_table_shape(int which) {
    switch (which) {
    case 0:
        return part_shape("batter_stats", "the statistics part of one batter record", part_fields(0), nullptr, batter_texts, true);
    case 1:
        return part_shape("batter_qualities", "the qualities part of one batter record", part_fields(1), "batter_stats",
                          batter_texts, false);
    case 2:
        return part_shape("pitcher_stats", "the statistics part of one pitcher record", part_fields(2), nullptr, pitcher_texts,
                          true);
    default:
        return part_shape("pitcher_qualities", "the qualities part of one pitcher record", part_fields(3), "pitcher_stats",
                          pitcher_texts, false);
    }
}

void player_table_row(const league_model& m, int which, int season, int league, std::size_t number, row_builder& row,
                      const std::vector<bool>* wanted) {
    if (which < 2) part_row(row, season, league, number, m.batters[season][league].records[number], part_fields(which), batter_texts,
                            part_has_texts(which), wanted);
    else part_row(row, season, league, number, m.pitchers[season][league].records[number], part_fields(which), pitcher_texts,
                  part_has_texts(which), wanted);
}

bool write_player_table(const league_model& m, int which, output& out, int table) {
    if (which < 2)
        return write_part(out, table, player_table_shape(which), m.batters, part_fields(which), batter_texts, part_has_texts(which));
    return write_part(out, table, player_table_shape(which), m.pitchers, part_fields(which), pitcher_texts, part_has_texts(which));
}

bool write_player_tables(const league_model& m, output& out, int first_table) {
    for (int which = 0; which < player_tables; ++which)
        if (!write_player_table(m, which, out, first_table + which)) return false;
    return true;
}

}  // namespace almanac
