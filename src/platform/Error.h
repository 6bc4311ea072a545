// The one error type of the game: it carries the text the player sees in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Thrown to end the program at once ("Exit" in the menu, the console word EXIT).
// It is not an error: the event loop ends quietly with status 0.
struct ProgramEnd {};

// printf-style formatting for the error texts ("Cannot open file %s").
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of the error box: the message with a full stop added unless it ends in one.
std::string ErrorBoxText(const std::string& message);

// Shows the error box (a modal message box with an error icon where a display exists)
// and writes the same text to stderr.
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace platform
