// The division standings screen and printout.
#include "pennantbook/standings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "pennantbook/texts.h"
#include "screen/screen.h"

namespace {

// Ranks a division's won-lost records and lays the ranking out as a screen table or as printed
// lines. Both layouts call order_division afresh and walk its places from the leader down, so they
// agree on order, percentage and games behind, and nothing is kept between calls. Games behind
// travel as a doubled whole number until games_behind turns them into text. The division entry
// points take records and team count from the divisions table, so get_records must run before they
// can show loaded figures.
float winning_percentage(const record& r) {
    // Testing wins first makes a 0-0 record count as 0.0 and keeps the division below from meeting
    // a zero total.
    if (r.wins == 0) return 0.0F;
    if (r.losses == 0) return 1.0F;
    return static_cast<float>(r.wins) / static_cast<float>(r.wins + r.losses);
}

}  // namespace

standings order_division(const record* records, int count) {
    standings s{};
    s.count = count;
    bool placed[division_size_max] = {};
    for (int place = 0; place < count; ++place) {
        // Every percentage beats -1, so even a winless team is chosen when its pass comes.
        float best = -1.0F;
        int chosen = 0;
        for (int i = 0; i < count; ++i) {
            if (placed[i]) continue;
            const float pct = winning_percentage(records[i]);
            // The strict comparison keeps the earlier record on a tie; with >= equal teams would
            // come out in reverse file order.
            if (pct > best) {
                best = pct;
                chosen = i;
            }
        }
        placed[chosen] = true;
        s.order[place] = chosen;
        s.percentage[place] = best;
    }
    const record& leader = records[s.order[0]];
    for (int place = 0; place < count; ++place) {
        const record& r = records[s.order[place]];
        // Leaving out the division by two keeps half games exact: 88-63 behind a 90-60 leader
        // gives 2 + 3 = 5, or 2 1/2 games. A 10-4 team under a 3-1 leader gives -7 + 3 = -4, two
        // games ahead.
        s.behind[place] = (leader.wins - r.wins) + (r.losses - leader.losses);
    }
    return s;
}

behind_text games_behind(int twice_behind) {
    behind_text t{};
    if (twice_behind == 0) {
        std::snprintf(t.text, sizeof t.text, "--");
        return t;
    }
    // The sign is split off first because -1 / 2 is 0 and would lose it; -1 has to come out as "-0
    // 1/2".
    const unsigned magnitude = static_cast<unsigned>(twice_behind < 0 ? -twice_behind : twice_behind);
    std::snprintf(t.text, sizeof t.text, "%s%u%s", twice_behind < 0 ? "-" : "", magnitude / 2,
                  magnitude % 2 != 0 ? " 1/2" : "");
    return t;
}

namespace {

void display_records(const teamstruct* teams, const record* records, int count) {
    const standings s = order_division(records, count);
    text_at(5, 5, "Team Name", colour::bright_white);
    text_at(30, 5, "Wins", colour::bright_white);
    text_at(38, 5, "Losses", colour::bright_white);
    text_at(48, 5, "Pct.", colour::bright_white);
    text_at(58, 5, "GB", colour::bright_white);
    for (int place = 0; place < count; ++place) {
        const record& r = records[s.order[place]];
        const std::int16_t attribute = place == 0 ? colour::light_green : colour::light_cyan;
        const int row = 7 + place;
        text_at(5, row, name_of(teams, r.team).text, attribute);
        number_at(31, row, r.wins, attribute);
        number_at(39, row, r.losses, attribute);
        print_avg(49, static_cast<std::int16_t>(row), s.percentage[place], attribute);
        text_at(58, row, games_behind(s.behind[place]).text, attribute);
    }
}

void print_records(const teamstruct* teams, const record* records, int count) {
    const standings s = order_division(records, count);
    prn("\nTeam Name              Wins    Losses     Pct.     GB");
    prn("\n---------              ----    ------     ----     --");
    for (int place = 0; place < count; ++place) {
        const record& r = records[s.order[place]];
        const team_name_text name = name_of(teams, r.team);
        // Rounded down on paper, where the screen rounds to the nearest thousandth.
        const auto figure = static_cast<int>(std::floor(static_cast<double>(s.percentage[place]) * 1000.0));
        const behind_text behind = games_behind(s.behind[place]);
        // A perfect record needs its own format, since the other supplies the leading point itself
        // and would print .1000. There the three-digit padding turns 62 into .062.
        if (figure == 1000)
            prn("\n%-20s   %3i      %3i      1.000     %s", name.text, r.wins, r.losses, behind.text);
        else
            prn("\n%-20s   %3i      %3i       .%3.3i     %s", name.text, r.wins, r.losses, figure, behind.text);
    }
}

// The menu's divisions run 0 to 3; the NL West is its last choice and takes any other index.
const division_info& division_at(int division) {
    return divisions[division >= 0 && division < division_count ? division : division_count - 1];
}

}  // namespace

void display_7_records(const teamstruct* teams, const record* records) { display_records(teams, records, 7); }
void display_6_records(const teamstruct* teams, const record* records) { display_records(teams, records, 6); }
void print_7_records(const teamstruct* teams, const record* records) { print_records(teams, records, 7); }
void print_6_records(const teamstruct* teams, const record* records) { print_records(teams, records, 6); }

void display_division(int division) {
    const division_info& d = division_at(division);
    cl_top();
    text_at(20, 3, d.heading, colour::bright_white);
    display_records(d.teams, d.records, division_team_count(d));
}

void print_division(int division) {
    const division_info& d = division_at(division);
    prn("\n\n\n%s", d.heading);
    print_records(d.teams, d.records, division_team_count(d));
}
