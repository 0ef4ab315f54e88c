// Which games are of the postseason, and of which series, told from the box scores and the
// standings records: on a small league whose every team has a two-game season, then a division's
// tie-breaker, a league's playoff and the World Series; and on the same games when the records
// cannot be read or a game names a team no file has.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "almanac/game_types.h"
#include "almanac/league_model.h"
#include "pc/script.h"
#include "tests/support/save_dir.h"
#include "tools/save_writer/box_score_file.h"
#include "tools/save_writer/records_files.h"
#include "tools/save_writer/team_file.h"

namespace {

std::vector<save_writer::team> teams(int count, const char* prefix) {
    std::vector<save_writer::team> t(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) t[static_cast<std::size_t>(i)].name = std::string(prefix) + " " + std::to_string(i);
    return t;
}

// Every team of a division has played two decided games.
save_writer::division_records two_game_seasons(int first_team, int count) {
    save_writer::division_records d;
    for (int i = 0; i < count; ++i) d.records.push_back({static_cast<std::uint8_t>(first_team + i), 1, 1});
    return d;
}

save_writer::box_score game(const std::string& away, const std::string& home, int away_runs, int home_runs) {
    save_writer::box_score g;
    g.team_name = {away, home};
    g.runs = {static_cast<std::uint8_t>(away_runs), static_cast<std::uint8_t>(home_runs)};
    return g;
}

struct expected {
    almanac::game_type type;
    int series, series_game, away_wins, home_wins;
};

std::vector<almanac::game_class> classified(const std::vector<save_writer::box_score>& games,
                                            const std::function<void(test_support::save_dir&)>& damage) {
    test_support::save_dir dir;
    dir.write("al_teams.sav", save_writer::team_file(teams(14, "AL"), 14));
    dir.write("nl_teams.sav", save_writer::team_file(teams(12, "NL"), 12));
    save_writer::records_set s;
    s.al_east = two_game_seasons(0, 7);
    s.al_west = two_game_seasons(7, 7);
    s.nl_east = two_game_seasons(0, 6);
    s.nl_west = two_game_seasons(6, 6);
    for (const save_writer::named_file& f : save_writer::records_files(s)) dir.write(f.name, f.image);
    dir.write("boxscore", save_writer::box_score_file(games));
    damage(dir);
    pc::script::session script;
    pc::script::use_memory_files(false);
    pc::script::set_directory(dir.root());
    almanac::league_model model;
    almanac::load_league(model);
    almanac::game_classifier types(model);
    std::vector<almanac::game_class> out;
    model.pass_over_games([&](const box_score* g, std::size_t count, std::int64_t) {
        for (std::size_t k = 0; k < count; ++k) out.push_back(types.next(g[k]));
        return true;
    });
    return out;
}

TEST(GameTypes, ARegularSeasonThenTheTieBreakerPlayoffAndWorldSeries) {
    using almanac::game_type;
    std::vector<save_writer::box_score> games;
    // The regular season: "AL 0" and "AL 1" play two games each (one a tie, which no record
    // counts, so a third decided game is still theirs), the others elsewhere in the file.
    games.push_back(game("AL 0", "AL 1", 3, 1));
    games.push_back(game("AL 0", "AL 1", 2, 2));
    games.push_back(game("AL 1", "AL 0", 5, 4));
    // "AL 2" has played one game when it meets "AL 0", whose season is over: still regular.
    games.push_back(game("AL 2", "AL 3", 1, 0));
    games.push_back(game("AL 0", "AL 2", 1, 0));
    games.push_back(game("AL 3", "AL 2", 1, 0));
    for (int i = 4; i < 7; ++i) games.push_back(game("AL " + std::to_string(i), "AL " + std::to_string(i + 3), 2, 1));
    for (int i = 4; i < 7; ++i) games.push_back(game("AL " + std::to_string(i + 3), "AL " + std::to_string(i), 2, 1));
    games.push_back(game("AL 10", "AL 11", 2, 1));
    games.push_back(game("AL 12", "AL 13", 2, 1));
    games.push_back(game("AL 11", "AL 10", 2, 1));
    games.push_back(game("AL 13", "AL 12", 2, 1));
    for (int i = 0; i < 6; i += 2) {
        games.push_back(game("NL " + std::to_string(i), "NL " + std::to_string(i + 1), 2, 1));
        games.push_back(game("NL " + std::to_string(i + 1), "NL " + std::to_string(i), 2, 1));
        games.push_back(game("NL " + std::to_string(i + 6), "NL " + std::to_string(i + 7), 2, 1));
        games.push_back(game("NL " + std::to_string(i + 7), "NL " + std::to_string(i + 6), 2, 1));
    }
    const std::size_t regular = games.size();
    games.push_back(game("AL 0", "AL 1", 4, 3));   // the AL East's tie-breaker
    games.push_back(game("AL 0", "AL 7", 1, 2));   // the AL's playoff
    games.push_back(game("AL 7", "AL 0", 0, 0));   // a tie still counts as a game of it
    games.push_back(game("AL 7", "AL 0", 0, 3));
    games.push_back(game("NL 0", "NL 6", 3, 2));   // the NL's playoff
    games.push_back(game("AL 0", "NL 0", 1, 2));   // the World Series
    games.push_back(game("NL 0", "AL 0", 1, 2));
    games.push_back(game("Nobody", "AL 0", 1, 2)); // a team no file holds: regular

    const std::vector<expected> after = {
        {game_type::tie_break, 0, 1, 1, 0},
        {game_type::playoff, 4, 1, 0, 1},
        {game_type::playoff, 4, 2, 1, 0},
        {game_type::playoff, 4, 3, 1, 1},
        {game_type::playoff, 5, 1, 1, 0},
        {game_type::world_series, 6, 1, 0, 1},
        {game_type::world_series, 6, 2, 1, 1},
        {game_type::regular, -1, 0, 0, 0},
    };
    const std::vector<almanac::game_class> sound = classified(games, [](test_support::save_dir&) {});
    ASSERT_EQ(sound.size(), games.size());
    for (std::size_t k = 0; k < regular; ++k) EXPECT_EQ(sound[k].type, game_type::regular) << "game " << k + 1;
    for (std::size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE("postseason game " + std::to_string(k + 1));
        const almanac::game_class& c = sound[regular + k];
        EXPECT_EQ(c.type, after[k].type);
        EXPECT_EQ(c.series, after[k].series);
        EXPECT_EQ(c.series_game, after[k].series_game);
        EXPECT_EQ(c.wins[0], after[k].away_wins);
        EXPECT_EQ(c.wins[1], after[k].home_wins);
    }
    EXPECT_STREQ(almanac::game_type_code(game_type::world_series), "world-series");

    // Without the records that give the seasons, or the team files, every game is regular.
    for (const char* gone : {"al_east.rec", "al_teams.sav"}) {
        SCOPED_TRACE(gone);
        const std::vector<almanac::game_class> without = classified(games, [&](test_support::save_dir& d) { d.remove(gone); });
        ASSERT_EQ(without.size(), games.size());
        for (const almanac::game_class& c : without) EXPECT_EQ(c.type, game_type::regular);
    }
    // Without the NL's file, the AL's games are still told; the World Series, against teams no
    // record names, is not.
    const std::vector<almanac::game_class> no_nl = classified(games, [](test_support::save_dir& d) { d.remove("nl_teams.sav"); });
    ASSERT_EQ(no_nl.size(), games.size());
    EXPECT_EQ(no_nl[regular].type, game_type::tie_break);
    EXPECT_EQ(no_nl[regular + 5].type, game_type::regular);
}

}  // namespace
