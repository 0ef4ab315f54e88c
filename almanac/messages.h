// What almanac says while it runs, and the small texts every output shares: lines on standard error
// that begin "almanac: ", the progress line of a long run on a terminal, a quit signal's arrival,
// bytes as hex and a save file's name field as UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace almanac {

// One line on standard error that begins "almanac: ".
void warn(const std::string& line);
// Where those lines go instead of standard error (a fuzz target keeps them out of its log).
void set_warnings(std::FILE* stream);

// Every so many records the writers call this: after the first second, on a terminal, a line on
// standard error tells how far the run has come (`what`, `done` of `total`). end_progress clears
// the line.
void progress(const char* what, std::int64_t done, std::int64_t total);
void end_progress();

// A quit signal (SIGINT, SIGTERM, SIGHUP) arrived: the writers stop and the outputs are abandoned.
// A second one, while the first is being acted on (removing what was written may take a while),
// ends the run at once with 128 + N, its temporaries left for the next run to remove.
void catch_quit_signals();
int quit_signal();  // 0 when none came
// From here on the quit signals wait until the run has ended, and so never come: the outputs are
// being put in place, which must be done whole once begun.
void hold_quit_signals();

// `text` (a path, a name) fit to be written to a terminal: every control byte, every byte that is
// not part of UTF-8 and every C1 control is written as \xHH, a backslash as \\, so that no name
// can move the cursor, change colours or start a line that looks like another message.
std::string printable(std::string_view text);

// The bytes as lower-case hex, two digits a byte.
std::string hex(const void* bytes, std::size_t size);
void append_hex(std::string& out, const void* bytes, std::size_t size);
// A name field of a save file as UTF-8 text: its bytes up to the first NUL, never more than
// `width`, each decoded from code page 437.
std::string name_text(const char* field, std::size_t width);
void append_name_text(std::string& out, const char* field, std::size_t width);

}  // namespace almanac
