// The texts that the standings and the postseason screens and printouts share: a team's name
// for a league index (saying so when the league has no such team), a text built in tempstr from
// fixed words and names, with only the names cut when the whole would not fit, and formatted
// output on the printer stream. It keeps no state of its own and reads no file.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "league/league.h"

// ---- Team names ---------------------------------------------------------------------------------

// Team `team` of `teams` (al_teams or nl_teams), at most its 46 characters. An index the league
// does not have (14 and up, or 12 and up for a 12-team NL) is named "Unknown AL team 17" (or NL).
team_name_text name_of(const teamstruct* teams, unsigned team);

// ---- Texts in tempstr ---------------------------------------------------------------------------

// A text is built from pieces, some of them team names. When the whole would not fit tempstr,
// the names (and only they) are cut to an equal length that makes it fit, so every name stays
// recognisable and nothing of the fixed words is lost.
struct piece {
    const char* text;
    bool is_name;
};

void build_text(const piece* pieces, std::size_t count);
void build_text(std::initializer_list<piece> pieces);

// ---- Printer ------------------------------------------------------------------------------------

// Formatted text on the printer stream. The stream is unbuffered, so every byte is out when this
// returns; with no printer it prints nothing.
[[gnu::format(printf, 1, 2)]] void prn(const char* format, ...);
