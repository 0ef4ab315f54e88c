// Team names, texts in tempstr and the printer stream, for the standings and the postseason.
#include "pennantbook/texts.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "pc/pc.h"
#include "pennantbook/records.h"

// Turns league indices into printable names, assembles sentences in the shared tempstr and sends
// formatted text to the printer. build_text measures all its pieces before writing any, because
// the length allowed to each name depends on the total. Its result lasts until tempstr is next
// written, so callers use it at once.
team_name_text name_of(const teamstruct* teams, unsigned team) {
    if (team >= static_cast<unsigned>(league_size(teams == nl_teams ? 1 : 0))) {
        team_name_text unknown{};
        std::snprintf(unknown.text, sizeof unknown.text, "Unknown %s team %u", teams == nl_teams ? "NL" : "AL", team);
        return unknown;
    }
    return team_name(teams[team]);
}

void build_text(const piece* pieces, std::size_t count) {
    std::size_t fixed = 0;
    std::size_t names = 0;
    std::size_t name_count = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = std::strlen(pieces[i].text);
        if (pieces[i].is_name) {
            names += length;
            ++name_count;
        } else {
            fixed += length;
        }
    }
    constexpr std::size_t room = tempstr_size - 1;
    int cap = team_name_size;
    // With 40 fixed characters and two 46-character names, 132 exceeds the room of 99, so each
    // name gets (99 - 40) / 2 = 29. Fixed words that fill the room alone leave the names nothing.
    if (fixed + names > room && name_count > 0) cap = fixed >= room ? 0 : static_cast<int>((room - fixed) / name_count);

    std::size_t used = 0;
    tempstr[0] = '\0';
    // Stopping once used reaches room also keeps tempstr_size - used from wrapping round, as
    // snprintf returns the uncut length.
    for (std::size_t i = 0; i < count && used < room; ++i) {
        const piece& p = pieces[i];
        const int written = p.is_name ? std::snprintf(tempstr + used, tempstr_size - used, "%.*s", cap, p.text)
                                      : std::snprintf(tempstr + used, tempstr_size - used, "%s", p.text);
        if (written > 0) used += static_cast<std::size_t>(written);  // past room only when snprintf has cut it
    }
}

void build_text(std::initializer_list<piece> pieces) { build_text(pieces.begin(), pieces.size()); }

void prn(const char* format, ...) {
    std::FILE* printer = stdprn;
    if (printer == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(printer, format, args);
    va_end(args);
}
