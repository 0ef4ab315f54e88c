/*
 * The browser code for table sorting and name search is held here as one string literal, and the
 * data that search reads is built beside it. The two halves meet in one format: search_index
 * writes entries of name, page and what, and the script takes them by position as e[0], e[1] and
 * e[2], so a change to one must be made in the other. search_index gathers teams and then players,
 * sorts small keys instead of the entries themselves, and writes the entries out in key order
 * through append_entry, which escapes the names. The script keeps that order within each group of
 * results, so sorting is done once here and not in the browser.
 */
#include "almanac/site/script.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "almanac/site/players_list.h"

namespace almanac::site {

// The view points at a string literal, so it stays valid for the whole run and nothing has to free
// it. The raw string ends at the first closing parenthesis followed by js and a double quote, so
// the script must not hold that sequence. Sorting relies on makeSortable having stored each row's
// sortPlace: it breaks ties, so rows of equal value return to their first order whatever sorts
// came between.
std::string_view site_script() {
    return R"js(// The league website's script: sorting for the tables marked "sortable" and a search box for
// players and teams. Each page is complete without it; nothing here is fetched from the network.
(function () {
  'use strict';
  var self = document.currentScript;
  var root = self ? self.getAttribute('src').replace(/site\.js$/, '') : '';

  // ---- Sorting ----
  // A value without a digit or a letter ("", "-", ".---", "-.--") has no figure: last either way.
  function blank(v) { return !/[0-9A-Za-z]/.test(v); }
  var number = /^[-+]?(\d+\.?\d*|\.\d+)%?$/;

  // The cell of a row in column `column`, none where a wider cell spans it.
  function cellAt(row, column) {
    for (var i = 0, at = 0; i < row.cells.length; ++i) {
      var c = row.cells[i];
      if (column < at + c.colSpan) return c.colSpan > 1 ? null : c;
      at += c.colSpan;
    }
    return null;
  }
  function sortValue(cell) {
    if (!cell) return '';
    var v = cell.getAttribute('data-sort');
    return (v !== null ? v : cell.textContent).trim();
  }

  function sortTable(table, header, column) {
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows);
    var values = rows.map(function (r) { return sortValue(cellAt(r, column)); });
    var numeric = values.every(function (v) { return blank(v) || number.test(v); });
    var was = header.getAttribute('aria-sort');
    // Figures first from the highest, text from A; a second click turns the order round.
    var direction = was === 'ascending' ? -1 : was === 'descending' ? 1 : numeric ? -1 : 1;
    var order = rows.map(function (r, i) { return i; });
    order.sort(function (a, b) {
      var x = values[a], y = values[b], bx = blank(x), by = blank(y);
      var d = bx || by ? 0 : numeric ? parseFloat(x) - parseFloat(y) : x.localeCompare(y);
      if (bx !== by) return bx ? 1 : -1;
      return d * direction || rows[a].sortPlace - rows[b].sortPlace;
    });
    order.forEach(function (i) { body.appendChild(rows[i]); });
    var headers = table.tHead.querySelectorAll('th[aria-sort]');
    for (var i = 0; i < headers.length; ++i) headers[i].removeAttribute('aria-sort');
    header.setAttribute('aria-sort', direction > 0 ? 'ascending' : 'descending');
  }

  function makeSortable(table) {
    if (!table.tHead || !table.tBodies.length) return;
    var rows = table.tBodies[0].rows;
    for (var r = 0; r < rows.length; ++r) rows[r].sortPlace = r;
    var cells = table.tHead.rows[0].cells;
    for (var i = 0, column = 0; i < cells.length; column += cells[i].colSpan, ++i) {
      var th = cells[i];
      if (th.getAttribute('scope') !== 'col') continue;
      var button = document.createElement('button');
      button.type = 'button';
      while (th.firstChild) button.appendChild(th.firstChild);
      th.appendChild(button);
      button.addEventListener('click', sortTable.bind(null, table, th, column));
    }
  }

  // ---- Search ----
  var shown = 20;
  var entries = null;

  function addSearch() {
    var nav = document.querySelector('header nav');
    if (!nav) return;
    var form = document.createElement('form');
    form.className = 'search';
    form.setAttribute('role', 'search');
    form.innerHTML = '<label for="site-search">Find a player or team</label>' +
      '<input id="site-search" type="search" autocomplete="off" spellcheck="false" aria-controls="site-search-results">' +
      '<p id="site-search-status" class="search-status" aria-live="polite"></p>' +
      '<ul id="site-search-results" class="search-results"></ul>';
    nav.appendChild(form);
    var input = form.querySelector('input');
    var status = form.querySelector('p');
    var list = form.querySelector('ul');

    // The index is read the first time the box is used; what was typed by then is looked up.
    function load() {
      if (entries || form.loading) return;
      form.loading = true;
      var s = document.createElement('script');
      s.src = root + 'search.js';
      s.onload = function () {
        entries = (window.leagueSearch || []).map(function (e) { return [e[0], e[1], e[2], e[0].toLowerCase()]; });
        show();
      };
      s.onerror = function () { status.textContent = 'The search index cannot be read.'; };
      document.head.appendChild(s);
    }

    function show() {
      var q = input.value.trim().toLowerCase();
      if (!entries) return load();
      list.textContent = '';
      if (q === '') { status.textContent = ''; return; }
      // Names that begin with the words typed come first, then the others that hold them.
      var starts = [], holds = [];
      entries.forEach(function (e) {
        var at = e[3].indexOf(q);
        if (at === 0) starts.push(e); else if (at > 0) holds.push(e);
      });
      var found = starts.concat(holds);
      found.slice(0, shown).forEach(function (e) {
        var li = document.createElement('li');
        var a = document.createElement('a');
        a.href = root + e[1];
        a.textContent = e[0];
        li.appendChild(a);
        li.appendChild(document.createTextNode(' (' + e[2] + ')'));
        list.appendChild(li);
      });
      status.textContent = found.length === 0 ? 'No player or team has that in its name.' :
        found.length > shown ? 'The first ' + shown + ' of ' + found.length + ' found:' :
        found.length + ' found:';
    }

    input.addEventListener('focus', load);
    input.addEventListener('input', show);
    form.addEventListener('submit', function (event) {
      event.preventDefault();
      var first = list.querySelector('a');
      if (first) window.location.href = first.href;
    });
    // Arrow keys move between the box and the results, Escape empties the box.
    form.addEventListener('keydown', function (event) {
      var links = Array.prototype.slice.call(list.querySelectorAll('a'));
      var at = links.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' && links.length) {
        links[Math.min(at + 1, links.length - 1)].focus();
      } else if (event.key === 'ArrowUp' && at >= 0) {
        (at === 0 ? input : links[at - 1]).focus();
      } else if (event.key === 'Escape') {
        input.value = '';
        show();
        input.focus();
      } else {
        return;
      }
      event.preventDefault();
    });
  }

  var tables = document.querySelectorAll('table.sortable');
  for (var t = 0; t < tables.length; ++t) makeSortable(tables[t]);
  addSearch();
})();
)js";
}

namespace {

// `text` (UTF-8) as a JavaScript string literal: quotes, backslashes and control characters
// escaped, and "<" too, so that the text can never close a script element. The runs between them
// are copied whole.
bool needs_escape(char c) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and so pass the test for
    // below 0x20. The cast keeps such bytes out of the escapes, so the letters they form are
    // copied unchanged.
    const auto u = static_cast<unsigned char>(c);
    return c == '"' || c == '\\' || c == '<' || u < 0x20 || u == 0x7f;
}

// `from` is the start of the run not yet copied, and moves past each escaped character. For A"B
// the loop stops at index 1, copies A, writes the escaped quote and sets `from` to 2; the B is
// copied after the loop.
void append_js_string(std::string& out, std::string_view text) {
    out += '"';
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!needs_escape(c)) continue;
        // The run is empty when two escaped characters stand side by side or the text begins with
        // one; nothing is appended then.
        out.append(text.substr(from, i - from));
        from = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += code;
        }
    }
    // When the last character was escaped, or the text is empty, `from` equals the size, which
    // substr accepts and answers with an empty view.
    out.append(text.substr(from));
    out += '"';
}

// An entry of the index: a team's page (league and place in its file) or a player's.
struct search_entry {
    std::string name;
    bool team = false;
    // Read only when `team` is true; a player's league is taken from `player` instead.
    int league = 0, index = 0;
    player_ref player;
};

// `[name,page,what],` and a line end; the page and the words are the site's own ASCII.
void append_entry(std::string& out, const search_entry& e) {
    // Every entry ends with a comma, the last one too: a JavaScript array literal allows that and
    // gains no extra element from it.
    out += '[';
    append_js_string(out, e.name);
    if (e.team) {
        out += ",\"teams/";
        out += team_page(e.league, e.index);
        out += e.league == 0 ? "\",\"AL team\"],\n" : "\",\"NL team\"],\n";
        return;
    }
    out += ",\"players/";
    out += player_page(e.player);
    out += e.player.league == 0 ? "\",\"AL " : "\",\"NL ";
    out += e.player.kind == player_kind::batter ? "batter\"],\n" : "pitcher\"],\n";
}

}  // namespace

std::string search_index(const site_state& st) {
    std::vector<site_player> players = site_players(st);
    std::vector<search_entry> entries;
    entries.reserve(players.size() + 2 * teams_per_league);
    for (int league = 0; league < 2; ++league) {
        // A league without its team file adds no teams; the players are gathered separately and do
        // not depend on this test.
        if (!st.files.teams[league]) continue;
        const league_view teams = st.m.viewer_league(league);
        for (int i = 0; i < teams.count; ++i) entries.push_back({team_utf8(teams.teams[i]), true, league, i, {}});
    }
    // Players must be added after the teams, since the place in `entries` decides between equal
    // names. The names are moved out, so `players` must not be read for them afterwards.
    for (site_player& p : players) entries.push_back({std::move(p.name), false, 0, 0, p.ref});
    // By name, so that the results read in order; teams before players of the same name, and
    // players in the order of site_players. Most names differ in their first eight bytes, which
    // are sorted as one number beside the entry's place.
    struct sort_key {
        // The first byte of the name is the highest, so comparing two numbers gives the same order
        // as comparing the bytes.
        std::uint64_t prefix;
        // The place in `entries`, which itself is never reordered: the sort moves these small keys
        // and no strings.
        std::uint32_t entry;
    };
    std::vector<sort_key> order(entries.size());
    // A size estimate to save regrowth: 128 covers the fixed first and last lines, and 48 the text
    // around a name. An entry for players/nl-p-7.html with "NL pitcher" needs 41 besides its name.
    // Escapes may exceed the estimate, and the string then simply grows.
    std::size_t bytes = 128;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        std::uint64_t prefix = 0;
        // Short names are filled up with zero bytes, so "Al" gives 0x416C000000000000 and sorts
        // before "Ali" with 0x416C690000000000. The unsigned cast matches std::string's own
        // comparison, which also takes bytes as unsigned; without it the two could disagree on
        // accented letters.
        for (std::size_t k = 0; k < 8; ++k) prefix = prefix << 8 | (k < name.size() ? static_cast<unsigned char>(name[k]) : 0U);
        order[i] = {prefix, static_cast<std::uint32_t>(i)};
        bytes += name.size() + 48;
    }
    // std::sort does not keep the order of equal elements, so the entry's place is the last test.
    // No two keys share a place, which makes the result the same on every run.
    std::sort(order.begin(), order.end(), [&](const sort_key& a, const sort_key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        // Reached only when the first eight bytes agree; the full comparison also settles names
        // that differ only in length beyond them.
        const int by_name = entries[a.entry].name.compare(entries[b.entry].name);
        return by_name != 0 ? by_name < 0 : a.entry < b.entry;
    });
    std::string out = "// The players and teams the search box of site.js finds: name, page, what.\nwindow.leagueSearch = [\n";
    out.reserve(bytes);
    // With no entries the loop writes nothing and the statement still sets a valid, empty array.
    for (const sort_key& k : order) append_entry(out, entries[k.entry]);
    out += "];\n";
    return out;
}

}  // namespace almanac::site
