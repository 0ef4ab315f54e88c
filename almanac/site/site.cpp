// The league website: what could be loaded, and the order in which the pages are written.
#include "almanac/site/site.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "almanac/reader.h"
#include "almanac/site/folder.h"
#include "almanac/site/page.h"
#include "almanac/site/shown.h"
#include "almanac/site/state.h"
#include "league/league.h"
#include "pc/batch.h"
#include "pc/pc.h"
#include "rostercard/rostercard.h"

namespace almanac::site {
namespace {

// ---- What could be loaded -----------------------------------------------------------------------

bool present(const char* name) {
    // The name is joined to the save folder with a backslash because pc::dos_fopen takes a DOS
    // path.
    std::string dos = "basesave\\";
    dos += name;
    // Opening for reading is the test itself, so a file that exists but cannot be read counts as
    // missing too.
    std::FILE* f = pc::dos_fopen(dos.c_str(), "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// The records files in the order the standings viewer loads them; its loader stops at the first
// that is missing, so a file is loaded only when every file before it is there too.
constexpr const char* records_files[] = {"al_east.rec", "al_west.rec", "nl_east.rec", "nl_west.rec",
                                         "al_east.spc", "al_west.spc", "nl_east.spc", "nl_west.spc",
                                         "al.ply",      "nl.ply",      "al_play.rec", "nl_play.rec",
                                         "worldser.ies", "ws.rec"};
constexpr int records_file_count = sizeof records_files / sizeof records_files[0];

// A miss is noted twice: as a warning that names the file, and in any_missing, which in the end
// turns the exit status to 1. The warning comes with every failed call, so what_is_there asks for
// each name once.
bool check(const std::string& name, loaded& l) {
    if (present(name.c_str())) return true;
    warn("basesave/" + name + " cannot be opened; the website marks what needs it as unavailable.");
    l.any_missing = true;
    return false;
}

loaded what_is_there() {
    loaded l;
    l.teams[0] = check("al_teams.sav", l);
    // Kept in a variable of its own because && in the next statement would skip the call, and with
    // it the warning, when the AL file is missing.
    const bool nl_file = check("nl_teams.sav", l);
    l.teams[1] = l.teams[0] && nl_file;  // the NL file is not read after a missing AL file
    if (!l.teams[0]) {
        l.teams_missing[0] = "basesave/al_teams.sav cannot be opened";
        l.teams_missing[1] = "basesave/al_teams.sav cannot be opened, and the National League's file is read only after it";
    } else if (!l.teams[1]) {
        l.teams_missing[1] = "basesave/nl_teams.sav cannot be opened";
    }
    l.box_scores = check("boxscore", l);
    bool chain = true;
    bool records[records_file_count];
    for (int k = 0; k < records_file_count; ++k) {
        // Asked before the chain is consulted, so a file after a gap still gets its own warning.
        // With only al_west.rec (k = 1) missing, records[0] is true and records[1] to records[13]
        // are false, though those later files exist.
        const bool here = check(records_files[k], l);
        chain = chain && here;
        records[k] = chain;
    }
    // Division d relies on the first four names of records_files being the division records in the
    // same order; 0 and 1 belong to the American League, 2 and 3 to the National.
    for (int d = 0; d < race_divisions; ++d) l.division[d] = records[d] && l.teams[d < 2 ? 0 : 1];
    // The last entry of the chain is true only when the whole list is there.
    l.postseason = records[records_file_count - 1] && l.teams[0] && l.teams[1];
    for (int league = 0; league < 2; ++league) {
        l.new_batters[league] = check(stats_file("batters", "n", league), l);
        l.new_pitchers[league] = check(stats_file("pitchers", "n", league), l);
        l.old_batters[league] = check(stats_file("batters", "o", league), l);
        l.old_pitchers[league] = check(stats_file("pitchers", "o", league), l);
    }
    return l;
}

void set_up_teams(site_state& st) {
    for (int league = 0; league < 2; ++league) {
        if (!st.files.teams[league]) continue;
        for (int i = 0; i < league_size(league); ++i) {
            const teamstruct& t = league_teams(league)[i];
            box_team b;
            b.name = team_utf8(t);
            b.league = league;
            b.index = i;
            st.teams.push_back(std::move(b));
            // The team is already in the vector, hence size minus one. emplace leaves an existing
            // key alone, so of two teams with the same key the earlier one keeps it.
            st.team_by_key.emplace(box_score_key(team_name(t).text), static_cast<int>(st.teams.size()) - 1);
        }
    }
}

}  // namespace

const char* league_code(int league) { return league == 0 ? "al" : "nl"; }
const char* league_name(int league) { return league == 0 ? "American League" : "National League"; }

std::string stats_file(const char* kind, const char* season, int league) {
    std::string name = kind;
    name += '.';
    name += season;
    name += league == 0 ? "al" : "nl";
    return name;
}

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

bool build_site(site_sink& out, bool& incomplete) {
    start_figures();
    auto st = std::make_unique<site_state>();
    st->files = what_is_there();
    st->progress.incomplete = st->files.any_missing;
    get_team_characteristics();
    load_records(*st);
    set_up_teams(*st);
    set_up_races(*st);
    // The folders come before the pages that go into them. write_games is the one writer that may
    // change the state, so it runs before the index, team, leader and home pages that read it. The
    // && chain stops at the first failure, and a quit signal makes even a complete set of pages
    // count as unwritten.
    const bool written = out.folder("games") && out.folder("teams") && write_games(out, *st) &&
                         write_game_index(out, *st) && write_teams(out, *st) && write_leaders(out, *st) &&
                         write_home(out, *st) && out.file("style.css", stylesheet()) && quit_signal() == 0;
    end_progress(st->progress);
    // Taken only after the writers have run, since box scores that are cut short count here as
    // well as missing files.
    incomplete = st->progress.incomplete;
    return written;
}

int write_site(const std::string& dir) {
    pc::batch::start();
    // The viewers' loaders report missing files in their own words; the website says it once for
    // each file, so their lines are not shown.
    std::FILE* quiet = std::fopen("/dev/null", "w");
    pc::redirect_messages(quiet);
    std::unique_ptr<site_folder> out = site_folder::make(dir);
    bool incomplete = false;
    // A null folder skips the building, and finish is reached only when every page was written.
    const bool written = out && build_site(*out, incomplete) && out->finish();
    // The messages are turned away from the stream before it is closed, so nothing can write to a
    // closed file.
    pc::redirect_messages(nullptr);
    if (quiet != nullptr) std::fclose(quiet);
    if (!written) {
        if (out) out->abandon();
        // A quit signal takes precedence over the plain failure status: signal 2 gives 130.
        if (quit_signal() != 0) return 128 + quit_signal();
        return 1;
    }
    return incomplete ? 1 : 0;
}

}  // namespace almanac::site
