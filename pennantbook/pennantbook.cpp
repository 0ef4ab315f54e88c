// The records menu and pennantbook's main.
#include "pennantbook/pennantbook.h"

#include <string>

#include "pc/pc.h"
#include "pennantbook/records.h"
#include "screen/screen.h"

// Runs a key loop over the records menu: each pass redraws the menu and status line, waits for one
// key and acts on it, until Escape closes the screen. The team and record files are loaded once,
// before the loop, so pages and printouts share the same data. The digit keys set last_shown,
// which Enter later hands to print_division.
std::int16_t last_shown;

namespace {

// Drawn again on every pass, because the cls after the postseason menu wipes it.
void draw_records_menu() {
    text_at(34, 19, "Press 1) to see AL East records.", colour::bright_white);
    text_at(40, 20, "2) to see AL West records.", colour::bright_white);
    text_at(40, 21, "3) to see NL East records.", colour::bright_white);
    text_at(40, 22, "4) to see NL West records.", colour::bright_white);
    text_at(40, 23, "5) to see postseason records.", colour::bright_white);
    text_at(40, 24, "ENTER to print records, ESCAPE to quit.", colour::bright_white);
}

// A division's standings page, remembered for ENTER.
bool division_shown = false;
void show_division(std::int16_t division) {
    display_division(division);
    last_shown = division;
    division_shown = true;
}

// Where the user is and the keys of the menu, below the page.
void menu_status() {
    static const char* const names[division_count] = {"AL East", "AL West", "NL East", "NL West"};
    // last_shown is visible to other files, so an index outside 0 to 3 falls back to AL East here.
    const char* shown = names[last_shown >= 0 && last_shown < division_count ? last_shown : 0];
    std::string text = "Records";
    // After key 3 the text starts "Records, NL East"; before any page it is "Records menu", yet
    // Enter already offers AL East.
    if (division_shown) {
        text += ", ";
        text += shown;
    } else {
        text += " menu";
    }
    text += "   1-4 standings  5 postseason  Enter print ";
    text += shown;
    text += "  Esc quit";
    pc::status_line(text.c_str());
}

}  // namespace

int pennantbook_main() {
    init_screen();
    get_team_characteristics();
    get_records();
    cls();
    last_shown = 0;
    division_shown = false;
    for (;;) {
        draw_records_menu();
        menu_status();
        switch (pc::scan_code(pc::bioskey(0))) {
            case pc::scan::digit_1: show_division(0); break;
            case pc::scan::digit_2: show_division(1); break;
            case pc::scan::digit_3: show_division(2); break;
            case pc::scan::digit_4: show_division(3); break;
            case pc::scan::digit_5:
                // The postseason menu draws its lines without clearing, so the standings page must
                // go first.
                cls();
                display_postseason_recs();
                cls();
                break;
            case pc::scan::enter: print_division(last_shown); break;
            case pc::scan::escape:
                exit_screen();
                return 0;
            default: break;
        }
    }
}
