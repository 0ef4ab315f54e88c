// almanac --html: the league as a static website. Every page is plain HTML5 with one small
// stylesheet, no script and nothing from the network, linked only by relative links, so the
// folder works from file:// and from any web server path:
//   index.html        the four division standings with their pennant-race charts, the postseason
//   games/index.html  every game by team; games/N.html one box score per game (N from 1)
//   teams/al-0.html   one page per team (labels 0-9 and a-d as in the team menu)
//   leaders.html      this season's leaders of either league
// The data comes from the viewers' own loaders and every figure from their screen routines, so
// the site says what the programs show. A save file that is missing makes the parts that need it
// say so on their pages; the rest of the site is written.
#pragma once

#include <string>
#include <string_view>

namespace almanac::site {

// Where the pages go: the site's folder on disk (folder.h), or a checker in the fuzz target.
// Every call returns false on a failure, which it has reported on standard error.
class site_sink {
public:
    virtual ~site_sink() = default;
    virtual bool folder(const char* relative) = 0;                                // "games"
    virtual bool file(const std::string& relative, std::string_view bytes) = 0;  // "games/12.html"
};

// Every page of the site, through the stand-in PC's console that is installed (the batch
// console of a real run, the scripted one of the fuzz target). False when the sink failed or a
// quit signal came; `incomplete` is set when a save file was missing or the box scores cut short.
bool build_site(site_sink& out, bool& incomplete);

// Writes the site of the league in basesave/ below the current directory into `dir` (an absolute
// path outside the save folder). Returns the exit status: 0, 1 when a save file was missing or
// the box score file ends inside a game (the site says what is unavailable, standard error which
// file) or the site could not be written, 128+N for a quit signal (nothing is left behind). A
// file of fixed records that is cut short is read as the viewers read it, with no word of it.
int write_site(const std::string& dir);

}  // namespace almanac::site
