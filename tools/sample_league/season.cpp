#include "tools/sample_league/season.h"

#include <algorithm>

#include "tools/sample_league/random.h"

namespace sample_league {

namespace {

// ---- Schedule -----------------------------------------------------------------------------------

struct fixture {
    std::uint8_t league = 0;
    std::uint8_t away = 0;
    std::uint8_t home = 0;
};

// The games of round r of a league of n teams (n even): every team plays once. Teams meet in
// three-game series, each pairing of the circle method in turn; every other time round the
// circle, home and away change over.
void round_of(int n, long r, std::vector<std::pair<int, int>>& games) {
    games.clear();
    const long pairing = (r / 3) % (n - 1);
    const bool swap = ((r / (3L * (n - 1))) % 2) == 1;
    int list[14];
    list[0] = 0;
    for (int i = 1; i < n; ++i) list[i] = 1 + static_cast<int>((pairing + i - 1) % (n - 1));
    for (int i = 0; i < n / 2; ++i) {
        int home = list[i];
        int away = list[n - 1 - i];
        if (((pairing + i) % 2 == 1) != swap) std::swap(home, away);
        games.emplace_back(away, home);
    }
}

// games regular-season games, shared between the leagues by their number of teams, day by day:
// one round of each league a day.
std::vector<fixture> make_schedule(const world& w, long games) {
    const int n_al = static_cast<int>(w.teams[al].size());
    const int n_nl = static_cast<int>(w.teams[nl].size());
    const long for_al = (games * n_al + (n_al + n_nl) / 2) / (n_al + n_nl);
    const long left[2] = {for_al, games - for_al};
    long made[2] = {0, 0};
    std::vector<fixture> out;
    out.reserve(static_cast<std::size_t>(games));
    std::vector<std::pair<int, int>> round;
    for (long day = 0; made[0] < left[0] || made[1] < left[1]; ++day) {
        for (int league = al; league <= nl; ++league) {
            round_of(league == al ? n_al : n_nl, day, round);
            for (const auto& [away, home] : round) {
                if (made[league] >= left[league]) break;
                out.push_back(fixture{static_cast<std::uint8_t>(league), static_cast<std::uint8_t>(away),
                                      static_cast<std::uint8_t>(home)});
                ++made[league];
            }
        }
    }
    return out;
}

// ---- Totals -------------------------------------------------------------------------------------

void add_to_totals(const game_box& box, int league, std::vector<std::vector<team_totals>>& totals) {
    for (int side = 0; side < 2; ++side) {
        const team_box& b = box.side[side];
        team_totals& t = totals[static_cast<std::size_t>(league)][static_cast<std::size_t>(b.club->index)];
        bool appeared[batters_per_team]{};
        for (int i = 0; i < b.batters; ++i) {
            const batting_line& l = b.batting[i];
            batter_totals& s = t.batters[l.slot];
            if (!appeared[l.slot]) ++s.games;
            appeared[l.slot] = true;
            ++s.games_at[static_cast<std::size_t>(l.position)];
            s.at_bats += l.ab;
            s.runs += l.r;
            s.hits += l.h;
            s.doubles += l.doubles;
            s.triples += l.triples;
            s.home_runs += l.hr;
            s.rbi += l.rbi;
            s.stolen_bases += l.sb;
            s.caught_stealing += l.caught_stealing;
            s.walks += l.walks;
            s.strikeouts += l.strikeouts;
            s.sacrifice_hits += l.sacrifice_hits;
            s.sacrifice_flies += l.sacrifice_flies;
            s.hit_by_pitch += l.hit_by_pitch;
            if (l.position != designated_hitter) s.errors_at[static_cast<std::size_t>(l.position)] += l.e;
        }
        const int opponent_runs = box.side[1 - side].runs;
        for (int i = 0; i < b.pitchers; ++i) {
            const pitching_line& l = b.pitching[i];
            pitcher_totals& s = t.pitchers[l.slot];
            ++s.games;
            if (i == 0) {
                ++s.starts;
                if (b.pitchers == 1) {
                    ++s.complete_games;
                    if (opponent_runs == 0) ++s.shutouts;
                }
            }
            s.wins += l.win;
            s.losses += l.loss;
            s.saves += l.save;
            s.outs += l.outs;
            s.hits += l.h;
            s.runs += l.r;
            s.earned_runs += l.er;
            s.home_runs += l.hr;
            s.hit_batsmen += l.hit_batsmen;
            s.walks += l.bb;
            s.strikeouts += l.so;
            s.wild_pitches += l.wild_pitches;
        }
    }
}

// ---- Playing games ------------------------------------------------------------------------------

struct season_run {
    const world* w = nullptr;
    const season_plan* plan = nullptr;
    std::vector<std::array<long, 14>> games_played;  // for the pitching rotation
    long postseason_index = 0;
};

// A game's setup: the two clubs (of one league, or of both in the World Series), each starting
// the next man of its rotation, and the game's own random stream.
game_setup setup_between(season_run& run, int away_league, int away, int home_league, int home, std::uint64_t purpose,
                         std::uint64_t index) {
    game_setup s;
    s.away = &run.w->teams[away_league][static_cast<std::size_t>(away)];
    s.home = &run.w->teams[home_league][static_cast<std::size_t>(home)];
    s.away_starter = static_cast<int>(run.games_played[static_cast<std::size_t>(away_league)][static_cast<std::size_t>(away)] % starting_pitchers);
    s.home_starter = static_cast<int>(run.games_played[static_cast<std::size_t>(home_league)][static_cast<std::size_t>(home)] % starting_pitchers);
    s.seed = run.w->setup.seed;
    s.purpose = purpose;
    s.index = index;
    return s;
}

game_setup setup_for(season_run& run, int league, int away, int home, std::uint64_t purpose, std::uint64_t index) {
    return setup_between(run, league, away, league, home, purpose, index);
}

void count_game(season_run& run, int league, int away, int home) {
    ++run.games_played[static_cast<std::size_t>(league)][static_cast<std::size_t>(away)];
    ++run.games_played[static_cast<std::size_t>(league)][static_cast<std::size_t>(home)];
}

// ---- Bringing a division to a tie ---------------------------------------------------------------

struct tie_plan {
    int league = 0, division = 0;
    std::vector<int> tied;  // league indexes
    long target = 0;        // the wins they all end on
    long cost = 0;
};

int team_of(const fixture& f, int side) { return side == 0 ? f.away : f.home; }

// Turns games of one league so that the teams of plan.tied all end on plan.target wins and every
// other team of the division below their percentage. Works on copies; true when it got there.
bool bring_to_tie(const std::vector<fixture>& games, const std::vector<std::vector<long>>& team_games,
                  std::vector<std::uint8_t>& winner, std::vector<bool>& turned, std::array<long, 14>& wins,
                  const std::array<long, 14>& played, const tie_plan& plan, int division_size, long& turned_count) {
    const int first = plan.division * division_size;
    auto in_division = [&](int t) { return t >= first && t < first + division_size; };
    auto is_tied = [&](int t) { return std::find(plan.tied.begin(), plan.tied.end(), t) != plan.tied.end(); };
    const long g = played[static_cast<std::size_t>(plan.tied[0])];
    // Strictly below the tied teams' percentage: wins / played < target / g.
    auto below_them = [&](long w, long p) { return w * g < plan.target * p; };

    // Turns one game of team t: a win into a loss (lose) or a loss into a win. The other club must
    // not be one of the tied teams, nor (when it gains a win) a division rival who would climb
    // to them. The latest games are turned first: that is where races are decided.
    auto turn_one = [&](int t, bool lose) -> bool {
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<long>& list = team_games[static_cast<std::size_t>(t)];
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                const long i = *it;
                if (turned[static_cast<std::size_t>(i)]) continue;
                const fixture& f = games[static_cast<std::size_t>(i)];
                const int side = f.away == t ? 0 : 1;
                const int other = team_of(f, 1 - side);
                const bool t_won = winner[static_cast<std::size_t>(i)] == side;
                if (t_won != lose) continue;
                if (is_tied(other)) continue;
                if (lose) {
                    // The other club gains a win: outside the division on the first pass; inside
                    // only if it stays below the tied teams.
                    if (in_division(other)) {
                        if (pass == 0) continue;
                        if (!below_them(wins[static_cast<std::size_t>(other)] + 1, played[static_cast<std::size_t>(other)])) continue;
                    }
                } else if (pass == 1) {
                    continue;  // taking a win from anybody is fine: one pass is enough
                }
                winner[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 - winner[static_cast<std::size_t>(i)]);
                turned[static_cast<std::size_t>(i)] = true;
                ++turned_count;
                wins[static_cast<std::size_t>(t)] += lose ? -1 : 1;
                wins[static_cast<std::size_t>(other)] += lose ? 1 : -1;
                return true;
            }
        }
        return false;
    };

    for (int t : plan.tied) {
        while (wins[static_cast<std::size_t>(t)] > plan.target)
            if (!turn_one(t, true)) return false;
        while (wins[static_cast<std::size_t>(t)] < plan.target)
            if (!turn_one(t, false)) return false;
    }
    for (int t = first; t < first + division_size; ++t) {
        if (is_tied(t)) continue;
        while (!below_them(wins[static_cast<std::size_t>(t)], played[static_cast<std::size_t>(t)]))
            if (!turn_one(t, true)) return false;
    }
    // Check the result as a whole: every turn above kept the others in place, but a later turn
    // may have given a tied team's rival a win it cannot have.
    for (int t : plan.tied)
        if (wins[static_cast<std::size_t>(t)] != plan.target || played[static_cast<std::size_t>(t)] != g) return false;
    for (int t = first; t < first + division_size; ++t)
        if (!is_tied(t) && !below_them(wins[static_cast<std::size_t>(t)], played[static_cast<std::size_t>(t)])) return false;
    return g > 0 && plan.target > 0;
}

// The plans for every division, the closest race first: three teams level at the top (two in a
// division too small for three with the same number of games).
std::vector<tie_plan> tie_plans(const world& w, const std::vector<std::array<long, 14>>& wins,
                                const std::vector<std::array<long, 14>>& played) {
    std::vector<tie_plan> plans;
    for (int league = al; league <= nl; ++league) {
        const int n = w.division_size(league);
        for (int division = 0; division < 2; ++division) {
            const int first = division * n;
            // The teams with the number of games most of the division has played.
            long best_g = -1;
            int best_count = 0;
            for (int t = first; t < first + n; ++t) {
                int count = 0;
                for (int u = first; u < first + n; ++u) count += played[league][u] == played[league][t];
                if (count > best_count || (count == best_count && played[league][t] > best_g)) {
                    best_count = count;
                    best_g = played[league][t];
                }
            }
            std::vector<int> group;
            for (int t = first; t < first + n; ++t)
                if (played[league][t] == best_g) group.push_back(t);
            std::stable_sort(group.begin(), group.end(),
                             [&](int a, int b) { return wins[league][a] > wins[league][b]; });
            if (group.size() < 2) continue;
            const std::size_t k = group.size() >= 3 ? 3 : 2;
            tie_plan p;
            p.league = league;
            p.division = division;
            p.target = wins[league][group[k == 3 ? 1 : 0]];
            if (k == 2) p.target = wins[league][group[1]] + (wins[league][group[0]] - wins[league][group[1]]) / 2;
            for (std::size_t i = 0; i < group.size(); ++i)
                if (i < k || wins[league][group[i]] == p.target) p.tied.push_back(group[i]);
            std::sort(p.tied.begin(), p.tied.end());
            for (int t : p.tied) p.cost += std::abs(wins[league][t] - p.target);
            plans.push_back(p);
        }
    }
    std::stable_sort(plans.begin(), plans.end(), [](const tie_plan& a, const tie_plan& b) { return a.cost < b.cost; });
    return plans;
}

// ---- Postseason ---------------------------------------------------------------------------------

constexpr std::uint64_t postseason_offset = 1;  // the postseason's streams: the season's purpose + 1

struct postseason_run {
    season_run* run = nullptr;
    const box_sink* sink = nullptr;
    season_result* result = nullptr;
    random_stream r{};
};

// Plays one postseason game; wanted as for play_game. Returns the winning side.
int postseason_game(postseason_run& p, int away_league, int away, int home_league, int home, int wanted) {
    game_setup s = setup_between(*p.run, away_league, away, home_league, home, p.run->plan->purpose + postseason_offset,
                                 static_cast<std::uint64_t>(p.run->postseason_index++));
    game_box box;
    play_game(s, wanted, box);
    ++p.run->games_played[static_cast<std::size_t>(away_league)][static_cast<std::size_t>(away)];
    ++p.run->games_played[static_cast<std::size_t>(home_league)][static_cast<std::size_t>(home)];
    ++p.result->postseason_games;
    if (*p.sink) (*p.sink)(box);
    return box.winner;
}

double percentage(const won_lost& r) {
    const long g = r.wins + r.losses;
    return g == 0 ? 0.0 : static_cast<double>(r.wins) / static_cast<double>(g);
}

// The teams level at the top of a division, in division order.
std::vector<int> leaders(const world& w, const season_result& res, int league, int division) {
    const int n = w.division_size(league);
    std::vector<int> top;
    for (int t = division * n; t < division * n + n; ++t) {
        const won_lost& a = res.standings[league][t];
        if (top.empty()) {
            top.push_back(t);
            continue;
        }
        const won_lost& b = res.standings[league][top[0]];
        // Compared exactly, by cross-multiplying, not through rounded percentages.
        const long lhs = a.wins * (b.wins + b.losses);
        const long rhs = b.wins * (a.wins + a.losses);
        if (lhs > rhs) top.assign(1, t);
        else if (lhs == rhs) top.push_back(t);
    }
    return top;
}

// The tie-breaking series of a division: the tied teams play one game at a time, the loser out,
// the winner on to the next.
void tie_breaking_series(postseason_run& p, int league, int division, const std::vector<int>& tied, bool unfinished) {
    // Left unfinished, it has gone as far as leaving two teams in it.
    const int games_to_play = unfinished ? static_cast<int>(tied.size()) - 2 : -1;
    const world& w = *p.run->w;
    division_outcome& d = p.result->leagues[static_cast<std::size_t>(league)].division[static_cast<std::size_t>(division)];
    const int n = w.division_size(league);
    const int first = division * n;
    d.tie_breaking = true;
    d.tied = tied;
    for (int t = first; t < first + n; ++t)
        d.eliminated[static_cast<std::size_t>(t - first)] = std::find(tied.begin(), tied.end(), t) == tied.end();
    int survivor = tied[0];
    int played = 0;
    for (std::size_t i = 1; i < tied.size(); ++i) {
        if (games_to_play >= 0 && played >= games_to_play) return;
        const int challenger = tied[i];
        const int side = postseason_game(p, league, challenger, league, survivor, -1);
        const int loser = side == 1 ? challenger : survivor;
        if (side == 0) survivor = challenger;
        d.eliminated[static_cast<std::size_t>(loser - first)] = true;
        ++played;
    }
    d.winner = survivor;
}

void settle_division(postseason_run& p, int league, int division, bool unfinished) {
    const world& w = *p.run->w;
    division_outcome& d = p.result->leagues[static_cast<std::size_t>(league)].division[static_cast<std::size_t>(division)];
    const std::vector<int> top = leaders(w, *p.result, league, division);
    if (top.size() > 1) {
        tie_breaking_series(p, league, division, top, unfinished);
        return;
    }
    const int n = w.division_size(league);
    d.winner = top[0];
    for (int t = division * n; t < division * n + n; ++t) d.eliminated[static_cast<std::size_t>(t - division * n)] = t != top[0];
}

// A best-of-seven series, the better record at home in games 1, 2, 6 and 7. With plan_wins set,
// the games go the way that leads to those wins (for a World Series still under way); otherwise
// it is played out. Returns the wins of a and b.
std::array<int, 2> best_of_seven(postseason_run& p, int league_a, int a, int league_b, int b, const int* plan_wins) {
    const won_lost& ra = p.result->standings[league_a][a];
    const won_lost& rb = p.result->standings[league_b][b];
    const bool a_hosts = percentage(ra) >= percentage(rb);
    std::array<int, 2> wins{};
    std::vector<int> order;  // which of a (0) and b (1) wins each game, when planned
    if (plan_wins != nullptr) {
        for (int i = 0; i < plan_wins[0]; ++i) order.push_back(0);
        for (int i = 0; i < plan_wins[1]; ++i) order.push_back(1);
        shuffle(p.r, order.data(), static_cast<std::uint32_t>(order.size()));
    }
    for (int game = 0; wins[0] < 4 && wins[1] < 4; ++game) {
        if (plan_wins != nullptr && game >= static_cast<int>(order.size())) break;
        const bool a_home = (game < 2 || game >= 5) == a_hosts;
        const int want_a = plan_wins != nullptr ? order[static_cast<std::size_t>(game)] : -1;
        int side;
        if (a_home) {
            side = postseason_game(p, league_b, b, league_a, a, want_a < 0 ? -1 : (want_a == 0 ? 1 : 0));
            ++wins[side == 1 ? 0 : 1];
        } else {
            side = postseason_game(p, league_a, a, league_b, b, want_a < 0 ? -1 : (want_a == 0 ? 0 : 1));
            ++wins[side == 0 ? 0 : 1];
        }
    }
    return wins;
}

void postseason(postseason_run& p) {
    const stage at = p.run->plan->at;
    season_result& res = *p.result;
    for (int league = al; league <= nl; ++league) {
        for (int division = 0; division < 2; ++division) {
            const bool unfinished = at == stage::season_over && league == res.tie_league && division == res.tie_division;
            settle_division(p, league, division, unfinished);
        }
    }
    for (int league = al; league <= nl; ++league) {
        league_outcome& l = res.leagues[static_cast<std::size_t>(league)];
        const bool settled = l.division[0].winner >= 0 && l.division[1].winner >= 0;
        l.season_over = settled;
        if (!settled) continue;
        l.playoff_team = {l.division[0].winner, l.division[1].winner};
    }
    if (at == stage::season_over) return;  // the playoffs are about to begin
    for (int league = al; league <= nl; ++league) {
        league_outcome& l = res.leagues[static_cast<std::size_t>(league)];
        const std::array<int, 2> wins = best_of_seven(p, league, l.playoff_team[0], league, l.playoff_team[1], nullptr);
        l.playoff_wins = wins;
        l.champion = wins[0] > wins[1] ? l.playoff_team[0] : l.playoff_team[1];
    }
    world_series_outcome& ws = res.world_series;
    ws.playoffs_over = true;
    ws.team = {res.leagues[al].champion, res.leagues[nl].champion};
    ws.league = {al, nl};
    // Under way: two to six games played, neither club at four wins yet.
    const int games = between(p.r, 2, 6);
    int plan_wins[2];
    plan_wins[0] = between(p.r, std::max(0, games - 3), std::min(3, games));
    plan_wins[1] = games - plan_wins[0];
    const std::array<int, 2> wins = best_of_seven(p, al, ws.team[0], nl, ws.team[1], plan_wins);
    ws.wins = wins;
}

}  // namespace

long full_season_games(int nl_teams) { return 81L * (14 + nl_teams); }

bool play_season(const world& w, const season_plan& plan, const box_sink& sink, season_result& result,
                 std::string& error) {
    result = season_result{};
    result.standings.assign(2, std::array<won_lost, 14>{});
    result.totals.assign(2, std::vector<team_totals>{});
    for (int league = al; league <= nl; ++league) result.totals[static_cast<std::size_t>(league)].resize(w.teams[league].size());

    const bool mid_season = plan.at == stage::mid_season && !plan.regular_season_only;
    const bool postseason_too = !plan.regular_season_only && plan.at != stage::mid_season;
    // At mid-season the games so far are the first half of a season twice as long.
    const std::vector<fixture> schedule = make_schedule(w, mid_season ? 2 * plan.games : plan.games);
    const long to_play = plan.games;

    season_run run;
    run.w = &w;
    run.plan = &plan;
    run.games_played.assign(2, std::array<long, 14>{});

    std::vector<std::uint8_t> winner(static_cast<std::size_t>(to_play), 0);
    std::vector<int> wanted(static_cast<std::size_t>(to_play), -1);
    if (postseason_too) {
        // First time through: the results as they come.
        for (long i = 0; i < to_play; ++i) {
            const fixture& f = schedule[static_cast<std::size_t>(i)];
            game_box box;
            play_game(setup_for(run, f.league, f.away, f.home, plan.purpose, static_cast<std::uint64_t>(i)), -1, box);
            count_game(run, f.league, f.away, f.home);
            winner[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(box.winner);
        }
        std::vector<std::array<long, 14>> wins(2, std::array<long, 14>{});
        std::vector<std::array<long, 14>> played(2, std::array<long, 14>{});
        std::vector<std::vector<std::vector<long>>> team_games(2);
        for (int league = al; league <= nl; ++league) team_games[static_cast<std::size_t>(league)].resize(w.teams[league].size());
        for (long i = 0; i < to_play; ++i) {
            const fixture& f = schedule[static_cast<std::size_t>(i)];
            ++played[f.league][f.away];
            ++played[f.league][f.home];
            ++wins[f.league][team_of(f, winner[static_cast<std::size_t>(i)])];
            team_games[f.league][f.away].push_back(i);
            team_games[f.league][f.home].push_back(i);
        }
        bool done = false;
        for (const tie_plan& p : tie_plans(w, wins, played)) {
            std::vector<std::uint8_t> trial = winner;
            std::vector<bool> turned(static_cast<std::size_t>(to_play), false);
            std::array<long, 14> trial_wins = wins[static_cast<std::size_t>(p.league)];
            long count = 0;
            if (!bring_to_tie(schedule, team_games[static_cast<std::size_t>(p.league)], trial, turned, trial_wins,
                              played[static_cast<std::size_t>(p.league)], p, w.division_size(p.league), count))
                continue;
            for (long i = 0; i < to_play; ++i)
                if (turned[static_cast<std::size_t>(i)]) wanted[static_cast<std::size_t>(i)] = trial[static_cast<std::size_t>(i)];
            result.tie_league = p.league;
            result.tie_division = p.division;
            result.turned_games = count;
            done = true;
            break;
        }
        if (!done) {
            error = "too few games to bring a division to a tie at the top";
            return false;
        }
        run.games_played.assign(2, std::array<long, 14>{});
    }

    // The season as it is written: every game played again from its own stream, the turned ones
    // until they go the other way.
    for (long i = 0; i < to_play; ++i) {
        const fixture& f = schedule[static_cast<std::size_t>(i)];
        game_box box;
        play_game(setup_for(run, f.league, f.away, f.home, plan.purpose, static_cast<std::uint64_t>(i)),
                  wanted[static_cast<std::size_t>(i)], box);
        count_game(run, f.league, f.away, f.home);
        won_lost& home = result.standings[f.league][f.home];
        won_lost& away = result.standings[f.league][f.away];
        if (box.winner == 1) {
            ++home.wins;
            ++away.losses;
        } else {
            ++away.wins;
            ++home.losses;
        }
        add_to_totals(box, f.league, result.totals);
        if (sink) sink(box);
    }
    result.regular_games = to_play;

    if (mid_season) {
        // Out of the race: a team that could not catch its division's leader by winning every
        // game left.
        std::vector<std::array<long, 14>> left(2, std::array<long, 14>{});
        for (std::size_t i = static_cast<std::size_t>(to_play); i < schedule.size(); ++i) {
            ++left[schedule[i].league][schedule[i].away];
            ++left[schedule[i].league][schedule[i].home];
        }
        for (int league = al; league <= nl; ++league) {
            const int n = w.division_size(league);
            for (int division = 0; division < 2; ++division) {
                long most = 0;
                for (int t = division * n; t < division * n + n; ++t) most = std::max(most, result.standings[league][t].wins);
                for (int t = division * n; t < division * n + n; ++t)
                    result.leagues[league].division[division].eliminated[t - division * n] =
                        result.standings[league][t].wins + left[league][t] < most;
            }
        }
    }

    if (!postseason_too) return true;
    postseason_run p;
    p.run = &run;
    p.sink = &sink;
    p.result = &result;
    p.r = make_stream(w.setup.seed, plan.purpose + postseason_offset, 0, 1'000'000);
    postseason(p);
    return true;
}

}  // namespace sample_league
