// Inside the stand-in PC: the console that shows the video memory and supplies keys. There are
// three: the real terminal (terminal_console.h), the scripted stand-in of the tests (script.h)
// and the batch console of the printouts from the command line (batch.h), which shows nothing.
// Only pc/ includes this header.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace pc::detail {

class console {
public:
    virtual ~console() = default;
    // textmode(3): take over the display.
    virtual void open() = 0;
    virtual void set_cursor(int type) = 0;
    // Bring the display up to date with the video memory, then wait for one key; the result is
    // a bioskey value (scan code in the high byte).
    virtual int read_key() = 0;
    // The key read_key would return at once, without drawing, waiting or taking it; -1 when it
    // would have to wait (the consoles without type-ahead always say so).
    virtual int key_at_hand() { return -1; }
    // Resolves the printer stream (opened on first use) and the messages stream.
    virtual std::FILE* printer() = 0;
    virtual std::FILE* standard_output() = 0;
    // Checks that the console can be shown at all (see pc::require_terminal).
    virtual void require(const char* program_name) = 0;
    // Directory against which DOS paths are resolved ("" is the current directory).
    virtual const char* root_directory() = 0;
    // Ends the program, terminal restored, if a quit signal is waiting to be acted on.
    virtual void check_quit() {}
    // The status line's text (see pc::status_line).
    virtual void set_status(const char* text) = 0;
    // Asked first by pc::dos_fopen, for a console that keeps the files itself (the scripted
    // console's in-memory save files): true when it answers, with `stream` the file the DOS path
    // names or nullptr when it has none of that name; false when the host's files answer, as they
    // do for the terminal and the batch console.
    virtual bool open_own_file(const char* /*dos_path*/, std::FILE*& /*stream*/) { return false; }
};

// The console in use: the one installed (the scripted stand-in of a test, the batch console of a
// printout from the command line), else the terminal.
console& active_console();
void install_console(console* replacement);  // nullptr returns to the terminal
console& terminal_console();

}  // namespace pc::detail

namespace pc::detail {

// The printer file of a real run: $PRN, or printer.txt when PRN is unset or empty. Opened for
// appending on first use, binary and unbuffered. When it cannot be opened, one line naming it
// goes to `messages` and a stream that swallows everything is returned instead, for the rest of
// the run; but a named pipe that nobody reads, or whose reader went away, is tried again at the
// next printout (after printout_done).
std::FILE* host_printer(std::FILE* messages);
// Called when the program waits for its next key: the printout before it is over. True when
// something went to the printer since the last call.
bool printout_done();
// The name of the printer file ($PRN, or printer.txt).
const char* printer_name();
// Ends the program, terminal restored, if a quit signal is waiting (the real terminal's; nothing
// else has quit signals).
void honour_quit();
// The save files reported as missing (pc::report_cannot_open), each once, by the names their
// messages give, in the order first reported.
const std::vector<std::string>& files_missing();
// A stream that accepts every write and keeps nothing.
std::FILE* discarding_stream();
// The line that tells that the printer file cannot be opened.
void report_printer_failure(std::FILE* messages, const char* file_name);

}  // namespace pc::detail
