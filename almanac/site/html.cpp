/*
 * Copies each run of ordinary characters whole and puts a character reference between runs;
 * escaped does the same into a new string.
 */
#include "almanac/site/html.h"

namespace almanac::site {

void append_escaped(std::string& page, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* reference = nullptr;
        switch (text[i]) {
        case '&': reference = "&amp;"; break;
        case '<': reference = "&lt;"; break;
        case '>': reference = "&gt;"; break;
        case '"': reference = "&quot;"; break;
        case '\'': reference = "&#39;"; break;
        default: continue;
        }
        // For a<b the loop stops at i = 1: "a" and "&lt;" go out, start becomes 2.
        page.append(text.substr(start, i - start));
        page.append(reference);
        start = i + 1;
    }
    page.append(text.substr(start));
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_escaped(out, text);
    return out;
}

}  // namespace almanac::site
