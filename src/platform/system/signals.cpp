// Quit signals at any moment of the run, and the error box's process that dies with the game.
// Everything a handler touches is a lock-free atomic, and it calls only functions that are
// safe in a signal handler (sigaction, kill, pthread_kill, getpid).
#include "Signals.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>

namespace platform {

namespace {

using Handler = void (*)(int);

std::atomic<bool> signalled{false};
std::atomic<bool> oursTerm{false}, oursInt{false}, oursHup{false};
std::atomic<Handler> sdlTerm{nullptr}, sdlInt{nullptr};
pid_t gamePid = 0;
pthread_t mainThread;

// Shared with the box's process: it writes its id there, the game's handler reads it.
struct BoxPage {
    std::atomic<pid_t> Pid;
    std::atomic<bool> Closing;  // a quit signal came while the box was shown
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
BoxPage* box = nullptr;
std::atomic<bool> boxShowing{false};

std::atomic<bool>& Ours(int sig) { return sig == SIGTERM ? oursTerm : sig == SIGINT ? oursInt : oursHup; }

void OnQuitSignal(int sig);

void TakeSignal(int sig) {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

void OnQuitSignal(int sig) {
    const int savedErrno = errno;
    if (getpid() == gamePid && !pthread_equal(pthread_self(), mainThread)) {
        // A thread that did not block it (one started outside SdlTakesQuitSignals): the main
        // thread is the one that waits and must wake.
        pthread_kill(mainThread, sig);
        errno = savedErrno;
        return;
    }
    signalled = true;
    if (box && boxShowing) {
        box->Closing = true;
        const pid_t shown = box->Pid;
        if (shown > 0) kill(shown, SIGKILL);
    }
    const int asSdl = sig == SIGINT ? SIGINT : SIGTERM;
    if (const Handler sdl = asSdl == SIGINT ? sdlInt.load() : sdlTerm.load()) {
        sdl(asSdl);
        TakeSignal(asSdl);  // SDL's handler puts itself back in place
    }
    errno = savedErrno;
}

// In the child of every fork: a box's process asks to end with the game (the signal comes
// when the thread that forked it ends), and ends at once if the game is already gone or a
// quit signal came.
void InForkedChild() {
    if (!box || !boxShowing) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != gamePid) _exit(1);
    box->Pid = getpid();
    if (box->Closing) _exit(1);
}

sigset_t QuitSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void InstallQuitSignals() {
    gamePid = getpid();
    mainThread = pthread_self();
    void* page = mmap(nullptr, sizeof(BoxPage), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) box = new (page) BoxPage{};
    pthread_atfork(nullptr, nullptr, InForkedChild);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        if (sigaction(sig, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL) continue;
        Ours(sig) = true;
        TakeSignal(sig);
    }
}

bool QuitSignalled() { return signalled; }

SdlTakesQuitSignals::SdlTakesQuitSignals() {
    const sigset_t quit = QuitSet();
    pthread_sigmask(SIG_BLOCK, &quit, &previous_);
    // SDL takes a signal only where nobody else has.
    for (int sig : {SIGTERM, SIGINT})
        if (Ours(sig)) signal(sig, SIG_DFL);
}

SdlTakesQuitSignals::~SdlTakesQuitSignals() {
    for (int sig : {SIGTERM, SIGINT}) {
        if (!Ours(sig)) continue;
        struct sigaction now {};
        sigaction(sig, nullptr, &now);
        const bool sdlTook = now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN && now.sa_handler != OnQuitSignal;
        if (sdlTook) (sig == SIGINT ? sdlInt : sdlTerm) = now.sa_handler;
        TakeSignal(sig);
    }
    // What came meanwhile is taken now.
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

QuitSignalsBlocked::QuitSignalsBlocked() {
    const sigset_t quit = QuitSet();
    pthread_sigmask(SIG_BLOCK, &quit, &previous_);
}

QuitSignalsBlocked::~QuitSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

BoxProcessWatch::BoxProcessWatch() {
    if (box) {
        box->Pid = 0;
        box->Closing = false;
    }
    boxShowing = true;
    showable_ = !signalled;
}

BoxProcessWatch::~BoxProcessWatch() {
    boxShowing = false;
    if (box) box->Pid = 0;
}

}  // namespace platform
