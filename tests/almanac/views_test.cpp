// The derived figures of the database against the viewers' own routines: the SQL that rounds to
// single precision and writes averages, ERAs and innings, over many values each (the ones at the
// edges of a rounding step among them), and the views of the sample league's export row by row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "almanac/reader.h"
#include "gamesheet/box_score.h"
#include "savefile/rules.h"
#include "pc/script.h"
#include "screen/screen.h"
#include "tests/almanac/export_fixture.h"

namespace {

using almanac_tests::database;

// What a screen routine writes at the start of the top row: the cells up to the first cleared one.
template <typename Draw>
std::string drawn_text(Draw draw) {
    cls();
    draw();
    const auto picture = pc::script::now();
    std::string text;
    for (int c = 0; c < 20 && pc::script::ch(picture, c, 0) != 7; ++c) text += static_cast<char>(pc::script::ch(picture, c, 0));
    return text;
}

// An in-memory database for evaluating expressions over a column x of the values given as the
// export stores them.
class values_db {
public:
    explicit values_db(const std::vector<double>& xs) {
        sqlite3_open(":memory:", &db_);
        run("CREATE TABLE v(i INTEGER PRIMARY KEY, x REAL)");
        run("BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO v(i, x) VALUES (?, ?)", -1, &insert, nullptr);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(i));
            if (std::isnan(xs[i])) sqlite3_bind_null(insert, 2);
            else sqlite3_bind_double(insert, 2, xs[i]);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        run("COMMIT");
    }
    ~values_db() { sqlite3_close(db_); }
    void run(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }
    // The expression's text for every value, in order.
    std::vector<std::string> texts(const std::string& expression) {
        std::vector<std::string> out;
        sqlite3_stmt* s = nullptr;
        const std::string sql = "SELECT " + expression + " FROM v ORDER BY i";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            out.push_back(t == nullptr ? "NULL" : reinterpret_cast<const char*>(t));
        }
        sqlite3_finalize(s);
        return out;
    }
    std::vector<double> reals(const std::string& expression) {
        std::vector<double> out;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, ("SELECT " + expression + " FROM v ORDER BY i").c_str(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) out.push_back(sqlite3_column_double(s, 0));
        sqlite3_finalize(s);
        return out;
    }
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The value as the export stores a float of a save file.
double stored(float f) {
    const almanac::cell c = almanac::float_cell(f);
    return c.kind == almanac::cell::null ? std::nan("") : c.r;
}

// Floats at and around every step of `step` from 0 to `top` (three neighbours each side), and
// `random` more spread over [0, top), and a few negative, huge and zero ones.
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
    for (const float f : {-0.25F, -3.457F, -0.0F, 1.0F, 1.0e6F, 65535.9F, 65536.0F, 9999.996F, 10000.0F, 12345.678F, 3.0e38F})
        fs.push_back(f);
    return fs;
}

// Every value's SQL text equals what the screen routine writes for the float.
template <typename Routine>
void expect_texts(const std::vector<float>& fs, std::string (*sql_text)(const std::string&), Routine routine) {
    pc::script::session script;
    init_screen();
    std::vector<double> xs;
    for (const float f : fs) xs.push_back(stored(f));
    values_db db(xs);
    const auto texts = db.texts(sql_text(almanac::single_precision("x")));
    ASSERT_EQ(texts.size(), fs.size());
    int wrong = 0;
    for (std::size_t i = 0; i < fs.size(); ++i) {
        const std::string expected = drawn_text([&] { routine(fs[i]); });
        if (texts[i] != expected && ++wrong <= 10)
            ADD_FAILURE() << "value " << fs[i] << " (stored " << xs[i] << "): SQL " << texts[i] << ", screen " << expected;
    }
    EXPECT_EQ(wrong, 0) << "of " << fs.size();
}

TEST(FiguresInSql, AveragesAreTheScreensThousandths) {
    expect_texts(figures(0.001F, 1.1F, 50000), almanac::average_text, [](float f) { print_avg(0, 0, f, 7); });
}

TEST(FiguresInSql, EarnedRunAveragesAreTheScreensHundredths) {
    expect_texts(figures(0.01F, 40.0F, 50000), almanac::era_text, [](float f) { print_era(0, 0, f, 7); });
}

TEST(FiguresInSql, InningsAreTheScreensOuts) {
    // Below 1,000 innings: from there on the screen's fixed point column falls inside the digits.
    std::vector<float> fs;
    for (const float f : figures(1.0F / 3.0F, 400.0F, 20000))
        if (f < 1000.0F) fs.push_back(f);
    for (const float f : {6.3333F, 6.6667F, 0.3333F, 0.6667F, 0.3F, 0.6F, 100.1F, 999.9F, -12.6667F}) fs.push_back(f);
    expect_texts(fs, almanac::innings_text, [](float f) { print_ip(0, 0, f, 7); });
}

TEST(FiguresInSql, SinglePrecisionRoundsAsFloatArithmeticDoes) {
    // Every won-lost record a division file can hold: the percentage of the standings.
    std::vector<double> none;
    values_db db(none);
    db.run("CREATE TABLE r(w INTEGER, l INTEGER)");
    db.run("WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 255)"
           " INSERT INTO r SELECT a.k, b.k FROM n a, n b WHERE a.k + b.k > 0");
    sqlite3_stmt* s = nullptr;
    const std::string sql = "SELECT w, l, " + almanac::single_precision("CAST(w AS REAL) / (w + l)") + " FROM r";
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &s, nullptr), SQLITE_OK);
    int checked = 0;
    int wrong = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int w = sqlite3_column_int(s, 0);
        const int l = sqlite3_column_int(s, 1);
        const float expected = static_cast<float>(w) / static_cast<float>(w + l);
        const double got = sqlite3_column_double(s, 2);
        if (got != static_cast<double>(expected) && ++wrong <= 10) ADD_FAILURE() << w << "-" << l << ": " << got << " vs " << expected;
        ++checked;
    }
    sqlite3_finalize(s);
    EXPECT_EQ(checked, 256 * 256 - 1);
    EXPECT_EQ(wrong, 0);
}

TEST(FiguresInSql, BoxScoreEraIsEarnedRunsTimesNineOverInningsInSinglePrecision) {
    // The view over a table of pitching lines: every earned-run count against innings of whole
    // innings and thirds, and a few odd ones.
    std::vector<double> none;
    values_db db(none);
    db.run("CREATE TABLE pitching_lines(game INTEGER, side TEXT, line INTEGER, name TEXT, ip REAL, er INTEGER)");
    std::vector<float> innings = {0.0F, -1.0F, 1.0e-30F, 0.1F, std::numeric_limits<float>::quiet_NaN()};
    for (int k = 0; k <= 40; ++k)
        for (const float third : {0.0F, 0.3333F, 0.6667F, 1.0F / 3.0F, 2.0F / 3.0F}) innings.push_back(static_cast<float>(k) + third);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db.handle(), "INSERT INTO pitching_lines VALUES (1, 'away', ?, '', ?, ?)", -1, &insert, nullptr);
    db.run("BEGIN");
    int line = 0;
    for (const float ip : innings) {
        for (int er = 0; er <= 255; ++er) {
            sqlite3_bind_int(insert, 1, ++line);
            const double x = stored(ip);
            if (std::isnan(x)) sqlite3_bind_null(insert, 2);
            else sqlite3_bind_double(insert, 2, x);
            sqlite3_bind_int(insert, 3, er);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    db.run("COMMIT");
    for (const auto& v : almanac::views(almanac::export_state{}))
        if (v.name == "box_score_era") db.run("CREATE VIEW box_score_era AS " + v.select);

    pc::script::session script;
    init_screen();
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.handle(), "SELECT line, era, era_shown FROM box_score_era ORDER BY line", -1, &s, nullptr), SQLITE_OK);
    int wrong = 0;
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int index = sqlite3_column_int(s, 0) - 1;
        const float ip = innings[static_cast<std::size_t>(index / 256)];
        const unsigned er = static_cast<unsigned>(index % 256);
        const savefile::pitcher_era e = savefile::earned_run_average(ip, er);
        const bool null_era = sqlite3_column_type(s, 1) == SQLITE_NULL;
        const unsigned char* shown = sqlite3_column_text(s, 2);
        const std::string shown_text = shown == nullptr ? "NULL" : reinterpret_cast<const char*>(shown);
        std::string expected_text = "NULL";  // innings that are not a number have no figure
        bool same_era = null_era;
        if (e.kind == savefile::era_kind::without_outs) expected_text = "X.XX";
        if (e.kind == savefile::era_kind::figure) {
            expected_text = drawn_text([&] { print_era(0, 0, e.era, 7); });
            same_era = !null_era && (std::isinf(e.era) || sqlite3_column_double(s, 1) == static_cast<double>(e.era));
        }
        if ((!same_era || shown_text != expected_text) && ++wrong <= 10)
            ADD_FAILURE() << "ip " << ip << " er " << er << ": view " << sqlite3_column_double(s, 1) << " " << shown_text
                          << ", viewer " << e.era << " " << expected_text;
        ++rows;
    }
    sqlite3_finalize(s);
    EXPECT_EQ(rows, static_cast<int>(innings.size()) * 256);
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
