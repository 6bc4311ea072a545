// The script runner: plays the game's form headless on virtual time, driven by commands
// read one per line, and answers on its output, flushed after each command.
//
// `run` serves ticks and frames by the game's own scheduler, so a scenario runs the game's
// real schedule (shared wake-ups, ticks waiting for the next frame, the frames' pace). It
// differs from the game's loop where the runner has no window:
// - Input comes between commands, at the virtual moment the last command left. As the game's
//   loop does when an event wakes it, it first serves the ticks that fell due (those that
//   waited for a frame after the end of a `run`), so input and ticks keep their order in time.
// - `tick` and `frame` serve one step at once, outside the schedule: they move neither the
//   virtual clock nor the times the schedule has set.
// - Sleeps end exactly when the scheduler says; the game's loop waits in whole milliseconds,
//   rounded up, and wakes as late as the machine lets it.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/FormHost.h"
#include "app/Scheduler.h"

class ScriptRunner {
public:
    // echo: each command line is written to out, after "> ", before its answer.
    ScriptRunner(std::ostream& out, std::ostream& err, bool echo = false);
    ~ScriptRunner();

    // Starts the program as the game does, then runs every command of the input.
    // Returns the exit status: 0 at the end of the input or at program end, 1 when the
    // program could not start, 2 for a command it does not understand.
    int Run(std::istream& in);

private:
    bool Start();
    // Runs one command line; false when the runner must stop (status in status_).
    bool Execute(const std::string& line);
    // A command gets its name, its whole line and the words after its name; false when the
    // runner must stop.
    using Command = bool (ScriptRunner::*)(const std::string& command, const std::string& line,
                                           std::istringstream& words);
    static const std::map<std::string, Command>& Commands();
    bool KeyCommand(const std::string& command, const std::string& line, std::istringstream& words);
    bool ClickCommand(const std::string& command, const std::string& line, std::istringstream& words);
    bool CountCommand(const std::string& command, const std::string& line, std::istringstream& words);
    bool RunCommand(const std::string& command, const std::string& line, std::istringstream& words);
    bool StateCommand(const std::string& command, const std::string& line, std::istringstream& words);
    bool GridCommand(const std::string& command, const std::string& line, std::istringstream& words);
    bool SoundsCommand(const std::string& command, const std::string& line, std::istringstream& words);
    bool TypeCommand(const std::string& command, const std::string& line, std::istringstream& words);
    bool ShotCommand(const std::string& command, const std::string& line, std::istringstream& words);
    void RunFor(int64_t milliseconds);
    void ServeTick();
    // Input comes after the ticks due at its moment, as in the game's loop.
    void ServeTicksBeforeInput();
    void ShowError(const std::string& message);
    bool Fail(const std::string& message);
    std::string SoundsJson();

    std::ostream& out_;
    std::ostream& err_;
    bool echo_;
    platform::VirtualClock* clock_ = nullptr;  // owned by host_
    std::unique_ptr<FormHost> host_;
    TForm1* form_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<platform::SoundCall> sounds_;
    int status_ = 0;
    std::string startDir_;
};
