// The signal handlers of the screen.
#include "pc/terminal_signals.h"

#include <signal.h>

#include <cerrno>

#include "pc/quit_signal.h"
#include "pc/terminal.h"
#include "pc/wake_pipe.h"

// Set by the sanitizer runtimes when they are linked in: a function they call before ending the
// program over an error they found themselves, which is no signal this file could catch.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace pc::detail {

namespace {

// The terminal's size changed (SIGWINCH) since the key loop last looked.
volatile sig_atomic_t resized = 0;
// The program was suspended (Ctrl-Z) and has been resumed since: the page is drawn whole.
volatile sig_atomic_t resumed = 0;

constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction previous_actions[NSIG];
bool installed[NSIG];

void on_crash(int sig, siginfo_t* info, void*) {
    const int saved_errno = errno;
    emergency_restore();
    // Hand the signal on to whoever had it before (the default action, or a sanitizer that
    // reports it). A fault of the program's own happens again when the handler returns, now
    // meeting that handler; a signal that was sent is sent again.
    ::sigaction(sig, &previous_actions[sig], nullptr);
    const bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) && info != nullptr &&
                       info->si_code > 0;
    if (!fault) ::raise(sig);
    errno = saved_errno;
}

void on_sanitizer_death() { emergency_restore(); }

void on_resize(int) {
    const int saved_errno = errno;
    resized = 1;
    wake_key_wait();
    errno = saved_errno;
}

// Ctrl-Z: the terminal given back and the program stopped, as the signal's default action stops
// it; once it is continued (fg), the terminal taken over again and the page drawn whole. Only
// calls that are safe inside a signal handler.
void on_suspend(int sig) {
    const int saved_errno = errno;
    const bool was_up = screen_up();
    if (was_up) give_terminal_back();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    ::sigaction(sig, &stop, &ours);
    sigset_t just_this;
    sigemptyset(&just_this);
    sigaddset(&just_this, sig);
    ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
    ::raise(sig);  // stopped here until continued
    ::sigprocmask(SIG_BLOCK, &just_this, nullptr);
    ::sigaction(sig, &ours, nullptr);
    if (was_up) {
        take_terminal();
        resumed = 1;
        resized = 1;  // it may have been resized meanwhile
        wake_key_wait();
    }
    errno = saved_errno;
}

}  // namespace

void install_signal_handlers() {
    // A second quit signal before the first was acted on gives the terminal back from the handler.
    reset_quit_signal(emergency_restore);
    resumed = 0;
    resized = 0;
    // Crash handlers run on a stack of their own, so that a stack overflow still restores the
    // terminal; a stack a sanitizer set up already is kept.
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
        static char crash_stack[64 * 1024];
        stack_t ours{};
        ours.ss_sp = crash_stack;
        ours.ss_size = sizeof crash_stack;
        ::sigaltstack(&ours, nullptr);
    }
    for (int sig : quit_signals) {
        struct sigaction before {};
        ::sigaction(sig, nullptr, &before);
        if (before.sa_handler == SIG_IGN) continue;  // started immune to it (nohup, background): stay so
        struct sigaction action {};
        action.sa_handler = on_quit_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: the wait for a key is to end
        installed[sig] = ::sigaction(sig, &action, &previous_actions[sig]) == 0;
    }
    for (int sig : crash_signals) {
        struct sigaction action {};
        action.sa_sigaction = on_crash;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        installed[sig] = ::sigaction(sig, &action, &previous_actions[sig]) == 0;
    }
    // A new size is looked up when the key loop is told.
    {
        struct sigaction action {};
        action.sa_handler = on_resize;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        installed[SIGWINCH] = ::sigaction(SIGWINCH, &action, &previous_actions[SIGWINCH]) == 0;
    }
    // Ctrl-Z, where the program may be stopped at all: a shell with job control leaves SIGTSTP at
    // its default, one without sets it to be ignored.
    {
        struct sigaction before {};
        ::sigaction(SIGTSTP, nullptr, &before);
        if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_DFL) {
            struct sigaction action {};
            action.sa_handler = on_suspend;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            installed[SIGTSTP] = ::sigaction(SIGTSTP, &action, &previous_actions[SIGTSTP]) == 0;
        }
    }
    // Output redirected into a pipe whose reader has gone must not end the program with the
    // terminal still taken over; such writes just fail.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    installed[SIGPIPE] = ::sigaction(SIGPIPE, &ignore, &previous_actions[SIGPIPE]) == 0;

    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(on_sanitizer_death);
}

void restore_signal_handlers() {
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!installed[sig]) continue;
        ::sigaction(sig, &previous_actions[sig], nullptr);
        installed[sig] = false;
    }
}

bool take_resized() {
    if (resized == 0) return false;
    resized = 0;
    return true;
}

bool take_resumed() {
    if (resumed == 0) return false;
    resumed = 0;
    return true;
}

}  // namespace pc::detail
