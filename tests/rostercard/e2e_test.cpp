// rostercard end to end: the real binary in tmux, on a save directory written by the save-file
// writer. The menu, a team's pages, a printout and the way out, judged by the cells tmux shows,
// the bytes of the printer file and of standard output, and how the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/file_text.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/player_files.h"
#include "tools/save_writer/team_file.h"

namespace {

using namespace std::chrono_literals;
using e2e::ansi;
using save_writer::season;
using test_support::file_text;

// 14 AL and 12 NL teams; team t's pitchers have ids 100 t + k, its batters 100 t + 50 + k, and
// every one of them is in this season's and last season's files.
void write_league(const test_support::save_dir& dir) {
    // The two vectors are filled side by side, so AL team t and National team t carry the same
    // player ids. That works because each league has player files of its own.
    std::vector<save_writer::team> al;
    std::vector<save_writer::team> nl;
    for (int t = 0; t < 14; ++t) {
        save_writer::team team;
        team.name = "Team " + std::to_string(t);
        // The index counts from 0 and the ids from 51, so team 3's batters are 351 to 364. Its
        // pitchers, on the next line, are 301 to 310.
        for (int k = 0; k < 14; ++k) team.batter_ids[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(100 * t + 51 + k);
        for (int k = 0; k < 10; ++k) team.pitcher_ids[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(100 * t + 1 + k);
        al.push_back(team);
        team.name = "National " + std::to_string(t);
        // Teams 12 and 13 go into the AL only. The shorter NL is what lets a test press a letter
        // that names a team in one league and none in the other.
        if (t < 12) nl.push_back(team);
    }
    dir.write("al_teams.sav", save_writer::team_file(al, 14));
    dir.write("nl_teams.sav", save_writer::team_file(nl, 12));
    for (auto l : {save_writer::league::al, save_writer::league::nl}) {
        for (auto s : {season::this_season, season::last_season}) {
            std::vector<save_writer::pitcher_record> pitchers;
            std::vector<save_writer::batter_record> batters;
            // All 14 teams' players are written for the NL as well, so its files also hold the
            // players of teams 12 and 13, to which no NL team refers.
            for (int t = 0; t < 14; ++t) {
                for (int k = 1; k <= 10; ++k) {
                    auto p = save_writer::make_pitcher(static_cast<std::int16_t>(100 * t + k),
                                                    "Pitcher " + std::to_string(t) + "-" + std::to_string(k));
                    // The figures are picked to be recognised on a page: wins equal the slot,
                    // 6.6667 innings must show as 6.2, and the single pitch must appear as
                    // "curveball ".
                    p.wins = static_cast<std::int16_t>(k);
                    p.era = 2.5F;
                    p.innings = 6.6667F;
                    p.curveball = 1;
                    pitchers.push_back(p);
                }
                for (int k = 1; k <= 14; ++k) {
                    auto b = save_writer::make_batter(static_cast<std::int16_t>(100 * t + 50 + k),
                                                   "Batter " + std::to_string(t) + "-" + std::to_string(k));
                    // 0.2745 must round up to .275. Games of 100 + k tell the batters apart, so
                    // "G: 114" can only come from a fourteenth batter, and grade 1 at index 1
                    // reads "Good: catcher".
                    b.average = 0.2745F;
                    b.games = static_cast<std::int16_t>(100 + k);
                    b.fielding_grade[1] = 1;
                    batters.push_back(b);
                }
            }
            dir.write(save_writer::pitcher_file_name(s, l), save_writer::pitcher_file(s, pitchers));
            dir.write(save_writer::batter_file_name(s, l), save_writer::batter_file(s, batters));
        }
    }
}

e2e::launch rostercard_in(const test_support::save_dir& dir, const std::string& printer) {
    return e2e::program_in(ROSTERCARD_PATH, dir.root(), printer);
}

// Waits until the file holds `size` bytes or more (the printer is written as the program goes).
bool wait_for_file(const std::string& path, std::size_t size) {
    // Up to 250 looks with 20 ms between them give the program about five seconds. The wait ends
    // at the first look that finds enough bytes, and false means that the time ran out.
    for (int i = 0; i < 250; ++i) {
        if (file_text(path).size() >= size) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// The program runs on its own in tmux, so a step that changes the page first waits for a text of
// the new page, and only then are its cells read.
TEST(RostercardEndToEnd, OpenATeamBrowsePrintAndLeave) {
    test_support::save_dir dir;
    write_league(dir);
    const std::string printer = dir.root() + "/printout.txt";
    e2e::tmux_session tmux(rostercard_in(dir, printer));

    ASSERT_TRUE(tmux.wait_for_text("Press the number or letter of the team you wish to see."));
    // One text can be there before the rest of the page is drawn, so the cells are read once the
    // screen has stopped changing.
    e2e::screen s = tmux.wait_stable();
    // Positions are column, row and length. Team t stands on row 3 + t with its hexadecimal digit
    // as the key, so team 13 is "d)" on row 16.
    EXPECT_EQ(s.text(20, 3, 9), "0) Team 0");
    EXPECT_EQ(s.text(20, 16, 10), "d) Team 13");
    // Column 20 holds the key and column 23 the first letter of the name, which have different
    // colours.
    EXPECT_EQ(s.at(20, 3).fg, ansi(15));
    EXPECT_EQ(s.at(23, 3).fg, ansi(11));
    EXPECT_EQ(s.at(23, 3).bg, ansi(0));
    EXPECT_EQ(s.text(20, 23, 23), "ESCAPE to exit program.");

    tmux.send_keys({"Right"});
    ASSERT_TRUE(tmux.wait_for_text("b) National 11"));
    s = tmux.wait_stable();
    // Row 15 held "c) Team 12" on the AL menu. The NL has no such team, so the row must have been
    // blanked when the league changed.
    EXPECT_EQ(s.row_text(15).find_first_not_of(' '), std::string::npos) << s.dump();
    tmux.send_keys({"C"});  // no team 12 in a 12-team NL
    // A key that does nothing brings no new text to wait for, so the test waits for a still screen
    // and checks that the menu is unchanged.
    s = tmux.wait_stable();
    EXPECT_TRUE(s.contains("b) National 11")) << s.dump();

    tmux.send_keys({"Left", "3"});
    ASSERT_TRUE(tmux.wait_for_text("Batter: Batter 3-1"));
    s = tmux.wait_stable();
    EXPECT_EQ(s.text(69, 1, 11), "THIS SEASON");
    EXPECT_EQ(s.at(69, 1).fg, ansi(10));
    EXPECT_EQ(s.text(50, 1, 6), "Team 3");
    EXPECT_EQ(s.at(50, 1).fg, ansi(2));
    EXPECT_EQ(s.text(1, 2, 9), "Avg: .275");
    EXPECT_EQ(s.text(1, 6, 14), "Good: catcher ");
    EXPECT_EQ(s.at(69, 9).fg, ansi(12));
    EXPECT_EQ(s.at(9, 9).fg, ansi(9));
    EXPECT_EQ(s.text(34, 21, 37), "Press RIGHT ARROW to see next player.");

    // From batter 1, thirteen presses reach batter 14, and the fourteenth crosses over to the
    // first pitcher. One Left afterwards must cross back to batter 14.
    std::vector<std::string> right(14, "Right");
    tmux.send_keys(right);
    ASSERT_TRUE(tmux.wait_for_text("Pitcher: Pitcher 3-1"));
    s = tmux.wait_stable();
    EXPECT_EQ(s.text(1, 4, 7), "IP: 6.2");
    EXPECT_EQ(s.text(1, 7, 24), "Good pitches: curveball ");
    EXPECT_EQ(s.text(1, 12, 12), "Record: 1  -") << s.dump();
    tmux.send_keys({"Left"});
    ASSERT_TRUE(tmux.wait_for_text("Batter: Batter 3-14"));

    tmux.send_keys({"Enter"});
    // A first byte proves that printing has begun. The loop below then waits for the end of it.
    ASSERT_TRUE(wait_for_file(printer, 1)) << "nothing printed";
    const std::size_t roster_size = [&] {
        std::size_t size = 0;
        for (int i = 0; i < 50; ++i) {  // the printout is written in one go; wait until it stops growing
            std::this_thread::sleep_for(20ms);
            const std::size_t now = file_text(printer).size();
            // Two looks in a row with the same size, which is not zero, count as finished. After
            // 50 looks, about a second, the loop gives up and returns the last size seen.
            if (now == size && size > 0) break;
            size = now;
        }
        return size;
    }();
    const std::string paper = file_text(printer);
    // The file is read afresh here, so a printout that was still growing after the loop fails at
    // this point and not in the checks of its contents.
    EXPECT_EQ(paper.size(), roster_size);
    EXPECT_EQ(paper.rfind("TEAM ROSTER: Team 3\n\n-----", 0), 0U);
    EXPECT_EQ(std::count(paper.begin(), paper.end(), '\n'), 490);
    EXPECT_NE(paper.find("\nAvg: .275  Slugging: .000  G: 114 "), std::string::npos);
    EXPECT_NE(paper.find("\nIP: 6.2    ER:  0"), std::string::npos);
    // 74 bytes are one line feed and 73 dashes, so no line feed follows the last block.
    EXPECT_EQ(paper.substr(paper.size() - 74), "\n" + std::string(73, '-'));
    EXPECT_TRUE(tmux.wait_stable().contains("Batter: Batter 3-14")) << "the page stays";

    tmux.send_keys({"Escape"});
    ASSERT_TRUE(tmux.wait_for_text("Press the number or letter of the team you wish to see."));
    s = tmux.wait_stable();
    EXPECT_FALSE(s.contains("RIGHT ARROW to see next player")) << s.dump();
    EXPECT_EQ(s.text(20, 3, 9), "0) Team 0");

    // A failed ASSERT inside a helper leaves only the helper. The macro makes this test stop too.
    ASSERT_NO_FATAL_FAILURE(e2e::end_with_escape(tmux));
    EXPECT_EQ(file_text(printer), paper) << "nothing printed after the roster";
}

TEST(RostercardEndToEnd, KeypadDigitsOpenNoTeamAndItsArrowsSwitchTheLeague) {
    test_support::save_dir dir;
    write_league(dir);
    e2e::tmux_session tmux(rostercard_in(dir, dir.root() + "/printout.txt"));
    ASSERT_TRUE(tmux.wait_for_text("d) Team 13"));
    // The keypad 3 must not act as the digit 3, while keypad 6 and 4 below act as Right and Left.
    tmux.send_keys({"KP3"});
    e2e::screen s = tmux.wait_stable();
    EXPECT_TRUE(s.contains("d) Team 13")) << s.dump();
    EXPECT_FALSE(s.contains("THIS SEASON")) << s.dump();
    tmux.send_keys({"KP6"});
    ASSERT_TRUE(tmux.wait_for_text("b) National 11"));
    tmux.send_keys({"KP4"});
    ASSERT_TRUE(tmux.wait_for_text("d) Team 13"));
    tmux.send_keys({"a"});  // a and A are one key
    ASSERT_TRUE(tmux.wait_for_text("Batter: Batter 10-1"));
    tmux.send_keys({"Escape"});
    ASSERT_TRUE(tmux.wait_for_text("d) Team 13"));
    tmux.send_keys({"Escape"});
    const auto end = tmux.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->code, 0);
}

TEST(RostercardEndToEnd, MissingFileMessagesLandOnRedirectedStandardOutputExactly) {
    test_support::save_dir dir;
    write_league(dir);
    dir.remove("batters.oal");
    dir.remove("pitchers.nal");
    e2e::launch how = rostercard_in(dir, dir.root() + "/printout.txt");
    // The page still reaches tmux with standard output sent to a file, so the messages can be
    // compared without any drawing among them.
    how.stdout_file = dir.root() + "/stdout.txt";
    e2e::tmux_session tmux(how);

    ASSERT_TRUE(tmux.wait_for_text("Press the number or letter"));
    tmux.send_keys({"0"});
    ASSERT_TRUE(tmux.wait_for_text("ESCAPE to return to previous menu."));
    e2e::screen s = tmux.wait_stable();
    EXPECT_TRUE(s.contains("Batter: Batter 0-1")) << s.dump();
    EXPECT_FALSE(s.contains("Cannot open")) << "the page is drawn over nothing but its own texts";
    tmux.send_keys({"Escape"});
    ASSERT_TRUE(tmux.wait_for_text("Press the number or letter"));
    tmux.send_keys({"Escape"});
    const auto end = tmux.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->code, 0);

    // Opening team 0 must give 34 lines: two for each of its ten pitchers, then one for each of
    // its 14 batters. The order shows that the pitchers are looked up first.
    std::string expected;
    for (int k = 0; k < 10; ++k) expected += "Cannot open pitchers.nal for read.\nCannot open pitchers.nal for read.\n";
    for (int k = 0; k < 14; ++k) expected += "Cannot open batters.oal for read.\n";
    EXPECT_EQ(file_text(how.stdout_file), expected);
}

// The status line below the page on a terminal of 26 rows: the menu, a team's players.
TEST(RostercardEndToEnd, TheStatusLineSaysWhereTheUserIs) {
    test_support::save_dir dir;
    write_league(dir);
    e2e::launch how = rostercard_in(dir, dir.root() + "/printout.txt");
    how.rows = 26;
    e2e::tmux_session tmux(how);
    ASSERT_TRUE(tmux.wait_for_text("Team menu, AL   0-9, A-D open a team  Right NL teams  Esc quit"));
    // Each pair is a key and the text that must follow it, and each key acts on the page the
    // previous one left. The offered letters end at D for 14 teams and at B for 12.
    ASSERT_NO_FATAL_FAILURE(e2e::expect_status_lines(
        tmux, {{"Right", "Team menu, NL   0-9, A-B open a team  Left AL teams  Esc quit"},
               {"Left", "Team menu, AL"},
               {"3", "AL, Team 3: batter 1 of 14   Left/Right player  Enter print roster  Esc menu"},
               {"Right", "AL, Team 3: batter 2 of 14"},
               {"Escape", "Team menu, AL"}}));
    ASSERT_NO_FATAL_FAILURE(e2e::end_with_escape(tmux));
}

}  // namespace
