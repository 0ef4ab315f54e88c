// The texts that the standings and the postseason screens and printouts share: a team's name
// for a league index (saying so when the league has no such team), a text built in tempstr from
// fixed words and names, with only the names cut when the whole would not fit, and formatted
// output on the printer stream. The rules are league/'s (teams.h, postseason.h), which the
// website follows too; this keeps no state of its own and reads no file.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "league/league.h"
#include "league/postseason.h"
#include "league/teams.h"

// ---- Team names ---------------------------------------------------------------------------------

// The league of `teams` (al_teams or nl_teams) as the texts name its teams, with as many teams as
// it has this season.
league_view view_of(const teamstruct* teams);

// Team `team` of `teams` (al_teams or nl_teams), at most its 46 characters. An index the league
// does not have (14 and up, or 12 and up for a 12-team NL) is named "Unknown AL team 17" (or NL).
team_name_text name_of(const teamstruct* teams, unsigned team);

// ---- Texts in tempstr ---------------------------------------------------------------------------

// tempstr, as the room the postseason's lines are built in.
text_room in_tempstr();

void build_text(const piece* pieces, std::size_t count);
void build_text(std::initializer_list<piece> pieces);

// ---- Printer ------------------------------------------------------------------------------------

// Formatted text on the printer stream. The stream is unbuffered, so every byte is out when this
// returns; with no printer it prints nothing.
[[gnu::format(printf, 1, 2)]] void prn(const char* format, ...);
