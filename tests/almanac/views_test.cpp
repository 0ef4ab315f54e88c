// The database's figures against the viewers' own drawing: save files of many values each (the
// ones at the edges of a rounding step among them) exported by the real program, every text the
// views give held to the cells the screen's routines draw for the same value; and the views of the
// sample league's export row by row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "gamesheet/screens.h"
#include "pc/script.h"
#include "savefile/rules.h"
#include "screen/screen.h"
#include "tests/almanac/export_fixture.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/box_score_file.h"
#include "tools/save_writer/player_files.h"

namespace {

using almanac_tests::database;
using almanac_tests::sql_row;
using almanac_tests::sql_value;

// What a screen routine writes from column `column` of the top row: the cells up to the first
// cleared one.
template <typename Draw>
std::string drawn_text(Draw draw, int column = 0) {
    cls();
    draw();
    const auto picture = pc::script::now();
    std::string text;
    for (int c = column; c < 40 && pc::script::ch(picture, c, 0) != 7; ++c) text += static_cast<char>(pc::script::ch(picture, c, 0));
    return text;
}

// The ERA field of a box score line as the page draws it on the top row: from column 33, where
// an average of 10 or more and "X.XX" begin, or 34.
template <typename Draw>
std::string era_field(Draw draw) {
    cls();
    draw();
    const auto picture = pc::script::now();
    int c = pc::script::ch(picture, 33, 0) == 7 ? 34 : 33;
    std::string text;
    for (; c < 45 && pc::script::ch(picture, c, 0) != 7; ++c) text += static_cast<char>(pc::script::ch(picture, c, 0));
    return text;
}

// Floats at and around every step of `step` from 0 to `top` (three neighbours each side), and
// `random` more spread over [0, top), and a few negative, huge, zero and not-a-number ones.
std::vector<float> figures(float step, float top, int random) {
    std::vector<float> fs;
    for (float k = 0.0F; k * step <= top; k += 1.0F) {
        float f = k * step;
        float below = f;
        float above = f;
        fs.push_back(f);
        for (int n = 0; n < 3; ++n) {
            below = std::nextafter(below, -1.0F);
            above = std::nextafter(above, top * 2);
            fs.push_back(below);
            fs.push_back(above);
        }
    }
    std::mt19937 generator(20261220);
    std::uniform_real_distribution<float> spread(0.0F, top);
    for (int i = 0; i < random; ++i) fs.push_back(spread(generator));
    for (const float f : {-0.25F, -3.457F, -0.0F, 1.0F, 1.0e6F, 65535.9F, 65536.0F, 9999.996F, 10000.0F, 12345.678F, 3.0e38F,
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        fs.push_back(f);
    return fs;
}

// A save folder with only the files given, exported into a database by the real program. The
// files it lacks make the export say so and end with status 1; the tables of the files it has are
// whole all the same.
class exported {
public:
    void write(const std::string& name, const save_writer::byte_image& image) { dir_.write(name, image); }
    void run() {
        test_support::run_options options;
        options.directory = dir_.root();
        const auto r = test_support::run_program(ALMANAC_PATH, "--sqlite league.db", options);
        EXPECT_EQ(r.status, 1) << r.err;  // the files left out
        db_ = std::make_unique<database>(dir_.root() + "/league.db");
    }
    std::vector<sql_row> query(const std::string& sql) const { return db_->query(sql); }

private:
    test_support::save_dir dir_;
    std::unique_ptr<database> db_;
};

// Each row's text (or NULL) against the text the check expects for value `i`; at most ten
// failures shown.
template <typename Expected>
void expect_rows(const std::vector<sql_row>& rows, std::size_t values, int text_column, Expected expected) {
    ASSERT_EQ(rows.size(), values);
    int wrong = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const sql_value& v = rows[i][static_cast<std::size_t>(text_column)];
        const std::string got = v.type == SQLITE_NULL ? "NULL" : v.text;
        const std::string want = expected(i);
        if (got != want && ++wrong <= 10) ADD_FAILURE() << "value " << i << ": database " << got << ", viewer " << want;
    }
    EXPECT_EQ(wrong, 0) << "of " << rows.size();
}

// The rows' two texts, of figures that ran through `fs` forwards (the first) and backwards (the
// second), against what the screen routine `draw` draws for each; null where the value is not a
// finite number.
void expect_both_drawn(const std::vector<sql_row>& rows, const std::vector<float>& fs,
                       void (*draw)(std::int16_t, std::int16_t, float, std::int16_t)) {
    pc::script::session script;
    init_screen();
    const auto shown = [&](float f) {
        return std::isfinite(f) ? drawn_text([&] { draw(0, 0, f, 7); }) : std::string("NULL");
    };
    expect_rows(rows, fs.size(), 0, [&](std::size_t i) { return shown(fs[i]); });
    expect_rows(rows, fs.size(), 1, [&](std::size_t i) { return shown(fs[fs.size() - 1 - i]); });
}

TEST(ExportedFigures, AveragesAreTheScreensThousandths) {
    const std::vector<float> fs = figures(0.001F, 1.1F, 50000);
    std::vector<save_writer::batter_record> batters;
    for (std::size_t i = 0; i < fs.size(); ++i) {
        save_writer::batter_record b = save_writer::make_batter(static_cast<std::int16_t>(i), "");
        b.average = fs[i];
        b.slugging = fs[fs.size() - 1 - i];
        batters.push_back(b);
    }
    exported league;
    league.write("batters.nal", save_writer::batter_file(savefile::season::this_season, batters));
    league.run();

    expect_both_drawn(league.query("SELECT average_shown, slugging_shown FROM batting ORDER BY record"), fs, print_avg);
}

TEST(ExportedFigures, EarnedRunAveragesAndRatiosAreTheScreensHundredths) {
    const std::vector<float> fs = figures(0.01F, 40.0F, 50000);
    std::vector<save_writer::pitcher_record> pitchers;
    for (std::size_t i = 0; i < fs.size(); ++i) {
        save_writer::pitcher_record p = save_writer::make_pitcher(static_cast<std::int16_t>(i), "");
        p.era = fs[i];
        p.ratio = fs[fs.size() - 1 - i];
        pitchers.push_back(p);
    }
    exported league;
    league.write("pitchers.nal", save_writer::pitcher_file(savefile::season::this_season, pitchers));
    league.run();

    expect_both_drawn(league.query("SELECT era_shown, ratio_shown FROM pitching ORDER BY record"), fs, print_era);
}

TEST(ExportedFigures, InningsAreTheRosterPrintoutsEveryDigitOfTheWholeInnings) {
    // The screen's outs of the unfinished inning, after every digit of the whole innings: the
    // screen itself covers the fourth digit with its point from 1,000 innings on.
    std::vector<float> fs = figures(1.0F / 3.0F, 5000.0F, 20000);
    for (const float f : {6.3333F, 6.6667F, 0.3333F, 0.6667F, 100.1F, 999.9F, -12.6667F}) fs.push_back(f);
    std::vector<save_writer::pitcher_record> pitchers;
    for (std::size_t i = 0; i < fs.size(); ++i) {
        save_writer::pitcher_record p = save_writer::make_pitcher(static_cast<std::int16_t>(i), "");
        p.innings = fs[i];
        pitchers.push_back(p);
    }
    // Where the two forms part: a fraction of exactly a float's 0.3 or 0.6 is the lower third on
    // paper, the higher on the screen.
    const struct {
        float innings;
        const char* printed;
    } apart[] = {{0.6F, "0.1"}, {0.3F, "0.0"}, {1.6F, "1.1"}, {1234.3334F, "1234.1"}, {56789.7F, "56789.2"}};
    for (const auto& a : apart) {
        save_writer::pitcher_record p = save_writer::make_pitcher(static_cast<std::int16_t>(fs.size() + pitchers.size()), "");
        p.innings = a.innings;
        pitchers.push_back(p);
    }
    exported league;
    league.write("pitchers.nal", save_writer::pitcher_file(savefile::season::this_season, pitchers));
    league.run();

    pc::script::session script;
    init_screen();
    const auto rows = league.query("SELECT innings_shown FROM pitching ORDER BY record");
    ASSERT_EQ(rows.size(), fs.size() + std::size(apart));
    const std::vector<sql_row> swept(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(fs.size()));
    expect_rows(swept, fs.size(), 0, [&](std::size_t i) -> std::string {
        const float f = fs[i];
        if (!std::isfinite(f)) return "NULL";
        const std::string screen = drawn_text([&] { print_ip(0, 0, f, 7); });
        const float magnitude = std::fabs(f);
        if (magnitude < 100.0F || magnitude >= 65536.0F) return screen;
        return (f < 0 ? "-" : "") + std::to_string(static_cast<unsigned>(std::floor(magnitude))) + "." + screen.back();
    });
    for (std::size_t k = 0; k < std::size(apart); ++k)
        EXPECT_EQ(rows[fs.size() + k][0].text, apart[k].printed) << apart[k].innings;
}

TEST(ExportedFigures, BoxScoreEraIsEarnedRunsTimesNineOverInningsInSinglePrecision) {
    // Every earned-run count against innings of whole innings and thirds, and a few odd ones; ten
    // lines a side.
    std::vector<float> innings = {0.0F, -1.0F, 1.0e-30F, 1.0e-38F, 0.1F, std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity()};
    for (int k = 0; k <= 40; ++k)
        for (const float third : {0.0F, 0.3333F, 0.6667F, 1.0F / 3.0F, 2.0F / 3.0F}) innings.push_back(static_cast<float>(k) + third);
    struct line {
        float ip;
        unsigned er;
    };
    std::vector<line> lines;
    for (const float ip : innings)
        for (unsigned er = 0; er <= 255; ++er) lines.push_back({ip, er});
    std::vector<save_writer::box_score> games;
    for (std::size_t first = 0; first < lines.size(); first += 10) {
        save_writer::box_score g;
        g.pitcher_count = {10, 0};
        for (std::size_t j = 0; j < 10; ++j) {
            const line& l = lines[std::min(first + j, lines.size() - 1)];
            g.pitching[0].ip[j] = l.ip;
            g.pitching[0].er[j] = static_cast<std::uint8_t>(l.er);
        }
        games.push_back(g);
    }
    exported league;
    league.write("boxscore", save_writer::box_score_file(games));
    league.run();

    pc::script::session script;
    init_screen();
    const auto rows = league.query("SELECT game, line, era, era_shown FROM box_score_era ORDER BY game, line");
    ASSERT_EQ(rows.size(), games.size() * 10);
    int wrong = 0;
    for (const sql_row& r : rows) {
        const std::size_t index = static_cast<std::size_t>((r[0].integer - 1) * 10 + r[1].integer - 1);
        const line& l = lines[std::min(index, lines.size() - 1)];
        const savefile::pitcher_era e = savefile::earned_run_average(l.ip, l.er);
        std::string text = "NULL";  // innings that are not a finite number have no figure
        bool era_null = true;
        double era = 0.0;
        if (std::isfinite(l.ip)) {
            text = era_field([&] { draw_era_field(l.ip, l.er, 0); });
            // Past the range of a float the figure is infinity, which the database has as null.
            era_null = e.kind != savefile::era_kind::figure || std::isinf(e.era);
            era = static_cast<double>(e.era);
        }
        const bool same_era = (r[2].type == SQLITE_NULL) == era_null && (era_null || r[2].real == era);
        if ((!same_era || (r[3].type == SQLITE_NULL ? "NULL" : r[3].text) != text) && ++wrong <= 10)
            ADD_FAILURE() << "ip " << l.ip << " er " << l.er << ": database " << r[2].text << " " << r[3].text << ", viewer "
                          << (era_null ? "NULL" : std::to_string(era)) << " " << text;
    }
    EXPECT_EQ(wrong, 0);
}

// The sample league's export: the views' texts are the screen routines' texts for every row.
TEST(SampleLeagueViews, EveryFigureIsTheViewersOwn) {
    almanac_tests::sample_league league;
    const auto run = league.export_with("--sqlite league.db");
    ASSERT_EQ(run.status, 0) << run.err;
    database db(league.root() + "/league.db");

    pc::script::session script;
    init_screen();
    const auto batting = db.query("SELECT average, average_shown, slugging, slugging_shown FROM batting");
    ASSERT_GT(batting.size(), 700U);
    for (const auto& r : batting) {
        EXPECT_EQ(r[1].text, drawn_text([&] { print_avg(0, 0, static_cast<float>(r[0].real), 7); }));
        EXPECT_EQ(r[3].text, drawn_text([&] { print_avg(0, 0, static_cast<float>(r[2].real), 7); }));
    }
    const auto pitching = db.query("SELECT era, era_shown, ratio, ratio_shown, innings, innings_shown FROM pitching");
    ASSERT_GT(pitching.size(), 500U);
    for (const auto& r : pitching) {
        EXPECT_EQ(r[1].text, drawn_text([&] { print_era(0, 0, static_cast<float>(r[0].real), 7); }));
        EXPECT_EQ(r[3].text, drawn_text([&] { print_era(0, 0, static_cast<float>(r[2].real), 7); }));
        EXPECT_EQ(r[5].text, drawn_text([&] { print_ip(0, 0, static_cast<float>(r[4].real), 7); }));
    }
    const auto eras = db.query("SELECT ip, er, era, era_shown FROM box_score_era");
    ASSERT_EQ(eras.size(), static_cast<std::size_t>(db.number("SELECT count(*) FROM pitching_lines")));
    for (const auto& r : eras) {
        const savefile::pitcher_era e = savefile::earned_run_average(static_cast<float>(r[0].real), static_cast<unsigned>(r[1].integer));
        if (e.kind == savefile::era_kind::without_outs) {
            EXPECT_EQ(r[2].type, SQLITE_NULL);
            EXPECT_EQ(r[3].text, "X.XX");
            continue;
        }
        ASSERT_EQ(e.kind, savefile::era_kind::figure);
        EXPECT_EQ(r[2].real, static_cast<double>(e.era));
        EXPECT_EQ(r[3].text, drawn_text([&] { print_era(0, 0, e.era, 7); }));
    }
}

}  // namespace
