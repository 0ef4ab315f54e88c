// The team pages of the league website, one per team with its roster's statistics of this
// season and the last as the player viewer shows them and the team's games, and the page of
// this season's leaders of either league. A roster slot's player is the one the player viewer's
// lookups find for its id: the first record of the statistics file that carries it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "almanac/messages.h"
#include "almanac/site/html.h"
#include "almanac/site/page.h"
#include "almanac/site/players.h"
#include "almanac/site/state.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "screen/player_words.h"

namespace almanac::site {
namespace {

// ---- The tables of a team page ---------------------------------------------------------------------

// A roster slot's name, linked to the player's page.
std::string slot_name(const site_state& st, int league, player_kind kind, std::int16_t id, const std::string& label) {
    return player_name_link(st, "../", {league, kind, id}, label);
}

void fielding_table(std::string& page, const site_state& st, int league, const teamstruct& t, bool this_season,
                    const std::string& caption) {
    table_start(page, caption);
    header_cell(page, "Batter");
    fielding_headers(page);
    if (this_season) {
        header_cell(page, "Good", true);
        header_cell(page, "Very Good", true);
    }
    close_header(page);
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        const auto player = batter_of(st.m, league, id, this_season);
        if (player.stats == nullptr) continue;
        row_start(page);
        row_header_html(page, slot_name(st, league, player_kind::batter, id, player_label(player.named, id)));
        fielding_cells(page, *player.stats);
        if (this_season) {
            for (const bool very_good : {false, true})
                text_cell(page, player.named != nullptr ? grade_words(player.named->quals, very_good) : "");
        }
        row_end(page);
    }
    table_end(page);
}

void batters_table(std::string& page, const site_state& st, int league, const teamstruct& t, bool this_season,
                   const std::string& caption) {
    table_start(page, caption);
    for (const char* h : batter_headers) header_cell(page, h);
    close_header(page);
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        const auto player = batter_of(st.m, league, id, this_season);
        const std::string label = slot_name(st, league, player_kind::batter, id, player_label(player.named, id));
        if (player.stats == nullptr) not_found_row(page, label, std::size(batter_headers), missing_text(this_season));
        else batter_row(page, label, *player.stats);
    }
    table_end(page);
}

void pitchers_table(std::string& page, const site_state& st, int league, const teamstruct& t, bool this_season,
                    const std::string& caption) {
    table_start(page, caption);
    for (const char* h : pitcher_headers) header_cell(page, h);
    if (this_season) header_cell(page, "Good pitches", true);
    close_header(page);
    for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
        const std::int16_t id = t.pitcher_ids[slot];
        const auto player = pitcher_of(st.m, league, id, this_season);
        const std::string label = slot_name(st, league, player_kind::pitcher, id, player_label(player.named, id));
        const std::size_t columns = std::size(pitcher_headers) + (this_season ? 1 : 0);
        if (player.stats == nullptr) {
            not_found_row(page, label, columns, missing_text(this_season));
            continue;
        }
        pitcher_row(page, label, *player.stats);
        if (this_season) text_cell(page, player.named != nullptr ? pitch_words(player.named->quals) : "");
        row_end(page);
    }
    table_end(page);
}

// One of the four tables of statistics, or why it is unavailable.
struct season_table {
    const char* caption;
    bool batters, this_season, available;
    const char* file;
};

void statistics_section(std::string& page, const site_state& st, int league, const teamstruct& t, const std::string& name,
                        const season_table& table) {
    page += "<h2>";
    page += table.caption;
    page += "</h2>\n";
    if (!table.available) {
        std::string why = table.caption;
        why += " are unavailable: a statistics file of the ";
        why += league_name(league);
        why += " (basesave/";
        why += table.file;
        why += league_code(league);
        why += ", or this season's file with the players' names) cannot be opened.";
        unavailable(page, why);
        return;
    }
    if (table.batters) {
        batters_table(page, st, league, t, table.this_season, name + ": " + table.caption);
        fielding_table(page, st, league, t, table.this_season,
                       name + ": " + (table.this_season ? "fielding, this season" : "fielding, last season"));
    } else {
        pitchers_table(page, st, league, t, table.this_season, name + ": " + table.caption);
    }
}

void games_section(std::string& page, const site_state& st, const teamstruct& t) {
    page += "<h2>Games</h2>\n";
    if (!st.files.box_scores) {
        unavailable(page, "The games are unavailable: basesave/boxscore cannot be opened.");
        return;
    }
    const auto found = st.team_by_key.find(box_score_key(team_name(t).text));
    const box_team* bt = found == st.team_by_key.end() ? nullptr : &st.teams[static_cast<std::size_t>(found->second)];
    if (bt == nullptr || bt->games.empty()) page += "<p>No game of this team is in the box scores.</p>\n";
    else game_list(page, st, bt->games, "../games/");
}

bool write_team(site_sink& out, site_state& st, int league, int team) {
    const teamstruct& t = st.m.viewer_league(league).teams[team];
    const std::string name = team_utf8(t);
    std::string& page = st.page;
    page.clear();
    page_start(page, name, "../");
    page += "<p>";
    page += league_name(league);
    page += ".</p>\n";
    const loaded& f = st.files;
    const season_table tables[] = {
        {"Batters, this season", true, true, f.new_batters[league], "batters.n"},
        {"Pitchers, this season", false, true, f.new_pitchers[league], "pitchers.n"},
        {"Batters, last season", true, false, f.old_batters[league] && f.new_batters[league], "batters.o"},
        {"Pitchers, last season", false, false, f.old_pitchers[league] && f.new_pitchers[league], "pitchers.o"},
    };
    for (const season_table& table : tables) statistics_section(page, st, league, t, name, table);
    games_section(page, st, t);
    page_end(page);
    return out.file("teams/" + team_page(league, team), page);
}

}  // namespace

bool write_teams(site_sink& out, site_state& st) {
    for (int league = 0; league < 2; ++league) {
        if (!st.files.teams[league]) continue;
        for (int team = 0; team < st.m.viewer_league(league).count; ++team) {
            if (!write_team(out, st, league, team)) return false;
            if (quit_signal() != 0) return false;
        }
    }
    return true;
}

// ---- Leaders ----------------------------------------------------------------------------------------

namespace {

struct leader_entry {
    std::string player;  // HTML: his name, linked to his page
    int team;  // -1: on no roster
    std::string value;
};

constexpr std::size_t leaders_shown = 10;

void leader_table(std::string& page, const site_state& st, int league, const std::string& caption, const char* figure,
                  const std::vector<leader_entry>& entries) {
    if (entries.empty()) {
        page += "<p>";
        append_escaped(page, caption);
        page += ": no player qualifies.</p>\n";
        return;
    }
    table_start(page, caption, "leaders");
    header_cell(page, "Rank");
    header_cell(page, "Player", true);
    header_cell(page, "Team", true);
    header_cell(page, figure);
    close_header(page);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        row_start(page);
        row_header_html(page, std::to_string(k + 1));
        page += "<td class=\"name\">";
        page += entries[k].player;
        page += "</td>";
        page += "<td class=\"name\">";
        if (entries[k].team >= 0) {
            std::string href = "teams/";
            href += team_page(league, entries[k].team);
            link(page, href, team_utf8(st.m.viewer_league(league).teams[entries[k].team]));
        }
        page += "</td>";
        data_cell(page, entries[k].value);
        row_end(page);
    }
    table_end(page);
}

// The first `leaders_shown` of `players` that `qualifies`, best first by `better` (ties in file
// order), each with its figure as the player pages show it.
template <class Players, class Qualifies, class Better, class Figure, class Name, class Team>
std::vector<leader_entry> leaders_of(const Players& players, Qualifies qualifies, Better better,
                                     Figure figure, Name name, Team team) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (qualifies(players[i])) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return better(players[a], players[b]); });
    if (order.size() > leaders_shown) order.resize(leaders_shown);
    std::vector<leader_entry> out;
    for (const std::size_t i : order) out.push_back({name(players[i]), team(players[i]), figure(players[i])});
    return out;
}

// What the leaders of one kind of player are ranked by: the rate (average or ERA), which needs
// the games played to say who qualifies, and the counts, which need none.
template <class Record, class Stats>
struct count_category {
    const char* caption;
    const char* figure;
    std::int16_t Stats::*field;
};

template <class Record, class Stats>
struct leader_kind {
    const char* heading;         // "Batters"
    const char* players;         // "batting", for the unavailable text
    const char* file_kind;       // "batters"
    const char* rate_caption;    // "Batting average"
    const char* rate_figure;     // "Avg"
    bool (*qualifies)(const Record&, int games);
    bool (*better_rate)(const Record&, const Record&);
    std::string (*rate_text)(const Record&);
    std::int16_t (*team_id)(const Record&);  // the id the rosters name him by, and his page
    player_kind kind;
    std::vector<count_category<Record, Stats>> counts;
};

template <class Record, class Stats>
void leader_block(std::string& page, const site_state& st, int league, const leader_kind<Record, Stats>& kind,
                  const player_file<Record>& file, bool available, const std::unordered_map<int, int>& team_of_id) {
    page += "<h3>";
    page += kind.heading;
    page += "</h3>\n";
    if (!available) {
        unavailable(page, std::string("The ") + kind.players + " leaders are unavailable: basesave/" + kind.file_kind + ".n" +
                              (league == 0 ? "al" : "nl") + " cannot be opened.");
        return;
    }
    const auto name = [&](const Record& r) {
        return player_name_link(st, "", {league, kind.kind, kind.team_id(r)}, player_name_utf8(r.quals.player_name));
    };
    const auto team = [&](const Record& r) {
        const auto f = team_of_id.find(kind.team_id(r));
        return f == team_of_id.end() ? -1 : f->second;
    };
    const int games = st.team_games[league];
    if (games < 0) {
        unavailable(page, std::string(kind.rate_caption) + " is unavailable: the standings that give the games played cannot be read.");
    } else if (games == 0) {
        page += "<p>";
        page += kind.rate_caption;
        page += ": no game has been played yet.</p>\n";
    } else {
        leader_table(page, st, league, kind.rate_caption, kind.rate_figure,
                     leaders_of(file.records, [&](const Record& r) { return kind.qualifies(r, games); }, kind.better_rate,
                                kind.rate_text, name, team));
    }
    for (const auto& c : kind.counts)
        leader_table(page, st, league, c.caption, c.figure,
                     leaders_of(
                         file.records, [](const Record&) { return true; },
                         [&](const Record& a, const Record& b) { return a.stats.*c.field > b.stats.*c.field; },
                         [&](const Record& r) { return std::string(count_text(r.stats.*c.field).text); }, name, team));
}

const leader_kind<batter_file_record, bstat> batter_leaders = {
    "Batters", "batting", "batters", "Batting average", "Avg",
    [](const batter_file_record& r, int games) {
        const bstat& b = r.stats;
        const long appearances = long{b.at_bats} + b.walks + b.hit_by_pitch + b.sacrifice_hits + b.sacrifice_flies;
        return !std::isnan(b.average) && appearances * 10 >= 31L * games;
    },
    [](const batter_file_record& a, const batter_file_record& b) { return a.stats.average > b.stats.average; },
    [](const batter_file_record& r) { return std::string(average_text(r.stats.average).text); },
    [](const batter_file_record& r) { return r.stats.player_id; },
    player_kind::batter,
    {{"Home runs", "HR", &bstat::home_runs}, {"Runs batted in", "RBI", &bstat::rbi}, {"Stolen bases", "SB", &bstat::stolen_bases}},
};

const leader_kind<pitcher_file_record, pstat> pitcher_leaders = {
    "Pitchers", "pitching", "pitchers", "Earned run average", "ERA",
    [](const pitcher_file_record& r, int games) { return !std::isnan(r.stats.era) && r.stats.innings >= static_cast<float>(games); },
    [](const pitcher_file_record& a, const pitcher_file_record& b) { return a.stats.era < b.stats.era; },
    [](const pitcher_file_record& r) { return std::string(era_text(r.stats.era).text); },
    [](const pitcher_file_record& r) { return r.quals.player_id; },
    player_kind::pitcher,
    {{"Wins", "W", &pstat::wins}, {"Saves", "Saves", &pstat::saves}, {"Strikeouts", "SO", &pstat::strikeouts}},
};

}  // namespace

bool write_leaders(site_sink& out, site_state& st) {
    std::string& page = st.page;
    page.clear();
    page_start(page, "This season's leaders", "");
    page += "<p>The leaders of each league in this season's statistics. To lead in batting average a batter "
            "needs 3.1 plate appearances (at bats, walks, times hit by a pitch, sacrifice hits and flies) for "
            "every game played by the team of his league that has played the most; to lead in earned run "
            "average a pitcher needs one inning pitched for every such game. The other categories have no "
            "minimum. Ties are listed in the order of the statistics file.</p>\n";
    for (int league = 0; league < 2; ++league) {
        page += "<h2>";
        page += league_name(league);
        page += "</h2>\n";
        if (!st.files.teams[league]) {
            unavailable(page, "The leaders are unavailable: " + st.files.teams_missing[league] + ".");
            continue;
        }
        // A player on several rosters counts for the first team.
        std::unordered_map<int, int> batter_team, pitcher_team;
        const league_view teams = st.m.viewer_league(league);
        for (int i = teams.count - 1; i >= 0; --i) {
            for (int slot = 1; slot <= roster_batter_slots; ++slot) batter_team[teams.teams[i].batter_ids[slot]] = i;
            for (int slot = 1; slot <= roster_pitcher_slots; ++slot) pitcher_team[teams.teams[i].pitcher_ids[slot]] = i;
        }
        leader_block(page, st, league, batter_leaders, st.m.batters[0][league], st.files.new_batters[league], batter_team);
        leader_block(page, st, league, pitcher_leaders, st.m.pitchers[0][league], st.files.new_pitchers[league], pitcher_team);
    }
    page_end(page);
    return out.file("leaders.html", page);
}

}  // namespace almanac::site
