#include "tools/sample_league/game.h"

#include <algorithm>

#include "tools/sample_league/random.h"

namespace sample_league {

namespace {

// ---- State of a game in progress ----------------------------------------------------------------

struct runner {
    int line = -1;     // the batting line of the runner; -1: the base is empty
    int pitcher = -1;  // the pitching line charged with him if he scores
    bool earned = true;  // false when he reached on an error
};

struct lineup {
    int spot_line[regulars]{};  // the batting line batting in each spot now
    int next_spot = 0;
    bool slot_used[batters_per_team]{};
};

struct staff {
    int fielder[designated_hitter + 1]{};  // the batting line playing each position 2-10
    int current = 0;                      // the pitching line on the mound
    int tires_after = 0;                  // batters he faces before he is taken out
    int runs_allowed_limit = 0;           // runs he may allow before he is taken out
    bool slot_used[pitchers_per_team]{};
    int relievers[pitchers_per_team]{};   // the order the bullpen comes in (closer last)
    int reliever_count = 0;
    int next_reliever = 0;
};

struct game {
    const game_setup* setup = nullptr;
    random_stream r{};
    game_box* box = nullptr;
    lineup bat[2];
    staff pitch[2];
    int score[2]{};
    int inning = 1;
    int half = 0;  // the side at bat
    int outs = 0;
    runner base[3];  // first, second, third
    bool over = false;
    // The pitchers of record at the last time each side went ahead.
    int win_line[2]{-1, -1};
    int loss_line[2]{-1, -1};
    double held_back[2]{};  // 0 normally; up to 0.9 to make a side's hitting weaker (see play_game)
};

const team& club(const game& g, int side) { return side == 0 ? *g.setup->away : *g.setup->home; }
team_box& box_of(game& g, int side) { return g.box->side[side]; }
const batter& batter_of(const game& g, int side, int line) {
    return club(g, side).batters[g.box->side[side].batting[line].slot];
}
pitching_line& mound(game& g, int side) { return g.box->side[side].pitching[g.pitch[side].current]; }

int add_batting_line(game& g, int side, int slot, int spot, int position) {
    team_box& b = box_of(g, side);
    const int line = b.batters++;
    b.batting[line].slot = slot;
    b.batting[line].spot = spot;
    b.batting[line].position = position;
    g.bat[side].slot_used[slot] = true;
    g.bat[side].spot_line[spot] = line;
    if (position >= catcher && position <= designated_hitter) g.pitch[side].fielder[position] = line;
    return line;
}

// ---- Lineups ------------------------------------------------------------------------------------

// The bench player who can stand in for the regular at a position, or -1.
int stand_in(const game& g, int side, int position) {
    const lineup& l = g.bat[side];
    auto free = [&](int slot) { return !l.slot_used[slot]; };
    switch (position) {
        case catcher: return free(9) ? 9 : -1;
        case first_base:
        case second_base:
        case third_base:
        case shortstop:
            if (free(10)) return 10;
            return free(11) ? 11 : -1;
        case left_field:
        case center_field:
        case right_field:
            if (free(12)) return 12;
            return free(13) ? 13 : -1;
        default:
            for (int slot = 13; slot >= 10; --slot)
                if (free(slot)) return slot;
            return -1;
    }
}

void set_lineup(game& g, int side) {
    const team& t = club(g, side);
    // A regular gets a day off now and then, the catcher most often.
    bool resting[regulars]{};
    for (int s = 0; s < regulars; ++s) resting[s] = chance(g.r, t.batters[s].position == catcher ? 0.13 : 0.045);
    for (int spot = 0; spot < regulars; ++spot) {
        const int slot = t.batting_order[spot];
        g.bat[side].slot_used[slot] = true;  // a resting regular does not come off the bench either
    }
    for (int spot = 0; spot < regulars; ++spot) {
        const int slot = t.batting_order[spot];
        const int position = t.batters[slot].position;
        int plays = slot;
        if (resting[slot]) {
            const int sub = stand_in(g, side, position);
            if (sub >= 0) plays = sub;
        }
        add_batting_line(g, side, plays, spot, position);
    }
}

// ---- Pitchers -----------------------------------------------------------------------------------

void take_the_mound(game& g, int side, int slot) {
    team_box& b = box_of(g, side);
    staff& s = g.pitch[side];
    const int line = b.pitchers++;
    b.pitching[line].slot = slot;
    b.pitching[line].entry_lead = g.score[side] - g.score[1 - side];
    s.slot_used[slot] = true;
    s.current = line;
    const pitcher& p = club(g, side).pitchers[slot];
    if (line == 0) {
        s.tires_after = p.stamina + between(g.r, -5, 3);
        s.runs_allowed_limit = between(g.r, 5, 8);
    } else {
        s.tires_after = std::max(2, p.stamina + between(g.r, -2, 2));
        s.runs_allowed_limit = between(g.r, 3, 5);
    }
}

void set_staff(game& g, int side, int starter) {
    staff& s = g.pitch[side];
    int setup_men[4] = {5, 6, 7, 8};
    shuffle(g.r, setup_men, 4);
    s.reliever_count = 0;
    for (int slot : setup_men) s.relievers[s.reliever_count++] = slot;
    // In a long game the other starters follow, and the closer comes last of all.
    int others[starting_pitchers];
    int n = 0;
    for (int slot = 0; slot < starting_pitchers; ++slot)
        if (slot != starter) others[n++] = slot;
    shuffle(g.r, others, static_cast<std::uint32_t>(n));
    for (int i = 0; i < n; ++i) s.relievers[s.reliever_count++] = others[i];
    s.relievers[s.reliever_count++] = closer_slot;
    take_the_mound(g, side, starter);
}

int lead_of(const game& g, int side) { return g.score[side] - g.score[1 - side]; }

// Before each batter: a tired pitcher comes out, and with a close lead late the closer comes in.
void change_pitcher_if_needed(game& g, bool first_batter_of_half) {
    const int side = 1 - g.half;  // the side in the field
    staff& s = g.pitch[side];
    team_box& b = box_of(g, side);
    if (b.pitchers >= pitchers_per_team) return;
    const pitching_line& now = b.pitching[s.current];
    const int lead = lead_of(g, side);
    const bool save_spot = g.inning >= 9 && lead >= 1 && lead <= 3;
    if (first_batter_of_half && save_spot && !s.slot_used[closer_slot]) {
        take_the_mound(g, side, closer_slot);
        return;
    }
    if (now.batters_faced < s.tires_after && now.r < s.runs_allowed_limit) return;
    // The bullpen in its order; the closer is last, so outside a save spot he comes in only
    // when everybody else has pitched.
    while (s.next_reliever < s.reliever_count) {
        const int slot = s.relievers[s.next_reliever++];
        if (s.slot_used[slot]) continue;
        take_the_mound(g, side, slot);
        return;
    }
}

// ---- Scoring ------------------------------------------------------------------------------------

// A run scores. by_batter: the batter drove it in. earned_play: the play itself was clean.
void score(game& g, const runner& who, int batter_line, bool by_batter, bool earned_play) {
    const int side = g.half;
    const int other = 1 - side;
    if (g.score[side] == g.score[other]) {
        // This run puts the side ahead: its pitcher of record and the pitcher who let the runner
        // on stand to get the decisions, if the lead holds.
        g.win_line[side] = g.pitch[side].current;
        g.loss_line[side] = who.pitcher;
    }
    ++g.score[side];
    ++g.box->innings[static_cast<std::size_t>(g.inning)][static_cast<std::size_t>(side)];
    ++box_of(g, side).batting[who.line].r;
    pitching_line& charged = box_of(g, other).pitching[who.pitcher];
    ++charged.r;
    if (who.earned && earned_play) ++charged.er;
    if (by_batter) ++box_of(g, side).batting[batter_line].rbi;
    if (side == 1 && g.inning >= 9 && g.score[1] > g.score[0]) g.over = true;
}

// Runners move up `bases` bases, the lead runner first; those who pass home score. A walk-off
// run ends the play unless it was a home run, on which everybody comes round.
void advance_all(game& g, int bases, int batter_line, bool by_batter, bool earned_play, bool home_run = false) {
    for (int b = 2; b >= 0; --b) {
        if (g.base[b].line < 0) continue;
        const runner who = g.base[b];
        g.base[b] = runner{};
        if (b + bases >= 3) {
            if (g.over && !home_run) continue;
            score(g, who, batter_line, by_batter, earned_play);
        } else {
            g.base[b + bases] = who;
        }
    }
}

// On a walk or hit batsman only the runners who must move do.
void force_advance(game& g, int batter_line) {
    if (g.base[0].line >= 0) {
        if (g.base[1].line >= 0) {
            if (g.base[2].line >= 0) score(g, g.base[2], batter_line, true, true);
            g.base[2] = g.base[1];
        }
        g.base[1] = g.base[0];
    }
}

runner new_runner(game& g, int batter_line, bool earned) {
    runner who;
    who.line = batter_line;
    who.pitcher = g.pitch[1 - g.half].current;
    who.earned = earned;
    return who;
}

void record_out(game& g, int count = 1) {
    g.outs += count;
    mound(g, 1 - g.half).outs += count;
}

// ---- Before the pitch: wild pitches, stolen bases, pinch hitters --------------------------------

void wild_pitch(game& g) {
    if (g.base[0].line < 0 && g.base[1].line < 0 && g.base[2].line < 0) return;
    const int side = 1 - g.half;
    const pitcher& p = club(g, side).pitchers[mound(g, side).slot];
    if (!chance(g.r, p.wild_pitch)) return;
    ++mound(g, side).wild_pitches;
    advance_all(g, 1, -1, false, true);
}

// A runner tries to steal; true when the inning ended on it.
bool steal(game& g) {
    int from = -1;
    if (g.base[0].line >= 0 && g.base[1].line < 0) from = 0;
    else if (g.base[1].line >= 0 && g.base[2].line < 0 && g.outs < 2) from = 1;
    if (from < 0) return false;
    const batter& who = batter_of(g, g.half, g.base[from].line);
    const double tries = from == 0 ? 0.015 + 0.22 * who.speed * who.speed : 0.02 * who.speed;
    if (!chance(g.r, tries)) return false;
    batting_line& line = box_of(g, g.half).batting[g.base[from].line];
    if (chance(g.r, who.steal_success - (from == 1 ? 0.05 : 0.0))) {
        ++line.sb;
        g.base[from + 1] = g.base[from];
        g.base[from] = runner{};
        return false;
    }
    ++line.caught_stealing;
    g.base[from] = runner{};
    record_out(g);
    return g.outs >= 3;
}

void pinch_hit(game& g) {
    if (g.inning < 7) return;
    const int side = g.half;
    const int behind = -lead_of(g, side);
    if (behind < 0 || behind > 3) return;
    lineup& l = g.bat[side];
    const int spot = l.next_spot;
    const int line = l.spot_line[spot];
    const batting_line& now = box_of(g, side).batting[line];
    const team& t = club(g, side);
    const batter& up = t.batters[now.slot];
    if (!up.regular) return;
    if (up.position == catcher && l.slot_used[9]) return;
    // The best hitter left on the bench, if he is the better man here.
    int best = -1;
    for (int slot = regulars; slot < batters_per_team; ++slot) {
        if (l.slot_used[slot] || (slot == 9 && up.position != catcher)) continue;
        if (up.position == catcher && slot != 9) continue;
        if (best < 0 || t.batters[slot].value() > t.batters[best].value()) best = slot;
    }
    if (best < 0 || t.batters[best].value() < up.value() * 1.02) return;
    if (!chance(g.r, 0.45)) return;
    // He takes over the spot and the position of the man he bats for.
    add_batting_line(g, side, best, spot, now.position);
}

// ---- The plate appearance -----------------------------------------------------------------------

// The batter up and the pitcher he faces, with their lines in the box score.
struct matchup {
    int side;  // at bat
    int def;   // in the field
    int line;  // the batter's batting line
    batting_line& bl;
    pitching_line& pl;
    const batter& b;
    const pitcher& p;
};

// The next man in the batting order steps in, and the pitcher has faced one more batter.
matchup step_in(game& g) {
    const int side = g.half;
    const int def = 1 - side;
    lineup& l = g.bat[side];
    const int line = l.spot_line[l.next_spot];
    l.next_spot = (l.next_spot + 1) % regulars;
    batting_line& bl = box_of(g, side).batting[line];
    pitching_line& pl = mound(g, def);
    ++pl.batters_faced;
    return matchup{side, def, line, bl, pl, club(g, side).batters[bl.slot], club(g, def).pitchers[pl.slot]};
}

int fielder_for_error(game& g) {
    // Where the ball goes that is misplayed: mostly to the left side of the infield.
    static const int positions[] = {catcher, first_base, second_base, third_base, shortstop, left_field, center_field, right_field};
    static const double weights[] = {0.05, 0.09, 0.15, 0.18, 0.22, 0.10, 0.10, 0.11};
    const int side = 1 - g.half;
    double total = 0;
    double w[8];
    for (int i = 0; i < 8; ++i) {
        w[i] = weights[i] * batter_of(g, side, g.pitch[side].fielder[positions[i]]).error_factor;
        total += w[i];
    }
    double pick = unit(g.r) * total;
    for (int i = 0; i < 8; ++i) {
        if (pick < w[i]) return positions[i];
        pick -= w[i];
    }
    return shortstop;
}

// A bunt to move the runner up, late in a close game, by a poor hitter (half of the time).
bool bunts(game& g, const matchup& m) {
    return g.outs == 0 && g.inning >= 7 && g.base[0].line >= 0 && g.base[2].line < 0 &&
           lead_of(g, m.side) >= -1 && lead_of(g, m.side) <= 0 && m.b.value() < 0.40 && chance(g.r, 0.5);
}

void bunt(game& g, const matchup& m) {
    if (chance(g.r, 0.78)) {
        ++m.bl.sacrifice_hits;
        record_out(g);
        advance_all(g, 1, m.line, false, true);
        return;
    }
    // The lead runner is forced out; the batter is on first.
    ++m.bl.ab;
    const int lead = g.base[1].line >= 0 ? 1 : 0;
    g.base[lead] = runner{};
    if (lead == 1) g.base[1] = g.base[0];
    g.base[0] = new_runner(g, m.line, true);
    record_out(g);
}

enum class outcome { strikeout, walk, hit_by_pitch, home_run, triple, double_hit, single, reached_on_error, out_in_play };

// What the batter does, by one draw against the chance of each result in turn; a side held back
// (see play_game) strikes out more and does everything else less.
outcome draw_outcome(game& g, const matchup& m) {
    const batter& b = m.b;
    const pitcher& p = m.p;
    const double keep = 1.0 - g.held_back[m.side];
    struct result_chance {
        outcome result;
        double chance;
    };
    const result_chance chances[] = {
        {outcome::strikeout, b.strikeout * p.strikeout * (2.0 - keep)},
        {outcome::walk, b.walk * p.walk * keep},
        {outcome::hit_by_pitch, b.hit_by_pitch * keep},
        {outcome::home_run, b.home_run * p.home_run * keep},
        {outcome::triple, b.triple * p.hit * keep},
        {outcome::double_hit, b.double_hit * p.hit * keep},
        {outcome::single, b.single * p.hit * keep},
        {outcome::reached_on_error, 0.0155 * keep},
    };
    double x = unit(g.r);
    for (const result_chance& c : chances)
        if ((x -= c.chance) < 0) return c.result;
    return outcome::out_in_play;
}

void strike_out(game& g, const matchup& m) {
    ++m.bl.ab;
    ++m.bl.strikeouts;
    ++m.pl.so;
    record_out(g);
}

// A walk or a hit batsman: the runners who must move up do, and the batter is on first.
void take_first_base(game& g, const matchup& m) {
    force_advance(g, m.line);
    g.base[0] = new_runner(g, m.line, true);
}

void walk(game& g, const matchup& m) {
    ++m.bl.walks;
    ++m.pl.bb;
    take_first_base(g, m);
}

void hit_batsman(game& g, const matchup& m) {
    ++m.bl.hit_by_pitch;
    ++m.pl.hit_batsmen;
    take_first_base(g, m);
}

void count_hit(const matchup& m) {
    ++m.bl.ab;
    ++m.bl.h;
    ++m.pl.h;
}

void home_run(game& g, const matchup& m) {
    count_hit(m);
    ++m.bl.hr;
    ++m.pl.hr;
    advance_all(g, 4, m.line, true, true, true);
    score(g, new_runner(g, m.line, true), m.line, true, true);
}

void triple(game& g, const matchup& m) {
    count_hit(m);
    ++m.bl.triples;
    advance_all(g, 3, m.line, true, true);
    if (!g.over) g.base[2] = new_runner(g, m.line, true);
}

void double_hit(game& g, const matchup& m) {
    count_hit(m);
    ++m.bl.doubles;
    // The runner on first scores on most doubles if he can run.
    bool first_scores = false;
    if (g.base[0].line >= 0) first_scores = chance(g.r, 0.25 + 0.45 * batter_of(g, m.side, g.base[0].line).speed);
    const runner from_first = g.base[0];
    g.base[0] = runner{};
    advance_all(g, 2, m.line, true, true);
    if (from_first.line >= 0) {
        if (first_scores && !g.over) score(g, from_first, m.line, true, true);
        else if (!first_scores) g.base[2] = from_first;
    }
    if (!g.over) g.base[1] = new_runner(g, m.line, true);
}

// The runner on third scores, the one on second scores if he is quick enough, the one on first
// goes to third now and then.
void single(game& g, const matchup& m) {
    count_hit(m);
    if (g.base[2].line >= 0) {
        const runner who = g.base[2];
        g.base[2] = runner{};
        score(g, who, m.line, true, true);
    }
    if (g.over) return;
    if (g.base[1].line >= 0) {
        const runner who = g.base[1];
        g.base[1] = runner{};
        if (chance(g.r, 0.35 + 0.40 * batter_of(g, m.side, who.line).speed)) score(g, who, m.line, true, true);
        else g.base[2] = who;
    }
    if (g.over) return;
    if (g.base[0].line >= 0) {
        const runner who = g.base[0];
        g.base[0] = runner{};
        if (g.base[2].line < 0 && chance(g.r, 0.12 + 0.30 * batter_of(g, m.side, who.line).speed)) g.base[2] = who;
        else g.base[1] = who;
    }
    g.base[0] = new_runner(g, m.line, true);
}

// Safe on an error: charged to the fielder; whoever scores on it is unearned.
void reached_on_error(game& g, const matchup& m) {
    ++m.bl.ab;
    const int position = fielder_for_error(g);
    ++box_of(g, m.def).batting[g.pitch[m.def].fielder[position]].e;
    advance_all(g, 1, m.line, false, false);
    if (!g.over) g.base[0] = new_runner(g, m.line, false);
}

// Out on the ground: a double play now and then with a man on first; otherwise the runners may
// move up behind the out.
void ground_out(game& g, const matchup& m) {
    if (g.base[0].line >= 0 && g.outs < 2 && chance(g.r, 0.30)) {
        ++m.bl.ab;
        g.base[0] = runner{};
        record_out(g, 2);
        if (g.outs >= 3) return;
        advance_all(g, 1, m.line, false, true);
        return;
    }
    ++m.bl.ab;
    record_out(g);
    if (g.outs >= 3) return;
    if (g.base[2].line >= 0 && chance(g.r, 0.5)) {
        const runner who = g.base[2];
        g.base[2] = runner{};
        score(g, who, m.line, true, true);
        if (g.over) return;
    }
    if (g.base[1].line >= 0 && g.base[2].line < 0 && chance(g.r, 0.55)) {
        g.base[2] = g.base[1];
        g.base[1] = runner{};
    }
    if (g.base[0].line >= 0 && g.base[1].line < 0) {
        g.base[1] = g.base[0];
        g.base[0] = runner{};
    }
}

// Out in the air: a sacrifice fly when the runner on third tags up, else a runner on second may
// take third.
void fly_out(game& g, const matchup& m) {
    if (g.outs < 2 && g.base[2].line >= 0 && chance(g.r, 0.55)) {
        ++m.bl.sacrifice_flies;
        record_out(g);
        const runner who = g.base[2];
        g.base[2] = runner{};
        score(g, who, m.line, true, true);
        return;
    }
    ++m.bl.ab;
    record_out(g);
    if (g.outs < 3 && g.base[1].line >= 0 && g.base[2].line < 0 && chance(g.r, 0.25)) {
        g.base[2] = g.base[1];
        g.base[1] = runner{};
    }
}

void out_in_play(game& g, const matchup& m) {
    const double kind = unit(g.r);
    if (kind < 0.48) {
        ground_out(g, m);
    } else if (kind < 0.84) {
        fly_out(g, m);
    } else {
        ++m.bl.ab;  // a line drive or a pop-up: nobody moves
        record_out(g);
    }
}

void plate_appearance(game& g) {
    const matchup m = step_in(g);
    if (bunts(g, m)) {
        bunt(g, m);
        return;
    }
    switch (draw_outcome(g, m)) {
        case outcome::strikeout: strike_out(g, m); break;
        case outcome::walk: walk(g, m); break;
        case outcome::hit_by_pitch: hit_batsman(g, m); break;
        case outcome::home_run: home_run(g, m); break;
        case outcome::triple: triple(g, m); break;
        case outcome::double_hit: double_hit(g, m); break;
        case outcome::single: single(g, m); break;
        case outcome::reached_on_error: reached_on_error(g, m); break;
        case outcome::out_in_play: out_in_play(g, m); break;
    }
}

void half_inning(game& g) {
    g.outs = 0;
    for (runner& b : g.base) b = runner{};
    bool first = true;
    while (g.outs < 3 && !g.over) {
        change_pitcher_if_needed(g, first);
        first = false;
        wild_pitch(g);
        if (g.over) break;
        if (steal(g)) break;
        pinch_hit(g);
        plate_appearance(g);
    }
}

// One play of the game; false when it was still tied after the last inning.
bool play_once(game& g) {
    for (g.inning = 1; g.inning <= most_innings; ++g.inning) {
        g.half = 0;
        half_inning(g);
        if (g.inning >= 9 && g.score[1] > g.score[0]) break;  // the home team need not bat
        g.half = 1;
        half_inning(g);
        if (g.inning >= 9 && g.score[0] != g.score[1]) break;
    }
    g.box->innings_played = std::min(g.inning, most_innings);
    return g.score[0] != g.score[1];
}

void credit_decisions(game& g) {
    const int w = g.score[1] > g.score[0] ? 1 : 0;
    const int l = 1 - w;
    team_box& winners = box_of(g, w);
    team_box& losers = box_of(g, l);
    int win = g.win_line[w];
    // A starter who did not go five innings cannot win: the reliever who got the most outs does.
    if (win == 0 && winners.pitching[0].outs < 15 && winners.pitchers > 1) {
        win = 1;
        for (int i = 2; i < winners.pitchers; ++i)
            if (winners.pitching[i].outs > winners.pitching[win].outs) win = i;
    }
    winners.pitching[win].win = true;
    losers.pitching[g.loss_line[w]].loss = true;
    const int last = winners.pitchers - 1;
    const pitching_line& closer = winners.pitching[last];
    if (last != win && closer.entry_lead >= 1 && (closer.entry_lead <= 3 || closer.outs >= 9))
        winners.pitching[last].save = true;
    g.box->winner = w;
}

void finish_box(game& g) {
    for (int side = 0; side < 2; ++side) {
        team_box& b = box_of(g, side);
        b.runs = g.score[side];
        b.hits = 0;
        for (int i = 0; i < b.batters; ++i) b.hits += b.batting[i].h;
        // Errors are made in the field, against the other side's batters.
        b.errors = 0;
        for (int i = 0; i < b.batters; ++i) b.errors += b.batting[i].e;
        // Box score order: the batting order, each substitute right after the man he replaced.
        std::stable_sort(b.batting.begin(), b.batting.begin() + b.batters,
                         [](const batting_line& x, const batting_line& y) { return x.spot < y.spot; });
    }
}

}  // namespace

void play_game(const game_setup& setup, int wanted, game_box& box) {
    for (int attempt = 0;; ++attempt) {
        box = game_box{};
        box.side[0].club = setup.away;
        box.side[1].club = setup.home;
        game g;
        g.setup = &setup;
        g.box = &box;
        g.r = make_stream(setup.seed, setup.purpose, setup.index, static_cast<std::uint64_t>(attempt));
        // A game that will not go the way it must after many plays is helped along: the side
        // that has to lose hits ever worse, so every game ends in a handful of plays at most.
        if (wanted >= 0 && attempt > 60) g.held_back[1 - wanted] = std::min(0.9, 0.02 * (attempt - 60));
        set_lineup(g, 0);
        set_lineup(g, 1);
        set_staff(g, 0, setup.away_starter);
        set_staff(g, 1, setup.home_starter);
        if (!play_once(g)) continue;
        const int w = g.score[1] > g.score[0] ? 1 : 0;
        if (wanted >= 0 && w != wanted) continue;
        credit_decisions(g);
        finish_box(g);
        box.attempts = attempt + 1;
        return;
    }
}

}  // namespace sample_league
