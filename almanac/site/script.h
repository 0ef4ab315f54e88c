// The league website's one script (site.js) and the index its search box reads (search.js). The
// script only adds to pages that are complete without it: sorting for the tables marked
// `sortable`, and a search box in the header's navigation that finds a player or a team.
#pragma once

#include <string>
#include <string_view>

#include "almanac/site/state.h"

namespace almanac::site {

std::string_view site_script();

// search.js: one statement that sets window.leagueSearch to an array of [name, page, what] for
// every team page and every player of site_players, the page relative to the top of the site
// ("teams/al-0.html", "players/nl-p-7.html"), `what` the words shown beside the name ("AL team",
// "NL pitcher"). A script rather than JSON, as a page opened from a file cannot fetch one.
std::string search_index(const site_state& st);

}  // namespace almanac::site
