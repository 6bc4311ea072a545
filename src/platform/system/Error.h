// The one error type of the game: it carries the text the player sees in the error box.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

// The longest text an error carries, and the longest file name beside it: a longer one (a
// path or a theme name of any length inside) is cut in its middle, with an ellipsis, so that
// the box and the line on stderr stay short and the file's own name still shows.
constexpr size_t MaxErrorTextLength = 300;
std::string BoundedText(const std::string& text);

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(BoundedText(message)) {}
    // An error about one file: the text stays the player's, the file is named beside it.
    Error(const std::string& message, const std::string& file)
        : std::runtime_error(BoundedText(message)), file_(BoundedText(file)) {}
    // The file a load error is about; empty for other errors.
    const std::string& File() const { return file_; }

private:
    std::string file_;
};

// "Cannot open file %s": the file is missing, a folder, or cannot be read.
Error CannotOpenFile(const std::string& path);

// Thrown to end the program at once ("Exit" in the menu, the console word EXIT).
// It is not an error: the event loop ends quietly with status 0.
struct ProgramEnd {};

// printf-style formatting for the error texts ("Cannot open file %s").
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of the error box: the message with a full stop added unless it ends in one.
std::string ErrorBoxText(const std::string& message);

// The text an error shows: its message (bounded), or "Out of memory" for a failed allocation.
std::string ErrorText(const std::exception& error);

// Writes the error's line to stderr: "ardisle: <file>: <text>" for an error about a file,
// else "ardisle: <text>", the text as the error box shows it.
void LogError(const std::exception& error);

}  // namespace platform
