// The terminal console. The terminal description is read once, by the terminal check at start-up;
// the terminal's modes are set and given back as curses would set them; a page is drawn only when
// the program is about to wait for a key and none is waiting (and once more when the program
// leaves), so a page appears whole. Standard output stays free for the program's messages.
#include "pc/terminal_console.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "pc/console.h"
#include "pc/key_wait.h"
#include "pc/pc.h"
#include "pc/presenter.h"
#include "pc/quit_signal.h"
#include "pc/standard_streams.h"
#include "pc/terminal.h"
#include "pc/terminal_signals.h"
#include "pc/terminfo.h"
#include "pc/wake_pipe.h"

namespace pc::detail {

namespace {

bool exit_hook = false;  // release_screen is registered with atexit

bool unicode_locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "utf8") == 0);
}

class terminal final : public console {
public:
    void open() override { open_screen(); }
    void set_cursor(int type) override { want_cursor(type != no_cursor); }
    int read_key() override {
        if (!screen_up()) open_screen();
        return next_key();
    }
    int key_at_hand() override { return waiting_key(); }
    std::FILE* printer() override { return host_printer(standard_output()); }
    std::FILE* standard_output() override { return stdout; }
    void require(const char* program) override {
        name_program(program);
        keep_standard_descriptors_open();
        check_terminal();
    }
    const char* root_directory() override { return ""; }
    void check_quit() override { honour_quit(); }
    void set_status(const char* text) override { set_status_text(text); }
};

}  // namespace

void open_screen() {
    if (screen_up()) return;
    keep_standard_descriptors_open();
    check_terminal_once();
    std::setlocale(LC_ALL, "");
    const bool unicode = unicode_locale();

    if (!open_terminal()) no_terminal("cannot open /dev/tty");
    open_wake_pipe();
    install_signal_handlers();
    hold_output();
    read_size();
    presenter_opened(unicode);
    key_wait_opened();
    prepare_terminal_strings();
    bring_screen_up();

    if (!exit_hook) exit_hook = std::atexit(release_screen) == 0;
}

void release_screen() {
    if (!screen_up()) return;
    present_last();
    give_terminal_back();
    close_terminal();
    std::fflush(stdout);
    std::fflush(stderr);
    release_output();
    restore_signal_handlers();
}

void leave_on_signal(int sig) {
    release_screen();
    std::exit(128 + sig);
}

void honour_quit() {
    if (quit_signal() != 0) leave_on_signal(quit_signal());
}

console& terminal_console() {
    static terminal instance;
    return instance;
}

}  // namespace pc::detail
