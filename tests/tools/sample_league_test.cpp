// The sample league generator, judged by the files it writes: read back at their documented
// offsets, they must hold the league the generator meant, and everything in them must agree
// (line scores and totals, standings and games, season statistics and box scores, the
// postseason and the standings).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "savefile/catalogue.h"
#include "tests/support/save_dir.h"
#include "tests/tools/save_reader.h"
#include "tools/sample_league/arguments.h"
#include "tools/sample_league/files.h"
#include "tools/sample_league/generator.h"
#include "tools/sample_league/model.h"

namespace {

namespace sl = sample_league;
namespace rd = save_reader;

// ---- A generated league, read back --------------------------------------------------------------

struct league_files {
    // The basesave folder itself, not its parent. The listing and size tests still open files
    // through it after everything has been read into memory.
    std::string folder;
    // The team count each team file states about itself, filled in by read_teams through its
    // second argument. It is kept apart from teams[l].size() so that the two can be checked
    // separately.
    unsigned al_count_byte = 0, nl_count_byte = 0;
    std::vector<rd::team> teams[2];
    std::vector<rd::box_score> games;
    std::vector<rd::batter_record> batters[2][2];    // [league][0 this season, 1 last season]
    std::vector<rd::pitcher_record> pitchers[2][2];
    // The records' team numbers are league indexes, so in a league of 14 the West's first record
    // holds 7, not 0.
    std::vector<rd::won_lost> divisions[2][2];       // [league][East, West]
    rd::special_series special[2][2];
    // One flag a league, because a league whose tie-breaking series is still going on is not over
    // while the other one may be.
    int season_over[2] = {0, 0};
    rd::won_lost playoff[2][2];                      // [league][record 0, 1]
    int playoffs_over = 0;
    // Three arrays with one index, the record's place in ws.rec. WorldSeriesStage checks that
    // record 0 is the AL champion's and record 1 the NL champion's.
    int ws_team[2] = {0, 0}, ws_league[2] = {0, 0}, ws_wins[2] = {0, 0};
};

// Reads each file by its name on disk and cuts out the fields the tests compare. `nl_teams` must
// be the value the league was generated with: it sets how many records are read from the NL
// division files, while the AL always has seven a division.
league_files read_league(const std::string& folder, int nl_teams) {
    league_files f;
    f.folder = folder;
    auto file = [&](const std::string& name) { return rd::read_file(folder + "/" + name); };
    f.teams[0] = rd::read_teams(file("al_teams.sav"), f.al_count_byte);
    f.teams[1] = rd::read_teams(file("nl_teams.sav"), f.nl_count_byte);
    f.games = rd::read_box_scores(file("boxscore"));
    // The codes complete the file names: "batters.n" and "al" give batters.nal, this season's AL
    // batters, and "batters.o" and "nl" give batters.onl, last season's NL batters.
    const char* const league_code[2] = {"al", "nl"};
    for (int l = 0; l < 2; ++l) {
        // Teams in a division: 14 / 2 = 7 or 12 / 2 = 6 in the NL.
        const std::size_t n = l == 0 ? 7 : static_cast<std::size_t>(nl_teams / 2);
        // The numbers passed with the four statistics files, 24, 17, 25 and 18, are the bytes
        // ahead of the first record. The size test adds the same numbers to its record sizes, so a
        // change of layout has to be made in both places.
        f.batters[l][0] = rd::read_batters(file(std::string("batters.n") + league_code[l]), 24);
        f.batters[l][1] = rd::read_batters(file(std::string("batters.o") + league_code[l]), 17);
        f.pitchers[l][0] = rd::read_pitchers(file(std::string("pitchers.n") + league_code[l]), 25);
        f.pitchers[l][1] = rd::read_pitchers(file(std::string("pitchers.o") + league_code[l]), 18);
        // A division file has 22 bytes before its records of three bytes each: seven teams make 22
        // + 3 * 7 = 43 bytes.
        f.divisions[l][0] = rd::read_won_lost(file(std::string(league_code[l]) + "_east.rec"), 22, n);
        f.divisions[l][1] = rd::read_won_lost(file(std::string(league_code[l]) + "_west.rec"), 22, n);
        f.special[l][0] = rd::read_special(file(std::string(league_code[l]) + "_east.spc"));
        f.special[l][1] = rd::read_special(file(std::string(league_code[l]) + "_west.spc"));
        f.season_over[l] = static_cast<int>(file(std::string(league_code[l]) + ".ply").u8(21));
        // The playoff file uses the same three-byte records after 20 bytes, and always two of
        // them: 20 + 3 * 2 = 26 bytes.
        const std::vector<rd::won_lost> p = rd::read_won_lost(file(std::string(league_code[l]) + "_play.rec"), 20, 2);
        // at() throws when a record is absent, where [] would read beyond the end of the vector.
        f.playoff[l][0] = p.at(0);
        f.playoff[l][1] = p.at(1);
    }
    f.playoffs_over = static_cast<int>(file("worldser.ies").u8(23));
    // The World Series records are four bytes apart from byte 22: record 0 has its team, league
    // and wins at 22, 23 and 24, record 1 at 26, 27 and 28.
    const rd::bytes ws = file("ws.rec");
    for (std::size_t i = 0; i < 2; ++i) {
        f.ws_team[i] = static_cast<int>(ws.u8(22 + 4 * i));
        f.ws_league[i] = static_cast<int>(ws.u8(23 + 4 * i));
        f.ws_wins[i] = static_cast<int>(ws.u8(24 + 4 * i));
    }
    return f;
}

// One run of the generator: the options as they were used, with the directory filled in, what the
// generator reported, and what the files say. The tests compare the last two with each other.
struct generated {
    sl::options o;
    sl::summary s;
    league_files files;
};

// Generates into a fresh folder and reads everything back.
generated generate(const test_support::save_dir& dir, sl::options o) {
    generated g;
    // `o` is a copy, so the caller's options keep their own directory and can be passed again for
    // another folder, as the seed test does.
    o.directory = dir.root();
    g.o = o;
    std::string error;
    // A fatal ASSERT can't be used in a function that returns a value, so after a failed run the
    // reading below still takes place and may add failures of its own.
    EXPECT_TRUE(sl::generate(o, g.s, error)) << error;
    g.files = read_league(dir.root() + "/basesave", o.nl_teams);
    return g;
}

// Which league and team a box score side belongs to, by the team's name.
struct team_key {
    // -1 in both fields means that no team has the name.
    int league = -1, index = -1;
};
// Searches the AL first and returns the first match, which identifies a team only because no two
// teams of either league share a name; TeamFilesHoldTheTeamsAndRostersOfTheSeed checks that.
team_key find_team(const league_files& f, const std::string& name) {
    for (int l = 0; l < 2; ++l)
        for (std::size_t i = 0; i < f.teams[l].size(); ++i)
            if (f.teams[l][i].name == name) return team_key{l, static_cast<int>(i)};
    return team_key{};
}

// A team without games counts as 0.0. Dividing 0.0 by 0 would give NaN, which compares false with
// everything, and division_leaders would then pass the team over.
double percentage(const rd::won_lost& r) {
    return r.wins + r.losses == 0 ? 0.0 : static_cast<double>(r.wins) / (r.wins + r.losses);
}

// The league used by most tests: the default stage (the World Series under way).
class SampleLeague : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, as generating and reading a whole season for
    // every test would be slow. All tests of the suite share the result, so they get it through
    // const references and must not change the files on disk.
    static void SetUpTestSuite() {
        dir_ = new test_support::save_dir();
        sl::options o;
        o.seed = 11;
        league_ = new generated(generate(*dir_, o));
    }
    // Runs after the last test of the suite. Deleting dir_ removes the folder from disk, which the
    // listing and size test still needs while the suite runs.
    static void TearDownTestSuite() {
        delete league_;
        delete dir_;
    }
    static const league_files& files() { return league_->files; }
    static const sl::summary& summary() { return league_->s; }
    static test_support::save_dir* dir_;
    static generated* league_;
};
// Static members need a definition outside the class. Both stay null until SetUpTestSuite has run.
test_support::save_dir* SampleLeague::dir_ = nullptr;
generated* SampleLeague::league_ = nullptr;

// ---- The files ----------------------------------------------------------------------------------

TEST_F(SampleLeague, WritesTheTwentyFiveFilesAtTheirSizesAndNothingElse) {
    // The iterator also returns names that begin with a dot, so a temporary file such as
    // .al_teams.sav.partial left behind by the generator would fail the comparison.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(files().folder)) found.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const savefile::file_entry& f : savefile::catalogue) expected.insert(f.name);
    EXPECT_EQ(found, expected);

    const auto size = [&](const char* name) { return std::filesystem::file_size(files().folder + "/" + name); };
    // 32 bytes and then 148 a team: 32 + 148 * 14 = 2104.
    EXPECT_EQ(size("al_teams.sav"), 32U + 148 * 14);
    EXPECT_EQ(size("nl_teams.sav"), 32U + 148 * 14);
    // The box score file is nothing but records of 2110 bytes, so its size alone gives the number
    // of games, postseason included.
    EXPECT_EQ(size("boxscore"), 2110U * static_cast<std::uintmax_t>(summary().regular_games + summary().postseason_games));
    const std::uintmax_t players = 14 * 14 + 3;  // the rosters and the default few on no roster
    EXPECT_EQ(size("batters.nal"), 24 + 320 * players);
    EXPECT_EQ(size("batters.onl"), 17 + 320 * players);
    // Ten pitchers a team and the three on no roster: 14 * 10 + 3 = 143 records of 160 bytes, and
    // 25 + 160 * 143 = 22905.
    EXPECT_EQ(size("pitchers.nnl"), 25 + 160 * (14 * 10 + 3));
    EXPECT_EQ(size("pitchers.oal"), 18 + 160 * (14 * 10 + 3));
    for (const char* name : {"al_east.rec", "al_west.rec", "nl_east.rec", "nl_west.rec"}) EXPECT_EQ(size(name), 22U + 3 * 7) << name;
    for (const char* name : {"al_east.spc", "nl_west.spc"}) EXPECT_EQ(size(name), 57U) << name;
    EXPECT_EQ(size("al.ply"), 45U);
    EXPECT_EQ(size("nl_play.rec"), 26U);
    EXPECT_EQ(size("worldser.ies"), 54U);
    EXPECT_EQ(size("ws.rec"), 30U);
}

TEST_F(SampleLeague, TeamFilesHoldTheTeamsAndRostersOfTheSeed) {
    // Builds the same league in memory a second time. The seed and the number of teams must stay
    // those of SetUpTestSuite and its default options, or every name and id below differs.
    const sl::world w = sl::build_world(sl::league_setup{11, 14});
    EXPECT_EQ(files().al_count_byte, 14U);
    EXPECT_EQ(files().nl_count_byte, 14U);
    // Both sets are declared outside the league loop, so a name or id used once in each league is
    // caught too. Later tests look up teams by name alone and depend on this.
    std::set<std::string> names;
    std::set<int> ids;
    for (int l = 0; l < 2; ++l) {
        // Fatal, because the loops below index 14 teams without looking at the size again.
        ASSERT_EQ(files().teams[l].size(), 14U);
        for (std::size_t i = 0; i < 14; ++i) {
            const rd::team& t = files().teams[l][i];
            const sl::team& meant = w.teams[l][i];
            EXPECT_EQ(t.name, meant.name);
            // Four names and their spaces fit the tie-breaking series line from its column 12.
            EXPECT_LE(t.name.size(), 16U) << t.name;
            EXPECT_TRUE(names.insert(t.name).second) << "two teams named " << t.name;
            for (std::size_t k = 0; k < 14; ++k) {
                EXPECT_EQ(t.batter_ids[k], meant.batters[k].id);
                EXPECT_TRUE(ids.insert(t.batter_ids[k]).second) << "id " << t.batter_ids[k] << " twice";
            }
            for (std::size_t k = 0; k < 10; ++k) {
                EXPECT_EQ(t.pitcher_ids[k], meant.pitchers[k].id);
                EXPECT_TRUE(ids.insert(t.pitcher_ids[k]).second) << "id " << t.pitcher_ids[k] << " twice";
            }
        }
    }
    // Batter and pitcher ids went into one set, so this also shows that no batter shares an id
    // with a pitcher: 28 teams of 14 + 10 players are 672 ids.
    EXPECT_EQ(ids.size(), 28U * 24);
    EXPECT_EQ(ids.count(0), 0U);  // 0 is what an empty roster slot holds
}

// ---- Box scores ---------------------------------------------------------------------------------

TEST_F(SampleLeague, EveryBoxScoreAddsUp) {
    // Takes every game apart and checks it against itself: innings against the total, batting
    // lines against the team's totals, and each side's pitching against the other side's batting.
    // Postseason games are included.
    ASSERT_EQ(static_cast<long>(files().games.size()), summary().regular_games + summary().postseason_games);
    // Tallies over the whole file. They are looked at after the loop, to show that the checks
    // inside it met the rarer cases at all.
    int extra_inning_games = 0, walk_offs = 0, saves = 0, steals = 0, errors = 0, most_pitchers = 0, most_batters = 0;
    for (std::size_t n = 0; n < files().games.size(); ++n) {
        SCOPED_TRACE("game " + std::to_string(n));
        const rd::box_score& g = files().games[n];
        // The length of the game: 9, or the last inning after the ninth with a run in it.
        int last = 9;
        // A game can't end level, so the last extra inning played must have a run in it. A game
        // won in the eleventh after a scoreless tenth gives last = 11. The innings array is used
        // up to index 49.
        for (int i = 10; i < 50; ++i)
            if (g.innings[i][0] != 0 || g.innings[i][1] != 0) last = i;
        extra_inning_games += last > 9;
        // Counted over both sides, since the win and the loss of one game belong to different
        // teams.
        int wins = 0, losses = 0, game_saves = 0;
        // Side 0 is the visitors and side 1 the home team; `o` is the opponent of `s`.
        for (int s = 0; s < 2; ++s) {
            const int o = 1 - s;
            EXPECT_NE(find_team(files(), g.team[s]).league, -1) << g.team[s];
            // The four limits are fatal because the counts bound the loops over batting and
            // pitching lines further down.
            ASSERT_GE(g.batters[s], 9);
            ASSERT_LE(g.batters[s], 14);
            ASSERT_GE(g.pitchers[s], 1);
            ASSERT_LE(g.pitchers[s], 10);
            most_pitchers = std::max(most_pitchers, g.pitchers[s]);
            most_batters = std::max(most_batters, g.batters[s]);
            int inning_runs = 0;
            // Index 0 is no inning. It is left out of the sum and must be zero by the check after
            // the next.
            for (int i = 1; i < 50; ++i) inning_runs += g.innings[i][s];
            EXPECT_EQ(inning_runs, g.runs[s]);
            EXPECT_EQ(g.innings[0][s], 0);
            int r = 0, h = 0, e = 0, ab = 0, rbi = 0;
            for (int i = 0; i < g.batters[s]; ++i) {
                const rd::box_batter& b = g.batting[s][i];
                EXPECT_FALSE(b.name.empty());
                EXPECT_LE(b.h, b.ab);
                // Doubles, triples and home runs are all contained in the hits: a man with two
                // doubles and a home run needs at least 3 hits.
                EXPECT_LE(b.doubles + b.triples + b.hr, b.h);
                // The same numbers 2 to 10 index games_at in the season statistics.
                EXPECT_GE(b.unread, 2);  // the position he played
                EXPECT_LE(b.unread, 10);
                r += b.r;
                h += b.h;
                e += b.e;
                ab += b.ab;
                rbi += b.rbi;
                steals += b.sb;
            }
            EXPECT_EQ(r, g.runs[s]);
            EXPECT_EQ(h, g.hits[s]);
            EXPECT_EQ(e, g.errors[s]);  // errors are the fielders' own
            // Less than or equal, since a run can score without being batted in, on an error for
            // instance.
            EXPECT_LE(rbi, r);
            EXPECT_GE(ab, 24);
            errors += e;
            int allowed_h = 0, allowed_r = 0, outs = 0;
            for (int j = 0; j < g.pitchers[s]; ++j) {
                const rd::box_pitcher& p = g.pitching[s][j];
                EXPECT_FALSE(p.name.empty());
                EXPECT_LE(p.er, p.r);
                // Outs are whole numbers, so they can be added and compared exactly where innings
                // with thirds could not. The check is fatal because a negative count would spoil
                // the sum.
                ASSERT_GE(p.outs(), 0) << "ip " << p.ip << " is not whole innings and thirds";
                outs += p.outs();
                allowed_h += p.h;
                allowed_r += p.r;
                // A win or a save can only be on the winning side, and a loss only on the losing
                // one. Together with the counts after the loop this places the one win and the one
                // loss correctly.
                if (p.win || p.save) {
                    EXPECT_GT(g.runs[s], g.runs[o]) << "a win or save for the losing side";
                }
                if (p.loss) {
                    EXPECT_LT(g.runs[s], g.runs[o]) << "a loss for the winning side";
                }
                EXPECT_FALSE(p.save && p.win);
                // A starter wins only after five innings; a save goes to the man who finished.
                if (j == 0 && p.win && g.pitchers[s] > 1) {
                    // Five innings are 15 outs. A side with a single pitcher is left out of this
                    // check, since he has no reliever who could take the win instead.
                    EXPECT_GE(p.outs(), 15);
                }
                if (p.save) {
                    // The lines are in order of appearance, so the man who finished is the last
                    // one listed.
                    EXPECT_EQ(j, g.pitchers[s] - 1);
                }
                wins += p.win != 0;
                losses += p.loss != 0;
                game_saves += p.save != 0;
            }
            // What the pitchers of one side gave up is what the batters of the other side made, so
            // hits and runs are compared crosswise.
            EXPECT_EQ(allowed_h, g.hits[o]);
            EXPECT_EQ(allowed_r, g.runs[o]);
            // The home team's pitchers get three outs in every inning; the visitors' in every
            // inning but a last one the home team won (or did not need) to bat in.
            if (s == 1) {
                // The visitors bat in every inning to its end, so nine innings are exactly 27 outs
                // and eleven are 33.
                EXPECT_EQ(outs, 3 * last);
            } else {
                // In nine innings the visitors' pitchers get 24 to 27 outs: 24 when the home team
                // led and did not bat in the ninth, 25 or 26 when the winning run scored with one
                // or two out, and 27 when the ninth was played to its end.
                EXPECT_LE(outs, 3 * last);
                EXPECT_GE(outs, 3 * (last - 1));
                // A walk-off needs all three conditions. An unplayed bottom of the ninth also
                // leaves fewer outs and a home win, but the home team then has no run in the last
                // inning.
                walk_offs += outs < 3 * last && g.runs[1] > g.runs[0] && g.innings[last][1] > 0;
            }
        }
        EXPECT_NE(g.runs[0], g.runs[1]) << "a tied game";
        // One pitcher wins and one loses in every game; a save is possible but not required.
        EXPECT_EQ(wins, 1);
        EXPECT_EQ(losses, 1);
        EXPECT_LE(game_saves, 1);
        saves += game_saves;
    }
    // A season of them has all the things that happen in baseball now and then.
    EXPECT_GT(extra_inning_games, 0);
    EXPECT_GT(walk_offs, 0);
    EXPECT_GT(saves, 0);
    EXPECT_GT(steals, 0);
    EXPECT_GT(errors, 0);
    EXPECT_GT(most_batters, 9);    // pinch hitters
    EXPECT_GE(most_pitchers, 6);   // more pitchers than the screen shows
}

// Builds the set of player names for each team from the team files and this season's statistics,
// then looks up every box score line in the set of its own team. A player who appears for the
// wrong club fails.
TEST_F(SampleLeague, BoxScoreNamesAreThePlayersOfTheTeamOnTheField) {
    std::map<std::string, std::set<std::string>> roster;  // team name -> its players' names
    for (int l = 0; l < 2; ++l) {
        // Batters and pitchers can share one map because their ids never coincide.
        std::map<int, std::string> name_of;
        for (const rd::batter_record& b : files().batters[l][0]) name_of[b.id] = b.name;
        for (const rd::pitcher_record& p : files().pitchers[l][0]) name_of[p.id] = p.name;
        for (const rd::team& t : files().teams[l]) {
            // The prefix keeps the two kinds apart, so a pitcher in a batting line is not
            // accepted. An id without a statistics record gives an empty name here, and the
            // player's box score lines then find no match.
            for (int id : t.batter_ids) roster[t.name].insert("b " + name_of[id]);
            for (int id : t.pitcher_ids) roster[t.name].insert("p " + name_of[id]);
        }
    }
    for (const rd::box_score& g : files().games)
        for (int s = 0; s < 2; ++s) {
            // A team name that belongs to no club creates an empty set, and each of its players
            // then fails with his name in the message.
            const std::set<std::string>& mine = roster[g.team[s]];
            for (int i = 0; i < g.batters[s]; ++i) EXPECT_EQ(mine.count("b " + g.batting[s][i].name), 1U) << g.batting[s][i].name;
            for (int j = 0; j < g.pitchers[s]; ++j) EXPECT_EQ(mine.count("p " + g.pitching[s][j].name), 1U) << g.pitching[s][j].name;
        }
}

// ---- Standings ----------------------------------------------------------------------------------

// Wins and losses per team, counted from box scores [from, to).
std::map<std::string, rd::won_lost> count_results(const league_files& f, std::size_t from, std::size_t to) {
    // Entries appear when a team is first met and start at zero, so a team that lost all its games
    // is present with no wins. A team without games in the range is absent, and callers must allow
    // for that.
    std::map<std::string, rd::won_lost> out;
    for (std::size_t n = from; n < to; ++n) {
        const rd::box_score& g = f.games[n];
        // The index of the winning side: 3 to 5 gives 1, the home team, and 5 to 3 gives 0. Level
        // games would be credited to the visitors, so the count relies on the check in
        // EveryBoxScoreAddsUp that there are none.
        const int w = g.runs[1] > g.runs[0] ? 1 : 0;
        ++out[g.team[w]].wins;
        ++out[g.team[1 - w]].losses;
    }
    return out;
}

// Recounts the regular season from the box scores and compares it with the four division files. It
// relies on the regular season coming first in the box score file. The fatal check inside ends
// only this helper, not the test that called it.
void expect_standings_match(const league_files& f, long regular_games, int nl_teams) {
    const std::map<std::string, rd::won_lost> counted = count_results(f, 0, static_cast<std::size_t>(regular_games));
    long games = 0;
    for (int l = 0; l < 2; ++l) {
        const int n = l == 0 ? 7 : nl_teams / 2;
        for (int d = 0; d < 2; ++d) {
            ASSERT_EQ(f.divisions[l][d].size(), static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const rd::won_lost& r = f.divisions[l][d][static_cast<std::size_t>(i)];
                // With 14 teams the West starts at 7, with 12 at 6.
                EXPECT_EQ(r.team, d * n + i);  // in division order
                const std::string& name = f.teams[l].at(static_cast<std::size_t>(r.team)).name;
                // find instead of [], as the map is const; a team that played no game is expected
                // to stand at 0-0.
                const auto it = counted.find(name);
                const rd::won_lost c = it == counted.end() ? rd::won_lost{} : it->second;
                EXPECT_EQ(r.wins, c.wins) << name;
                EXPECT_EQ(r.losses, c.losses) << name;
                // Only wins are added, so that each game is counted once.
                games += r.wins;
            }
        }
    }
    // Catches games won by a club that stands in no division. For the full season it is 28 teams *
    // 162 games / 2 = 2268.
    EXPECT_EQ(games, regular_games);
}

// Besides the recount, the full schedule gives each team 162 games, so level percentages mean
// level wins.
TEST_F(SampleLeague, StandingsCountExactlyTheRegularSeasonGames) {
    expect_standings_match(files(), summary().regular_games, 14);
    for (int l = 0; l < 2; ++l)
        for (int d = 0; d < 2; ++d)
            for (const rd::won_lost& r : files().divisions[l][d]) EXPECT_EQ(r.wins + r.losses, 162);
}

// ---- Player statistics --------------------------------------------------------------------------

struct batter_sum {
    // One batter's season as added up from box scores. The zeros matter: the maps below create
    // entries on first use and add to them straight away.
    int games = 0, ab = 0, r = 0, h = 0, rbi = 0, doubles = 0, triples = 0, hr = 0, sb = 0, e = 0;
};
// The same for a pitcher. His innings are kept as outs, 6 1/3 innings being 19, so that the sum
// has no rounding in it.
struct pitcher_sum {
    int games = 0, starts = 0, complete = 0, shutouts = 0, wins = 0, losses = 0, saves = 0;
    int outs = 0, h = 0, r = 0, er = 0, bb = 0, so = 0;
};

// The files hold these figures as floats, so they are compared within a tolerance: 0.00001 for
// values up to 1 and in proportion above it, so an expected 45.0 may be off by 0.00045.
void expect_close(float got, double want, const std::string& what) {
    EXPECT_NEAR(got, want, 1e-5 * std::max(1.0, std::fabs(want))) << what;
}

TEST_F(SampleLeague, ThisSeasonsStatisticsAreTheSumsOfTheRegularSeasonBoxScores) {
    // Names are unique in the league, so team and name find a player's lines.
    std::map<std::string, batter_sum> bats;
    // Both maps are keyed by the player's name alone and cover both leagues. Two players with one
    // name would have their figures added together and both fail.
    std::map<std::string, pitcher_sum> arms;
    // Stops at the end of the regular season: the postseason games behind it in the file do not
    // count towards the season's statistics.
    for (long n = 0; n < summary().regular_games; ++n) {
        const rd::box_score& g = files().games[static_cast<std::size_t>(n)];
        for (int s = 0; s < 2; ++s) {
            std::set<std::string> seen;
            for (int i = 0; i < g.batters[s]; ++i) {
                const rd::box_batter& b = g.batting[s][i];
                batter_sum& t = bats[b.name];
                // A batter can have more than one line in a box score, and all of them add to his
                // totals, but the game counts once. insert reports true only for the first line of
                // a name.
                if (seen.insert(b.name).second) ++t.games;
                t.ab += b.ab;
                t.r += b.r;
                t.h += b.h;
                t.rbi += b.rbi;
                t.doubles += b.doubles;
                t.triples += b.triples;
                t.hr += b.hr;
                t.sb += b.sb;
                t.e += b.e;
            }
            for (int j = 0; j < g.pitchers[s]; ++j) {
                const rd::box_pitcher& p = g.pitching[s][j];
                pitcher_sum& t = arms[p.name];
                // Each pitching line counts as a game, with no test for repeated names as there is
                // for batters.
                ++t.games;
                if (j == 0) {
                    ++t.starts;
                    // A starter with no one listed after him pitched a complete game, and only
                    // then can he have a shutout. When several pitchers hold the opponent to no
                    // runs together, nobody is credited with one.
                    if (g.pitchers[s] == 1) {
                        ++t.complete;
                        if (g.runs[1 - s] == 0) ++t.shutouts;
                    }
                }
                t.wins += p.win != 0;
                t.losses += p.loss != 0;
                t.saves += p.save != 0;
                t.outs += p.outs();
                t.h += p.h;
                t.r += p.r;
                t.er += p.er;
                t.bb += p.bb;
                t.so += p.so;
            }
        }
    }
    int players_checked = 0;
    for (int l = 0; l < 2; ++l) {
        // The maps point into the vectors of the shared league, which no test changes, so the
        // pointers stay valid.
        std::map<int, const rd::batter_record*> batter_by_id;
        std::map<int, const rd::pitcher_record*> pitcher_by_id;
        // emplace refuses a key it already has, so this also fails on an id that occurs twice in a
        // file.
        for (const rd::batter_record& b : files().batters[l][0]) EXPECT_TRUE(batter_by_id.emplace(b.id, &b).second);
        for (const rd::pitcher_record& p : files().pitchers[l][0]) EXPECT_TRUE(pitcher_by_id.emplace(p.id, &p).second);
        for (const rd::team& team : files().teams[l]) {
            for (int id : team.batter_ids) {
                // Fatal, since [] on an absent id would create a null pointer and the next line
                // would follow it.
                ASSERT_EQ(batter_by_id.count(id), 1U) << "batter " << id << " of the " << team.name;
                const rd::batter_record& b = *batter_by_id[id];
                SCOPED_TRACE(b.name);
                // A record holds the id twice, once with the statistics and once with the
                // qualities, and both must name the same player.
                EXPECT_EQ(b.quals_id, b.id);
                // A batter who never came into a game gets zeros here, and his record must then be
                // all zeros as well. Pitchers are held to more: each must have pitched.
                const batter_sum s = bats[b.name];
                EXPECT_EQ(b.games, s.games);
                EXPECT_EQ(b.at_bats, s.ab);
                EXPECT_EQ(b.runs, s.r);
                EXPECT_EQ(b.hits, s.h);
                EXPECT_EQ(b.rbi, s.rbi);
                EXPECT_EQ(b.doubles, s.doubles);
                EXPECT_EQ(b.triples, s.triples);
                EXPECT_EQ(b.home_runs, s.hr);
                EXPECT_EQ(b.stolen_bases, s.sb);
                int errors = 0, games_at = 0;
                for (int e : b.errors_at) errors += e;
                // Only indexes 2 to 10 are positions a batter's box score line can name; the
                // entries below 2 are not added.
                for (int p = 2; p <= 10; ++p) games_at += b.games_at[static_cast<std::size_t>(p)];
                EXPECT_EQ(errors, s.e);
                EXPECT_GE(games_at, b.games);  // a game at one position at least, more after a move
                // Every hit already counts one base, so a double adds one more, a triple two and a
                // home run three. Ten hits with two doubles, a triple and a home run make 10 + 2 +
                // 2 + 3 = 17 bases, a slugging average of .425 in 40 at bats.
                const int total_bases = s.h + s.doubles + 2 * s.triples + 3 * s.hr;
                expect_close(b.average, s.ab ? static_cast<double>(s.h) / s.ab : 0.0, "average");
                expect_close(b.slugging, s.ab ? static_cast<double>(total_bases) / s.ab : 0.0, "slugging");
                ++players_checked;
            }
            for (int id : team.pitcher_ids) {
                ASSERT_EQ(pitcher_by_id.count(id), 1U) << "pitcher " << id << " of the " << team.name;
                const rd::pitcher_record& p = *pitcher_by_id[id];
                SCOPED_TRACE(p.name);
                EXPECT_EQ(p.quals_id, p.id);
                const pitcher_sum s = arms[p.name];
                EXPECT_GT(s.games, 0) << "every pitcher of a roster pitches in a season";
                EXPECT_EQ(p.games, s.games);
                EXPECT_EQ(p.starts, s.starts);
                EXPECT_EQ(p.complete_games, s.complete);
                EXPECT_EQ(p.shutouts, s.shutouts);
                EXPECT_EQ(p.wins, s.wins);
                EXPECT_EQ(p.losses, s.losses);
                EXPECT_EQ(p.saves, s.saves);
                // The file keeps innings as a real number with true thirds: 6.3333 * 3 is rounded
                // to 19 outs, which also takes out the error of the float.
                EXPECT_EQ(std::lround(p.innings * 3.0), s.outs);
                EXPECT_EQ(p.hits, s.h);
                EXPECT_EQ(p.runs, s.r);
                EXPECT_EQ(p.earned_runs, s.er);
                EXPECT_EQ(p.walks, s.bb);
                EXPECT_EQ(p.strikeouts, s.so);
                const double ip = s.outs / 3.0;
                // Earned runs for nine innings: 3 in 18 outs, or 6 innings, give 4.5. Without an
                // out the figure is 0, not a division by zero.
                expect_close(p.era, ip > 0 ? s.er * 9.0 / ip : 0.0, "era");
                // Hits and walks for nine innings: 6 hits and 2 walks in 6 innings give 12.0.
                expect_close(p.ratio, ip > 0 ? (s.h + s.bb) * 9.0 / ip : 0.0, "ratio");
                ++players_checked;
            }
        }
    }
    // Makes sure the loops really reached everyone: 28 teams of 24 players are 672.
    EXPECT_EQ(players_checked, 28 * 24);
}

// There are no box scores for last season, so its files are checked against each other: the
// batters' totals against the pitchers', and wins and losses against the size of a full season.
TEST_F(SampleLeague, LastSeasonHoldsEveryRosteredPlayerFromASeasonOfItsOwn) {
    for (int l = 0; l < 2; ++l) {
        SCOPED_TRACE(l == 0 ? "AL" : "NL");
        std::map<int, const rd::batter_record*> last_batter, this_batter;
        std::map<int, const rd::pitcher_record*> last_pitcher;
        for (const rd::batter_record& b : files().batters[l][1]) last_batter[b.id] = &b;
        for (const rd::batter_record& b : files().batters[l][0]) this_batter[b.id] = &b;
        // Last season's pitchers are found by the id of their qualities part.
        for (const rd::pitcher_record& p : files().pitchers[l][1]) last_pitcher[p.quals_id] = &p;
        long hits = 0, hits_allowed = 0, home_runs = 0, home_runs_allowed = 0, walks = 0, walks_allowed = 0;
        long wins = 0, losses = 0;
        int differ = 0;
        for (const rd::team& t : files().teams[l]) {
            for (int id : t.batter_ids) {
                ASSERT_EQ(last_batter.count(id), 1U) << id;
                const rd::batter_record& b = *last_batter[id];
                EXPECT_EQ(b.name, this_batter[id]->name);
                // Counts the batters whose at bats changed from one season to the other; one equal
                // number by chance is no failure.
                differ += b.at_bats != this_batter[id]->at_bats;
            }
            for (int id : t.pitcher_ids) {
                ASSERT_EQ(last_pitcher.count(id), 1U) << id;
                // Found by one id, the record must carry the same number as its other id too.
                EXPECT_EQ(last_pitcher[id]->id, id);
            }
        }
        // These sums run over the whole files, players on no roster included, since the two sides
        // balance only for a complete league.
        for (const rd::batter_record& b : files().batters[l][1]) {
            hits += b.hits;
            home_runs += b.home_runs;
            walks += b.walks;
        }
        for (const rd::pitcher_record& p : files().pitchers[l][1]) {
            hits_allowed += p.hits;
            home_runs_allowed += p.home_runs;
            walks_allowed += p.walks;
            wins += p.wins;
            losses += p.losses;
        }
        // One league's season: its batters' hits are its pitchers' hits allowed, and there is a
        // win and a loss for every game of the full season.
        EXPECT_EQ(hits, hits_allowed);
        EXPECT_EQ(home_runs, home_runs_allowed);
        EXPECT_EQ(walks, walks_allowed);
        // 14 teams with 162 games each play 14 * 162 / 2 = 1134 games, which is 81 * 14.
        EXPECT_EQ(wins, 81 * 14);
        EXPECT_EQ(losses, 81 * 14);
        // A league has 14 * 14 = 196 batters on its rosters, so at least 151 of them must have a
        // different number of at bats.
        EXPECT_GT(differ, 150) << "last season is a season of its own, not this one again";
    }
}

TEST_F(SampleLeague, PlayersOnNoRosterHaveIdsOfTheirOwnInBothSeasons) {
    for (int l = 0; l < 2; ++l) {
        // Everyone whose id is not in this set counts as a player on no roster. An extra player
        // who was given a rostered id would not show up as one, and the count of three below would
        // then fail.
        std::set<int> rostered;
        for (const rd::team& t : files().teams[l]) {
            rostered.insert(t.batter_ids.begin(), t.batter_ids.end());
            rostered.insert(t.pitcher_ids.begin(), t.pitcher_ids.end());
        }
        for (int season = 0; season < 2; ++season) {
            // New sets for each season, because the same extra player may well stand in both; only
            // a repeat within one file is an error.
            std::set<int> batter_extras, pitcher_extras;
            for (const rd::batter_record& b : files().batters[l][season])
                if (rostered.count(b.id) == 0) {
                    EXPECT_TRUE(batter_extras.insert(b.id).second);
                    EXPECT_NE(b.id, 0);
                    EXPECT_FALSE(b.name.empty());
                    EXPECT_EQ(b.games, 0);  // they played in no game of ours
                }
            for (const rd::pitcher_record& p : files().pitchers[l][season])
                if (rostered.count(p.id) == 0) {
                    EXPECT_TRUE(pitcher_extras.insert(p.id).second);
                    EXPECT_EQ(p.games, 0);
                }
            // Three is the number of extra players when the options do not ask for another.
            EXPECT_EQ(batter_extras.size(), 3U);
            EXPECT_EQ(pitcher_extras.size(), 3U);
        }
    }
}

// ---- Postseason ---------------------------------------------------------------------------------

// The teams with the best percentage of a division, by league index.
std::vector<int> division_leaders(const league_files& f, int l, int d) {
    std::vector<int> top;
    // Lower than any percentage, so the first team always starts the list, even at 0-0.
    double best = -1;
    for (const rd::won_lost& r : f.divisions[l][d]) {
        const double pct = percentage(r);
        if (pct > best) {
            // A better percentage starts the list afresh and an equal one adds to it. Teams with
            // 90, 95, 95 and 80 wins of 162 give {0}, {1}, {1, 2} and again {1, 2}. The order is
            // that of the records, which expect_series_of_the_leaders relies on.
            best = pct;
            top.assign(1, r.team);
        } else if (pct == best) {
            top.push_back(r.team);
        }
    }
    return top;
}

// A tie-breaking series as the standings call for it: the tied teams are exactly the leaders,
// and every other team of the division is out.
void expect_series_of_the_leaders(const league_files& f, int l, int d, int division_size) {
    const rd::special_series& s = f.special[l][d];
    const std::vector<int> leaders = division_leaders(f, l, d);
    // Fatal, as the number of tied teams bounds the loop over both lists. It ends only this
    // helper; the calling test goes on.
    ASSERT_EQ(s.num_tied, static_cast<int>(leaders.size()));
    for (int k = 0; k < s.num_tied; ++k) EXPECT_EQ(s.tied_teams[static_cast<std::size_t>(k)], leaders[static_cast<std::size_t>(k)]);
    // `eliminated` is indexed by the place in the division, while the leaders are league indexes.
    // Team 9 of a league of 14 is in the West, whose first team is 7, and so has entry 2.
    const int first = d * division_size;
    // Only teams that were not tied are checked here. How many of the tied ones are still in it
    // depends on the stage, so the callers check that.
    for (int i = 0; i < division_size; ++i)
        if (std::find(leaders.begin(), leaders.end(), first + i) == leaders.end()) {
            EXPECT_EQ(s.eliminated[static_cast<std::size_t>(i)], 1) << "team " << first + i;
        }
}

// Follows the postseason through the files: leaders of the standings, winners of the divisions,
// the two playoffs, the World Series. Each step must start from the teams the step before left
// over, and the box scores must bear out the wins.
TEST_F(SampleLeague, WorldSeriesStage) {
    const league_files& f = files();
    // It is -1 when no tie was arranged, and it is used as an index further down.
    ASSERT_GE(summary().tie_league, 0);
    int series = 0;
    // The index of the first game after the regular season.
    std::size_t game = static_cast<std::size_t>(summary().regular_games);
    for (int l = 0; l < 2; ++l) {
        SCOPED_TRACE(l == 0 ? "AL" : "NL");
        EXPECT_EQ(f.season_over[l], 1);
        int winners[2] = {-1, -1};
        for (int d = 0; d < 2; ++d) {
            const rd::special_series& s = f.special[l][d];
            const std::vector<int> leaders = division_leaders(f, l, d);
            // A series is called for exactly when more than one team leads. That can happen by
            // chance in other divisions as well, so all four are checked alike.
            EXPECT_EQ(s.tie_breaking != 0, leaders.size() > 1);
            int remaining = 0;
            for (int i = 0; i < 7; ++i)
                if (s.eliminated[static_cast<std::size_t>(i)] == 0) {
                    ++remaining;
                    // From the place in the division to the league index: entry 2 of the West is
                    // team 9. The value is the winner's only if a single team remains, which the
                    // check after the loop makes certain.
                    winners[d] = d * 7 + i;
                }
            EXPECT_EQ(remaining, 1) << "every division is settled";
            if (s.tie_breaking == 0) {
                EXPECT_EQ(winners[d], leaders[0]);
                continue;
            }
            ++series;
            expect_series_of_the_leaders(f, l, d, 7);
            // The winner of a series must be one of the teams that were tied.
            EXPECT_NE(std::find(leaders.begin(), leaders.end(), winners[d]), leaders.end());
        }
        // The playoff is between the division winners, and is over.
        EXPECT_EQ(f.playoff[l][0].team, winners[0]);
        EXPECT_EQ(f.playoff[l][1].team, winners[1]);
        // The first to four wins takes the playoff, so exactly one side has 4 and the other has
        // fewer.
        EXPECT_EQ(std::max(f.playoff[l][0].wins, f.playoff[l][1].wins), 4);
        EXPECT_LT(std::min(f.playoff[l][0].wins, f.playoff[l][1].wins), 4);
        const int champion = f.playoff[l][0].wins == 4 ? winners[0] : winners[1];
        EXPECT_EQ(f.ws_team[l], champion);
        EXPECT_EQ(f.ws_league[l], l);
    }
    EXPECT_GE(series, 1);
    const rd::special_series& tied = f.special[summary().tie_league][summary().tie_division];
    EXPECT_EQ(tied.tie_breaking, 1);
    EXPECT_EQ(tied.num_tied, 3);
    // The tie-breaking games, the two playoffs and the World Series so far follow the regular
    // season in the box score file, and their results are the ones the files report.
    long tie_games = 0;
    // Each game of a series puts one team out, so three tied teams play two games.
    for (int l = 0; l < 2; ++l)
        for (int d = 0; d < 2; ++d)
            if (f.special[l][d].tie_breaking != 0) tie_games += f.special[l][d].num_tied - 1;
    // Moves on to the first playoff game. The tie-breaking games are left out of the count, since
    // their wins appear in neither the playoff nor the World Series records.
    game += static_cast<std::size_t>(tie_games);
    std::map<std::string, rd::won_lost> postseason = count_results(f, game, f.games.size());
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < 2; ++k) {
            // From here on a champion has his playoff wins and his World Series wins together, 4 +
            // 2 = 6 for example, and the loser of the playoff only those of the playoff.
            const std::string& name = f.teams[l][static_cast<std::size_t>(f.playoff[l][k].team)].name;
            const bool champion = f.ws_team[l] == f.playoff[l][k].team;
            EXPECT_EQ(postseason[name].wins, f.playoff[l][k].wins + (champion ? f.ws_wins[l] : 0)) << name;
        }
    EXPECT_EQ(f.playoffs_over, 1);
    EXPECT_LT(std::max(f.ws_wins[0], f.ws_wins[1]), 4) << "the World Series is under way";
    EXPECT_GE(f.ws_wins[0] + f.ws_wins[1], 1);
    // Every game has one winner, so the wins of both sides add up to the number of games played.
    const long playoff_games = f.playoff[0][0].wins + f.playoff[0][1].wins + f.playoff[1][0].wins + f.playoff[1][1].wins;
    EXPECT_EQ(summary().postseason_games, tie_games + playoff_games + f.ws_wins[0] + f.ws_wins[1]);
}

// This stage stops in the middle of a series: the tied league has no division winner yet, while
// the other league is ready for its playoff.
TEST(SampleLeagueStages, SeasonOverLeavesATieBreakingSeriesUnderWay) {
    test_support::save_dir dir;
    sl::options o;
    o.seed = 5;
    o.at = sl::stage::season_over;
    const generated g = generate(dir, o);
    const league_files& f = g.files;
    const int tl = g.s.tie_league;
    ASSERT_GE(tl, 0);
    expect_standings_match(f, g.s.regular_games, 14);
    const rd::special_series& s = f.special[tl][g.s.tie_division];
    EXPECT_EQ(s.tie_breaking, 1);
    expect_series_of_the_leaders(f, tl, g.s.tie_division, 7);
    int remaining = 0;
    // tied_teams holds league indexes and eliminated goes by the place in the division, so 7 is
    // taken off for a team of the West.
    for (int k = 0; k < s.num_tied; ++k)
        remaining += s.eliminated[static_cast<std::size_t>(s.tied_teams[static_cast<std::size_t>(k)] - 7 * g.s.tie_division)] == 0;
    EXPECT_EQ(remaining, 2) << "one tied team is out, two are still in it";
    // One team goes out with each game, and two are left: with three teams tied, one game has been
    // played.
    long tie_games = s.num_tied - 2;
    // Its league's season goes on until the series is over; the other league's playoff is about
    // to begin between its division winners.
    EXPECT_EQ(f.season_over[tl], 0);
    EXPECT_EQ(f.season_over[1 - tl], 1);
    for (int d = 0; d < 2; ++d) {
        // Ties in the other three divisions have been played to their end, so they add one game
        // fewer than their teams. The series under way is skipped here, as it was counted above.
        if (f.special[1 - tl][d].tie_breaking != 0) tie_games += f.special[1 - tl][d].num_tied - 1;
        if (d != g.s.tie_division && f.special[tl][d].tie_breaking != 0) tie_games += f.special[tl][d].num_tied - 1;
        const std::vector<int> leaders = division_leaders(f, 1 - tl, d);
        // Playoff record 0 belongs to the East and record 1 to the West, the same as the
        // divisions. A division that had a tie may send any of its leaders.
        EXPECT_NE(std::find(leaders.begin(), leaders.end(), f.playoff[1 - tl][d].team), leaders.end());
        EXPECT_EQ(f.playoff[1 - tl][d].wins, 0);
    }
    EXPECT_EQ(g.s.postseason_games, tie_games);
    EXPECT_EQ(f.playoffs_over, 0);
}

// Uses the 12-team National League too, so the early stage and the smaller league are covered
// together.
TEST(SampleLeagueStages, MidSeasonHasNothingSettled) {
    test_support::save_dir dir;
    sl::options o;
    o.seed = 5;
    o.at = sl::stage::mid_season;
    o.nl_teams = 12;
    const generated g = generate(dir, o);
    const league_files& f = g.files;
    // Each of the 26 teams has played 81 games, and each game has two teams: 81 * 26 / 2 = 1053.
    EXPECT_EQ(g.s.regular_games, 81L * 26 / 2);
    EXPECT_EQ(g.s.postseason_games, 0);
    // -1 says that no division was given a tie.
    EXPECT_EQ(g.s.tie_league, -1);
    EXPECT_EQ(static_cast<long>(f.games.size()), g.s.regular_games);
    expect_standings_match(f, g.s.regular_games, 12);
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(f.season_over[l], 0);
        for (int d = 0; d < 2; ++d) EXPECT_EQ(f.special[l][d].tie_breaking, 0);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(f.playoff[l][k].wins, 0);
    }
    EXPECT_EQ(f.playoffs_over, 0);
}

TEST(SampleLeagueStages, TwelveTeamNationalLeague) {
    test_support::save_dir dir;
    sl::options o;
    o.seed = 3;
    o.nl_teams = 12;
    const generated g = generate(dir, o);
    const league_files& f = g.files;
    EXPECT_EQ(f.nl_count_byte, 12U);
    EXPECT_EQ(f.teams[1].size(), 12U);
    // Six teams in a division leave the file three bytes shorter than with seven: 40 bytes instead
    // of 43.
    EXPECT_EQ(std::filesystem::file_size(f.folder + "/nl_east.rec"), 22U + 3 * 6);
    EXPECT_EQ(std::filesystem::file_size(f.folder + "/batters.nnl"), 24U + 320 * (12 * 14 + 3));
    expect_standings_match(f, g.s.regular_games, 12);
    for (int d = 0; d < 2; ++d)
        for (const rd::won_lost& r : f.divisions[1][d]) EXPECT_EQ(r.wins + r.losses, 162);
    // The NL West's teams are league indexes 6 to 11, its seventh entry unused.
    EXPECT_EQ(f.divisions[1][1].front().team, 6);
    EXPECT_EQ(f.special[1][1].eliminated[6], 0);
    // The list always has seven entries, and the one without a team stays 0. A loop over all
    // seven, like the one in WorldSeriesStage, would take it for a team still in the running, so
    // it fits only leagues of 14.
    EXPECT_EQ(f.special[1][0].eliminated[6], 0);
}

// ---- Determinism --------------------------------------------------------------------------------

std::map<std::string, std::vector<std::uint8_t>> all_bytes(const std::string& folder) {
    // The whole content of every file in the catalogue by name, so that two folders can be
    // compared file by file and a difference names the file.
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const savefile::file_entry& f : savefile::catalogue) out[f.name] = rd::read_file(folder + "/" + f.name).data;
    return out;
}

TEST(SampleLeagueSeeds, TheSameSeedWritesTheSameBytesAndAnotherSeedOthers) {
    // Three folders, so that the second run can't find anything the first one left behind.
    test_support::save_dir a, b, c;
    sl::options o;
    o.seed = 42;
    o.games = 600;
    generate(a, o);
    generate(b, o);
    o.seed = 43;
    generate(c, o);
    const auto first = all_bytes(a.root() + "/basesave");
    const auto again = all_bytes(b.root() + "/basesave");
    const auto other = all_bytes(c.root() + "/basesave");
    for (const savefile::file_entry& f : savefile::catalogue) {
        const std::string name = f.name;
        // Two empty files would pass the comparison below without showing anything.
        EXPECT_FALSE(first.at(name).empty()) << name;
        EXPECT_EQ(first.at(name), again.at(name)) << name;
    }
    // Only these files are required to differ under another seed; nothing is asked of the rest.
    for (const char* name : {"al_teams.sav", "nl_teams.sav", "boxscore", "batters.nal", "pitchers.onl", "al_east.rec"})
        EXPECT_NE(first.at(name), other.at(name)) << name;
}

// ---- Size and limits ----------------------------------------------------------------------------

TEST(SampleLeagueLimits, ExtraPlayersFillTheStatisticsFiles) {
    test_support::save_dir dir;
    sl::options o;
    o.games = 200;
    o.extra_players = 2500;
    const generated g = generate(dir, o);
    for (int l = 0; l < 2; ++l)
        for (int season = 0; season < 2; ++season) {
            // 14 * 14 + 2500 = 2696 batters and 14 * 10 + 2500 = 2640 pitchers in each file, last
            // season's as well as this season's.
            ASSERT_EQ(g.files.batters[l][season].size(), 14U * 14 + 2500);
            ASSERT_EQ(g.files.pitchers[l][season].size(), 14U * 10 + 2500);
            std::set<int> ids;
            for (const rd::batter_record& b : g.files.batters[l][season]) ids.insert(b.id);
            EXPECT_EQ(ids.size(), 14U * 14 + 2500) << "no id twice in a file";
        }
}

TEST(SampleLeagueLimits, ExtraPlayersKeepIdsAndNamesOfTheirOwnUpToTheLargestFile) {
    // Works on the model alone and writes no files, which makes it affordable to try every extra
    // player up to the limit.
    const sl::world w = sl::build_world(sl::league_setup{9, 14});
    std::set<int> rostered;
    for (const auto& league : w.teams)
        for (const sl::team& t : league) {
            for (const sl::batter& b : t.batters) rostered.insert(b.id);
            for (const sl::pitcher& p : t.pitchers) rostered.insert(p.id);
        }
    for (int l = 0; l < 2; ++l) {
        // One set a league: extra players of the two leagues are not compared with each other,
        // though each is compared with the rosters of both.
        std::set<int> ids;
        for (int i = 0; i < sl::most_extra_players(); ++i) {
            const sl::batter b = sl::extra_batter(w, l, i);
            const int id = b.id;
            // binary_search gives a true answer only on a sorted range, so roster_names has to
            // stay in order. The checks in this loop are fatal, so that one mistake does not print
            // tens of thousands of failures.
            ASSERT_FALSE(std::binary_search(w.roster_names.begin(), w.roster_names.end(), b.name)) << b.name;
            ASSERT_EQ(rostered.count(id), 0U) << i;
            ASSERT_NE(id, 0);
            ASSERT_TRUE(ids.insert(id).second) << "id " << id << " twice, at " << i;
        }
    }
}

TEST(SampleLeagueLimits, WinsBeyondTheRecordFieldsAreWrittenAsTheLargestValueNotWrappedRound) {
    test_support::save_dir dir;
    sl::options o;
    o.games = 8000;  // about 570 games a team
    // Without a postseason every game in the file is a regular season game, so all of them can be
    // counted below.
    o.at = sl::stage::mid_season;
    const generated g = generate(dir, o);
    const std::map<std::string, rd::won_lost> counted = count_results(g.files, 0, g.files.games.size());
    int clipped = 0;
    for (int l = 0; l < 2; ++l)
        for (int d = 0; d < 2; ++d)
            for (const rd::won_lost& r : g.files.divisions[l][d]) {
                const rd::won_lost c = counted.at(g.files.teams[l][static_cast<std::size_t>(r.team)].name);
                // Wins and losses have one byte each. A team with 285 wins must show 255; cut down
                // to a byte it would show 285 - 256 = 29.
                EXPECT_EQ(r.wins, std::min(c.wins, 255));
                EXPECT_EQ(r.losses, std::min(c.losses, 255));
                // Counts the teams that really went over the limit; without enough of them the
                // comparison above would prove nothing.
                clipped += c.wins > 255;
            }
    EXPECT_GT(clipped, 10);
    // One note speaks for all the clipped teams, and it names the limit.
    ASSERT_EQ(g.s.notes.size(), 1U);
    EXPECT_NE(g.s.notes[0].find("255"), std::string::npos);
}

// ---- Where it writes ----------------------------------------------------------------------------

TEST(SampleLeagueFolder, ALinkInTheSaveFolderIsReplacedNotWrittenThrough) {
    test_support::save_dir dir;
    test_support::save_dir elsewhere;
    const std::string outside = elsewhere.root() + "/precious";
    {
        std::FILE* f = std::fopen(outside.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("keep me", f);
        std::fclose(f);
    }
    // Both links lead to the same outside file, one under the name of a finished file and one
    // under a temporary name. The first run must stop at the temporary one, and the second must
    // get past the other.
    ASSERT_EQ(::symlink(outside.c_str(), dir.path("boxscore").c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), dir.path(".al_teams.sav.partial").c_str()), 0);
    sl::options o;
    o.directory = dir.root();
    o.games = 150;
    sl::summary s;
    std::string error;
    // A link planted under a temporary name stops the run; one under a file's own name is
    // replaced by the file.
    EXPECT_FALSE(sl::generate(o, s, error));
    EXPECT_NE(error.find(".al_teams.sav.partial"), std::string::npos) << error;
    // unlink removes the link itself and leaves the file it leads to alone.
    ASSERT_EQ(::unlink(dir.path(".al_teams.sav.partial").c_str()), 0);
    EXPECT_TRUE(sl::generate(o, s, error)) << error;
    // Compared byte for byte after both runs, so a write through either link would show.
    EXPECT_EQ(rd::read_file(outside).data, std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    struct stat st {};
    // lstat describes the name itself. stat would follow a link and report the outside file, which
    // is a regular file too.
    ASSERT_EQ(::lstat(dir.path("boxscore").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 2110 * (s.regular_games + s.postseason_games));
}

TEST(SampleLeagueFolder, ASaveFolderThatIsALinkIsRefused) {
    test_support::save_dir elsewhere;
    // Built by hand, because a save_dir already has a real basesave folder where the link has to
    // go. The process id keeps test processes that run at the same time apart.
    const std::string root = (std::filesystem::temp_directory_path() / ("sample-link-" + std::to_string(::getpid()))).string();
    // An earlier process with the same id may have left the folder behind.
    std::filesystem::remove_all(root);
    std::filesystem::create_directory(root);
    ASSERT_EQ(::symlink(elsewhere.root().c_str(), (root + "/basesave").c_str()), 0);
    sl::options o;
    o.directory = root;
    sl::summary s;
    std::string error;
    EXPECT_FALSE(sl::generate(o, s, error));
    EXPECT_NE(error.find("link"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.root() + "/basesave"));
    // remove_all deletes the link without following it, so the other folder is left to its own
    // owner.
    std::filesystem::remove_all(root);
}

TEST(SampleLeagueFolder, MakesTheFoldersThatAreMissing) {
    test_support::save_dir dir;
    sl::options o;
    // Neither new nor sample exists yet, and the generator has to add basesave below them.
    o.directory = dir.root() + "/new/sample";
    o.games = 100;
    sl::summary s;
    std::string error;
    ASSERT_TRUE(sl::generate(o, s, error)) << error;
    EXPECT_EQ(s.folder, dir.root() + "/new/sample/basesave");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.root() + "/new/sample/basesave/ws.rec"));
    // A folder that cannot be made is reported.
    o.directory = dir.root() + "/new/sample/basesave/ws.rec/inside";  // below a file
    EXPECT_FALSE(sl::generate(o, s, error));
    EXPECT_NE(error.find("cannot make"), std::string::npos) << error;
}

// ---- Command line -------------------------------------------------------------------------------

TEST(SampleLeagueCommandLine, ReadsEveryOption) {
    // Mixes the two ways to give a value, as the next word and after an equals sign, with the
    // folder ahead of the options.
    const char* argv[] = {"make_sample_league", "out", "--seed", "18446744073709551615", "--games=250",
                          "--extra-players", "60000", "--nl-teams=12", "--stage", "season-over"};
    sl::options o;
    std::string error;
    ASSERT_EQ(sl::parse_arguments(10, argv, o, error), sl::parse_result::run) << error;
    EXPECT_EQ(o.directory, "out");
    // The largest seed there is; one more is refused in the next test. 60000 extra players is the
    // upper limit in the same way.
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.games, 250);
    EXPECT_EQ(o.extra_players, 60000);
    EXPECT_EQ(o.nl_teams, 12);
    EXPECT_EQ(o.at, sl::stage::season_over);

    const char* plain[] = {"make_sample_league", "dir"};
    // Parses into the options the first call has filled, so the defaults below also show that
    // nothing is carried over from an earlier call.
    ASSERT_EQ(sl::parse_arguments(2, plain, o, error), sl::parse_result::run);
    EXPECT_EQ(o.seed, 1U);
    // -1 stands for a number not given; regular_games then works it out from the teams, 81 * 28 =
    // 2268 games.
    EXPECT_EQ(o.games, -1);
    EXPECT_EQ(sl::regular_games(o), 81L * 28);
    EXPECT_EQ(o.extra_players, 3);
    EXPECT_EQ(o.nl_teams, 14);
    EXPECT_EQ(o.at, sl::stage::world_series);
}

TEST(SampleLeagueCommandLine, RefusesWhatItCannotDoWithAReason) {
    const struct {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{}, "no folder"},
        {{"a", "b"}, "more than one folder"},
        {{"a", "--seed"}, "needs a value"},
        {{"a", "--seed", "-1"}, "--seed takes"},
        {{"a", "--seed", "18446744073709551616"}, "--seed takes"},
        {{"a", "--seed", "12x"}, "--seed takes"},
        {{"a", "--games", "1000001"}, "--games takes"},
        {{"a", "--games", ""}, "--games takes"},
        {{"a", "--games", "99"}, "too few"},
        {{"a", "--extra-players", "60001"}, "--extra-players takes"},
        {{"a", "--nl-teams", "13"}, "--nl-teams takes 12 or 14"},
        {{"a", "--stage", "playoffs"}, "--stage takes"},
        {{"a", "--colour"}, "unknown option '--colour'"},
        {{"a", "--"}, "unknown option"},
        {{""}, "empty"},
    };
    for (const auto& c : cases) {
        // The program's name takes the first place as in main, so the case without arguments is
        // parsed with a count of 1.
        std::vector<const char*> argv = {"make_sample_league"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        sl::options o;
        std::string error;
        EXPECT_EQ(sl::parse_arguments(static_cast<int>(argv.size()), argv.data(), o, error), sl::parse_result::bad) << c.says;
        // Only a part of the message is compared, enough to tell that the refusal came for the
        // right reason.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Few games are fine when there is no postseason to settle.
    const char* mid[] = {"make_sample_league", "a", "--games", "0", "--stage", "mid-season"};
    sl::options o;
    std::string error;
    EXPECT_EQ(sl::parse_arguments(6, mid, o, error), sl::parse_result::run) << error;
    const char* help[] = {"make_sample_league", "a", "--help"};
    // Asking for help is a result of its own, neither a run nor an error, even when a folder is
    // given.
    EXPECT_EQ(sl::parse_arguments(3, help, o, error), sl::parse_result::help);
}

}  // namespace
