// The team pages of the league website, one per team with its roster's statistics of this
// season and the last as the player viewer shows them and the team's games, and the page of
// this season's leaders of either league.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "almanac/site/html.h"
#include "savefile/catalogue.h"
#include "savefile/rules.h"
#include "screen/figures.h"
#include "almanac/site/page.h"
#include "almanac/site/shown.h"
#include "almanac/site/state.h"
#include "pc/pc.h"
#include "rostercard/pages.h"
#include "rostercard/players.h"

namespace almanac::site {
namespace {

void batter_row(std::string& page, const std::string& name, const bstat& b) {
    row_start(page);
    row_header_html(page, escaped(name));
    data_cell(page, shown_number(b.games));
    data_cell(page, shown_avg(b.average));
    data_cell(page, shown_avg(b.slugging));
    for (const int v : {int{b.at_bats}, int{b.runs}, int{b.hits}, int{b.doubles}, int{b.triples}, int{b.home_runs},
                        int{b.rbi}, int{b.stolen_bases}, b.stolen_bases + b.caught_stealing, int{b.walks},
                        int{b.strikeouts}, int{b.sacrifice_hits}, int{b.sacrifice_flies}, int{b.hit_by_pitch},
                        savefile::error_total(b)})
        data_cell(page, shown_number(v));
    row_end(page);
}

// The row is left open for the columns that follow.
void pitcher_row(std::string& page, const std::string& name, const pstat& p) {
    row_start(page);
    row_header_html(page, escaped(name));
    data_cell(page, shown_number(p.wins));
    data_cell(page, shown_number(p.losses));
    data_cell(page, shown_era(p.era));
    data_cell(page, shown_era(p.ratio));
    for (const int v : {p.games, p.starts, p.complete_games, p.shutouts, p.saves}) data_cell(page, shown_number(v));
    data_cell(page, shown_ip(p.innings));
    for (const int v : {p.hits, p.runs, p.earned_runs, p.home_runs, p.walks, p.strikeouts, p.hit_batsmen, p.wild_pitches})
        data_cell(page, shown_number(v));
}

constexpr const char* batter_headers[] = {"Batter", "G",  "Avg", "Slugging", "AB", "R",  "H",   "2B", "3B",
                                          "HR",     "RBI", "SB", "SB tries", "BB", "SO", "SH", "SF", "HBP", "E"};
constexpr const char* pitcher_headers[] = {"Pitcher", "W",  "L", "ERA", "Ratio", "G",  "Starts", "CG", "Sho", "Saves",
                                           "IP",      "H",  "R", "ER",  "HR",    "BB", "SO",     "HB", "WP"};

void not_found_row(std::string& page, const std::string& name, std::size_t columns, const char* what) {
    row_start(page);
    row_header_html(page, escaped(name));
    page += "<td class=\"name\" colspan=\"";
    page += std::to_string(columns - 1);
    page += "\">";
    page += what;
    page += "</td>";
    row_end(page);
}

std::string player_label(const char (&stored)[player_name_size], bool found, std::int16_t id);

// The word list in tempstr as UTF-8 text, without its last space.
std::string words_of_tempstr() {
    std::string words = almanac::name_text(rostercard::tempstr, std::strlen(rostercard::tempstr));
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// Games and errors at each position, the positions in the order of the batter page (each by its
// position number; the designated hitter makes no errors), and this season's fielding grades.
constexpr struct {
    const char* label;
    int number;
} positions[] = {{"C", 2}, {"1B", 3}, {"2B", 4}, {"3B", 5}, {"SS", 6}, {"LF", 7}, {"CF", 8}, {"RF", 9}, {"DH", 10}};

void fielding_table(std::string& page, const teamstruct& t, bool this_season, const std::string& caption) {
    table_start(page, caption);
    header_cell(page, "Batter");
    for (const auto& p : positions) header_cell(page, std::string(p.label) + " G");
    for (const auto& p : positions)
        if (p.number < 10) header_cell(page, std::string(p.label) + " E");
    if (this_season) {
        header_cell(page, "Good", true);
        header_cell(page, "Very Good", true);
    }
    close_header(page);
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const std::int16_t id = t.batter_ids[slot];
        const bool named = batter_qualities[slot].player_id == id;
        const bstat& b = this_season ? batter[slot] : old_batter[slot];
        if (b.player_id != id) continue;
        row_start(page);
        row_header_html(page, escaped(player_label(batter_qualities[slot].player_name, named, id)));
        for (const auto& p : positions) data_cell(page, shown_number(b.games_at[p.number]));
        for (const auto& p : positions)
            if (p.number < 10) data_cell(page, shown_number(b.errors_at[p.number]));
        if (this_season) {
            for (const bool very_good : {false, true}) {
                grade_list(batter_qualities[slot], very_good);
                text_cell(page, named ? words_of_tempstr() : "");
            }
        }
        row_end(page);
    }
    table_end(page);
}

std::string player_label(const char (&stored)[player_name_size], bool found, std::int16_t id) {
    if (found) {
        char name[player_name_size + 1];
        ::name_text(stored, name, sizeof name);
        return almanac::name_text(name, std::strlen(name));
    }
    std::string label = "Player ";
    label += std::to_string(id);
    return label;
}

bool write_team(site_sink& out, const site_state& st, int league, int team, std::string& page) {
    const teamstruct& t = league_teams(league)[team];
    // Every slot is marked beforehand with an id that differs from the roster's, so a slot whose
    // player the lookups did not find is told apart from one they filled (the viewer leaves such a
    // slot as it was).
    for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
        const auto unlike = static_cast<std::int16_t>(t.pitcher_ids[slot] ^ 1);
        old_pitcher[slot].player_id = pitcher[slot].player_id = pitcher_qualities[slot].player_id = unlike;
    }
    for (int slot = 1; slot <= roster_batter_slots; ++slot) {
        const auto unlike = static_cast<std::int16_t>(t.batter_ids[slot] ^ 1);
        old_batter[slot].player_id = batter[slot].player_id = batter_qualities[slot].player_id = unlike;
    }
    show_al_nl = static_cast<std::int16_t>(league);
    get_stats_and_quals(team);

    const std::string name = team_utf8(t);
    page.clear();
    page_start(page, name, "../");
    page += "<p>";
    page += league_name(league);
    page += ".</p>\n";
    const loaded& f = st.files;
    const struct {
        const char* caption;
        bool batters, this_season, available;
        const char* file;
    } tables[] = {
        {"Batters, this season", true, true, f.new_batters[league], "batters.n"},
        {"Pitchers, this season", false, true, f.new_pitchers[league], "pitchers.n"},
        {"Batters, last season", true, false, f.old_batters[league] && f.new_batters[league], "batters.o"},
        {"Pitchers, last season", false, false, f.old_pitchers[league] && f.new_pitchers[league], "pitchers.o"},
    };
    for (const auto& table : tables) {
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
            continue;
        }
        const char* missing = table.this_season ? "not in this season's statistics file" : "not in last season's statistics file";
        if (table.batters) {
            table_start(page, name + ": " + table.caption);
            for (const char* h : batter_headers) header_cell(page, h);
            close_header(page);
            for (int slot = 1; slot <= roster_batter_slots; ++slot) {
                const std::int16_t id = t.batter_ids[slot];
                const std::string label = player_label(batter_qualities[slot].player_name, batter_qualities[slot].player_id == id, id);
                const bstat& b = table.this_season ? batter[slot] : old_batter[slot];
                if (b.player_id != id) not_found_row(page, label, std::size(batter_headers), missing);
                else batter_row(page, label, b);
            }
            table_end(page);
            fielding_table(page, t, table.this_season, name + ": " + (table.this_season ? "fielding, this season" : "fielding, last season"));
        } else {
            table_start(page, name + ": " + table.caption);
            for (const char* h : pitcher_headers) header_cell(page, h);
            if (table.this_season) header_cell(page, "Good pitches", true);
            close_header(page);
            for (int slot = 1; slot <= roster_pitcher_slots; ++slot) {
                const std::int16_t id = t.pitcher_ids[slot];
                const bool named = pitcher_qualities[slot].player_id == id;
                const std::string label = player_label(pitcher_qualities[slot].player_name, named, id);
                const pstat& p = table.this_season ? pitcher[slot] : old_pitcher[slot];
                const std::size_t columns = std::size(pitcher_headers) + (table.this_season ? 1 : 0);
                if (p.player_id != id) {
                    not_found_row(page, label, columns, missing);
                    continue;
                }
                pitcher_row(page, label, p);
                if (table.this_season) {
                    pitch_list(pitcher_qualities[slot], "trick");
                    text_cell(page, named ? words_of_tempstr() : "");
                }
                row_end(page);
            }
            table_end(page);
        }
    }
    page += "<h2>Games</h2>\n";
    if (!st.box_scores) {
        unavailable(page, "The games are unavailable: basesave/boxscore cannot be opened.");
    } else {
        const auto found = st.team_by_key.find(box_score_key(team_name(t).text));
        const box_team* bt = found == st.team_by_key.end() ? nullptr : &st.teams[static_cast<std::size_t>(found->second)];
        if (bt == nullptr || bt->games.empty()) page += "<p>No game of this team is in the box scores.</p>\n";
        else game_list(page, st, bt->games, "../games/");
    }
    page_end(page);
    return out.file("teams/" + team_page(league, team), page);
}

}  // namespace

bool write_teams(site_sink& out, const site_state& st) {
    std::string page;
    for (int league = 0; league < 2; ++league) {
        if (!st.files.teams[league]) continue;
        for (int team = 0; team < league_size(league); ++team) {
            if (!write_team(out, st, league, team, page)) return false;
            if (quit_signal() != 0) return false;
        }
    }
    return true;
}

namespace {

template <class Record>
std::vector<Record> read_all(const std::string& name, int header) {
    std::vector<Record> all;
    std::string dos = "basesave\\";
    dos += name;
    std::FILE* f = pc::dos_fopen(dos.c_str(), "rb");
    if (f == nullptr) return all;
    if (!pc::seek_to(f, header)) {
        std::fclose(f);
        return all;
    }
    Record r;
    while (std::fread(&r, sizeof r, 1, f) == 1) all.push_back(r);
    std::fclose(f);
    return all;
}

struct leader_entry {
    std::string player;
    int team;  // -1: on no roster
    std::string value;
};

std::string player_name_of(const char (&stored)[player_name_size]) {
    char name[player_name_size + 1];
    ::name_text(stored, name, sizeof name);
    return almanac::name_text(name, std::strlen(name));
}

constexpr std::size_t leaders_shown = 10;

void leader_table(std::string& page, int league, const std::string& caption, const char* figure,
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
        text_cell(page, entries[k].player);
        page += "<td class=\"name\">";
        if (entries[k].team >= 0) {
            std::string href = "teams/";
            href += team_page(league, entries[k].team);
            link(page, href, team_utf8(league_teams(league)[entries[k].team]));
        }
        page += "</td>";
        data_cell(page, entries[k].value);
        row_end(page);
    }
    table_end(page);
}

// The first `leaders_shown` of `players` that `qualifies`, best first by `better` (ties in file
// order), each with its figure as the player pages show it.
template <class Player, class Qualifies, class Better, class Figure, class Name, class Team>
std::vector<leader_entry> leaders_of(const std::vector<Player>& players, Qualifies qualifies, Better better,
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

}  // namespace

bool write_leaders(site_sink& out, const site_state& st) {
    std::string page;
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
        std::unordered_map<int, int> batter_team, pitcher_team;
        for (int i = league_size(league) - 1; i >= 0; --i) {
            const teamstruct& t = league_teams(league)[i];
            for (int slot = 1; slot <= roster_batter_slots; ++slot) batter_team[t.batter_ids[slot]] = i;
            for (int slot = 1; slot <= roster_pitcher_slots; ++slot) pitcher_team[t.pitcher_ids[slot]] = i;
        }
        const int games = st.team_games[league];
        page += "<h3>Batters</h3>\n";
        if (!st.files.new_batters[league]) {
            unavailable(page, "The batting leaders are unavailable: basesave/" + stats_file("batters", "n", league) +
                                  " cannot be opened.");
        } else {
            const auto batters = read_all<batter_file_record>(stats_file("batters", "n", league), savefile::new_batter_header_size);
            const auto name = [](const batter_file_record& r) { return player_name_of(r.quals.player_name); };
            const auto team = [&](const batter_file_record& r) {
                const auto f = batter_team.find(r.stats.player_id);
                return f == batter_team.end() ? -1 : f->second;
            };
            const auto any = [](const batter_file_record&) { return true; };
            if (games < 0) {
                unavailable(page, "Batting average is unavailable: the standings that give the games played cannot be read.");
            } else if (games == 0) {
                page += "<p>Batting average: no game has been played yet.</p>\n";
            } else {
                const auto qualifies = [games](const batter_file_record& r) {
                    const bstat& b = r.stats;
                    const long appearances = long{b.at_bats} + b.walks + b.hit_by_pitch + b.sacrifice_hits + b.sacrifice_flies;
                    return !std::isnan(b.average) && appearances * 10 >= 31L * games;
                };
                leader_table(page, league, "Batting average", "Avg",
                             leaders_of(batters, qualifies,
                                        [](const batter_file_record& a, const batter_file_record& b) {
                                            return a.stats.average > b.stats.average;
                                        },
                                        [](const batter_file_record& r) { return shown_avg(r.stats.average); }, name, team));
            }
            const struct {
                const char* caption;
                const char* figure;
                std::int16_t bstat::*field;
            } counts[] = {{"Home runs", "HR", &bstat::home_runs},
                          {"Runs batted in", "RBI", &bstat::rbi},
                          {"Stolen bases", "SB", &bstat::stolen_bases}};
            for (const auto& c : counts)
                leader_table(page, league, c.caption, c.figure,
                             leaders_of(batters, any,
                                        [&](const batter_file_record& a, const batter_file_record& b) {
                                            return a.stats.*c.field > b.stats.*c.field;
                                        },
                                        [&](const batter_file_record& r) { return shown_number(r.stats.*c.field); }, name,
                                        team));
        }
        page += "<h3>Pitchers</h3>\n";
        if (!st.files.new_pitchers[league]) {
            unavailable(page, "The pitching leaders are unavailable: basesave/" + stats_file("pitchers", "n", league) +
                                  " cannot be opened.");
        } else {
            const auto pitchers = read_all<pitcher_file_record>(stats_file("pitchers", "n", league), savefile::new_pitcher_header_size);
            const auto name = [](const pitcher_file_record& r) { return player_name_of(r.quals.player_name); };
            const auto team = [&](const pitcher_file_record& r) {
                const auto f = pitcher_team.find(r.quals.player_id);
                return f == pitcher_team.end() ? -1 : f->second;
            };
            const auto any = [](const pitcher_file_record&) { return true; };
            if (games < 0) {
                unavailable(page, "Earned run average is unavailable: the standings that give the games played cannot be read.");
            } else if (games == 0) {
                page += "<p>Earned run average: no game has been played yet.</p>\n";
            } else {
                const auto qualifies = [games](const pitcher_file_record& r) {
                    return !std::isnan(r.stats.era) && r.stats.innings >= static_cast<float>(games);
                };
                leader_table(page, league, "Earned run average", "ERA",
                             leaders_of(pitchers, qualifies,
                                        [](const pitcher_file_record& a, const pitcher_file_record& b) {
                                            return a.stats.era < b.stats.era;
                                        },
                                        [](const pitcher_file_record& r) { return shown_era(r.stats.era); }, name, team));
            }
            const struct {
                const char* caption;
                const char* figure;
                std::int16_t pstat::*field;
            } counts[] = {{"Wins", "W", &pstat::wins}, {"Saves", "Saves", &pstat::saves}, {"Strikeouts", "SO", &pstat::strikeouts}};
            for (const auto& c : counts)
                leader_table(page, league, c.caption, c.figure,
                             leaders_of(pitchers, any,
                                        [&](const pitcher_file_record& a, const pitcher_file_record& b) {
                                            return a.stats.*c.field > b.stats.*c.field;
                                        },
                                        [&](const pitcher_file_record& r) { return shown_number(r.stats.*c.field); }, name,
                                        team));
        }
    }
    page_end(page);
    return out.file("leaders.html", page);
}


}  // namespace almanac::site
