// Reader of the two league team files.
#include "league/league.h"

#include <bit>
#include <cstdio>

#include "pc/pc.h"

static_assert(std::endian::native == std::endian::little, "the records are read as they stand in little-endian files");

teamstruct al_teams[teams_per_league];
teamstruct nl_teams[teams_per_league];
std::int16_t expansion;

namespace {

std::FILE* open_team_file(const char* dos_path, const char* file_name) {
    std::FILE* file = pc::dos_fopen(dos_path, "rb");
    if (file == nullptr) pc::report_cannot_open(file_name);
    return file;
}

// Reads up to `count` records from where the header ended, one at a time, and stops at the first
// that the file does not hold whole (the bytes of it that are there stand, as with any short read).
void read_teams(std::FILE* file, teamstruct* teams, int count) {
    int read = 0;
    while (read < count && std::fread(&teams[read], sizeof(teamstruct), 1, file) == 1) ++read;
    for (int i = 0; i < count; ++i) teams[i].batter_ids[0] = 0;
}

}  // namespace

void get_team_characteristics() {
    unsigned char header[team_file_header_size] = {};

    // A file that ends inside its header holds no records.
    std::FILE* al = open_team_file("basesave\\al_teams.sav", "al_teams.sav");
    if (al == nullptr) return;
    if (std::fread(header, 1, sizeof header, al) == sizeof header) read_teams(al, al_teams, teams_per_league);
    std::fclose(al);

    std::FILE* nl = open_team_file("basesave\\nl_teams.sav", "nl_teams.sav");
    if (nl == nullptr) return;
    const std::size_t header_read = std::fread(header, 1, sizeof header, nl);
    expansion = header_read > nl_team_count_byte && header[nl_team_count_byte] == 14 ? 1 : 0;
    if (header_read == sizeof header) read_teams(nl, nl_teams, league_size(1));
    std::fclose(nl);
}

team_name_text team_name(const teamstruct& team) {
    team_name_text t{};
    pc::field_text(team.name, team_name_size, t.text, sizeof t.text);
    return t;
}

const teamstruct* league_teams(int league) { return league != 0 ? nl_teams : al_teams; }

int league_size(int league) { return league != 0 && expansion == 0 ? teams_per_league - 2 : teams_per_league; }
