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
// The header of a table's key figure (standings: GB), marked so that a phone's layout keeps it
// in view.
void key_header_cell(std::string& page, std::string_view text);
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

// A link (href relative, text escaped) and a paragraph saying a part of the league is unavailable.
void link(std::string& page, std::string_view href, std::string_view text);
void unavailable(std::string& page, std::string_view what);

}  // namespace almanac::site
