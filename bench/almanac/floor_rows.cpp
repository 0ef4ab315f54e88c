// The tables of the floors' row source and its reads of the save files.
#include "bench/almanac/floor_rows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <utility>

#include "almanac/league_model.h"
#include "almanac/player_teams.h"
#include "pc/cp437.h"

namespace almanac_floor {

// ---- The tables ----------------------------------------------------------------------------------

namespace {

column_def integer(std::string name) { return {std::move(name), value_type::integer}; }
column_def real(std::string name) { return {std::move(name), value_type::real}; }
column_def text(std::string name) { return {std::move(name), value_type::text}; }
// Takes the column by value, so it wraps any of the three helpers above and leaves their results
// elsewhere unmarked.
column_def database_only(column_def c) {
    c.database_only = true;
    return c;
}

// Only f32 becomes real, and raw bytes count as text like text fields do. The default takes every
// other kind, so a kind added to the layout becomes an integer column unless it gets a case here.
value_type type_of(savefile::field_kind kind) {
    switch (kind) {
    case savefile::field_kind::f32: return value_type::real;
    case savefile::field_kind::text:
    case savefile::field_kind::bytes: return value_type::text;
    default: return value_type::integer;
    }
}

// A part of a statistics record: its file, its position in it and every field of the part, then
// the database's texts of its figures.
table_def part_table(std::string name, const savefile::field_table& fields, std::vector<std::string> shown_texts,
                     const char* stats_table) {
    // The three key columns come first because the record's own fields don't hold them: which file
    // the record came from gives season and league, and its place in that file gives the record
    // number.
    table_def t{std::move(name), {text("season"), text("league"), integer("record")}, {"season", "league", "record"}, {}, true};
    // Names and types come straight from the layout table, in its order, so a field added there
    // becomes a column here with no edit. Code that writes a row has to follow the same order.
    for (const savefile::field& f : fields.fields) t.columns.push_back({f.name, type_of(f.kind)});
    for (std::string& s : shown_texts) t.columns.push_back(database_only(text(std::move(s))));
    // A qualities part names its statistics table here and is tied to it by the shared key. The
    // statistics parts pass nullptr because they are the ones referred to.
    if (stats_table != nullptr) t.foreign_keys.push_back({{"season", "league", "record"}, stats_table, {"season", "league", "record"}});
    return t;
}

std::vector<table_def> make_tables() {
    const foreign_key_def of_game = {{"game"}, "games", {"game"}};
    // The referring column is called team in some tables and team_index in others, hence two keys
    // to the same pair in teams. The league is part of both because a team index is only unique
    // within its league.
    const foreign_key_def of_team = {{"league", "team"}, "teams", {"league", "team_index"}};
    const foreign_key_def of_team_index = {{"league", "team_index"}, "teams", {"league", "team_index"}};
    // All slots exist from the start and are filled by table id, so the order of the assignments
    // below doesn't matter. The slots of the three views' files stay empty here and are filled by
    // make_tables_and_views.
    std::vector<table_def> t(table_count);
    t[teams_table] = {"teams",
                      {text("league"), integer("team_index"), text("label"), text("name"), text("name_field"),
                       integer("batter_slot_0"), text("unread_76"), integer("pitcher_slot_0"), text("unread_118"),
                       integer("read_by_viewers")},
                      {"league", "team_index"},
                      {},
                      true};
    t[rosters_table] = {"rosters",
                        {text("league"), integer("team_index"), text("role"), integer("slot"), integer("player_id"),
                         integer("read_by_viewers")},
                        {"league", "team_index", "role", "slot"},
                        {{{"league", "team_index"}, "teams", {"league", "team_index"}}},
                        true};
    table_def games{"games", {integer("game")}, {"game"}, {}, false};
    // The field is the outer loop and the side the inner one, so both sides of one field stand
    // together: the two team columns, then the two runs columns, and so on. Swapping the loops
    // would reorder the columns of the file.
    for (const char* field : {"team", "runs", "hits", "errors", "batters", "pitchers"})
        for (const char* side : side_words) {
            const std::string name = std::string(side) + '_' + field;
            games.columns.push_back(std::string(field) == "team" ? text(name) : integer(name));
        }
    for (const char* name : {"innings", "inning_0_away", "inning_0_home"}) games.columns.push_back(integer(name));
    games.columns.push_back(text("game_type"));
    t[games_table] = games;
    t[line_score_table] = {"line_score",
                           {integer("game"), text("side"), integer("inning"), integer("runs")},
                           {"game", "side", "inning"},
                           {of_game},
                           true};
    t[batting_lines_table] = {"batting_lines",
                              {integer("game"), text("side"), integer("line"), text("name"), integer("ab"), integer("r"),
                               integer("h"), integer("rbi"), integer("doubles"), integer("triples"), integer("hr"),
                               integer("sb"), integer("e"), integer("unread")},
                              {"game", "side", "line"},
                              {of_game},
                              true};
    // The last two columns are marked for the database alone, so the row of this table's file ends
    // at so. The box_score_era view selects both of them by name.
    t[pitching_lines_table] = {"pitching_lines",
                               {integer("game"), text("side"), integer("line"), text("name"), text("decision"),
                                integer("win"), integer("loss"), integer("save"), real("ip"), integer("h"), integer("r"),
                                integer("er"), integer("bb"), integer("so"), database_only(real("era")),
                                database_only(text("era_shown"))},
                               {"game", "side", "line"},
                               {of_game},
                               true};
    // The extra texts must be spelled as the batting view spells them. view_column looks them up
    // by name, and a name it can't find turns into a text column without an error at that point.
    t[batter_stats_table] = part_table("batter_stats", savefile::batter_stats_fields, {"average_shown", "slugging_shown"}, nullptr);
    t[batter_qualities_table] = part_table("batter_qualities", savefile::batter_quals_fields, {}, "batter_stats");
    t[pitcher_stats_table] =
        part_table("pitcher_stats", savefile::pitcher_stats_fields, {"innings_shown", "era_shown", "ratio_shown"}, nullptr);
    t[pitcher_qualities_table] = part_table("pitcher_qualities", savefile::pitcher_quals_fields, {}, "pitcher_stats");
    t[player_teams_table] = {"player_teams",
                             {text("season"), text("league"), text("role"), integer("record"), integer("team_index"), text("team")},
                             {"season", "league", "role", "record"},
                             {of_team_index},
                             true};
    // The columns from place on are for the database alone. The standings view picks them by name
    // and drops the rows whose place is null, so place has to stay nullable.
    t[division_records_table] = {
        "division_records",
        {text("league"), text("division"), integer("position"), integer("team"), integer("wins"), integer("losses"),
         integer("read_by_viewers"), database_only(integer("place")), database_only(text("name")), database_only(real("pct")),
         database_only(text("pct_shown")), database_only(text("pct_printed")), database_only(real("games_behind")),
         database_only(text("games_behind_shown"))},
        {"league", "division", "position"},
        {of_team},
        true};
    table_def tie_breaks{"tie_breaks",
                         {text("league"), text("division"), integer("tie_breaking"), integer("num_tied")},
                         {"league", "division"},
                         {},
                         true};
    // The column names count from 1, so the first is tied_team_1 and the last carries
    // tied_teams_max itself, hence the <= in the loop. The two unread columns must be added after
    // the loop to come last.
    for (int i = 1; i <= tied_teams_max; ++i) tie_breaks.columns.push_back(integer("tied_team_" + std::to_string(i)));
    tie_breaks.columns.push_back(text("unread_0"));
    tie_breaks.columns.push_back(text("unread_27"));
    t[tie_breaks_table] = tie_breaks;
    t[tie_break_teams_table] = {"tie_break_teams",
                                {text("league"), text("division"), integer("position"), integer("team_index"),
                                 integer("eliminated"), text("unread")},
                                {"league", "division", "position"},
                                {{{"league", "division"}, "tie_breaks", {"league", "division"}}},
                                true};
    t[playoffs_table] = {"playoffs",
                         {text("league"), integer("season_over"), text("unread_0"), text("unread_22")},
                         {"league"},
                         {},
                         true};
    t[playoff_records_table] = {"playoff_records",
                                {text("league"), integer("position"), integer("team"), integer("wins"), integer("losses"),
                                 integer("read_by_viewers")},
                                {"league", "position"},
                                {of_team},
                                true};
    // This table has no key: the empty third list says so, and none of its columns would identify
    // a row.
    t[world_series_table] = {"world_series", {integer("playoffs_over"), text("unread_0"), text("unread_24")}, {}, {}, false};
    t[world_series_teams_table] = {"world_series_teams",
                                   {integer("position"), integer("team"), text("league"), integer("league_byte"),
                                    integer("wins"), integer("unread_3"), integer("read_by_viewers")},
                                   {"position"},
                                   {of_team},
                                   false};
    t[save_files_table] = {"save_files",
                           {text("file"), integer("present"), integer("size"), integer("expected_size"), integer("records"),
                            integer("short"), text("header")},
                           {"file"},
                           {},
                           false};
    return t;
}

// The views the CSV folder has as files: each column a column of one of the tables the view
// selects from, named by the table's alias in the SELECT (s the statistics part, q the qualities
// part, t player_teams, d division_records), in the order in which player_kind's view_values
// and standings_rows give them.
struct view_of_tables {
    // The id says which slot of the table list the view's file takes. Its columns are written as
    // one alias letter, a dot and the name, a form that view_column depends on when it takes them
    // apart by position.
    table_id id;
    const char* name;
    std::vector<std::pair<char, table_id>> aliases;
    std::vector<std::string> columns;  // "s.season", ...
    std::string from;                  // " FROM ..."
};

view_of_tables player_view(const std::vector<table_def>& t, table_id id, const char* name, table_id stats, table_id quals,
                           const char* role, std::initializer_list<const char*> figures) {
    // Five identifying columns lead, the figures follow in the order given, and the team closes
    // the row. The name is the only column taken from the qualities part; every figure must be a
    // column of the statistics part, because the loop prefixes each with s.
    std::vector<std::string> columns = {"s.season", "s.league", "s.record", "s.player_id", "q.name"};
    for (const char* f : figures) columns.push_back(std::string("s.") + f);
    columns.insert(columns.end(), {"t.team_index", "t.team"});
    // The left joins keep a statistics record that has no qualities or no team row, with nulls in
    // those columns. The role test is needed because player_teams holds batters and pitchers under
    // the same season, league and record numbers; without it a batter could be joined to the team
    // of the pitcher with his number.
    return {id,
            name,
            {{'s', stats}, {'q', quals}, {'t', player_teams_table}},
            std::move(columns),
            " FROM " + t[stats].name + " s LEFT JOIN " + t[quals].name +
                " q USING (season, league, record) LEFT JOIN player_teams t ON t.season = s.season AND t.league = s.league"
                " AND t.role = '" + role + "' AND t.record = s.record"};
}

// This reads only the names of the base tables, so it gives the same result for the half-built
// list in make_tables_and_views and for the finished list in views().
std::vector<view_of_tables> views_of_tables(const std::vector<table_def>& t) {
    return {player_view(t, batting_view_table, "batting", batter_stats_table, batter_qualities_table, "batter",
                        {"games", "at_bats", "runs", "hits", "doubles", "triples", "home_runs", "rbi", "walks", "strikeouts",
                         "stolen_bases", "caught_stealing", "average", "average_shown", "slugging", "slugging_shown"}),
            player_view(t, pitching_view_table, "pitching", pitcher_stats_table, pitcher_qualities_table, "pitcher",
                        {"wins", "losses", "games", "starts", "complete_games", "shutouts", "saves", "innings", "innings_shown",
                         "hits", "runs", "earned_runs", "home_runs", "walks", "strikeouts", "era", "era_shown", "ratio",
                         "ratio_shown"}),
            {standings_view_table,
             "standings",
             {{'d', division_records_table}},
             {"d.league", "d.division", "d.place", "d.position", "d.team", "d.name", "d.wins", "d.losses", "d.pct", "d.pct_shown",
              "d.pct_printed", "d.games_behind", "d.games_behind_shown"},
             " FROM division_records d WHERE d.place IS NOT NULL ORDER BY d.league, d.division, d.place"}};
}

// The column `alias.name` of a view, typed as its table has it.
column_def view_column(const std::vector<table_def>& t, const view_of_tables& v, const std::string& column) {
    // The first two characters are the alias and the dot: "s.average_shown" gives alias s and name
    // average_shown. Only the name and type of the column found are passed on, not its
    // database-only mark, so average_shown, kept out of the batter_stats file, is an ordinary
    // column of the batting file.
    const std::string name = column.substr(2);
    for (const auto& [alias, id] : v.aliases)
        if (alias == column[0])
            for (const column_def& c : t[id].columns)
                if (c.name == name) return {name, c.type};
    return text(name);  // no column of its tables: the database says so when the view is made
}

// The tables, the views' files last.
std::vector<table_def> make_tables_and_views() {
    // The base tables must be complete first, since the views take their names and column types
    // from them.
    std::vector<table_def> t = make_tables();
    for (const view_of_tables& v : views_of_tables(t)) {
        // Writing into the list while going through the views is sound because the view
        // descriptions hold their own strings, and the slot changed is never one that view_column
        // searches.
        table_def& file = t[v.id];
        file.name = v.name;
        file.database_view = true;
        for (const std::string& c : v.columns) file.columns.push_back(view_column(t, v, c));
    }
    return t;
}

}  // namespace

const std::vector<table_def>& tables() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The language makes this first construction happen once even when several threads
    // arrive together.
    static const std::vector<table_def> all = make_tables_and_views();
    return all;
}

const std::vector<view_def>& views() {
    static const std::vector<view_def> all = [] {
        std::vector<view_def> list;
        // The SELECT lists come from the same descriptions as the columns of the views' files, so
        // the two keep the same columns in the same order.
        for (const view_of_tables& v : views_of_tables(tables())) {
            std::string select = "SELECT ";
            for (std::size_t k = 0; k < v.columns.size(); ++k) select += (k > 0 ? ", " : "") + v.columns[k];
            list.push_back({v.name, select + v.from});
        }
        // This view isn't among those of views_of_tables, so it exists in the database but gets no
        // CSV file.
        list.push_back({"box_score_era", "SELECT game, side, line, name, ip, er, era, era_shown FROM pitching_lines"});
        return list;
    }();
    return all;
}

// ---- The save files ------------------------------------------------------------------------------

static_assert([] {
    // open_save_file reads header_size bytes into the fixed header array without checking the
    // room. Testing the whole catalogue at compile time makes a larger header stop the build
    // instead of overrunning the array.
    for (const savefile::file_entry& f : savefile::catalogue)
        if (f.header_size > team_file_header_size) return false;
    return true;
}(), "a save_file holds the largest header of any file");

// The file held so far is closed before the new one is taken over, and the source is left with -1
// so that its destructor doesn't close the descriptor now owned here. The self test keeps an
// object from closing its own file. A member added to save_file must be added to this list too, or
// it is lost on assignment.
save_file& save_file::operator=(save_file&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        entry = other.entry;
        fd = std::exchange(other.fd, -1);
        present = other.present;
        size = other.size;
        header = other.header;
        header_bytes = other.header_bytes;
        header_whole = other.header_whole;
        records = other.records;
        cut_bytes = other.cut_bytes;
    }
    return *this;
}

save_file::~save_file() {
    if (fd >= 0) ::close(fd);
}

namespace {

// pread(2) until `size` bytes are in or the file ends; the bytes read, or -1.
long long pread_fully(int fd, void* into, std::size_t size, std::int64_t offset) {
    auto* p = static_cast<unsigned char*>(into);
    std::size_t done = 0;
    while (done < size) {
        // pread may deliver less than asked, so each turn asks for the rest at the matching
        // offset. It leaves the descriptor's file position alone, so reads at different places
        // don't disturb each other.
        const ssize_t n = ::pread(fd, p + done, size - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // The end of the file isn't an error: the caller gets the smaller count and has to compare
        // it with what it asked for.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

}  // namespace

// Failure is told through the result, not by an exception: present stays unset for a file that is
// missing, not a regular file or unreadable. A descriptor that was opened all the same is closed
// when the returned object ends.
save_file open_save_file(const std::string& basesave, savefile::file_id id) {
    save_file f;
    f.entry = &savefile::entry(id);
    const std::string path = basesave + '/' + f.entry->name;
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return f;
    f.size = static_cast<std::int64_t>(st.st_size);
    const auto header_size = static_cast<std::size_t>(f.entry->header_size);
    const long long header = pread_fully(f.fd, f.header.data(), header_size, 0);
    if (header < 0) return f;
    f.present = true;
    f.header_bytes = static_cast<std::size_t>(header);
    // For a file without a header the read asks for 0 bytes and gets 0, which counts as whole, so
    // its records are still counted.
    f.header_whole = f.header_bytes == header_size;
    // A file that ends inside its header has no body, and the count below comes to 0 records
    // instead of a negative figure.
    const std::int64_t body = f.header_whole ? f.size - static_cast<std::int64_t>(header_size) : 0;
    // The division drops a partial record at the end and cut_bytes keeps its length. With a header
    // of 10, records of 40 and a size of 100, the body is 90, which makes 2 records and 10 cut
    // bytes.
    f.records = body / static_cast<std::int64_t>(f.entry->record_size);
    f.cut_bytes = body - f.records * static_cast<std::int64_t>(f.entry->record_size);
    return f;
}

// The buffer must hold count records. The result is true only if every byte arrived, so a range
// that runs past the end of the file gives false, perhaps with part of the buffer already filled.
bool read_records(const save_file& f, std::int64_t first, std::size_t count, void* into) {
    const std::size_t bytes = count * f.entry->record_size;
    // Record numbers start at 0 after the header: with a header of 10 and records of 40, record 2
    // begins at byte 90.
    const std::int64_t offset = f.entry->header_size + first * static_cast<std::int64_t>(f.entry->record_size);
    return pread_fully(f.fd, into, bytes, offset) == static_cast<long long>(bytes);
}

league_files::league_files(const std::string& basesave) {
    // The number of a file_id is also its index in the array. Files that can't be opened keep
    // their slot, so lookups by id always find an entry to ask.
    for (int i = 0; i < savefile::file_count; ++i)
        files[static_cast<std::size_t>(i)] = open_save_file(basesave, static_cast<savefile::file_id>(i));
}

team_files read_teams(const league_files& files) {
    team_files t;
    const save_file& nl = files[savefile::file_id::nl_teams];
    // Both leagues must be read for ok to hold. If the first fails, the second isn't tried and its
    // teams stay as they were made.
    t.ok = all_records(files[savefile::file_id::al_teams], t.teams[0]) && all_records(nl, t.teams[1]);
    // The expansion question is settled by the header of the National League's team file alone,
    // and a missing file counts as no expansion. The answer sets the team counts of both leagues
    // below. The header's real length goes along, since the file may have been cut short.
    t.expansion = nl.present && savefile::expansion_season(nl.header.data(), nl.header_bytes);
    t.team_count[0] = savefile::league_team_count(savefile::league::al, t.expansion);
    t.team_count[1] = savefile::league_team_count(savefile::league::nl, t.expansion);
    return t;
}

records_files read_records_files(const league_files& files, bool expansion) {
    using savefile::file_id;
    records_files r;
    for (int d = 0; d < division_count; ++d) {
        // r.ok stands last so that a failure in one division doesn't keep the next from being
        // read, while the failure itself is still carried to the end. Within a division, a failed
        // records file does skip the special file.
        r.ok = all_records(files[division_names[d].records_file], r.division[d]) &&
               all_records(files[division_names[d].special_file], r.special[d]) && r.ok;
        r.division_team_count[d] = savefile::division_team_count(division_names[d].league, expansion);
    }
    // The same order as above: these files are tried even if a division failed, but the first
    // failure among them skips those after it.
    r.ok = all_records(files[file_id::al_ply], r.playoffs[0]) && all_records(files[file_id::nl_ply], r.playoffs[1]) &&
           all_records(files[file_id::al_play_rec], r.playoff_records[0]) &&
           all_records(files[file_id::nl_play_rec], r.playoff_records[1]) && all_records(files[file_id::worldser_ies], r.series) &&
           all_records(files[file_id::ws_rec], r.series_teams) && r.ok;
    return r;
}

player_files open_player_files(const std::string& basesave, savefile::family kind) {
    player_files p;
    for (int season = 0; season < 2; ++season)
        for (int league = 0; league < 2; ++league) {
            // The first index is 0 for this season and 1 for last, the second 0 for the American
            // League and 1 for the National. The loops of league_rules_of fill their arrays by
            // season and league in the same nesting.
            const savefile::file_entry& e =
                savefile::player_file(kind, season == 0 ? savefile::season::this_season : savefile::season::last_season,
                                      league == 0 ? savefile::league::al : savefile::league::nl);
            // The entry's distance from the start of the catalogue is its file_id. This needs e to
            // be a reference to the catalogue's own element; the address of a copy would give a
            // meaningless number.
            p.files[season][league] = open_save_file(basesave, static_cast<savefile::file_id>(&e - savefile::catalogue));
        }
    return p;
}

// ---- The rows -------------------------------------------------------------------------------------

std::string standings_name(const team_files& t, int league, unsigned team) {
    // The number is tested against the league's size before the records read. In a league of 14
    // with only 10 records read, team 14 gives the "Unknown" text with its number, while team 12
    // is a proper number without a record and gives an empty name.
    if (team >= static_cast<unsigned>(t.team_count[league])) {
        std::string unknown = "Unknown ";
        unknown += league_words[league];
        unknown += " team ";
        unknown += std::to_string(team);
        return unknown;
    }
    if (team >= t.teams[league].size()) return "";
    const char* name = t.teams[league][team].name;
    std::string out;
    // The name is a fixed-size field, so its length is taken within team_name_size and not by
    // looking for a terminator. Each byte is then replaced by its UTF-8 form, so the result can be
    // longer than the field.
    for (std::size_t i = 0, n = savefile::field_length(name, team_name_size); i < n; ++i) {
        const glyph& g = cp437_utf8()[static_cast<unsigned char>(name[i])];
        out.append(g.utf8, g.length);
    }
    return out;
}

// Box score and player files have no fixed length, so their expected size follows from the whole
// records found: a box score file of two and a half records is expected to be two records long. A
// player file without its whole header gives -1, as nothing can be worked out from it. The other
// families have a set size that depends on expansion.
std::int64_t expected_size(const save_file& f, bool expansion) {
    const auto record_size = static_cast<std::int64_t>(f.entry->record_size);
    switch (f.entry->kind) {
    case savefile::family::box_scores: return f.records * record_size;
    case savefile::family::batters:
    case savefile::family::pitchers: return f.header_whole ? f.entry->header_size + f.records * record_size : -1;
    default: return savefile::whole_file_size(*f.entry, expansion);
    }
}

// Where the number of records is open, only a cut record, or for player files a cut header, shows
// that something is missing, so an empty box score file isn't short. For the other families the
// count is compared with the full one, and a file with more records than needed isn't short
// either.
bool is_short(const save_file& f, bool expansion) {
    switch (f.entry->kind) {
    case savefile::family::box_scores: return f.cut_bytes > 0;
    case savefile::family::batters:
    case savefile::family::pitchers: return !f.header_whole || f.cut_bytes > 0;
    default: return !f.header_whole || f.records < savefile::whole_file_records(*f.entry, expansion);
    }
}

// ---- Texts ---------------------------------------------------------------------------------------

const std::array<glyph, 256>& cp437_utf8() {
    static const std::array<glyph, 256> table = [] {
        std::array<glyph, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string utf8;
            pc::detail::append_utf8(utf8, pc::detail::cp437_glyph(static_cast<unsigned char>(b)));
            glyph& g = t[static_cast<std::size_t>(b)];
            // The length is kept with the bytes because the array isn't a terminated string; users
            // append exactly that many.
            g.length = static_cast<std::uint8_t>(utf8.size());
            for (std::size_t i = 0; i < utf8.size() && i < sizeof g.utf8; ++i) {
                g.utf8[i] = utf8[i];
                // The test looks at the UTF-8 bytes that will be written, not at the source byte.
                // A writer can thus learn whether a field needs quotes while it copies the glyphs,
                // without a second pass.
                if (utf8[i] == ',' || utf8[i] == '"' || utf8[i] == '\r' || utf8[i] == '\n') g.needs_quotes = true;
            }
        }
        return t;
    }();
    return table;
}

const std::array<std::array<char, 2>, 256>& hex_digits() {
    static const std::array<std::array<char, 2>, 256> table = [] {
        static constexpr char digits[] = "0123456789abcdef";
        std::array<std::array<char, 2>, 256> t{};
        // The high half comes first: byte 79 (0x4f) has 79 >> 4 = 4 and 79 & 15 = 15, giving the
        // pair 4 and f.
        for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = {digits[b >> 4], digits[b & 15]};
        return t;
    }();
    return table;
}

}  // namespace almanac_floor

namespace almanac_floor {

// The rules come from the almanac's own model and are kept per path, so the model is loaded once
// for a league. The lock is held through the whole load, so a second caller waits for finished
// rules. References stay valid because a map doesn't move its entries when others are added.
const league_rules& league_rules_of(const std::string& basesave) {
    static std::mutex mutex;
    static std::map<std::string, league_rules> known;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = known.find(basesave);
    if (found != known.end()) return found->second;
    league_rules& rules = known[basesave];
    // The model reads basesave/ below the working directory.
    char here[4096];
    // The part before the last slash is the folder to work from: "saves/league" gives "saves", and
    // "league" alone gives an empty text, which the next line turns into ".".
    const std::string root = basesave.substr(0, basesave.find_last_of('/') == std::string::npos ? 0 : basesave.find_last_of('/'));
    // The working directory belongs to the whole process, so no other thread may rely on relative
    // paths while a league is being loaded. The old directory is noted first because it is needed
    // for the way back. If either step fails, the rules are returned empty.
    if (::getcwd(here, sizeof here) == nullptr || ::chdir(root.empty() ? "." : root.c_str()) != 0) return rules;
    {
        // The inner block ends the model, and everything built on it, before the directory is
        // changed back. The team lookup and the classifier take the model as input, so it has to
        // be loaded before they are made.
        almanac::league_model model;
        almanac::load_league(model);
        const almanac::player_teams teams(model);
        for (int season = 0; season < 2; ++season)
            for (int league = 0; league < 2; ++league) {
                // One entry is added for every record in file order, so the position in the list
                // is the record number. The first index is 0 for batters and 1 for pitchers.
                for (std::size_t r = 0; r < model.batters[season][league].records.size(); ++r)
                    rules.player_teams[0][season][league].push_back(static_cast<std::int8_t>(teams.batter_team(season, league, r)));
                for (std::size_t r = 0; r < model.pitchers[season][league].records.size(); ++r)
                    rules.player_teams[1][season][league].push_back(static_cast<std::int8_t>(teams.pitcher_team(season, league, r)));
            }
        for (int league = 0; league < 2; ++league)
            for (int t = 0; t < teams_per_league; ++t)
                std::memcpy(rules.team_names[league][t], model.viewer_teams[league][t].name, team_name_size);
        almanac::game_classifier classify(model);
        model.pass_over_games([&](const box_score* games, std::size_t count, std::int64_t) {
            // The games arrive in batches, but a single classifier sees them one after another
            // across all batches. The list therefore has one type per game, in the order of the
            // pass.
            for (std::size_t k = 0; k < count; ++k) rules.game_types.push_back(classify.next(games[k]).type);
            return true;
        });
    }
    // If the way back fails, the filled rules are thrown away, so rules are only handed out when
    // the process is again in the directory it started from.
    if (::chdir(here) != 0) rules = league_rules{};
    return rules;
}

}  // namespace almanac_floor
