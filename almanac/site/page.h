// The frame every page of the league website shares: the document head (UTF-8, a phone's
// viewport, both colour schemes, the one stylesheet), the navigation, and the pieces tables are
// built from. Pages are built in a string and written whole.
#pragma once

#include <string>
#include <string_view>

namespace almanac::site {

// `root` is the way from the page to the top of the site: "" for index.html, "../" below it.
void page_start(std::string& page, std::string_view title, std::string_view root);
void page_end(std::string& page);

// The site's stylesheet (style.css).
std::string stylesheet();

// A table inside a box that scrolls sideways on a narrow screen (by keyboard too: the box is a
// region named by the caption, in the tab order), with its caption; the header
// row's cells are given one by one with header_cell, then close_header starts the body.
void table_start(std::string& page, std::string_view caption, std::string_view css_class = {});
// A text column's header (`text_column`) and cells are set flush left, figures flush right.
void header_cell(std::string& page, std::string_view text, bool text_column = false);
void close_header(std::string& page);
void table_end(std::string& page);
// A table whose body is followed by footer rows (totals): footer_start ends the body, then the
// footer's rows, then footer_end ends the table.
void footer_start(std::string& page);
void footer_end(std::string& page);
// One row: row_start, then its first cell as a row header (already HTML) and its data cells.
void row_start(std::string& page, std::string_view css_class = {});
void row_header_html(std::string& page, std::string_view html);
void data_cell(std::string& page, std::string_view text);
void text_cell(std::string& page, std::string_view text);
// A data cell whose text does not sort as a number ("45-36", "W3", "2 1/2"), with the value a
// sorting script orders it by; `css_class` "key" marks a table's key figure.
void sorted_cell(std::string& page, std::string_view text, std::string_view sort_value, std::string_view css_class = {});
void row_end(std::string& page);

// The key figure of a table (the standings' games behind, a leaders table's value): its header
// and its cells carry class "key". On a phone's screen (390 pixels) the key column must show
// without scrolling sideways while the name column stays put at the left, so a table with a key
// keeps only its name and a few narrow figures before it: the standings have W, L and Pct.
// before GB, a leaders table its rank and the player's name before the value. Columns added to
// such a table go after the key. The stylesheet lets the names before a key wrap on a narrow
// screen, to leave it the room.
void key_header_cell(std::string& page, std::string_view text);
void key_cell(std::string& page, std::string_view text);

// A table the site's script may sort by a clicked column header has class "sortable" (with any
// other class: "sortable lines"); a cell whose shown text sorts neither as text nor as a figure
// carries data-sort with a value that does. Without the script the table reads as written.
inline constexpr std::string_view sortable_table = "sortable";

// A link (href relative, text escaped) and a paragraph saying a part of the league is unavailable.
void link(std::string& page, std::string_view href, std::string_view text);
void unavailable(std::string& page, std::string_view what);

}  // namespace almanac::site
