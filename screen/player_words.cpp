/*
 * Builds the word lists in the caller's buffer: each list function empties it, then passes the
 * words that qualify to append, which finds the end of the text anew each time, so no length is
 * carried between calls.
 */
#include "screen/player_words.h"

#include <cstdio>
#include <cstring>

namespace {

// Appends a word to the text in `buffer`, cutting it short rather than running past the end.
void append(char* buffer, std::size_t size, const char* word) {
    const std::size_t used = strnlen(buffer, size);
    // Needs room for one character besides the NUL. With a size of 12, "fastball " takes 9 and
    // "curveball " is cut to "cu"; with a size of 10 it is dropped whole.
    if (used + 1 >= size) return;
    std::snprintf(buffer + used, size - used, "%s", word);
}

// Indexed by position like fielding_grade, so the order must match the record's.
constexpr const char* grade_words[graded_positions] = {"pitcher ", "catcher ", "first ", "second ", "third ",
                                                       "short ",   "left ",    "center ", "right"};

}  // namespace

void pitch_list_text(const pqual& q, const char* last_word, char* out, std::size_t size) {
    // With no room even for the NUL, `out` is left untouched.
    if (size == 0) return;
    out[0] = '\0';
    if (q.fastball != 0) append(out, size, "fastball ");
    if (q.curveball != 0) append(out, size, "curveball ");
    if (q.slider != 0) append(out, size, "slider ");
    if (q.changeup != 0) append(out, size, "changeup ");
    if (q.trick != 0) append(out, size, last_word);
}

const char* grade_word(int position) { return grade_words[position]; }

// Grade 1 is good; 2 and above very good; anything else (0, negative) neither.
bool in_grade_list(const bqual& q, int position, bool very_good) {
    const std::int16_t grade = q.fielding_grade[position];
    return very_good ? grade >= 2 : grade == 1;
}

void grade_list_text(const bqual& q, bool very_good, char* out, std::size_t size) {
    if (size == 0) return;
    out[0] = '\0';
    for (int position = 0; position < graded_positions; ++position)
        if (in_grade_list(q, position, very_good)) append(out, size, grade_words[position]);
}
