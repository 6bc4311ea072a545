// Quit signals at any moment of the run: SIGTERM, SIGINT and SIGHUP end the game with status 0
// from the first line of main on, close an error box that is shown, and are taken by the
// main thread only. The error box's process dies with the game.
#pragma once

#include <signal.h>

namespace platform {

// Installed first in main: from here on a quit signal is the game's. Until SDL's event
// handling takes them over it is only remembered (QuitSignalled). A signal the caller
// ignores (nohup, a background job) stays ignored.
void InstallQuitSignals();

// True once a quit signal came: the game is ending.
bool QuitSignalled();

// Held while SDL's first subsystems start: SDL puts its handlers for SIGINT and SIGTERM in
// place (they turn into a quit event), and ours hand the signals on to them from then on; a
// hang-up counts as SIGTERM. Meanwhile the quit signals wait on this thread, and every thread
// started from it (SDL's, the sound server's, ours) keeps them blocked for its life.
class SdlTakesQuitSignals {
public:
    SdlTakesQuitSignals();
    ~SdlTakesQuitSignals();
    SdlTakesQuitSignals(const SdlTakesQuitSignals&) = delete;
    SdlTakesQuitSignals& operator=(const SdlTakesQuitSignals&) = delete;

private:
    sigset_t previous_;
};

// Blocks the quit signals on this thread while held, so that a thread started meanwhile never
// takes them (it keeps the block for its life).
class QuitSignalsBlocked {
public:
    QuitSignalsBlocked();
    ~QuitSignalsBlocked();
    QuitSignalsBlocked(const QuitSignalsBlocked&) = delete;
    QuitSignalsBlocked& operator=(const QuitSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

// Held while an error box is shown (SDL shows it in a process of its own): a quit signal then
// closes the box, and the box's process ends with the game however the game ends. False when
// a quit signal came before: no box is to be shown.
class BoxProcessWatch {
public:
    BoxProcessWatch();
    ~BoxProcessWatch();
    BoxProcessWatch(const BoxProcessWatch&) = delete;
    BoxProcessWatch& operator=(const BoxProcessWatch&) = delete;
    bool Showable() const { return showable_; }

private:
    bool showable_ = false;
};

}  // namespace platform
