// The postseason menu: tie-breaking series, league playoffs and World Series on the screen and
// on paper.
#include <string>
#include <vector>

#include "tests/pennantbook/fixture.h"

namespace pennantbook_test {
namespace {

using test_support::picture;
using test_support::shows;

// These four sentences are in their paper form, without indentation. On the screen the same words
// stand after five spaces, so the pictures below spell them out again. The first two belong to the
// tie-breaking pages, the third to the league playoffs and the fourth to the World Series. "Not
// yet finished" and "not over yet" are two different messages and cannot be swapped.
const std::string not_finished = "The regular season is not yet finished.";
const std::string not_needed = "Tie-breaking games were not needed.";
const std::string not_over = "The regular season is not over yet.";
const std::string not_completed = "The playoffs have not been completed yet.";

// The postseason menu, rows 20-24; its lines are written from column 14, spaces and all.
const picture postseason_menu{
    .first_row = 20,
    .text = {
       //0         1         2         3         4         5         6         7
       //01234567890123456789012345678901234567890123456789012345678901234567890123456789
        "              Press 1) to see tie-breaking series records.",
        "                    2) to see Playoff records.",
        "                    3) to see World Series records.",
        "                    ENTER to print postseason records.",
        "                    ESCAPE to return to main menu.",
    },
    .colours = {
        "W",
        "              WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "              WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "              WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "              WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    }};

// Rows 0-19 over the postseason menu, before anything is shown.
const picture nothing_shown{.last_row = 19};

// Rows 0-19 of each of the three pages while the season is not over.
const picture tie_breaking_not_finished{
    .last_row = 19,
    .text = {
        "AL EAST Special Tie-Breaking Series:",
        "     The regular season is not yet finished.",
        "",
        "",
        "",
        "AL WEST Special Tie-Breaking Series:",
        "     The regular season is not yet finished.",
        "",
        "",
        "",
        "NL EAST Special Tie-Breaking Series:",
        "     The regular season is not yet finished.",
        "",
        "",
        "",
        "NL WEST Special Tie-Breaking Series:",
        "     The regular season is not yet finished.",
    },
    .colours = {"W", "w", "", "", "", "W", "w", "", "", "", "W", "w", "", "", "", "W", "w"}};

// The NL half starts at row 10, nine rows below the AL heading, whatever the AL half holds;
// playoffs() relies on the same spacing.
const picture playoffs_not_over{
    .last_row = 19,
    .text = {
        "",
        "AL PLAYOFFS",
        "     The regular season is not over yet.",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "NL PLAYOFFS",
        "     The regular season is not over yet.",
    },
    .colours = {"", "W", "w", "", "", "", "", "", "", "", "W", "w"}};

// The message stands in row 2, directly under the heading. The real World Series sentences begin
// one row lower, in row 3, so the two layouts do not share a starting row.
const picture world_series_not_completed{
    .last_row = 19,
    .text = {
        "",
        "WORLD SERIES",
        "     The playoffs have not been completed yet.",
    },
    .colours = {"", "W", "w"}};

// num_tied is passed separately from the list so that a case can make the count disagree with the
// teams supplied, as with four teams and a count of 3, or seven teams and a count of 250.
special_series series_of(std::uint8_t tie_breaking, std::vector<std::uint8_t> tied, std::vector<int> marks,
                         std::uint8_t num_tied) {
    // Zeroes everything first, so entries of tied_teams that are not supplied hold 0, which is
    // also the number of a real team; num_tied alone tells how many entries count.
    special_series s{};
    s.tie_breaking = tie_breaking;
    s.num_tied = num_tied;
    // tied_teams has seven entries; a longer list is silently cut here and not written past the
    // end.
    for (std::size_t k = 0; k < tied.size() && k < 7; ++k) s.tied_teams[k] = tied[k];
    // Marks are positions within the division, not team numbers: mark 2 in a West that starts at
    // team 7 means team 9. They are not range-checked, so callers must keep to the entries that
    // exist; the tests use 0 to 6.
    for (int i : marks) s.division_teams[i].eliminated = 1;
    return s;
}

// The usual case: tie-breaking games were needed and the count agrees with the list, so {8, 9, 6}
// gives num_tied 3.
special_series series_of(std::vector<std::uint8_t> tied, std::vector<int> marks) {
    return series_of(1, tied, marks, static_cast<std::uint8_t>(tied.size()));
}

// Apart from season_over the result is zero, so a test that assigns it to al_playoffs or
// nl_playoffs also resets the rest of that structure.
playoff season(bool over) {
    playoff p{};
    p.season_over = over ? 1 : 0;
    return p;
}

// Gives the teams the names the expected texts are built on, "AL 3" or "NL 12", so a wrong team
// number or a wrong league shows up directly in the output.
class PostseasonTest : public Fixture {
protected:
    void SetUp() override {
        // The base set-up has to run first; the names are then laid over the state it leaves.
        Fixture::SetUp();
        name_all_teams();
    }
};

TEST_F(PostseasonTest, AllZeroDataShowsEveryStageNotYetReached) {
    // These are scan codes, in which the digit keys 1, 2 and 3 are 2, 3 and 4, and ENTER is 28.
    // Four keys give five waits: one before each key and a last one that finds the script used up.
    pc::script::press({2, 3, 4, 28});
    display_postseason_recs();
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 5U);

    // Entry i is the page on the screen at wait i, after i keys have been handled. The first is
    // empty because the menu shows no page until one is asked for.
    const picture* pages[] = {&nothing_shown, &tie_breaking_not_finished, &playoffs_not_over,
                              &world_series_not_completed};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(shows(waits[i], *pages[i])) << "wait " << i;
        // The menu must still be there at each stage: the pages fill rows 0-19 and must not touch
        // rows 20-24.
        EXPECT_TRUE(shows(waits[i], postseason_menu)) << "wait " << i;
    }
    EXPECT_TRUE(shows(waits[4], waits[3]));  // printing leaves the screen as it is

    // One ENTER accounts for all of this text; showing the three pages beforehand adds nothing to
    // the paper.
    EXPECT_EQ(pc::script::printed(), pennantbook_expected::postseason_not_begun_print);
}

TEST_F(PostseasonTest, EscapeReturnsAtOnceAndOtherKeysAreIgnored) {
    pc::script::press(pc::scan::escape);
    display_postseason_recs();
    // ESCAPE ends the menu without another wait, so one key means exactly one recorded wait.
    EXPECT_EQ(pc::script::waits().size(), 1U);

    // 4, 5, A, keypad 1 and 2, DOWN, F1: nothing happens.
    pc::script::press({5, 6, pc::scan::key_a, 79, 80, pc::scan::down, pc::scan::f1, pc::scan::escape});
    // The waits of both calls are kept in one list: 1 from the first call and 8 from this one, for
    // seven ignored keys and ESCAPE. waits[1] is therefore the fresh menu, and waits[2] to
    // waits[8] are the screens after each ignored key.
    display_postseason_recs();
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 9U);
    for (std::size_t i = 2; i < waits.size(); ++i) EXPECT_TRUE(shows(waits[i], waits[1])) << "wait " << i;
    EXPECT_EQ(pc::script::printed(), "");
}

TEST_F(PostseasonTest, EachLeagueTakesItsOwnSeasonFlag) {
    // The two flags are deliberately opposite, so a page that took one league's flag for both
    // would fail in one half.
    al_playoffs = season(true);
    nl_playoffs = season(false);
    pc::script::press(2);
    display_postseason_recs();
    // Rows 1 and 6 are the AL East and AL West messages; rows 11 and 16, for the NL, keep the "not
    // yet finished" text. The special series are untouched and have no tie_breaking set, hence
    // "not needed".
    picture expected = tie_breaking_not_finished;  // but the AL season is over: no games needed
    expected.text[1] = expected.text[6] = "     Tie-breaking games were not needed.";
    EXPECT_TRUE(shows(pc::script::waits()[1], expected));

    // Called directly, print_special writes no heading. Each call starts with one line feed and
    // ends with two, which is why three stand between the two messages.
    print_special(al_east_special, al_playoffs, al_teams, 0, 1);
    print_special(nl_east_special, nl_playoffs, nl_teams, 0, 0);
    EXPECT_EQ(pc::script::printed(), "\n" + not_needed + "\n\n\n" + not_finished + "\n\n");
}

// Rows 0-5 after a block drawn from row 1: the eliminated teams in light red, the remaining ones
// in light green, each in one or two lines of names from column 12.
picture block(const std::vector<std::string>& eliminated, const std::vector<std::string>& remaining) {
    // A list of one line gets an empty second row. The first line is read without a check, so each
    // list must hold at least one string: a list without names is {""}, not {}.
    const auto second = [](const std::vector<std::string>& lines) { return lines.size() > 1 ? lines[1] : ""; };
    const std::string indent(12, ' ');
    std::string eliminated_row = "ELIMINATED: ";
    eliminated_row += eliminated[0];
    // The heading takes 11 columns and a blank, which brings the names to column 12. "REMAINING:"
    // is one letter shorter and gets two blanks to reach the same column.
    std::string eliminated_colours = "RRRRRRRRRRR ";
    // The names end in a space that is coloured like the letters, so "AL 1 AL 4 " needs ten colour
    // cells, not nine.
    eliminated_colours += std::string(eliminated[0].size(), 'R');
    std::string remaining_row = "REMAINING:  ";
    remaining_row += remaining[0];
    std::string remaining_colours = "GGGGGGGGGG  ";
    remaining_colours += std::string(remaining[0].size(), 'G');
    return picture{.last_row = 5,
                   .text = {"", eliminated_row, indent + second(eliminated), remaining_row, indent + second(remaining)},
                   .colours = {"", eliminated_colours, "R", remaining_colours, "G"}};
}

// One series with the names expected from it. For NL teams league_flag also decides where the West
// begins, 6 with flag 0 and 7 with flag 1; the AL cases all pass 1.
struct block_case {
    const char* what;
    special_series series;
    int division;
    int league_flag;
    const teamstruct* teams;
    std::vector<std::string> eliminated;  // the name lines of each list, one or two
    std::vector<std::string> remaining;
};

TEST_F(PostseasonTest, BlocksListMarkedTeamsAsEliminatedAndUnmarkedTiedTeamsAsRemaining) {
    // Eliminated teams come from the marks, in division order; remaining ones from the tied list,
    // in its own order, without those marked. In "marks and tied teams" the marks 1 and 4 give AL
    // 1 and AL 4; of the tied teams 3, 4 and 0, team 4 drops out, leaving AL 3 and AL 0. Team 6 is
    // the fourth entry with a count of 3. A line takes four names, and the fifth starts a new one.
    const block_case cases[] = {
        {"a series with nothing in it", series_of({}, {}), 0, 1, al_teams, {""}, {""}},
        // Entries beyond num_tied are not looked at; AL 1 is marked without being tied.
        {"marks and tied teams", series_of(1, {3, 4, 0, 6}, {1, 4}, 3), 0, 1, al_teams, {"AL 1 AL 4 "}, {"AL 3 AL 0 "}},
        {"seven eliminated, four then three", series_of({7, 9}, {0, 1, 2, 3, 4, 5, 6}), 1, 1, al_teams,
         {"AL 7 AL 8 AL 9 AL 10 ", "AL 11 AL 12 AL 13 "}, {""}},
        {"five remaining", series_of({0, 1, 2, 3, 5, 6}, {}), 0, 1, al_teams, {""},
         {"AL 0 AL 1 AL 2 AL 3 ", "AL 5 AL 6 "}},
        // In a 12-team NL the West starts at 6: team 8 is entry 2; entry 6 is not looked at.
        {"NL West of a 12-team NL", series_of({8, 9, 6}, {2, 6}), 1, 0, nl_teams, {"NL 8 "}, {"NL 9 NL 6 "}},
        // In a 14-team NL it starts at 7: entry 2 is team 9, entry 6 team 13; team 6 is not of
        // this division and has no mark here.
        {"NL West of a 14-team NL", series_of({8, 9, 6}, {2, 6}), 1, 1, nl_teams, {"NL 9 NL 13 "}, {"NL 8 NL 6 "}},
        {"six-team East", series_of({5, 6}, {5, 6}), 0, 0, nl_teams, {"NL 5 "}, {"NL 6 "}},
        // Only the seven entries of tied_teams exist, whatever num_tied says.
        {"hostile counts and indices", series_of(9, {255, 14, 13, 200, 0, 7, 255}, {0}, 250), 0, 1, al_teams, {"AL 0 "},
         {"Unknown AL team 255 Unknown AL team 14 AL 13 Unknown AL team 200 ", "AL 7 Unknown AL team 255 "}},
    };
    for (const block_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The global and the argument must describe the same NL, or the case would mix a 12-team
        // and a 14-team league. It is set afresh for each case, so a 14-team case does not affect
        // the next one.
        expansion = static_cast<std::int16_t>(c.teams == nl_teams ? c.league_flag : 0);
        // Wipes the block of the previous case, whose names could otherwise remain beside or below
        // a shorter list.
        cls();
        // The first argument is the row the block is drawn from, which is why row 0 of the
        // expected picture is empty.
        display_special(1, c.series, season(true), c.teams, c.division, c.league_flag);
        EXPECT_TRUE(shows(pc::script::now(), block(c.eliminated, c.remaining)));

        // The paper keeps growing over the cases, so the length beforehand marks where this case's
        // text begins.
        const std::size_t before = pc::script::printed().size();
        print_special(c.series, season(true), c.teams, c.division, c.league_flag);
        // Paper and screen differ in layout: here one space follows "REMAINING:", second lines are
        // not indented, and an empty list still ends its line. A series without names prints
        // "\nELIMINATED: \n\nREMAINING: \n\n\n".
        std::string expected = "\nELIMINATED: ";
        for (const std::string& line : c.eliminated) expected += line + "\n";
        expected += "\nREMAINING: ";
        for (const std::string& line : c.remaining) expected += line + "\n";
        expected += "\n\n";
        EXPECT_EQ(pc::script::printed().substr(before), expected);
    }
}

TEST_F(PostseasonTest, NamesAreCutOnlyWhereFourWouldNotFitALine) {
    const std::string longest(46, 'L');
    const std::string fits(23, 'F');
    // Entries 0 to 3 make up the first line: three names of 46 characters and "Short" would need
    // 147 characters with their spaces. The long ones are cut to 23, while "Short" stays whole.
    // The second line holds entry 4 and two short names, 57 characters, and keeps all 46 letters
    // of the long one.
    set_name(al_teams, 0, longest);
    set_name(al_teams, 1, "Short");
    set_name(al_teams, 2, longest);
    set_name(al_teams, 3, longest);
    set_name(al_teams, 4, longest);
    for (int i = 7; i < 11; ++i) set_name(al_teams, i, fits);

    // Four names of 23 characters and their spaces fill 96 of the 99 characters: nothing is cut.
    print_special(series_of({}, {0, 1, 2, 3, 4, 5, 6}), season(true), al_teams, 0, 1);
    // The four names are now on the remaining list of the AL West, teams 7 to 10, so both lists
    // are covered by the limit.
    print_special(series_of({7, 8, 9, 10}, {}), season(true), al_teams, 1, 1);
    const std::string cut(23, 'L');
    EXPECT_EQ(pc::script::printed(), "\nELIMINATED: " + cut + " Short " + cut + " " + cut + " \n" + longest +
                                         " AL 5 AL 6 \n\nREMAINING: \n\n\n" + "\nELIMINATED: \n\nREMAINING: " + fits +
                                         " " + fits + " " + fits + " " + fits + " \n\n\n");
}

// ---- League playoffs ---------------------------------------------------------------------------

struct series_case {
    // One state of a league series and the two lines that tell it, used for both leagues at once.
    const char* what;
    bool season_over;
    bool playoffs_over;
    // The first number of a record is the team and the second its wins: {1, 4, 0} is team 1 with
    // four wins.
    record a;
    record b;
    std::string line1;  // with "X" for the league; empty: the season is not over
    std::string line2;
};

// Replaces each X by the league's letters. The search goes on from the place just replaced, so the
// league's name must not contain an X itself, or the loop would not end. The sentences may not use
// a capital X for anything else either.
std::string in_league(std::string text, const std::string& league) {
    for (std::size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at)) text.replace(at, 1, league);
    return text;
}

// Rows 0-19 of the playoffs page, each league's series told in two lines.
picture playoffs(const std::string& line1, const std::string& line2) {
    return picture{.last_row = 19,
                   .text = {"", "AL PLAYOFFS", in_league(line1, "AL"), in_league(line2, "AL"), "", "", "", "", "", "",
                            "NL PLAYOFFS", in_league(line1, "NL"), in_league(line2, "NL")},
                   .colours = {"", "W", "C", "C", "", "", "", "", "", "", "W", "C", "C"}};
}

TEST_F(PostseasonTest, PlayoffSentencesForEveryStateOfASeries) {
    // Season_over is looked at first, then playoffs_over. A finished series names the team with
    // more wins as the winner, and with equal wins the second. An unfinished one is tied or led: 1
    // win against 3 gives "The X 2 lead the series three games to one over the X 1". Numbers up to
    // nine are words, from 10 on digits. Teams 14 and 255 exist in neither league, so the same
    // "Unknown" sentence fits both.
    const series_case cases[] = {
        {"season not over", false, false, {1, 2, 0}, {2, 1, 0}, "", ""},
        {"season not over wins over playoffs over", false, true, {1, 4, 0}, {2, 1, 0}, "", ""},
        {"not begun", true, false, {1, 0, 0}, {2, 0, 0}, "The series is tied.  Both the X 1 and the X 2",
         "have zero wins."},
        {"tied at one", true, false, {1, 1, 0}, {2, 1, 0}, "The series is tied.  Both the X 1 and the X 2",
         "have one wins."},
        {"first leads 1-0", true, false, {1, 1, 0}, {2, 0, 0}, "The X 1 lead the series one game to ",
         "zero over the X 2."},
        {"first leads 2-0", true, false, {1, 2, 0}, {2, 0, 0}, "The X 1 lead the series two games to ",
         "zero over the X 2."},
        {"second leads 3-1", true, false, {1, 1, 0}, {2, 3, 0}, "The X 2 lead the series three games to ",
         "one over the X 1."},
        {"first beat second 4-2", true, true, {1, 4, 0}, {2, 2, 0}, "The X 1 beat the X 2", "four games to two."},
        {"second beat first 4-1", true, true, {1, 1, 0}, {2, 4, 0}, "The X 2 beat the X 1", "four games to one."},
        {"over with equal wins names the second", true, true, {1, 3, 0}, {2, 3, 0}, "The X 2 beat the X 1",
         "three games to three."},
        {"over at 1-0", true, true, {1, 1, 0}, {2, 0, 0}, "The X 1 beat the X 2", "one game to zero."},
        {"nine and more", true, false, {1, 9, 0}, {2, 12, 0}, "The X 2 lead the series 12 games to ",
         "nine over the X 1."},
        {"255 to 10", true, true, {1, 255, 0}, {2, 10, 0}, "The X 1 beat the X 2", "255 games to 10."},
        {"teams outside the league", true, false, {14, 1, 0}, {255, 0, 0},
         "The Unknown X team 14 lead the series one game to ", "zero over the Unknown X team 255."},
    };
    for (const series_case& c : cases) {
        SCOPED_TRACE(c.what);
        al_playoffs = season(c.season_over);
        nl_playoffs = season(c.season_over);
        // Both leagues share this one flag, kept with the World Series data and not in the playoff
        // structures.
        world_series_struct.playoffs_over = c.playoffs_over ? 1 : 0;
        // Both leagues get the same teams and wins; the two halves of the page may then differ
        // just in the league's letters.
        al_playoff_records[0] = nl_playoff_records[0] = c.a;
        al_playoff_records[1] = nl_playoff_records[1] = c.b;
        // Has to come before the drawing: the picture covers rows 0-19, so anything left from the
        // previous case would count against this one.
        cl_top();
        display_playoffs();
        const std::size_t before = pc::script::printed().size();
        print_playoffs();
        if (c.line1.empty()) {
            EXPECT_TRUE(shows(pc::script::now(), playoffs_not_over));
            EXPECT_EQ(pc::script::printed().substr(before),
                      "\n\nAL PLAYOFFS\n" + not_over + "\n\nNL PLAYOFFS\n" + not_over);
            continue;
        }
        EXPECT_TRUE(shows(pc::script::now(), playoffs(c.line1, c.line2)));
        // On paper each heading is preceded by two line feeds and the last sentence is followed by
        // none. The space that ends "games to " is printed before the line break.
        EXPECT_EQ(pc::script::printed().substr(before), "\n\nAL PLAYOFFS\n" + in_league(c.line1, "AL") + "\n" +
                                                            in_league(c.line2, "AL") + "\n\nNL PLAYOFFS\n" +
                                                            in_league(c.line1, "NL") + "\n" + in_league(c.line2, "NL"));
    }
}

TEST_F(PostseasonTest, EachLeagueSectionUsesItsOwnFlagRecordsAndTeams) {
    // The NL flag stays unset and its first record names the same team 3 with no wins. If the AL
    // section took its wins from there, or the NL section ignored its own flag, the text would
    // change.
    al_playoffs = season(true);
    al_playoff_records[0] = {3, 2, 0};
    al_playoff_records[1] = {12, 1, 0};
    nl_playoff_records[0] = {3, 0, 0};
    print_playoffs();
    EXPECT_EQ(pc::script::printed(),
              "\n\nAL PLAYOFFS\nThe AL 3 lead the series two games to \none over the AL 12.\n\nNL PLAYOFFS\n" + not_over);
}

TEST_F(PostseasonTest, SentencesTooLongForTheBufferCutTheNamesAlone) {
    const std::string longest(46, 'N');
    set_name(al_teams, 1, longest);
    set_name(al_teams, 2, longest);
    al_playoffs = season(true);
    // Two wins each give the tied sentence, with both names in one line: 39 + 30 + 30 = 99
    // characters. Taking the second team's wins away below turns it into the leading sentence,
    // where each name has a line of its own.
    al_playoff_records[0] = {1, 2, 0};
    al_playoff_records[1] = {2, 2, 0};
    print_playoffs();
    al_playoff_records[1] = {2, 0, 0};
    print_playoffs();
    // 39 characters of words leave 30 for each name; a sentence with one name has room for all 46.
    const std::string cut(30, 'N');
    EXPECT_EQ(pc::script::printed(), "\n\nAL PLAYOFFS\nThe series is tied.  Both the " + cut + " and the " + cut +
                                         "\nhave two wins.\n\nNL PLAYOFFS\n" + not_over + "\n\nAL PLAYOFFS\nThe " +
                                         longest + " lead the series two games to \nzero over the " + longest +
                                         ".\n\nNL PLAYOFFS\n" + not_over);
}

// ---- World Series ------------------------------------------------------------------------------

struct world_series_case {
    // One state of the World Series with its two lines. As in series_case, an empty line1 stands
    // for the message shown when the series cannot be told yet.
    const char* what;
    bool playoffs_over;
    // A ws_record holds the team, its league (0 for the AL) and its wins, in that order: {3, 0, 2,
    // 0} is AL 3 with two wins. The league is stored per team because the two sides normally come
    // from different leagues.
    ws_record x;
    ws_record y;
    std::string line1;  // empty: the playoffs are not over
    std::string line2;
};

TEST_F(PostseasonTest, WorldSeriesSentences) {
    // There is no sentence for a finished World Series: the team ahead is "beating" the other at
    // any score. With 1 win against 0 the line reads "one game to zero", and with equal wins the
    // second record is named first. Each name is looked up in the league its own record gives, so
    // two teams of one league also work.
    const world_series_case cases[] = {
        {"playoffs not over", false, {3, 0, 2, 0}, {4, 1, 1, 0}, "", ""},
        {"first ahead", true, {3, 0, 2, 0}, {4, 1, 1, 0}, "The AL 3 are beating the NL 4", "two games to one."},
        {"second ahead", true, {3, 0, 0, 0}, {4, 1, 1, 0}, "The NL 4 are beating the AL 3", "one game to zero."},
        {"tied names the second first", true, {3, 0, 3, 0}, {4, 1, 3, 0}, "The NL 4 and the AL 3",
         "are tied at three games apiece."},
        {"not begun", true, {3, 0, 0, 0}, {4, 1, 0, 0}, "The NL 4 and the AL 3", "are tied at zero games apiece."},
        {"4-1 is still beating", true, {3, 0, 4, 0}, {4, 1, 1, 0}, "The AL 3 are beating the NL 4",
         "four games to one."},
        {"any non-zero league byte is the NL", true, {3, 2, 1, 0}, {4, 255, 0, 0}, "The NL 3 are beating the NL 4",
         "one game to zero."},
        {"both of the AL", true, {3, 0, 1, 0}, {4, 0, 1, 0}, "The AL 4 and the AL 3", "are tied at one games apiece."},
        {"ten and more", true, {3, 0, 10, 0}, {4, 1, 200, 0}, "The NL 4 are beating the AL 3", "200 games to 10."},
        {"12-team NL has no team 13", true, {13, 1, 1, 0}, {13, 0, 0, 0}, "The Unknown NL team 13 are beating the AL 13",
         "one game to zero."},
    };
    for (const world_series_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Uses 7 and not 1, because any non-zero value has to count as set.
        world_series_struct.playoffs_over = c.playoffs_over ? 7 : 0;
        world_series_records[0] = c.x;
        world_series_records[1] = c.y;
        cl_top();
        display_world_series_records();
        const std::size_t before = pc::script::printed().size();
        print_world_series_records();
        if (c.line1.empty()) {
            EXPECT_TRUE(shows(pc::script::now(), world_series_not_completed));
            EXPECT_EQ(pc::script::printed().substr(before), "\n\nWORLD SERIES\n" + not_completed);
            continue;
        }
        // Row 2 stays blank here, unlike in the league playoffs, where the first sentence follows
        // its heading directly.
        const picture expected{.last_row = 19,
                               .text = {"", "WORLD SERIES", "", c.line1, c.line2},
                               .colours = {"", "W", "", "C", "C"}};
        EXPECT_TRUE(shows(pc::script::now(), expected));
        EXPECT_EQ(pc::script::printed().substr(before), "\n\nWORLD SERIES\n" + c.line1 + "\n" + c.line2);
    }
}

// ---- The whole postseason, from the files ------------------------------------------------------

TEST_F(PostseasonTest, TheWholePostseasonFromTheFilesOnScreenAndPaper) {
    write_teams(12);
    // Only the fields that matter are filled in. The two West series keep tie_breaking unset and
    // so come out as "not needed" although both seasons are over.
    save_writer::records_set s;
    s.al_playoffs.season_over = 1;
    s.nl_playoffs.season_over = 1;
    s.al_east_special.tie_breaking = 1;
    s.al_east_special.num_tied = 3;
    // Teams 0 and 2 are marked below, so of the tied teams 1, 3 and 2 the remaining ones are AL 1
    // and AL 3. Team 0 is listed as eliminated without having been tied.
    s.al_east_special.tied_teams = {1, 3, 2};
    s.al_east_special.division_teams[0].eliminated = 1;
    s.al_east_special.division_teams[2].eliminated = 1;
    s.nl_east_special.tie_breaking = 1;
    s.nl_east_special.num_tied = 2;
    s.nl_east_special.tied_teams = {4, 5};
    // Five marks push the eliminated list into a second line, and of the tied teams 4 and 5 just
    // NL 5 remains.
    for (int i = 0; i < 5; ++i) s.nl_east_special.division_teams[static_cast<std::size_t>(i)].eliminated = 1;
    s.al_playoff_records.records = {{{1, 4, 0}, {8, 2, 0}}};
    s.nl_playoff_records.records = {{{5, 3, 0}, {9, 4, 0}}};
    // This one flag has two effects: both league series are told with "beat" instead of "lead",
    // and the World Series page shows its sentences.
    s.world_series_struct.playoffs_over = 1;
    s.world_series_records.teams = {{{1, 0, 1, 0}, {9, 1, 0, 0}}};
    write_records(s);

    // Scan code 6 is the 5 key, which opens the postseason menu from the records menu. Then come
    // the three pages, ENTER to print and ESCAPE to go back. Six keys give seven waits, the last
    // one in the records menu with no key left.
    pc::script::press({6, 2, 3, 4, 28, pc::scan::escape});
    EXPECT_EQ(pennantbook_main(), 0);
    EXPECT_EQ(pc::script::output(), "");
    const auto& waits = pc::script::waits();
    ASSERT_EQ(waits.size(), 7U);
    EXPECT_TRUE(shows(waits[1], nothing_shown));
    // Each list of names ends in a space.
    const picture tie_breaking{
        .last_row = 19,
        .text = {
           //0         1         2         3         4         5         6         7
           //01234567890123456789012345678901234567890123456789012345678901234567890123456789
            "AL EAST Special Tie-Breaking Series:",
            "ELIMINATED: AL 0 AL 2",
            "",
            "REMAINING:  AL 1 AL 3",
            "",
            "AL WEST Special Tie-Breaking Series:",
            "     Tie-breaking games were not needed.",
            "",
            "",
            "",
            "NL EAST Special Tie-Breaking Series:",
            "ELIMINATED: NL 0 NL 1 NL 2 NL 3",
            "            NL 4",
            "REMAINING:  NL 5",
            "",
            "NL WEST Special Tie-Breaking Series:",
            "     Tie-breaking games were not needed.",
        },
        .colours = {
            "W",
            "RRRRRRRRRRR RRRRRRRRRR",
            "",
            "GGGGGGGGGG  GGGGGGGGGG",
            "",
            "W",
            "w",
            "",
            "",
            "",
            "W",
            "RRRRRRRRRRR RRRRRRRRRRRRRRRRRRRR",
            "            RRRRR",
            "GGGGGGGGGG  GGGGG",
            "",
            "W",
            "w",
        }};
    // From here to the end of the test this name hides the function playoffs(). The page is
    // written out in full because its leagues have different teams and results, while the function
    // puts the same sentence in both.
    const picture playoffs{
        .last_row = 19,
        .text = {
            "",
            "AL PLAYOFFS",
            "The AL 1 beat the AL 8",
            "four games to two.",
            "",
            "",
            "",
            "",
            "",
            "",
            "NL PLAYOFFS",
            "The NL 9 beat the NL 5",
            "four games to three.",
        },
        .colours = {"", "W", "C", "C", "", "", "", "", "", "", "W", "C", "C"}};
    const picture world_series{
        .last_row = 19,
        .text = {
            "",
            "WORLD SERIES",
            "",
            "The AL 1 are beating the NL 9",
            "one game to zero.",
        },
        .colours = {"", "W", "", "C", "C"}};
    const picture* pages[] = {&nothing_shown, &tie_breaking, &playoffs, &world_series};
    // waits[0] is the records menu before the first key, so the pages are shifted by one: wait i
    // shows page i - 1.
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE(shows(waits[i], *pages[i - 1])) << "wait " << i;
        EXPECT_TRUE(shows(waits[i], postseason_menu)) << "wait " << i;
    }
    EXPECT_TRUE(shows(waits[5], waits[4]));
    // Back in the records menu: the screen was cleared, only the menu is drawn.
    EXPECT_TRUE(shows(waits[6], above_the_records_menu));
    EXPECT_TRUE(shows(waits[6], records_menu));

    // The whole paper comes from the single ENTER, in the order of the menu: the four tie-breaking
    // blocks, the two league series and the World Series. Each literal begins with the line feeds
    // that precede its text. The eliminated NL East teams break after the fourth name, and NL 4
    // starts its line without indentation.
    EXPECT_EQ(pc::script::printed(),
              "\n\n"
              "\nAL EAST Special Tie-Breaking Series:"
              "\nELIMINATED: AL 0 AL 2 \n"
              "\nREMAINING: AL 1 AL 3 \n"
              "\n\n"
              "\nAL WEST Special Tie-Breaking Series:"
              "\nTie-breaking games were not needed."
              "\n\n"
              "\nNL EAST Special Tie-Breaking Series:"
              "\nELIMINATED: NL 0 NL 1 NL 2 NL 3 \nNL 4 \n"
              "\nREMAINING: NL 5 \n"
              "\n\n"
              "\nNL WEST Special Tie-Breaking Series:"
              "\nTie-breaking games were not needed."
              "\n\n"
              "\n\nAL PLAYOFFS"
              "\nThe AL 1 beat the AL 8"
              "\nfour games to two."
              "\n\nNL PLAYOFFS"
              "\nThe NL 9 beat the NL 5"
              "\nfour games to three."
              "\n\nWORLD SERIES"
              "\nThe AL 1 are beating the NL 9"
              "\none game to zero.");
}

}  // namespace
}  // namespace pennantbook_test
