// The stand-in PC on a real terminal: the probe program in tmux, judged by the cells tmux shows,
// the bytes that reach files, how the program ends and what it leaves on the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/cp437.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/file_text.h"
#include "tests/support/run_program.h"

namespace {

using namespace std::chrono_literals;

using e2e::ansi;
using e2e::end_with_escape;  // ESC, then a normal end with the terminal given back
using test_support::file_text;

const std::string probe = PC_PROBE_PATH;

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A directory of the test's own, removed at the end.
struct temp_dir {
    temp_dir() {
        char pattern[] = "/tmp/e2e-test-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) path = pattern;
        EXPECT_FALSE(path.empty()) << "cannot make a temporary directory";
    }
    ~temp_dir() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    std::string path;
};

e2e::launch probe_run(std::vector<std::string> arguments = {}) {
    e2e::launch how;
    how.command = {probe};
    how.command.insert(how.command.end(), arguments.begin(), arguments.end());
    return how;
}

// The probe up and its page drawn.
bool page_shown(e2e::tmux_session& tmux) { return tmux.wait_for_text("pc probe") && tmux.wait_for_text("*"); }

// The scan codes the probe lists on rows 22-23, in order.
std::vector<int> listed_scan_codes(const e2e::screen& s) {
    std::istringstream words(s.row_text(22) + s.row_text(23));
    std::vector<int> codes;
    for (int code = 0; words >> code;) codes.push_back(code);
    return codes;
}

// ---- Drawing ------------------------------------------------------------------------------------

TEST(TerminalDrawing, EveryByteShowsItsCodePage437GlyphInLightGreyOnBlack) {
    e2e::tmux_session tmux(probe_run());
    ASSERT_TRUE(page_shown(tmux));
    const e2e::screen s = tmux.wait_stable();
    EXPECT_EQ(s.at(0, 1).glyph, "│");
    EXPECT_EQ(s.at(1, 1).glyph, "─");
    for (int b = 0; b < 256; ++b) {
        const e2e::cell& c = s.at(b % 64, 2 + b / 64);
        EXPECT_EQ(c.glyph, utf8(pc::detail::cp437_glyph(static_cast<unsigned char>(b)))) << "byte " << b;
        // Light grey is colour 7 and black is colour 0, never the terminal's defaults.
        EXPECT_EQ(c.fg, 7) << "byte " << b;
        EXPECT_EQ(c.bg, 0) << "byte " << b;
        EXPECT_FALSE(c.bold) << "byte " << b;
    }
    end_with_escape(tmux);
}

TEST(TerminalDrawing, SixteenForegroundsAndBackgroundsAreTheTerminalsOwnColours) {
    e2e::tmux_session tmux(probe_run());
    ASSERT_TRUE(page_shown(tmux));
    const e2e::screen s = tmux.wait_stable();
    for (int n = 0; n < 16; ++n) {
        const e2e::cell& fg = s.at(5 * n, 7);
        const e2e::cell& bg = s.at(5 * n, 8);
        if (n == 0) {
            EXPECT_EQ(s.text(0, 7, 3), "   ") << "black on black shows nothing";
        } else {
            EXPECT_EQ(s.text(5 * n, 7, 3), (n < 10 ? "c0" : "c") + std::to_string(n));
            EXPECT_EQ(fg.fg, ansi(n)) << "foreground " << n;
            EXPECT_FALSE(fg.bold) << "foreground " << n;
        }
        EXPECT_EQ(fg.bg, 0) << "foreground " << n;
        EXPECT_EQ(s.text(5 * n, 8, 3), (n < 10 ? "b0" : "b") + std::to_string(n));
        EXPECT_EQ(bg.bg, ansi(n)) << "background " << n;
        EXPECT_EQ(bg.fg, n == 15 ? 0 : 15) << "background " << n;
    }
    end_with_escape(tmux);
}

TEST(TerminalDrawing, SameColourCellsAreBlanksAndClearedCellsArePaintedBlack) {
    e2e::tmux_session tmux(probe_run());
    ASSERT_TRUE(page_shown(tmux));
    const e2e::screen s = tmux.wait_stable();
    struct expected {
        int column;
        int background;
    };
    for (const expected e : {expected{0, 4}, expected{1, 7}, expected{2, 0}, expected{3, 0}}) {
        EXPECT_EQ(s.at(e.column, 10).glyph, " ") << "column " << e.column;
        EXPECT_EQ(s.at(e.column, 10).bg, ansi(e.background)) << "column " << e.column;
    }
    // Cleared cells (character 7, attribute 0) are black, not the terminal's default background.
    for (int column : {0, 40, 79}) {
        EXPECT_EQ(s.at(column, 15).glyph, " ");
        EXPECT_EQ(s.at(column, 15).bg, 0);
    }
    EXPECT_EQ(s.at(79, 24).glyph, "*");
    EXPECT_EQ(s.at(79, 24).fg, ansi(14));
    end_with_escape(tmux);
}

TEST(TerminalDrawing, AnEightColourTerminalShowsBrightColoursAsBold) {
    e2e::launch how = probe_run();
    how.term = "xterm";
    e2e::tmux_session tmux(how);
    ASSERT_TRUE(page_shown(tmux));
    const e2e::screen s = tmux.wait_stable();
    for (int n = 1; n < 16; ++n) {
        const e2e::cell& c = s.at(5 * n, 7);
        EXPECT_EQ(c.fg, ansi(n & 7)) << "foreground " << n;
        EXPECT_EQ(c.bold, n >= 8) << "foreground " << n;
        EXPECT_EQ(c.bg, 0) << "foreground " << n;
        EXPECT_EQ(s.at(5 * n, 8).bg, ansi(n & 7)) << "background " << n;
    }
    EXPECT_EQ(s.at(0, 2 + 179 / 64).fg, 7);  // light grey on black is explicit here too
    EXPECT_EQ(s.at(0, 2 + 179 / 64).bg, 0);
    EXPECT_EQ(s.at(0, 1).glyph, "│");
    end_with_escape(tmux);
}

TEST(TerminalDrawing, ATerminalWithoutColoursShowsBrightAsBoldAndBackgroundsReversed) {
    e2e::launch how = probe_run();
    how.term = "vt100";
    e2e::tmux_session tmux(how);
    ASSERT_TRUE(page_shown(tmux));
    const e2e::screen s = tmux.wait_stable();
    EXPECT_EQ(s.text(5, 7, 3), "c01");
    EXPECT_FALSE(s.at(5, 7).bold);
    EXPECT_TRUE(s.at(45, 7).bold);  // c09
    EXPECT_FALSE(s.at(0, 8).reverse);
    EXPECT_TRUE(s.at(5, 8).reverse);  // b01
    EXPECT_EQ(s.at(0, 1).glyph, "│");
    end_with_escape(tmux);
}

TEST(TerminalDrawing, WithoutAUnicodeLocaleTheGlyphsHaveAsciiStandIns) {
    e2e::launch how = probe_run();
    how.locale = "";
    e2e::tmux_session tmux(how);
    ASSERT_TRUE(page_shown(tmux));
    const e2e::screen s = tmux.wait_stable();
    EXPECT_EQ(s.text(0, 1, 2), "|-");
    for (int b = 0; b < 256; ++b) {
        const std::string expected(1, pc::detail::cp437_ascii(static_cast<unsigned char>(b)));
        EXPECT_EQ(s.at(b % 64, 2 + b / 64).glyph, expected) << "byte " << b;
    }
    end_with_escape(tmux);
}

TEST(TerminalDrawing, ASmallTerminalGetsANoticeAndTheFullSizeThePageAgain) {
    e2e::tmux_session tmux(probe_run());
    ASSERT_TRUE(page_shown(tmux));
    tmux.send_keys({"a"});
    ASSERT_TRUE(tmux.wait_for_text("keys 1"));
    const std::string page = tmux.wait_stable().all_text();

    tmux.resize(60, 20);
    ASSERT_TRUE(tmux.wait_for_text("Make it larger."));
    const e2e::screen notice = tmux.wait_stable();
    EXPECT_EQ(notice.text(0, 0, 25), "The screen needs 80 x 25;") << notice.dump();
    EXPECT_EQ(notice.text(0, 1, 25), "this terminal is 60 x 20.") << notice.dump();
    EXPECT_FALSE(notice.contains("pc probe"));
    // Keys pressed while the page cannot be seen do not reach the program.
    tmux.send_keys({"b"});

    tmux.resize(80, 25);
    ASSERT_TRUE(tmux.wait_for_text("pc probe"));
    EXPECT_EQ(tmux.wait_stable().all_text(), page);

    // On a larger terminal the page keeps its place and the rest is black too.
    tmux.resize(100, 30);
    ASSERT_TRUE(tmux.wait_until([](const e2e::screen& s) { return s.columns == 100 && s.rows == 30; }, "100 x 30"));
    const e2e::screen large = tmux.wait_stable();
    EXPECT_EQ(large.text(0, 0, 8), "pc probe");
    EXPECT_EQ(large.at(79, 24).glyph, "*");
    for (const auto& [column, row] : {std::pair{90, 0}, std::pair{85, 24}, std::pair{10, 28}, std::pair{99, 29}}) {
        EXPECT_EQ(large.at(column, row).glyph, " ") << column << "," << row;
        EXPECT_EQ(large.at(column, row).bg, 0) << column << "," << row;
    }
    end_with_escape(tmux);
}

// 80 x 24 is the default of most terminals: a page with a blank row is shown whole without its
// last blank row; a page with no blank row gets the notice, which says how to leave, and keys
// pressed while it is up are dropped, never acted on unseen.
TEST(TerminalDrawing, On24RowsAPageGoesWithoutItsLastBlankRowAndAFullOneGetsTheNotice) {
    e2e::launch how = probe_run();
    how.rows = 24;
    e2e::tmux_session tmux(how);
    ASSERT_TRUE(page_shown(tmux));
    tmux.send_keys({"a"});
    ASSERT_TRUE(tmux.wait_for_text("keys 1"));
    e2e::screen s = tmux.wait_stable();
    // Rows 0-22 as they are; page row 23 (blank) left out, page row 24 on the terminal's last.
    EXPECT_EQ(s.text(0, 0, 8), "pc probe");
    EXPECT_EQ(s.text(0, 21, 6), "keys 1");
    EXPECT_EQ(s.at(79, 23).glyph, "*");
    EXPECT_EQ(s.at(79, 23).fg, e2e::ansi(14));

    tmux.send_keys({"0"});  // a dot in every blank row: no row to leave out
    ASSERT_TRUE(tmux.wait_for_text("Make it larger."));
    s = tmux.wait_stable();
    EXPECT_EQ(s.row_text(0).substr(0, 69), "The screen needs 80 x 25; this terminal is 80 x 24. Make it larger.  ");
    EXPECT_EQ(s.text(0, 1, 13), "Ctrl-C quits.");
    tmux.send_keys({"b"});  // dropped
    std::this_thread::sleep_for(100ms);

    tmux.resize(80, 25);
    ASSERT_TRUE(tmux.wait_for_text("pc probe"));
    s = tmux.wait_stable();
    EXPECT_EQ(s.text(0, 21, 7), "keys 2 ") << "the key pressed under the notice was acted on";
    EXPECT_EQ(s.at(40, 23).glyph, ".");
    EXPECT_EQ(s.at(79, 24).glyph, "*");

    tmux.resize(80, 24);
    ASSERT_TRUE(tmux.wait_for_text("Ctrl-C quits."));
    tmux.send_keys({"C-c"});
    const auto end = tmux.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->code, 128 + SIGINT);
    EXPECT_TRUE(end->modes_same);
}

// ---- Keys ---------------------------------------------------------------------------------------

TEST(TerminalKeys, EveryKeyOfThePcKeyboardArrivesWithItsScanCode) {
    e2e::tmux_session tmux(probe_run());
    ASSERT_TRUE(page_shown(tmux));
    ASSERT_TRUE(tmux.modes().keypad_application) << "the keypad must send its own sequences";
    struct group {
        std::vector<std::string> keys;
        std::vector<int> scan_codes;
    };
    const std::vector<group> groups = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{"Enter", "C-j", "KPEnter"}, {28, 28, 28}},
        {{"a", "A", "b", "B", "c", "C", "d", "D"}, {30, 30, 48, 48, 46, 46, 32, 32}},
        {{"F1", "?", "Up", "Left", "Right", "Down", "IC"}, {59, 59, 72, 75, 77, 80, 82}},
        {{"KP8", "KP2", "KP4", "KP6", "KP0"}, {72, 80, 75, 77, 82}},
        {{"KP5", "KP7", "KP.", "x", "F2", "Home"}, {0, 0, 0, 0, 0, 0}},
        // Alt with a key and keys whose sequences mean nothing here are no ESCAPE.
        {{"M-a", "C-Left", "S-F5"}, {0, 0, 0}},
        // Ctrl-L draws the screen anew and is no key of the program's.
        {{"C-l", "a"}, {30}},
    };
    std::vector<int> expected;
    for (const group& g : groups) {
        tmux.send_keys(g.keys);
        expected.insert(expected.end(), g.scan_codes.begin(), g.scan_codes.end());
        const std::string count = "keys " + std::to_string(expected.size()) + " ";
        ASSERT_TRUE(tmux.wait_for_text(count));
    }
    // A byte that is no character in the locale is dropped, and takes no key after it with it.
    tmux.send_literal("\xff");
    tmux.send_keys({"b"});
    expected.push_back(48);
    ASSERT_TRUE(tmux.wait_for_text("keys " + std::to_string(expected.size()) + " "));
    // The rest of a key's sequence may come a little after its ESC.
    tmux.send_keys({"Escape"});
    tmux.send_literal("OA");
    expected.push_back(72);
    ASSERT_TRUE(tmux.wait_for_text("keys " + std::to_string(expected.size()) + " "));
    // A sequence no terminfo entry knows is one key of no use, not ESCAPE and then its letters.
    tmux.send_literal("\033[99;5~");
    expected.push_back(0);
    ASSERT_TRUE(tmux.wait_for_text("keys " + std::to_string(expected.size()) + " "));
    tmux.send_keys({"a"});
    expected.push_back(30);
    ASSERT_TRUE(tmux.wait_for_text("keys " + std::to_string(expected.size()) + " "));
    EXPECT_EQ(listed_scan_codes(tmux.capture()), expected);
    end_with_escape(tmux);
}

// Keys that are already there when the program asks are seen waiting with bioskey(1), and each
// still arrives once, in order: Ctrl-L is passed over, a key of no use is -1, and the last key has
// none after it. The probe sleeps on C while the rest arrives.
TEST(TerminalKeys, KeysAlreadyThereAreSeenWaitingAndEachArrivesOnce) {
    e2e::tmux_session tmux(probe_run({"--ahead"}));
    ASSERT_TRUE(page_shown(tmux));
    tmux.send_keys({"c"});
    tmux.send_keys({"Right", "Right", "1", "x", "C-l", "a"});
    ASSERT_TRUE(tmux.wait_for_text("keys 6 "));
    const e2e::screen s = tmux.wait_stable();
    EXPECT_EQ(listed_scan_codes(s), (std::vector<int>{46, 77, 77, 2, 0, 30}));
    // After c the sleep has not begun when bioskey(1) asks; after each later key, the next.
    const std::string expected = "ahead 0 " + std::to_string(77 << 8) + " " + std::to_string(2 << 8 | '1') + " -1 " +
                                 std::to_string(30 << 8 | 'a') + " 0";
    EXPECT_EQ(s.row_text(19).substr(0, expected.size() + 1), expected + " ") << s.dump();
    end_with_escape(tmux);
}

TEST(TerminalKeys, EscapeAloneAnswersPromptly) {
    e2e::tmux_session tmux(probe_run());
    ASSERT_TRUE(page_shown(tmux));
    const auto pressed = std::chrono::steady_clock::now();
    tmux.send_keys({"Escape"});
    const auto end = tmux.wait_exit(2s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->code, 0);
    EXPECT_LT(took, 1000ms);
    RecordProperty("escape_to_exit_ms", static_cast<int>(took.count()));
    std::printf("ESC to the end of the program: %lld ms\n", static_cast<long long>(took.count()));
}

// ---- Leaving ------------------------------------------------------------------------------------

TEST(TerminalLeaving, QuitSignalsRestoreTheTerminalAndEndWith128PlusTheSignal) {
    struct way {
        const char* name;
        int signal;
        const char* key;  // sent as a key instead of a signal when set
    };
    for (const way w : {way{"SIGTERM", SIGTERM, nullptr}, way{"SIGHUP", SIGHUP, nullptr}, way{"Ctrl-C", SIGINT, "C-c"}}) {
        SCOPED_TRACE(w.name);
        e2e::tmux_session tmux(probe_run());
        ASSERT_TRUE(page_shown(tmux));
        ASSERT_TRUE(tmux.modes().alternate_screen);
        EXPECT_FALSE(tmux.modes().cursor_visible);
        if (w.key != nullptr) tmux.send_keys({w.key});
        else tmux.signal(w.signal);
        const auto end = tmux.wait_exit();
        ASSERT_TRUE(end.has_value());
        EXPECT_FALSE(end->signalled);
        EXPECT_EQ(end->code, 128 + w.signal);
        EXPECT_TRUE(end->modes_same);
        const e2e::pane_modes m = tmux.modes();
        EXPECT_FALSE(m.alternate_screen);
        EXPECT_TRUE(m.cursor_visible);
        EXPECT_FALSE(m.keypad_application);
    }
}

TEST(TerminalLeaving, ACrashLeavesTheTerminalUsable) {
    struct crash {
        const char* option;
        const char* key;
        int signal;
    };
    for (const crash c : {crash{"--crash", "c", SIGSEGV}, crash{"--fault", "c", SIGSEGV}, crash{"", "C-\\", SIGQUIT}}) {
        SCOPED_TRACE(c.key);
        SCOPED_TRACE(c.option);
        e2e::tmux_session tmux(probe_run(c.option[0] != '\0' ? std::vector<std::string>{c.option} : std::vector<std::string>{}));
        ASSERT_TRUE(page_shown(tmux));
        tmux.send_keys({c.key});
        const auto end = tmux.wait_exit();
        ASSERT_TRUE(end.has_value());
        // Plainly the program dies of the signal; under a sanitizer, which reports a crash, it
        // ends with the sanitizer's failure status.
        EXPECT_TRUE((end->signalled && end->signal == c.signal) || (!end->signalled && end->code != 0))
            << "signal " << end->signal << " code " << end->code;
        EXPECT_TRUE(end->modes_same);
        const e2e::pane_modes m = tmux.modes();
        EXPECT_FALSE(m.alternate_screen);
        EXPECT_TRUE(m.cursor_visible);
        EXPECT_FALSE(m.keypad_application);
    }
}

TEST(TerminalLeaving, ASecondQuitSignalEndsAProgramThatNoLongerWaitsForKeys) {
    e2e::tmux_session tmux(probe_run({"--busy"}));
    ASSERT_TRUE(page_shown(tmux));
    tmux.send_keys({"c"});
    std::this_thread::sleep_for(100ms);
    tmux.signal(SIGTERM);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(tmux.ended()) << "one signal is acted on at the next wait for a key";
    tmux.signal(SIGTERM);
    const auto end = tmux.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_FALSE(end->signalled);
    EXPECT_EQ(end->code, 143);
    EXPECT_TRUE(end->modes_same);
    EXPECT_FALSE(tmux.modes().alternate_screen);
    EXPECT_TRUE(tmux.modes().cursor_visible);
}

// Whether the process has gone (a zombie waiting for a parent that no longer exists counts).
bool process_gone(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

TEST(TerminalLeaving, AHangUpEndsTheProgram) {
    e2e::tmux_session tmux(probe_run());
    ASSERT_TRUE(page_shown(tmux));
    const int pid = tmux.pid();
    ASSERT_GT(pid, 0);
    tmux.kill_server();
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (!process_gone(pid) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(process_gone(pid)) << "the probe went on without its terminal";
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TEST_ADDRESS_SANITIZER 1
#endif

#ifdef TEST_ADDRESS_SANITIZER
// AddressSanitizer ends the program over an error it found itself, without a signal: the terminal
// is given back first and its report, written while the screen was up, is shown afterwards.
TEST(TerminalLeaving, AnErrorFoundByTheSanitizerLeavesTheTerminalUsableAndItsReportReadable) {
    e2e::tmux_session tmux(probe_run({"--overflow"}));
    ASSERT_TRUE(page_shown(tmux));
    tmux.send_keys({"c"});
    const auto end = tmux.wait_exit(10s);
    ASSERT_TRUE(end.has_value());
    EXPECT_NE(end->code, 0);
    EXPECT_TRUE(end->modes_same);
    EXPECT_FALSE(tmux.modes().alternate_screen);
    EXPECT_TRUE(tmux.modes().cursor_visible);
    EXPECT_TRUE(tmux.wait_for_text("==ABORTING"));  // the last line of its report
}
#endif  // only a sanitizer build has such a report to show

TEST(TerminalLeaving, ExitWithoutExitScreenRestoresTheTerminalAndWritesHeldOutput) {
    e2e::tmux_session tmux(probe_run({"--exit"}));
    ASSERT_TRUE(page_shown(tmux));
    tmux.send_keys({"d", "b"});
    const auto end = tmux.wait_exit();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->code, 3);
    EXPECT_TRUE(end->modes_same);
    EXPECT_FALSE(tmux.modes().alternate_screen);
    EXPECT_TRUE(tmux.modes().cursor_visible);
    EXPECT_TRUE(tmux.wait_for_text("probe output line"));
}

// ---- Standard output ----------------------------------------------------------------------------

TEST(TerminalOutput, RedirectedStandardOutputGetsTheBytesAsWritten) {
    temp_dir dir;
    e2e::launch how = probe_run();
    how.stdout_file = dir.path + "/out";
    e2e::tmux_session redirected(how);
    ASSERT_TRUE(page_shown(redirected));
    redirected.send_keys({"d", "d"});
    ASSERT_TRUE(redirected.wait_for_text("keys 2"));
    end_with_escape(redirected);
    EXPECT_EQ(file_text(how.stdout_file), "probe output line\t\xC3\xA9\nprobe output line\t\xC3\xA9\n");
}

TEST(TerminalOutput, OutputOnTheTerminalIsHeldUntilTheScreenIsReleased) {
    e2e::tmux_session tmux(probe_run());
    ASSERT_TRUE(page_shown(tmux));
    tmux.send_keys({"d", "D"});
    ASSERT_TRUE(tmux.wait_for_text("keys 2"));
    const e2e::screen while_up = tmux.wait_stable();
    EXPECT_FALSE(while_up.contains("probe output line")) << while_up.dump();
    EXPECT_FALSE(while_up.contains("probe error line")) << while_up.dump();
    EXPECT_EQ(while_up.text(0, 0, 8), "pc probe");
    end_with_escape(tmux);
    ASSERT_TRUE(tmux.wait_for_text("probe output line"));
    const e2e::screen after = tmux.capture();
    // Standard error is unbuffered and standard output buffered, as with any file.
    EXPECT_EQ(after.text(0, 0, 16), "probe error line") << after.dump();
    EXPECT_EQ(after.text(0, 1, 17), "probe output line") << after.dump();
}

// ---- The printer --------------------------------------------------------------------------------

// Runs the probe in `directory`, pressing ENTER `times` times, then ESC.
void print_lines(const std::string& directory, const std::vector<std::pair<std::string, std::string>>& environment,
                 int times, const std::string& stdout_file = "") {
    e2e::launch how = probe_run();
    how.directory = directory;
    how.environment = environment;
    how.stdout_file = stdout_file;
    e2e::tmux_session tmux(how);
    ASSERT_TRUE(page_shown(tmux));
    for (int i = 0; i < times; ++i) tmux.send_keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for_text("keys " + std::to_string(times) + " "));
    tmux.send_keys({"a"});  // the program goes on after printing
    ASSERT_TRUE(tmux.wait_for_text("keys " + std::to_string(times + 1) + " "));
    end_with_escape(tmux);
}

class TerminalPrinter : public ::testing::Test {
protected:
    temp_dir dir;
    const std::string& directory = dir.path;
};

TEST_F(TerminalPrinter, PrintoutsAreAppendedToTheFileNamedByPrnAcrossRuns) {
    const std::string file = directory + "/printout";
    print_lines(directory, {{"PRN", file}}, 1);
    print_lines(directory, {{"PRN", file}}, 2);
    EXPECT_EQ(file_text(file), "probe printer line\nprobe printer line\nprobe printer line\n");
    EXPECT_FALSE(std::filesystem::exists(directory + "/printer.txt"));
}

TEST_F(TerminalPrinter, WithoutPrnPrintoutsGoToPrinterTxtInTheWorkingDirectory) {
    print_lines(directory, {}, 1);
    print_lines(directory, {}, 1);
    EXPECT_EQ(file_text(directory + "/printer.txt"), "probe printer line\nprobe printer line\n");
}

TEST_F(TerminalPrinter, AnUnopenablePrinterFileIsReportedOnceAndTheProgramGoesOn) {
    const std::string file = directory + "/no/such/folder/printout";
    print_lines(directory, {{"PRN", file}}, 2, directory + "/out");
    EXPECT_EQ(file_text(directory + "/out"),
              "Cannot open the printer file " + file + " for appending; printouts are discarded.\n");
    EXPECT_FALSE(std::filesystem::exists(directory + "/no"));
}

// ---- No usable terminal -------------------------------------------------------------------------

// Runs the probe in a session of its own, so that it has no controlling terminal at all.
test_support::run_result run_without_terminal() {
    test_support::run_options options;
    options.own_session = true;
    return test_support::run_program(probe, "", options);
}

TEST(TerminalMissing, WithoutAControllingTerminalOneLineOnStandardErrorAndStatus1) {
    const test_support::run_result f = run_without_terminal();
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(f.err.rfind("pc_probe: no terminal to show the screen on: cannot open /dev/tty (", 0), 0U) << f.err;
    EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << f.err;
    EXPECT_EQ(f.err.back(), '\n');
}

TEST(TerminalMissing, ATerminalTypeCursesCannotUseGivesOneLineAndStatus1) {
    struct kind {
        const char* term;
        const char* message;
    };
    for (const kind k : {kind{"unknown-terminal", "pc_probe: no terminal to show the screen on: the terminal type "
                                                  "\"unknown-terminal\" is not known here; set TERM to the type of "
                                                  "this terminal\n"},
                         kind{"dumb", "pc_probe: no terminal to show the screen on: the terminal type \"dumb\" "
                                      "cannot place the cursor\n"}}) {
        SCOPED_TRACE(k.term);
        temp_dir dir;
        e2e::launch how = probe_run();
        how.term = k.term;
        how.stdout_file = dir.path + "/out";
        how.stderr_file = dir.path + "/err";
        e2e::tmux_session run(how);
        const auto end = run.wait_exit();
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->code, 1);
        EXPECT_TRUE(end->modes_same);
        EXPECT_EQ(file_text(how.stderr_file), k.message);
        EXPECT_EQ(file_text(how.stdout_file), "");
        EXPECT_FALSE(run.modes().alternate_screen);
    }
}

// ---- Suspending ---------------------------------------------------------------------------------

TEST(TerminalSuspend, CtrlZSuspendsAndFgRedrawsThePage) {
    e2e::launch how;
    how.shell = "exec bash --norc --noprofile -i";
    how.environment = {{"PS1", "$ "}, {"HISTFILE", "/dev/null"}};
    e2e::tmux_session tmux(how);
    ASSERT_TRUE(tmux.wait_for_text("$"));
    tmux.send_literal(probe);
    tmux.send_keys({"Enter"});
    ASSERT_TRUE(page_shown(tmux));
    tmux.send_keys({"a"});
    ASSERT_TRUE(tmux.wait_for_text("keys 1"));
    const std::string page = tmux.wait_stable().all_text();

    tmux.send_keys({"C-z"});
    ASSERT_TRUE(tmux.wait_for_text("Stopped"));
    EXPECT_FALSE(tmux.modes().alternate_screen);
    EXPECT_TRUE(tmux.modes().cursor_visible);

    tmux.send_literal("fg");
    tmux.send_keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for_text("pc probe"));
    EXPECT_EQ(tmux.wait_stable().all_text(), page);
    EXPECT_TRUE(tmux.modes().alternate_screen);
    EXPECT_TRUE(tmux.modes().keypad_application) << "the keypad must send its own sequences again";
    tmux.send_keys({"b"});  // the program still reads keys
    ASSERT_TRUE(tmux.wait_for_text("keys 2"));
    tmux.send_keys({"Escape"});
    ASSERT_TRUE(tmux.wait_for_no_text("pc probe"));
    EXPECT_FALSE(tmux.modes().alternate_screen);
}

}  // namespace
