// bench_empty_screen: the least a full-screen curses program does, opened the way the viewers
// open their screen (the locale, newterm on the controlling terminal, cbreak, no echo, the
// keypad, the short escape delay), one line of text at the bottom row, then a wait for a key. Its
// start-up to the first frame is the floor the viewers' start-up is measured against.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>
#include <cstdio>

#include "bench/terminal/empty_screen.h"

int main() {
    std::setlocale(LC_ALL, "");
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (tty == nullptr) return 1;
    SCREEN* screen = newterm(nullptr, tty, tty);
    if (screen == nullptr) return 1;
    set_term(screen);
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    curs_set(0);
    set_escdelay(25);
    mvaddstr(24, 0, empty_screen_text);
    refresh();
    wint_t key = 0;
    get_wch(&key);
    endwin();
    delscreen(screen);
    std::fclose(tty);
    return 0;
}
