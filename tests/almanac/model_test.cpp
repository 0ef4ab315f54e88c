// The league model against the viewers themselves, on save folders sound and damaged: the team
// arrays and records as rostercard's and pennantbook's loaders leave them, and the players the
// player viewer's lookups find for an id; and what the model keeps of every file for the export.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "almanac/league_model.h"
#include "pc/script.h"
#include "pennantbook/pennantbook.h"
#include "rostercard/players.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"
#include "tools/testkit/division.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Gives team i the batter ids 100*i to 100*i+13 and the pitcher ids 100*i+50 to 100*i+59, so team
// 3 holds 300 to 313 and 350 to 359. No two teams of one file share an id, so a record loaded into
// the wrong slot shows up in a byte comparison. The two leagues get the same ids and differ by the
// name's prefix.
std::vector<save_writer::team> teams(int count, const char* prefix) {
    std::vector<save_writer::team> t(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        t[static_cast<std::size_t>(i)].name = std::string(prefix) + " team " + std::to_string(i);
        for (int k = 0; k < 14; ++k) t[static_cast<std::size_t>(i)].batter_ids[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(100 * i + k);
        for (int k = 0; k < 10; ++k) t[static_cast<std::size_t>(i)].pitcher_ids[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(100 * i + 50 + k);
    }
    return t;
}

// `nl_division` is the size of each NL division and also the index of the West's first team: 6
// gives teams 0 to 5 and 6 to 11, 7 gives 0 to 6 and 7 to 13. It must be half the number of teams
// in the NL team file written beside these records.
save_writer::records_set records(int nl_division) {
    save_writer::records_set s;
    s.al_east = testkit::division(0, 7, 10, 1, -1, 30);
    s.al_west = testkit::division(7, 7, 40, 1, -1, 60);
    s.nl_east = testkit::division(0, nl_division, 50, 1, -1, 70);
    s.nl_west = testkit::division(static_cast<std::uint8_t>(nl_division), nl_division, 20, 2, -1, 90);
    // The special, playoff and World Series parts get nonzero values here and below, so that a
    // loader which skipped their files would not pass by matching zeroed memory.
    s.al_east_special.tie_breaking = 1;
    s.al_east_special.num_tied = 3;
    s.al_east_special.tied_teams = {1, 2, 3};
    s.nl_playoffs.season_over = 1;
    s.nl_playoff_records.records = {{{2, 3, 1}, {5, 1, 3}}};
    s.world_series_struct.playoffs_over = 1;
    s.world_series_records.teams = {{{3, 0, 2, 9}, {4, 1, 1, 9}}};
    return s;
}

// A save folder of both team files and the fourteen records files, damaged by `damage`, loaded by
// the viewers' loaders and into the model.
class both_loaded {
public:
    // `nl_count` has to be even, since half of it becomes the size of each NL division.
    explicit both_loaded(const std::function<void(test_support::save_dir&)>& damage, int nl_count = 12) {
        dir_.write("al_teams.sav", save_writer::team_file(teams(14, "AL"), 14));
        dir_.write("nl_teams.sav", save_writer::team_file(teams(nl_count, "NL"), static_cast<unsigned>(nl_count)));
        for (const save_writer::named_file& f : save_writer::records_files(records(nl_count / 2))) dir_.write(f.name, f.image);
        // The damage comes after every file is written and before either loader runs, so both
        // sides read the same damaged folder.
        damage(dir_);
        pc::script::set_directory(dir_.root());
        // The viewers load into globals, which would otherwise still hold the previous case's
        // teams and records where a damaged file leaves a slot unwritten. For the same reason,
        // what a test compares with the model must be read before another object of this class is
        // built.
        reset_pennantbook_globals();
        get_team_characteristics();
        get_records();
        almanac::load_league(model);
    }
    almanac::league_model model;

private:
    test_support::save_dir dir_;
};

// The bytes of `file` cut to `size`.
void cut(test_support::save_dir& dir, const std::string& file, std::size_t size) {
    // A size beyond the end of the file keeps the whole file, because the buffer shrinks to what
    // was read. A file that cannot be opened is written back empty.
    const std::string path = dir.path(file);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    bytes b(size);
    const std::size_t got = f != nullptr ? std::fread(b.data(), 1, size, f) : 0;
    if (f != nullptr) std::fclose(f);
    b.resize(got);
    dir.write(file, b.data(), b.size());
}

// Adds the bytes after the file's last one and leaves the header as it was, so any count kept
// there does not include them.
void append(test_support::save_dir& dir, const std::string& file, const bytes& more) {
    const std::string path = dir.path(file);
    std::FILE* f = std::fopen(path.c_str(), "ab");
    std::fwrite(more.data(), 1, more.size(), f);
    std::fclose(f);
}

TEST(LeagueModel, TeamsAndRecordsAreWhatTheViewersLoadSoundOrDamaged) {
    // The cut sizes are a header plus whole records plus a remainder. For the AL team file, 32 +
    // 148 * 5 + 60 = 832 bytes leaves five whole records and 60 bytes of a sixth; for a division
    // file, 22 + 3 * 4 + 2 = 36 leaves four whole records and two bytes of a fifth. Sizes 31 and
    // 30 of the NL team file fall on either side of its count byte, which is at offset 30.
    const struct {
        const char* name;
        std::function<void(test_support::save_dir&)> damage;
        int nl_count;
    } cases[] = {
        {"sound, 12 NL teams", [](test_support::save_dir&) {}, 12},
        {"sound, 14 NL teams", [](test_support::save_dir&) {}, 14},
        {"the AL file missing", [](test_support::save_dir& d) { d.remove("al_teams.sav"); }, 14},
        {"the NL file missing", [](test_support::save_dir& d) { d.remove("nl_teams.sav"); }, 14},
        {"the AL file inside a record", [](test_support::save_dir& d) { cut(d, "al_teams.sav", 32 + 148 * 5 + 60); }, 12},
        {"the NL file inside its header", [](test_support::save_dir& d) { cut(d, "nl_teams.sav", 31); }, 14},
        {"the NL file before its count byte", [](test_support::save_dir& d) { cut(d, "nl_teams.sav", 30); }, 14},
        {"a division file inside a record", [](test_support::save_dir& d) { cut(d, "al_west.rec", 22 + 3 * 4 + 2); }, 12},
        {"a division file inside its header", [](test_support::save_dir& d) { cut(d, "nl_east.rec", 10); }, 12},
        {"a seventh record in a six-team division",
         [](test_support::save_dir& d) { append(d, "nl_east.rec", {9, 99, 98}); }, 12},
        {"the chain broken at al_east.spc", [](test_support::save_dir& d) { d.remove("al_east.spc"); }, 12},
        {"the chain broken at ws.rec", [](test_support::save_dir& d) { d.remove("ws.rec"); }, 14},
        {"the playoff file short", [](test_support::save_dir& d) { cut(d, "al.ply", 21); }, 12},
        {"the World Series records in their second team", [](test_support::save_dir& d) { cut(d, "ws.rec", 28); }, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session comes before the loaded folder because that constructor already sets the
        // script's directory.
        pc::script::session script;
        pc::script::use_memory_files(false);
        const both_loaded loaded(c.damage, c.nl_count);
        const almanac::league_model& m = loaded.model;
        // The whole arrays are compared, including slots past the last team read, so the model
        // must also match what the viewers leave in records that were cut short or never reached.
        EXPECT_EQ(std::memcmp(m.viewer_teams[0], al_teams, sizeof al_teams), 0);
        EXPECT_EQ(std::memcmp(m.viewer_teams[1], nl_teams, sizeof nl_teams), 0);
        EXPECT_EQ(m.viewer_expansion, expansion != 0);
        const almanac::standings_files& v = m.viewer_records;
        // Divisions run AL East, AL West, NL East, NL West, on both sides.
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(std::memcmp(v.division[d], divisions[d].records, sizeof v.division[d]), 0) << d;
            EXPECT_EQ(std::memcmp(&v.special[d], divisions[d].special, sizeof v.special[d]), 0) << d;
        }
        EXPECT_EQ(std::memcmp(&v.playoffs[0], &al_playoffs, sizeof al_playoffs), 0);
        EXPECT_EQ(std::memcmp(&v.playoffs[1], &nl_playoffs, sizeof nl_playoffs), 0);
        EXPECT_EQ(std::memcmp(v.playoff_records[0], al_playoff_records, sizeof al_playoff_records), 0);
        EXPECT_EQ(std::memcmp(v.playoff_records[1], nl_playoff_records, sizeof nl_playoff_records), 0);
        EXPECT_EQ(std::memcmp(&v.series, &world_series_struct, sizeof world_series_struct), 0);
        EXPECT_EQ(std::memcmp(v.series_teams, world_series_records, sizeof world_series_records), 0);
        // The order of the teams is worked out afresh from the viewers' globals and compared with
        // the one the model derives from its own copy, so a difference in either the records or
        // the team count shows here.
        for (int d = 0; d < 4; ++d) {
            const standings viewer = order_division(divisions[d].records, division_team_count(divisions[d]));
            const standings model = m.viewer_standings(d);
            EXPECT_EQ(model.count, viewer.count);
            EXPECT_EQ(std::memcmp(model.order, viewer.order, sizeof viewer.order), 0);
        }
    }
}

TEST(LeagueModel, EveryWholeRecordIsKeptAndThoseTheViewersDoNotReadAreCounted) {
    pc::script::session script;
    pc::script::use_memory_files(false);
    // A 12-team NL whose file holds 14 records, and a seventh record in its East division file.
    const both_loaded loaded([](test_support::save_dir& d) {
        // This replaces the file the constructor wrote: 14 records follow a header that says 12.
        // The division files keep their six teams each, from the default `nl_count`.
        d.write("nl_teams.sav", save_writer::team_file(teams(14, "NL"), 12));
        append(d, "nl_east.rec", {9, 99, 98});
        append(d, "al_play.rec", {1, 2});  // a piece of a third record
    });
    const almanac::league_model& m = loaded.model;
    // The count in the header decides the expansion flag and `team_count`, while `records` holds
    // all 14 that are in the file.
    EXPECT_FALSE(m.expansion);
    EXPECT_EQ(m.teams[1].records.size(), 14U);
    EXPECT_EQ(m.teams[1].team_count, 12);
    // Six records written plus the one appended make seven, and the extra one comes last, at index
    // 6 with its 99 wins. The division's team count stays at 6.
    EXPECT_EQ(m.division[2].size(), 7U);
    EXPECT_EQ(m.division_team_count[2], 6);
    EXPECT_EQ(m.division[2][6].wins, 99);
    // The two appended bytes are too few for a record, so they are reported as cut and the two
    // whole records stand.
    EXPECT_EQ(m.playoff_records[0].size(), 2U);
    EXPECT_EQ(m.report(savefile::file_id::al_play_rec).cut_bytes, 2);
    EXPECT_EQ(m.report(savefile::file_id::nl_teams).records, 14);
    // No box score file is ever written to this folder.
    EXPECT_FALSE(m.present(savefile::file_id::boxscore));
}

TEST(LeagueModel, ThePlayerOfAnIdIsTheOneThePlayerViewersLookupsFind) {
    test_support::save_dir dir;
    // Ids that come twice (the first record counts), a record whose parts carry different ids, and
    // a last record cut short, which no lookup reads.
    std::vector<save_writer::batter_record> batters;
    // The names are built by appending: g++ 12 at -O3 takes "B" + a string for an overlapping copy.
    const auto named = [](char kind, int i) {
        std::string name(1, kind);
        name += std::to_string(i);
        return name;
    };
    // With i % 20, records 20 to 29 repeat the ids 0 to 9 of the first ten, while the names stay
    // distinct: id 9 belongs to both B9 and B29.
    for (int i = 0; i < 30; ++i) batters.push_back(save_writer::make_batter(static_cast<std::int16_t>(i % 20), named('B', i)));
    // Now the two parts of record 3 answer to different ids. A search of the statistics for 3
    // still stops at record 3, but one of the qualities passes it and stops at record 23, and 77
    // is found among the qualities alone.
    batters[3].quals_id = 77;
    batters[25].at_bats = 500;
    std::vector<save_writer::pitcher_record> pitchers;
    for (int i = 0; i < 30; ++i) pitchers.push_back(save_writer::make_pitcher(static_cast<std::int16_t>(i % 20), named('P', i)));
    pitchers[4].quals_id = 88;
    for (const auto season : {savefile::season::this_season, savefile::season::last_season}) {
        save_writer::byte_image b = save_writer::batter_file(season, batters);
        // One missing byte makes the last of the 30 batter records incomplete, hence the 29
        // expected below. The pitcher files stay whole.
        b.truncate(b.size() - 1);
        dir.write(save_writer::batter_file_name(season, savefile::league::al), b);
        dir.write(save_writer::pitcher_file_name(season, savefile::league::al), save_writer::pitcher_file(season, pitchers));
    }
    pc::script::session script;
    pc::script::use_memory_files(false);
    pc::script::set_directory(dir.root());
    almanac::league_model m;
    almanac::load_league(m);
    EXPECT_EQ(m.batters[0][0].records.size(), 29U);

    reset_rostercard_globals();
    for (const std::int16_t id : {std::int16_t{0}, std::int16_t{3}, std::int16_t{9}, std::int16_t{77}, std::int16_t{88}, std::int16_t{19},
                                  std::int16_t{-5}}) {
        SCOPED_TRACE(id);
        bstat stats{};
        bstat old_stats{};
        bqual quals{};
        pstat pitching{};
        pstat old_pitching{};
        pqual pitch_quals{};
        // Flipping one bit gives a value that can never equal the id asked for: 0 becomes 16384
        // and -5 becomes -16389. Starting from the id itself, a lookup that found nothing would
        // look like one that succeeded.
        stats.player_id = old_stats.player_id = quals.player_id = pitching.player_id = old_pitching.player_id =
            pitch_quals.player_id = static_cast<std::int16_t>(id ^ 0x4000);  // what a lookup that finds nothing leaves
        get_new_batter_stats(&stats, id, 0);
        get_old_batter_stats(&old_stats, id, 0);
        get_new_batter_quals(&quals, id, 0);
        get_new_pitcher_stats(&pitching, id, 0);
        get_old_pitcher_stats(&old_pitching, id, 0);
        get_new_pitcher_quals(&pitch_quals, id, 0);

        // Where the model finds no record, the viewer's structure must still carry the marker id;
        // otherwise the two must agree in every byte. The pointer has to arrive with its type,
        // which the conditional expressions below give it even when it is null.
        const auto same = [](const auto* found, const auto& looked_up, std::int16_t unfound) {
            if (found == nullptr) return looked_up.player_id == unfound;
            return std::memcmp(found, &looked_up, sizeof looked_up) == 0;
        };
        const auto unfound = static_cast<std::int16_t>(id ^ 0x4000);
        // The first index is the season, 0 for this one and 1 for the last; the second is the
        // league, 0 for the AL, matching the 0 passed to the viewers' lookups.
        const batter_file_record* b = m.batters[0][0].with_stats_id(id);
        EXPECT_TRUE(same(b != nullptr ? &b->stats : nullptr, stats, unfound));
        const batter_file_record* ob = m.batters[1][0].with_stats_id(id);
        EXPECT_TRUE(same(ob != nullptr ? &ob->stats : nullptr, old_stats, unfound));
        const batter_file_record* q = m.batters[0][0].with_quals_id(id);
        if (q != nullptr) {
            // The name tells apart two records that share an id, which the id alone could not.
            EXPECT_STREQ(q->quals.player_name, quals.player_name);
            EXPECT_EQ(q->quals.player_id, quals.player_id);
        } else {
            EXPECT_EQ(quals.player_id, unfound);
        }
        // Id 88 separates the two searches: only the qualities of pitcher record 4 carry it, so
        // this one finds nothing while the two below reach that record.
        const pitcher_file_record* p = m.pitchers[0][0].with_stats_id(id);
        EXPECT_TRUE(same(p != nullptr ? &p->stats : nullptr, pitching, unfound));
        const pitcher_file_record* op = m.pitchers[1][0].with_quals_id(id);  // last season's by the qualities' id
        EXPECT_TRUE(same(op != nullptr ? &op->stats : nullptr, old_pitching, unfound));
        const pitcher_file_record* pq = m.pitchers[0][0].with_quals_id(id);
        if (pq != nullptr) {
            EXPECT_STREQ(pq->quals.player_name, pitch_quals.player_name);
        } else {
            EXPECT_EQ(pitch_quals.player_id, unfound);
        }
    }
}

}  // namespace
