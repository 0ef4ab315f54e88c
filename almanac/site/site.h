// almanac --html: the league as a static website. Every page is plain HTML5 with one small
// stylesheet, no script and nothing from the network, linked only by relative links, so the
// folder works from file:// and from any web server path:
//   index.html        the four division standings with their pennant-race charts, the postseason
//   games/index.html  every game by team; games/N.html one box score per game (N from 1)
//   teams/al-0.html   one page per team (labels 0-9 and a-d as in the team menu)
//   leaders.html      this season's leaders of either league
//   players/al-b-1.html  one page per player of the statistics files (his seasons, team, game log);
//                     players/index.html every player from A to Z
// It is written from the league model, which holds the files as the viewers load them, and every
// figure is the text the viewers' screens show for it (screen/figures.h), so the site says what the
// programs show. A save file that is missing makes the parts that need it say so on their pages;
// the rest of the site is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "almanac/league_model.h"

namespace almanac::site {

// Where the pages go: the site's folder on disk (folder.h), or a checker in the fuzz target.
// Every call returns false on a failure, which it has reported on standard error.
class site_sink {
public:
    virtual ~site_sink() = default;
    virtual bool folder(const char* relative) = 0;                                // "games"
    virtual bool file(const std::string& relative, std::string_view bytes) = 0;  // "games/12.html"
};

struct site_state;

// The pages of the site, written as the box scores come: begin, then every chunk of the pass over
// the games, then the rest. Each call returns false when the sink failed or a quit signal came.
class site_pages {
public:
    site_pages(const league_model& model, site_sink& out);
    ~site_pages();
    site_pages(const site_pages&) = delete;
    site_pages& operator=(const site_pages&) = delete;

    // Says on standard error which save files are missing, once each, and makes the site's folders.
    bool begin();
    // The box score pages are made and written on `threads` threads of their own (for a sink
    // that takes files from several threads at once), the run's state still moved on in order.
    void write_pages_on_threads(unsigned threads);
    // Drops the pages not yet written (before the sink goes away).
    void stop();
    bool games(const box_score* games, std::size_t count, std::int64_t first);
    // The game index, the team pages, the leaders, the home page and the stylesheet. `incomplete` is
    // set when a save file was missing or the box scores were cut short.
    bool finish(bool& incomplete);

    class page_writers;

private:
    std::unique_ptr<site_state> state_;
    site_sink& out_;
    std::unique_ptr<page_writers> writers_;
    unsigned threads_ = 1;  // the threads the player pages are made on: this one, and as many as make the box scores
};

// Whether `relative` ("games/12.html", "teams", with `folder` for a folder) is a page or folder
// that some league's website has: what an earlier site may hold.
bool site_path(std::string_view relative, bool folder);

class site_folder;

// The website of a run, written into a temporary folder beside `dir` (an absolute path outside the
// save folder) and put in place only when it is complete.
class website {
public:
    // nullptr when the folder cannot be made or begin() fails (reported on standard error).
    static std::unique_ptr<website> start(const league_model& model, const std::string& dir);
    ~website();
    bool games(const box_score* games, std::size_t count, std::int64_t first) { return pages_.games(games, count, first); }
    // Every other page, the site whole and durable under its temporary name; false when it could
    // not be written or a quit signal came.
    bool complete(bool& incomplete);
    // The steps of putting it in place, as an output's (almanac/table.h).
    bool install();
    void undo();
    bool commit();
    // Removes what was written; the folder named keeps what it held.
    void abandon();

private:
    website(const league_model& model, std::unique_ptr<site_folder> folder);
    std::unique_ptr<site_folder> folder_;
    site_pages pages_;
};

}  // namespace almanac::site
