// The floors' one row source: the tables almanac exports, with their columns and keys (the files of
// the database's views among them), and the save files read with plain open(2), fstat(2) and
// pread(2), each record decoded into the typed values of the export's rows, in its tables' order
// of rows and columns, handed to a sink that formats them (the CSV floors) or binds them (the
// SQLite floor). The rules of what a row holds are written here once, on savefile/'s layouts,
// field tables and rules and the figures' text functions, as every output of the programs takes
// them; nothing of almanac's own export code is used, so that the floors are the least work for
// the same output, written plainly. Two rules that need almanac's model of the whole league (a
// game's type, a player's team) are worked out by almanac's own code once per league, before
// the floors run (league_rules): they are rules, not formatting, and every row is still formed here.
//
// A sink takes the values of one table, row by row, in column order, each row closed by end_row():
//   integer(std::int64_t)                   an integer
//   real(float)                             a real of a save file: the shortest decimal that reads
//                                           back as the same float; null when it is not finite
//   number(double)                          a real worked out for the database or the standings;
//                                           null when not finite
//   word(std::string_view)                  a text of the export's own words (away, AL, this, W, a
//                                           label): never empty, never needs quotes, and static
//   text(std::string_view)                  any other text, UTF-8, valid only during the call
//   name(const char* field, size_t width)   a name field: code page 437 up to its first NUL or its
//                                           whole width, as UTF-8
//   hex(const unsigned char*, size_t)       bytes as lower-case hex
//   null()
// and says by `database_columns` whether it takes the columns that are the database's own (the
// figures as the viewers show them), which the CSV file of a table leaves out (a view's file has
// those it selects).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "almanac/game_types.h"
#include "league/divisions.h"
#include "league/standings.h"
#include "savefile/catalogue.h"
#include "savefile/fields.h"
#include "savefile/layouts.h"
#include "savefile/rules.h"
#include "screen/figures.h"

namespace almanac_floor {

// ---- The tables ----------------------------------------------------------------------------------

enum class value_type { integer, real, text };

struct column_def {
    std::string name;
    value_type type;
    bool database_only = false;  // a figure's text or place: in the database only
};

struct foreign_key_def {
    std::vector<std::string> columns;
    std::string table;
    std::vector<std::string> references;
};

struct table_def {
    std::string name;
    std::vector<column_def> columns;
    std::vector<std::string> primary_key;
    std::vector<foreign_key_def> foreign_keys;
    // The key says where the row stands in the save files (composite, or a text): the table is
    // its own key's b-tree, with no rowid beside it. A key of one INTEGER column is the rowid
    // already, and save_files is keyed by a name its rows do not come in the order of.
    bool without_rowid = false;
    // The rows of a view of the database, for the CSV file of the same name: the database makes
    // the view (views()) and takes no rows of it.
    bool database_view = false;
};

// The export's tables, in its order.
enum table_id : int {
    teams_table,
    rosters_table,
    games_table,
    line_score_table,
    batting_lines_table,
    pitching_lines_table,
    batter_stats_table,
    batter_qualities_table,
    pitcher_stats_table,
    pitcher_qualities_table,
    player_teams_table,
    division_records_table,
    tie_breaks_table,
    tie_break_teams_table,
    playoffs_table,
    playoff_records_table,
    world_series_table,
    world_series_teams_table,
    save_files_table,
    batting_view_table,
    pitching_view_table,
    standings_view_table,
    table_count
};

// Every table, indexed by table_id.
const std::vector<table_def>& tables();

// The database's views of the figures as the viewers show them: a name and the SELECT. Those the
// CSV folder has as files take their columns from the tables named for them above.
struct view_def {
    std::string name;
    std::string select;
};
const std::vector<view_def>& views();

// ---- The save files ------------------------------------------------------------------------------

// One save file, opened: what the save_files table says of it, and its descriptor for the reads of
// its records. A file that is not there has no rows.
struct save_file {
    const savefile::file_entry* entry = nullptr;
    int fd = -1;
    bool present = false;
    std::int64_t size = 0;
    std::array<unsigned char, team_file_header_size> header{};  // the largest header of any file
    std::size_t header_bytes = 0;  // of the header, those the file holds
    bool header_whole = false;
    std::int64_t records = 0;    // whole records after the header
    std::int64_t cut_bytes = 0;  // of a record the file ends inside

    save_file() = default;
    save_file(const save_file&) = delete;
    save_file& operator=(const save_file&) = delete;
    save_file(save_file&& other) noexcept { *this = std::move(other); }
    save_file& operator=(save_file&& other) noexcept;
    ~save_file();
};

// `basesave`/NAME opened, its size taken and its header read.
save_file open_save_file(const std::string& basesave, savefile::file_id id);

// Records `first` to `first + count` of the file into `into`; false when the file gives fewer.
bool read_records(const save_file& f, std::int64_t first, std::size_t count, void* into);

// Every whole record of a small file.
template <typename Record>
bool all_records(const save_file& f, std::vector<Record>& into) {
    into.assign(static_cast<std::size_t>(f.records), Record{});
    return into.empty() || read_records(f, 0, into.size(), into.data());
}

// The records of a large file a chunk of about one mebibyte at a time: take(records, count, first).
template <typename Record, typename Take>
bool each_chunk(const save_file& f, Take take) {
    constexpr std::size_t chunk = std::max<std::size_t>(1, (std::size_t{1} << 20) / sizeof(Record));
    std::vector<Record> buffer(chunk);
    for (std::int64_t first = 0; first < f.records;) {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(f.records - first, static_cast<std::int64_t>(chunk)));
        if (!read_records(f, first, count, buffer.data())) return false;
        take(buffer.data(), count, first);
        first += static_cast<std::int64_t>(count);
    }
    return true;
}

// All 25 files of a league, opened in the catalogue's order.
struct league_files {
    std::array<save_file, savefile::file_count> files;
    explicit league_files(const std::string& basesave);
    const save_file& operator[](savefile::file_id id) const { return files[static_cast<std::size_t>(id)]; }
};

// The team files read whole, with the teams the viewers read of each league.
struct team_files {
    std::vector<teamstruct> teams[2];
    int team_count[2] = {};
    bool expansion = false;  // the NL file's header says 14 teams
    bool ok = true;          // every read went through
};
team_files read_teams(const league_files& files);

// The records files read whole.
struct records_files {
    std::vector<record> division[division_count];
    int division_team_count[division_count] = {};
    std::vector<special_series> special[division_count];
    std::vector<playoff> playoffs[2];
    std::vector<record> playoff_records[2];
    std::vector<world_series> series;
    std::vector<ws_record> series_teams;
    bool ok = true;
};
records_files read_records_files(const league_files& files, bool expansion);

// The four statistics files of a kind (batters or pitchers), opened: [season][league], season 0
// this season and 1 last season, league 0 the AL and 1 the NL.
struct player_files {
    save_file files[2][2];
};
player_files open_player_files(const std::string& basesave, savefile::family kind);

// ---- The rows -------------------------------------------------------------------------------------

inline constexpr const char* league_words[2] = {"AL", "NL"};
inline constexpr const char* season_words[2] = {"this", "last"};
inline constexpr const char* side_words[2] = {"away", "home"};

inline int league_of_division(int d) { return division_names[d].league == savefile::league::nl ? 1 : 0; }
inline const char* division_word(int d) { return division_names[d].half == 0 ? "East" : "West"; }

// A field of a record, as its kind says.
template <class Sink>
void field_value(Sink& s, const unsigned char* base, const savefile::field& f, std::size_t element = 0) {
    switch (f.kind) {
    case savefile::field_kind::u8:
    case savefile::field_kind::i16:
    case savefile::field_kind::u16:
    case savefile::field_kind::i32: s.integer(savefile::integer_of(base, f, element)); break;
    case savefile::field_kind::f32: s.real(savefile::real_of(base, f, element)); break;
    case savefile::field_kind::text: s.name(reinterpret_cast<const char*>(savefile::bytes_of(base, f, element)), f.width); break;
    case savefile::field_kind::bytes: s.hex(savefile::bytes_of(base, f, element), f.width); break;
    }
}

template <typename Record>
const unsigned char* bytes_of(const Record& r) {
    return reinterpret_cast<const unsigned char*>(&r);
}

// A figure's text for the database; null where the figure is not a number.
template <class Sink>
void shown(Sink& s, float value, figure_text (*text)(float)) {
    if (std::isfinite(value)) s.text(text(value).text);
    else s.null();
}

inline figure_text printed_innings(float innings) { return innings_text(innings, innings_form::printout); }

// ---- Teams and rosters

template <class Sink>
void teams_rows(const team_files& t, Sink& s) {
    static constexpr char labels[] = "0123456789abcd";
    for (int l = 0; l < 2; ++l) {
        for (std::size_t i = 0; i < t.teams[l].size(); ++i) {
            const teamstruct& r = t.teams[l][i];
            const bool read = static_cast<int>(i) < t.team_count[l];
            s.word(league_words[l]);
            s.integer(static_cast<std::int64_t>(i));
            if (read) s.word(std::string_view(&labels[i], 1));
            else s.null();
            s.name(r.name, team_name_size);
            s.hex(reinterpret_cast<const unsigned char*>(r.name), team_name_size);
            s.integer(r.batter_ids[0]);
            s.hex(r.unread_76, sizeof r.unread_76);
            s.integer(r.pitcher_ids[0]);
            s.hex(r.unread_118, sizeof r.unread_118);
            s.integer(read ? 1 : 0);
            s.end_row();
        }
    }
}

template <class Sink>
void rosters_rows(const team_files& t, Sink& s) {
    for (int l = 0; l < 2; ++l) {
        for (std::size_t i = 0; i < t.teams[l].size(); ++i) {
            const teamstruct& r = t.teams[l][i];
            const int read = static_cast<int>(i) < t.team_count[l] ? 1 : 0;
            for (int slot = 1; slot <= roster_batter_slots; ++slot) {
                s.word(league_words[l]);
                s.integer(static_cast<std::int64_t>(i));
                s.word("batter");
                s.integer(slot);
                s.integer(r.batter_ids[slot]);
                s.integer(read);
                s.end_row();
            }
            for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
                s.word(league_words[l]);
                s.integer(static_cast<std::int64_t>(i));
                s.word("pitcher");
                s.integer(slot);
                s.integer(r.pitcher_ids[slot]);
                s.integer(read);
                s.end_row();
            }
        }
    }
}

// ---- The box scores: a game's rows in each of the four tables

template <class Sink>
void games_row(const box_score& g, std::int64_t number, almanac::game_type type, Sink& s) {
    s.integer(number);
    s.name(g.team_name[0], box_team_name_width);
    s.name(g.team_name[1], box_team_name_width);
    s.integer(g.runs[0]);
    s.integer(g.runs[1]);
    s.integer(g.hits[0]);
    s.integer(g.hits[1]);
    s.integer(g.errors[0]);
    s.integer(g.errors[1]);
    s.integer(g.batter_count[0]);
    s.integer(g.batter_count[1]);
    s.integer(g.pitcher_count[0]);
    s.integer(g.pitcher_count[1]);
    s.integer(savefile::game_length(g));
    s.integer(g.innings[0][0]);
    s.integer(g.innings[0][1]);
    s.word(almanac::game_type_code(type));
    s.end_row();
}

template <class Sink>
void line_score_rows(const box_score& g, std::int64_t number, Sink& s) {
    const int length = savefile::game_length(g);
    for (int side = 0; side < 2; ++side) {
        for (int n = 1; n <= length; ++n) {
            s.integer(number);
            s.word(side_words[side]);
            s.integer(n);
            s.integer(g.innings[n][side]);
            s.end_row();
        }
    }
}

template <class Sink>
void batting_rows(const box_score& g, std::int64_t number, Sink& s) {
    for (int side = 0; side < 2; ++side) {
        const batting_lines& b = g.batting[side];
        const int listed = savefile::listed_batters(g, side);
        for (int i = 0; i < listed; ++i) {
            s.integer(number);
            s.word(side_words[side]);
            s.integer(i + 1);
            s.name(b.name[i], box_player_name_width);
            s.integer(b.ab[i]);
            s.integer(b.r[i]);
            s.integer(b.h[i]);
            s.integer(b.rbi[i]);
            s.integer(b.doubles[i]);
            s.integer(b.triples[i]);
            s.integer(b.hr[i]);
            s.integer(b.sb[i]);
            s.integer(b.e[i]);
            s.integer(b.unread[i]);
            s.end_row();
        }
    }
}

template <class Sink>
void pitching_rows(const box_score& g, std::int64_t number, Sink& s) {
    for (int side = 0; side < 2; ++side) {
        const pitching_lines& p = g.pitching[side];
        const int listed = savefile::listed_pitchers(g, side);
        for (int j = 0; j < listed; ++j) {
            s.integer(number);
            s.word(side_words[side]);
            s.integer(j + 1);
            s.name(p.name[j], box_player_name_width);
            const char* mark = savefile::decision_letters(savefile::decision_of(p, j, savefile::decision_order::printout));
            if (mark != nullptr) s.word(mark);
            else s.null();
            s.integer(p.win[j]);
            s.integer(p.loss[j]);
            s.integer(p.save[j]);
            const float ip = p.ip[j];
            s.real(ip);
            s.integer(p.h[j]);
            s.integer(p.r[j]);
            s.integer(p.er[j]);
            s.integer(p.bb[j]);
            s.integer(p.so[j]);
            if constexpr (Sink::database_columns) {
                // The line's earned run average in single precision and its text on the box score;
                // innings that are not a finite number have neither.
                if (!std::isfinite(ip)) {
                    s.null();
                    s.null();
                } else {
                    const savefile::pitcher_era era = savefile::earned_run_average(ip, p.er[j]);
                    if (era.kind == savefile::era_kind::figure) s.number(static_cast<double>(era.era));
                    else s.null();
                    s.text(line_era_text(era).text);
                }
            }
            s.end_row();
        }
    }
}

// What the floors take of almanac's league model rather than work out themselves: rules that need
// the whole league, worked out once per league by almanac's own rules and kept, so that the
// floors leave them out of their time. They are rules, not formatting: the floors form every row
// and every value of it themselves. The first call for a league loads its model (from one thread,
// before the floors run); later calls only find it.
struct league_rules {
    // The type of each game (regular season or which series of the postseason), by
    // almanac::game_classifier: a game's type takes two lookups of its teams.
    std::vector<almanac::game_type> game_types;
    // The team each statistics record's player is on, by almanac::player_teams, [role: 0 batters,
    // 1 pitchers][season][league], by record: the team's index in its league, or -1 for none.
    // The rule looks up every roster slot of the teams the viewers load in the statistics files.
    std::vector<std::int8_t> player_teams[2][2][2];
    // The name fields of those teams as the viewers load them (which is where the rule finds
    // them, a record the file ends inside included), for the rows to decode.
    char team_names[2][teams_per_league][team_name_size] = {};

    int team_of(int role, int season, int league, std::int64_t record) const {
        const std::vector<std::int8_t>& teams = player_teams[role][season][league];
        return record >= 0 && static_cast<std::size_t>(record) < teams.size() ? teams[static_cast<std::size_t>(record)] : -1;
    }
};
const league_rules& league_rules_of(const std::string& basesave);

// Every game of the box score file, numbered from 1, to the sinks of the games' four tables given
// (nullptr: a table not taken), in one pass over the file; `types` from league_rules_of.
template <class Sink>
bool games_pass(const save_file& box, const std::vector<almanac::game_type>& types, Sink* const (&sinks)[table_count]) {
    Sink* games = sinks[games_table];
    Sink* line_score = sinks[line_score_table];
    Sink* batting = sinks[batting_lines_table];
    Sink* pitching = sinks[pitching_lines_table];
    return each_chunk<box_score>(box, [&](const box_score* chunk, std::size_t count, std::int64_t first) {
        for (std::size_t k = 0; k < count; ++k) {
            const box_score& g = chunk[k];
            const std::int64_t number = first + static_cast<std::int64_t>(k) + 1;
            const auto at = static_cast<std::size_t>(number - 1);
            if (games != nullptr) games_row(g, number, at < types.size() ? types[at] : almanac::game_type::regular, *games);
            if (line_score != nullptr) line_score_rows(g, number, *line_score);
            if (batting != nullptr) batting_rows(g, number, *batting);
            if (pitching != nullptr) pitching_rows(g, number, *pitching);
        }
    });
}

// ---- The statistics files: a record's two parts, one row in each table, and its view's row

// A part's file, its position in it and every field of the part, as the field table lists them.
template <class Sink>
void part_values(const unsigned char* record, const savefile::field_table& fields, int season, int league, std::int64_t number,
                 Sink& s) {
    s.word(season_words[season]);
    s.word(league_words[league]);
    s.integer(number);
    for (const savefile::field& f : fields.fields) field_value(s, record, f);
}

inline constexpr const char* role_words[2] = {"batter", "pitcher"};

// The team the record's player is on, as the views end their rows: its index and its name; null
// for a player on no team.
template <class Sink>
void team_values(const league_rules& rules, int role, int season, int league, std::int64_t number, Sink& s) {
    const int team = rules.team_of(role, season, league, number);
    if (team < 0) {
        s.null();
        s.null();
        return;
    }
    s.integer(team);
    s.name(rules.team_names[league][team], team_name_size);
}

// The files, the tables and the two parts of each kind of statistics record, the texts of its
// figures the database keeps after the statistics part's fields, and its view's row (batting,
// pitching) after the record's season, league and position: the columns of the view's SELECT.
template <typename Record>
struct player_kind;

template <>
struct player_kind<batter_file_record> {
    static constexpr savefile::family files = savefile::family::batters;
    static constexpr int role = 0;
    static constexpr table_id stats = batter_stats_table;
    static constexpr table_id quals = batter_qualities_table;
    static constexpr table_id view = batting_view_table;
    static const savefile::field_table& stats_fields() { return savefile::batter_stats_fields; }
    static const savefile::field_table& quals_fields() { return savefile::batter_quals_fields; }
    template <class Sink>
    static void shown_texts(const batter_file_record& r, Sink& s) {
        shown(s, r.stats.average, average_text);
        shown(s, r.stats.slugging, average_text);
    }
    template <class Sink>
    static void view_values(const batter_file_record& r, Sink& s) {
        const bstat& b = r.stats;
        s.integer(b.player_id);
        s.name(r.quals.player_name, player_name_size);
        for (const std::int16_t v : {b.games, b.at_bats, b.runs, b.hits, b.doubles, b.triples, b.home_runs, b.rbi, b.walks,
                                     b.strikeouts, b.stolen_bases, b.caught_stealing})
            s.integer(v);
        s.real(b.average);
        shown(s, b.average, average_text);
        s.real(b.slugging);
        shown(s, b.slugging, average_text);
    }
};

template <>
struct player_kind<pitcher_file_record> {
    static constexpr savefile::family files = savefile::family::pitchers;
    static constexpr int role = 1;
    static constexpr table_id stats = pitcher_stats_table;
    static constexpr table_id quals = pitcher_qualities_table;
    static constexpr table_id view = pitching_view_table;
    static const savefile::field_table& stats_fields() { return savefile::pitcher_stats_fields; }
    static const savefile::field_table& quals_fields() { return savefile::pitcher_quals_fields; }
    template <class Sink>
    static void shown_texts(const pitcher_file_record& r, Sink& s) {
        shown(s, r.stats.innings, printed_innings);
        shown(s, r.stats.era, era_text);
        shown(s, r.stats.ratio, era_text);
    }
    template <class Sink>
    static void view_values(const pitcher_file_record& r, Sink& s) {
        const pstat& p = r.stats;
        s.integer(p.player_id);
        s.name(r.quals.player_name, player_name_size);
        for (const std::int16_t v : {p.wins, p.losses, p.games, p.starts, p.complete_games, p.shutouts, p.saves}) s.integer(v);
        s.real(p.innings);
        shown(s, p.innings, printed_innings);
        for (const std::int16_t v : {p.hits, p.runs, p.earned_runs, p.home_runs, p.walks, p.strikeouts}) s.integer(v);
        s.real(p.era);
        shown(s, p.era, era_text);
        s.real(p.ratio);
        shown(s, p.ratio, era_text);
    }
};

// Every record of the four files of a kind, one pass over each, to the sinks of its three tables
// given (nullptr: a table not taken): the seasons in the order given, the AL before the NL.
template <typename Record, class Sink>
bool players_pass(const player_files& files, const league_rules& rules, const int (&seasons)[2],
                  Sink* const (&sinks)[table_count]) {
    using kind = player_kind<Record>;
    Sink* stats = sinks[kind::stats];
    Sink* quals = sinks[kind::quals];
    Sink* view = sinks[kind::view];
    for (int season : seasons) {
        for (int league = 0; league < 2; ++league) {
            const bool read = each_chunk<Record>(files.files[season][league], [&](const Record* chunk, std::size_t count,
                                                                                 std::int64_t first) {
                for (std::size_t k = 0; k < count; ++k) {
                    const std::int64_t number = first + static_cast<std::int64_t>(k);
                    if (stats != nullptr) {
                        part_values(bytes_of(chunk[k]), kind::stats_fields(), season, league, number, *stats);
                        if constexpr (Sink::database_columns) kind::shown_texts(chunk[k], *stats);
                        stats->end_row();
                    }
                    if (quals != nullptr) {
                        part_values(bytes_of(chunk[k]), kind::quals_fields(), season, league, number, *quals);
                        quals->end_row();
                    }
                    if (view != nullptr) {
                        view->word(season_words[season]);
                        view->word(league_words[league]);
                        view->integer(number);
                        kind::view_values(chunk[k], *view);
                        team_values(rules, kind::role, season, league, number, *view);
                        view->end_row();
                    }
                }
            });
            if (!read) return false;
        }
    }
    return true;
}

// The player_teams table: each statistics record whose player is on a team, the seasons in the
// order given, then the leagues, batters before pitchers, the records in file order.
template <class Sink>
void player_teams_rows(const league_rules& rules, const int (&seasons)[2], Sink& s) {
    for (int season : seasons)
        for (int league = 0; league < 2; ++league)
            for (int role = 0; role < 2; ++role) {
                const std::vector<std::int8_t>& teams = rules.player_teams[role][season][league];
                for (std::size_t record = 0; record < teams.size(); ++record) {
                    if (teams[record] < 0) continue;
                    s.word(season_words[season]);
                    s.word(league_words[league]);
                    s.word(role_words[role]);
                    s.integer(static_cast<std::int64_t>(record));
                    team_values(rules, role, season, league, static_cast<std::int64_t>(record), s);
                    s.end_row();
                }
            }
}

// ---- The records files

// A team's name as the standings give it: "" for a team the file does not hold, and "Unknown AL
// team 17" for an index past the league's teams.
std::string standings_name(const team_files& t, int league, unsigned team);

// The figures of a place in the standings: the percentage, its texts on the screen and the
// printout, games behind and their text.
template <class Sink>
void place_figures(const standings& order, int place, Sink& s) {
    s.number(static_cast<double>(order.percentage[place]));
    s.text(percentage_text(order.percentage[place], percentage_form::screen).text);
    s.text(percentage_text(order.percentage[place], percentage_form::printout).text);
    s.number(order.behind[place] / 2.0);
    s.text(games_behind_text(order.behind[place]).text);
}

// The records of a division the standings hold: those the viewers read.
inline int standings_count(const records_files& rf, int d) {
    return std::min(static_cast<int>(rf.division[d].size()), rf.division_team_count[d]);
}

template <class Sink>
void division_records_rows(const records_files& rf, const team_files& t, Sink& s) {
    for (int d = 0; d < division_count; ++d) {
        const std::vector<record>& records = rf.division[d];
        const int read = standings_count(rf, d);
        [[maybe_unused]] standings order{};
        [[maybe_unused]] int place_of[division_size_max] = {};
        if constexpr (Sink::database_columns) {
            order = order_division(records.data(), read);
            for (int place = 0; place < order.count; ++place) place_of[order.order[place]] = place;
        }
        for (std::size_t i = 0; i < records.size(); ++i) {
            const record& r = records[i];
            const bool in_standings = static_cast<int>(i) < read;
            s.word(league_words[league_of_division(d)]);
            s.word(division_word(d));
            s.integer(static_cast<std::int64_t>(i));
            s.integer(r.team);
            s.integer(r.wins);
            s.integer(r.losses);
            s.integer(in_standings ? 1 : 0);
            if constexpr (Sink::database_columns) {
                if (in_standings) {
                    const int place = place_of[i];
                    s.integer(place + 1);
                    s.text(standings_name(t, league_of_division(d), r.team));
                    place_figures(order, place, s);
                } else {
                    for (int c = 0; c < 7; ++c) s.null();
                }
            }
            s.end_row();
        }
    }
}

// The standings view's rows: each division's records in the standings in the order of their
// places.
template <class Sink>
void standings_rows(const records_files& rf, const team_files& t, Sink& s) {
    for (int d = 0; d < division_count; ++d) {
        const std::vector<record>& records = rf.division[d];
        const standings order = order_division(records.data(), standings_count(rf, d));
        for (int place = 0; place < order.count; ++place) {
            const int i = order.order[place];
            const record& r = records[static_cast<std::size_t>(i)];
            s.word(league_words[league_of_division(d)]);
            s.word(division_word(d));
            s.integer(place + 1);
            s.integer(i);
            s.integer(r.team);
            s.text(standings_name(t, league_of_division(d), r.team));
            s.integer(r.wins);
            s.integer(r.losses);
            place_figures(order, place, s);
            s.end_row();
        }
    }
}

template <class Sink>
void tie_breaks_rows(const records_files& rf, Sink& s) {
    for (int d = 0; d < division_count; ++d) {
        if (rf.special[d].empty()) continue;
        const special_series& x = rf.special[d].front();
        s.word(league_words[league_of_division(d)]);
        s.word(division_word(d));
        s.integer(x.tie_breaking);
        s.integer(x.num_tied);
        for (int i = 0; i < tied_teams_max; ++i) s.integer(x.tied_teams[i]);
        s.hex(x.unread_0, sizeof x.unread_0);
        s.hex(x.unread_27, sizeof x.unread_27);
        s.end_row();
    }
}

template <class Sink>
void tie_break_teams_rows(const records_files& rf, Sink& s) {
    for (int d = 0; d < division_count; ++d) {
        if (rf.special[d].empty()) continue;
        const special_series& x = rf.special[d].front();
        const int size = rf.division_team_count[d];
        for (int i = 0; i < division_size_max; ++i) {
            s.word(league_words[league_of_division(d)]);
            s.word(division_word(d));
            s.integer(i);
            if (i < size) s.integer(division_names[d].half * size + i);
            else s.null();
            s.integer(x.division_teams[i].eliminated);
            s.hex(x.division_teams[i].unread_0, sizeof x.division_teams[i].unread_0);
            s.end_row();
        }
    }
}

template <class Sink>
void playoffs_rows(const records_files& rf, Sink& s) {
    for (int l = 0; l < 2; ++l) {
        if (rf.playoffs[l].empty()) continue;
        const playoff& p = rf.playoffs[l].front();
        s.word(league_words[l]);
        s.integer(p.season_over);
        s.hex(p.unread_0, sizeof p.unread_0);
        s.hex(p.unread_22, sizeof p.unread_22);
        s.end_row();
    }
}

template <class Sink>
void playoff_records_rows(const records_files& rf, Sink& s) {
    const int read = savefile::entry(savefile::file_id::al_play_rec).records;
    for (int l = 0; l < 2; ++l) {
        for (std::size_t i = 0; i < rf.playoff_records[l].size(); ++i) {
            const record& r = rf.playoff_records[l][i];
            s.word(league_words[l]);
            s.integer(static_cast<std::int64_t>(i));
            s.integer(r.team);
            s.integer(r.wins);
            s.integer(r.losses);
            s.integer(static_cast<int>(i) < read ? 1 : 0);
            s.end_row();
        }
    }
}

template <class Sink>
void world_series_rows(const records_files& rf, Sink& s) {
    if (rf.series.empty()) return;
    const world_series& w = rf.series.front();
    s.integer(w.playoffs_over);
    s.hex(w.unread_0, sizeof w.unread_0);
    s.hex(w.unread_24, sizeof w.unread_24);
    s.end_row();
}

template <class Sink>
void world_series_teams_rows(const records_files& rf, Sink& s) {
    const int read = savefile::entry(savefile::file_id::ws_rec).records;
    for (std::size_t i = 0; i < rf.series_teams.size(); ++i) {
        const ws_record& w = rf.series_teams[i];
        s.integer(static_cast<std::int64_t>(i));
        s.integer(w.team);
        s.word(w.league == 0 ? "AL" : "NL");
        s.integer(w.league);
        s.integer(w.wins);
        s.integer(w.unread_3);
        s.integer(static_cast<int>(i) < read ? 1 : 0);
        s.end_row();
    }
}

// ---- The save_files table

// What a whole file of its kind holds, in bytes; -1 when that cannot be said.
std::int64_t expected_size(const save_file& f, bool expansion);
// Whether it ends before what it should hold.
bool is_short(const save_file& f, bool expansion);

template <class Sink>
void save_files_rows(const league_files& files, bool expansion, Sink& s) {
    for (const save_file& f : files.files) {
        s.word(f.entry->name);
        s.integer(f.present ? 1 : 0);
        if (f.present) s.integer(f.size);
        else s.null();
        const std::int64_t expected = f.present ? expected_size(f, expansion) : -1;
        if (expected >= 0) s.integer(expected);
        else s.null();
        s.integer(f.present ? f.records : 0);
        s.integer(f.present && is_short(f, expansion) ? 1 : 0);
        if (f.present) s.hex(f.header.data(), f.header_bytes);
        else s.null();
        s.end_row();
    }
}

// The tables that are neither the games' nor the players', to the sinks given by table (nullptr:
// a table not taken): the team files and records files read whole, the standings view's rows
// among them.
template <class Sink>
bool small_tables(const league_files& files, Sink* const (&sinks)[table_count]) {
    const team_files t = read_teams(files);
    const records_files rf = read_records_files(files, t.expansion);
    if (Sink* s = sinks[teams_table]) teams_rows(t, *s);
    if (Sink* s = sinks[rosters_table]) rosters_rows(t, *s);
    if (Sink* s = sinks[division_records_table]) division_records_rows(rf, t, *s);
    if (Sink* s = sinks[tie_breaks_table]) tie_breaks_rows(rf, *s);
    if (Sink* s = sinks[tie_break_teams_table]) tie_break_teams_rows(rf, *s);
    if (Sink* s = sinks[playoffs_table]) playoffs_rows(rf, *s);
    if (Sink* s = sinks[playoff_records_table]) playoff_records_rows(rf, *s);
    if (Sink* s = sinks[world_series_table]) world_series_rows(rf, *s);
    if (Sink* s = sinks[world_series_teams_table]) world_series_teams_rows(rf, *s);
    if (Sink* s = sinks[save_files_table]) save_files_rows(files, t.expansion, *s);
    if (Sink* s = sinks[standings_view_table]) standings_rows(rf, t, *s);
    return t.ok && rf.ok;
}

// ---- A floor's run ------------------------------------------------------------------------------

struct floor_run {
    bool ok = false;
    std::string error;  // why it failed
    double seconds = 0;
    double cpu_seconds = 0;  // this process's user and system time, every thread's
    long long rows = 0;      // of every table (below the header rows of a CSV file)
    long long bytes = 0;     // written
    int threads = 1;
};

// ---- Texts ---------------------------------------------------------------------------------------

// A byte of a name field as the UTF-8 of its code page 437 glyph (one to three bytes, the rest of
// `utf8` zero), and whether it makes a CSV field need quotes (a comma or a double quote).
struct glyph {
    char utf8[4];
    std::uint8_t length;
    bool needs_quotes;
};
const std::array<glyph, 256>& cp437_utf8();

// Each byte as its two lower-case hex digits.
const std::array<std::array<char, 2>, 256>& hex_digits();

}  // namespace almanac_floor
