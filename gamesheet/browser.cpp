#include "gamesheet/browser.h"

#include <cstring>
#include <string>

#include "gamesheet/printout.h"
#include "gamesheet/screens.h"
#include "pc/pc.h"
#include "savefile/catalogue.h"
#include "savefile/reader.h"
#include "screen/screen.h"

box_score boxscores[chunk_records];
std::int16_t box_max;
std::int16_t box_index;
std::int64_t filepos[filepos_slots];
std::int16_t filepos_index;
std::int64_t chunks_past_table;
std::int16_t done;
unsigned char screen_buffer[4000];
std::FILE* box_file;

namespace {

constexpr std::int64_t chunk_bytes = static_cast<std::int64_t>(chunk_records) * sizeof(box_score);

// ---- Reading chunks -----------------------------------------------------------------------------

// Where the chunk in memory starts.
std::int64_t chunk_start() {
    if (chunks_past_table == 0) return filepos[filepos_index];
    return filepos[filepos_slots - 1] + chunks_past_table * chunk_bytes;
}

// Reads up to 10 whole records from the start of the chunk in memory. Seeking there first keeps
// the stream standing right behind the chunk afterwards, even after an earlier read ran into the
// end of the file. Returns the number of records read.
int load_chunk() {
    int count = 0;
    if (savefile::seek_to(box_file, chunk_start()))
        count = static_cast<int>(savefile::read_records(box_file, boxscores, sizeof(box_score), chunk_records));
    box_max = static_cast<std::int16_t>(count);
    return count;
}

// Moves to the chunk before the one in memory; false at chunk 0.
bool previous_chunk() {
    if (chunks_past_table > 0) --chunks_past_table;
    else if (filepos_index > 0) --filepos_index;
    else return false;
    return true;
}

// Moves to the chunk after the one in memory, recording its start while the table has room.
void next_chunk() {
    if (filepos_index < filepos_slots - 1) {
        const std::int64_t here = savefile::position_of(box_file);
        ++filepos_index;
        filepos[filepos_index] = here;
    } else {
        ++chunks_past_table;
    }
}

// Steps back to the chunk before and makes its last game current. A chunk that reads nothing
// now (the file shrank while the program runs) is passed over for the one before it. Returns
// false when no chunk down to the first holds a record any more. Callers have always just moved
// past at least one chunk, so there is a chunk before.
bool back_to_last_game_of_previous_chunk() {
    while (previous_chunk()) {
        if (load_chunk() > 0) {
            box_index = static_cast<std::int16_t>(box_max - 1);
            return true;
        }
    }
    box_index = 0;
    return false;
}

}  // namespace

// ---- Moving between games -----------------------------------------------------------------------

int load_first_chunk() {
    box_index = 0;
    filepos_index = 0;
    chunks_past_table = 0;
    filepos[0] = savefile::position_of(box_file);
    return load_chunk();
}

bool step_to_previous_game() {
    if (box_index > 0) {
        --box_index;
        return true;
    }
    if (filepos_index == 0 && chunks_past_table == 0) return true;  // the first game stays current
    return back_to_last_game_of_previous_chunk();
}

bool step_to_next_game() {
    ++box_index;
    if (box_index < box_max) return true;
    if (box_max < chunk_records) {
        // A chunk of fewer than 10 records ended at the end of the file. Reading it again takes
        // in games added since and keeps every chunk 10 records after the one before it.
        load_chunk();
        if (box_index < box_max) return true;
        if (box_max > 0) {
            box_index = static_cast<std::int16_t>(box_max - 1);  // the last game stays current
            return true;
        }
        return back_to_last_game_of_previous_chunk();
    }
    next_chunk();
    if (load_chunk() > 0) {
        box_index = 0;
        return true;
    }
    // The end of the file: the last game stays current.
    return back_to_last_game_of_previous_chunk();
}

// ---- Screens ------------------------------------------------------------------------------------

namespace {

void wait_for_escape() {
    while (pc::scan_code(pc::bioskey(0)) != pc::scan::escape) {
    }
}

void no_box_score_screen() {
    pc::status_line("No box scores in the file   Esc quit");
    cls();
    printst(10, 10, "THERE ARE NO BOX SCORES TO READ!", colour::bright_white);
    printst(10, 15, "Press ESCAPE to exit.", colour::bright_white);
    wait_for_escape();
}

const box_score& current_game() { return boxscores[box_index]; }

// ---- Status line --------------------------------------------------------------------------------

// The records the file held at start-up, for "game N of M".
std::int64_t games_in_file = 0;

// The game to open at (0: the last one).
std::int64_t opening_game = 1;

// A line of text built up piece by piece in a fixed buffer, as the status line is for every key.
// Its longest text (two counts of 26 characters, two team names, the keys) is well below its size.
struct line_text {
    char text[256];
    std::size_t length;
};

void append(line_text& line, const char* piece) {
    const std::size_t length = strnlen(piece, sizeof line.text - 1 - line.length);
    std::memcpy(line.text + line.length, piece, length);
    line.length += length;
    line.text[line.length] = '\0';
}

// A count with its thousands set apart: 2,288.
void append_grouped(line_text& line, std::int64_t n) {
    char digits[20];  // from the units up
    int count = 0;
    std::uint64_t rest = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    char out[28];
    std::size_t length = 0;
    if (n < 0) out[length++] = '-';
    for (int i = count - 1; i >= 0; --i) {
        out[length++] = digits[i];
        if (i > 0 && i % 3 == 0) out[length++] = ',';
    }
    out[length] = '\0';
    append(line, out);
}

std::string grouped(std::int64_t n) {
    line_text line{};
    append_grouped(line, n);
    return line.text;
}

// The current game's number in the file, 1 for its first record.
std::int64_t game_number() {
    const std::int64_t chunk = chunks_past_table == 0 ? filepos_index : filepos_slots - 1 + chunks_past_table;
    return chunk * chunk_records + box_index + 1;
}

enum class view { away, home, line_score, help };

// Steps from the first game to the opening game, as RIGHT would, without drawing; stops at the
// last game of the file.
void step_to_opening_game() {
    while (opening_game == 0 || game_number() < opening_game) {
        const std::int64_t before = game_number();
        if (!step_to_next_game() || game_number() == before) break;
        pc::check_quit();
    }
    if (opening_game > game_number()) {
        std::fprintf(stderr, "gamesheet: the box score file holds %s games; game %s is past its end, so the last one is shown.\n",
                     grouped(game_number()).c_str(), grouped(opening_game).c_str());
    }
}

// Where the user is and the keys of the view, below the page.
void show_status(view v) {
    if (v == view::help) {
        pc::status_line("Help   Esc back to the box score");
        return;
    }
    const std::int64_t n = game_number();
    line_text line{};
    append(line, v == view::line_score ? "Line score " : "Box score ");
    append_grouped(line, n);
    append(line, " of ");
    append_grouped(line, games_in_file > n ? games_in_file : n);
    if (v != view::line_score) append(line, v == view::away ? " (away)" : " (home)");
    char away[team_text_size];
    char home[team_text_size];
    team_text(away, current_game(), 0);
    team_text(home, current_game(), 1);
    append(line, ": ");
    append(line, away);
    append(line, " at ");
    append(line, home);
    append(line, v == view::line_score ? "   ? help  Left/Right game  Up/Down box score  Enter print  Esc quit"
                                       : "   ? help  Left/Right game  Up/Down side  Ins/i line score  Enter print  Esc quit");
    pc::status_line(line.text);
}

}  // namespace

void display_help_screen() {
    getscreen(screen_buffer);
    cls();
    printst(5, 1, "BOX SCORE VIEWER CONTROLS:", colour::bright_white);
    const struct {
        std::int16_t row;
        const char* key;
        const char* action;
    } lines[] = {
        {5, "Up Arrow (keypad 8):", "View away stats for current box score."},
        {7, "Down Arrow (keypad 2):", "View home stats for current box score."},
        {9, "Left Arrow (keypad 4):", "View previous (earlier) box score."},
        {11, "Right Arrow (keypad 6):", "View next (later) box score."},
        {13, "INSERT key:", "View line score."},
        {15, "ENTER key:", "Print out a box score."},
        {17, "F1 key:", "View help screen (this screen)."},
        {19, "ESCAPE key:", "Quit box score viewer."},
    };
    for (const auto& l : lines) {
        printst(10, l.row, l.key, colour::light_cyan);
        printst(34, l.row, l.action, colour::light_magenta);
    }
    printst(40, 24, "Press ESCAPE to exit HELP.", colour::bright_white);
    show_status(view::help);
    wait_for_escape();
    putscreen(screen_buffer);
}

void reset_gamesheet_globals() {
    std::memset(boxscores, 0, sizeof boxscores);
    std::memset(filepos, 0, sizeof filepos);
    std::memset(screen_buffer, 0, sizeof screen_buffer);
    box_max = 0;
    box_index = 0;
    filepos_index = 0;
    chunks_past_table = 0;
    done = 0;
    box_file = nullptr;
    std::memset(gamesheet::tempstr, 0, sizeof gamesheet::tempstr);
}

void open_at_game(std::int64_t n) { opening_game = n < 0 ? 1 : n; }

std::int64_t open_box_score_file() {
    const savefile::file_entry& file = savefile::entry(savefile::file_id::boxscore);
    box_file = pc::dos_fopen(file.dos_path, "rb");
    if (box_file == nullptr) {
        std::fputs("\n", pc::standard_output());  // a line feed, then the one missing-file message
        pc::report_cannot_open(file.name);
        return -1;
    }
    const std::int64_t size = savefile::size_of(box_file);
    games_in_file = size > 0 ? size / static_cast<std::int64_t>(sizeof(box_score)) : 0;
    return games_in_file;
}

void print_games(std::int64_t first, std::int64_t last) {
    if (load_first_chunk() > 0) {
        open_at_game(first);
        if (opening_game != 1) step_to_opening_game();
        for (;;) {
            print_box_score(current_game());
            const std::int64_t printed = game_number();
            if (printed >= last || !step_to_next_game() || game_number() <= printed) break;
        }
    }
    std::fclose(box_file);
    box_file = nullptr;
}

int gamesheet_main() {
    if (open_box_score_file() < 0) return 1;
    init_screen();

    done = 0;
    if (load_first_chunk() == 0) {
        no_box_score_screen();
    } else {
        if (opening_game != 1) step_to_opening_game();
        display_box_score(current_game(), 0);
        view shown = view::away;
        show_status(shown);
        // The away page of a game stepped to, drawn once no key is waiting: a page that the next
        // key replaces would never be seen, so a run of keys typed ahead draws only the last.
        bool page_due = false;
        while (done == 0) {
            bool have_game = true;
            switch (pc::scan_code(pc::bioskey(0))) {
            case pc::scan::left:
                have_game = step_to_previous_game();
                page_due = have_game;
                shown = view::away;
                break;
            case pc::scan::right:
                have_game = step_to_next_game();
                page_due = have_game;
                shown = view::away;
                break;
            case pc::scan::up:
                display_box_score(current_game(), 0);
                page_due = false;
                shown = view::away;
                break;
            case pc::scan::down:
                display_box_score(current_game(), 1);
                page_due = false;
                shown = view::home;
                break;
            case pc::scan::insert:
                display_line_score(current_game());
                page_due = false;
                shown = view::line_score;
                break;
            case pc::scan::enter:
                print_box_score(current_game());
                break;
            case pc::scan::f1:
                display_help_screen();
                break;
            case pc::scan::escape:
                done = 1;
                break;
            default:
                break;
            }
            if (!have_game) {  // every record has gone from the file
                no_box_score_screen();
                done = 1;
            }
            if (done == 0 && pc::bioskey(1) == 0) {
                if (page_due) display_box_score(current_game(), 0);
                page_due = false;
                show_status(shown);
            }
        }
    }

    exit_screen();
    std::fclose(box_file);
    box_file = nullptr;
    return 0;
}
