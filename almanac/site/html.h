// Small pieces of HTML shared by every page of the league website: text escaped for element
// content and attribute values, appended to a page being built in a string.
#pragma once

#include <string>
#include <string_view>

namespace almanac::site {

// Appends `text` (UTF-8) to `page` with &, <, >, " and ' written as character references, so that
// it is safe both as element content and inside a quoted attribute value.
void append_escaped(std::string& page, std::string_view text);
std::string escaped(std::string_view text);

}  // namespace almanac::site
