// Fuzz target: almanac's website on a save folder made from the input (see fuzz_input.h), kept in
// the scripted PC's memory. The pages go to a sink that only checks them: every page is valid
// UTF-8 and whole HTML, every '<' in it opens one of the elements the writers make (so nothing
// from a save file ever reaches a page as markup; the site's own script element is the one
// other), every '&' starts one of the references they write, the search index holds no '<', and
// at the end every relative link of the site leads to a page of it.
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/league_model.h"
#include "almanac/messages.h"
#include "almanac/site/site.h"
#include "fuzz/almanac/fuzz_input.h"
#include "pc/script.h"
#include "tests/almanac/csv_strict.h"  // its UTF-8 check

namespace {

constexpr std::string_view elements[] = {
    "!DOCTYPE", "html", "head", "meta", "title", "link", "body", "header", "nav", "main", "footer", "section",
    "h1", "h2", "h3", "p", "a", "span", "strong", "div", "table", "caption", "thead", "tbody", "tfoot", "tr", "th",
    "td", "dl", "dt", "dd", "ul", "li", "figure", "figcaption", "svg", "g", "line", "path", "polyline", "text"};
constexpr std::string_view references[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"};

bool opens_known_element(std::string_view page, std::size_t at) {
    std::size_t name = at + 1;
    if (name < page.size() && page[name] == '/') ++name;
    std::size_t end = name;
    while (end < page.size() && page[end] != ' ' && page[end] != '>' && page[end] != '\n' && page[end] != '/') ++end;
    const std::string_view tag = page.substr(name, end - name);
    for (const std::string_view e : elements)
        if (tag == e) return true;
    return false;
}

// The page with the element that loads the site's script taken out of its head, once.
std::string without_own_script(std::string_view page) {
    std::string rest(page);
    const std::size_t head_end = rest.find("</head>");
    for (const std::string_view own : {"<script src=\"site.js\" defer></script>", "<script src=\"../site.js\" defer></script>"}) {
        const std::size_t at = rest.find(own);
        if (at != std::string::npos && at < head_end) return rest.erase(at, own.size());
    }
    return rest;
}

bool known_reference(std::string_view page, std::size_t at) {
    for (const std::string_view r : references)
        if (page.substr(at, r.size()) == r) return true;
    return false;
}

// The folder of a page ("games/" for "games/12.html") joined with a relative link, ".." resolved.
std::string resolved(const std::string& page, std::string_view href) {
    std::string folder = page.substr(0, page.find_last_of('/') + 1);
    if (page.find('/') == std::string::npos) folder.clear();
    std::string path = folder;
    path += href.substr(0, href.find('#'));
    while (path.find("../") != std::string::npos) {
        const std::size_t up = path.find("../");
        const std::size_t before = up == 0 ? std::string::npos : path.find_last_of('/', up - 2);
        path.erase(before == std::string::npos ? 0 : before + 1, up + 3 - (before == std::string::npos ? 0 : before + 1));
    }
    return path;
}

class checking_sink final : public almanac::site::site_sink {
public:
    bool folder(const char* relative) override {
        folders_.insert(relative);
        return true;
    }
    bool file(const std::string& relative, std::string_view bytes) override {
        if (relative.empty() || relative.find("..") != std::string::npos || relative[0] == '/') __builtin_trap();
        const std::size_t slash = relative.find('/');
        if (slash != std::string::npos && folders_.count(relative.substr(0, slash)) == 0) __builtin_trap();
        if (!files_.insert(relative).second) __builtin_trap();  // written twice
        // The search index holds names in script strings, where a '<' is always escaped.
        if (relative == "search.js" && (almanac_tests::csv_strict_detail::first_bad_utf8(bytes) != std::string_view::npos ||
                                        bytes.find('<') != std::string_view::npos))
            __builtin_trap();
        if (relative.size() < 5 || relative.compare(relative.size() - 5, 5, ".html") != 0) return true;
        if (almanac_tests::csv_strict_detail::first_bad_utf8(bytes) != std::string_view::npos) __builtin_trap();
        // The one script element a page has is the site's own script, in the page's head.
        const std::string page = without_own_script(bytes);
        bytes = page;
        if (bytes.substr(0, 15) != "<!DOCTYPE html>" || bytes.substr(bytes.size() - 8) != "</html>\n") __builtin_trap();
        for (std::size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at + 1))
            if (!opens_known_element(bytes, at)) __builtin_trap();
        for (std::size_t at = bytes.find('&'); at != std::string_view::npos; at = bytes.find('&', at + 1))
            if (!known_reference(bytes, at)) __builtin_trap();
        for (std::size_t at = bytes.find(" href=\""); at != std::string_view::npos; at = bytes.find(" href=\"", at + 1)) {
            const std::size_t start = at + 7;
            const std::size_t end = bytes.find('"', start);
            if (end == std::string_view::npos) __builtin_trap();
            const std::string_view href = bytes.substr(start, end - start);
            if (href.empty() || href[0] == '#') continue;
            links_.push_back(resolved(relative, href));
        }
        return true;
    }
    void check_links() const {
        for (const std::string& target : links_)
            if (files_.count(target) == 0) __builtin_trap();
    }

private:
    std::set<std::string> folders_;
    std::set<std::string> files_;
    std::vector<std::string> links_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    almanac::set_warnings(quiet);
    pc::script::start();
    pc::script::use_memory_files();
    almanac_fuzz::put_files(data, size);
    checking_sink out;
    {
        almanac::league_model model;
        almanac::load_league(model);
        almanac::site::site_pages pages(model, out);
        bool incomplete = false;
        const bool written = pages.begin() &&
                             model.pass_over_games([&](const box_score* games, std::size_t count, std::int64_t first) {
                                 return pages.games(games, count, first);
                             }) &&
                             pages.finish(incomplete);
        if (!written) __builtin_trap();
    }
    out.check_links();
    pc::script::stop();
    return 0;
}
