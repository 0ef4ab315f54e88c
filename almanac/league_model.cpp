// Building the league model: every save file opened the way the viewers open them (DOS names in any
// case, only ever for reading) and read whole, once.
#include "almanac/league_model.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

#include "almanac/messages.h"
#include "league/divisions.h"
#include "pc/pc.h"
#include "savefile/reader.h"
#include "savefile/rules.h"

namespace almanac {

namespace {

using savefile::file_id;

constexpr std::size_t games_per_chunk = 128;

// Opens a save file and reads it whole into `contents` (its body through `resize` when that is
// given), filling its report. False when it cannot be opened (or read).
bool read_whole(file_report& report, savefile::file_contents& contents,
                const std::function<unsigned char*(std::size_t)>& resize = nullptr) {
    errno = 0;
    std::FILE* f = pc::dos_fopen(report.file->dos_path, "rb");
    if (f == nullptr) {
        report.open_error = errno != 0 ? errno : ENOENT;
        return false;
    }
    errno = 0;
    const bool read = resize ? savefile::read_file(f, *report.file, contents, resize) : savefile::read_file(f, *report.file, contents);
    const int read_error = errno != 0 ? errno : EIO;
    std::fclose(f);
    if (!read) {
        report.open_error = read_error;
        return false;
    }
    report.present = true;
    report.size = contents.size;
    report.header = contents.header;
    report.header_whole = contents.header_whole;
    report.records = contents.record_count;
    report.cut_bytes = contents.cut_bytes;
    return true;
}

// The whole records of a file's body, as records of their layout.
template <typename Record>
std::vector<Record> whole_records(const savefile::file_contents& contents) {
    std::vector<Record> records(static_cast<std::size_t>(contents.record_count));
    if (!records.empty()) std::memcpy(records.data(), contents.body.data(), records.size() * sizeof(Record));
    return records;
}

// What a viewer's loader leaves in its array: the body read into `into` as far as `bytes`, a record
// the file ends inside in part, the rest of `into` as it was.
void read_as_viewers(const savefile::file_contents& contents, void* into, std::size_t bytes) {
    const std::size_t n = std::min(bytes, contents.body.size());
    if (!contents.header_whole || n == 0) return;
    std::memcpy(into, contents.body.data(), n);
}

void load_teams(league_model& m, savefile::file_contents (&contents)[2]) {
    for (int l = 0; l < 2; ++l) {
        file_report& report = m.files[static_cast<std::size_t>(l == 0 ? file_id::al_teams : file_id::nl_teams)];
        if (read_whole(report, contents[l])) m.teams[l].records = whole_records<teamstruct>(contents[l]);
    }
    const file_report& nl = m.report(file_id::nl_teams);
    m.expansion = nl.present && savefile::expansion_season(nl.header.data(), nl.header.size());
    m.teams[0].team_count = savefile::league_team_count(savefile::league::al, m.expansion);
    m.teams[1].team_count = savefile::league_team_count(savefile::league::nl, m.expansion);

    // The viewers read the NL file only after the AL one, and take the NL's size from it only then.
    if (!m.present(file_id::al_teams)) return;
    read_as_viewers(contents[0], m.viewer_teams[0], sizeof(teamstruct) * teams_per_league);
    for (teamstruct& t : m.viewer_teams[0]) t.batter_ids[0] = 0;
    if (!nl.present) return;
    m.viewer_expansion = m.expansion;
    const int count = savefile::league_team_count(savefile::league::nl, m.viewer_expansion);
    read_as_viewers(contents[1], m.viewer_teams[1], sizeof(teamstruct) * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) m.viewer_teams[1][i].batter_ids[0] = 0;
}

template <typename Record>
void index_players(player_file<Record>& p) {
    if (p.records.empty()) return;
    p.first_by_stats.assign(65536, -1);
    p.first_by_quals.assign(65536, -1);
    for (std::size_t i = p.records.size(); i-- > 0;) {
        p.first_by_stats[static_cast<std::uint16_t>(p.records[i].stats.player_id)] = static_cast<std::int32_t>(i);
        p.first_by_quals[static_cast<std::uint16_t>(p.records[i].quals.player_id)] = static_cast<std::int32_t>(i);
    }
}

template <typename Record>
void load_players(league_model& m, const savefile::file_entry& file, player_file<Record>& into) {
    file_report& report = m.files[static_cast<std::size_t>(&file - savefile::catalogue)];
    savefile::file_contents contents;
    // Straight into the records: a statistics file is the largest the model holds whole.
    record_array<Record>& records = into.records;
    const bool read = read_whole(report, contents, [&records](std::size_t bytes) {
        records.resize((bytes + sizeof(Record) - 1) / sizeof(Record));
        return reinterpret_cast<unsigned char*>(records.data());
    });
    // Only its whole records: the piece of one after them is left out.
    records.resize(read ? static_cast<std::size_t>(contents.record_count) : 0);
    if (!read) return;
    index_players(into);
}

// The records files: every whole record for the export, and the standings viewer's arrays.
void load_records(league_model& m) {
    struct records_file {
        file_id id;
        void* viewer;      // where the standings viewer reads it
        int viewer_count;  // how many records it reads
    };
    standings_files& v = m.viewer_records;
    const int nl_division = savefile::division_team_count(savefile::league::nl, m.viewer_expansion);
    const records_file files[] = {
        {file_id::al_east_rec, v.division[0], division_size_max}, {file_id::al_west_rec, v.division[1], division_size_max},
        {file_id::nl_east_rec, v.division[2], nl_division},       {file_id::nl_west_rec, v.division[3], nl_division},
        {file_id::al_east_spc, &v.special[0], 1},                 {file_id::al_west_spc, &v.special[1], 1},
        {file_id::nl_east_spc, &v.special[2], 1},                 {file_id::nl_west_spc, &v.special[3], 1},
        {file_id::al_ply, &v.playoffs[0], 1},                     {file_id::nl_ply, &v.playoffs[1], 1},
        {file_id::al_play_rec, v.playoff_records[0], 2},          {file_id::nl_play_rec, v.playoff_records[1], 2},
        {file_id::worldser_ies, &v.series, 1},                    {file_id::ws_rec, v.series_teams, 2},
    };
    bool chain = true;
    for (const records_file& f : files) {
        file_report& report = m.files[static_cast<std::size_t>(f.id)];
        savefile::file_contents contents;
        if (!read_whole(report, contents)) {
            chain = false;
            continue;
        }
        const int k = static_cast<int>(f.id) - static_cast<int>(file_id::al_east_rec);
        if (k < 4) m.division[k] = whole_records<record>(contents);
        else if (k < 8) m.special[k - 4] = whole_records<special_series>(contents);
        else if (k < 10) m.playoffs[k - 8] = whole_records<playoff>(contents);
        else if (k < 12) m.playoff_records[k - 10] = whole_records<record>(contents);
        else if (k == 12) m.series = whole_records<world_series>(contents);
        else m.series_teams = whole_records<ws_record>(contents);
        if (!chain) continue;
        read_as_viewers(contents, f.viewer, report.file->record_size * static_cast<std::size_t>(f.viewer_count));
        v.loaded = k + 1;
    }
    for (int d = 0; d < division_count; ++d)
        m.division_team_count[d] = savefile::division_team_count(division_names[d].league, m.expansion);
}

void open_box_scores(league_model& m) {
    file_report& report = m.files[static_cast<std::size_t>(file_id::boxscore)];
    errno = 0;
    m.box_file = pc::dos_fopen(report.file->dos_path, "rb");
    if (m.box_file == nullptr) {
        report.open_error = errno != 0 ? errno : ENOENT;
        return;
    }
    const std::int64_t size = savefile::size_of(m.box_file);
    report.present = true;
    report.size = size > 0 ? size : 0;
    report.header_whole = true;
    m.games = report.size / static_cast<std::int64_t>(sizeof(box_score));
    report.records = m.games;
    report.cut_bytes = report.size - m.games * static_cast<std::int64_t>(sizeof(box_score));
}

}  // namespace

const savefile::file_entry& batters_file(int season, int league) {
    return savefile::player_file(savefile::family::batters, season == 0 ? savefile::season::this_season : savefile::season::last_season,
                                 league == 0 ? savefile::league::al : savefile::league::nl);
}

const savefile::file_entry& pitchers_file(int season, int league) {
    return savefile::player_file(savefile::family::pitchers, season == 0 ? savefile::season::this_season : savefile::season::last_season,
                                 league == 0 ? savefile::league::al : savefile::league::nl);
}

std::string why_not_opened(const file_report& report) {
    // The stand-in PC's word for a save file's name that is there but no regular file.
    if (report.open_error == EINVAL) return "not a regular file";
    return std::strerror(report.open_error);
}

namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20;
constexpr std::size_t large_from = std::size_t{4} << 20;

}  // namespace

void* allocate_large(std::size_t bytes) {
    if (bytes < large_from) return ::operator new(bytes);
    const std::size_t rounded = (bytes + huge_page - 1) / huge_page * huge_page;
    void* p = std::aligned_alloc(huge_page, rounded);
    if (p == nullptr) throw std::bad_alloc();
    // Only advice: without it the memory is the same, in small pages.
    ::madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

void free_large(void* p, std::size_t bytes) {
    if (bytes < large_from) ::operator delete(p);
    else std::free(p);
}

league_model::league_model() {
    for (int i = 0; i < savefile::file_count; ++i) files[static_cast<std::size_t>(i)].file = &savefile::catalogue[i];
}

void load_league(league_model& m) {
    savefile::file_contents teams[2];
    load_teams(m, teams);
    open_box_scores(m);
    // The eight statistics files are most of what is read, and each goes into records and an
    // index of its own: they are read side by side, one thread each (in this thread when no other
    // can be started).
    std::vector<std::function<void()>> loads;
    for (int season = 0; season < 2; ++season)
        for (int league = 0; league < 2; ++league) {
            loads.emplace_back([&m, season, league] { load_players(m, batters_file(season, league), m.batters[season][league]); });
            loads.emplace_back([&m, season, league] { load_players(m, pitchers_file(season, league), m.pitchers[season][league]); });
        }
    std::vector<std::thread> threads;
    std::size_t started = 0;
    try {
        for (; started < loads.size(); ++started) threads.emplace_back(loads[started]);
    } catch (const std::system_error&) {
    }
    for (std::size_t k = started; k < loads.size(); ++k) loads[k]();
    for (std::thread& t : threads) t.join();
    load_records(m);
}

league_model::~league_model() {
    if (box_file != nullptr) std::fclose(box_file);
}

const batter_file_record* slot_batter(const league_model& m, int season, int league, std::int16_t id) {
    return m.batters[season][league].with_stats_id(id);
}

const pitcher_file_record* slot_pitcher(const league_model& m, int season, int league, std::int16_t id) {
    return season == 0 ? m.pitchers[0][league].with_stats_id(id) : m.pitchers[1][league].with_quals_id(id);
}

league_view league_model::viewer_league(int league) const {
    const bool nl = league != 0;
    return {viewer_teams[nl ? 1 : 0],
            savefile::league_team_count(nl ? savefile::league::nl : savefile::league::al, viewer_expansion),
            nl ? savefile::league::nl : savefile::league::al};
}

int league_model::viewer_division_size(int d) const {
    return savefile::division_team_count(division_names[d].league, viewer_expansion);
}

standings league_model::viewer_standings(int d) const {
    return order_division(viewer_records.division[d], viewer_division_size(d));
}

bool league_model::pass_over_games(
    const std::function<bool(const box_score* games, std::size_t count, std::int64_t first)>& take) {
    if (box_file == nullptr) return true;
    std::vector<box_score> chunk(games_per_chunk);
    std::int64_t done = 0;
    bool taken = true;
    if (!savefile::seek_to(box_file, 0)) taken = false;
    while (taken && done < games) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(games - done, games_per_chunk));
        const std::size_t got = savefile::read_records(box_file, chunk.data(), sizeof(box_score), wanted);
        if (got == 0) break;
        taken = take(chunk.data(), got, done + 1);
        done += static_cast<std::int64_t>(got);
        if (quit_signal() != 0) taken = false;
        if (got < wanted) break;
    }
    std::fclose(box_file);
    box_file = nullptr;
    return taken;
}

}  // namespace almanac
