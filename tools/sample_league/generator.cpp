/*
 * Turns the options into a finished basesave folder by running the other modules in a fixed order.
 * The folder is checked or made first, then the world is built from the seed and its team files
 * written. This season is played next, with box scores going out game by game, then last season is
 * played for its totals alone. The player and records files come last because they need those
 * results. The first step to fail ends the run with its reason in error.
 */
#include "tools/sample_league/generator.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "savefile/catalogue.h"
#include "tools/sample_league/files.h"

namespace sample_league {

namespace {

// play_season also uses the purpose plus one for postseason streams, so this season takes 10 and
// 11. The two values must stay apart from each other and from the purposes 1 to 4 used in building
// the world.
constexpr std::uint64_t purpose_this_season = 10;
constexpr std::uint64_t purpose_last_season = 20;

// Makes a folder unless it is there; a link in its place is refused, so that nothing goes
// anywhere but below the folder named.
bool make_folder(const std::string& path, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = path + " is not a folder" + (S_ISLNK(st.st_mode) ? " (it is a link)" : "");
        return false;
    }
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "cannot make " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

long regular_games(const options& o) {
    // Zero counts as a request for no games; only a negative value selects the default. With 14 NL
    // teams that is 81 * 28 = 2268 games, or 1134 at mid-season.
    if (o.games >= 0) return o.games;
    const long full = full_season_games(o.nl_teams);
    return o.at == stage::mid_season ? full / 2 : full;
}

bool generate(const options& o, summary& s, std::string& error) {
    s = summary{};
    const std::string root = o.directory.empty() ? std::string(".") : o.directory;
    // The folder named may be a link (a user's choice); basesave below it may not.
    struct stat st {};
    if (::stat(root.c_str(), &st) != 0) {
        std::error_code failed;
        std::filesystem::create_directories(root, failed);
        if (failed) {
            error = "cannot make " + root + ": " + failed.message();
            return false;
        }
    } else if (!S_ISDIR(st.st_mode)) {
        error = root + " is not a folder";
        return false;
    }
    const std::string folder = root + "/basesave";
    if (!make_folder(folder, error)) return false;
    s.folder = folder;

    const world w = build_world(league_setup{o.seed, o.nl_teams});
    if (!write_team_files(folder, w, error)) return false;

    // Collects the clipping flags from the writers below; they are turned into messages only at
    // the end, since clipping is not a failure.
    notes n;
    // This season, its box scores streamed to the file as the games are played.
    output_file box_file;
    if (!open_output(folder, savefile::entry(savefile::file_id::boxscore).name, box_file, error)) return false;
    season_plan plan;
    plan.games = regular_games(o);
    plan.at = o.at;
    plan.purpose = purpose_this_season;
    season_result this_season;
    // The trial pass that looks for a tie never reaches this callback, so each game is written
    // once, with its final result.
    const bool played = play_season(
        w, plan, [&](const game_box& box) { write_bytes(box_file, box_score_bytes(box, n)); }, this_season, error);
    if (!played) {
        abandon_output(box_file);
        return false;
    }
    if (!commit_output(box_file, error)) return false;

    // Last season: a full season with the same players, played from streams of its own.
    season_plan last;
    last.games = full_season_games(o.nl_teams);
    last.purpose = purpose_last_season;
    // Skips both the tie and the postseason, whatever the stage.
    last.regular_season_only = true;
    season_result last_season;
    if (!play_season(w, last, box_sink{}, last_season, error)) return false;

    if (!write_player_files(folder, w, this_season, last_season, o.extra_players, n, error)) return false;
    if (!write_records_files(folder, w, this_season, n, error)) return false;

    s.regular_games = this_season.regular_games;
    s.postseason_games = this_season.postseason_games;
    s.tie_league = this_season.tie_league;
    s.tie_division = this_season.tie_division;
    if (s.tie_league >= 0) {
        // The tied entries are indexes within the league, not the division, so they index w.teams
        // directly: in a 14-team league the second division holds 7 to 13.
        for (int t : this_season.leagues[static_cast<std::size_t>(s.tie_league)].division[static_cast<std::size_t>(s.tie_division)].tied)
            s.tied_teams.push_back(w.teams[s.tie_league][static_cast<std::size_t>(t)].name);
    }
    if (n.wins_clipped)
        s.notes.push_back("some teams won or lost more than 255 games; the division records hold 255 at most, so those counts are written as 255");
    if (n.stats_clipped)
        s.notes.push_back("some season totals exceed 32767; the statistics files hold 32767 at most, so those totals are written as 32767");
    if (n.box_clipped) s.notes.push_back("a figure of one game exceeded 255 and was written as 255");
    return true;
}

}  // namespace sample_league
