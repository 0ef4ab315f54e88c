// The players of the league website: each player of either league's statistics files, this
// season's or last season's, found by id as the player viewer's lookups find him, with the name
// this season's qualities give him. The search index and the player pages are written from this
// one list, so that every player the site names has his page and every page its entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "almanac/site/state.h"

namespace almanac::site {

// What the player viewer's lookups find for an id: this season's record whose qualities carry it
// (the name), and the season's statistics when the record found carries the id.
template <typename Record, typename Stats>
struct slot_player {
    const Record* named = nullptr;
    const Stats* stats = nullptr;
};

slot_player<batter_file_record, bstat> batter_of(const league_model& m, int league, std::int16_t id, bool this_season);
slot_player<pitcher_file_record, pstat> pitcher_of(const league_model& m, int league, std::int16_t id, bool this_season);

// A stored player name as UTF-8.
std::string player_name_utf8(const char (&stored)[player_name_size]);

// The name of the player this season's record `named` holds, or "Player 1234" when this season's
// file does not have him.
template <typename Record>
std::string player_label(const Record* named, std::int16_t id) {
    if (named != nullptr) return player_name_utf8(named->quals.player_name);
    return "Player " + std::to_string(id);
}

struct site_player {
    player_ref ref;
    std::string name;  // UTF-8, as player_label gives it
};

// Every player of a league's statistics files: each id once per league and kind, those for which
// batter_of / pitcher_of find this season's name or statistics of either season; in
// the order AL batters, AL pitchers, NL batters, NL pitchers, each by id as an unsigned number.
std::vector<site_player> site_players(const site_state& st);

}  // namespace almanac::site
