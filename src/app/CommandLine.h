// The game's command line, read before anything of the machine is touched: one row per
// option, and the usage made from the rows.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks for.
struct CommandLine {
    enum class Action { Play, Help, Version, Refused };
    Action Do = Action::Play;
    // This run's display mode, over the one the settings keep (--fullscreen, --window).
    std::optional<bool> FullScreen;
    std::string Problem;  // Refused: what was wrong, in one line
};

struct CommandOption {
    const char* Name = "";        // "--help"
    const char* Value = nullptr;  // the name of the value it takes ("N"), given as --name=N or --name N; null for none
    const char* Says = "";        // its line in the usage
    // Sets what it asks for; false for a value it cannot use.
    bool (*Set)(CommandLine& line, std::string_view value) = nullptr;
};

// The game's options, in the order the usage lists them.
std::span<const CommandOption> CommandOptions();

// The arguments after the program's name, read by the rows of options. The first that is
// no option, or an option without the value it takes, refuses the whole line.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                            std::span<const CommandOption> options = CommandOptions());

// "Usage: ardisle [OPTION]...", then one line per option.
std::string UsageText(std::span<const CommandOption> options = CommandOptions());
// "ardisle 0.1.0", the version CMakeLists.txt gives.
std::string VersionText();

// Answers a line that asks for no game: the usage or the version on out (status 0), or
// the problem and the usage on err (status 2). Nothing for a line that plays.
std::optional<int> AnswerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err);
