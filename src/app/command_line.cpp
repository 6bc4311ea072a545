// The game's options and their reading: every option is a row of CommandOptions, and the
// usage lists the rows.
#include <algorithm>
#include <ostream>

#include "app/CommandLine.h"
#include "app/Version.h"

namespace {

// Each row's function writes its result straight into the CommandLine being filled, and a false
// return makes ReadCommandLine refuse the value. A null second field marks an option that takes no
// value. Rows that set the same field override one another, so after "--fullscreen --window"
// FullScreen is false.
constexpr CommandOption Options[] = {
    {"--fullscreen", nullptr, "start in full screen, for this run",
     [](CommandLine& line, std::string_view) {
         line.FullScreen = true;
         return true;
     }},
    {"--window", nullptr, "start in a window, for this run",
     [](CommandLine& line, std::string_view) {
         line.FullScreen = false;
         return true;
     }},
    {"--help", nullptr, "show this help and exit",
     [](CommandLine& line, std::string_view) {
         line.Do = CommandLine::Action::Help;
         return true;
     }},
    {"--version", nullptr, "show the version and exit",
     [](CommandLine& line, std::string_view) {
         line.Do = CommandLine::Action::Version;
         return true;
     }},
};

std::string OptionWithValue(const CommandOption& option) {
    return std::string(option.Name) + (option.Value ? std::string("=") + option.Value : "");
}

// Starts from a fresh CommandLine, so whatever earlier options had set is dropped with the
// refusal.
CommandLine Refused(std::string problem) {
    CommandLine line;
    line.Do = CommandLine::Action::Refused;
    line.Problem = std::move(problem);
    return line;
}

}  // namespace

std::span<const CommandOption> CommandOptions() { return Options; }

// Reads from left to right and stops at the first argument it cannot use. An action does not end
// the reading: "--help --bogus" is refused, not answered with the help.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments, std::span<const CommandOption> options) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const size_t equals = argument.find('=');
        // Without a "=" the position is npos and the name is the whole argument; "--window=1"
        // gives "--window".
        const std::string name = argument.substr(0, equals);
        const auto row = std::find_if(options.begin(), options.end(),
                                      [&](const CommandOption& option) { return name == option.Name; });
        // Tested before the row, so that a plain word or a lone "-" is told as an unexpected
        // argument, not as an unknown option.
        if (!argument.starts_with("-") || argument == "-")
            return Refused("ardisle: unexpected argument '" + argument + "'");
        if (row == options.end()) return Refused("ardisle: unknown option '" + name + "'");
        std::string value;
        if (row->Value) {
            // A "=" with nothing after it gives an empty value. Otherwise the next argument is
            // taken as it stands, even one starting with "-", and the index moves on so that it is
            // not read again as an option.
            if (equals != std::string::npos)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            else
                return Refused("ardisle: option '" + name + "' needs a value");
        } else if (equals != std::string::npos) {
            return Refused("ardisle: option '" + name + "' takes no value");
        }
        if (!row->Set(line, value))
            return Refused("ardisle: option '" + name + "' cannot use the value '" + value + "'");
    }
    return line;
}

std::string UsageText(std::span<const CommandOption> options) {
    size_t widest = 0;
    for (const CommandOption& option : options) widest = std::max(widest, OptionWithValue(option).size());
    std::string text =
        "Usage: ardisle [OPTION]...\n"
        "An arcade game of bouncing balls and growing walls.\n\n"
        "Options:\n";
    for (const CommandOption& option : options) {
        const std::string shown = OptionWithValue(option);
        // Pads to the widest option plus two spaces: beside "--fullscreen" (12 characters)
        // "--help" (6) gets 8. The width was measured on the same text, so the subtraction cannot
        // go below zero.
        text += "  " + shown + std::string(widest - shown.size() + 2, ' ') + option.Says + "\n";
    }
    text += "\nWithout --fullscreen or --window the game starts as its options last left it.\n";
    return text;
}

std::string VersionText() { return std::string("ardisle ") + ARDISLE_VERSION; }

// No value means that the game is to be played; a number is the exit status, the answer being
// already written.
std::optional<int> AnswerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err) {
    switch (line.Do) {
        case CommandLine::Action::Play: return std::nullopt;
        case CommandLine::Action::Help: out << UsageText(); return 0;
        case CommandLine::Action::Version: out << VersionText() << "\n"; return 0;
        case CommandLine::Action::Refused: err << line.Problem << "\n" << UsageText(); return 2;
    }
    return std::nullopt;
}
