// The league website that `almanac --html` writes, judged as a reader's browser and a validator
// see it: its pages open in headless Chromium without an error, are not blank, fit a desktop's and
// a phone's width with the tables' key figures in sight on the phone, and read the same without
// their script (tests/almanac/site_check.mjs, run by Node); axe-core finds nothing serious for
// accessibility on them; every link leads to a file and an id inside the site, and tidy finds no
// error on any page; the layout at 390 and 1280 pixels and the script's sorting and search work
// (site_script_check.mjs). The checkers are also shown to reject small hand-made sites with one
// fault each, so that their passing the league's site means something. Without Node, Chromium,
// tidy or axe-core the tests are skipped with the reason, or fail where VIEWERS_REQUIRE_TOOLS=1.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/almanac/export_fixture.h"
#include "tests/almanac/site_tools.h"
#include "tests/support/executables.h"
#include "tests/support/file_text.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::run_program;
using test_support::run_result;
using site_tools::joined;
using site_tools::quoted;
using site_tools::tidy_errors;

bool chromium_available() {
    const char* chosen = std::getenv("CHROMIUM");
    if (chosen != nullptr && *chosen != '\0') return ::access(chosen, X_OK) == 0;
    return test_support::on_path("chromium") || test_support::on_path("chromium-browser");
}

// axe-core's script, where scripts/install-deps --tests puts it: node_modules/axe-core/axe.min.js in
// $VIEWERS_NODE_CACHE, else $XDG_CACHE_HOME/baseball-viewers, else ~/.cache/baseball-viewers (the home
// folder from $HOME, else from the user's entry in passwd); "" when there is no telling.
std::string axe_script() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    std::string cache = variable("VIEWERS_NODE_CACHE");
    if (cache.empty() && !variable("XDG_CACHE_HOME").empty()) cache = variable("XDG_CACHE_HOME") + "/baseball-viewers";
    std::string home = variable("HOME");
    if (const passwd* user = home.empty() ? ::getpwuid(::getuid()) : nullptr; user != nullptr && user->pw_dir != nullptr)
        home = user->pw_dir;
    if (cache.empty() && !home.empty()) cache = home + "/.cache/baseball-viewers";
    return cache.empty() ? std::string() : cache + "/node_modules/axe-core/axe.min.js";
}

// The tools of `wanted` ("node", "chromium", "tidy", "axe-core") that the machine lacks, joined by ", ".
std::string missing_tools(const std::vector<std::string>& wanted) {
    std::string missing;
    for (const std::string& tool : wanted) {
        const bool there = tool == "chromium"   ? chromium_available()
                           : tool == "axe-core" ? !axe_script().empty() && fs::is_regular_file(axe_script())
                                                : test_support::on_path(tool);
        if (there) continue;
        if (!missing.empty()) missing += ", ";
        missing += tool;
    }
    return missing;
}

#define SKIP_WITHOUT(...)                                                                                  \
    do {                                                                                                   \
        const std::string missing_ = missing_tools({__VA_ARGS__});                                        \
        if (!missing_.empty()) {                                                                           \
            if (test_support::tools_required()) FAIL() << missing_ << " missing, and VIEWERS_REQUIRE_TOOLS=1"; \
            GTEST_SKIP() << missing_ << " missing (scripts/install-deps --tests installs nodejs, chromium, tidy and axe-core)"; \
        }                                                                                                  \
    } while (false)

// The checker on the site in `site`: "--links" and/or pages, and where the screenshots go.
run_result site_check(const std::string& site, const std::string& options, const std::vector<std::string>& pages) {
    std::string arguments = quoted(SITE_CHECK_PATH);
    if (!options.empty()) {
        arguments += ' ';
        arguments += options;
    }
    arguments += ' ';
    arguments += quoted(site);
    for (const std::string& page : pages) {
        arguments += ' ';
        arguments += quoted(page);
    }
    return run_program("node", arguments);
}

void write_file(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.good()) << file;
}

// The width and height in a PNG's header.
std::pair<unsigned, unsigned> png_size(const std::string& png) {
    if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) return {0, 0};
    const auto at = [&](std::size_t i) {
        unsigned n = 0;
        for (std::size_t k = 0; k < 4; ++k) n = n * 256 + static_cast<unsigned char>(png[i + k]);
        return n;
    };
    return {at(16), at(20)};
}

// ---- The sample league's site --------------------------------------------------------------------------

// The sample league with its website written by `almanac --html <root>/site --from <root>`, run
// from another directory so that --from is what finds the save folder.
class SampleSite : public ::testing::Test {
protected:
    void SetUp() override {
        const run_result run = run_program(ALMANAC_PATH, "--html " + quoted(site_) + " --from " + quoted(league_.root()));
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // Every .html file of the site, sorted.
    std::vector<std::string> pages() const {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(site_))
            if (e.is_regular_file() && e.path().extension() == ".html") found.push_back(e.path().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    almanac_tests::sample_league league_;
    const std::string site_ = league_.root() + "/site";
};

TEST_F(SampleSite, HasEveryPageOfItsLayout) {
    for (const char* file : {"index.html", "style.css", "leaders.html", "games/index.html"})
        EXPECT_TRUE(fs::is_regular_file(site_ + "/" + file)) << file;
    // Two leagues of 14 teams, labelled 0-9 then a-d.
    for (const char* league : {"al", "nl"})
        for (const char label : std::string("0123456789abcd"))
            EXPECT_TRUE(fs::is_regular_file(site_ + "/teams/" + league + "-" + label + ".html")) << league << "-" << label;
    // A page per game of the box score file (records of 2110 bytes), numbered from 1 in file order.
    const auto games = fs::file_size(league_.dir().path("boxscore")) / 2110;
    ASSERT_GT(games, 0U);
    std::vector<std::string> missing;
    for (std::uintmax_t n = 1; n <= games; ++n) {
        const std::string name = "games/" + std::to_string(n) + ".html";
        if (!fs::is_regular_file(site_ + "/" + name)) missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << games << " game pages missing, the first "
                                 << (missing.empty() ? std::string() : missing.front());
    EXPECT_FALSE(fs::exists(site_ + "/games/" + std::to_string(games + 1) + ".html"));
}

// The pages a reader meets first: the home page, a game, a team, a player (the first page of the
// players/ folder, once the site has one) and the leaders.
std::vector<std::string> checked_pages(const std::string& site) {
    std::vector<std::string> checked = {"index.html", "games/1.html", "teams/al-0.html"};
    std::vector<std::string> players;
    if (fs::is_directory(site + "/players"))
        for (const auto& e : fs::directory_iterator(site + "/players"))
            if (e.is_regular_file() && e.path().extension() == ".html" && e.path().filename() != "index.html")
                players.push_back("players/" + e.path().filename().string());
    if (!players.empty()) checked.push_back(*std::min_element(players.begin(), players.end()));
    checked.push_back("leaders.html");
    return checked;
}

TEST_F(SampleSite, PagesLoadInChromiumWithoutErrorsFitADesktopAndAPhoneAndNeedNoScript) {
    SKIP_WITHOUT("node", "chromium");
    const std::string shots = SITE_SCREENSHOTS_DIR;
    fs::remove_all(shots);
    const std::vector<std::string> checked = checked_pages(site_);
    // The standings' and the leaders' tables mark their key figure (class "key"), which must then be
    // in sight on a phone. Until the site marks one on either page, none is asked for there.
    const bool keys_marked = test_support::file_text(site_ + "/index.html").find("class=\"key\"") != std::string::npos ||
                             test_support::file_text(site_ + "/leaders.html").find("class=\"key\"") != std::string::npos;
    if (!keys_marked) std::cout << "note: no key cell on index.html or leaders.html yet, so none is required there\n";
    const run_result check =
        site_check(site_, std::string(keys_marked ? "--require-keys " : "") + "--screenshots " + quoted(shots), checked);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.err, "");
    for (const std::string& page : checked) {
        std::string shot = page.substr(0, page.size() - 5);  // games/1.html is games-1.png
        std::replace(shot.begin(), shot.end(), '/', '-');
        shot = shots + "/" + shot;
        EXPECT_EQ(png_size(test_support::file_text(shot + ".png")), std::make_pair(1280U, 800U)) << shot;
        EXPECT_EQ(png_size(test_support::file_text(shot + "-phone.png")), std::make_pair(390U, 844U)) << shot;
    }
}

TEST_F(SampleSite, AxeFindsNoSeriousOrCriticalViolationOnAnyCheckedPage) {
    SKIP_WITHOUT("node", "chromium", "axe-core");
    const run_result check = site_check(site_, "--axe " + quoted(axe_script()), checked_pages(site_));
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.err, "");
}

// The script and the layout by their effect (tests/almanac/site_script_check.mjs): at 390 pixels
// the key figures show and the name column stays put, box scores fit, the chart's type reads; at
// 1280 the team pages' tables fit; headers sort their columns, the search box finds a team and a
// player, and without the script the pages hold the same tables.
run_result script_check(const std::string& site) {
    return run_program("node", quoted(SITE_SCRIPT_CHECK_PATH) + " " + quoted(site));
}

TEST_F(SampleSite, TablesFitPhonesAndDesktopsAndTheScriptSortsAndSearches) {
    SKIP_WITHOUT("node", "chromium");
    const run_result check = script_check(site_);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.err, "");
}

// The same site with an empty script and a stylesheet without the layout's rules (and wide
// cells) fails each part.
TEST_F(SampleSite, TheScriptCheckRejectsASiteWithoutTheScriptOrTheLayout) {
    SKIP_WITHOUT("node", "chromium");
    const std::string bare = league_.root() + "/bare";
    fs::copy(site_, bare, fs::copy_options::recursive);
    write_file(bare + "/site.js", "");
    write_file(bare + "/style.css", "table { border-collapse: collapse; }\nth, td { padding: 0.2rem 1.5rem; white-space: nowrap; }\n"
                                    ".scroll { overflow-x: auto; }\n");
    const run_result check = script_check(bare);
    EXPECT_EQ(check.status, 1) << check.err;
    for (const char* fault : {"index.html: at 390 px a key figure is off the screen",
                              "teams/al-0.html: scrolled", "index.html: at 390 px a chart's labels are",
                              "teams/al-0.html: at 1280 px a table scrolls sideways",
                              "teams/al-0.html: one click on AB gives null", "games/1.html: at 390 px a box score table scrolls sideways",
                              "teams/al-0.html: a column header of a sortable table is not a button",
                              "teams/al-0.html: no search box with a label", "index.html: the script adds no search box"})
        EXPECT_NE(check.err.find(fault), std::string::npos) << fault << "\n" << check.err;
}

TEST_F(SampleSite, EveryLinkLeadsToAFileAndAnIdInsideTheSite) {
    SKIP_WITHOUT("node");
    const run_result check = site_check(site_, "--links", {});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.err, "");
}

TEST_F(SampleSite, TidyFindsNoErrorOnAnyPage) {
    SKIP_WITHOUT("tidy");
    const std::vector<std::string> all = pages();
    ASSERT_GT(all.size(), 30U);
    const std::vector<std::string> errors = tidy_errors(all);
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors:\n" << joined(errors);
}

// ---- The checks themselves --------------------------------------------------------------------------

// A page of the hand-made sites: `head` after the title, `body` as it is.
std::string page(const std::string& head, const std::string& body) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>League</title>";
    html += head;
    html += "</head>\n<body>\n";
    html += body;
    html += "\n</body>\n</html>\n";
    return html;
}

const std::string stylesheet = "<link rel=\"stylesheet\" href=\"style.css\">";
// A table too wide for a phone, whole only in a box of its own that scrolls.
const std::string wide_table =
    "<table><tr><th>Team</th><th>1</th><th>2</th><th>3</th><th>4</th><th>5</th><th>6</th><th>7</th><th>8</th>"
    "<th>9</th><th>R</th><th>H</th><th>E</th><th>Runs</th><th>Hits</th><th>Errors</th><th>Left</th><th>Walks</th>"
    "<th>Strikeouts</th></tr></table>";
const std::string chart =
    "<svg width=\"300\" height=\"120\" viewBox=\"0 0 300 120\"><rect width=\"300\" height=\"120\" fill=\"#dde\"/>"
    "<polyline points=\"0,100 150,40 300,60\" fill=\"none\" stroke=\"#c00\" stroke-width=\"3\"/></svg>";
// A standings table whose key figure (GB) is in sight at any width.
const std::string standings_table =
    "<div class=\"scroll\" tabindex=\"0\"><table class=\"standings\"><caption>East standings</caption>"
    "<thead><tr><th scope=\"col\">Team</th><th scope=\"col\" class=\"key\">GB</th><th scope=\"col\">W</th></tr></thead>"
    "<tbody><tr><th scope=\"row\">Wolves</th><td class=\"key\">--</td><td>92</td></tr>"
    "<tr><th scope=\"row\">Wrens</th><td class=\"key\">3</td><td>89</td></tr></tbody></table></div>";
const std::string sound_body = "<h1 id=\"top\">League</h1>\n" + chart + "\n<div class=\"scroll\" tabindex=\"0\">" + wide_table +
                               "</div>\n" + standings_table +
                               "\n<p><a href=\"teams/al-0.html#roster\">Team</a> <a href=\"#top\">Top</a></p>";
// A script such as the site's own: it sorts the standings by wins, marks the sorted column with an
// arrow hidden from readers and adds a search box. The page reads the same without it.
const std::string sorting_script =
    "const table = document.querySelector('table.standings');\n"
    "const rows = [...table.tBodies[0].rows].reverse();\n"
    "for (const row of rows) table.tBodies[0].append(row);\n"
    "table.tHead.rows[0].cells[2].insertAdjacentHTML('beforeend', '<span aria-hidden=\"true\"> \\u25b2</span>');\n"
    "document.querySelector('h1').insertAdjacentHTML('afterend', '<input type=\"search\" aria-label=\"Find a player\">');\n";

// A sound site of two pages, a stylesheet and a script; each case below changes or adds files.
void write_sound_site(const fs::path& site) {
    write_file(site / "style.css", "body { margin: 8px; }\n.scroll { overflow-x: auto; }\nth { white-space: nowrap; }\n");
    write_file(site / "site.js", sorting_script);
    write_file(site / "index.html", page(stylesheet, sound_body + "\n<script src=\"site.js\"></script>"));
    write_file(site / "teams/al-0.html",
               page("<link rel=\"stylesheet\" href=\"../style.css\">",
                    "<h1 id=\"roster\">Team</h1>\n" + chart + "\n<p><a href=\"../index.html\">Home</a></p>"));
}

TEST(SiteChecker, PassesASoundSiteAndKeepsItsScreenshots) {
    SKIP_WITHOUT("node", "chromium");
    test_support::save_dir dir;
    const fs::path site = dir.root() + "/site";
    write_sound_site(site);
    const std::string shots = dir.root() + "/shots";
    const run_result check =
        site_check(site, "--links --require-keys --screenshots " + quoted(shots), {"index.html", "teams/al-0.html"});
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(png_size(test_support::file_text(shots + "/teams-al-0.png")), std::make_pair(1280U, 800U));
    EXPECT_EQ(png_size(test_support::file_text(shots + "/teams-al-0-phone.png")), std::make_pair(390U, 844U));
}

struct broken_site {
    const char* fault;
    bool in_browser;  // index.html opened in Chromium; otherwise the links of the site checked
    std::vector<std::pair<std::string, std::string>> files;  // written over the sound site
    std::vector<std::string> messages;  // each in the checker's report
    std::string options = {};  // the checker's, besides --links where in_browser is false
    std::vector<std::string> absent = {};  // none in the report
};

// The checker on the sound site with the case's files written over it: it fails, naming the fault.
void expect_rejected(const broken_site& c) {
    SCOPED_TRACE(c.fault);
    test_support::save_dir dir;
    const fs::path site = dir.root() + "/site";
    write_sound_site(site);
    for (const auto& [file, text] : c.files) write_file(site / file, text);
    const run_result check =
        c.in_browser ? site_check(site, c.options, {"index.html"}) : site_check(site, "--links " + c.options, {});
    EXPECT_EQ(check.status, 1) << check.err;
    for (const std::string& message : c.messages)
        EXPECT_NE(check.err.find(message), std::string::npos) << "no \"" << message << "\" in:\n" << check.err;
    for (const std::string& message : c.absent)
        EXPECT_EQ(check.err.find(message), std::string::npos) << "\"" << message << "\" in:\n" << check.err;
}

// A standings table of many columns, its key figure last: on a phone it is out of sight in its box.
const std::string key_last_table =
    "<div class=\"scroll\" tabindex=\"0\"><table class=\"standings\"><caption>West standings</caption><tr>"
    "<th scope=\"col\">Team</th><th scope=\"col\">Wins</th><th scope=\"col\">Losses</th><th scope=\"col\">Home</th>"
    "<th scope=\"col\">Away</th><th scope=\"col\">Runs</th><th scope=\"col\">Allowed</th><th scope=\"col\">Streak</th>"
    "<th scope=\"col\" class=\"key\">Games behind</th></tr><tr><th scope=\"row\">Marrow Tarpons</th><td>92</td><td>70</td>"
    "<td>50-31</td><td>42-39</td><td>812</td><td>700</td><td>Won 3</td><td class=\"key\">--</td></tr></table></div>";

TEST(SiteChecker, RejectsEachBrokenSiteNamingItsFault) {
    SKIP_WITHOUT("node", "chromium");
    const std::vector<broken_site> cases = {
        {"a missing stylesheet", true, {{"index.html", page("<link rel=\"stylesheet\" href=\"gone.css\">", sound_body)}},
         {"index.html: error: Failed to load resource: net::ERR_FILE_NOT_FOUND (gone.css)"}},
        {"a script that throws", true,
         {{"index.html", page(stylesheet, sound_body + "<script>throw new Error('the chart broke');</script>")}},
         {"index.html: uncaught exception: Error: the chart broke"}},
        {"a console error", true,
         {{"index.html", page(stylesheet, sound_body + "<script>console.error('no standings');</script>")}},
         {"index.html: console error: no standings"}},
        // A request the link check cannot see: it is the stylesheet's.
        {"a font from the network", true, {{"style.css", "@import url(\"http://127.0.0.1:9/fonts.css\");\n"}},
         {"index.html: loads http://127.0.0.1:9/fonts.css, from outside the site"}},
        {"a blank page", true, {{"index.html", page(stylesheet, "<p></p>")}},
         {"index.html: blank at 1280x800", "index.html: blank at 390x844"}},
        {"a page wider than a phone", true,
         {{"index.html", page(stylesheet, "<h1>League</h1>\n" + chart + "\n" + wide_table)}},
         {"index.html: wider than a 390-pixel phone"}},
        {"a page wider than a desktop", true,
         {{"index.html", page(stylesheet, sound_body + "<div style=\"width: 1400px\">Standings</div>")}},
         {"index.html: wider than a 1280-pixel desktop: scrollWidth 1408 > clientWidth 1280"}},
        {"a key figure out of sight on a phone", true,
         {{"index.html", page(stylesheet, sound_body + key_last_table)}},
         {"index.html: at 390 px 2 of the 2 key cells of table \"West standings\" off-screen, the first (Games behind) at "}},
        {"a standings table without a key figure", true,
         {{"index.html", page(stylesheet, sound_body + std::regex_replace(standings_table, std::regex(" class=\"key\""), ""))}},
         {"index.html: 1 table of class standings or leaders without a key cell (class \"key\"): \"East standings\""},
         "--require-keys"},
        {"a table that only the script fills", true,
         {{"index.html", page(stylesheet, sound_body + "<table><caption>Leaders</caption><tbody id=\"filled\"></tbody></table>"
                                                       "<script>document.getElementById('filled').innerHTML = "
                                                       "'<tr><th scope=\"row\">Wolves</th><td>92</td></tr>';</script>")}},
         {"index.html: without JavaScript the page lacks 2 items: th \"Wolves\"; td \"92\""}},
        {"a link that the script takes away", true,
         {{"index.html", page(stylesheet, sound_body + "<p id=\"old\"><a href=\"#top\">Back to the top</a></p>"
                                                       "<script>document.getElementById('old').remove();</script>")}},
         {"index.html: with JavaScript the page lacks 1 item: link \"Back to the top\" to #top"}},
        {"a broken link", false, {{"index.html", page(stylesheet, sound_body + "<a href=\"games/9.html\">9</a>")}},
         {"index.html: <a href=\"games/9.html\">: no file games/9.html in the site"}},
        {"a missing script", false, {{"index.html", page(stylesheet, sound_body + "<script src=\"sort.js\"></script>")}},
         {"index.html: <script src=\"sort.js\">: no file sort.js in the site"}},
        {"a fragment with no target", false,
         {{"teams/al-0.html", page("", "<a href=\"../index.html#bottom\">Bottom</a>")}},
         {"teams/al-0.html: <a href=\"../index.html#bottom\">: no id \"bottom\" on index.html"}},
        {"absolute links", false,
         {{"index.html", page("<link rel=\"stylesheet\" href=\"/style.css\">",
                              sound_body + "<a href=\"https://example.com/\">x</a> <img src=\"file:///tmp/x.png\" alt=\"\">")}},
         {"index.html: <link href=\"/style.css\">: absolute link", "index.html: <a href=\"https://example.com/\">: absolute link",
          "index.html: <img src=\"file:///tmp/x.png\">: absolute link"}},
    };
    for (const broken_site& c : cases) expect_rejected(c);
}

TEST(SiteChecker, PassesASoundSiteAndRejectsEachInaccessibleOneNamingRuleImpactAndElement) {
    SKIP_WITHOUT("node", "chromium", "axe-core");
    const std::string axe = "--axe " + quoted(axe_script());
    {
        test_support::save_dir dir;
        write_sound_site(dir.root() + "/site");
        const run_result check = site_check(dir.root() + "/site", axe, {"index.html", "teams/al-0.html"});
        EXPECT_EQ(check.status, 0) << check.err;
        EXPECT_EQ(check.err, "");
    }
    const std::vector<broken_site> cases = {
        {"an image without a text", true,
         {{"dot.svg",
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><circle cx=\"10\" cy=\"10\" r=\"9\"/></svg>"},
          {"index.html", page(stylesheet, sound_body + "<p><img src=\"dot.svg\" id=\"dot\"></p>")}},
         {"index.html: axe, 1280 px: image-alt (critical): Images must have alternative text: #dot",
          "index.html: axe, 390 px: image-alt (critical): Images must have alternative text: #dot"},
         axe},
        {"text too faint to read", true,
         {{"style.css", ".scroll { overflow-x: auto; }\na { color: #aaa; }\n"}},
         {"index.html: axe, 1280 px: color-contrast (serious): Elements must meet minimum color contrast ratio thresholds: "
          "a[href$=\"al-0.html#roster\"], a[href$=\"#top\"]",
          "index.html: axe, 1280 px, dark: color-contrast (serious)"},
         axe,
         {"index.html: axe, 390 px: color-contrast"}},
        // The dark colour scheme of its own, with links that vanish into the background.
        {"links too faint in the dark scheme", true,
         {{"style.css", ".scroll { overflow-x: auto; }\n"
                        "@media (prefers-color-scheme: dark) { body { background: #111; color: #eee; } a { color: #333; } }\n"}},
         {"index.html: axe, 1280 px, dark: color-contrast (serious)"},
         axe,
         {"index.html: axe, 1280 px: color-contrast"}},
        {"a box that scrolls but not by keyboard", true,
         {{"index.html", page(stylesheet, std::regex_replace(sound_body, std::regex(" tabindex=\"0\""), ""))}},
         {"index.html: axe, 390 px: scrollable-region-focusable (serious): Scrollable region must have keyboard access: "},
         axe},
    };
    for (const broken_site& c : cases) expect_rejected(c);
}

TEST(TidyErrors, PassWarningsAndNameEachPageWithAnError) {
    SKIP_WITHOUT("tidy");
    test_support::save_dir dir;
    const std::string clean = dir.root() + "/clean.html";
    const std::string warned = dir.root() + "/warned.html";
    const std::string wrong = dir.root() + "/wrong.html";
    write_file(clean, page("", "<p>Standings</p>"));
    write_file(warned, page("", "<p>Standings<table><tr><td>1</table>"));  // an empty paragraph: a warning
    write_file(wrong, page("", "<p>Standings</p><standings>1</standings>"));  // no such element: an error
    EXPECT_EQ(tidy_errors({clean, warned}), std::vector<std::string>{});
    const std::vector<std::string> errors = tidy_errors({clean, wrong, warned});
    ASSERT_EQ(errors.size(), 1U) << joined(errors);
    EXPECT_EQ(errors[0].rfind(wrong + ":", 0), 0U) << errors[0];
    EXPECT_NE(errors[0].find("<standings> is not recognized"), std::string::npos) << errors[0];
}

}  // namespace
