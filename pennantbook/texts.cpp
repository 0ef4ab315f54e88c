// Team names, texts in tempstr and the printer stream, for the standings and the postseason.
#include "pennantbook/texts.h"

#include <cstdarg>
#include <cstdio>

#include "pc/pc.h"
#include "pennantbook/records.h"

// Binds the shared league text rules to this program's team arrays, its tempstr and its printer.
// The league is told by comparing the array's address with nl_teams, so any other pointer, even to
// a copy of the NL teams, counts as the AL.
league_view view_of(const teamstruct* teams) {
    const bool nl = teams == nl_teams;
    return {teams, league_size(nl ? 1 : 0), nl ? savefile::league::nl : savefile::league::al};
}

team_name_text name_of(const teamstruct* teams, unsigned team) { return team_name_of(view_of(teams), team); }

text_room in_tempstr() { return {pennantbook::tempstr, sizeof pennantbook::tempstr}; }

void build_text(const piece* pieces, std::size_t count) { build_text(in_tempstr(), pieces, count); }

void build_text(std::initializer_list<piece> pieces) { build_text(in_tempstr(), pieces.begin(), pieces.size()); }

void prn(const char* format, ...) {
    std::FILE* printer = stdprn;
    // Tested before va_start, so this early return leaves no argument list open.
    if (printer == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(printer, format, args);
    va_end(args);
}
