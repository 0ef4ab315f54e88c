// The box score browser, gamesheet's main: it keeps basesave\boxscore open for the whole run,
// holds one chunk of up to 10 records in memory, steps game by game through the file with the
// arrow keys (back across chunks by the positions recorded on the way forwards), and dispatches
// the keys that show either side of a game, its line score, print it, or show the help screen.
// It owns the browser's globals; the pages and the printout own nothing.
#pragma once

#include <cstdint>
#include <cstdio>

#include "gamesheet/box_score.h"

inline constexpr int chunk_records = 10;
inline constexpr int filepos_slots = 8000;

// The chunk in memory, the number of records in it and the current game's index in it.
extern box_score boxscores[chunk_records];
extern std::int16_t box_max;
extern std::int16_t box_index;

// filepos[k]: where chunk k starts, recorded when the browser first steps into it. Positions are
// 64-bit, so files past 2 GB are read in full.
extern std::int64_t filepos[filepos_slots];
// The table's slot of the chunk in memory, 0 to 7999.
extern std::int16_t filepos_index;
// Chunks beyond the last slot of the table: once filepos_index is 7999 this counts how far past
// chunk 7999 the chunk in memory lies. Their starts are not recorded but worked out: every chunk
// the browser has stepped out of forwards held 10 whole records, so chunk 7999 + m starts
// m x 10 records after chunk 7999.
extern std::int64_t chunks_past_table;

// Set to 1 by ESCAPE; the key loop runs while it is 0.
extern std::int16_t done;
// The screen saved while the help screen is up.
extern unsigned char screen_buffer[4000];
// The box score file, open from start-up to the end of the run.
extern std::FILE* box_file;

// Every global of the browser put back to zero, as a run starts: the chunk in memory and its
// counts, the position table, the saved screen, the end flag, the file pointer (not closed: the
// caller owns any file still open) and tempstr. For the tests and fuzz targets that run the
// browser many times in one process.
void reset_gamesheet_globals();

// Reads the first chunk of box_file and makes its first game the current one; returns the
// number of records read (box_max). The key loop's moves:
int load_first_chunk();
// LEFT: the game before the current one; on the first game of the file that game stays current.
// RIGHT: the game after it; on the last game of the file that game stays current.
// Both return false when the file no longer holds a single record (it shrank while the program
// runs); otherwise boxscores[box_index] is a game read from the file, box_index below box_max.
bool step_to_previous_game();
bool step_to_next_game();

// The help screen over the current view; returns on ESCAPE with that view restored exactly.
void display_help_screen();

// The game the program opens at: n (1, the file's first record; the default) or, with 0, the
// last one. It gets there as RIGHT would, chunk by chunk; past the end of the file the last game
// is current, and standard error says so.
void open_at_game(std::int64_t n);

// The program: 1 when the box score file cannot be opened (reported before the screen is
// touched), else 0 once the user has pressed ESCAPE.
int gamesheet_main();

// ---- Printing without a screen ------------------------------------------------------------------

// Opens basesave\boxscore into box_file as the program does at start-up, reporting a file that
// cannot be opened as it does ("\nCannot open boxscore for read.\n"). Returns the number of whole
// games the file holds, or -1 when it cannot be opened.
std::int64_t open_box_score_file();

// Prints games `first` to `last` (numbered from 1 in file order, first at most last), each exactly
// as ENTER prints the game shown: the browser steps to the first game as --game does, prints it,
// and steps on with RIGHT and prints until it has printed the last one (or the file ends, should
// it have shrunk). Reads no key and draws nothing; box_file is open and is closed at the end.
void print_games(std::int64_t first, std::int64_t last);
