// The scripted stand-in for the PC, for tests (a library of its own, pc_script, that only the
// tests, fuzz targets and benchmarks link; no program contains it): keys come from a queue of scan codes, the screen
// is kept as the picture at every key wait, and the printer and standard output are captured in
// memory. Once the queue is empty every key is ESCAPE, so every program loop ends; a program that
// keeps reading keys after that (a loop that does not end on ESCAPE) stops the test run with a
// clear message. The save files may be kept in memory too, in place of a host directory, for the
// fuzz targets (nothing is written to disk per input) and the tests of that directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pc::script {

using screen_image = std::array<unsigned char, 4000>;

// Installs the scripted stand-in with an empty key queue, cleared video memory (all zero),
// empty captures and DOS paths resolved against the current directory.
void start();
// Returns to the real terminal console.
void stop();

// Appends keys to the queue, by scan code (the low byte of the key value is 0).
void press(std::initializer_list<int> scan_codes);
void press(int scan_code, int count = 1);
// Keys still waiting in the queue.
std::size_t pending();
// Off (the default), the keys come as if typed one at a time: each is pressed only when the
// program waits for it, so bioskey(1) never sees one waiting and every page drawn is a picture
// of waits(). On, the queue has been typed ahead, as a paste is: bioskey(1) sees its next key, and
// a program may leave a page that a later key replaces undrawn. Once the queue is empty, no key
// waits.
void type_ahead(bool on);

// Resolves DOS paths against this directory instead of the current one.
void set_directory(const std::string& directory);
// Makes the printer unavailable, as when its file cannot be opened.
void fail_printer(bool fail);

// ---- In-memory save files -----------------------------------------------------------------------
// While the in-memory files are in use, pc::dos_fopen looks DOS paths up among them alone (the
// scripted console answers its question for a file of its own, see pc/console.h) and
// never in a host directory: a name that was not put is a missing file, a path from the root
// (\basesave\boxscore) too. Their names are paths below the directory the programs run in, the
// components separated by '/' or '\' (basesave/boxscore; "." and ".." read as on the host), found
// without regard to case as on the host: the exact name when it is there, else the first match in
// byte order. Only reading modes open them. A stream reads the bytes the file held when it was
// opened (a later put_file or remove_file does not change it) and behaves as a host file's
// stream: it can be positioned past the end, where reads give nothing, and it cannot be written.
// start() and stop() forget every file and return to the host directory.

// Looks DOS paths up among the in-memory files (true) or in the host directory again (false),
// keeping the files.
void use_memory_files(bool in_use = true);
// Puts a file of these bytes (copied) under `path`, replacing one of the same name, and puts the
// in-memory files in use. A path that names no file below the directory (empty, or climbing out
// of it) stops the run with a message.
void put_file(const std::string& path, const std::uint8_t* data, std::size_t size);
void put_file(const std::string& path, std::string_view bytes);
// Removes the file put under that path (in the same case) if there is one.
void remove_file(const std::string& path);
// Removes every in-memory file, leaving them in use or not as they were.
void clear_files();

// The screen as it stood at each key wait, in order (the picture the user saw when pressing
// the key), and the video memory now.
const std::vector<screen_image>& waits();
screen_image now();
// Keeps only the pictures of the last `count` key waits (0, the default, keeps them all), for
// scripts of many thousands of keys.
void keep_waits(std::size_t count);

std::string printed();  // bytes sent to the printer
std::string output();   // bytes written to standard output

bool text_mode_set();  // textmode(3) has been called
int cursor();          // the last _setcursortype value, -1 before any
std::string status();  // the last status line the program set

// Cell access on a picture.
unsigned char ch(const screen_image& s, int column, int row);
unsigned char attr(const screen_image& s, int column, int row);
// The characters of `length` cells from (column, row), as bytes.
std::string text(const screen_image& s, int column, int row, int length);
// The whole row, 80 characters.
std::string row_text(const screen_image& s, int row);

// start() on construction, stop() on destruction.
struct session {
    session() { start(); }
    ~session() { stop(); }
    session(const session&) = delete;
    session& operator=(const session&) = delete;
};

}  // namespace pc::script
