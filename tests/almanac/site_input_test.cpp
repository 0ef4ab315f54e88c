// almanac --html on save folders that are damaged or hostile, as a user runs it: a missing save
// file makes exactly the parts that need it say so and leaves every other page in place, a box
// score file cut inside a record loses only that piece, names holding markup and code page 437
// letters reach the pages escaped and as UTF-8, random bytes in every file never crash it and give
// pages tidy accepts, and the output folder is only ever a new one or an earlier website. Every
// site is also checked for links that lead nowhere. The leagues are the sample league with its box
// score file cut to a few hundred games, so that the AddressSanitizer build runs them quickly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/almanac/csv_strict.h"
#include "tests/almanac/export_fixture.h"
#include "tests/almanac/site_tools.h"
#include "tests/support/executables.h"
#include "tests/support/file_text.h"
#include "tests/support/print_option.h"
#include "tests/support/run_program.h"

namespace {

using site_tools::joined;
using site_tools::quoted;

namespace fs = std::filesystem;
using almanac_tests::sample_league;
using test_support::file_text;
using test_support::run_result;

constexpr std::size_t box_score_size = 2110;       // one game's record in basesave/boxscore
constexpr std::size_t games_kept = 300;            // the sample league's box scores cut to these
constexpr std::string_view team_labels = "0123456789abcd";  // the sample league's 14 teams a league

// ---- Save files -----------------------------------------------------------------------------------

void put_bytes(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size()) << path;
    ASSERT_EQ(std::fclose(f), 0) << path;
}

// Bytes of a save file changed in place.
void patch(const sample_league& league, const std::string& file, std::size_t offset, const std::string& with) {
    std::string bytes = file_text(league.dir().path(file));
    ASSERT_LE(offset + with.size(), bytes.size()) << file;
    bytes.replace(offset, with.size(), with);
    put_bytes(league.dir().path(file), bytes);
}

// The first `size` bytes of the box score file.
void cut_box_scores(const sample_league& league, std::size_t size) {
    const std::string bytes = file_text(league.dir().path("boxscore"));
    ASSERT_GE(bytes.size(), size);
    put_bytes(league.dir().path("boxscore"), bytes.substr(0, size));
}

// The sample league with its first `games_kept` games.
class small_league : public sample_league {
public:
    small_league() { cut_box_scores(*this, games_kept * box_score_size); }
    std::string site() const { return root() + "/site"; }
    run_result write_site() const { return export_with("--html site"); }
};

// The names of the files of the save folder.
std::vector<std::string> save_files(const sample_league& league) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(league.root() + "/basesave")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- The site -------------------------------------------------------------------------------------

// Every file below `site`, by its path inside it with "/".
std::set<std::string> site_files(const std::string& site) {
    std::set<std::string> files;
    std::error_code error;
    for (const auto& e : fs::recursive_directory_iterator(site, error))
        if (e.is_regular_file()) files.insert(e.path().lexically_relative(site).generic_string());
    return files;
}

std::vector<std::string> html_pages(const std::string& site) {
    std::vector<std::string> pages;
    for (const std::string& f : site_files(site))
        if (f.size() > 5 && f.compare(f.size() - 5, 5, ".html") == 0) pages.push_back(f);
    return pages;
}

std::string team_page(const char* league, char label) {
    std::string page = "teams/";
    page += league;
    page += '-';
    page += label;
    page += ".html";
    return page;
}

std::string game_page(std::size_t n) {
    std::string page = "games/";
    page += std::to_string(n);
    page += ".html";
    return page;
}

// The files of a site whose box scores hold `games` games (none without the file), whose team
// pages are those of the leagues whose team files could be read, and whose player pages are those
// the statistics files of `league` call for.
std::set<std::string> layout(const sample_league& league, std::size_t games, bool al_teams, bool nl_teams) {
    std::set<std::string> files = site_tools::player_pages_of(league.root() + "/basesave");
    files.insert({".almanac-site", "index.html", "style.css", "site.js", "search.js", "leaders.html", "postseason.html",
                  "games/index.html", "players/index.html"});
    for (std::size_t n = 1; n <= games; ++n) files.insert(game_page(n));
    for (const char label : team_labels) {
        if (al_teams) files.insert(team_page("al", label));
        if (nl_teams) files.insert(team_page("nl", label));
    }
    return files;
}

// What one set holds that the other lacks, a few names of each.
std::string difference(const std::set<std::string>& expected, const std::set<std::string>& actual) {
    std::string text;
    const auto list = [&](const char* what, const std::set<std::string>& from, const std::set<std::string>& without) {
        std::size_t count = 0;
        std::string names;
        for (const std::string& f : from) {
            if (without.count(f) != 0) continue;
            if (++count <= 5) {
                names += ' ';
                names += f;
            }
        }
        if (count == 0) return;
        text += std::to_string(count);
        text += what;
        text += names;
        text += '\n';
    };
    list(" missing:", expected, actual);
    list(" not expected:", actual, expected);
    return text;
}

// The text of each paragraph of class "unavailable" on a page, as the HTML has it.
std::vector<std::string> unavailable_paragraphs(const std::string& html) {
    static constexpr std::string_view open = "<p class=\"unavailable\">";
    std::vector<std::string> found;
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at)) {
        at += open.size();
        const std::size_t end = html.find("</p>", at);
        found.push_back(html.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return found;
}

// The value of every href and src attribute of a page, with &amp; decoded.
std::vector<std::string> link_targets(const std::string& html) {
    std::vector<std::string> targets;
    for (const std::string_view attribute : {" href=\"", " src=\"", "\nhref=\"", "\nsrc=\""}) {
        for (std::size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at)) {
            at += attribute.size();
            const std::size_t end = html.find('"', at);
            if (end == std::string::npos) break;
            std::string value = html.substr(at, end - at);
            for (std::size_t amp = value.find("&amp;"); amp != std::string::npos; amp = value.find("&amp;", amp + 1))
                value.erase(amp + 1, 4);
            targets.push_back(std::move(value));
        }
    }
    return targets;
}

bool has_id(const std::string& html, const std::string& id) {
    std::string attribute = " id=\"";
    attribute += id;
    attribute += '"';
    return html.find(attribute) != std::string::npos;
}

// The links of the site's pages that lead nowhere, one line each: an absolute link, a relative one
// to no file of the site (or out of it), a fragment no id of its page answers.
std::vector<std::string> dead_links(const std::string& site) {
    std::vector<std::string> faults;
    const fs::path root = fs::path(site).lexically_normal();
    for (const std::string& page : html_pages(site)) {
        const std::string html = file_text(site + "/" + page);
        for (const std::string& target : link_targets(html)) {
            const auto fault = [&](const char* why) {
                std::string line = page;
                line += ": ";
                line += target;
                line += ": ";
                line += why;
                faults.push_back(std::move(line));
            };
            const std::size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const std::string fragment = hash == std::string::npos ? "" : target.substr(hash + 1);
            if (target.empty()) {
                fault("an empty link");
                continue;
            }
            if (file.find(':') != std::string::npos || (!file.empty() && file[0] == '/')) {
                fault("an absolute link");
                continue;
            }
            const fs::path resolved = file.empty() ? root / page : (root / page).parent_path() / file;
            const std::string inside = resolved.lexically_normal().lexically_relative(root).generic_string();
            if (inside.empty() || inside.compare(0, 2, "..") == 0) {
                fault("leads out of the site");
                continue;
            }
            if (!fs::is_regular_file(root / inside)) {
                fault("no such file in the site");
                continue;
            }
            if (!fragment.empty() && !has_id(file_text((root / inside).string()), fragment)) fault("no such id on its page");
        }
    }
    return faults;
}

// Where a text stops being well-formed UTF-8 (npos: it is): the strict CSV reader's check.
std::size_t bad_utf8_at(const std::string& text) { return almanac_tests::csv_strict_detail::first_bad_utf8(text); }

// ---- tidy -----------------------------------------------------------------------------------------

// The errors tidy finds in the pages of `site`.
std::vector<std::string> tidy_errors(const std::string& site) { return site_tools::tidy_errors(html_pages(site), site); }

// ---- A missing save file ----------------------------------------------------------------------------

struct missing_file {
    const char* file;
    bool games, al_teams, nl_teams;  // whose pages the site still has
    // The pages that say something is unavailable, each with a text one of its paragraphs of class
    // "unavailable" holds; "teams/al-*" stands for every team page of the league, "teams/nl-[78]"
    // for those of the labels listed. No other page has such a paragraph.
    std::vector<std::pair<std::string, std::string>> unavailable;
};

// The pages `name` stands for: "teams/nl-[789abcd]" the team pages of those labels, "teams/al-*"
// every team page of the league; "players/al-b-*" (or "players/al-*", "players/*") every player
// page of `site` it starts.
std::vector<std::string> pages_named(const std::string& name, const std::string& site) {
    if (name.rfind("players/", 0) == 0 && name.back() == '*') {
        std::vector<std::string> pages;
        const std::string start = name.substr(0, name.size() - 1);
        for (const std::string& page : html_pages(site))
            if (page.rfind(start, 0) == 0 && page != "players/index.html") pages.push_back(page);
        EXPECT_FALSE(pages.empty()) << name;
        return pages;
    }
    const std::size_t open = name.find('[');
    const bool every = name.size() >= 2 && name.compare(name.size() - 2, 2, "-*") == 0;
    if (!every && open == std::string::npos) return {name};
    const std::string league = name.substr(6, 2);  // "teams/al-*"
    const std::string labels = every ? std::string(team_labels) : name.substr(open + 1, name.find(']') - open - 1);
    std::vector<std::string> pages;
    for (const char label : labels) pages.push_back(team_page(league.c_str(), label));
    return pages;
}

TEST(SiteMissingFile, OneLineOnStandardErrorTheRestOfTheSiteAndTheGapsSaidWhereTheyAre) {
    const std::vector<missing_file> cases = {
        {"boxscore", false, true, true,
         {{"games/index.html", "box scores are unavailable: basesave/boxscore"},
          {"index.html", "pennant race is unavailable: basesave/boxscore"},
          {"index.html", "Home, away, runs, last ten and streak are unavailable: basesave/boxscore"},
          {"teams/al-*", "games are unavailable: basesave/boxscore"},
          {"teams/nl-*", "games are unavailable: basesave/boxscore"},
          {"teams/al-*", "Runs scored and allowed are unavailable: basesave/boxscore"},
          {"teams/nl-*", "Runs scored and allowed are unavailable: basesave/boxscore"},
          {"postseason.html", "postseason games are unavailable: basesave/boxscore"},
          {"players/*", "game log is unavailable: basesave/boxscore"}}},
        // The National League's team file is read only after the American League's.
        {"al_teams.sav", true, false, false,
         {{"index.html", "teams are unavailable: basesave/al_teams.sav"},
          {"index.html", "AL EAST standings are unavailable"},
          {"leaders.html", "leaders are unavailable: basesave/al_teams.sav"},
          {"postseason.html", "postseason records are unavailable"},
          {"players/index.html", "teams of the American League are unavailable: basesave/al_teams.sav"},
          {"players/index.html", "teams of the National League are unavailable: basesave/al_teams.sav"},
          {"players/*", "His team is unavailable: basesave/al_teams.sav"},
          {"players/*", "game log is unavailable: basesave/al_teams.sav"}}},
        {"nl_teams.sav", true, true, false,
         {{"index.html", "teams are unavailable: basesave/nl_teams.sav"},
          {"index.html", "NL EAST standings are unavailable"},
          {"index.html", "postseason is unavailable"},
          {"leaders.html", "leaders are unavailable: basesave/nl_teams.sav"},
          {"postseason.html", "postseason records are unavailable"},
          {"players/index.html", "teams of the National League are unavailable: basesave/nl_teams.sav"},
          {"players/nl-*", "His team is unavailable: basesave/nl_teams.sav"},
          {"players/nl-*", "game log is unavailable: basesave/nl_teams.sav"}}},
        // The records are read in a chain that stops at the first missing file.
        {"al_east.rec", true, true, true,
         {{"index.html", "AL EAST standings are unavailable: a team file or a records file up to basesave/al_east.rec"},
          {"index.html", "postseason is unavailable"},
          {"leaders.html", "Batting average is unavailable"},
          {"teams/al-*", "standings are unavailable: a team file or a records file up to basesave/al_east.rec"},
          {"teams/nl-*", "standings are unavailable: a team file or a records file up to basesave/nl_east.rec"},
          {"postseason.html", "postseason records are unavailable"}}},
        // The sample league's NL West: the teams labelled 7 to d.
        {"nl_west.rec", true, true, true,
         {{"index.html", "NL WEST standings are unavailable: a team file or a records file up to basesave/nl_west.rec"},
          {"leaders.html", "Earned run average is unavailable"},
          {"teams/nl-[789abcd]", "standings are unavailable: a team file or a records file up to basesave/nl_west.rec"},
          {"postseason.html", "postseason records are unavailable"}}},
        {"al_east.spc", true, true, true,
         {{"index.html", "postseason is unavailable"}, {"postseason.html", "postseason records are unavailable"}}},
        {"ws.rec", true, true, true, {{"index.html", "postseason is unavailable"}, {"postseason.html", "postseason records are unavailable"}}},
        {"batters.nal", true, true, true,
         {{"leaders.html", "batting leaders are unavailable: basesave/batters.nal"},
          {"teams/al-*", "Batters, this season are unavailable: a statistics file of the American League (basesave/batters.nal"},
          {"players/al-b-*", "figures of this season are unavailable: basesave/batters.nal"},
          {"players/al-b-*", "game log is unavailable: basesave/batters.nal"}}},
        {"batters.oal", true, true, true,
         {{"teams/al-*", "Batters, last season are unavailable: a statistics file of the American League (basesave/batters.oal"},
          {"players/al-b-*", "figures of last season are unavailable: basesave/batters.oal"}}},
        {"pitchers.nnl", true, true, true,
         {{"leaders.html", "pitching leaders are unavailable: basesave/pitchers.nnl"},
          {"teams/nl-*", "Pitchers, this season are unavailable: a statistics file of the National League (basesave/pitchers.nnl"},
          {"players/nl-p-*", "figures of this season are unavailable: basesave/pitchers.nnl"},
          {"players/nl-p-*", "game log is unavailable: basesave/pitchers.nnl"}}},
        {"pitchers.onl", true, true, true,
         {{"teams/nl-*", "Pitchers, last season are unavailable: a statistics file of the National League (basesave/pitchers.onl"},
          {"players/nl-p-*", "figures of last season are unavailable: basesave/pitchers.onl"}}},
    };
    for (const missing_file& c : cases) {
        SCOPED_TRACE(c.file);
        small_league league;
        league.dir().remove(c.file);
        const run_result run = league.write_site();
        EXPECT_EQ(run.status, 1) << run.err;
        const std::vector<std::string> lines = test_support::lines_of(run.err);
        EXPECT_EQ(lines.size(), 1U) << run.err;
        std::string said = "almanac: basesave/";
        said += c.file;
        said += " cannot be opened";
        if (!lines.empty()) {
            EXPECT_EQ(lines[0].rfind(said, 0), 0U) << lines[0];
        }
        EXPECT_EQ(run.out, "");

        const std::string site = league.site();
        const std::set<std::string> expected = layout(league, c.games ? games_kept : 0, c.al_teams, c.nl_teams);
        const std::set<std::string> files = site_files(site);
        EXPECT_EQ(files, expected) << difference(expected, files);

        std::set<std::string> marked;
        for (const auto& entry : c.unavailable) {
            const std::string& text = entry.second;
            for (const std::string& page : pages_named(entry.first, site)) {
                marked.insert(page);
                const std::vector<std::string> paragraphs = unavailable_paragraphs(file_text(site + "/" + page));
                EXPECT_TRUE(std::any_of(paragraphs.begin(), paragraphs.end(),
                                        [&](const std::string& p) { return p.find(text) != std::string::npos; }))
                    << page << " has no unavailable paragraph with \"" << text << "\"; it has:\n" << joined(paragraphs);
            }
        }
        for (const std::string& page : html_pages(site)) {
            const std::vector<std::string> paragraphs = unavailable_paragraphs(file_text(site + "/" + page));
            if (marked.count(page) == 0) {
                EXPECT_TRUE(paragraphs.empty()) << page << " says:\n" << joined(paragraphs);
            }
            // A page that says a file cannot be opened names the one that is missing.
            for (const std::string& p : paragraphs) {
                static constexpr std::string_view claim = "unavailable: basesave/";
                for (std::size_t at = p.find(claim); at != std::string::npos; at = p.find(claim, at + 1)) {
                    const std::size_t name = at + claim.size();
                    const std::size_t end = p.find(' ', name);
                    const std::string named = p.substr(name, end == std::string::npos ? std::string::npos : end - name);
                    EXPECT_EQ(named, c.file) << page << " says a file that is there cannot be opened: " << p;
                }
            }
        }
        const std::vector<std::string> dead = dead_links(site);
        EXPECT_TRUE(dead.empty()) << dead.size() << " dead links:\n" << joined(dead);
    }
}

// ---- A box score file cut inside a record -------------------------------------------------------------

TEST(SiteCutBoxScores, EveryWholeGameHasItsPageAndThePieceNone) {
    const struct {
        std::size_t games;  // the whole games before the cut
        std::size_t piece;  // the bytes of the record cut short
    } cases[] = {{0, 1}, {5, 1000}, {games_kept - 1, box_score_size - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.games) + " games and " + std::to_string(c.piece) + " bytes");
        small_league league;
        cut_box_scores(league, c.games * box_score_size + c.piece);
        const run_result run = league.write_site();
        EXPECT_EQ(run.status, 1) << run.err;
        const std::vector<std::string> lines = test_support::lines_of(run.err);
        EXPECT_EQ(lines.size(), 1U) << run.err;
        std::string after = "after game ";
        after += std::to_string(c.games);
        after += ';';
        if (!lines.empty()) {
            EXPECT_EQ(lines[0].rfind("almanac: basesave/boxscore ", 0), 0U) << lines[0];
            EXPECT_NE(lines[0].find(after), std::string::npos) << lines[0];
        }

        const std::set<std::string> expected = layout(league, c.games, true, true);
        const std::set<std::string> files = site_files(league.site());
        EXPECT_EQ(files, expected) << difference(expected, files);
        const std::string index = file_text(league.site() + "/games/index.html");
        if (c.games == 0) {
            EXPECT_NE(index.find("No game has been played yet."), std::string::npos);
        } else {
            std::string count = "<p>";
            count += std::to_string(c.games);
            count += " games in the order they were played";
            EXPECT_NE(index.find(count), std::string::npos);
        }
        const std::vector<std::string> dead = dead_links(league.site());
        EXPECT_TRUE(dead.empty()) << dead.size() << " dead links:\n" << joined(dead);
    }
}

// ---- Box scores that disagree with the records ---------------------------------------------------

// The text of each division's note on the home page that its box scores and records disagree, by
// the division's heading ("" where it has none).
std::map<std::string, std::string> mismatch_notes(const std::string& home) {
    std::map<std::string, std::string> notes;
    for (const char* heading : {"AL EAST", "AL WEST", "NL EAST", "NL WEST"}) {
        const std::size_t at = home.find(std::string("<h2>") + heading + "</h2>");
        const std::size_t end = home.find("</section>", at);
        const std::size_t note = home.find("<p class=\"mismatch\">", at);
        notes[heading] = at == std::string::npos || note == std::string::npos || note > end
                             ? ""
                             : home.substr(note + 20, home.find("</p>", note) - note - 20);
    }
    return notes;
}

// A hand-edited records file (one team's record changed, its games as many) and box scores cut
// short: the home page names each team whose regular season in the box scores is not its
// record, and keeps the records' figures, as pennantbook shows them, in the standings and on the
// team's page.
TEST(SiteBoxScoresAgainstRecords, ATeamWhoseBoxScoresDisagreeIsNamedAndTheRecordsFiguresKept) {
    {
        SCOPED_TRACE("a hand-edited record");
        sample_league league;
        // The AL East's fifth record: team 4, the Redfield Rams, 69-93 made 70-92.
        const std::string records = file_text(league.dir().path("al_east.rec"));
        ASSERT_EQ(static_cast<unsigned char>(records[34]), 4);
        ASSERT_EQ(static_cast<unsigned char>(records[35]), 69);
        ASSERT_EQ(static_cast<unsigned char>(records[36]), 93);
        patch(league, "al_east.rec", 35, std::string{char{70}, char{92}});
        const run_result run = league.export_with("--html site");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string home = file_text(league.root() + "/site/index.html");
        const auto notes = mismatch_notes(home);
        EXPECT_EQ(notes.at("AL EAST"),
                  "The box scores do not agree with the records file for Redfield Rams (box scores 69-93, records 70-92). "
                  "Wins, Losses, Pct. and GB are the records file&#39;s, as the standings viewer shows them; the other "
                  "columns are counted from the box scores.");
        for (const char* other : {"AL WEST", "NL EAST", "NL WEST"}) EXPECT_EQ(notes.at(other), "") << other;
        const auto printed = print_test::run_without_terminal(PENNANTBOOK_PATH, league.root(), "--print al-east");
        ASSERT_EQ(printed.status, 0) << printed.err;
        const std::size_t line = printed.out.find("Redfield Rams");
        ASSERT_NE(line, std::string::npos);
        std::istringstream figures(printed.out.substr(line + 20, printed.out.find('\n', line) - line - 20));
        std::string wins, losses, pct;
        figures >> wins >> losses >> pct;
        EXPECT_EQ(wins + "-" + losses, "70-92");
        EXPECT_NE(home.find("<a href=\"teams/al-4.html\">Redfield Rams</a></th><td>70</td><td>92</td>"), std::string::npos);
        EXPECT_NE(file_text(league.root() + "/site/teams/al-4.html").find("<dt>Record</dt><dd>70-92, "), std::string::npos);
    }
    {
        SCOPED_TRACE("box scores cut short");
        small_league league;
        const run_result run = league.write_site();
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string home = file_text(league.site() + "/index.html");
        // Every team of every division has played more games than the first 300 hold.
        for (const auto& [division, note] : mismatch_notes(home)) {
            SCOPED_TRACE(division);
            const std::size_t at = home.find("<caption>" + division + " standings</caption>");
            const std::string table = home.substr(at, home.find("</table>", at) - at);
            static const std::regex team("<th scope=\"row\"><a href=\"[^\"]*\">([^<]*)</a></th><td>([0-9]+)</td><td>([0-9]+)</td>");
            std::size_t teams = 0;
            for (std::sregex_iterator t(table.begin(), table.end(), team), none; t != none; ++t, ++teams) {
                const std::string named = (*t)[1].str() + " (box scores ";
                const std::size_t in_note = note.find(named);
                ASSERT_NE(in_note, std::string::npos) << (*t)[1];
                EXPECT_EQ(note.compare(note.find(", records ", in_note) + 10, (*t)[2].length() + (*t)[3].length() + 1,
                                       (*t)[2].str() + "-" + (*t)[3].str()), 0) << note;
            }
            EXPECT_GE(teams, 6U);
        }
    }
}

// ---- Hostile names ----------------------------------------------------------------------------------

// A name padded with NULs to the width of its field.
std::string field(const std::string& name, std::size_t width) {
    std::string bytes = name;
    bytes.resize(width, '\0');
    return bytes;
}

TEST(SiteHostileNames, MarkupInNamesIsEscapedAndCodePage437IsUtf8) {
    small_league league;
    // Team 0 of the American League (its record at byte 32, its name the first 46 bytes), the
    // first game's away batter 1 (at byte 44, 30 bytes) and its away team, whose 20 bytes fill
    // the field with no NUL after them (the home team's name follows at byte 24).
    patch(league, "al_teams.sav", 32, field("<script>x</script>&\"'\x82", 46));    // 0x82: é
    patch(league, "boxscore", 44, field("<script>y</script>&\"'\x81", 30));        // 0x81: ü
    patch(league, "boxscore", 4, std::string("<script>&\"'\x9c</b>>>>>", 20));     // 0x9c: £
    const run_result run = league.write_site();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::string team = "&lt;script&gt;x&lt;/script&gt;&amp;&quot;&#39;\xc3\xa9";
    const std::string batter = "&lt;script&gt;y&lt;/script&gt;&amp;&quot;&#39;\xc3\xbc";
    const std::string away = "&lt;script&gt;&amp;&quot;&#39;\xc2\xa3&lt;/b&gt;&gt;&gt;&gt;&gt;";
    const std::string site = league.site();
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"teams/al-0.html", "<title>" + team + "</title>"},
        {"teams/al-0.html", "<h1>" + team + "</h1>"},
        {"index.html", "<a href=\"teams/al-0.html\">" + team + "</a>"},
        {"games/1.html", "<th scope=\"row\">" + batter + "</th>"},
        {"games/1.html", "<h2>" + away + ": Away Team (against the "},
        {"games/index.html", "\">" + away + "</h2>"},
    };
    for (const auto& [page, text] : shown)
        EXPECT_NE(file_text(site + "/" + page).find(text), std::string::npos) << page << " lacks " << text;

    for (const std::string& file : site_files(site)) {
        std::string bytes = file_text(site + "/" + file);
        EXPECT_EQ(bad_utf8_at(bytes), std::string::npos) << file << " is not UTF-8";
        EXPECT_EQ(bytes.find("&\"'"), std::string::npos) << file << " holds a name unescaped";
        std::transform(bytes.begin(), bytes.end(), bytes.begin(), [](char ch) {
            return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
        });
        // The one script element a page has is the site's own script; a name never makes one.
        for (const char* own : {"<script src=\"site.js\" defer></script>", "<script src=\"../site.js\" defer></script>"})
            for (std::size_t at = bytes.find(own); at != std::string::npos; at = bytes.find(own)) bytes.erase(at, std::strlen(own));
        EXPECT_EQ(bytes.find("<script"), std::string::npos) << file << " holds a script element";
    }
    const std::vector<std::string> dead = dead_links(site);
    EXPECT_TRUE(dead.empty()) << dead.size() << " dead links:\n" << joined(dead);
}

// ---- The players of the search index ----------------------------------------------------------------

// An id as the statistics files store it: 16 bits, low byte first.
std::string id_bytes(std::uint16_t id) { return {static_cast<char>(id & 0xff), static_cast<char>(id >> 8)}; }

// Last season's files alone hold these ids: a batter is found by his statistics' id; a pitcher by
// his qualities' id alone, whatever id his statistics carry (the player viewer's lookups, which
// show that record's statistics), never by his statistics' id.
TEST(SiteSearchIndex, APlayerOfLastSeasonAloneIsListedWhereTheViewersLookupsFindHim) {
    small_league league;
    constexpr std::size_t batter_header = 17, pitcher_header = 18, pitcher_record = 160, pitcher_quals = 44;
    patch(league, "batters.oal", batter_header, id_bytes(30000));
    patch(league, "pitchers.oal", pitcher_header, id_bytes(30001));
    patch(league, "pitchers.oal", pitcher_header + pitcher_quals, id_bytes(30001));
    patch(league, "pitchers.oal", pitcher_header + pitcher_record + pitcher_quals, id_bytes(30002));  // qualities' id only
    patch(league, "pitchers.oal", pitcher_header + 2 * pitcher_record, id_bytes(30003));              // statistics' id only
    const run_result run = league.write_site();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string index = file_text(league.site() + "/search.js");
    const struct {
        const char* entry;
        bool listed;
    } cases[] = {
        {"[\"Player 30000\",\"players/al-b-30000.html\",\"AL batter\"],", true},
        {"[\"Player 30001\",\"players/al-p-30001.html\",\"AL pitcher\"],", true},
        {"[\"Player 30002\",\"players/al-p-30002.html\",\"AL pitcher\"],", true},
        {"players/al-p-30003.html", false},
    };
    for (const auto& c : cases) EXPECT_EQ(index.find(c.entry) != std::string::npos, c.listed) << c.entry;
}

// ---- Box score names and the rosters ------------------------------------------------------------------

// The row headers of the box score table with this caption that link to a player page (the lines
// of its body; the totals are no player's).
std::size_t linked_rows(const std::string& page, const std::string& caption, std::size_t& rows) {
    const std::size_t start = page.find("<caption>" + caption + "</caption>");
    rows = 0;
    if (start == std::string::npos) return 0;
    const std::string table = page.substr(start, page.find("</tbody>", start) - start);
    std::size_t linked = 0;
    for (std::size_t at = table.find("<th scope=\"row\">"); at != std::string::npos; at = table.find("<th scope=\"row\">", at + 1)) {
        ++rows;
        if (table.compare(at + 16, 22, "<a href=\"../players/al") == 0 || table.compare(at + 16, 22, "<a href=\"../players/nl") == 0)
            ++linked;
    }
    return linked;
}

TEST(SiteBoxScoreNames, ANameTwoPlayersOfTheRosterShareOrNoneHasIsLeftUnlinked) {
    small_league league;
    // Game 1's first two away batters (30 bytes each from byte 44). The batter of this season's
    // file named as the second is renamed as the first: two players of the roster now have the
    // first name, and none the second.
    const std::string box = file_text(league.dir().path("boxscore"));
    const std::string first = box.substr(44, 30).c_str(), second = box.substr(74, 30).c_str();
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, second);
    constexpr std::size_t header = 24, record = 320, name_at = 166, name_size = 80;
    int renamed = 0;
    for (const char* file : {"batters.nal", "batters.nnl"}) {
        const std::string bytes = file_text(league.dir().path(file));
        for (std::size_t at = header; at + record <= bytes.size(); at += record) {
            if (std::string(bytes.substr(at + name_at, name_size).c_str()) != second) continue;
            patch(league, file, at + name_at, field(first, name_size));
            ++renamed;
        }
    }
    ASSERT_EQ(renamed, 1);
    const run_result run = league.write_site();
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string site = league.site();
    const std::string game = file_text(site + "/games/1.html");
    const std::size_t caption = game.find(" batting</caption>");
    ASSERT_NE(caption, std::string::npos);
    const std::size_t open = game.rfind("<caption>", caption) + 9;
    const std::string away = game.substr(open, caption - open);
    std::size_t rows = 0;
    const std::size_t linked = linked_rows(game, away + " batting", rows);
    ASSERT_GT(rows, 2U);
    EXPECT_EQ(linked, rows - 2) << "the two names are linked";
    EXPECT_NE(game.find("<th scope=\"row\">" + first + "</th>"), std::string::npos);
    EXPECT_NE(game.find("<th scope=\"row\">" + second + "</th>"), std::string::npos);
    // The two of the first name have pages of their own, and no line is theirs.
    const std::string index = file_text(site + "/players/index.html");
    int pages = 0;
    for (std::size_t at = index.find("\">" + first + "</a>"); at != std::string::npos; at = index.find("\">" + first + "</a>", at + 1)) {
        const std::size_t href = index.rfind("<li><a href=\"", at) + 13;
        const std::string player = file_text(site + "/players/" + index.substr(href, at - href));
        EXPECT_NE(player.find("No box score line of his team names him."), std::string::npos) << index.substr(href, at - href);
        ++pages;
    }
    EXPECT_EQ(pages, 2);
    // The others of the team are still linked.
    EXPECT_GT(linked_rows(game, away + " pitching", rows), 0U);
}

// ---- Garbage ---------------------------------------------------------------------------------------

struct garbage {
    std::string name;
    // Given the file's name and its sound size, the bytes it is replaced by; nullopt removes it.
    std::function<std::optional<std::string>(const std::string& file, std::size_t size)> bytes;
};

std::string random_bytes(std::mt19937_64& random, std::size_t size) {
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xffU);
    return bytes;
}

// Random bytes from `seed` in every file: a few dozen bytes ("short"), or a size between the sound
// file's and three times it (the box scores between 50 and 300 games and a piece; "long"), or the
// sound file's size ("sized").
garbage random_garbage(std::uint64_t seed, const char* sizes) {
    std::string name = "seed ";
    name += std::to_string(seed);
    name += ", ";
    name += sizes;
    const std::string kind = sizes;
    auto random = std::make_shared<std::mt19937_64>(seed);
    return {name, [random, kind](const std::string& file, std::size_t size) -> std::optional<std::string> {
                std::size_t length = size;
                if (kind == "short") {
                    length = (*random)() % 64;
                } else if (kind == "long") {
                    length = file == "boxscore" ? box_score_size * (50 + (*random)() % 250) + (*random)() % box_score_size
                                                : size + (*random)() % (2 * size + 512);
                }
                return random_bytes(*random, length);
            }};
}

TEST(SiteGarbage, RandomOrEmptyFilesNeverCrashItAndGivePagesTidyAccepts) {
    const bool tidy = test_support::on_path("tidy");
    if (!tidy && test_support::tools_required()) FAIL() << "tidy missing, and VIEWERS_REQUIRE_TOOLS=1";
    std::vector<garbage> cases;
    for (const std::uint64_t seed : {1U, 2U, 3U})
        for (const char* sizes : {"short", "long"}) cases.push_back(random_garbage(seed, sizes));
    for (const std::uint64_t seed : {4U, 5U}) cases.push_back(random_garbage(seed, "sized"));
    cases.push_back({"every file empty", [](const std::string&, std::size_t) { return std::optional<std::string>(""); }});
    cases.push_back({"every file missing", [](const std::string&, std::size_t) { return std::optional<std::string>(); }});

    for (const garbage& g : cases) {
        SCOPED_TRACE(g.name);
        small_league league;
        for (const std::string& file : save_files(league)) {
            const std::string path = league.dir().path(file);
            const std::optional<std::string> bytes = g.bytes(file, fs::file_size(path));
            if (bytes) put_bytes(path, *bytes);
            else league.dir().remove(file);
        }
        const run_result run = league.write_site();
        // A sanitizer's report ends the program with status 1 too: every line must be almanac's.
        EXPECT_TRUE(run.status == 0 || run.status == 1) << "status " << run.status << "\n" << run.err;
        for (const std::string& line : test_support::lines_of(run.err))
            EXPECT_EQ(line.rfind("almanac: ", 0), 0U) << "not almanac's own line: " << line << "\n" << run.err;

        const std::string site = league.site();
        for (const char* file : {".almanac-site", "index.html", "style.css", "leaders.html", "postseason.html", "games/index.html"})
            EXPECT_TRUE(fs::is_regular_file(site + "/" + file)) << file;
        for (const std::string& page : html_pages(site))
            EXPECT_EQ(bad_utf8_at(file_text(site + "/" + page)), std::string::npos) << page << " is not UTF-8";
        const std::vector<std::string> dead = dead_links(site);
        EXPECT_TRUE(dead.empty()) << dead.size() << " dead links:\n" << joined(dead);
        if (tidy) {
            const std::vector<std::string> errors = tidy_errors(site);
            EXPECT_TRUE(errors.empty()) << errors.size() << " errors:\n" << joined(errors);
        }
    }
    if (!tidy) GTEST_SKIP() << "tidy missing (scripts/install-deps --tests installs it): the pages were not validated";
}

// ---- The output folder ------------------------------------------------------------------------------

TEST(SiteOutputFolder, InsideTheSaveFolderInAnyCaseIsAUsageErrorAndNothingIsWritten) {
    const struct {
        const char* save_folder;  // the save folder's name on disk
        const char* dir;          // --html, from the league's folder
    } cases[] = {
        {"basesave", "basesave/site"},
        {"basesave", "basesave"},
        {"basesave", "basesave/new/site"},
        {"basesave", "./basesave/../basesave/site"},
        {"basesave", "./basesave/../basesave/not/yet/site"},  // folders that do not exist yet
        {"BaseSave", "BaseSave/x"},
        {"BASESAVE", "BASESAVE/site"},
        {"basesave", "saves/site"},  // saves: a symbolic link to basesave
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        small_league league;
        fs::rename(league.root() + "/basesave", league.root() + "/" + c.save_folder);
        fs::create_directory_symlink(c.save_folder, league.root() + "/saves");
        const std::string before = print_test::folder_snapshot(league.root());
        std::string arguments = "--html ";
        arguments += c.dir;
        const run_result run = league.export_with(arguments);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("is inside the save folder"), std::string::npos) << run.err;
        EXPECT_EQ(print_test::folder_snapshot(league.root()), before) << "written:\n" << run.err;
    }
    // The same from another folder, with --from and an absolute DIR.
    small_league league;
    const std::string before = print_test::folder_snapshot(league.root());
    test_support::run_options elsewhere;
    elsewhere.directory = "/";
    const run_result run = test_support::run_program(
        ALMANAC_PATH, "--from " + quoted(league.root()) + " --html " + quoted(league.root() + "/basesave/site"), elsewhere);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(print_test::folder_snapshot(league.root()), before);
}

TEST(SiteOutputFolder, AFolderThatIsNotAnEarlierSiteIsRefusedAndLeftAsItWas) {
    const auto write = [](const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        put_bytes(path, text);
    };
    const struct {
        const char* what;
        std::function<void(const std::string& site)> make;
    } cases[] = {
        {"a folder of someone's notes", [&](const std::string& site) { write(site + "/notes.txt", "keep\n"); }},
        {"a page of its own with no marker",
         [&](const std::string& site) { write(site + "/index.html", "<!DOCTYPE html><title>Mine</title>\n"); }},
        {"an earlier site with a file of someone else's at its top",
         [&](const std::string& site) {
             write(site + "/.almanac-site", "A website written by almanac --html.\n");
             write(site + "/index.html", "old\n");
             write(site + "/notes.txt", "keep\n");
         }},
        {"an earlier site with a file of someone else's in its games",
         [&](const std::string& site) {
             write(site + "/.almanac-site", "A website written by almanac --html.\n");
             write(site + "/games/1.html", "old\n");
             write(site + "/games/notes.txt", "keep\n");
         }},
        {"an earlier site with a page no site has",
         [&](const std::string& site) {
             write(site + "/.almanac-site", "A website written by almanac --html.\n");
             write(site + "/teams/nl-z.html", "mine\n");
         }},
        {"an earlier site with a folder of someone else's",
         [&](const std::string& site) {
             write(site + "/.almanac-site", "A website written by almanac --html.\n");
             write(site + "/games/photos/1.png", "png\n");
         }},
        {"a file", [&](const std::string& site) { write(site, "not a folder\n"); }},
        {"a symbolic link to an earlier site",
         [&](const std::string& site) {
             write(site + "-real/.almanac-site", "A website written by almanac --html.\n");
             write(site + "-real/index.html", "old\n");
             fs::create_directory_symlink("site-real", site);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        small_league league;
        c.make(league.site());
        const std::string before = print_test::folder_snapshot(league.root());
        const run_result run = league.write_site();
        EXPECT_EQ(run.status, 1) << run.err;
        std::string named = "almanac: ";
        named += fs::canonical(league.root()).string();
        named += "/site ";
        EXPECT_NE(run.err.find(named), std::string::npos) << "the folder not named:\n" << run.err;
        // Its files as they were, and no temporary folder beside it.
        EXPECT_EQ(print_test::folder_snapshot(league.root()), before) << run.err;
    }
}

TEST(SiteOutputFolder, ASecondRunReplacesAnEarlierSiteAsAWhole) {
    small_league league;
    fs::create_directory(league.site());  // an empty folder is taken as it is
    ASSERT_EQ(league.write_site().status, 0);
    ASSERT_EQ(site_files(league.site()), layout(league, games_kept, true, true));
    // What a longer season's site and a reader's edits leave behind.
    put_bytes(league.site() + "/games/9999.html", "<p>an old game</p>\n");
    put_bytes(league.site() + "/teams/nl-3.html", "edited\n");
    put_bytes(league.site() + "/index.html", "edited\n");
    constexpr std::size_t fewer = 40;
    cut_box_scores(league, fewer * box_score_size);

    const run_result run = league.write_site();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::set<std::string> expected = layout(league, fewer, true, true);
    const std::set<std::string> files = site_files(league.site());
    EXPECT_EQ(files, expected) << difference(expected, files);
    EXPECT_NE(file_text(league.site() + "/index.html"), "edited\n");
    EXPECT_NE(file_text(league.site() + "/teams/nl-3.html"), "edited\n");
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(league.root())) entries.push_back(e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"basesave", "site"})) << "a temporary folder left beside the site";
}

}  // namespace
