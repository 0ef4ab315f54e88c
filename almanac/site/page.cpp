#include "almanac/site/page.h"

#include "almanac/site/html.h"
#include "almanac/site/race_chart.h"

namespace almanac::site {

void page_start(std::string& page, std::string_view title, std::string_view root) {
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta name=\"color-scheme\" content=\"light dark\">\n<title>";
    append_escaped(page, title);
    page += "</title>\n<link rel=\"stylesheet\" href=\"";
    page += root;
    page += "style.css\">\n<script src=\"";
    page += root;
    page += "site.js\" defer></script>\n</head>\n<body>\n<header>\n<nav aria-label=\"Site\">\n";
    const struct {
        const char* href;
        const char* text;
    } places[] = {{"index.html", "Standings"}, {"games/index.html", "Box scores"}, {"leaders.html", "Leaders"},
                  {"postseason.html", "Postseason"}, {"players/index.html", "Players"}};
    for (const auto& p : places) {
        page += "<a href=\"";
        page += root;
        page += p.href;
        page += "\">";
        page += p.text;
        page += "</a>\n";
    }
    page += "</nav>\n</header>\n<main>\n<h1>";
    append_escaped(page, title);
    page += "</h1>\n";
}

void page_end(std::string& page) {
    page += "</main>\n<footer>\n<p>Written by almanac from the league's save files.</p>\n</footer>\n</body>\n</html>\n";
}

std::string stylesheet() {
    std::string css =
        ":root { color-scheme: light dark; --text: #1b1b1b; --back: #fdfdfb; --rule: #c8c8c0; --head: #ecece4; "
        "--link: #0b4f9c; --mark: #8a5a00; }\n"
        "@media (prefers-color-scheme: dark) { :root { --text: #e6e6e0; --back: #15171a; --rule: #3c4046; "
        "--head: #23262b; --link: #8cc0ff; --mark: #f2c14e; } }\n"
        "* { box-sizing: border-box; }\n"
        // The main column grows with a desktop's width, for wide tables; running text keeps a
        // measure that reads.
        "body { margin: 0 auto; max-width: 90rem; padding: 0 0.75rem 2rem; color: var(--text); background: var(--back); "
        "font: 1rem/1.45 system-ui, sans-serif; }\n"
        "main p, footer p { max-width: 42rem; }\n"
        "a { color: var(--link); }\n"
        "header nav { display: flex; flex-wrap: wrap; align-items: baseline; gap: 0.25rem 1rem; padding: 0.75rem 0; "
        "border-bottom: 1px solid var(--rule); }\n"
        "h1 { font-size: 1.5rem; margin: 1rem 0 0.5rem; }\n"
        "h2 { font-size: 1.25rem; margin: 1.5rem 0 0.5rem; }\n"
        "h3 { font-size: 1.05rem; margin: 1rem 0 0.25rem; }\n"
        ".scroll { overflow-x: auto; max-width: 100%; margin: 0.5rem 0 1rem; }\n"
        // Borders of their own on every cell, so that the name column keeps its rules as it stays put.
        "table { border-collapse: separate; border-spacing: 0; font-variant-numeric: tabular-nums; }\n"
        "caption { text-align: left; font-weight: 600; padding: 0.25rem 0; }\n"
        // Rows of whole pixels (line, padding and rule), on which the name column that stays put
        // is drawn level with the rest of its row.
        "th, td { padding: 3px 0.5rem; line-height: 1.5rem; border-bottom: 1px solid var(--rule); text-align: right; "
        "white-space: nowrap; }\n"
        "thead th { background: var(--head); white-space: normal; vertical-align: bottom; }\n"
        // Words in a figures table (fielding grades, good pitches) wrap before the table scrolls.
        "td.name { white-space: normal; min-width: 6rem; }\n"
        "th[scope=row], td.name, th.name, thead th:first-child { text-align: left; }\n"
        // The name column stays at the left while a table scrolls sideways in its box.
        "th[scope=row] { position: sticky; left: 0; z-index: 1; background: var(--back); }\n"
        "thead th:first-child { position: sticky; left: 0; z-index: 2; }\n"
        "th.key, td.key { font-weight: 600; }\n"
        "tr.winner th, tr.leader th { font-weight: 700; }\n"
        ".mark { color: var(--mark); font-weight: 600; }\n"
        ".unavailable { border-left: 4px solid var(--mark); padding: 0.25rem 0.75rem; }\n"
        "ul.games { columns: 16rem; padding-left: 1.25rem; }\n"
        ".leader-grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(18rem, 1fr)); gap: 0 1.5rem; }\n"
        ".leader-grid > * { min-width: 0; }\n"
        "ul.teams { columns: 14rem; padding-left: 1.25rem; }\n"
        "ul.players { columns: 22rem; padding-left: 1.25rem; }\n"
        "nav.pager, nav.contents { display: flex; flex-wrap: wrap; gap: 0.25rem 1rem; margin: 0.5rem 0; }\n"
        "footer { margin-top: 2rem; border-top: 1px solid var(--rule); font-size: 0.875rem; }\n"
        // What the script adds: header buttons that sort, and the search box.
        "th[scope=col] > button { font: inherit; color: inherit; background: none; border: 0; padding: 0; cursor: pointer; "
        "text-align: inherit; }\n"
        "th[aria-sort=ascending] > button::after { content: \" \\25B2\"; }\n"
        "th[aria-sort=descending] > button::after { content: \" \\25BC\"; }\n"
        "form.search { flex: 1 1 16rem; display: flex; flex-wrap: wrap; align-items: baseline; justify-content: flex-end; "
        "gap: 0.25rem 0.5rem; }\n"
        "form.search input { width: 14rem; max-width: 100%; font: inherit; }\n"
        ".search-status { flex-basis: 100%; margin: 0; text-align: right; }\n"
        ".search-status:empty { display: none; }\n"
        ".search-results { flex-basis: 100%; margin: 0; padding: 0; list-style: none; columns: 18rem; }\n"
        // A phone: smaller type and padding, so that a box score's ten columns fit its width, and
        // names before a table's key figure that wrap, so that the key shows without scrolling.
        "@media (max-width: 40rem) {\n"
        "  body { padding: 0 0.5rem 1.5rem; }\n"
        "  th, td { padding: 3px 0.3rem; }\n"
        "  table.lines, table.line-score { font-size: 0.8125rem; }\n"
        "  table.lines th, table.lines td, table.line-score th, table.line-score td { padding: 2px 0.2rem; line-height: 1.25rem; }\n"
        "  table.lines th[scope=row] { white-space: normal; min-width: 7rem; }\n"
        "  table:has(.key) th[scope=row], table:has(.key) td.name { white-space: normal; min-width: 5rem; }\n"
        "  form.search { justify-content: flex-start; }\n"
        "  .search-status { text-align: left; }\n"
        "}\n";
    css += race_chart_css();
    return css;
}

void table_start(std::string& page, std::string_view caption, std::string_view css_class) {
    // The keyboard can reach the box, so that a table wider than the screen scrolls without a
    // mouse.
    page += "<div class=\"scroll\" tabindex=\"0\">\n<table";
    if (!css_class.empty()) {
        page += " class=\"";
        page += css_class;
        page += '"';
    }
    page += ">\n<caption>";
    append_escaped(page, caption);
    page += "</caption>\n<thead>\n<tr>";
}

void header_cell(std::string& page, std::string_view text, bool text_column) {
    // The class is the one text_cell gives its cells, so a column's header and cells line up on
    // the left. The stylesheet also sets the first header left without it.
    page += text_column ? "<th scope=\"col\" class=\"name\">" : "<th scope=\"col\">";
    append_escaped(page, text);
    page += "</th>";
}

void close_header(std::string& page) { page += "</tr>\n</thead>\n<tbody>\n"; }

// Closes the tbody that close_header opened, so a table without rows needs that call too.
void table_end(std::string& page) { page += "</tbody>\n</table>\n</div>\n"; }

void footer_start(std::string& page) { page += "</tbody>\n<tfoot>\n"; }

void footer_end(std::string& page) { page += "</tfoot>\n</table>\n</div>\n"; }

void row_start(std::string& page, std::string_view css_class) {
    page += "<tr";
    if (!css_class.empty()) {
        page += " class=\"";
        page += css_class;
        page += '"';
    }
    page += '>';
}

void row_header_html(std::string& page, std::string_view html) {
    page += "<th scope=\"row\">";
    // Written raw so that the cell can hold markup such as a link; plain text must be escaped by
    // the caller first.
    page += html;
    page += "</th>";
}

void data_cell(std::string& page, std::string_view text) {
    page += "<td>";
    append_escaped(page, text);
    page += "</td>";
}

namespace {

// A data cell of a class of its own ("name": flush left; "key": a table's key figure).
void classed_cell(std::string& page, std::string_view css_class, std::string_view text) {
    page += "<td class=\"";
    page += css_class;
    page += "\">";
    append_escaped(page, text);
    page += "</td>";
}

}  // namespace

void text_cell(std::string& page, std::string_view text) { classed_cell(page, "name", text); }

void sorted_cell(std::string& page, std::string_view text, std::string_view sort_value, std::string_view css_class) {
    page += "<td";
    if (!css_class.empty()) {
        page += " class=\"";
        page += css_class;
        page += '"';
    }
    page += " data-sort=\"";
    append_escaped(page, sort_value);
    page += "\">";
    append_escaped(page, text);
    page += "</td>";
}

void row_end(std::string& page) { page += "</tr>\n"; }

void key_header_cell(std::string& page, std::string_view text) {
    page += "<th scope=\"col\" class=\"key\">";
    append_escaped(page, text);
    page += "</th>";
}

void key_cell(std::string& page, std::string_view text) { classed_cell(page, "key", text); }

void link(std::string& page, std::string_view href, std::string_view text) {
    page += "<a href=\"";
    // Escaping fits the target to the attribute, turning a?x=1&y=2 into a?x=1&amp;y=2, which a
    // browser reads back as the original. It does no percent-encoding, so a space stays a space.
    append_escaped(page, href);
    page += "\">";
    append_escaped(page, text);
    page += "</a>";
}

void unavailable(std::string& page, std::string_view what) {
    page += "<p class=\"unavailable\">";
    append_escaped(page, what);
    page += "</p>\n";
}

}  // namespace almanac::site
