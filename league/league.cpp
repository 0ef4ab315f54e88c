// Reader of the two league team files.
#include "league/league.h"

#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "savefile/catalogue.h"
#include "savefile/reader.h"
#include "savefile/rules.h"

teamstruct al_teams[teams_per_league];
teamstruct nl_teams[teams_per_league];
std::int16_t expansion;

namespace {

std::FILE* open_team_file(const savefile::file_entry& file) {
    std::FILE* f = pc::dos_fopen(file.dos_path, "rb");
    if (f == nullptr) pc::report_cannot_open(file.name);
    return f;
}

// Reads up to `count` records from where the header ended and stops at the first that the file
// does not hold whole (the bytes of it that are there stand, as with any short read).
void read_teams(std::FILE* file, teamstruct* teams, int count) {
    savefile::read_records(file, teams, sizeof(teamstruct), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) teams[i].batter_ids[0] = 0;
}

}  // namespace

void get_team_characteristics() {
    unsigned char header[team_file_header_size] = {};

    // A file that ends inside its header holds no records.
    std::FILE* al = open_team_file(savefile::entry(savefile::file_id::al_teams));
    if (al == nullptr) return;
    if (savefile::read_header(al, header, sizeof header) == sizeof header) read_teams(al, al_teams, teams_per_league);
    std::fclose(al);

    std::FILE* nl = open_team_file(savefile::entry(savefile::file_id::nl_teams));
    if (nl == nullptr) return;
    const std::size_t header_read = savefile::read_header(nl, header, sizeof header);
    expansion = savefile::expansion_season(header, header_read) ? 1 : 0;
    if (header_read == sizeof header) read_teams(nl, nl_teams, league_size(1));
    std::fclose(nl);
}

void reset_league_globals() {
    std::memset(al_teams, 0, sizeof al_teams);
    std::memset(nl_teams, 0, sizeof nl_teams);
    expansion = 0;
}

team_name_text team_name(const teamstruct& team) {
    team_name_text t{};
    savefile::field_text(team.name, team_name_size, t.text, sizeof t.text);
    return t;
}

const teamstruct* league_teams(int league) { return league != 0 ? nl_teams : al_teams; }

int league_size(int league) {
    return savefile::league_team_count(league != 0 ? savefile::league::nl : savefile::league::al, expansion != 0);
}
