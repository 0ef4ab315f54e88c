// The batter and pitcher pages by their cells, their printed blocks and the team roster
// printout byte for byte, and what damaged figures turn into on both.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "rostercard/pages.h"
#include "screen/screen.h"
#include "tests/rostercard/fixture.h"

namespace {

using namespace rostercard_test;
using pc::script::screen_image;

const std::string dashes(73, '-');
const std::string spaces47(47, ' ');

class PagesTest : public RostercardTest {
protected:
    void SetUp() override {
        RostercardTest::SetUp();
        init_screen();
        std::strcpy(al_teams[3].name, "Los Angeles");
        std::strcpy(nl_teams[3].name, "Pittsburgh");
    }

    // Pitcher slot 2: a full season with every pitch, and a season before it.
    void koufax() {
        pqual& q = pitcher_qualities[2];
        std::strcpy(q.player_name, "Sandy Koufax");
        q.fastball = q.curveball = q.slider = q.trick = q.changeup = 1;
        pstat& p = pitcher[2];
        p.wins = 25, p.losses = 5, p.era = 1.88F, p.ratio = 0.93F;
        p.starts = 41, p.games = 43, p.saves = 0, p.complete_games = 27, p.shutouts = 11;
        p.innings = 311.0F, p.earned_runs = 65, p.runs = 74, p.hits = 214;
        p.strikeouts = 306, p.walks = 58, p.hit_batsmen = 3, p.wild_pitches = 7, p.home_runs = 13;
        pstat& o = old_pitcher[2];
        o.wins = 19, o.losses = 17, o.era = 2.04F, o.ratio = 1.25F;
        o.starts = 40, o.games = 41, o.saves = 2, o.complete_games = 20, o.shutouts = 8;
        o.innings = 223.6667F, o.earned_runs = 60, o.runs = 70, o.hits = 200;
        o.strikeouts = 223, o.walks = 50, o.hit_batsmen = 1, o.wild_pitches = 12, o.home_runs = 10;
    }

    // Batter slot 5: games and errors at every position, grades 1, 2, 3, 0 and -1.
    void clemente() {
        bqual& q = batter_qualities[5];
        std::strcpy(q.player_name, "Roberto Clemente");
        q.fielding_grade[1] = 1;   // catcher: good
        q.fielding_grade[2] = 2;   // first: very good
        q.fielding_grade[4] = 1;   // third: good
        q.fielding_grade[5] = -1;  // short: neither
        q.fielding_grade[8] = 3;   // right: very good
        bstat& b = batter[5];
        b.average = 0.3125F, b.slugging = 0.5F, b.games = 152;
        b.at_bats = 585, b.hits = 209, b.doubles = 36, b.triples = 7, b.home_runs = 29;
        b.stolen_bases = 9, b.caught_stealing = 4, b.runs = 105, b.rbi = 110, b.walks = 40, b.strikeouts = 103;
        b.sacrifice_hits = 2, b.sacrifice_flies = 5, b.hit_by_pitch = 4;
        for (int i = 2; i <= 10; ++i) b.games_at[i] = static_cast<std::int16_t>(10 * (i - 1));
        b.games_at[0] = 500, b.games_at[1] = 600;  // never shown
        for (int i = 0; i < 10; ++i) b.errors_at[i] = static_cast<std::int16_t>(i + 1);  // total 55
        bstat& o = old_batter[5];
        o.average = 0.25F, o.slugging = 0.375F, o.games = 140;
        o.at_bats = 500, o.hits = 125, o.doubles = 20, o.triples = 3, o.home_runs = 12;
        o.stolen_bases = 1, o.caught_stealing = 0, o.runs = 60, o.rbi = 70, o.walks = 30, o.strikeouts = 90;
        o.sacrifice_hits = 0, o.sacrifice_flies = 3, o.hit_by_pitch = 1;
        o.games_at[9] = 140;
        o.errors_at[1] = 2, o.errors_at[9] = 4;  // total 6, none at a shown position but RF
    }

    static screen_image drawn(void (*draw)(int, int), int team, int slot) {
        cl_top();
        draw(team, slot);
        return pc::script::now();
    }
    static std::string printed_by(void (*print)(int), int slot) {
        const std::size_t before = pc::script::printed().size();
        print(slot);
        return pc::script::printed().substr(before);
    }
    // The printed lines of a block ("\n" splits; the block's first byte is a line feed).
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines(1);
        for (char c : text) {
            if (c == '\n') lines.emplace_back();
            else lines.back() += c;
        }
        return lines;
    }
};

// ---- Pitcher page ---------------------------------------------------------------------------------

TEST_F(PagesTest, PitcherPageCellByCell) {
    koufax();
    const screen_image s = drawn(display_pitcher, 3, 2);
    picture p;
    p.put(69, 1, "THIS SEASON", 10).put(1, 1, "Pitcher: ", 15).put(10, 1, "Sandy Koufax", 9).put(50, 1, "Los Angeles", 2);
    p.put(1, 2, "Record: ", 15).put(9, 2, "25", 11).put(12, 2, "- ", 11).put(14, 2, "5", 11).put(17, 2, ", with a ", 11);
    p.put(26, 2, "1.88", 11).put(31, 2, "ERA, and a ", 11).put(42, 2, "0.93", 11).put(48, 2, "ratio.", 11);
    p.put(1, 3, "Starts: ", 15).put(9, 3, "41", 11).put(12, 3, "Games: ", 15).put(19, 3, "43", 11);
    p.put(23, 3, "Saves: ", 15).put(30, 3, "0", 11).put(35, 3, "CG: ", 15).put(39, 3, "27", 11);
    p.put(42, 3, "Sho: ", 15).put(47, 3, "11", 11);
    p.put(1, 4, "IP: ", 15).put(5, 4, "311.0", 11).put(12, 4, "ER: ", 15).put(16, 4, "65", 11);
    p.put(20, 4, "R: ", 15).put(23, 4, "74", 11).put(27, 4, "H: ", 15).put(30, 4, "214", 11);
    p.put(1, 5, "SO: ", 15).put(6, 5, "306", 11).put(12, 5, "BB: ", 15).put(16, 5, "58", 11);
    p.put(1, 6, "HB: ", 15).put(5, 6, "3", 11).put(10, 6, "WP: ", 15).put(14, 6, "7", 11);
    p.put(20, 6, "HR: ", 15).put(24, 6, "13", 11);
    p.put(1, 7, "Good pitches: ", 15).put(15, 7, "fastball curveball slider changeup trick ", 11);

    p.put(69, 11, "LAST SEASON", 12).put(1, 11, "Pitcher: ", 15).put(10, 11, "Sandy Koufax", 9).put(50, 11, "Los Angeles", 2);
    p.put(1, 12, "Record: ", 15).put(9, 12, "19", 9).put(12, 12, "- ", 9).put(14, 12, "17", 9).put(17, 12, ", with a ", 9);
    p.put(26, 12, "2.04", 9).put(31, 12, "ERA, and a ", 9).put(42, 12, "1.25", 9).put(48, 12, "ratio.", 9);
    p.put(1, 13, "Starts: ", 15).put(9, 13, "40", 9).put(12, 13, "Games: ", 15).put(19, 13, "41", 9);
    p.put(23, 13, "Saves: ", 15).put(30, 13, "2", 9).put(35, 13, "CG: ", 15).put(39, 13, "20", 9);
    p.put(42, 13, "Sho: ", 15).put(47, 13, "8", 9);
    p.put(1, 14, "IP: ", 15).put(5, 14, "223.2", 9).put(12, 14, "ER: ", 15).put(16, 14, "60", 9);
    p.put(20, 14, "R: ", 15).put(23, 14, "70", 9).put(27, 14, "H: ", 15).put(30, 14, "200", 9);
    p.put(1, 15, "SO: ", 15).put(6, 15, "223", 9).put(12, 15, "BB: ", 15).put(16, 15, "50", 9);
    p.put(1, 16, "HB: ", 15).put(5, 16, "1", 9).put(10, 16, "WP: ", 15).put(14, 16, "12", 9);
    p.put(20, 16, "HR: ", 15).put(24, 16, "10", 9);
    EXPECT_TRUE(same_cells(s, p));
}

TEST_F(PagesTest, PitcherPageTakesTheTeamNameOfTheLeagueShown) {
    koufax();
    show_al_nl = 1;
    const screen_image s = drawn(display_pitcher, 3, 2);
    EXPECT_EQ(pc::script::text(s, 50, 1, 11), std::string("Pittsburgh") + '\7');
    EXPECT_EQ(pc::script::text(s, 50, 11, 10), "Pittsburgh");
}

TEST_F(PagesTest, PitcherBlockByteForByte) {
    koufax();
    const std::string expected = "\n" + dashes +
                                 "\nPitcher: Sandy Koufax                      THIS SEASON"
                                 "\nRecord: 25 -  5 with a 1.88 ERA, and a 0.93 ratio."
                                 "\nStarts: 41  Games: 43  Saves:  0  CG: 27  Sho: 11"
                                 "\nIP: 311.0  ER: 65  R: 74  H: 214"
                                 "\nSO: 306  BB: 58"
                                 "\nHB:  3  WP:  7  HR: 13"
                                 "\nGood Pitches: fastball curveball slider changeup trick"
                                 "\n"
                                 "\nPitcher: Sandy Koufax                      LAST SEASON"
                                 "\nRecord: 19 - 17 with a 2.04 ERA, and a 1.25 ratio."
                                 "\nStarts: 40  Games: 41  Saves:  2  CG: 20  Sho:  8"
                                 "\nIP: 223.2  ER: 60  R: 70  H: 200"
                                 "\nSO: 223  BB: 50"
                                 "\nHB:  1  WP: 12  HR: 10"
                                 "\n" +
                                 dashes;
    EXPECT_EQ(printed_by(print_pitcher, 2), expected);
}

TEST_F(PagesTest, InningsShowTheOutsOfTheUnfinishedInning) {
    const struct {
        float innings;
        const char* screen;
        const char* paper;  // the IP field of the printout, five characters wide
    } cases[] = {
        {6.6667F, "6.2", "6.2  "}, {6.3333F, "6.1", "6.1  "}, {7.0F, "7.0", "7.0  "},
        {0.3333F, "0.1", "0.1  "}, {99.6667F, "99.2", "99.2 "}, {0.0F, "0.0", "0.0  "},
    };
    for (const auto& c : cases) {
        pitcher[1].innings = c.innings;
        const screen_image s = drawn(display_pitcher, 0, 1);
        EXPECT_EQ(pc::script::text(s, 5, 4, static_cast<int>(std::strlen(c.screen)) + 1), std::string(c.screen) + '\7')
            << c.innings;
        const std::vector<std::string> lines = lines_of(printed_by(print_pitcher, 1));
        EXPECT_EQ(lines[5], std::string("IP: ") + c.paper + "  ER:  0  R:  0  H:  0") << c.innings;
    }
}

TEST_F(PagesTest, PitchListsInTheirOrderWithTheSpaceAfterTrickOnlyOnTheScreen) {
    const struct {
        int fastball, curveball, slider, trick, changeup;
        const char* screen;
        const char* paper;
    } cases[] = {
        {0, 0, 0, 0, 0, "", ""},
        {1, 1, 1, 1, 1, "fastball curveball slider changeup trick ", "fastball curveball slider changeup trick"},
        {0, 0, 0, 1, 1, "changeup trick ", "changeup trick"},
        {0, 0, 0, -7, 0, "trick ", "trick"},
        {32767, 0, -32768, 0, 0, "fastball slider ", "fastball slider "},
        {0, 2, 0, 0, 0, "curveball ", "curveball "},
    };
    for (const auto& c : cases) {
        pqual& q = pitcher_qualities[4];
        q.fastball = static_cast<std::int16_t>(c.fastball);
        q.curveball = static_cast<std::int16_t>(c.curveball);
        q.slider = static_cast<std::int16_t>(c.slider);
        q.trick = static_cast<std::int16_t>(c.trick);
        q.changeup = static_cast<std::int16_t>(c.changeup);
        const screen_image s = drawn(display_pitcher, 0, 4);
        const std::string shown(c.screen);
        EXPECT_EQ(pc::script::text(s, 15, 7, static_cast<int>(shown.size()) + 1), shown + '\7') << c.paper;
        for (int col = 15; col < 15 + static_cast<int>(shown.size()); ++col) EXPECT_EQ(pc::script::attr(s, col, 7), 11);
        EXPECT_EQ(pc::script::text(s, 1, 7, 14), "Good pitches: ");
        const std::vector<std::string> lines = lines_of(printed_by(print_pitcher, 4));
        ASSERT_EQ(lines.size(), 17U);
        EXPECT_EQ(lines[8], std::string("Good Pitches: ") + c.paper);
        EXPECT_EQ(lines[9], "") << "nothing on the line after the pitches";
    }
}

TEST_F(PagesTest, LongNamesPushTheSeasonToTheRightInPrint) {
    std::strcpy(pitcher_qualities[1].player_name, "Bartholomew Montgomery Fitzgerald-Smythe");  // 40 characters
    std::strcpy(batter_qualities[1].player_name, "Exactly Thirty Characters Long");
    std::vector<std::string> p = lines_of(printed_by(print_pitcher, 1));
    EXPECT_EQ(p[2], "Pitcher: Bartholomew Montgomery Fitzgerald-Smythe    THIS SEASON");
    EXPECT_EQ(p[10], "Pitcher: Bartholomew Montgomery Fitzgerald-Smythe    LAST SEASON");
    std::vector<std::string> b = lines_of(printed_by(print_batter, 1));
    EXPECT_EQ(b[3], "Batter: Exactly Thirty Characters Long    THIS SEASON");
    // On the screen the name runs on, over the season's heading, which was drawn before it.
    std::strcpy(pitcher_qualities[1].player_name, std::string(65, 'N').c_str());
    const screen_image s = drawn(display_pitcher, 3, 1);
    EXPECT_EQ(pc::script::text(s, 10, 1, 40), std::string(40, 'N'));
    EXPECT_EQ(pc::script::text(s, 50, 1, 11), std::string("Los Angeles"));
    EXPECT_EQ(pc::script::text(s, 61, 1, 14), std::string(14, 'N'));
    EXPECT_EQ(pc::script::text(s, 75, 1, 5), "EASON") << "what the name left of THIS SEASON";
}

TEST_F(PagesTest, ANameFillingAllEightyBytesEndsThere) {
    std::memset(pitcher_qualities[1].player_name, 'x', player_name_size);
    pitcher_qualities[1].unshown_126 = 0x4141;  // "AA" right behind the name
    std::memset(batter_qualities[1].player_name, 'y', player_name_size);
    batter_qualities[1].unshown_246 = 0x4242;
    const std::vector<std::string> p = lines_of(printed_by(print_pitcher, 1));
    EXPECT_EQ(p[2], "Pitcher: " + std::string(80, 'x') + "    THIS SEASON");
    const std::vector<std::string> b = lines_of(printed_by(print_batter, 1));
    EXPECT_EQ(b[13], "Batter: " + std::string(80, 'y') + "    LAST SEASON");
    // 70 cells to the end of row 1, the last 10 on row 2, of which the page's own texts
    // overwrite all but column 0.
    screen_image s = drawn(display_pitcher, 0, 1);
    EXPECT_EQ(pc::script::text(s, 10, 1, 40), std::string(40, 'x'));
    EXPECT_EQ(pc::script::ch(s, 0, 2), 'x');
    EXPECT_EQ(pc::script::text(s, 1, 2, 8), "Record: ");
    EXPECT_EQ(pc::script::ch(s, 0, 3), 7) << "nothing behind the 80 bytes is shown";
    s = drawn(display_batter, 0, 1);
    EXPECT_EQ(pc::script::text(s, 9, 9, 41), std::string(41, 'y'));
    EXPECT_EQ(pc::script::ch(s, 0, 10), 'y');
    EXPECT_EQ(pc::script::ch(s, 71, 9), 'y');
    EXPECT_EQ(pc::script::text(s, 1, 10, 5), "Avg: ");
}

// ---- Batter page ----------------------------------------------------------------------------------

TEST_F(PagesTest, BatterPageCellByCell) {
    clemente();
    const screen_image s = drawn(display_batter, 3, 5);
    picture p;
    p.put(69, 1, "THIS SEASON", 10).put(1, 1, "Batter: ", 15).put(9, 1, "Roberto Clemente", 11).put(50, 1, "Los Angeles", 2);
    p.put(1, 2, "Avg: ", 15).put(6, 2, ".313", 11).put(12, 2, "Slugging: ", 15).put(22, 2, ".500", 11);
    p.put(28, 2, "G: ", 15).put(31, 2, "152", 11);
    p.put(1, 3, "AB: ", 15).put(5, 3, "585", 11).put(9, 3, "H: ", 15).put(12, 3, "209", 11);
    p.put(16, 3, "2B: ", 15).put(20, 3, "36", 11).put(23, 3, "3B: ", 15).put(27, 3, "7", 11);
    p.put(30, 3, "HR: ", 15).put(34, 3, "29", 11);
    p.put(1, 4, "SB: ", 15).put(5, 4, "9", 11).put(8, 4, "out of ", 11).put(15, 4, "13", 11);
    p.put(18, 4, "R: ", 15).put(21, 4, "105", 11).put(24, 4, "RBI: ", 15).put(29, 4, "110", 11);
    p.put(33, 4, "BB: ", 15).put(37, 4, "40", 11).put(40, 4, "SO: ", 15).put(44, 4, "103", 11);
    p.put(1, 5, "SH: ", 15).put(5, 5, "2", 11).put(10, 5, "SF: ", 15).put(14, 5, "5", 11);
    p.put(19, 5, "HBP: ", 15).put(24, 5, "4", 11).put(29, 5, "E: ", 15).put(32, 5, "55", 11);
    p.put(50, 2, "Pos:  G:  E:   Pos:  G:  E:", 15);
    p.put(51, 3, " C", 11).put(56, 3, "10", 9).put(60, 3, "3", 12);
    p.put(51, 4, "1B", 11).put(56, 4, "20", 9).put(60, 4, "4", 12);
    p.put(51, 5, "2B", 11).put(56, 5, "30", 9).put(60, 5, "5", 12);
    p.put(51, 6, "3B", 11).put(56, 6, "40", 9).put(60, 6, "6", 12);
    p.put(51, 7, "SS", 11).put(56, 7, "50", 9).put(60, 7, "7", 12);
    p.put(65, 3, "LF", 11).put(71, 3, "60", 9).put(75, 3, "8", 12);
    p.put(65, 4, "CF", 11).put(71, 4, "70", 9).put(75, 4, "9", 12);
    p.put(65, 5, "RF", 11).put(71, 5, "80", 9).put(75, 5, "10", 12);
    p.put(65, 6, "DH", 11).put(71, 6, "90", 9);
    p.put(1, 6, "Good: ", 15).put(1, 7, "Very good: ", 15);
    p.put(7, 6, "catcher third ", 11).put(12, 7, "first right", 11);

    p.put(69, 9, "LAST SEASON", 12).put(1, 9, "Batter: ", 15).put(9, 9, "Roberto Clemente", 9).put(50, 9, "Los Angeles", 2);
    p.put(1, 10, "Avg: ", 15).put(6, 10, ".250", 9).put(12, 10, "Slugging: ", 15).put(22, 10, ".375", 9);
    p.put(28, 10, "G: ", 15).put(31, 10, "140", 9);
    p.put(1, 11, "AB: ", 15).put(5, 11, "500", 9).put(9, 11, "H: ", 15).put(12, 11, "125", 9);
    p.put(16, 11, "2B: ", 15).put(20, 11, "20", 9).put(23, 11, "3B: ", 15).put(27, 11, "3", 9);
    p.put(30, 11, "HR: ", 15).put(34, 11, "12", 9);
    p.put(1, 12, "SB: ", 15).put(5, 12, "1", 9).put(8, 12, "out of ", 9).put(15, 12, "1", 9);
    p.put(18, 12, "R: ", 15).put(21, 12, "60", 9).put(24, 12, "RBI: ", 15).put(29, 12, "70", 9);
    p.put(33, 12, "BB: ", 15).put(37, 12, "30", 9).put(40, 12, "SO: ", 15).put(44, 12, "90", 9);
    p.put(1, 13, "SH: ", 15).put(5, 13, "0", 9).put(10, 13, "SF: ", 15).put(14, 13, "3", 9);
    p.put(19, 13, "HBP: ", 15).put(24, 13, "1", 9).put(29, 13, "E: ", 15).put(32, 13, "6", 9);
    p.put(50, 10, "Pos:  G:  E:   Pos:  G:  E:", 15);
    const char* left[] = {" C", "1B", "2B", "3B", "SS"};
    const char* right[] = {"LF", "CF", "RF", "DH"};
    for (int i = 0; i < 5; ++i) p.put(51, 11 + i, left[i], 11).put(56, 11 + i, "0", 9).put(60, 11 + i, "0", 12);
    for (int i = 0; i < 4; ++i) p.put(65, 11 + i, right[i], 11).put(71, 11 + i, i == 2 ? "140" : "0", 9);
    for (int i = 0; i < 3; ++i) p.put(75, 11 + i, i == 2 ? "4" : "0", 12);
    EXPECT_TRUE(same_cells(s, p));
}

TEST_F(PagesTest, BatterBlockByteForByte) {
    clemente();
    const std::string expected = "\n\n" + dashes +
                                 "\nBatter: Roberto Clemente                  THIS SEASON"
                                 "\nAvg: .313  Slugging: .500  G: 152              Pos:  G:  E:   Pos:  G:  E:"
                                 "\nAB: 585  H: 209  2B: 36  3B:  7  HR: 29         C   10   3    LF   60   8"
                                 "\nSB:  9 out of 13  R: 105  RBI: 110  BB:  40    1B   20   4    CF   70   9"
                                 "\nSO: 103  SH:   2  SF:   5  HBP:  4  E: 55      2B   30   5    RF   80  10"
                                 "\n" + spaces47 + "3B   40   6    DH   90"
                                 "\n" + spaces47 + "SS   50   7"
                                 "\nGood: catcher third "
                                 "\nVery Good: first right"
                                 "\n"
                                 "\nBatter: Roberto Clemente                  LAST SEASON"
                                 "\nAvg: .250  Slugging: .375  G: 140              Pos:  G:  E:   Pos:  G:  E:"
                                 "\nAB: 500  H: 125  2B: 20  3B:  3  HR: 12         C    0   0    LF    0   0"
                                 "\nSB:  1 out of  1  R:  60  RBI:  70  BB:  30    1B    0   0    CF    0   0"
                                 "\nSO:  90  SH:   0  SF:   3  HBP:  1  E:  6      2B    0   0    RF  140   4"
                                 "\n" + spaces47 + "3B    0   0    DH    0"
                                 "\n" + spaces47 + "SS    0   0"
                                 "\n" + dashes;
    EXPECT_EQ(printed_by(print_batter, 5), expected);
}

TEST_F(PagesTest, AveragesInThousandthsOnPaperAndOnTheScreen) {
    const struct {
        float value;
        const char* paper;
        const char* screen;
    } cases[] = {
        {0.2745F, ".275", ".275"}, {0.2744F, ".274", ".274"}, {0.05F, ".050", ".050"}, {0.0F, ".000", ".000"},
        {1.0F, ".1000", "1.000"},  {1.25F, ".1250", "1.000"}, {0.9996F, ".1000", "1.000"}, {0.3F, ".300", ".300"},
    };
    for (const auto& c : cases) {
        batter[1].average = c.value;
        batter[1].slugging = c.value;
        const std::vector<std::string> lines = lines_of(printed_by(print_batter, 1));
        EXPECT_EQ(lines[4], std::string("Avg: ") + c.paper + "  Slugging: " + c.paper +
                                "  G:  0              Pos:  G:  E:   Pos:  G:  E:")
            << c.value;
        const screen_image s = drawn(display_batter, 0, 1);
        const std::string shown(c.screen);
        EXPECT_EQ(pc::script::text(s, 6, 2, static_cast<int>(shown.size())), shown) << c.value;
        EXPECT_EQ(pc::script::text(s, 22, 2, static_cast<int>(shown.size())), shown) << c.value;
    }
}

TEST_F(PagesTest, GradeListsOnTheScreenAndOnPaper) {
    const struct {
        std::vector<int> grades;  // pitcher, catcher, first, ..., right
        const char* good;
        const char* very_good;
    } cases[] = {
        {{0, 1, 2, 0, 1, 0, 0, 0, 0}, "catcher third ", "first "},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, "", ""},
        {{-1, -2, -32768, 0, 0, 0, 0, 0, 0}, "", ""},
        {{3, 2, 32767, 0, 0, 0, 0, 0, 1}, "right", "pitcher catcher first "},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, "pitcher catcher first second third short left center right", ""},
        {{2, 2, 2, 2, 2, 2, 2, 2, 2}, "", "pitcher catcher first second third short left center right"},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 9; ++i) batter_qualities[2].fielding_grade[i] = static_cast<std::int16_t>(c.grades[i]);
        const std::vector<std::string> lines = lines_of(printed_by(print_batter, 2));
        EXPECT_EQ(lines[10], std::string("Good: ") + c.good);
        EXPECT_EQ(lines[11], std::string("Very Good: ") + c.very_good);
        const screen_image s = drawn(display_batter, 0, 2);
        const std::string good(c.good);
        const std::string very_good(c.very_good);
        EXPECT_EQ(pc::script::text(s, 1, 6, 6), "Good: ");
        EXPECT_EQ(pc::script::text(s, 7, 6, static_cast<int>(good.size())), good);
        EXPECT_EQ(pc::script::text(s, 12, 7, static_cast<int>(very_good.size())), very_good);
        for (int col = 7; col < 7 + static_cast<int>(good.size()); ++col) EXPECT_EQ(pc::script::attr(s, col, 6), 11);
        if (good.empty()) {
            EXPECT_EQ(pc::script::ch(s, 7, 6), 7);
        }
        if (very_good.empty()) {
            EXPECT_EQ(pc::script::ch(s, 12, 7), 7);
        }
    }
    // A long list is drawn over the fielding table's cells on its row.
    const screen_image s = drawn(display_batter, 0, 2);
    EXPECT_EQ(pc::script::text(s, 50, 7, 8), "rt left ");
    EXPECT_EQ(pc::script::attr(s, 51, 7), 11);
}

TEST_F(PagesTest, ErrorTotalCountsPositionsZeroAndOne) {
    batter[3].errors_at[0] = 4;
    batter[3].errors_at[1] = 5;
    old_batter[3].errors_at[0] = 1;
    const screen_image s = drawn(display_batter, 0, 3);
    EXPECT_EQ(pc::script::text(s, 32, 5, 2), std::string("9") + '\7');
    EXPECT_EQ(pc::script::text(s, 32, 13, 2), std::string("1") + '\7');
    for (int row = 3; row <= 7; ++row) EXPECT_EQ(pc::script::ch(s, 60, row), '0') << row;
    const std::vector<std::string> lines = lines_of(printed_by(print_batter, 3));
    EXPECT_EQ(lines[7], "SO:   0  SH:   0  SF:   0  HBP:  0  E:  9      2B    0   0    RF    0   0");
    EXPECT_EQ(lines[17], "SO:   0  SH:   0  SF:   0  HBP:  0  E:  1      2B    0   0    RF    0   0");
}

// ---- Damaged figures ------------------------------------------------------------------------------

TEST_F(PagesTest, PrintedFiguresOfDamagedRealsAreDefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        const char* innings;
        const char* thousandths;
    } cases[] = {
        {nan, "-.-", ".---"},
        {inf, "65535.0", ".10000000"},
        {-inf, "-65535.0", "-.10000000"},
        {3.0e38F, "65535.0", ".10000000"},
        {2147484.0F, "65535.0", ".10000000"},
        {-6.6667F, "-6.2", "-.6667"},
        {-0.25F, "-0.0", "-.250"},
        {12.5F, "12.1", ".12500"},
        {65535.9F, "65535.2", ".10000000"},
        {65536.0F, "65535.0", ".10000000"},
    };
    for (const auto& c : cases) {
        char text[32];
        innings_text(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.innings) << c.value;
        thousandths_text(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.thousandths) << c.value;
    }
    char tiny[4];
    thousandths_text(1.25F, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, ".12") << "cut to the buffer";
}

TEST_F(PagesTest, DamagedPlayersShowAndPrintWithoutFault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    pstat& p = pitcher[1];
    p.era = nan, p.ratio = inf, p.innings = -inf, p.wins = -1, p.losses = -32768;
    old_pitcher[1].era = -2.5F;
    old_pitcher[1].ratio = 3.0e38F;
    old_pitcher[1].innings = nan;
    bstat& b = batter[1];
    b.average = nan, b.slugging = -inf, b.stolen_bases = 32767, b.caught_stealing = 32767;
    for (int i = 0; i < 10; ++i) b.errors_at[i] = 32767;
    old_batter[1].average = 3.0e38F;
    old_batter[1].slugging = -0.25F;

    screen_image s = drawn(display_pitcher, 0, 1);
    EXPECT_EQ(pc::script::text(s, 9, 2, 5), "655- ") << "a count shows as its 16 bits, 65535, under the dash";
    EXPECT_EQ(pc::script::text(s, 26, 2, 4), "-.--");
    EXPECT_EQ(pc::script::text(s, 42, 2, 6), "10000.");
    EXPECT_EQ(pc::script::text(s, 5, 4, 3), "-65");
    EXPECT_EQ(pc::script::text(s, 26, 12, 5), "-2.50");
    EXPECT_EQ(pc::script::text(s, 5, 14, 3), "-.-");
    std::vector<std::string> lines = lines_of(printed_by(print_pitcher, 1));
    EXPECT_EQ(lines[3], "Record: -1 - -32768 with a nan ERA, and a inf ratio.");
    EXPECT_EQ(lines[5], "IP: -65535.0  ER:  0  R:  0  H:  0");
    EXPECT_EQ(lines[11], "Record:  0 -  0 with a -2.50 ERA, and a 300000000549775575777803994281145270272.00 ratio.")
        << "printf writes every digit of a huge float; nothing converts it to an integer";
    EXPECT_EQ(lines[13], "IP: -.-    ER:  0  R:  0  H:  0");

    s = drawn(display_batter, 0, 1);
    EXPECT_EQ(pc::script::text(s, 6, 2, 4), ".---");
    EXPECT_EQ(pc::script::text(s, 22, 2, 6), "-1.000");
    EXPECT_EQ(pc::script::text(s, 15, 4, 3), "655") << "attempts 65534 = 2 x 32767, under R:";
    EXPECT_EQ(pc::script::text(s, 6, 10, 5), "1.000");
    EXPECT_EQ(pc::script::text(s, 22, 10, 5), "-.250");
    lines = lines_of(printed_by(print_batter, 1));
    EXPECT_EQ(lines[4], "Avg: .---  Slugging: -.10000000  G:  0              Pos:  G:  E:   Pos:  G:  E:");
    EXPECT_EQ(lines[6].substr(0, 22), "SB: 32767 out of 65534");
    EXPECT_EQ(lines[7].substr(0, 45), "SO:   0  SH:   0  SF:   0  HBP:  0  E: 327670");
    EXPECT_EQ(lines[14], "Avg: .10000000  Slugging: -.250  G:  0              Pos:  G:  E:   Pos:  G:  E:");
}

TEST_F(PagesTest, SlotsAndTeamsOutOfRangeDrawAndPrintNothing) {
    for (int slot : {0, -1, 11, 15, 1000}) {
        const screen_image s = drawn(display_pitcher, 0, slot);
        EXPECT_EQ(pc::script::row_text(s, 1), std::string(80, '\7')) << slot;
        EXPECT_EQ(printed_by(print_pitcher, slot), "") << slot;
    }
    for (int slot : {0, 15, -3}) {
        EXPECT_EQ(pc::script::row_text(drawn(display_batter, 0, slot), 1), std::string(80, '\7')) << slot;
        EXPECT_EQ(printed_by(print_batter, slot), "") << slot;
    }
    EXPECT_EQ(pc::script::row_text(drawn(display_batter, 14, 1), 1), std::string(80, '\7'));
    EXPECT_EQ(pc::script::row_text(drawn(display_pitcher, -1, 1), 1), std::string(80, '\7'));
    print_team_roster(14, 0);
    EXPECT_EQ(pc::script::printed(), "");
}

// ---- Team roster printout -------------------------------------------------------------------------

class RosterPrintTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        for (int k = 1; k <= 14; ++k) std::strcpy(batter_qualities[k].player_name, ("Batter " + std::to_string(k)).c_str());
        for (int k = 1; k <= 10; ++k) std::strcpy(pitcher_qualities[k].player_name, ("Pitcher " + std::to_string(k)).c_str());
    }
};

TEST_F(RosterPrintTest, LinesFallOnTheirPages) {
    print_team_roster(3, 1);
    const std::string out = pc::script::printed();
    EXPECT_EQ(out.rfind("TEAM ROSTER: Pittsburgh\n\n" + dashes + "\nBatter: Batter 1 ", 0), 0U) << "no line feed before the title";
    EXPECT_EQ(occurrences(out, "\n"), 490);
    EXPECT_EQ(out.substr(out.size() - 74), "\n" + dashes) << "nothing after the last block";

    const std::vector<std::string> lines = lines_of(out);
    ASSERT_EQ(lines.size(), 491U);
    // Pages of 66 lines: batters 1-3, 4-6, 7-9, 10-12; then 62 for batters 13-14; then 66, 66 and
    // 32 for pitchers 1-4, 5-8, 9-10. Each block starts one line into its page group.
    for (int k = 1; k <= 14; ++k) {
        const int start = 20 * (k - 1) + 6 * ((k - 1) / 3);
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 2)], dashes) << "batter " << k;
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 3)].rfind("Batter: Batter " + std::to_string(k) + " ", 0), 0U)
            << "batter " << k;
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 20)], dashes) << "batter " << k;
        if (k % 3 == 1) {
            EXPECT_EQ(start % 66, 0) << "batter " << k << " opens a page";
        }
    }
    for (int k = 1; k <= 10; ++k) {
        const int start = 326 + 16 * (k - 1) + 2 * ((k - 1) / 4);
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 1)], dashes) << "pitcher " << k;
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 2)].rfind("Pitcher: Pitcher " + std::to_string(k) + " ", 0), 0U)
            << "pitcher " << k;
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 16)], dashes) << "pitcher " << k;
    }
    EXPECT_EQ(326, 4 * 66 + 62);
    EXPECT_EQ(326 + 2 * 66 + 32, 490);
    // Between batter 14 and pitcher 1: 22 line feeds, a space after each of the first four fives.
    const std::size_t after_batters = out.find("\n" + dashes + "\n\n\n\n\n \n");
    ASSERT_NE(after_batters, std::string::npos);
    EXPECT_EQ(out.substr(after_batters + 74, 30),
              "\n\n\n\n\n \n\n\n\n\n \n\n\n\n\n \n\n\n\n\n \n\n\n" + dashes.substr(0, 3));
}

TEST_F(RosterPrintTest, TheSecondPrintoutStartsOnTheFirstOnesLastLine) {
    print_team_roster(3, 0);
    const std::string first = pc::script::printed();
    print_team_roster(3, 0);
    const std::string both = pc::script::printed();
    EXPECT_EQ(both.size(), 2 * first.size());
    EXPECT_EQ(both.substr(first.size()), first);
    EXPECT_NE(both.find(dashes + "TEAM ROSTER: Los Angeles\n"), std::string::npos);
    EXPECT_EQ(first.rfind("TEAM ROSTER: Los Angeles\n", 0), 0U);
}

TEST_F(RosterPrintTest, SlotsOfPlayersNotFoundPrintWhatTheyHold) {
    batter_qualities[7].player_name[0] = '\0';
    batter[7] = bstat{};
    print_team_roster(3, 0);
    const std::vector<std::string> lines = lines_of(pc::script::printed());
    const int start = 20 * 6 + 6 * 2;
    EXPECT_EQ(lines[static_cast<std::size_t>(start + 3)], "Batter: " + std::string(34, ' ') + "THIS SEASON");
    EXPECT_EQ(lines[static_cast<std::size_t>(start + 4)],
              "Avg: .000  Slugging: .000  G:  0              Pos:  G:  E:   Pos:  G:  E:");
}

TEST_F(RosterPrintTest, AnUnavailablePrinterLosesThePrintoutButNothingElse) {
    pc::script::fail_printer(true);
    print_team_roster(3, 0);
    print_team_roster(3, 0);
    EXPECT_EQ(pc::script::printed(), "");
    EXPECT_EQ(occurrences(pc::script::output(), "\n"), 1) << "one line says the printer cannot be used";
    pc::script::fail_printer(false);
}

}  // namespace
