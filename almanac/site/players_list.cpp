/*
 * Builds one list of players from the league's player files, keeping an id only when the lookups
 * batter_of and pitcher_of find something for it. For each league and kind, add_players gathers
 * candidate ids from the records of both seasons, then puts each to the lookup and labels those it
 * finds. The lookups hand out pointers to records, not copies, so a result must not outlive those
 * records.
 */
#include "almanac/site/players_list.h"

#include <cstring>

#include "almanac/messages.h"
#include "savefile/rules.h"

namespace almanac::site {

slot_player<batter_file_record, bstat> batter_of(const league_model& m, int league, std::int16_t id, bool this_season) {
    slot_player<batter_file_record, bstat> p;
    // The name comes from this season's file even when last season's statistics are asked for, so
    // either pointer can be set while the other is null.
    p.named = m.batters[0][league].with_quals_id(id);
    const batter_file_record* r = slot_batter(m, this_season ? 0 : 1, league, id);
    if (r != nullptr) p.stats = &r->stats;
    return p;
}

slot_player<pitcher_file_record, pstat> pitcher_of(const league_model& m, int league, std::int16_t id, bool this_season) {
    slot_player<pitcher_file_record, pstat> p;
    p.named = m.pitchers[0][league].with_quals_id(id);
    const pitcher_file_record* r = slot_pitcher(m, this_season ? 0 : 1, league, id);
    if (r != nullptr) p.stats = &r->stats;
    return p;
}

std::string player_name_utf8(const char (&stored)[player_name_size]) {
    // One byte more than the field, so that a name filling it still leaves room for the terminator
    // strlen needs.
    char name[player_name_size + 1];
    savefile::field_text(stored, player_name_size, name, sizeof name);
    return name_text(name, std::strlen(name));
}

namespace {

// The ids of a kind of player the lookups find anything for (this season's name, or statistics
// of either season), each once, by id as an unsigned number. Only an id some record carries can
// be found, so those are the ones asked.
template <typename Record, typename Find>
void add_players(std::vector<site_player>& out, const league_model& m, int league, player_kind kind,
                 const player_file<Record>* const (&files)[2], Find find) {
    // One flag for each 16-bit pattern gives negative ids a place too: -1 sets flag 65535 and
    // comes out last.
    std::vector<bool> seen(65536, false);
    for (const player_file<Record>* file : files)
        for (const Record& r : file->records)
            for (const std::int16_t id : {r.stats.player_id, r.quals.player_id}) seen[static_cast<std::uint16_t>(id)] = true;
    for (std::size_t u = 0; u < seen.size(); ++u) {
        if (!seen[u]) continue;
        const auto id = static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
        const auto now = find(m, league, id, true);
        // The second lookup would find the same name, so only its statistics are tested, and only
        // when this season gave nothing.
        if (now.named == nullptr && now.stats == nullptr && find(m, league, id, false).stats == nullptr) continue;
        out.push_back({{league, kind, id}, player_label(now.named, id)});
    }
}

}  // namespace

std::vector<site_player> site_players(const site_state& st) {
    std::vector<site_player> players;
    const league_model& m = st.m;
    for (int league = 0; league < 2; ++league) {
        // The two files only supply candidate ids, so their order here does not affect the list.
        const player_file<batter_file_record>* const batters[2] = {&m.batters[0][league], &m.batters[1][league]};
        add_players(players, m, league, player_kind::batter, batters, batter_of);
        const player_file<pitcher_file_record>* const pitchers[2] = {&m.pitchers[0][league], &m.pitchers[1][league]};
        add_players(players, m, league, player_kind::pitcher, pitchers, pitcher_of);
    }
    return players;
}

}  // namespace almanac::site
