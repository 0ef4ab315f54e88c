/*
 * Sorts box score games into the regular season and the postseason series in one forward pass. The
 * constructor takes each team's season length from the standings records and files the team under
 * its box score key. Each call of next() then finds both teams by that key, compares their decided
 * games so far with those lengths, and moves the counts on. The answer thus depends on the games
 * before it, so a classifier serves one pass, with every game given once and in file order.
 */
#include "almanac/game_types.h"

#include <cstring>

#include "league/divisions.h"
#include "league/league.h"

namespace almanac {

const char* game_type_code(game_type type) {
    switch (type) {
    case game_type::tie_break: return "tie-break";
    case game_type::playoff: return "playoff";
    case game_type::world_series: return "world-series";
    default: return "regular";
    }
}

// The length is bounded because a name filling the whole width has no NUL to stop at. Team file
// names are cut the same way, so a longer one still matches.
std::string box_score_key(const char* name_field) { return std::string(name_field, strnlen(name_field, box_team_name_width)); }

bool division_loaded(const league_model& m, int d) {
    using savefile::file_id;
    const bool nl = division_names[d].league == savefile::league::nl;
    if (!m.present(file_id::al_teams) || (nl && !m.present(file_id::nl_teams))) return false;
    // Relies on the records files having consecutive ids in division order: for the NL East it
    // checks the AL East, the AL West and then its own.
    for (int k = static_cast<int>(file_id::al_east_rec); k <= static_cast<int>(division_names[d].records_file); ++k)
        if (!m.present(static_cast<file_id>(k))) return false;
    return true;
}

game_classifier::game_classifier(const league_model& m) {
    for (int d = 0; d < division_count; ++d) {
        if (!division_loaded(m, d)) continue;
        const int league = division_names[d].league == savefile::league::nl ? 1 : 0;
        const league_view teams = m.viewer_league(league);
        for (int i = 0; i < m.viewer_division_size(d); ++i) {
            const record& r = m.viewer_records.division[d][i];
            // The team number indexes the league's array below, so one at or past the count is
            // passed over.
            if (static_cast<int>(r.team) >= teams.count) continue;
            // A team listed twice counts by its first record, as the races draw it.
            const std::string key = box_score_key(team_name(teams.teams[r.team]).text);
            if (by_key_.count(key) != 0) continue;
            // The index stored is the place the next line's push_back fills, so the two must stay
            // together.
            by_key_.emplace(key, static_cast<int>(teams_.size()));
            teams_.push_back({league, d, r.wins + r.losses, 0});
        }
    }
}

int game_classifier::team_of(const char* name_field) {
    const auto found = by_key_.find(box_score_key(name_field));
    return found == by_key_.end() ? -1 : found->second;
}

game_class game_classifier::next(const box_score& game) {
    game_class c;
    const int team[2] = {team_of(game.team_name[0]), team_of(game.team_name[1])};
    const bool decided = game.runs[0] != game.runs[1];
    if (team[0] >= 0 && team[1] >= 0 && team[0] != team[1]) {
        const team_season& a = teams_[static_cast<std::size_t>(team[0])];
        const team_season& b = teams_[static_cast<std::size_t>(team[1])];
        // Tested before this game is counted: with a season of 162, a team's 162nd decided game
        // still sees 161 and is regular.
        if (a.decided >= a.season && b.decided >= b.season) {
            if (a.league != b.league) {
                c.type = game_type::world_series;
                c.series = world_series_id;
            } else if (a.division == b.division) {
                c.type = game_type::tie_break;
                c.series = a.division;
            } else {
                c.type = game_type::playoff;
                c.series = playoff_series_id(a.league);
            }
            c.series_game = ++series_games_[c.series];
            std::unordered_map<int, int>& wins = series_wins_[c.series];
            // Wins are kept by team, not by side, so they hold when home and away swap. A tied
            // game takes a series number but adds no win.
            if (decided) ++wins[team[game.runs[0] > game.runs[1] ? 0 : 1]];
            for (int s = 0; s < 2; ++s) c.wins[s] = wins[team[s]];
        }
    }
    // A known team's game counts even when its opponent is unknown.
    if (decided)
        for (const int t : team)
            if (t >= 0) ++teams_[static_cast<std::size_t>(t)].decided;
    return c;
}

}  // namespace almanac
