// The script runner: plays the game's form headless on virtual time, driven by commands
// read one per line, and answers on its output, flushed after each command.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/FormHost.h"

class ScriptRunner {
public:
    ScriptRunner(std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    // Starts the program as the game does, then runs every command of the input.
    // Returns the exit status: 0 at the end of the input or at program end, 1 when the
    // program could not start, 2 for a command it does not understand.
    int Run(std::istream& in);

private:
    bool Start();
    // Runs one command line; false when the runner must stop (status in status_).
    bool Execute(const std::string& line);
    void RunFor(int64_t milliseconds);
    void ShowError(const std::string& message);
    bool Fail(const std::string& message);
    std::string SoundsJson();

    std::ostream& out_;
    std::ostream& err_;
    platform::VirtualClock* clock_ = nullptr;  // owned by host_
    std::unique_ptr<FormHost> host_;
    TForm1* form_ = nullptr;
    std::vector<platform::SoundCall> sounds_;
    int64_t frames_ = 0;  // frames of virtual time so far; frame k is due at k / 60 s
    int status_ = 0;
    std::string startDir_;
};
