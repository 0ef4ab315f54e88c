#include "tools/sample_league/model.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "tools/sample_league/random.h"

namespace sample_league {

namespace {

// Stream purposes of this module (the simulation has its own).
constexpr std::uint64_t purpose_teams = 1;
constexpr std::uint64_t purpose_players = 2;
constexpr std::uint64_t purpose_ids = 3;
constexpr std::uint64_t purpose_extra = 4;

// ---- Names --------------------------------------------------------------------------------------

// Invented clubs: none of these is, or was, a major league club. None is longer than
// longest_team_name.
constexpr const char* team_names[] = {
    "Alder Lanterns",   "Cinder Hill Owls", "Brightwater Eels", "Ashmoor Foxes",    "Calder Otters",
    "Ravenford Comets", "Kestrel Hawks",    "Millbrook Oars",   "Stonegate Miners", "Eastwick Bellmen",
    "Harrow Stags",     "Dunmere Badgers",  "Copperton Smiths", "Westmark Rovers",  "Northgate Wolves",
    "Saltmarsh Gulls",  "Fairhaven Skiffs", "Oakhollow Ravens", "Redfield Rams",    "Tidemouth Terns",
    "Pinecrest Bears",  "Bramble Elks",     "Silverton Sirens", "Iron Bay Stokers", "Lowmoor Larks",
    "Glenrock Wrens",   "Marrow Tarpons",   "Quarryton Masons", "Elmstead Coopers", "Winterbay Moose",
    "Sable Condors",    "Thornbury Kites",
};
constexpr int team_name_count = sizeof team_names / sizeof team_names[0];

constexpr const char* first_names[] = {
    "Aaron",  "Abel",    "Adrian", "Alden",  "Alvin",  "Amos",    "Arlo",   "Arthur", "Barrett", "Basil",
    "Bennett", "Bram",   "Caleb",  "Calvin", "Casey",  "Cecil",   "Clay",   "Clement", "Cole",   "Cyrus",
    "Dale",   "Damon",   "Darius", "Dexter", "Doyle",  "Earl",    "Eddie",  "Elias",  "Elliot",  "Emmett",
    "Ezra",   "Felix",   "Floyd",  "Gideon", "Grady",  "Hank",    "Harlan", "Hollis", "Homer",   "Hugo",
    "Irving", "Jasper",  "Jesse",  "Joel",   "Jonah",  "Jules",   "Kurt",   "Lamar",  "Leland",  "Lionel",
    "Lowell", "Luther",  "Marcus", "Milo",   "Monty",  "Myles",   "Nathan", "Nolan",  "Oren",    "Otis",
    "Owen",   "Percy",   "Quincy", "Ramon",  "Reuben", "Rex",     "Roscoe", "Rufus",  "Russ",    "Silas",
    "Sonny",  "Stuart",  "Thad",   "Tobias", "Vance",  "Virgil",  "Wade",   "Walt",   "Wendell", "Wiley",
    "Zane",   "Ansel",   "Boone",  "Dewey",  "Ignacio", "Mateo",  "Rafael", "Tomas",  "Kenji",   "Hideo",
    "Marco",  "Luis",    "Anders", "Emil",   "Soren",  "Pascal",  "Teodor", "Benito", "Ivo",     "Lars",
};
constexpr int first_name_count = sizeof first_names / sizeof first_names[0];

// Family names are put together from two parts, which gives names no real player is likely to
// have had.
constexpr const char* family_starts[] = {
    "Ab",   "Bal",  "Brin", "Cal",  "Carr", "Dov",   "Dren", "Elm",  "Fal",  "Fen",  "Gal",  "Gorm",
    "Hal",  "Hask", "Ives", "Jorn", "Kell", "Kest",  "Lam",  "Lorn", "Mab",  "Marl", "Nev",  "Ock",
    "Orm",  "Pell", "Prest", "Quil", "Rand", "Rook", "Sark", "Sten", "Tarr", "Tull", "Ulm",  "Vorn",
    "Wend", "Wick", "Yarn", "Zell", "Brac", "Crail", "Dunk", "Fitch", "Grell", "Hob", "Mord", "Tesk",
};
constexpr int family_start_count = sizeof family_starts / sizeof family_starts[0];
constexpr const char* family_ends[] = {
    "quist", "berg",  "ow",   "ington", "ridge", "more", "ley",  "worth", "by",   "stone",
    "vale",  "wick",  "son",  "holt",   "mere",  "gard", "ey",   "ander", "acre", "hurst",
    "well",  "cott",  "ney",  "ton",    "ski",   "ez",   "ero",  "ardi",  "ell",  "o",
};
constexpr int family_end_count = sizeof family_ends / sizeof family_ends[0];

constexpr std::size_t longest_of(const char* const* words, int count) {
    std::size_t most = 0;
    for (int i = 0; i < count; ++i) most = std::max(most, std::char_traits<char>::length(words[i]));
    return most;
}
static_assert(longest_of(team_names, team_name_count) <= longest_team_name);
static_assert(longest_of(first_names, first_name_count) + 1 + longest_of(family_starts, family_start_count) +
                  longest_of(family_ends, family_end_count) <= longest_player_name);

std::string invented_name(random_stream& r) {
    std::string name = first_names[below(r, first_name_count)];
    name += ' ';
    name += family_starts[below(r, family_start_count)];
    name += family_ends[below(r, family_end_count)];
    return name;
}

// A name nobody in the league has yet.
std::string unique_name(random_stream& r, std::set<std::string>& taken) {
    for (;;) {
        std::string name = invented_name(r);
        if (taken.insert(name).second) return name;
    }
}

// ---- Players ------------------------------------------------------------------------------------

// League chances per plate appearance, which the player's strengths scale.
constexpr double league_strikeout = 0.170, league_walk = 0.080, league_hit_by_pitch = 0.009;
constexpr double league_single = 0.146, league_double = 0.045, league_triple = 0.005, league_home_run = 0.023;

double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The positions of the 14 batter slots: the nine who start, then a catcher, two infielders and
// two outfielders on the bench.
constexpr int slot_position[batters_per_team] = {
    catcher, first_base, second_base, third_base, shortstop, left_field, center_field, right_field,
    designated_hitter, catcher, second_base, third_base, center_field, right_field};

// How much power and speed each position usually brings (index: position number).
constexpr double position_power[11] = {0, 0, 0.80, 1.30, 0.80, 1.05, 0.75, 1.20, 0.95, 1.20, 1.35};
constexpr double position_speed[11] = {0, 0, 0.15, 0.25, 0.55, 0.35, 0.65, 0.45, 0.75, 0.45, 0.25};

// Positions next to each one, where a player is often good too.
int neighbour(random_stream& r, int p) {
    switch (p) {
        case catcher: return first_base;
        case first_base: return chance(r, 0.5) ? left_field : third_base;
        case second_base: return chance(r, 0.5) ? shortstop : third_base;
        case third_base: return chance(r, 0.5) ? first_base : shortstop;
        case shortstop: return chance(r, 0.5) ? second_base : third_base;
        case left_field: return chance(r, 0.5) ? right_field : first_base;
        case center_field: return chance(r, 0.5) ? left_field : right_field;
        case right_field: return chance(r, 0.5) ? left_field : center_field;
        default: return chance(r, 0.5) ? first_base : left_field;  // a DH who can still play a little
    }
}

batter make_batter(random_stream& r, int position, bool regular) {
    batter b;
    b.position = position;
    b.regular = regular;
    const double talent = regular ? bell(r, 0.15, 0.9) : bell(r, -0.55, 0.7);
    const double contact = clamp(1.0 + 0.09 * talent + bell(r, 0, 0.05), 0.70, 1.30);
    const double power = clamp(position_power[position] * (1.0 + 0.22 * talent + bell(r, 0, 0.18)), 0.25, 2.4);
    const double eye = clamp(1.0 + 0.12 * talent + bell(r, 0, 0.16), 0.55, 1.7);
    b.speed = clamp(position_speed[position] + bell(r, 0, 0.18), 0.02, 0.98);
    b.strikeout = league_strikeout * clamp(1.0 + 0.28 * (power - 1.0) - 0.10 * talent + bell(r, 0, 0.14), 0.45, 1.8);
    b.walk = league_walk * eye;
    b.hit_by_pitch = league_hit_by_pitch * clamp(bell(r, 1.0, 0.4), 0.2, 2.5);
    b.single = league_single * contact * (0.92 + 0.16 * b.speed);
    b.double_hit = league_double * (0.5 * contact + 0.5 * power);
    b.triple = league_triple * (0.3 + 2.0 * b.speed);
    b.home_run = league_home_run * std::pow(power, 1.6);
    b.steal_success = clamp(0.55 + 0.35 * b.speed + bell(r, 0, 0.05), 0.4, 0.92);
    b.error_factor = clamp(bell(r, 1.0, 0.22), 0.5, 1.7);
    // Grades: usually good or very good where he starts, sometimes good next to it.
    if (position != designated_hitter) {
        const double g = unit(r);
        b.fielding_grade[position - 1] = g < 0.55 ? 1 : (g < 0.80 ? 2 : (g < 0.86 ? 3 : 0));
    }
    if (chance(r, position == designated_hitter ? 0.5 : 0.35)) {
        const int other = neighbour(r, position);
        if (b.fielding_grade[other - 1] == 0) b.fielding_grade[other - 1] = chance(r, 0.85) ? 1 : 2;
    }
    if (!regular && chance(r, 0.3)) {  // a utility man
        const int other = neighbour(r, neighbour(r, position));
        if (b.fielding_grade[other - 1] == 0) b.fielding_grade[other - 1] = 1;
    }
    b.throws = (position >= second_base && position <= shortstop) || position == catcher ? 2 : (chance(r, 0.25) ? 1 : 2);
    const double hand = unit(r);
    b.bats = hand < 0.30 ? 1 : (hand < 0.38 ? 3 : 2);
    b.age = static_cast<int>(clamp(std::round(bell(r, regular ? 28.5 : 27.0, 3.6)), 20, 41));
    return b;
}

pitcher make_pitcher(random_stream& r, int slot) {
    pitcher p;
    const bool starter = slot < starting_pitchers;
    const bool closer = slot == closer_slot;
    const double talent = bell(r, closer ? 0.6 : (starter ? 0.1 : -0.15), 0.85);
    const double stuff = talent + bell(r, 0, 0.5);
    const double control = talent + bell(r, 0, 0.6);
    p.strikeout = clamp(1.0 + 0.16 * stuff + (starter ? 0.0 : 0.08), 0.55, 1.7);
    p.walk = clamp(1.0 - 0.14 * control, 0.5, 1.6);
    p.hit = clamp(1.0 - 0.05 * talent + bell(r, 0, 0.03), 0.82, 1.18);
    p.home_run = clamp(1.0 - 0.10 * talent + bell(r, 0, 0.12), 0.55, 1.5);
    p.wild_pitch = clamp(bell(r, 0.011, 0.005), 0.001, 0.03);
    p.stamina = starter ? between(r, 25, 33) : (closer ? between(r, 4, 6) : between(r, 5, 10));
    // Good pitches: the hard throwers have the fastball; most have one or two breaking pitches or
    // a changeup; the odd one a trick pitch; a few have nothing that stands out.
    p.fastball = stuff > 0.4 || chance(r, 0.15);
    p.curveball = chance(r, 0.38);
    p.slider = chance(r, p.curveball ? 0.2 : 0.45);
    p.changeup = chance(r, 0.33);
    p.trick = chance(r, 0.07);
    p.throws = chance(r, 0.28) ? 1 : 2;
    p.age = static_cast<int>(clamp(std::round(bell(r, 28.5, 3.8)), 20, 42));
    return p;
}

std::vector<std::int16_t> free_ids(const world& w);

}  // namespace

double batter::value() const {
    // On-base chance plus the extra bases, roughly what a plate appearance is worth.
    const double on_base = walk + hit_by_pitch + single + double_hit + triple + home_run;
    return on_base + double_hit + 2 * triple + 3 * home_run;
}

world build_world(const league_setup& setup) {
    world w;
    w.setup = setup;
    random_stream names_r = make_stream(setup.seed, purpose_teams);
    int order[team_name_count];
    for (int i = 0; i < team_name_count; ++i) order[i] = i;
    shuffle(names_r, order, team_name_count);

    // Roster ids: distinct numbers below 4000, in a random order.
    std::vector<std::int16_t> ids;
    for (int v = 1; v < 4000; ++v) ids.push_back(static_cast<std::int16_t>(v));
    random_stream ids_r = make_stream(setup.seed, purpose_ids);
    shuffle(ids_r, ids.data(), static_cast<std::uint32_t>(ids.size()));
    std::size_t next_id = 0;

    std::set<std::string> taken;
    int name_index = 0;
    for (int league = al; league <= nl; ++league) {
        const int count = league == al ? 14 : setup.nl_teams;
        for (int i = 0; i < count; ++i) {
            team t;
            t.name = team_names[order[name_index++]];
            t.league = league;
            t.index = i;
            random_stream r = make_stream(setup.seed, purpose_players, static_cast<std::uint64_t>(league * 100 + i));
            for (int s = 0; s < batters_per_team; ++s) {
                t.batters[s] = make_batter(r, slot_position[s], s < regulars);
                t.batters[s].id = ids[next_id++];
                t.batters[s].name = unique_name(r, taken);
            }
            for (int s = 0; s < pitchers_per_team; ++s) {
                t.pitchers[s] = make_pitcher(r, s);
                t.pitchers[s].id = ids[next_id++];
                t.pitchers[s].name = unique_name(r, taken);
            }
            // Batting order: the best three bat second to fourth, the next best lead off and
            // fifth, the rest by worth.
            int by_value[regulars];
            for (int s = 0; s < regulars; ++s) by_value[s] = s;
            std::stable_sort(by_value, by_value + regulars,
                             [&t](int a, int b) { return t.batters[a].value() > t.batters[b].value(); });
            const int pattern[regulars] = {3, 1, 0, 2, 4, 5, 6, 7, 8};
            for (int k = 0; k < regulars; ++k) t.batting_order[k] = by_value[pattern[k]];
            w.teams[league].push_back(t);
        }
    }
    w.free_ids = free_ids(w);
    w.roster_names.assign(taken.begin(), taken.end());  // a std::set is already in order
    return w;
}

namespace {

// The ids no roster uses, in a fixed random order: the positive ones first.
std::vector<std::int16_t> free_ids(const world& w) {
    std::vector<bool> used(65536, false);
    for (const auto& league : w.teams)
        for (const team& t : league) {
            for (const batter& b : t.batters) used[static_cast<std::uint16_t>(b.id)] = true;
            for (const pitcher& p : t.pitchers) used[static_cast<std::uint16_t>(p.id)] = true;
        }
    std::vector<std::int16_t> positive, negative;
    for (int v = 1; v <= 32767; ++v)
        if (!used[static_cast<std::uint16_t>(v)]) positive.push_back(static_cast<std::int16_t>(v));
    for (int v = -1; v >= -32768; --v)
        if (!used[static_cast<std::uint16_t>(v)]) negative.push_back(static_cast<std::int16_t>(v));
    random_stream r = make_stream(w.setup.seed, purpose_ids, 1);
    shuffle(r, positive.data(), static_cast<std::uint32_t>(positive.size()));
    shuffle(r, negative.data(), static_cast<std::uint32_t>(negative.size()));
    positive.insert(positive.end(), negative.begin(), negative.end());
    return positive;
}

// Pool p (batters or pitchers of one league) takes every fourth free id, starting at p. As the
// table's length is odd, i -> 4i + p is one to one for every i below it, so a pool never repeats
// an id; pools share ids only once a file holds more than a quarter of them.
std::int16_t extra_id(const world& w, int pool, int i) {
    const std::size_t n = w.free_ids.size();
    return w.free_ids[(4 * static_cast<std::size_t>(i) + static_cast<std::size_t>(pool)) % n];
}

}  // namespace

int most_extra_players() { return 60000; }

namespace {

// A player on no roster never has the name of one who is on one.
std::string name_off_the_rosters(const world& w, random_stream& r) {
    for (;;) {
        std::string name = invented_name(r);
        if (!std::binary_search(w.roster_names.begin(), w.roster_names.end(), name)) return name;
    }
}

}  // namespace

batter extra_batter(const world& w, int league, int i) {
    random_stream r = make_stream(w.setup.seed, purpose_extra, static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(league * 2));
    const int positions[] = {catcher, first_base, second_base, third_base, shortstop, left_field, center_field, right_field};
    batter b = make_batter(r, positions[below(r, 8)], false);
    b.id = extra_id(w, league * 2, i);
    b.name = name_off_the_rosters(w, r);
    return b;
}

pitcher extra_pitcher(const world& w, int league, int i) {
    random_stream r = make_stream(w.setup.seed, purpose_extra, static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(league * 2 + 1));
    pitcher p = make_pitcher(r, between(r, 0, pitchers_per_team - 2));
    p.id = extra_id(w, league * 2 + 1, i);
    p.name = name_off_the_rosters(w, r);
    return p;
}

}  // namespace sample_league
