// The teams' games as the box scores add them up, for the standings' extra columns and the team
// pages: one rule that moves a team's tally on by a game, and one pass over the regular season.
#include <bit>
#include <string>

#include "almanac/site/state.h"

namespace almanac::site {

// Keeps a running tally for each team of the box scores and turns tallies into short texts.
// count_tallies resets st.tallies to one entry per team and passes both sides of each
// regular-season game to count_game. Games have to come in playing order, because the streak and
// the last ten results build on the game before. tally_of_team reaches an entry through the key of
// the team's name.
void count_game(team_tally& t, const game_summary& g, int side) {
    const int scored = g.runs[side], allowed = g.runs[1 - side];
    t.runs_scored += scored;
    t.runs_allowed += allowed;
    if (scored == allowed) {
        ++t.ties;
        return;
    }
    const bool won = scored > allowed;
    if (won) {
        ++t.wins;
        ++(side == 1 ? t.home_wins : t.away_wins);
        t.streak = t.streak > 0 ? t.streak + 1 : 1;
    } else {
        ++t.losses;
        ++(side == 1 ? t.home_losses : t.away_losses);
        t.streak = t.streak < 0 ? t.streak - 1 : -1;
    }
    // The newest result enters at the low bit and the mask keeps ten: win, loss, win gives binary
    // 101, which last_ten_wins counts as 2. A tie has returned above and takes no place here.
    t.recent = static_cast<std::uint16_t>(((t.recent << 1) | (won ? 1U : 0U)) & 0x3FFU);
    if (t.recent_count < 10) ++t.recent_count;
}

int last_ten_wins(const team_tally& t) { return std::popcount(static_cast<unsigned>(t.recent)); }

std::string won_lost_text(std::int64_t wins, std::int64_t losses) {
    return std::to_string(wins) + "-" + std::to_string(losses);
}

std::string streak_text(const team_tally& t) {
    if (t.streak == 0) return "";
    std::string text(1, t.streak > 0 ? 'W' : 'L');
    text += std::to_string(t.streak > 0 ? t.streak : -t.streak);
    return text;
}

void count_tallies(site_state& st) {
    st.tallies.assign(st.teams.size(), team_tally{});
    for (const game_summary& g : st.games) {
        if (g.kind.type != game_type::regular) continue;
        for (int side = 0; side < 2; ++side) count_game(st.tallies[static_cast<std::size_t>(g.team[side])], g, side);
    }
}

const team_tally* tally_of_team(const site_state& st, int league, int index) {
    const league_view teams = st.m.viewer_league(league);
    if (index < 0 || index >= teams.count) return nullptr;
    const auto found = st.team_by_key.find(box_score_key(team_name(teams.teams[index]).text));
    if (found == st.team_by_key.end() || static_cast<std::size_t>(found->second) >= st.tallies.size()) return nullptr;
    return &st.tallies[static_cast<std::size_t>(found->second)];
}

}  // namespace almanac::site
