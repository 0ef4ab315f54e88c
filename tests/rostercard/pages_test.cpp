// The batter and pitcher pages by their cells, their printed blocks and the team roster
// printout byte for byte, and what damaged figures turn into on both.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "rostercard/pages.h"
#include "screen/figures.h"
#include "screen/screen.h"
#include "tests/rostercard/fixture.h"
#include "tests/support/screen_picture.h"

namespace {

using namespace rostercard_test;
using pc::script::screen_image;
using test_support::picture;
using test_support::shows;

// The rule that opens and closes each printed block. With the line feed before it, it takes 74
// bytes, a number the roster tests count with.
const std::string dashes(73, '-');
// The indent of the two printed lines that hold nothing but the fielding table, for third base and
// for shortstop.
const std::string spaces47(47, ' ');

// The pages of a slot that holds nothing but zeros, of a team without a name; the tests of one
// field write theirs over them.
const picture empty_pitcher_page{
    .text = {
       //0         1         2         3         4         5         6         7
       //01234567890123456789012345678901234567890123456789012345678901234567890123456789
        "",
        " Pitcher:                                                            THIS SEASON",
        " Record: 0  - 0  , with a 0.00 ERA, and a 0.00  ratio.",
        " Starts: 0  Games: 0   Saves: 0    CG: 0  Sho: 0",
        " IP: 0.0    ER: 0   R: 0   H: 0",
        " SO:  0     BB: 0",
        " HB: 0    WP: 0     HR: 0",
        " Good pitches:",
        "",
        "",
        "",
        " Pitcher:                                                            LAST SEASON",
        " Record: 0  - 0  , with a 0.00 ERA, and a 0.00  ratio.",
        " Starts: 0  Games: 0   Saves: 0    CG: 0  Sho: 0",
        " IP: 0.0    ER: 0   R: 0   H: 0",
        " SO:  0     BB: 0",
        " HB: 0    WP: 0     HR: 0",
    },
    .colours = {
        "",
        " WWWWWWWWW                                                           GGGGGGGGGGG",
        " WWWWWWWWC  CCC  CCCCCCCCCCCCC CCCCCCCCCCCCCCC  CCCCCC",
        " WWWWWWWWC  WWWWWWWC   WWWWWWWC    WWWWC  WWWWWC",
        " WWWWCCC    WWWWC   WWWC   WWWC",
        " WWWW C     WWWWC",
        " WWWWC    WWWWC     WWWWC",
        " WWWWWWWWWWWWWW",
        "",
        "",
        "",
        " WWWWWWWWW                                                           RRRRRRRRRRR",
        " WWWWWWWWB  BBB  BBBBBBBBBBBBB BBBBBBBBBBBBBBB  BBBBBB",
        " WWWWWWWWB  WWWWWWWB   WWWWWWWB    WWWWB  WWWWWB",
        " WWWWBBB    WWWWB   WWWB   WWWB",
        " WWWW B     WWWWB",
        " WWWWB    WWWWB     WWWWB",
    }};

// Grades belong to the upper half only, so rows 14 and 15 of the lower half hold just the fielding
// table. The DH has games but no errors column. A test copies this page and puts its own few texts
// over it, so an unexpected change in another cell fails as well.
const picture empty_batter_page{
    .text = {
       //0         1         2         3         4         5         6         7
       //01234567890123456789012345678901234567890123456789012345678901234567890123456789
        "",
        " Batter:                                                             THIS SEASON",
        " Avg: .000  Slugging: .000  G: 0                  Pos:  G:  E:   Pos:  G:  E:",
        " AB: 0   H: 0   2B: 0  3B: 0  HR: 0                 C   0   0    LF    0   0",
        " SB: 0  out of 0  R: 0  RBI: 0   BB: 0  SO: 0      1B   0   0    CF    0   0",
        " SH: 0    SF: 0    HBP: 0    E: 0                  2B   0   0    RF    0   0",
        " Good:                                             3B   0   0    DH    0",
        " Very good:                                        SS   0   0",
        "",
        " Batter:                                                             LAST SEASON",
        " Avg: .000  Slugging: .000  G: 0                  Pos:  G:  E:   Pos:  G:  E:",
        " AB: 0   H: 0   2B: 0  3B: 0  HR: 0                 C   0   0    LF    0   0",
        " SB: 0  out of 0  R: 0  RBI: 0   BB: 0  SO: 0      1B   0   0    CF    0   0",
        " SH: 0    SF: 0    HBP: 0    E: 0                  2B   0   0    RF    0   0",
        "                                                   3B   0   0    DH    0",
        "                                                   SS   0   0",
    },
    .colours = {
        "",
        " WWWWWWWW                                                            GGGGGGGGGGG",
        " WWWWWCCCC  WWWWWWWWWWCCCC  WWWC                  WWWWWWWWWWWWWWWWWWWWWWWWWWW",
        " WWWWC   WWWC   WWWWC  WWWWC  WWWWC                CC   B   R    CC    B   R",
        " WWWWC  CCCCCCCC  WWWC  WWWWWC   WWWWC  WWWWC      CC   B   R    CC    B   R",
        " WWWWC    WWWWC    WWWWWC    WWWC                  CC   B   R    CC    B   R",
        " WWWWWW                                            CC   B   R    CC    B",
        " WWWWWWWWWWW                                       CC   B   R",
        "",
        " WWWWWWWW                                                            RRRRRRRRRRR",
        " WWWWWBBBB  WWWWWWWWWWBBBB  WWWB                  WWWWWWWWWWWWWWWWWWWWWWWWWWW",
        " WWWWB   WWWB   WWWWB  WWWWB  WWWWB                CC   B   R    CC    B   R",
        " WWWWB  BBBBBBBB  WWWB  WWWWWB   WWWWB  WWWWB      CC   B   R    CC    B   R",
        " WWWWB    WWWWB    WWWWWB    WWWB                  CC   B   R    CC    B   R",
        "                                                   CC   B   R    CC    B",
        "                                                   CC   B   R",
    }};

// The tests here write straight into the program's global player and team tables and then call the
// drawing and printing functions, so no save file is read. A slot a test leaves alone holds zeros.
class PagesTest : public RostercardTest {
protected:
    void SetUp() override {
        // The base fixture zeroes the program's globals, so it has to run before the team names
        // are set, or they would be wiped.
        RostercardTest::SetUp();
        init_screen();
        // Team 3 has a different name in each league, which shows from which league's table a page
        // took it. The other teams stay without a name, so pages drawn for team 0 have an empty
        // heading.
        std::strcpy(al_teams[3].name, "Los Angeles");
        std::strcpy(nl_teams[3].name, "Pittsburgh");
    }

    // Pitcher slot 2: a full season with every pitch, and a season before it.
    void koufax() {
        pqual& q = pitcher_qualities[2];
        std::strcpy(q.player_name, "Sandy Koufax");
        // All five pitches are set, which gives the longest list the page can show.
        q.fastball = q.curveball = q.slider = q.trick = q.changeup = 1;
        pstat& p = pitcher[2];
        p.wins = 25, p.losses = 5, p.era = 1.88F, p.ratio = 0.93F;
        p.starts = 41, p.games = 43, p.saves = 0, p.complete_games = 27, p.shutouts = 11;
        p.innings = 311.0F, p.earned_runs = 65, p.runs = 74, p.hits = 214;
        p.strikeouts = 306, p.walks = 58, p.hit_batsmen = 3, p.wild_pitches = 7, p.home_runs = 13;
        pstat& o = old_pitcher[2];
        o.wins = 19, o.losses = 17, o.era = 2.04F, o.ratio = 1.25F;
        o.starts = 40, o.games = 41, o.saves = 2, o.complete_games = 20, o.shutouts = 8;
        // 223.6667 innings are 223 and two outs, shown as 223.2, whereas the 311.0 above has no
        // outs to show.
        o.innings = 223.6667F, o.earned_runs = 60, o.runs = 70, o.hits = 200;
        o.strikeouts = 223, o.walks = 50, o.hit_batsmen = 1, o.wild_pitches = 12, o.home_runs = 10;
    }

    // Batter slot 5: games and errors at every position, grades 1, 2, 3, 0 and -1.
    void clemente() {
        bqual& q = batter_qualities[5];
        std::strcpy(q.player_name, "Roberto Clemente");
        // Grades are indexed from 0 for the pitcher, so the catcher is 1. The games and errors
        // below have the catcher at 2, one higher for the same position.
        q.fielding_grade[1] = 1;   // catcher: good
        q.fielding_grade[2] = 2;   // first: very good
        q.fielding_grade[4] = 1;   // third: good
        q.fielding_grade[5] = -1;  // short: neither
        q.fielding_grade[8] = 3;   // right: very good
        bstat& b = batter[5];
        // 0.3125 lies exactly between two thousandths and must come out as .313.
        b.average = 0.3125F, b.slugging = 0.5F, b.games = 152;
        b.at_bats = 585, b.hits = 209, b.doubles = 36, b.triples = 7, b.home_runs = 29;
        // The page shows attempts, not times caught: 9 stolen and 4 caught read "9 out of 13".
        b.stolen_bases = 9, b.caught_stealing = 4, b.runs = 105, b.rbi = 110, b.walks = 40, b.strikeouts = 103;
        b.sacrifice_hits = 2, b.sacrifice_flies = 5, b.hit_by_pitch = 4;
        // Each shown position gets a figure of its own, from 10 for the catcher at index 2 to 90
        // for the DH at index 10, so two positions mixed up would be noticed.
        for (int i = 2; i <= 10; ++i) b.games_at[i] = static_cast<std::int16_t>(10 * (i - 1));
        b.games_at[0] = 500, b.games_at[1] = 600;  // never shown
        // The catcher's errors are 3 and right field's are 10. The total of 1 to 10 is 55, which
        // includes the 1 and 2 at indexes 0 and 1 that the table has no row for.
        for (int i = 0; i < 10; ++i) b.errors_at[i] = static_cast<std::int16_t>(i + 1);  // total 55
        bstat& o = old_batter[5];
        o.average = 0.25F, o.slugging = 0.375F, o.games = 140;
        o.at_bats = 500, o.hits = 125, o.doubles = 20, o.triples = 3, o.home_runs = 12;
        o.stolen_bases = 1, o.caught_stealing = 0, o.runs = 60, o.rbi = 70, o.walks = 30, o.strikeouts = 90;
        o.sacrifice_hits = 0, o.sacrifice_flies = 3, o.hit_by_pitch = 1;
        // Three digits where the column has room for two: on the screen the 140 reaches into the
        // cells before the errors.
        o.games_at[9] = 140;
        // The 2 at index 1 shows up only in the total of 6, while the 4 at index 9 also stands in
        // right field's row.
        o.errors_at[1] = 2, o.errors_at[9] = 4;  // total 6, none at a shown position but RF
    }

    static screen_image drawn(void (*draw)(int, int), int team, int slot) {
        // Several tests draw one case after another and compare the whole screen, so each drawing
        // starts from cl_top and not from the page of the case before.
        cl_top();
        draw(team, slot);
        return pc::script::now();
    }
    static std::string printed_by(void (*print)(int), int slot) {
        // The printed text piles up over the whole test. Remembering its length and cutting there
        // leaves just what this call added, and an empty result means that it printed nothing.
        const std::size_t before = pc::script::printed().size();
        print(slot);
        return pc::script::printed().substr(before);
    }
    // The printed lines of a block ("\n" splits; the block's first byte is a line feed).
    static std::vector<std::string> lines_of(const std::string& text) {
        // Starting with one empty line makes n line feeds give n + 1 entries. A pitcher's block
        // begins with one line feed, so its dashes are entry 1 and its name entry 2. A batter's
        // begins with two, which puts them at 2 and 3.
        std::vector<std::string> lines(1);
        for (char c : text) {
            if (c == '\n') lines.emplace_back();
            else lines.back() += c;
        }
        return lines;
    }
};

// ---- Pitcher page ---------------------------------------------------------------------------------

// The ERA and ratio leave a cleared cell before their words, the losses one before the comma.
const picture koufax_page{
    .text = {
       //0         1         2         3         4         5         6         7
       //01234567890123456789012345678901234567890123456789012345678901234567890123456789
        "",
        " Pitcher: Sandy Koufax                            Los Angeles        THIS SEASON",
        " Record: 25 - 5  , with a 1.88 ERA, and a 0.93  ratio.",
        " Starts: 41 Games: 43  Saves: 0    CG: 27 Sho: 11",
        " IP: 311.0  ER: 65  R: 74  H: 214",
        " SO:  306   BB: 58",
        " HB: 3    WP: 7     HR: 13",
        " Good pitches: fastball curveball slider changeup trick",
        "",
        "",
        "",
        " Pitcher: Sandy Koufax                            Los Angeles        LAST SEASON",
        " Record: 19 - 17 , with a 2.04 ERA, and a 1.25  ratio.",
        " Starts: 40 Games: 41  Saves: 2    CG: 20 Sho: 8",
        " IP: 223.2  ER: 60  R: 70  H: 200",
        " SO:  223   BB: 50",
        " HB: 1    WP: 12    HR: 10",
    },
    .colours = {
        "",
        " WWWWWWWWWBBBBBBBBBBBB                            ggggggggggg        GGGGGGGGGGG",
        " WWWWWWWWCC CCC  CCCCCCCCCCCCC CCCCCCCCCCCCCCC  CCCCCC",
        " WWWWWWWWCC WWWWWWWCC  WWWWWWWC    WWWWCC WWWWWCC",
        " WWWWCCCCC  WWWWCC  WWWCC  WWWCCC",
        " WWWW CCC   WWWWCC",
        " WWWWC    WWWWC     WWWWCC",
        " WWWWWWWWWWWWWWCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
        "",
        "",
        "",
        " WWWWWWWWWBBBBBBBBBBBB                            ggggggggggg        RRRRRRRRRRR",
        " WWWWWWWWBB BBBB BBBBBBBBBBBBB BBBBBBBBBBBBBBB  BBBBBB",
        " WWWWWWWWBB WWWWWWWBB  WWWWWWWB    WWWWBB WWWWWB",
        " WWWWBBBBB  WWWWBB  WWWBB  WWWBBB",
        " WWWW BBB   WWWWBB",
        " WWWWB    WWWWBB    WWWWBB",
    }};

TEST_F(PagesTest, PitcherPageCellByCell) {
    koufax();
    // Team 3 and slot 2 are the ones filled above. The pitcher's name has the same colour in both
    // halves, while the figures and the season's heading change colour.
    EXPECT_TRUE(shows(drawn(display_pitcher, 3, 2), koufax_page));
}

TEST_F(PagesTest, PitcherPageTakesTheTeamNameOfTheLeagueShown) {
    koufax();
    // The same team number now has to be looked up in the NL table. Nothing else on the page may
    // change.
    show_al_nl = 1;
    picture pittsburgh = koufax_page;
    for (int row : {1, 11}) {
        // "Pittsburgh" has ten letters and "Los Angeles" eleven, so a space makes up the
        // difference. Replacing eleven cells by eleven keeps the season's heading in column 69.
        pittsburgh.text[static_cast<std::size_t>(row)].replace(50, 11, "Pittsburgh ");
        pittsburgh.colours[static_cast<std::size_t>(row)].replace(50, 11, "gggggggggg ");
    }
    EXPECT_TRUE(shows(drawn(display_pitcher, 3, 2), pittsburgh));
}

TEST_F(PagesTest, PitcherBlockByteForByte) {
    koufax();
    // Unlike the screen, the paper pads counts on the left, as in "25 -  5". The block has 16 line
    // feeds and ends on its dashes without another, and the roster test's line numbers rest on
    // that 16.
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
    // The digit after the point counts outs and is not a decimal: 6.6667 is six innings and two
    // outs, so 6.2, and 0.3333 is 0.1.
    const struct {
        float innings;
        const char* screen;
        const char* paper;  // the IP field of the printout, five characters wide
    } cases[] = {
        {6.6667F, "6.2", "6.2  "}, {6.3333F, "6.1", "6.1  "}, {7.0F, "7.0", "7.0  "},
        {0.3333F, "0.1", "0.1  "}, {99.6667F, "99.2", "99.2 "}, {0.0F, "0.0", "0.0  "},
    };
    for (const auto& c : cases) {
        // Only the innings of this slot are changed, so the rest of both the page and the block
        // must stay as they are for zeros.
        pitcher[1].innings = c.innings;
        picture expected = empty_pitcher_page;
        // Column 5 of row 4 is where the figure after "IP:" starts in the upper half. The lower
        // half keeps its 0.0.
        expected.put(5, 4, c.screen, 'C');
        EXPECT_TRUE(shows(drawn(display_pitcher, 0, 1), expected)) << c.innings;
        const std::vector<std::string> lines = lines_of(printed_by(print_pitcher, 1));
        EXPECT_EQ(lines[5], std::string("IP: ") + c.paper + "  ER:  0  R:  0  H:  0") << c.innings;
    }
}

TEST_F(PagesTest, PitchListsInTheirOrderWithTheSpaceAfterTrickOnlyOnTheScreen) {
    // Any value but 0 counts as having the pitch, even -7 or -32768. The list puts changeup before
    // trick, although the columns of this table have them the other way round.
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
        // Every case writes all five fields, so no pitch of the case before is left in the slot.
        q.fastball = static_cast<std::int16_t>(c.fastball);
        q.curveball = static_cast<std::int16_t>(c.curveball);
        q.slider = static_cast<std::int16_t>(c.slider);
        q.trick = static_cast<std::int16_t>(c.trick);
        q.changeup = static_cast<std::int16_t>(c.changeup);
        picture expected = empty_pitcher_page;
        expected.put(15, 7, c.screen, 'C');
        EXPECT_TRUE(shows(drawn(display_pitcher, 0, 4), expected)) << c.paper;
        const std::vector<std::string> lines = lines_of(printed_by(print_pitcher, 4));
        // The check comes first because entries 8 and 9 are read next, and a shorter block would
        // be read past its end. Sixteen line feeds make 17 entries.
        ASSERT_EQ(lines.size(), 17U);
        EXPECT_EQ(lines[8], std::string("Good Pitches: ") + c.paper);
        // The screen's list has a space after trick and the paper's has none. This entry shows
        // that the space has not slipped onto the blank line either.
        EXPECT_EQ(lines[9], "") << "nothing on the line after the pitches";
    }
}

TEST_F(PagesTest, LongNamesPushTheSeasonToTheRightInPrint) {
    // The paper pads a name to 30 characters and puts four spaces after it. With 40 characters
    // there is nothing to pad, and the heading moves ten columns to the right.
    std::strcpy(pitcher_qualities[1].player_name, "Bartholomew Montgomery Fitzgerald-Smythe");  // 40 characters
    std::strcpy(batter_qualities[1].player_name, "Exactly Thirty Characters Long");
    std::vector<std::string> p = lines_of(printed_by(print_pitcher, 1));
    EXPECT_EQ(p[2], "Pitcher: Bartholomew Montgomery Fitzgerald-Smythe    THIS SEASON");
    EXPECT_EQ(p[10], "Pitcher: Bartholomew Montgomery Fitzgerald-Smythe    LAST SEASON");
    std::vector<std::string> b = lines_of(printed_by(print_batter, 1));
    // Exactly 30 characters fill the field, so only the four spaces are left and the heading is
    // still in its usual column.
    EXPECT_EQ(b[3], "Batter: Exactly Thirty Characters Long    THIS SEASON");
    // On the screen the name runs on, over the season's heading, which was drawn before it, and
    // under the team's name, drawn after it; "EASON" is what it left of THIS SEASON.
    std::strcpy(pitcher_qualities[1].player_name, std::string(65, 'N').c_str());
    // 65 letters from column 10 reach column 74. The heading starts in column 69, so its first six
    // characters are covered and the five in columns 75 to 79 remain.
    picture expected = empty_pitcher_page;
    expected.text[1] = " Pitcher: NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNLos AngelesNNNNNNNNNNNNNNEASON";
    expected.colours[1] = " WWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBgggggggggggBBBBBBBBBBBBBBGGGGG";
    expected.text[11] = " Pitcher: NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNLos AngelesNNNNNNNNNNNNNNEASON";
    expected.colours[11] = " WWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBgggggggggggBBBBBBBBBBBBBBRRRRR";
    EXPECT_TRUE(shows(drawn(display_pitcher, 3, 1), expected));
}

TEST_F(PagesTest, ANameFillingAllEightyBytesEndsThere) {
    // The fill leaves no terminating zero in the field, so whatever reads the name has to stop at
    // the field's size by itself.
    std::memset(pitcher_qualities[1].player_name, 'x', player_name_size);
    pitcher_qualities[1].unshown_126 = 0x4141;  // "AA" right behind the name
    std::memset(batter_qualities[1].player_name, 'y', player_name_size);
    // These two bytes would print as "BB" if the batter's name were read beyond its field.
    batter_qualities[1].unshown_246 = 0x4242;
    const std::vector<std::string> p = lines_of(printed_by(print_pitcher, 1));
    EXPECT_EQ(p[2], "Pitcher: " + std::string(80, 'x') + "    THIS SEASON");
    const std::vector<std::string> b = lines_of(printed_by(print_batter, 1));
    // Entry 13 is the second name line of a batter's block, so last season's half is checked for
    // the same limit.
    EXPECT_EQ(b[13], "Batter: " + std::string(80, 'y') + "    LAST SEASON");
    // 70 cells to the end of row 1, the last 10 on row 2, of which the page's own texts
    // overwrite all but column 0; nothing behind the 80 bytes is shown. The same on both
    // seasons' halves, and on the batter's page from column 9.
    picture pitcher_page = empty_pitcher_page;
    // Column 10 plus 70 letters fills row 1 exactly. Ten letters go on to row 2, where the page's
    // texts start in column 1, so one x in column 0 is all that can be seen of them.
    pitcher_page.put(10, 1, std::string(70, 'x'), 'B').put(0, 2, "x", 'B');
    pitcher_page.put(10, 11, std::string(70, 'x'), 'B').put(0, 12, "x", 'B');
    EXPECT_TRUE(shows(drawn(display_pitcher, 0, 1), pitcher_page));
    picture batter_page = empty_batter_page;
    // A batter's name starts one column earlier, so 71 letters fit on the row. Its colour differs
    // between the halves, unlike the pitcher's, hence the C here and the B below.
    batter_page.put(9, 1, std::string(71, 'y'), 'C').put(0, 2, "y", 'C');
    batter_page.put(9, 9, std::string(71, 'y'), 'B').put(0, 10, "y", 'B');
    EXPECT_TRUE(shows(drawn(display_batter, 0, 1), batter_page));
}

// ---- Batter page ----------------------------------------------------------------------------------

// Last season's fielding table has zeros where this season's has figures; the 140 games in right
// field run into the errors' field.
const picture clemente_page{
    .text = {
       //0         1         2         3         4         5         6         7
       //01234567890123456789012345678901234567890123456789012345678901234567890123456789
        "",
        " Batter: Roberto Clemente                         Los Angeles        THIS SEASON",
        " Avg: .313  Slugging: .500  G: 152                Pos:  G:  E:   Pos:  G:  E:",
        " AB: 585 H: 209 2B: 36 3B: 7  HR: 29                C   10  3    LF    60  8",
        " SB: 9  out of 13 R: 105RBI: 110 BB: 40 SO: 103    1B   20  4    CF    70  9",
        " SH: 2    SF: 5    HBP: 4    E: 55                 2B   30  5    RF    80  10",
        " Good: catcher third                               3B   40  6    DH    90",
        " Very good: first right                            SS   50  7",
        "",
        " Batter: Roberto Clemente                         Los Angeles        LAST SEASON",
        " Avg: .250  Slugging: .375  G: 140                Pos:  G:  E:   Pos:  G:  E:",
        " AB: 500 H: 125 2B: 20 3B: 3  HR: 12                C   0   0    LF    0   0",
        " SB: 1  out of 1  R: 60 RBI: 70  BB: 30 SO: 90     1B   0   0    CF    0   0",
        " SH: 0    SF: 3    HBP: 1    E: 6                  2B   0   0    RF    140 4",
        "                                                   3B   0   0    DH    0",
        "                                                   SS   0   0",
    },
    .colours = {
        "",
        " WWWWWWWWCCCCCCCCCCCCCCCC                         ggggggggggg        GGGGGGGGGGG",
        " WWWWWCCCC  WWWWWWWWWWCCCC  WWWCCC                WWWWWWWWWWWWWWWWWWWWWWWWWWW",
        " WWWWCCC WWWCCC WWWWCC WWWWC  WWWWCC               CC   BB  R    CC    BB  R",
        " WWWWC  CCCCCCCCC WWWCCCWWWWWCCC WWWWCC WWWWCCC    CC   BB  R    CC    BB  R",
        " WWWWC    WWWWC    WWWWWC    WWWCC                 CC   BB  R    CC    BB  RR",
        " WWWWWWCCCCCCCCCCCCCC                              CC   BB  R    CC    BB",
        " WWWWWWWWWWWCCCCCCCCCCC                            CC   BB  R",
        "",
        " WWWWWWWWBBBBBBBBBBBBBBBB                         ggggggggggg        RRRRRRRRRRR",
        " WWWWWBBBB  WWWWWWWWWWBBBB  WWWBBB                WWWWWWWWWWWWWWWWWWWWWWWWWWW",
        " WWWWBBB WWWBBB WWWWBB WWWWB  WWWWBB               CC   B   R    CC    B   R",
        " WWWWB  BBBBBBBB  WWWBB WWWWWBB  WWWWBB WWWWBB     CC   B   R    CC    B   R",
        " WWWWB    WWWWB    WWWWWB    WWWB                  CC   B   R    CC    BBB R",
        "                                                   CC   B   R    CC    B",
        "                                                   CC   B   R",
    }};

TEST_F(PagesTest, BatterPageCellByCell) {
    clemente();
    // The team and the slot differ, 3 and 5, so arguments swapped on the way would give another
    // page.
    EXPECT_TRUE(shows(drawn(display_batter, 3, 5), clemente_page));
}

TEST_F(PagesTest, BatterBlockByteForByte) {
    clemente();
    // A batter's block begins with two line feeds and has 20 in all, a count the roster test
    // relies on. Strikeouts stand one line lower than on the screen, and the grades come after the
    // fielding table, not beside it.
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
    // The paper writes a point and then the number of thousandths, at least three digits, so 0.05
    // is .050 but 1.25 is .1250. The screen stops at 1.000 instead. 0.9996 rounds to 1000
    // thousandths and takes the same path as 1.0.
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
        picture expected = empty_batter_page;
        // Both figures have the same value, so one case checks the average in column 6 and the
        // slugging in column 22.
        expected.put(6, 2, c.screen, 'C').put(22, 2, c.screen, 'C');
        EXPECT_TRUE(shows(drawn(display_batter, 0, 1), expected)) << c.value;
    }
}

TEST_F(PagesTest, GradeListsOnTheScreenAndOnPaper) {
    // Grade 1 is good, 2 and above is very good, and 0 or less is neither. Each position's word
    // brings its own space except "right", the last, so a list ends in a space unless right field
    // is in it.
    const struct {
        std::vector<int> grades;  // pitcher, catcher, first, ..., right
        const char* good;
        const char* very_good;
    } cases[] = {
        {{0, 1, 2, 0, 1, 0, 0, 0, 0}, "catcher third ", "first "},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, "", ""},
        {{-1, -2, -32768, 0, 0, 0, 0, 0, 0}, "", ""},
        {{3, 2, 32767, 0, 0, 0, 0, 0, 1}, "right", "pitcher catcher first "},
        // Long lists are drawn over the fielding table's cells on their rows.
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, "pitcher catcher first second third short left center right", ""},
        {{2, 2, 2, 2, 2, 2, 2, 2, 2}, "", "pitcher catcher first second third short left center right"},
    };
    for (const auto& c : cases) {
        // All nine grades are written for each case, so nothing of the previous case stays in the
        // slot.
        for (int i = 0; i < 9; ++i) batter_qualities[2].fielding_grade[i] = static_cast<std::int16_t>(c.grades[i]);
        const std::vector<std::string> lines = lines_of(printed_by(print_batter, 2));
        EXPECT_EQ(lines[10], std::string("Good: ") + c.good);
        EXPECT_EQ(lines[11], std::string("Very Good: ") + c.very_good);
        picture expected = empty_batter_page;
        // The full list takes 58 cells. From column 7 it ends in column 64, just before "DH", and
        // from column 12 it ends in column 69, over the whole shortstop entry.
        expected.put(7, 6, c.good, 'C').put(12, 7, c.very_good, 'C');
        EXPECT_TRUE(shows(drawn(display_batter, 0, 2), expected)) << c.good << " / " << c.very_good;
    }
}

TEST_F(PagesTest, ErrorTotalCountsPositionsZeroAndOne) {
    // The fielding table starts at index 2, so these errors can only be seen in the total: 4 + 5
    // gives 9 for this season, and the 1 below is last season's.
    batter[3].errors_at[0] = 4;
    batter[3].errors_at[1] = 5;
    old_batter[3].errors_at[0] = 1;
    picture expected = empty_batter_page;  // no errors at any position shown
    // Only the two totals differ from the empty page, so the fielding table must still show zeros
    // for every position.
    expected.put(32, 5, "9", 'C').put(32, 13, "1", 'B');
    EXPECT_TRUE(shows(drawn(display_batter, 0, 3), expected));
    const std::vector<std::string> lines = lines_of(printed_by(print_batter, 3));
    EXPECT_EQ(lines[7], "SO:   0  SH:   0  SF:   0  HBP:  0  E:  9      2B    0   0    RF    0   0");
    EXPECT_EQ(lines[17], "SO:   0  SH:   0  SF:   0  HBP:  0  E:  1      2B    0   0    RF    0   0");
}

// ---- Damaged figures ------------------------------------------------------------------------------

TEST_F(PagesTest, PrintedFiguresOfDamagedRealsAreDefined) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Innings from 65536 up show as 65535.0, and thousandths stop at 10000000. 2147484 is there
    // because a thousand times it is just above what a signed 32-bit integer can hold. Half an
    // inning gives one out, so 12.5 is 12.1, and a quarter gives none but keeps the sign, as in
    // -0.0.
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
        EXPECT_STREQ(innings_text(c.value, innings_form::printout).text, c.innings) << c.value;
        char text[32];
        thousandths_text(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.thousandths) << c.value;
    }
    // Four bytes leave room for three characters and the terminating zero, so ".1250" is cut to
    // ".12".
    char tiny[4];
    thousandths_text(1.25F, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, ".12") << "cut to the buffer";
}

TEST_F(PagesTest, DamagedPlayersShowAndPrintWithoutFault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    pstat& p = pitcher[1];
    // The same fields are printed further down with other rules: the paper shows these two counts
    // with their sign, -1 and -32768, where the screen does not.
    p.era = nan, p.ratio = inf, p.innings = -inf, p.wins = -1, p.losses = -32768;
    old_pitcher[1].era = -2.5F;
    old_pitcher[1].ratio = 3.0e38F;
    old_pitcher[1].innings = nan;
    bstat& b = batter[1];
    // Stolen and caught are both the largest 16-bit value. Their sum of 65534 no longer fits a
    // signed 16-bit number but must still be shown as it is.
    b.average = nan, b.slugging = -inf, b.stolen_bases = 32767, b.caught_stealing = 32767;
    // Ten times 32767 is 327670. The paper prints that total, while the screen shows its low 16
    // bits: 327670 less four times 65536 is 65526.
    for (int i = 0; i < 10; ++i) b.errors_at[i] = 32767;
    old_batter[1].average = 3.0e38F;
    old_batter[1].slugging = -0.25F;

    // A count shows as its 16 bits, under the next text: wins of -1 as 65535 under the dash,
    // losses of -32768 as 32768 under the comma. An ERA that is not a number shows -.--, an
    // endless ratio 10000.00 under "ratio.", endless innings -65535.0 under "ER:".
    const picture damaged_pitcher{
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "",
            " Pitcher:                                                            THIS SEASON",
            " Record: 655- 327, with a -.-- ERA, and a 10000.ratio.",
            " Starts: 0  Games: 0   Saves: 0    CG: 0  Sho: 0",
            " IP: -65535.ER: 0   R: 0   H: 0",
            " SO:  0     BB: 0",
            " HB: 0    WP: 0     HR: 0",
            " Good pitches:",
            "",
            "",
            "",
            " Pitcher:                                                            LAST SEASON",
            " Record: 0  - 0  , with a -2.50ERA, and a 10000.ratio.",
            " Starts: 0  Games: 0   Saves: 0    CG: 0  Sho: 0",
            " IP: -.-    ER: 0   R: 0   H: 0",
            " SO:  0     BB: 0",
            " HB: 0    WP: 0     HR: 0",
        },
        .colours = {
            "",
            " WWWWWWWWW                                                           GGGGGGGGGGG",
            " WWWWWWWWCCCCCCCCCCCCCCCCCCCCC CCCCCCCCCCCCCCCCCCCCCCC",
            " WWWWWWWWC  WWWWWWWC   WWWWWWWC    WWWWC  WWWWWC",
            " WWWWCCCCCCCWWWWC   WWWC   WWWC",
            " WWWW C     WWWWC",
            " WWWWC    WWWWC     WWWWC",
            " WWWWWWWWWWWWWW",
            "",
            "",
            "",
            " WWWWWWWWW                                                           RRRRRRRRRRR",
            " WWWWWWWWB  BBB  BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            " WWWWWWWWB  WWWWWWWB   WWWWWWWB    WWWWB  WWWWWB",
            " WWWWBBB    WWWWB   WWWB   WWWB",
            " WWWW B     WWWWB",
            " WWWWB    WWWWB     WWWWB",
        }};
    // Besides the figures themselves this checks which text wins where they are too long: a label
    // drawn later covers the end of the figure before it.
    EXPECT_TRUE(shows(drawn(display_pitcher, 0, 1), damaged_pitcher));
    std::vector<std::string> lines = lines_of(printed_by(print_pitcher, 1));
    // Era and ratio reach the paper as printf writes them, so nan and inf appear as words here,
    // while the innings below go through the same limits as in the test above.
    EXPECT_EQ(lines[3], "Record: -1 - -32768 with a nan ERA, and a inf ratio.");
    EXPECT_EQ(lines[5], "IP: -65535.0  ER:  0  R:  0  H:  0");
    EXPECT_EQ(lines[11], "Record:  0 -  0 with a -2.50 ERA, and a 300000000549775575777803994281145270272.00 ratio.")
        << "printf writes every digit of a huge float; nothing converts it to an integer";
    EXPECT_EQ(lines[13], "IP: -.-    ER:  0  R:  0  H:  0");

    // 32767 stolen bases under "out of", attempts of 65534 = 2 x 32767 under "R:"; errors of
    // 32767 at every position.
    const picture damaged_batter{
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "",
            " Batter:                                                             THIS SEASON",
            " Avg: .---  Slugging: -1.000G: 0                  Pos:  G:  E:   Pos:  G:  E:",
            " AB: 0   H: 0   2B: 0  3B: 0  HR: 0                 C   0   32767LF    0   32767",
            " SB: 327out of 655R: 0  RBI: 0   BB: 0  SO: 0      1B   0   32767CF    0   32767",
            " SH: 0    SF: 0    HBP: 0    E: 65526              2B   0   32767RF    0   32767",
            " Good:                                             3B   0   32767DH    0",
            " Very good:                                        SS   0   32767",
            "",
            " Batter:                                                             LAST SEASON",
            " Avg: 1.000 Slugging: -.250 G: 0                  Pos:  G:  E:   Pos:  G:  E:",
            " AB: 0   H: 0   2B: 0  3B: 0  HR: 0                 C   0   0    LF    0   0",
            " SB: 0  out of 0  R: 0  RBI: 0   BB: 0  SO: 0      1B   0   0    CF    0   0",
            " SH: 0    SF: 0    HBP: 0    E: 0                  2B   0   0    RF    0   0",
            "                                                   3B   0   0    DH    0",
            "                                                   SS   0   0",
        },
        .colours = {
            "",
            " WWWWWWWW                                                            GGGGGGGGGGG",
            " WWWWWCCCC  WWWWWWWWWWCCCCCCWWWC                  WWWWWWWWWWWWWWWWWWWWWWWWWWW",
            " WWWWC   WWWC   WWWWC  WWWWC  WWWWC                CC   B   RRRRRCC    B   RRRRR",
            " WWWWCCCCCCCCCCCCCWWWC  WWWWWC   WWWWC  WWWWC      CC   B   RRRRRCC    B   RRRRR",
            " WWWWC    WWWWC    WWWWWC    WWWCCCCC              CC   B   RRRRRCC    B   RRRRR",
            " WWWWWW                                            CC   B   RRRRRCC    B",
            " WWWWWWWWWWW                                       CC   B   RRRRR",
            "",
            " WWWWWWWW                                                            RRRRRRRRRRR",
            " WWWWWBBBBB WWWWWWWWWWBBBBB WWWB                  WWWWWWWWWWWWWWWWWWWWWWWWWWW",
            " WWWWB   WWWB   WWWWB  WWWWB  WWWWB                CC   B   R    CC    B   R",
            " WWWWB  BBBBBBBB  WWWB  WWWWWB   WWWWB  WWWWB      CC   B   R    CC    B   R",
            " WWWWB    WWWWB    WWWWWB    WWWB                  CC   B   R    CC    B   R",
            "                                                   CC   B   R    CC    B",
            "                                                   CC   B   R",
        }};
    EXPECT_TRUE(shows(drawn(display_batter, 0, 1), damaged_batter));
    lines = lines_of(printed_by(print_batter, 1));
    EXPECT_EQ(lines[4], "Avg: .---  Slugging: -.10000000  G:  0              Pos:  G:  E:   Pos:  G:  E:");
    // Only the left part of these two lines is compared, since the fielding table shares them and
    // has figures of its own.
    EXPECT_EQ(lines[6].substr(0, 22), "SB: 32767 out of 65534");
    EXPECT_EQ(lines[7].substr(0, 45), "SO:   0  SH:   0  SF:   0  HBP:  0  E: 327670");
    // The huge average is held at 10000000 thousandths on paper, whereas the page above shows it
    // as 1.000. The small negative slugging reads -.250 on both.
    EXPECT_EQ(lines[14], "Avg: .10000000  Slugging: -.250  G:  0              Pos:  G:  E:   Pos:  G:  E:");
}

TEST_F(PagesTest, SlotsAndTeamsOutOfRangeDrawAndPrintNothing) {
    // Pitchers have slots 1 to 10, so 0 and 11 are the nearest wrong ones. Batters go up to 14,
    // which makes 15 the first wrong one for them.
    for (int slot : {0, -1, 11, 15, 1000}) {
        EXPECT_TRUE(shows(drawn(display_pitcher, 0, slot), picture{})) << slot;
        EXPECT_EQ(printed_by(print_pitcher, slot), "") << slot;
    }
    for (int slot : {0, 15, -3}) {
        EXPECT_TRUE(shows(drawn(display_batter, 0, slot), picture{})) << slot;
        EXPECT_EQ(printed_by(print_batter, slot), "") << slot;
    }
    // Here the slot is good and the team is not: teams run from 0 to 13, so 14 and -1 lie just
    // outside. The page must stay blank, and the roster below must not even print its title.
    EXPECT_TRUE(shows(drawn(display_batter, 14, 1), picture{}));
    EXPECT_TRUE(shows(drawn(display_pitcher, -1, 1), picture{}));
    print_team_roster(14, 0);
    // The whole printer text is checked and not a part of it, so a stray line feed from any call
    // in this test would fail here.
    EXPECT_EQ(pc::script::printed(), "");
}

// ---- Team roster printout -------------------------------------------------------------------------

class RosterPrintTest : public PagesTest {
protected:
    void SetUp() override {
        // The parent's set-up zeroes the player tables, so the names have to be written after it.
        PagesTest::SetUp();
        // Each slot's name holds its number, which is how the tests below tell whose block stands
        // at a given line.
        for (int k = 1; k <= 14; ++k) std::strcpy(batter_qualities[k].player_name, ("Batter " + std::to_string(k)).c_str());
        for (int k = 1; k <= 10; ++k) std::strcpy(pitcher_qualities[k].player_name, ("Pitcher " + std::to_string(k)).c_str());
    }
};

TEST_F(RosterPrintTest, LinesFallOnTheirPages) {
    // The second argument picks the league: 1 gives the NL's team 3, and the 0 used further down
    // gives the AL's.
    print_team_roster(3, 1);
    const std::string out = pc::script::printed();
    EXPECT_EQ(out.rfind("TEAM ROSTER: Pittsburgh\n\n" + dashes + "\nBatter: Batter 1 ", 0), 0U) << "no line feed before the title";
    // 490 is made up of 326 line feeds up to the end of the batters' pages and 164 for the
    // pitchers: ten blocks of 16 and two breaks of 2.
    EXPECT_EQ(occurrences(out, "\n"), 490);
    EXPECT_EQ(out.substr(out.size() - 74), "\n" + dashes) << "nothing after the last block";

    const std::vector<std::string> lines = lines_of(out);
    // The length is asserted before any entry is read, because the loops below index the lines
    // without a check of their own.
    ASSERT_EQ(lines.size(), 491U);
    // Pages of 66 lines: batters 1-3, 4-6, 7-9, 10-12; then 62 for batters 13-14; then 66, 66 and
    // 32 for pitchers 1-4, 5-8, 9-10. Each block starts one line into its page group.
    for (int k = 1; k <= 14; ++k) {
        // A batter takes 20 lines and each group of three is followed by 6 more, which makes 66.
        // Batter 7 therefore starts at 20 * 6 + 6 * 2 = 132, two full pages down.
        const int start = 20 * (k - 1) + 6 * ((k - 1) / 3);
        // The block's two line feeds put its opening dashes 2 lines after the start and the name 3
        // lines after it. The closing dashes are at 20, where the next block begins counting.
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 2)], dashes) << "batter " << k;
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 3)].rfind("Batter: Batter " + std::to_string(k) + " ", 0), 0U)
            << "batter " << k;
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 20)], dashes) << "batter " << k;
        if (k % 3 == 1) {
            EXPECT_EQ(start % 66, 0) << "batter " << k << " opens a page";
        }
    }
    for (int k = 1; k <= 10; ++k) {
        // A pitcher takes 16 lines and each group of four is followed by 2 more, again 66. Pitcher
        // 5 starts at 326 + 64 + 2 = 392, one page after pitcher 1.
        const int start = 326 + 16 * (k - 1) + 2 * ((k - 1) / 4);
        // A pitcher's block has one line feed in front, so its dashes and its name come one line
        // sooner after the start than a batter's.
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 1)], dashes) << "pitcher " << k;
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 2)].rfind("Pitcher: Pitcher " + std::to_string(k) + " ", 0), 0U)
            << "pitcher " << k;
        EXPECT_EQ(lines[static_cast<std::size_t>(start + 16)], dashes) << "pitcher " << k;
    }
    // These two lines check the page sums themselves: four full pages and one of 62 lines before
    // the pitchers, then two full pages and 32 lines to the end.
    EXPECT_EQ(326, 4 * 66 + 62);
    EXPECT_EQ(326 + 2 * 66 + 32, 490);
    // Between batter 14 and pitcher 1: 22 line feeds, a space after each of the first four fives.
    const std::size_t after_batters = out.find("\n" + dashes + "\n\n\n\n\n \n");
    ASSERT_NE(after_batters, std::string::npos);
    // The 74 skipped bytes are the line feed and dashes that close the last batter. The next 30
    // are 23 line feeds, 4 spaces and 3 dashes, and the last of those line feeds already belongs
    // to the first pitcher's block.
    EXPECT_EQ(out.substr(after_batters + 74, 30),
              "\n\n\n\n\n \n\n\n\n\n \n\n\n\n\n \n\n\n\n\n \n\n\n" + dashes.substr(0, 3));
}

TEST_F(RosterPrintTest, TheSecondPrintoutStartsOnTheFirstOnesLastLine) {
    print_team_roster(3, 0);
    const std::string first = pc::script::printed();
    print_team_roster(3, 0);
    const std::string both = pc::script::printed();
    // Twice the size and an equal second half show that a printout does not depend on what was
    // printed before it, and that nothing is put between the two.
    EXPECT_EQ(both.size(), 2 * first.size());
    EXPECT_EQ(both.substr(first.size()), first);
    // A roster ends without a line feed and starts without one, so the second title stands
    // directly behind the first roster's closing dashes.
    EXPECT_NE(both.find(dashes + "TEAM ROSTER: Los Angeles\n"), std::string::npos);
    EXPECT_EQ(first.rfind("TEAM ROSTER: Los Angeles\n", 0), 0U);
}

TEST_F(RosterPrintTest, SlotsOfPlayersNotFoundPrintWhatTheyHold) {
    // An empty name and zeroed figures stand for a player who was not found. The block is printed
    // all the same, which keeps the pages behind it in place.
    batter_qualities[7].player_name[0] = '\0';
    batter[7] = bstat{};
    print_team_roster(3, 0);
    const std::vector<std::string> lines = lines_of(pc::script::printed());
    const int start = 20 * 6 + 6 * 2;
    // The empty name is padded to its 30 characters, and with the four spaces after it that makes
    // 34, so the heading keeps its column.
    EXPECT_EQ(lines[static_cast<std::size_t>(start + 3)], "Batter: " + std::string(34, ' ') + "THIS SEASON");
    EXPECT_EQ(lines[static_cast<std::size_t>(start + 4)],
              "Avg: .000  Slugging: .000  G:  0              Pos:  G:  E:   Pos:  G:  E:");
}

TEST_F(RosterPrintTest, AnUnavailablePrinterLosesThePrintoutButNothingElse) {
    pc::script::fail_printer(true);
    print_team_roster(3, 0);
    // The second attempt is there for the message count below: the printer fails twice, yet only
    // one line may be written about it.
    print_team_roster(3, 0);
    EXPECT_EQ(pc::script::printed(), "");
    EXPECT_EQ(occurrences(pc::script::output(), "\n"), 1) << "one line says the printer cannot be used";
    pc::script::fail_printer(false);
}

}  // namespace
