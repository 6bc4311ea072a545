// The one host of the game's form, for the game, the script runner, the tests and the
// benchmarks: it owns the clock and the form, starts the form as the game starts, and
// runs its frames and motion ticks. Every error that leaves start-up, a frame, a tick or
// a handler meets the same edge: it is shown, and the program goes on or ends with it.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/Form.h"
#include "app/Handlers.h"

class SettingsKeeper;

// The stages of start-up, in order.
enum class StartStage {
    Created,  // the form exists and the display is connected
    Started,  // FormCreate has loaded every asset, and the sound device is asked for
    Up,       // the display is up, on the title menu
};

// Where a host keeps the best games, and what it told last of reading them.
struct BestGamesPlace {
    std::string File;
    std::ostream* Log = nullptr;
    std::string PlayerName;
    std::string LastTold;
};

class FormHost {
public:
    // devices: the window and sound card, or their stand-ins (the script runner, the tests).
    FormHost(std::unique_ptr<platform::Clock> clock, platform::Devices devices, ErrorSink showError);
    ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    // Runs the start-up stages not yet run, up to and including `last`. False when one
    // failed, now or before (its error shown): the game cannot run. Program end passes.
    bool Start(StartStage last = StartStage::Up);

    // Before the form is started: its settings are read from file once it has loaded its
    // assets (before the display comes up), written when the options screen is left and
    // when the host ends, each time only when they changed. Problems are told on log.
    // Without this call the game starts and ends as its defaults say, keeping nothing.
    // fullScreenThisRun: the display mode of this run over the kept one, not kept itself
    // unless the player changes the mode in the options.
    void KeepSettings(const std::string& file, std::ostream& log, std::optional<bool> fullScreenThisRun = {});
    // Before the form is started: the ten best games are kept in file (ScoreTable.h), and a
    // game that belongs there asks for a name, prefilled with playerName. A table that
    // cannot be read is told on log once, however often the table is shown. Without this
    // call a game's end goes on to the title menu, as its rules say.
    void KeepBestGames(const std::string& file, std::ostream& log, const std::string& playerName);

    // The display can show a frame: Timer1 runs and the display's surfaces are usable.
    bool CanFrame() const;
    // One frame, counted by Timer1, only when CanFrame.
    void Frame();
    // One motion tick, only while Timer2 is enabled.
    void Tick();
    // Timer2's due tick: its due time moves on one period (the scheduler says when it is due).
    void FireDueTick();

    // Runs a handler at the edge: an error is shown, program end passes through. True
    // when the handler ran to its end.
    template <typename Handler>
    bool Handle(Handler&& handler) {
        return RunHandler(std::forward<Handler>(handler), showError_);
    }

    TForm1& Form() { return *form_; }
    const TForm1& Form() const { return *form_; }
    const platform::Clock& Clock() const { return *clock_; }

private:
    std::unique_ptr<platform::Clock> clock_;
    platform::Devices devices_;
    ErrorSink showError_;
    std::unique_ptr<SettingsKeeper> settings_;  // before the form: it outlives the form's hook
    std::unique_ptr<BestGamesPlace> bestGames_;
    std::unique_ptr<TForm1> form_;
    int stagesRun_ = 0;
    bool failed_ = false;  // a stage failed: the game cannot run
};
