// A pitching line with more than one decision flag through every output: the box score page draws
// each mark over the one before (a save shows over a loss over a win), and everything that is text
// (the printed box score, the CSV files, the database and the website) gives the first flag set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gamesheet/screens.h"
#include "pc/script.h"
#include "screen/screen.h"
#include "tests/almanac/csv_strict.h"
#include "tests/almanac/export_fixture.h"
#include "tests/support/file_text.h"
#include "tests/support/run_program.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/box_score_file.h"

namespace {

// One game: the away side's first pitcher has both the win and the save flag, the second both the
// loss and the save flag, the third only the win flag.
save_writer::box_score game() {
    save_writer::box_score g;
    g.team_name = {"Visitors", "Hosts"};
    g.pitcher_count = {3, 0};
    const char* names[] = {"Win And Save", "Loss And Save", "Only A Win"};
    for (std::size_t j = 0; j < 3; ++j) {
        g.pitching[0].name[j] = names[j];
        g.pitching[0].ip[j] = 3.0F;
    }
    g.pitching[0].win[0] = 1, g.pitching[0].save[0] = 1;
    g.pitching[0].loss[1] = 1, g.pitching[0].save[1] = 1;
    g.pitching[0].win[2] = 1;
    return g;
}

constexpr const char* printed_marks[] = {"(W)", "(L)", "(W)"};
constexpr const char* letters[] = {"W", "L", "W"};

TEST(TwoDecisionFlags, TheBoxScorePageDrawsTheLastMarkEverythingElseTheFirst) {
    test_support::save_dir dir;
    dir.write("boxscore", save_writer::box_score_file({game()}));

    // The page: "(SV)" over the other marks.
    {
        pc::script::session script;
        init_screen();
        box_score record{};
        const save_writer::byte_image image = save_writer::box_score_record(game());
        std::memcpy(&record, image.bytes().data(), sizeof record);
        display_box_score(record, 0);
        const auto screen = pc::script::now();
        const char* shown[] = {"(SV)", "(SV)", " (W)"};
        for (int j = 0; j < 3; ++j) {
            std::string cells;
            for (int c = 26; c < 30; ++c) cells += static_cast<char>(pc::script::ch(screen, c, 19 + j));
            if (cells[0] == 7) cells[0] = ' ';  // a cleared cell before "(W)"
            EXPECT_EQ(cells, shown[j]) << "line " << j;
        }
    }

    // The printout.
    test_support::run_options in_dir;
    in_dir.directory = dir.root();
    const auto printed = test_support::run_program(GAMESHEET_PATH, "--print 1", in_dir);
    ASSERT_EQ(printed.status, 0) << printed.err;
    const char* lines[] = {"Win And Save", "Loss And Save", "Only A Win"};
    for (int j = 0; j < 3; ++j) {
        const std::size_t at = printed.out.find(lines[j]);
        ASSERT_NE(at, std::string::npos) << lines[j];
        EXPECT_EQ(printed.out.substr(at + 28, std::string(printed_marks[j]).size()), printed_marks[j]) << lines[j];
    }

    // The export and the website.
    const auto run = test_support::run_program(ALMANAC_PATH, "--csv csv --sqlite league.db --html site", in_dir);
    EXPECT_EQ(run.status, 1) << "the files left out: " << run.err;
    std::string why;
    const auto csv = almanac_tests::parse_csv_strict(test_support::file_text(dir.root() + "/csv/pitching_lines.csv"), &why);
    ASSERT_TRUE(csv.has_value()) << why;
    ASSERT_EQ(csv->size(), 4U);
    ASSERT_EQ((*csv)[0][4], "decision");
    for (int j = 0; j < 3; ++j) EXPECT_EQ((*csv)[static_cast<std::size_t>(j) + 1][4].value_or("(null)"), letters[j]) << j;

    almanac_tests::database db(dir.root() + "/league.db");
    const auto rows = db.query("SELECT decision FROM pitching_lines ORDER BY line");
    ASSERT_EQ(rows.size(), 3U);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(rows[static_cast<std::size_t>(j)][0].text, letters[j]) << j;

    const std::string page = test_support::file_text(dir.root() + "/site/games/1.html");
    for (int j = 0; j < 3; ++j) {
        const std::string row = std::string("<th scope=\"row\">") + lines[j] + "</th><td class=\"mark\">" + printed_marks[j] + "</td>";
        EXPECT_NE(page.find(row), std::string::npos) << row;
    }
}

}  // namespace
