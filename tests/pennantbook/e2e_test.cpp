// pennantbook end to end: the real executable in a tmux pane, driven by keys, its printouts
// appended to the file named by PRN.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/pennantbook/expected.h"
#include "tests/support/file_text.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"
#include "tools/testkit/division.h"

namespace {

using pennantbook_expected::al_east_print;
using pennantbook_expected::league_of;
using pennantbook_expected::nl_west_six_print;
using pennantbook_expected::postseason_not_begun_print;

using testkit::division;

// Runs the built program in a terminal pane and checks what a user would see and what reaches the
// printer file. SetUp writes a complete save directory first, then each test starts its own tmux
// session on it, sends keys, waits for a text that only the new page shows, and compares a settled
// snapshot cell by cell. The order of send, wait and snapshot matters because the program runs as
// a separate process. The session is a local of the test body, so it is gone before the fixture's
// directory member is destroyed.
class PennantbookEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("al_teams.sav", save_writer::team_file(league_of(14, "AL"), 14));
        dir.write("nl_teams.sav", save_writer::team_file(league_of(12, "NL"), 12));
        save_writer::records_set s;
        // The arguments are first team, team count, the leader's wins and the losses added per
        // place; wins drop by one a place. Here that gives 10-0, 9-1 and so on down to 4-6.
        s.al_east = division(0, 7, 10, 1);
        s.al_west = division(7, 7, 30, 3);
        s.nl_east = division(0, 6, 12, 1);
        // With 12 NL teams the West starts at team 6, right after the six of the East.
        s.nl_west = division(6, 6, 20, 2);
        // Only the four divisions were filled in, so the postseason files go out at their
        // defaults, and the tests below rely on that for the "not yet finished" sentences.
        for (const save_writer::named_file& f : save_writer::records_files(s)) dir.write(f.name, f.image);
    }

    e2e::launch how() const { return e2e::program_in(PENNANTBOOK_PATH, dir.root(), printer_file()); }
    // The file lies inside the test's own save directory, so printouts of different tests cannot
    // mix.
    std::string printer_file() const { return dir.root() + "/printout.txt"; }

    // Rows 0 to `last` show nothing.
    static void expect_blank_rows(const e2e::screen& s, int first, int last) {
        // Both ends are included, and an 80-column row must be blanks throughout. A mismatch does
        // not stop the loop, so each wrong row is reported.
        for (int r = first; r <= last; ++r) EXPECT_EQ(s.row_text(r), std::string(80, ' ')) << "row " << r << s.dump();
    }
    // A cell in a PC colour on black.
    static void expect_colour(const e2e::screen& s, int column, int row, int pc_colour) {
        // PC and ANSI number their colours differently (red and blue change places, for example),
        // so the expected value is converted. Black is 0 in both, which is why the background is
        // compared directly.
        EXPECT_EQ(s.at(column, row).fg, e2e::ansi(pc_colour)) << "(" << column << ", " << row << ")" << s.dump();
        EXPECT_EQ(s.at(column, row).bg, 0) << "(" << column << ", " << row << ")";
    }

    test_support::save_dir dir;
};

TEST_F(PennantbookEndToEnd, EachMenuKeyShowsItsDivision) {
    e2e::tmux_session tmux(how());
    ASSERT_TRUE(tmux.wait_for_text("ENTER to print records, ESCAPE to quit."));
    e2e::screen s = tmux.wait_stable();
    EXPECT_EQ(s.text(34, 19, 32), "Press 1) to see AL East records.");
    EXPECT_EQ(s.text(40, 23, 29), "5) to see postseason records.");
    expect_colour(s, 34, 19, 15);
    expect_blank_rows(s, 0, 18);

    const struct {
        const char* key;
        const char* heading;
        const char* leader;
        const char* second;
        // Number of teams, and so of table lines: they fill rows 7 to 6 + lines.
        int lines;
    } divisions[] = {
        {"1", "AL EAST", "AL 0", "AL 1", 7},
        {"2", "AL WEST", "AL 7", "AL 8", 7},
        {"3", "NL EAST", "NL 0", "NL 1", 6},
        {"4", "NL WEST", "NL 6", "NL 7", 6},
    };
    for (const auto& d : divisions) {
        SCOPED_TRACE(d.heading);
        tmux.send_keys({d.key});
        // The heading is in capitals while the menu says "AL East", so the wait cannot be met by
        // the menu text that is already there.
        ASSERT_TRUE(tmux.wait_for_text(d.heading));
        s = tmux.wait_stable();
        EXPECT_EQ(s.text(20, 3, 7), d.heading);
        EXPECT_EQ(s.text(5, 5, 55), "Team Name                Wins    Losses    Pct.      GB");
        // The fifth character must be a blank, which tells "AL 1" from "AL 10".
        EXPECT_EQ(s.text(5, 7, 5), std::string(d.leader) + " ");
        EXPECT_EQ(s.text(5, 8, 5), std::string(d.second) + " ");
        EXPECT_EQ(s.text(49, 7, 5), "1.000");
        EXPECT_EQ(s.text(58, 7, 2), "--");
        expect_colour(s, 5, 7, 10);
        expect_colour(s, 5, 8, 11);
        expect_colour(s, 49, 8, 11);
        // Seven teams end on row 13 and six on row 12. Going from AL West to NL East therefore
        // also shows that the seventh line of the old table was wiped.
        EXPECT_NE(s.row_text(6 + d.lines), std::string(80, ' '));
        expect_blank_rows(s, 7 + d.lines, 18);
        EXPECT_EQ(s.text(34, 19, 32), "Press 1) to see AL East records.");
    }
    e2e::end_with_escape(tmux);
}

TEST_F(PennantbookEndToEnd, PostseasonMenuScreensAndBack) {
    e2e::tmux_session tmux(how());
    ASSERT_TRUE(tmux.wait_for_text("ENTER to print records, ESCAPE to quit."));
    // A division is put on the screen first so that the blank rows checked below prove the
    // postseason menu clears it.
    tmux.send_keys({"1"});
    ASSERT_TRUE(tmux.wait_for_text("AL EAST"));
    tmux.send_keys({"5"});
    ASSERT_TRUE(tmux.wait_for_text("Press 1) to see tie-breaking series records."));
    e2e::screen s = tmux.wait_stable();
    EXPECT_EQ(s.text(14, 24, 36), "      ESCAPE to return to main menu.");
    expect_colour(s, 14, 20, 15);
    // This menu starts at row 20, one row lower than the records menu, so row 19 must be blank
    // too.
    expect_blank_rows(s, 0, 19);

    tmux.send_keys({"1"});
    ASSERT_TRUE(tmux.wait_for_text("NL WEST Special Tie-Breaking Series:"));
    s = tmux.wait_stable();
    EXPECT_EQ(s.text(0, 0, 36), "AL EAST Special Tie-Breaking Series:");
    EXPECT_EQ(s.text(5, 16, 39), "The regular season is not yet finished.");
    expect_colour(s, 5, 16, 7);

    tmux.send_keys({"2"});
    ASSERT_TRUE(tmux.wait_for_text("NL PLAYOFFS"));
    s = tmux.wait_stable();
    EXPECT_EQ(s.text(0, 1, 11), "AL PLAYOFFS");
    EXPECT_EQ(s.text(5, 11, 35), "The regular season is not over yet.");
    // The match depends on case: the menu's own "tie-breaking" line stays, and only the headings
    // of the previous screen must be gone.
    EXPECT_FALSE(s.contains("Tie-Breaking"));

    tmux.send_keys({"3"});
    ASSERT_TRUE(tmux.wait_for_text("WORLD SERIES"));
    s = tmux.wait_stable();
    EXPECT_EQ(s.text(5, 2, 41), "The playoffs have not been completed yet.");
    EXPECT_FALSE(s.contains("PLAYOFFS"));

    tmux.send_keys({"Escape"});
    ASSERT_TRUE(tmux.wait_for_no_text("ESCAPE to return to main menu."));
    ASSERT_TRUE(tmux.wait_for_text("ENTER to print records, ESCAPE to quit."));
    s = tmux.wait_stable();
    // The AL East table shown at the start does not come back with the menu.
    expect_blank_rows(s, 0, 18);
    e2e::end_with_escape(tmux);
}

TEST_F(PennantbookEndToEnd, EnterAppendsThePrintoutsToThePrnFile) {
    {
        // The inner block closes the stream, so these 17 bytes are in the file before the program
        // starts.
        std::ofstream earlier(printer_file(), std::ios::binary);
        earlier << "earlier printout\n";
    }
    e2e::tmux_session tmux(how());
    ASSERT_TRUE(tmux.wait_for_text("ENTER to print records, ESCAPE to quit."));
    const std::string before = tmux.wait_stable().all_text();
    tmux.send_keys({"Enter"});
    // Printing changes nothing on the screen, so the file is watched instead: more than the 17
    // earlier bytes means the printout has begun to arrive. Its full text is compared only after
    // the program has ended.
    ASSERT_TRUE(tmux.wait_until([&](const e2e::screen&) { return test_support::file_text(printer_file()).size() > 17; },
                                "the AL East printout"));
    EXPECT_EQ(tmux.wait_stable().all_text(), before);  // printing leaves the screen as it is
    tmux.send_keys({"4"});
    ASSERT_TRUE(tmux.wait_for_text("NL WEST"));
    tmux.send_keys({"Enter", "5"});
    ASSERT_TRUE(tmux.wait_for_text("ENTER to print postseason records."));
    tmux.send_keys({"Enter", "Escape"});
    ASSERT_TRUE(tmux.wait_for_text("ENTER to print records, ESCAPE to quit."));
    e2e::end_with_escape(tmux);
    EXPECT_EQ(test_support::file_text(printer_file()),
              "earlier printout\n\n\n\nAL EAST" + al_east_print + "\n\n\nNL WEST" + nl_west_six_print + postseason_not_begun_print);
}

// The status line below the page on a terminal of 26 rows: the records menu, a division shown,
// the postseason menu and one of its screens.
TEST_F(PennantbookEndToEnd, TheStatusLineSaysWhereTheUserIs) {
    e2e::launch tall = how();
    tall.rows = 26;
    e2e::tmux_session tmux(tall);
    ASSERT_TRUE(tmux.wait_for_text("Records menu   1-4 standings  5 postseason  Enter print AL East  Esc quit"));
    // Each pair is a key and the status text that must follow it. ESCAPE comes back to "NL West",
    // the division last shown. The macro is needed because a fatal failure inside a helper only
    // leaves the helper, not the test.
    ASSERT_NO_FATAL_FAILURE(e2e::expect_status_lines(
        tmux, {{"4", "Records, NL West   1-4 standings  5 postseason  Enter print NL West  Esc quit"},
               {"5", "Postseason   1 tie-breaks  2 playoffs  3 World Series  Enter print  Esc menu"},
               {"3", "World Series   1 tie-breaks  2 playoffs  3 World Series  Enter print  Esc menu"},
               {"Escape", "Records, NL West   1-4"}}));
    ASSERT_NO_FATAL_FAILURE(e2e::end_with_escape(tmux));
}

}  // namespace
