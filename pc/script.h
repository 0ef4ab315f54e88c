// The scripted stand-in for the PC, for tests: keys come from a queue of scan codes, the screen
// is kept as the picture at every key wait, and the printer and standard output are captured in
// memory. Once the queue is empty every key is ESCAPE, so every program loop ends; a program that
// keeps reading keys after that (a loop that does not end on ESCAPE) stops the test run with a
// clear message.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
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

// Resolves DOS paths against this directory instead of the current one.
void set_directory(const std::string& directory);
// Makes the printer unavailable, as when its file cannot be opened.
void fail_printer(bool fail);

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
