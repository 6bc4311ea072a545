// The script runner's commands.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/ScoreTable.h"
#include "app/ScriptRunner.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "app/StateReport.h"
#include "platform/pictures/ImageList.h"
#include "platform/system/Account.h"
#include "platform/system/Error.h"

namespace {

// Plays a script of text commands against the form on a virtual clock, so time passes only when a
// run command moves it. Start brings the host up with dummy devices, then each line is looked up
// by its first word and passed to a method that reads the remaining words. Answers and the game's
// error messages go to the output stream, while a bad command goes to the error stream and ends
// the run with status 2. A start that fails gives status 1.
constexpr int64_t MaxCount = 100000000;

// Reads a whole-number argument; false when it is missing, malformed or out of range.
bool ReadNumber(std::istringstream& words, int64_t low, int64_t high, int64_t& value) {
    std::string word;
    if (!(words >> word)) return false;
    size_t used = 0;
    try {
        value = std::stoll(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    // The whole word must be used up: for "12x" the conversion stops after 2 of 3 characters, so
    // it is refused.
    return used == word.size() && value >= low && value <= high;
}

// The test takes a word from the stream when there is one, so a caller that still needs it must
// read the line again.
bool AtEnd(std::istringstream& words) {
    std::string extra;
    return !(words >> extra);
}

}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err, bool echo) : out_(out), err_(err), echo_(echo) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::Run(std::istream& in) {
    try {
        if (!Start()) return status_;
        std::string line;
        while (std::getline(in, line)) {
            // Lines ending in "\r\n" keep the "\r" after getline, and it would otherwise become
            // part of a shot's file name.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!Execute(line)) return status_;
            out_.flush();
        }
    } catch (const platform::ProgramEnd&) {
        // A handler ended the program: the remaining lines are not run, and the status is 0 as for
        // a normal exit.
        out_ << "exit\n";
        out_.flush();
        return 0;
    }
    return 0;
}

bool ScriptRunner::Start() {
    std::error_code ignored;
    startDir_ = std::filesystem::current_path(ignored).string();
    try {
        EnterAssetTree();
    } catch (const std::exception& error) {
        platform::LogError(error);
        ShowError(platform::ErrorText(error));
        status_ = 1;
        return false;
    }
    auto clock = std::make_unique<platform::VirtualClock>();
    clock_ = clock.get();
    host_ = std::make_unique<FormHost>(std::move(clock), platform::Devices::Dummy,
                                       [this](const std::string& m) { ShowError(m); });
    // Only a folder the caller names: a scenario never meets the player's own settings.
    if (const std::string settings = SettingsFile(false); !settings.empty()) host_->KeepSettings(settings, err_);
    if (const std::string scores = ScoreTableFile(false); !scores.empty())
        host_->KeepBestGames(scores, err_, platform::AccountName());
    if (host_->Start(StartStage::Created)) {
        form_ = &host_->Form();
        form_->DXWaveList1.Observer = [this](const platform::SoundCall& call) { sounds_.push_back(call); };
        scheduler_ = std::make_unique<Scheduler>(*clock_, form_->Timer2);
        if (host_->Start()) return true;
    }
    status_ = 1;
    return false;
}

// Writes to the answers' stream and leaves status_ alone, so an error shown by the game does not
// end the script.
void ScriptRunner::ShowError(const std::string& message) {
    out_ << "error: " << platform::ErrorBoxText(message) << "\n";
    out_.flush();
}

// Returns false so that a command can stop the script with "return Fail(...)".
bool ScriptRunner::Fail(const std::string& message) {
    err_ << "ardisle-script: " << message << "\n";
    status_ = 2;
    return false;
}

void ScriptRunner::RunFor(int64_t milliseconds) {
    // The largest accepted count, 100000000 ms, is 100000000000 us and fits in 64 bits.
    const int64_t end = clock_->NowMicroseconds() + milliseconds * 1000;
    for (;;) {
        switch (scheduler_->Next(host_->CanFrame())) {
            case Scheduler::Work::Tick: ServeTick(); continue;
            case Scheduler::Work::Frame:
                scheduler_->FrameDrawn(form_->DXDraw1.RefreshRate());
                host_->Frame();
                continue;
            // Leaves only the switch; the code below then moves the clock, while ticks and frames
            // go round again at the same time.
            case Scheduler::Work::Sleep: break;
        }
        const int64_t wakeAt = scheduler_->WakeAt(host_->CanFrame());
        // Work due exactly at the end is still served. When the next wake-up lies beyond it, the
        // clock is set to the end and that work is left for a later run.
        if (wakeAt > end) break;
        clock_->Set(wakeAt);
    }
    clock_->Set(end);
}

void ScriptRunner::ServeTick() {
    scheduler_->TickServed();
    host_->FireDueTick();
}

// Input arrives after the ticks already due at this time, the order the window's event loop keeps
// when an event wakes it.
void ScriptRunner::ServeTicksBeforeInput() {
    while (scheduler_->TickDue()) ServeTick();
}

std::string ScriptRunner::SoundsJson() {
    std::string out = "[";
    for (size_t i = 0; i < sounds_.size(); ++i) {
        const platform::SoundCall& call = sounds_[i];
        out += (i ? "," : "");
        out += "{\"op\":" + JsonString(call.Op) + ",\"index\":" + std::to_string(call.Index);
        if (call.Value) out += ",\"value\":" + std::to_string(*call.Value);
        out += "}";
    }
    // The record is emptied, so the next sounds command lists only later calls.
    sounds_.clear();
    return out + "]";
}

// The commands by name; each reads its arguments from the rest of the line.
const std::map<std::string, ScriptRunner::Command>& ScriptRunner::Commands() {
    static const std::map<std::string, Command> commands = {
        {"key", &ScriptRunner::KeyCommand},     {"hold", &ScriptRunner::KeyCommand},
        {"release", &ScriptRunner::KeyCommand}, {"click", &ScriptRunner::ClickCommand},
        {"tick", &ScriptRunner::CountCommand},  {"frame", &ScriptRunner::CountCommand},
        {"run", &ScriptRunner::RunCommand},     {"state", &ScriptRunner::StateCommand},
        {"grid", &ScriptRunner::GridCommand},   {"sounds", &ScriptRunner::SoundsCommand},
        {"shot", &ScriptRunner::ShotCommand},   {"type", &ScriptRunner::TypeCommand},
    };
    return commands;
}

bool ScriptRunner::Execute(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    // Blank lines and lines whose first word starts with '#' are skipped without an echo.
    if (!(words >> command) || command[0] == '#') return true;
    if (echo_) out_ << "> " << line << "\n";
    const auto found = Commands().find(command);
    if (found == Commands().end()) return Fail("unknown command: " + line);
    return (this->*found->second)(command, line, words);
}

bool ScriptRunner::KeyCommand(const std::string& command, const std::string& line, std::istringstream& words) {
    int64_t code = 0;
    if (!ReadNumber(words, 0, 65535, code) || !AtEnd(words))
        return Fail("usage: " + command + " CODE (0..65535): " + line);
    ServeTicksBeforeInput();
    if (command == "key") {
        // "key" runs the key-down handler alone. "hold" and "release" change only the held state,
        // so a full key press in a script takes both kinds of command.
        host_->Handle([&] { form_->DXDraw1KeyDown(static_cast<uint16_t>(code)); });
    } else {
        form_->DXInput1.SetHeld(static_cast<int>(code), command == "hold");
    }
    return true;
}

bool ScriptRunner::TypeCommand(const std::string& command, const std::string& line, std::istringstream&) {
    // The text is the rest of the line after the command and one space, bytes as they are.
    const size_t start = line.find(command) + command.size() + 1;
    if (start > line.size()) return Fail("usage: type TEXT: " + line);
    const std::string text = line.substr(start);
    ServeTicksBeforeInput();
    host_->Handle([&] { form_->DXDraw1TextInput(text); });
    return true;
}

bool ScriptRunner::ClickCommand(const std::string&, const std::string& line, std::istringstream& words) {
    std::string button;
    int64_t x = 0, y = 0;
    // A missing word leaves the name empty, which matches no button and ends in the usage message.
    words >> button;
    platform::MouseButton which;
    if (button == "left")
        which = platform::MouseButton::Left;
    else if (button == "right")
        which = platform::MouseButton::Right;
    else if (button == "middle")
        which = platform::MouseButton::Middle;
    else
        return Fail("usage: click left|right|middle X Y: " + line);
    if (!ReadNumber(words, 0, 639, x) || !ReadNumber(words, 0, 479, y) || !AtEnd(words))
        return Fail("usage: click BUTTON X Y, X in 0..639 and Y in 0..479: " + line);
    ServeTicksBeforeInput();
    host_->Handle([&] { form_->DXDraw1MouseDown(which, static_cast<int32_t>(x), static_cast<int32_t>(y)); });
    return true;
}

bool ScriptRunner::CountCommand(const std::string& command, const std::string& line, std::istringstream& words) {
    int64_t count = 1;
    if (!AtEnd(words)) {
        // AtEnd has already taken the number from the stream. For "tick 5" the line is therefore
        // read anew, past "tick", to reach 5.
        std::istringstream again(line);
        std::string name;
        again >> name;
        if (!ReadNumber(again, 0, MaxCount, count) || !AtEnd(again)) return Fail("usage: " + command + " [N]: " + line);
    }
    // Calls the host directly, past the scheduler and without moving the clock, so 100 ticks here
    // take no virtual time.
    for (int64_t i = 0; i < count; ++i) command == "tick" ? host_->Tick() : host_->Frame();
    return true;
}

bool ScriptRunner::RunCommand(const std::string&, const std::string& line, std::istringstream& words) {
    int64_t ms = 0;
    if (!ReadNumber(words, 0, MaxCount, ms) || !AtEnd(words)) return Fail("usage: run MS: " + line);
    RunFor(ms);
    return true;
}

bool ScriptRunner::StateCommand(const std::string&, const std::string& line, std::istringstream& words) {
    const std::vector<StateField> all = StateFields(*form_);
    std::vector<StateField> chosen;
    std::string key;
    while (words >> key) {
        const auto field = std::find_if(all.begin(), all.end(), [&](const StateField& f) { return f.Key == key; });
        if (field == all.end()) return Fail("usage: state [KEY...], no key " + key + ": " + line);
        // Keys are answered in the order asked, and a key named twice appears twice.
        chosen.push_back(*field);
    }
    out_ << StateJson(chosen.empty() ? all : chosen) << "\n";
    return true;
}

bool ScriptRunner::GridCommand(const std::string&, const std::string& line, std::istringstream& words) {
    // The command takes no arguments, and a line with extra words is reported as unknown.
    if (!AtEnd(words)) return Fail("unknown command: " + line);
    out_ << GridText(*form_);
    return true;
}

bool ScriptRunner::SoundsCommand(const std::string&, const std::string& line, std::istringstream& words) {
    // With operations named (`sounds play stop`), only their calls are shown, so that a
    // scenario does not list a call per sound of the table; the others are taken all the same.
    std::vector<std::string> ops;
    for (std::string op; words >> op;) {
        if (op != "play" && op != "stop" && op != "volume" && op != "pan")
            return Fail("usage: sounds [play|stop|volume|pan...]: " + line);
        ops.push_back(op);
    }
    if (!ops.empty()) {
        std::erase_if(sounds_, [&](const platform::SoundCall& call) {
            return std::find(ops.begin(), ops.end(), call.Op) == ops.end();
        });
    }
    out_ << SoundsJson() << "\n";
    return true;
}

bool ScriptRunner::ShotCommand(const std::string&, const std::string&, std::istringstream& words) {
    std::string path;
    // The rest of the line is the path, so it may contain spaces; only those before it are
    // skipped.
    std::getline(words >> std::ws, path);
    if (path.empty()) return Fail("usage: shot FILE");
    // Relative to the folder the runner was started in, not to the asset tree.
    if (std::filesystem::path(path).is_relative() && !startDir_.empty()) {
        path = (std::filesystem::path(startDir_) / path).string();
    }
    try {
        platform::SaveBmp24(form_->DXDraw1.Presented(), path);
    } catch (const platform::Error& error) {
        return Fail(error.what());
    }
    return true;
}
