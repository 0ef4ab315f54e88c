// The rules on records and the catalogue of the save files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "savefile/catalogue.h"
#include "savefile/rules.h"

namespace {

using namespace savefile;

TEST(DecisionMark, TheScreenAndThePrintoutReadTheFlagsInOppositeOrders) {
    // With several flags set, the screen takes save before loss before win, and the printout win
    // before loss before save. With one flag or none the two agree.
    const struct {
        bool win, loss, save;
        decision screen, printout;
    } cases[] = {
        {false, false, false, decision::none, decision::none},
        {true, false, false, decision::win, decision::win},
        {false, true, false, decision::loss, decision::loss},
        {false, false, true, decision::save, decision::save},
        {true, true, false, decision::loss, decision::win},
        {true, false, true, decision::save, decision::win},
        {false, true, true, decision::save, decision::loss},
        {true, true, true, decision::save, decision::win},
    };
    for (const auto& c : cases) {
        pitching_lines p{};
        p.win[4] = c.win ? 1 : 0;
        p.loss[4] = c.loss ? 200 : 0;  // any nonzero byte is a flag set
        p.save[4] = c.save ? 1 : 0;
        SCOPED_TRACE(std::string("win ") + (c.win ? "1" : "0") + " loss " + (c.loss ? "1" : "0") + " save " + (c.save ? "1" : "0"));
        EXPECT_EQ(decision_of(p, 4, decision_order::screen), c.screen);
        EXPECT_EQ(decision_of(p, 4, decision_order::printout), c.printout);
        EXPECT_EQ(decision_of(p, 3, decision_order::printout), decision::none) << "another line";
    }
    EXPECT_STREQ(decision_mark(decision::win), "(W)");
    EXPECT_STREQ(decision_mark(decision::save), "(SV)");
    // The two texts treat no decision differently: the mark is an empty string that can be printed
    // as it is, while the letters are a null pointer that a caller must test for first.
    EXPECT_STREQ(decision_mark(decision::none), "");
    EXPECT_STREQ(decision_letters(decision::loss), "L");
    EXPECT_EQ(decision_letters(decision::none), nullptr);
}

TEST(BoxScoreRules, ListedLinesAreTheCountsBoundedByTheSlots) {
    box_score g{};
    g.batter_count[0] = 9;
    // A count byte can claim more lines than the arrays hold. 255 batters are bounded to 14 and 11
    // pitchers to 10, so that a loop over the listed lines stays within the slots.
    g.batter_count[1] = 255;
    g.pitcher_count[0] = 10;
    g.pitcher_count[1] = 11;
    EXPECT_EQ(listed_batters(g, 0), 9);
    EXPECT_EQ(listed_batters(g, 1), 14);
    EXPECT_EQ(listed_pitchers(g, 0), 10);
    EXPECT_EQ(listed_pitchers(g, 1), 10);
}

TEST(BoxScoreRules, AGameLastsNineInningsOrToTheLastInningInWhichASideScored) {
    box_score g{};
    EXPECT_EQ(game_length(g), 9);
    // The first index is the inning's own number, counted from 1, and the second is the side. Runs
    // in the ninth do not lengthen the game, since nine is the least it can be.
    g.innings[9][0] = 3;
    g.innings[0][1] = 1;  // the unused pair counts for nothing
    EXPECT_EQ(game_length(g), 9);
    // The search must not stop at the first scoreless inning after the ninth: innings 10 and 11
    // are zero for both sides, yet the game is 12 long.
    g.innings[12][1] = 1;  // innings 10 and 11 stay zero
    EXPECT_EQ(game_length(g), 12);
    g.innings[49][0] = 1;
    EXPECT_EQ(game_length(g), 49);
}

TEST(BoxScoreRules, EarnedRunAverage) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The figure is 9 x er / ip. No innings and no runs is still a figure, 0.00, but runs with
    // zero or negative innings are without_outs. 200 runs over 1e-38 innings come to 1.8e41, past
    // a float, and give infinity under the kind figure; innings that are not a number are unknown
    // even with no runs.
    const struct {
        float ip;
        unsigned er;
        era_kind kind;
        float era;
    } cases[] = {
        {9.0F, 3, era_kind::figure, 3.0F},
        {6.5F, 2, era_kind::figure, static_cast<float>(18.0L / 6.5L)},
        {0.0F, 0, era_kind::figure, 0.0F},
        {0.0F, 2, era_kind::without_outs, 0.0F},
        {-1.0F, 1, era_kind::without_outs, 0.0F},
        {1e-38F, 200, era_kind::figure, inf},  // past the largest float
        {inf, 5, era_kind::figure, 0.0F},
        {nan, 0, era_kind::unknown, 0.0F},
    };
    for (const auto& c : cases) {
        const pitcher_era e = earned_run_average(c.ip, c.er);
        EXPECT_EQ(e.kind, c.kind) << c.ip << " " << c.er;
        // The number has a meaning only for the kind figure, so the other kinds are not held to a
        // value.
        if (c.kind == era_kind::figure) {
            // The comparison is exact, which also lets infinity match infinity; the expected 18 /
            // 6.5 is worked in long double and rounded to a float once.
            EXPECT_EQ(e.era, c.era) << c.ip << " " << c.er;
        }
    }
}

// Thirds stored as 0.3333 add up to whole innings (three lines of one out are an inning, where
// the floats' own sum, 0.9999, would show as "0.2"); a line's outs are told as its innings text
// tells them; a damaged line below zero or past a counter, or not a number, is bounded.
TEST(BoxScoreRules, InningsAreSummedAsOuts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each line is turned into outs, the outs are added, and the sum is divided by three. 6.6667
    // and 2.3333 are 20 and 7 outs, together 27, so exactly 9 innings. 5.0, .35 and .25 are 15, 1
    // and 0 outs, so 16 / 3. The limit of 65535 innings applies to the running sum as well, which
    // makes the order of the lines matter once it is reached.
    const struct {
        std::vector<float> ip;
        float sum;
    } cases[] = {
        {{}, 0.0F},
        {{0.3333F, 0.3333F, 0.3333F}, 1.0F},
        {{6.6667F, 2.3333F}, 9.0F},
        {{0.6667F, 0.6667F}, 1.0F + 1.0F / 3.0F},
        {{5.0F, 0.35F, 0.25F}, 5.0F + 1.0F / 3.0F},  // .35 is one out, .25 none
        {{7.0F, 0.59F, 0.61F}, 8.0F},                // .59 is one out, .61 two
        {{-1.0F, 3.0F}, 2.0F},
        {{-2.6667F}, -(2.0F + 2.0F / 3.0F)},
        {{1e30F}, 65535.0F},
        {{inf, 1.0F}, 65535.0F},
        {{65535.0F, 65535.0F}, 65535.0F},
        {{40000.0F, 40000.0F, -30000.0F}, 35535.0F},  // bounded as it goes: 65535 less 30000
        {{3.0F, nan}, nan},
    };
    for (const auto& c : cases) {
        pitching_lines lines{};
        for (std::size_t j = 0; j < c.ip.size(); ++j) lines.ip[j] = c.ip[j];
        const float sum = innings_sum(lines, static_cast<int>(c.ip.size()));
        // NaN equals nothing, itself included, so this case cannot go through the comparison
        // below.
        if (std::isnan(c.sum)) EXPECT_TRUE(std::isnan(sum));
        else EXPECT_FLOAT_EQ(sum, c.sum) << c.ip.size() << " lines, the first " << (c.ip.empty() ? 0.0F : c.ip[0]);
    }
    // A count past the slots (a damaged file may claim 255 lines) adds up the slots there are.
    pitching_lines full{};
    for (int j = 0; j < box_pitcher_lines; ++j) full.ip[j] = 1.0F;
    EXPECT_FLOAT_EQ(innings_sum(full, 255), static_cast<float>(box_pitcher_lines));
}

TEST(PlayerRules, TheErrorTotalAddsAllTenPositions) {
    bstat b{};
    // Ten different values, 1 to 10, add up to 55; a position left out or counted twice would
    // change the sum.
    for (int p = 0; p < 10; ++p) b.errors_at[p] = static_cast<std::int16_t>(p + 1);
    EXPECT_EQ(error_total(b), 55);
    // Ten times the largest 16-bit value needs a wider total than the fields themselves have.
    for (int p = 0; p < 10; ++p) b.errors_at[p] = 32767;
    EXPECT_EQ(error_total(b), 327670) << "no 16-bit overflow";
}

TEST(NameRules, AFieldIsItsTextUpToTheFirstNulNeverPastItsWidth) {
    const char full[5] = {'A', 'B', 'C', 'D', 'E'};  // no NUL
    char out[8];
    // The field fills its whole width without a NUL, so the reader must stop at the width given
    // and add the terminator itself.
    field_text(full, sizeof full, out, sizeof out);
    EXPECT_STREQ(out, "ABCDE");
    // The output's size counts the terminator: three bytes hold two letters and the NUL, and the
    // rest of the text is dropped.
    field_text(full, sizeof full, out, 3);
    EXPECT_STREQ(out, "AB");
    // What follows the first NUL is left over in the field and is no part of the text, here the y
    // and z.
    const char short_one[5] = {'x', '\0', 'y', 'z', '\0'};
    field_text(short_one, sizeof short_one, out, sizeof out);
    EXPECT_STREQ(out, "x");
    EXPECT_EQ(field_length(full, sizeof full), 5U);
    EXPECT_EQ(field_length(short_one, sizeof short_one), 1U);
}

TEST(LeagueRules, TheNationalLeagueHasFourteenTeamsOnlyWhenItsCountByteSaysSo) {
    unsigned char header[32] = {};
    EXPECT_FALSE(expansion_season(header, sizeof header));
    header[30] = 14;
    EXPECT_TRUE(expansion_season(header, sizeof header));
    // A length of 30 covers offsets 0 to 29. The buffer still holds 14 at offset 30, so a rule
    // that ignored the length would wrongly answer true.
    EXPECT_FALSE(expansion_season(header, 30)) << "a header cut before its count byte";
    header[30] = 12;
    // Only 14 counts as an expansion season; the byte being nonzero is not enough.
    EXPECT_FALSE(expansion_season(header, sizeof header));
    EXPECT_EQ(league_team_count(league::al, false), 14);
    EXPECT_EQ(league_team_count(league::nl, false), 12);
    EXPECT_EQ(league_team_count(league::nl, true), 14);
    // A division is half its league: 14 teams make 7, and 12 make 6.
    EXPECT_EQ(division_team_count(league::al, false), 7);
    EXPECT_EQ(division_team_count(league::nl, false), 6);
    EXPECT_EQ(division_team_count(league::nl, true), 7);
}

TEST(Catalogue, TwentyFiveFilesEachNamedOnceAndFoundByName) {
    std::set<std::string> names;
    for (const file_entry& f : catalogue) {
        // The set drops repeats, so the count of 25 below fails if two entries share a name.
        names.insert(f.name);
        EXPECT_EQ(std::string(f.path), std::string("basesave/") + f.name);
        EXPECT_EQ(std::string(f.dos_path), std::string("basesave\\") + f.name);
        // The addresses are compared: the lookup must return the catalogue's own entry, not an
        // equal copy.
        EXPECT_EQ(find_file(f.name), &f);
    }
    EXPECT_EQ(names.size(), 25U);
    // A name outside the catalogue gives null, which a caller has to test for.
    EXPECT_EQ(find_file("boxscore.bak"), nullptr);
    EXPECT_STREQ(player_file(family::pitchers, season::last_season, league::nl).name, "pitchers.onl");
    EXPECT_STREQ(player_file(family::batters, season::this_season, league::al).name, "batters.nal");
    EXPECT_EQ(player_file(family::batters, season::last_season, league::al).header_size, 17);
}

TEST(Catalogue, WholeFileSizes) {
    // A whole file is its header plus its fixed number of records: 32 + 14 x 148 is 2104 bytes for
    // al_teams. The expansion flag adds two teams to nl_teams and one to nl_west_rec. A size of -1
    // says that the file has no one whole size to be checked against.
    const struct {
        file_id id;
        bool expansion;
        std::int64_t size;
    } cases[] = {
        {file_id::al_teams, false, 32 + 14 * 148}, {file_id::nl_teams, false, 32 + 12 * 148},
        {file_id::nl_teams, true, 32 + 14 * 148},  {file_id::al_east_rec, false, 22 + 7 * 3},
        {file_id::nl_west_rec, false, 22 + 6 * 3}, {file_id::nl_west_rec, true, 22 + 7 * 3},
        {file_id::al_east_spc, false, 57},         {file_id::nl_ply, false, 45},
        {file_id::al_play_rec, false, 26},         {file_id::worldser_ies, false, 54},
        {file_id::ws_rec, false, 30},              {file_id::boxscore, false, -1},
        {file_id::pitchers_onl, true, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(whole_file_size(entry(c.id), c.expansion), c.size) << entry(c.id).name;
}

// ---- The leaders' rates ----------------------------------------------------------------------

TEST(LeaderRates, OnBasePercentageAndOpsCountHitsWalksAndHitBatsmenOverTheirChances) {
    // On-base percentage is (h + bb + hbp) / (ab + bb + hbp + sf). In the first case that is (150
    // + 60 + 5) / (500 + 60 + 5 + 5) = 215 / 570, and the 3 sacrifice hits stay out of both parts.
    const struct {
        int ab, h, bb, hbp, sf, sh;
        float slugging;
        double obp;  // worked out by hand
    } cases[] = {
        {500, 150, 60, 5, 5, 3, 0.45F, 215.0 / 570.0},  // a sacrifice hit is no chance, a fly is
        {3, 1, 0, 0, 0, 0, 0.333F, 1.0 / 3.0},
        {0, 0, 2, 1, 0, 0, 0.0F, 1.0},                   // on base every time, without an at bat
        {10, 0, 0, 0, 2, 0, 0.0F, 0.0},
    };
    for (const auto& c : cases) {
        bstat b{};
        b.at_bats = static_cast<std::int16_t>(c.ab);
        b.hits = static_cast<std::int16_t>(c.h);
        b.walks = static_cast<std::int16_t>(c.bb);
        b.hit_by_pitch = static_cast<std::int16_t>(c.hbp);
        b.sacrifice_flies = static_cast<std::int16_t>(c.sf);
        b.sacrifice_hits = static_cast<std::int16_t>(c.sh);
        // Slugging is taken from the record as stored, not worked out from the hits, so it is set
        // by itself and simply added to the on-base percentage.
        b.slugging = c.slugging;
        EXPECT_NEAR(on_base_percentage(b), c.obp, 1e-6) << c.ab << " at bats";
        EXPECT_NEAR(on_base_plus_slugging(b), c.obp + c.slugging, 1e-6) << c.ab << " at bats";
    }
    bstat none{};
    // Sacrifice hits alone leave the divisor at zero. The result is NaN rather than 0, and it
    // carries through the sum to OPS although slugging is 0.
    none.sacrifice_hits = 4;
    EXPECT_TRUE(std::isnan(on_base_percentage(none))) << "no chance, no figure";
    EXPECT_TRUE(std::isnan(on_base_plus_slugging(none)));
}

TEST(LeaderRates, WhipCountsInningsInOutsAsThePlayerPageReadsThem) {
    // The rate is 3 x (bb + h) / outs. 6.6667 innings are 20 outs, so 8 runners give 24 / 20 =
    // 1.2; dividing by the stored float would be slightly off.
    const struct {
        float innings;
        int bb, h;
        double outs, whip;
    } cases[] = {
        {9.0F, 2, 7, 27, 1.0},
        {6.3333F, 1, 4, 19, 15.0 / 19.0},   // a third: one out
        {6.6667F, 3, 5, 20, 24.0 / 20.0},   // two thirds: two outs
        {200.0F, 50, 150, 600, 1.0},
        {0.3F, 0, 1, 1, 3.0},               // a float's 0.3 is a hair over .3: one out, as the page shows "0.1"
        {0.6F, 1, 0, 2, 1.5},               // and a float's 0.6 two, "0.2"
        {0.25F, 0, 1, 0, std::nan("")},     // no out
        {0.0F, 2, 2, 0, std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.innings);
        EXPECT_EQ(innings_outs(c.innings), c.outs);
        pstat p{};
        p.innings = c.innings;
        p.walks = static_cast<std::int16_t>(c.bb);
        p.hits = static_cast<std::int16_t>(c.h);
        // An inning figure under one out, such as 0.25, leaves nothing to divide by, so the rate
        // is NaN even with a hit allowed.
        if (std::isnan(c.whip)) {
            EXPECT_TRUE(std::isnan(walks_hits_per_inning(p)));
        } else {
            EXPECT_NEAR(walks_hits_per_inning(p), c.whip, 1e-6);
        }
    }
    EXPECT_TRUE(std::isnan(innings_outs(std::nanf(""))));
    pstat behind{};
    // Negative innings give no figure either, rather than a negative rate that would sort below
    // every real one.
    behind.innings = -3.0F;  // a damaged file's
    behind.hits = 4;
    EXPECT_TRUE(std::isnan(walks_hits_per_inning(behind)));
}

TEST(LeaderRates, WonLostPercentageIsWinsOverDecisions) {
    // The divisor is wins plus losses: 20 and 5 give 20 / 25.
    const struct {
        int w, l;
        double pct;
    } cases[] = {{20, 5, 0.8}, {0, 3, 0.0}, {7, 0, 1.0}, {10, 11, 10.0 / 21.0}};
    for (const auto& c : cases) {
        pstat p{};
        p.wins = static_cast<std::int16_t>(c.w);
        p.losses = static_cast<std::int16_t>(c.l);
        EXPECT_NEAR(won_lost_percentage(p), c.pct, 1e-6) << c.w << "-" << c.l;
    }
    // No decisions at all must stay apart from 0 and 3, which is a real percentage of zero.
    EXPECT_TRUE(std::isnan(won_lost_percentage(pstat{}))) << "no decision, no figure";
}

}  // namespace
