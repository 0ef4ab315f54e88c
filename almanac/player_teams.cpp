/*
 * Finds each player's team by going from rosters to records, not from records to rosters. The
 * constructor walks seasons, leagues, teams and roster slots once, and notes the team index
 * against the record each slot finds. Later questions only index those vectors, by a record's
 * position in its file. The model is held by reference and read again for names, so it must
 * outlive this object and keep its records in the same order.
 */
#include "almanac/player_teams.h"

#include <cstring>

#include "almanac/messages.h"
#include "league/league.h"
#include "savefile/catalogue.h"

namespace almanac {

namespace {

// Whether the viewers load the league's teams: the AL file, and the NL file after it.
bool teams_loaded(const league_model& m, int league) {
    const bool al = m.present(savefile::file_id::al_teams);
    // With only the NL file present this is false for both leagues.
    return league == 0 ? al : al && m.present(savefile::file_id::nl_teams);
}

// The index of a record in its file.
template <typename Record>
std::size_t index_of(const record_array<Record>& records, const Record* r) {
    // `r` must point into `records`, as the subtraction means nothing for a pointer from
    // elsewhere.
    return static_cast<std::size_t>(r - records.data());
}

}  // namespace

player_teams::player_teams(const league_model& m) : m_(m) {
    for (int season = 0; season < 2; ++season) {
        for (int league = 0; league < 2; ++league) {
            std::vector<std::int8_t>& batters = team_[0][season][league];
            std::vector<std::int8_t>& pitchers = team_[1][season][league];
            // Everything starts at -1, so records no slot reaches, and leagues whose teams aren't
            // loaded, need no further step.
            batters.assign(m.batters[season][league].records.size(), -1);
            pitchers.assign(m.pitchers[season][league].records.size(), -1);
            if (!teams_loaded(m, league)) continue;
            const league_view teams = m.viewer_league(league);
            // The first team that finds a record keeps it.
            for (int t = 0; t < teams.count; ++t) {
                const teamstruct& team = teams.teams[t];
                // Slots count from 1; entry 0 of the id arrays is not read.
                for (int slot = 1; slot <= roster_batter_slots; ++slot) {
                    const batter_file_record* r = slot_batter(m, season, league, team.batter_ids[slot]);
                    if (r == nullptr) continue;
                    std::int8_t& on = batters[index_of(m.batters[season][league].records, r)];
                    if (on < 0) on = static_cast<std::int8_t>(t);
                }
                for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
                    const pitcher_file_record* r = slot_pitcher(m, season, league, team.pitcher_ids[slot]);
                    if (r == nullptr) continue;
                    std::int8_t& on = pitchers[index_of(m.pitchers[season][league].records, r)];
                    if (on < 0) on = static_cast<std::int8_t>(t);
                }
            }
        }
    }
}

int player_teams::team(int role, int season, int league, std::size_t record) const {
    const std::vector<std::int8_t>& teams = team_[role][season][league];
    // A record past the end gets the same -1 as a player on no team.
    return record < teams.size() ? teams[record] : -1;
}

std::string player_teams::team_name(int league, int team) const {
    // The -1 of batter_team or pitcher_team can be passed straight in and gives "".
    if (team < 0 || team >= teams_per_league) return "";
    const team_name_text name = ::team_name(m_.viewer_teams[league][team]);
    return name_text(name.text, std::strlen(name.text));
}

}  // namespace almanac
