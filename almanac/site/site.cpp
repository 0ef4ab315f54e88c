// The league website: what the viewers could load, and the order in which the pages are written.
#include "almanac/site/site.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "almanac/messages.h"
#include "almanac/site/folder.h"
#include "almanac/site/page.h"
#include "almanac/site/script.h"
#include "almanac/site/players.h"
#include "almanac/site/state.h"
#include "league/teams.h"

namespace almanac::site {
namespace {

using savefile::file_id;

// Whether the file is there; one that is not is kept for the line on standard error that says so.
bool check(site_state& st, file_id id) {
    if (st.m.present(id)) return true;
    st.files.missing.push_back(id);
    st.files.any_missing = true;
    return false;
}

// The missing files, once each, in the order they were looked for; and the box scores cut inside a
// game, whose piece is left out.
void report_files(site_state& st) {
    for (const file_id id : st.files.missing)
        warn("basesave/" + std::string(savefile::entry(id).name) + " cannot be opened (" + why_not_opened(st.m.report(id)) +
             "); the website marks what needs it as unavailable.");
    const file_report& box = st.m.report(file_id::boxscore);
    if (!box.present || box.cut_bytes == 0) return;
    const std::int64_t rest = box.cut_bytes;
    warn("basesave/boxscore ends " + std::to_string(rest) + (rest == 1 ? " byte" : " bytes") + " into a record after game " +
         std::to_string(box.records) + "; that piece is not a game and is left out of the website.");
    st.incomplete = true;
}

// The files the viewers could load: the NL's teams only after the AL's, and the records in the
// standings viewer's chain, which stops at the first file that is missing.
void what_is_there(site_state& st) {
    loaded& l = st.files;
    l.teams[0] = check(st, file_id::al_teams);
    const bool nl_file = check(st, file_id::nl_teams);
    l.teams[1] = l.teams[0] && nl_file;
    if (!l.teams[0]) {
        l.teams_missing[0] = "basesave/al_teams.sav cannot be opened";
        l.teams_missing[1] = "basesave/al_teams.sav cannot be opened, and the National League's file is read only after it";
    } else if (!l.teams[1]) {
        l.teams_missing[1] = "basesave/nl_teams.sav cannot be opened";
    }
    l.box_scores = check(st, file_id::boxscore);
    bool chain = true;
    bool records[savefile::file_count] = {};
    for (int k = static_cast<int>(file_id::al_east_rec); k <= static_cast<int>(file_id::ws_rec); ++k) {
        const bool here = check(st, static_cast<file_id>(k));
        chain = chain && here;
        records[k] = chain;
    }
    for (int d = 0; d < race_divisions; ++d) l.division[d] = division_loaded(st.m, d);
    l.postseason = records[static_cast<int>(file_id::ws_rec)] && l.teams[0] && l.teams[1];
    for (int league = 0; league < 2; ++league) {
        const auto index = [](const savefile::file_entry& f) { return static_cast<file_id>(&f - savefile::catalogue); };
        l.new_batters[league] = check(st, index(batters_file(0, league)));
        l.new_pitchers[league] = check(st, index(pitchers_file(0, league)));
        l.old_batters[league] = check(st, index(batters_file(1, league)));
        l.old_pitchers[league] = check(st, index(pitchers_file(1, league)));
    }
    st.incomplete = l.any_missing;
}

void set_up_teams(site_state& st) {
    for (int league = 0; league < 2; ++league) {
        if (!st.files.teams[league]) continue;
        const league_view teams = st.m.viewer_league(league);
        for (int i = 0; i < teams.count; ++i) {
            const teamstruct& t = teams.teams[i];
            box_team b;
            b.name = team_utf8(t);
            b.league = league;
            b.index = i;
            st.teams.push_back(std::move(b));
            st.team_by_key.emplace(box_score_key(team_name(t).text), static_cast<int>(st.teams.size()) - 1);
        }
    }
}

}  // namespace

const char* league_code(int league) { return league == 0 ? "al" : "nl"; }
const char* league_name(int league) { return league == 0 ? "American League" : "National League"; }

std::string team_utf8(const teamstruct& t) {
    const team_name_text name = team_name(t);
    // A team whose name field is empty still gets words for its links and headings.
    if (name.text[0] == '\0') return "(a team without a name)";
    return name_text(name.text, std::strlen(name.text));
}

std::string team_page(int league, int index) {
    std::string p = league_code(league);
    p += '-';
    p += team_labels[index][0];
    p += ".html";
    return p;
}

std::string game_page(std::int64_t n) {
    std::string p = std::to_string(n);
    p += ".html";
    return p;
}

std::string player_page(const player_ref& p) {
    std::string name = league_code(p.league);
    name += p.kind == player_kind::batter ? "-b-" : "-p-";
    name += std::to_string(static_cast<std::uint16_t>(p.id));
    name += ".html";
    return name;
}

namespace {

// Digits without a leading zero.
bool number_text(std::string_view s) {
    return !s.empty() && s[0] != '0' && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool site_path(std::string_view relative, bool folder) {
    if (folder) return relative == "games" || relative == "teams" || relative == "players";
    for (const char* page : {"index.html", "style.css", "site.js", "search.js", "leaders.html", "postseason.html",
                             "games/index.html", "players/index.html"})
        if (relative == page) return true;
    const auto html = [](std::string_view name, std::string_view& stem) {
        if (name.size() <= 5 || name.substr(name.size() - 5) != ".html") return false;
        stem = name.substr(0, name.size() - 5);
        return true;
    };
    std::string_view stem;
    if (relative.rfind("games/", 0) == 0 && html(relative.substr(6), stem)) return number_text(stem);
    if (relative.rfind("players/", 0) == 0 && html(relative.substr(8), stem)) {
        // "al-b-123": a league, a kind, an id as an unsigned 16-bit number ("0" for id 0).
        if (stem.size() < 6 || (stem.substr(0, 2) != league_code(0) && stem.substr(0, 2) != league_code(1))) return false;
        if (stem.substr(2, 3) != "-b-" && stem.substr(2, 3) != "-p-") return false;
        const std::string_view id = stem.substr(5);
        return id == "0" || (number_text(id) && id.size() <= 5 && std::stoi(std::string(id)) <= 65535);
    }
    if (relative.rfind("teams/", 0) == 0 && html(relative.substr(6), stem)) {
        if (stem.size() != 4 || stem[2] != '-' || (stem.substr(0, 2) != league_code(0) && stem.substr(0, 2) != league_code(1)))
            return false;
        for (const auto& label : team_labels)
            if (label[0] == stem[3]) return true;
    }
    return false;
}

// ---- The pages in order -------------------------------------------------------------------------

// ---- Box score pages on threads of their own ----------------------------------------------------

class site_pages::page_writers {
public:
    page_writers(site_sink& out, std::int64_t total, unsigned threads) : out_(out), total_(total) {
        try {
            for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { work(); });
        } catch (...) {
            close();  // the threads that did start
            throw;
        }
    }
    ~page_writers() { close(); }
    // False once a page could not be written.
    bool add(game_page_job&& job) {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [this] { return failed_ || jobs_.size() < most_waiting; });
        if (failed_) return false;
        jobs_.push_back(std::move(job));
        more_.notify_one();
        return true;
    }
    // The pages not yet written are dropped; the ones being written are finished.
    void stop() {
        std::unique_lock<std::mutex> lock(mutex_);
        failed_ = true;
        jobs_.clear();
        room_.notify_all();
        room_.wait(lock, [this] { return busy_ == 0; });
    }
    // Every page added is written: true when all were.
    bool drain() {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [this] { return failed_ || (jobs_.empty() && busy_ == 0); });
        return !failed_;
    }

private:
    void close() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closed_ = true;
        }
        more_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }

    // Pages waiting at most: their games and names, a few megabytes.
    static constexpr std::size_t most_waiting = 512;

    void work() {
        std::string page;
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            more_.wait(lock, [this] { return closed_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            game_page_job job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
            room_.notify_all();
            lock.unlock();
            game_page_html(page, job, total_);
            const bool written = failed() ? false : out_.file("games/" + game_page(job.number), page);
            lock.lock();
            --busy_;
            if (!written) failed_ = true;
            room_.notify_all();
        }
    }
    bool failed() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return failed_;
    }

    site_sink& out_;
    const std::int64_t total_;
    std::mutex mutex_;
    std::condition_variable more_, room_;
    std::deque<game_page_job> jobs_;
    int busy_ = 0;
    bool closed_ = false;
    bool failed_ = false;
    std::vector<std::thread> threads_;
};

site_pages::site_pages(const league_model& model, site_sink& out) : state_(std::make_unique<site_state>(model)), out_(out) {}

site_pages::~site_pages() = default;

void site_pages::write_pages_on_threads(unsigned threads) {
    writers_ = std::make_unique<page_writers>(out_, state_->m.games, threads);
    threads_ = threads + 1;
}

void site_pages::stop() {
    if (!writers_) return;
    writers_->stop();
    writers_.reset();
    threads_ = 1;
}

bool site_pages::begin() {
    site_state& st = *state_;
    what_is_there(st);
    count_team_games(st);
    set_up_teams(st);
    set_up_races(st);
    set_up_series(st);
    set_up_players(st);
    return out_.folder("games") && out_.folder("teams") && out_.folder("players");
}

bool site_pages::games(const box_score* games, std::size_t count, std::int64_t first) {
    for (std::size_t k = 0; k < count; ++k) {
        const std::int64_t n = first + static_cast<std::int64_t>(k);
        if (writers_ ? !writers_->add(take_game(*state_, games[k], n)) : !write_game(out_, *state_, games[k], n)) return false;
        if (n % 256 == 0) progress("box score pages", n, state_->m.games);
    }
    return quit_signal() == 0;
}

bool site_pages::finish(bool& incomplete) {
    site_state& st = *state_;
    if (writers_) {
        const bool pages_written = writers_->drain();
        writers_.reset();
        if (!pages_written) return false;
    }
    // Said once the other outputs of the run have said what they had to.
    report_files(st);
    count_tallies(st);
    const bool written = write_game_index(out_, st) && write_players(out_, st, threads_) && write_teams(out_, st) &&
                         write_leaders(out_, st) && write_postseason(out_, st) && write_home(out_, st) &&
                         out_.file("style.css", stylesheet()) && out_.file("site.js", site_script()) &&
                         out_.file("search.js", search_index(st)) && quit_signal() == 0;
    incomplete = st.incomplete;
    return written;
}

// ---- The run's website --------------------------------------------------------------------------

website::website(const league_model& model, std::unique_ptr<site_folder> folder)
    : folder_(std::move(folder)), pages_(model, *folder_) {}

website::~website() = default;

std::unique_ptr<website> website::start(const league_model& model, const std::string& dir) {
    std::unique_ptr<site_folder> folder = site_folder::make(dir);
    if (!folder) return nullptr;
    std::unique_ptr<website> site(new website(model, std::move(folder)));
    if (!site->pages_.begin()) {
        site->abandon();
        return nullptr;
    }
    // This thread reads the box scores and moves the run's state on; the others make the pages
    // and write them, which is most of the site's work on a long season. The file system makes one
    // file of a folder at a time, so more than three threads only wait for each other (measured on
    // 100,000 pages: 8.9 s on one, 5.8-7.3 s on two or three, no quicker on four to eight, which
    // spend several times the system time).
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    if (cores > 1) {
        try {
            site->pages_.write_pages_on_threads(std::min(cores - 1, 3U));
        } catch (const std::system_error&) {
            site->pages_.stop();  // the pages are then written by this thread
        }
    }
    return site;
}

bool website::complete(bool& incomplete) { return pages_.finish(incomplete) && folder_->complete(); }
bool website::install() { return folder_->install(); }
void website::undo() { folder_->undo(); }
bool website::commit() { return folder_->commit(); }
void website::abandon() {
    pages_.stop();
    folder_->abandon();
}

}  // namespace almanac::site
