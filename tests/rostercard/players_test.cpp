// The player statistics files and the roster loading: the record layouts against the writer's,
// the six lookups, the swaps and the team load with its messages.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/rostercard/fixture.h"

namespace {

using namespace rostercard_test;

// Tests lay down file images built by save_writer in dir, call the lookups or the team load, and
// then check the structures filled and the text gathered in pc::script::output(). The team load
// also depends on state outside its argument: show_al_nl picks the league, and the global slot
// arrays keep what an earlier load left in them.
class PlayersTest : public RostercardTest {};

// ---- Layouts --------------------------------------------------------------------------------------

// A pitcher with a different value in every field, the unshown ones included.
pitcher_record every_pitcher_field(std::int16_t id) {
    // make_pitcher puts the one id into both the statistics and the qualities part, which is why
    // both lookups find this record under 77 later on.
    pitcher_record p = save_writer::make_pitcher(id, "Every Field");
    p.ratio = 1.25F;
    p.era = 3.5F;
    p.wins = 11;
    p.losses = 12;
    p.games = 13;
    p.starts = 14;
    p.complete_games = 15;
    p.shutouts = 16;
    p.saves = 17;
    // This value has no exact binary form, but the check uses the same float literal, so exact
    // equality holds as long as the four bytes travel unchanged.
    p.innings = 180.3333F;
    p.hits = 19;
    p.runs = 20;
    p.earned_runs = 21;
    p.home_runs = 22;
    p.hit_batsmen = 23;
    p.walks = 24;
    p.strikeouts = 25;
    p.wild_pitches = 26;
    // The hex digits echo the number in the field's name, 126 giving 0x1261, so a failed check
    // shows at once which field's bytes turned up instead.
    p.unshown_126 = 0x1261;
    p.unshown_128 = 0x1281;
    p.unshown_130 = 0x13013013;
    p.unshown_134 = 0x1341;
    p.unshown_136 = 0x1361;
    p.fastball = 31;
    p.curveball = 32;
    p.slider = 33;
    p.trick = 34;
    p.changeup = 35;
    p.unshown_148 = {0x1481, 0x1482, 0x1483, 0x1484};
    p.unshown_156 = 15.6F;
    return p;
}

batter_record every_batter_field(std::int16_t id) {
    batter_record b = save_writer::make_batter(id, "Every Field Batter");
    b.average = 0.301F;
    b.slugging = 0.502F;
    b.games = 150;
    // Array elements get consecutive values, here 200 to 210, so an element read one place off
    // gives a number that belongs to its neighbour.
    for (int i = 0; i < 11; ++i) b.games_at[i] = static_cast<std::int16_t>(200 + i);
    // From here to caught_stealing the values climb in twos from 34 to 60. Two fields exchanged or
    // a reading shifted by one field therefore shows up as a wrong number.
    b.at_bats = 34;
    b.runs = 36;
    b.hits = 38;
    b.doubles = 40;
    b.triples = 42;
    b.home_runs = 44;
    b.rbi = 46;
    b.sacrifice_hits = 48;
    b.sacrifice_flies = 50;
    b.hit_by_pitch = 52;
    b.walks = 54;
    b.strikeouts = 56;
    b.stolen_bases = 58;
    b.caught_stealing = 60;
    b.unshown_62 = 0x0621;
    for (int i = 0; i < 10; ++i) b.errors_at[i] = static_cast<std::int16_t>(300 + i);
    for (int i = 0; i < 10; ++i) b.position_reals[i] = 0.5F + static_cast<float>(i);
    // No expectation reads this stretch back. Its filler differs from the values around it, so a
    // later field taken from here by mistake would not match.
    for (int i = 0; i < 40; ++i) b.unloaded_124[i] = 0xEE;
    b.unshown_246 = 0x2461;
    b.unshown_248 = 0x24824824;
    b.unshown_252 = 0x2521;
    for (int i = 0; i < 12; ++i) b.unshown_254[i] = static_cast<std::uint16_t>(0x2540 + i);
    // The grades run from -2 to 6, which takes in negative numbers and zero and so checks that the
    // sign survives the loading.
    for (int i = 0; i < 9; ++i) b.fielding_grade[i] = static_cast<std::int16_t>(i - 2);
    for (int i = 0; i < 6; ++i) b.unshown_296[i] = 29.5F + static_cast<float>(i);
    return b;
}

TEST_F(PlayersTest, PitcherRecordIsReadFieldByFieldAtItsOffsets) {
    dir.write("pitchers.nal", save_writer::pitcher_file(season::this_season, {every_pitcher_field(77)}, 0x5A));
    pstat s{};
    pqual q{};
    // The last argument chooses the league: 0 reads the .nal file written above, 1 reads an .nnl
    // file as in the batter test. One record feeds both calls, the first taking the statistics
    // part and the second the name and the qualities.
    get_new_pitcher_stats(&s, 77, 0);
    get_new_pitcher_quals(&q, 77, 0);
    // The unary plus passes EXPECT_EQ a value instead of a reference to the member, which matters
    // where a packed record leaves a member misaligned. It also promotes the 16-bit integers to
    // int, so they compare with plain int literals without a signedness mismatch.
    EXPECT_EQ(+s.player_id, 77);
    EXPECT_EQ(+s.ratio, 1.25F);
    EXPECT_EQ(+s.era, 3.5F);
    EXPECT_EQ(+s.wins, 11);
    EXPECT_EQ(+s.losses, 12);
    EXPECT_EQ(+s.games, 13);
    EXPECT_EQ(+s.starts, 14);
    EXPECT_EQ(+s.complete_games, 15);
    EXPECT_EQ(+s.shutouts, 16);
    EXPECT_EQ(+s.saves, 17);
    EXPECT_EQ(+s.innings, 180.3333F);
    EXPECT_EQ(+s.hits, 19);
    EXPECT_EQ(+s.runs, 20);
    EXPECT_EQ(+s.earned_runs, 21);
    EXPECT_EQ(+s.home_runs, 22);
    EXPECT_EQ(+s.hit_batsmen, 23);
    EXPECT_EQ(+s.walks, 24);
    EXPECT_EQ(+s.strikeouts, 25);
    EXPECT_EQ(+s.wild_pitches, 26);

    EXPECT_EQ(+q.player_id, 77);
    EXPECT_STREQ(q.player_name, "Every Field");
    EXPECT_EQ(+q.unshown_126, 0x1261);
    EXPECT_EQ(+q.unshown_128, 0x1281);
    EXPECT_EQ(+q.unshown_130, 0x13013013);
    EXPECT_EQ(+q.unshown_134, 0x1341);
    EXPECT_EQ(+q.unshown_136, 0x1361);
    EXPECT_EQ(+q.fastball, 31);
    EXPECT_EQ(+q.curveball, 32);
    EXPECT_EQ(+q.slider, 33);
    EXPECT_EQ(+q.trick, 34);
    EXPECT_EQ(+q.changeup, 35);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(+q.unshown_148[i], 0x1481 + i);
    EXPECT_EQ(+q.unshown_156, 15.6F);
}

TEST_F(PlayersTest, BatterRecordIsReadFieldByFieldAtItsOffsets) {
    // The id is negative on purpose: ids are signed 16-bit values, and -300 must match in both the
    // statistics and the qualities lookup.
    dir.write("batters.nnl", save_writer::batter_file(season::this_season, {every_batter_field(-300)}, 0xA5));
    bstat s{};
    bqual q{};
    get_new_batter_stats(&s, -300, 1);
    get_new_batter_quals(&q, -300, 1);
    EXPECT_EQ(+s.player_id, -300);
    EXPECT_EQ(+s.average, 0.301F);
    EXPECT_EQ(+s.slugging, 0.502F);
    EXPECT_EQ(+s.games, 150);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(+s.games_at[i], 200 + i) << i;
    EXPECT_EQ(+s.at_bats, 34);
    EXPECT_EQ(+s.runs, 36);
    EXPECT_EQ(+s.hits, 38);
    EXPECT_EQ(+s.doubles, 40);
    EXPECT_EQ(+s.triples, 42);
    EXPECT_EQ(+s.home_runs, 44);
    EXPECT_EQ(+s.rbi, 46);
    EXPECT_EQ(+s.sacrifice_hits, 48);
    EXPECT_EQ(+s.sacrifice_flies, 50);
    EXPECT_EQ(+s.hit_by_pitch, 52);
    EXPECT_EQ(+s.walks, 54);
    EXPECT_EQ(+s.strikeouts, 56);
    EXPECT_EQ(+s.stolen_bases, 58);
    EXPECT_EQ(+s.caught_stealing, 60);
    EXPECT_EQ(+s.unshown_62, 0x0621);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(+s.errors_at[i], 300 + i) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(+s.position_reals[i], 0.5F + static_cast<float>(i)) << i;

    EXPECT_EQ(+q.player_id, -300);
    EXPECT_STREQ(q.player_name, "Every Field Batter");
    EXPECT_EQ(+q.unshown_246, 0x2461);
    EXPECT_EQ(+q.unshown_248, 0x24824824);
    EXPECT_EQ(+q.unshown_252, 0x2521);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(+q.unshown_254[i], 0x2540 + i) << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(+q.fielding_grade[i], i - 2) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(+q.unshown_296[i], 29.5F + static_cast<float>(i)) << i;
}

// ---- Lookups --------------------------------------------------------------------------------------

// "P1", "B2", ...
std::string numbered(const char* prefix, std::size_t n) {
    std::string name = prefix;
    name += std::to_string(n);
    return name;
}

// Records whose two ids are given separately, named after their position in the file.
std::vector<pitcher_record> pitchers_with_ids(const std::vector<std::pair<int, int>>& ids) {
    std::vector<pitcher_record> records;
    for (const auto& [stats, quals] : ids) {
        // The record has not been pushed yet, so size() + 1 is its own position counted from 1:
        // the first is named P1 and gets 1 win. The name identifies it to the qualities lookup,
        // the wins to the two statistics lookups.
        pitcher_record p = save_writer::make_pitcher(static_cast<std::int16_t>(stats), numbered("P", records.size() + 1));
        // make_pitcher has set both ids alike, so the qualities id must be overwritten afterwards
        // to make the two differ.
        p.quals_id = static_cast<std::int16_t>(quals);
        p.wins = static_cast<std::int16_t>(records.size() + 1);
        records.push_back(p);
    }
    return records;
}
std::vector<batter_record> batters_with_ids(const std::vector<std::pair<int, int>>& ids) {
    std::vector<batter_record> records;
    for (const auto& [stats, quals] : ids) {
        batter_record b = save_writer::make_batter(static_cast<std::int16_t>(stats), numbered("B", records.size() + 1));
        b.quals_id = static_cast<std::int16_t>(quals);
        // For batters the position travels in games, which batter_found reads back after a
        // statistics lookup.
        b.games = static_cast<std::int16_t>(records.size() + 1);
        records.push_back(b);
    }
    return records;
}

// The position in the file (1 up) of the record each lookup takes for `id`, 0 when it takes none:
// read back from the wins / games / name the records carry.
int pitcher_found(int which, int id, int league) {
    pstat s{};
    pqual q{};
    const auto want = static_cast<std::int16_t>(id);
    switch (which) {
    case 0: get_old_pitcher_stats(&s, want, league); return s.wins;
    case 1: get_new_pitcher_stats(&s, want, league); return s.wins;
    // A name still empty after a failed lookup does not begin with P and gives 0. For a loaded
    // one, atoi starts behind the prefix, so P17 gives 17.
    default: get_new_pitcher_quals(&q, want, league); return q.player_name[0] == 'P' ? std::atoi(q.player_name + 1) : 0;
    }
}
// Works like pitcher_found, with games in place of wins and B as the name's prefix.
int batter_found(int which, int id, int league) {
    bstat s{};
    bqual q{};
    const auto want = static_cast<std::int16_t>(id);
    switch (which) {
    case 0: get_old_batter_stats(&s, want, league); return s.games;
    case 1: get_new_batter_stats(&s, want, league); return s.games;
    default: get_new_batter_quals(&q, want, league); return q.player_name[0] == 'B' ? std::atoi(q.player_name + 1) : 0;
    }
}

TEST_F(PlayersTest, EachLookupComparesTheIdOfItsOwnPart) {
    // Record 1 has stats id 1 and qualities id 2, record 2 the other way round.
    const std::vector<std::pair<int, int>> crossed = {{1, 2}, {2, 1}};
    for (int l = 0; l < 2; ++l) {
        const auto lg = l == 0 ? save_writer::league::al : save_writer::league::nl;
        // Both seasons are written because lookup 0 reads last season's file while lookups 1 and 2
        // read this season's.
        for (season s : {season::this_season, season::last_season}) {
            dir.write(save_writer::pitcher_file_name(s, lg), save_writer::pitcher_file(s, pitchers_with_ids(crossed)));
            dir.write(save_writer::batter_file_name(s, lg), save_writer::batter_file(s, batters_with_ids(crossed)));
        }
        EXPECT_EQ(pitcher_found(0, 2, l), 1) << "last season's pitcher stats go by the qualities id";
        EXPECT_EQ(pitcher_found(1, 2, l), 2) << "this season's pitcher stats go by the stats id";
        EXPECT_EQ(pitcher_found(2, 2, l), 1);
        // Here the batters differ from the pitchers: last season's batter statistics go by the
        // stats id, so id 2 leads to record 2, while the same lookup for pitchers gives record 1.
        EXPECT_EQ(batter_found(0, 2, l), 2);
        EXPECT_EQ(batter_found(1, 2, l), 2);
        EXPECT_EQ(batter_found(2, 2, l), 1) << "batter qualities go by the qualities id";
    }
    EXPECT_EQ(pc::script::output(), "");
}

TEST_F(PlayersTest, LookupsFindPlayersInEveryChunkAndTakeTheEarlierOfTwo) {
    auto ids = [](int count) {
        std::vector<std::pair<int, int>> v;
        for (int i = 1; i <= count; ++i) v.emplace_back(i, i);
        return v;
    };
    std::vector<std::pair<int, int>> twice = ids(25);
    // Index 16 is record 17. Overwriting it also takes id 17 out of the file, which is why the
    // case that looks up 17 expects 0.
    twice[16] = {7, 7};  // record 17 repeats id 7 (record 7), in the second chunk
    twice[22] = {23, 23};
    twice[23] = {23, 23};  // and 23 twice within the third
    const struct {
        std::vector<std::pair<int, int>> file;
        int id;
        int found;
    } cases[] = {
        {ids(3), 3, 3},    {ids(3), 1, 1},    {ids(25), 21, 21}, {ids(25), 25, 25}, {ids(25), 10, 10},
        {ids(25), 11, 11}, {ids(25), 26, 0},  {ids(20), 20, 20}, {ids(20), 21, 0},  {twice, 7, 7},
        {twice, 23, 23},   {twice, 17, 0},    {{}, 1, 0},
    };
    // The cases sit on both sides of the multiples of ten, such as 10 and 11 or 20 and 21, and
    // include a file with no records. Asking for 21 in a file of 20 checks that the search ends
    // properly when the records stop exactly at such a multiple.
    for (const auto& c : cases) {
        for (season s : {season::this_season, season::last_season}) {
            // Pitchers go to the American League files and batters to the National League ones,
            // matching the league arguments 0 and 1 below. Each case overwrites the files of the
            // one before.
            dir.write(save_writer::pitcher_file_name(s, save_writer::league::al), save_writer::pitcher_file(s, pitchers_with_ids(c.file)));
            dir.write(save_writer::batter_file_name(s, save_writer::league::nl), save_writer::batter_file(s, batters_with_ids(c.file)));
        }
        for (int which = 0; which < 3; ++which) {
            EXPECT_EQ(pitcher_found(which, c.id, 0), c.found) << "pitcher lookup " << which << ", id " << c.id << " of " << c.file.size();
            EXPECT_EQ(batter_found(which, c.id, 1), c.found) << "batter lookup " << which << ", id " << c.id << " of " << c.file.size();
        }
    }
}

TEST_F(PlayersTest, OnlyWholeRecordsAreCompared) {
    // Eleven whole records, then the first 60 bytes of a twelfth that carries the wanted ids.
    std::vector<std::pair<int, int>> ids;
    for (int i = 1; i <= 12; ++i) ids.emplace_back(i, i);
    save_writer::byte_image pitchers = save_writer::pitcher_file(season::this_season, pitchers_with_ids(ids));
    // Pitcher records are 160 bytes long and start at byte 25, so the file is cut to 25 + 1760 +
    // 60 = 1845 bytes. Record 11 is the last whole one.
    pitchers.resize(25 + 160 * 11 + 60);
    dir.write("pitchers.nal", pitchers);
    save_writer::byte_image batters = save_writer::batter_file(season::this_season, batters_with_ids(ids));
    // Batter records are 320 bytes long and start at byte 24. The cut at 24 + 3520 + 200 = 3744
    // bytes leaves 200 bytes of the twelfth.
    batters.resize(24 + 320 * 11 + 200);
    dir.write("batters.nal", batters);
    EXPECT_EQ(pitcher_found(1, 11, 0), 11);
    EXPECT_EQ(pitcher_found(1, 12, 0), 0);
    EXPECT_EQ(batter_found(1, 12, 0), 0);
    // A file that ends inside its header has no records at all.
    dir.write("batters.nal", save_writer::byte_image(10));
    EXPECT_EQ(batter_found(1, 0, 0), 0);
}

TEST_F(PlayersTest, AnAbsentIdLeavesTheDestinationAsItWas) {
    dir.write("pitchers.nal", save_writer::pitcher_file(season::this_season, pitchers_with_ids({{1, 1}, {2, 2}})));
    pstat s{};
    // These values act as markers. Id 3 is not in the file, so a lookup that cleared or partly
    // filled its destination would wipe them out. The team load relies on this when it keeps a
    // previous player in a slot.
    s.wins = 42;
    s.era = 2.5F;
    pqual q{};
    std::strcpy(q.player_name, "Kept");
    q.slider = 9;
    get_new_pitcher_stats(&s, 3, 0);
    get_new_pitcher_quals(&q, 3, 0);
    EXPECT_EQ(+s.wins, 42);
    EXPECT_EQ(+s.era, 2.5F);
    EXPECT_STREQ(q.player_name, "Kept");
    EXPECT_EQ(+q.slider, 9);
}

// ---- Swaps ----------------------------------------------------------------------------------------

TEST_F(PlayersTest, SwapExchangesEveryFieldAndTheNameUpToItsNul) {
    pqual a{};
    pqual b{};
    std::memset(a.player_name, 'a', sizeof a.player_name);  // no NUL at all
    std::strcpy(b.player_name, "Bob");
    std::memcpy(b.player_name + 4, "tail", 4);  // behind the NUL: not part of the name
    // Most fields are set on one side only, so the swap has to carry zeros as well as values.
    a.player_id = 1;
    a.unshown_130 = 130;
    a.changeup = 5;
    b.player_id = 2;
    b.unshown_156 = 1.5F;
    b.trick = 7;
    swap_quals(&a, &b);
    EXPECT_EQ(+a.player_id, 2);
    EXPECT_EQ(+a.trick, 7);
    EXPECT_EQ(+a.unshown_156, 1.5F);
    // The explicit length of 4 brings the NUL into the comparison. Without it both strings would
    // end at "Bob" and a missing terminator would go unnoticed.
    EXPECT_EQ(std::string(a.player_name, 4), std::string("Bob\0", 4));
    EXPECT_EQ(std::string(a.player_name + 4, 4), "aaaa") << "bytes behind the NUL are not copied";
    EXPECT_EQ(+b.player_id, 1);
    EXPECT_EQ(+b.changeup, 5);
    EXPECT_EQ(+b.unshown_130, 130);
    EXPECT_EQ(std::string(b.player_name, 80), std::string(80, 'a')) << "a name with no NUL moves whole, 80 bytes";

    bstat x{};
    bstat y{};
    // The indexes used are at the ends of the arrays, 9 and 10 being the last and 0 the first, so
    // a swap loop that stops one element short is caught.
    x.position_reals[9] = 9.5F;
    x.errors_at[0] = 3;
    y.games_at[10] = 4;
    y.unshown_62 = 62;
    swap_stats(&x, &y);
    EXPECT_EQ(+x.games_at[10], 4);
    EXPECT_EQ(+x.unshown_62, 62);
    EXPECT_EQ(+x.position_reals[9], 0.0F);
    EXPECT_EQ(+y.position_reals[9], 9.5F);
    EXPECT_EQ(+y.errors_at[0], 3);
}

TEST_F(PlayersTest, ALoadedNameLeavesNoTraceOfALongerOneBefore) {
    dir.write("batters.nal", save_writer::batter_file(season::this_season, batters_with_ids({{1, 1}})));
    bqual q{};
    std::strcpy(q.player_name, "A much longer name from before");
    get_new_batter_quals(&q, 1, 0);
    EXPECT_STREQ(q.player_name, "B1");
    // The buffer holds the 80 characters of a full name plus a NUL. The last check reads it as a C
    // string, so name_text has to add the terminator that an unterminated name lacks.
    char text[81];
    name_text(q.player_name, text, sizeof text);
    EXPECT_STREQ(text, "B1");
    std::memset(q.player_name, 'z', sizeof q.player_name);
    name_text(q.player_name, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string(80, 'z'));
}

// ---- Team load ------------------------------------------------------------------------------------

TEST_F(PlayersTest, TeamLoadFillsEverySlotFromTheFilesOfTheLeagueShown) {
    write_teams(14);
    write_players(14);
    // The team data must be in memory before the players are loaded, since the load takes the
    // player ids from the team tables.
    get_team_characteristics();
    show_al_nl = 1;
    get_stats_and_quals(13);
    EXPECT_EQ(pc::script::output(), "");
    // The expected numbers identify team, slot and season. Slot 3 of team 13 has 3 wins this
    // season, 23 last season and 13 losses in this season's record, so a player from another team
    // or season fails at least one check.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(std::string(pitcher_qualities[k].player_name), "NL new pitcher 13/" + std::to_string(k));
        EXPECT_EQ(+pitcher[k].wins, k);
        EXPECT_EQ(+old_pitcher[k].wins, 20 + k);
        EXPECT_EQ(+pitcher[k].losses, 13);
    }
    for (int k = 1; k <= 14; ++k) {
        EXPECT_EQ(std::string(batter_qualities[k].player_name), "NL new batter 13/" + std::to_string(k));
        EXPECT_EQ(+batter[k].games, 100 + k);
        EXPECT_EQ(+old_batter[k].games, 120 + k);
        EXPECT_EQ(+batter[k].at_bats, 13);
    }
    EXPECT_EQ(+pitcher[0].player_id, 0) << "slot 0 is never filled";
    EXPECT_EQ(+batter_qualities[0].player_id, 0);

    // Changing show_al_nl is enough to switch leagues: the next load reads the other files and
    // overwrites the slots, without the team data being read again.
    show_al_nl = 0;
    get_stats_and_quals(2);
    EXPECT_EQ(std::string(batter_qualities[14].player_name), "AL new batter 2/14");
    EXPECT_EQ(std::string(pitcher_qualities[1].player_name), "AL new pitcher 2/1");
}

TEST_F(PlayersTest, PlayersNotFoundKeepThePreviousTeamsInTheirSlots) {
    write_teams(12);
    write_players(12);
    get_team_characteristics();
    get_stats_and_quals(4);
    // Team 5's pitchers 3 and 7 and batter 9 are in no file.
    al_teams[5].pitcher_ids[3] = 30000;
    al_teams[5].pitcher_ids[7] = 30001;
    al_teams[5].batter_ids[9] = 30002;
    get_stats_and_quals(5);
    EXPECT_EQ(std::string(pitcher_qualities[3].player_name), "AL new pitcher 4/3");
    EXPECT_EQ(+pitcher[3].losses, 4);
    // Wins of 27 would fit slot 7 of either team, as they depend on the slot alone. The 4 losses
    // on the next line are what prove that team 4's player is still there.
    EXPECT_EQ(+old_pitcher[7].wins, 27);
    EXPECT_EQ(+old_pitcher[7].losses, 4);
    EXPECT_EQ(std::string(batter_qualities[9].player_name), "AL new batter 4/9");
    EXPECT_EQ(+old_batter[9].at_bats, 4);
    EXPECT_EQ(std::string(pitcher_qualities[4].player_name), "AL new pitcher 5/4");
    EXPECT_EQ(std::string(batter_qualities[10].player_name), "AL new batter 5/10");
}

TEST_F(PlayersTest, EveryMissingFileIsReportedOncePerLookupThatNeedsIt) {
    // The counts follow from 10 pitcher and 14 batter slots. Last season's file serves one lookup
    // per slot, giving 10 or 14 messages, and this season's serves both statistics and qualities,
    // giving 20 or 28.
    const struct {
        const char* file;
        int league;
        int messages;
    } cases[] = {
        {"pitchers.oal", 0, 10}, {"pitchers.nal", 0, 20}, {"batters.oal", 0, 14}, {"batters.nal", 0, 28},
        {"pitchers.onl", 1, 10}, {"pitchers.nnl", 1, 20}, {"batters.onl", 1, 14}, {"batters.nnl", 1, 28},
    };
    write_teams(12);
    get_team_characteristics();
    for (const auto& c : cases) {
        // Writing all the player files again restores the one removed in the previous round, so
        // exactly one is missing each time.
        write_players(12);
        dir.remove(c.file);
        show_al_nl = static_cast<std::int16_t>(c.league);
        // The output keeps growing through the loop, so its state is noted here and only the text
        // added after it is compared.
        const std::string before = pc::script::output();
        get_stats_and_quals(1);
        const std::string message = std::string("Cannot open ") + c.file + " for read.\n";
        std::string expected;
        for (int i = 0; i < c.messages; ++i) expected += message;
        EXPECT_EQ(pc::script::output().substr(before.size()), expected) << c.file;
        // 1 - league turns 0 into 1 and 1 into 0. Loading from the other league must add nothing,
        // so the total length stays at the old text plus the expected messages.
        show_al_nl = static_cast<std::int16_t>(1 - c.league);
        get_stats_and_quals(1);
        EXPECT_EQ(pc::script::output().size(), before.size() + expected.size()) << "the other league's files are all there";
    }
}

TEST_F(PlayersTest, MessagesOfSeveralMissingFilesComeInLookupOrder) {
    write_teams(12);
    get_team_characteristics();
    // Nothing but the team files: each pitcher slot asks old, new, new; each batter slot the same.
    get_stats_and_quals(0);
    std::string expected;
    // All the pitcher slots come before the first batter slot. With three messages per slot that
    // makes 30 and then 42, and a failed lookup does not stop the ones after it.
    for (int k = 0; k < 10; ++k)
        expected += "Cannot open pitchers.oal for read.\nCannot open pitchers.nal for read.\nCannot open pitchers.nal for read.\n";
    for (int k = 0; k < 14; ++k)
        expected += "Cannot open batters.oal for read.\nCannot open batters.nal for read.\nCannot open batters.nal for read.\n";
    EXPECT_EQ(pc::script::output(), expected);
    EXPECT_EQ(pitcher_qualities[1].player_name[0], '\0');
}

TEST_F(PlayersTest, FilesAreFoundWhateverTheirCase) {
    write_teams(12);
    get_team_characteristics();
    write_players(12);
    // The lower-case file has to go before the upper-case one is written. Otherwise a file system
    // that ignores case could keep the old spelling, and one that respects it would hold both
    // files.
    dir.remove("pitchers.nal");
    // The new file holds just the pitcher of team 0, slot 1. The other nine slots find no record
    // in it, yet the output stays empty, because a message is given for a file that cannot be
    // opened and not for an id that is absent.
    std::vector<pitcher_record> ps = {save_writer::make_pitcher(pitcher_id(al_base, 0, 1), "Upper Case")};
    dir.write("PITCHERS.NAL", save_writer::pitcher_file(season::this_season, ps));
    get_stats_and_quals(0);
    EXPECT_EQ(pc::script::output(), "");
    EXPECT_STREQ(pitcher_qualities[1].player_name, "Upper Case");
}

TEST_F(PlayersTest, TeamIndexOutsideTheLeagueLoadsNothing) {
    write_teams(12);
    write_players(12);
    get_team_characteristics();
    // The two calls try an index below zero and one above 13, the highest used in these tests. The
    // player files are all in place, so an empty slot 1 comes from the refused index and not from
    // a missing file.
    get_stats_and_quals(-1);
    get_stats_and_quals(14);
    EXPECT_EQ(pitcher_qualities[1].player_name[0], '\0');
    EXPECT_EQ(pc::script::output(), "");
}

}  // namespace
