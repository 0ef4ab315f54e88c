// The website's output folder on its own: finished, the site stands under its name and nothing
// else is left beside it; a quit signal that came before the end (during the last sync, which
// may take seconds) leaves nothing at all.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "almanac/messages.h"
#include "almanac/site/folder.h"
#include "almanac/site/site.h"
#include "almanac/site/state.h"
#include "tests/support/save_dir.h"

namespace {

namespace fs = std::filesystem;

// Writes a one-page site into `parent`/site, a quit signal raised just before finish() when
// `quit`; exits 0 when finish() did what it should and what is beside is right, else a code
// telling what went wrong.
[[noreturn]] void write_one_page(const std::string& parent, bool quit) {
    almanac::catch_quit_signals();
    auto out = almanac::site::site_folder::make(parent + "/site");
    if (!out || !out->file("index.html", "<!DOCTYPE html>\n")) std::_Exit(10);
    if (quit) std::raise(SIGINT);
    const bool finished = out->finish();
    int entries = 0;
    for (const auto& e : fs::directory_iterator(parent)) entries += e.path().filename() == "site" ? 1 : 100;
    if (quit) std::_Exit(finished ? 11 : entries != 0 ? 12 : 0);
    std::_Exit(!finished ? 13 : entries != 1 || !fs::exists(parent + "/site/index.html") ? 14 : 0);
}

TEST(SiteFolderDeathTest, FinishedTheSiteStandsAloneAndAQuitBeforeTheEndLeavesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool quit : {false, true}) {
        test_support::save_dir dir;
        const std::string parent = dir.root() + "/out";
        fs::create_directory(parent);
        EXPECT_EXIT(write_one_page(parent, quit), ::testing::ExitedWithCode(0), "") << (quit ? "quit" : "no quit");
    }
}

}  // namespace

// What an earlier site may hold is told apart from what a user put beside it by name: the names
// the pages are written under, and only those.
namespace {

TEST(SitePaths, TheNamesPagesAreWrittenUnderAndNoOthers) {
    using almanac::site::player_kind;
    using almanac::site::player_page;
    using almanac::site::site_path;
    EXPECT_EQ(player_page({0, player_kind::batter, 123}), "al-b-123.html");
    EXPECT_EQ(player_page({1, player_kind::pitcher, -1}), "nl-p-65535.html");
    EXPECT_EQ(player_page({0, player_kind::pitcher, 0}), "al-p-0.html");
    const struct {
        const char* path;
        bool folder, is_site;
    } cases[] = {
        {"games", true, true},           {"players", true, true},          {"notes", true, false},
        {"index.html", false, true},     {"site.js", false, true},         {"search.js", false, true},
        {"postseason.html", false, true}, {"players/index.html", false, true}, {"games/12.html", false, true},
        {"games/012.html", false, false}, {"games/0.html", false, false},   {"teams/al-0.html", false, true},
        {"players/al-b-123.html", false, true}, {"players/nl-p-65535.html", false, true},
        {"players/al-p-0.html", false, true},   {"players/al-b-65536.html", false, false},
        {"players/al-b-0123.html", false, false}, {"players/al-x-1.html", false, false},
        {"players/xl-b-1.html", false, false},  {"players/al-b-.html", false, false},
        {"players/al-b-1.htm", false, false},   {"players/notes.txt", false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(site_path(c.path, c.folder), c.is_site) << c.path;
}

}  // namespace
