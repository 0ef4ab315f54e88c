// The division standings screen and printout.
#include "pennantbook/standings.h"

#include <cstdint>
#include <cstdio>

#include "pennantbook/texts.h"
#include "screen/figures.h"
#include "screen/screen.h"

namespace {

// Orders one division's records and lays the result out as a table, on the screen or on the
// printer. Both layouts call order_division and then walk its places from the leader down, so they
// can't disagree about rank, percentage or games behind. The 7- and 6-team entry points fix the
// count themselves, while the division pages take teams, records and count together from the
// division table. The records must already be loaded and expansion set, since nothing here loads
// them.
void display_records(const teamstruct* teams, const record* records, int count) {
    const standings s = order_division(records, count);
    text_at(5, 5, "Team Name", colour::bright_white);
    text_at(30, 5, "Wins", colour::bright_white);
    text_at(38, 5, "Losses", colour::bright_white);
    text_at(48, 5, "Pct.", colour::bright_white);
    text_at(58, 5, "GB", colour::bright_white);
    for (int place = 0; place < count; ++place) {
        // order turns a place into an index into records, while percentage and behind are already
        // indexed by place. If order[0] is 4, the fifth record supplies the name and wins of the
        // top row, beside percentage[0] and behind[0].
        const record& r = records[s.order[place]];
        // Only the first place is green; a team level with the leader still gets the second
        // colour.
        const std::int16_t attribute = place == 0 ? colour::light_green : colour::light_cyan;
        const int row = 7 + place;
        text_at(5, row, name_of(teams, r.team).text, attribute);
        number_at(31, row, r.wins, attribute);
        number_at(39, row, r.losses, attribute);
        print_avg(49, static_cast<std::int16_t>(row), s.percentage[place], attribute);
        text_at(58, row, games_behind_text(s.behind[place]).text, attribute);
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
        prn("\n%-20s   %3i      %3i      %5s     %s", name.text, r.wins, r.losses,
            percentage_text(s.percentage[place], percentage_form::printout).text, games_behind_text(s.behind[place]).text);
    }
}

// The menu's divisions run 0 to 3; the NL West is its last choice and takes any other index.
const division_info& division_at(int division) {
    // Any int gives a valid entry: 2 stays 2, while -1 and 4 both become 3.
    return divisions[division >= 0 && division < division_count ? division : division_count - 1];
}

}  // namespace

void display_7_records(const teamstruct* teams, const record* records) { display_records(teams, records, 7); }
void display_6_records(const teamstruct* teams, const record* records) { display_records(teams, records, 6); }
void print_7_records(const teamstruct* teams, const record* records) { print_records(teams, records, 7); }
void print_6_records(const teamstruct* teams, const record* records) { print_records(teams, records, 6); }

void display_division(int division) {
    const division_info& d = division_at(division);
    // Clearing comes first because a 6-team table draws no seventh row, so one left by a 7-team
    // division would stay visible.
    cl_top();
    text_at(20, 3, d.heading, colour::bright_white);
    display_records(d.teams, d.records, division_team_count(d));
}

void print_division(int division) {
    const division_info& d = division_at(division);
    // No line feed ends the heading, because print_records begins each of its lines with one.
    prn("\n\n\n%s", d.heading);
    print_records(d.teams, d.records, division_team_count(d));
}
