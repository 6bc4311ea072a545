// The error texts: formatting, bounding, the full stop rule, and the line on stderr.
#include "Error.h"

#include <cstdarg>
#include <cstdio>
#include <new>

namespace platform {

// Builds error messages and turns an exception into one line on stderr. LogError runs the chain:
// ErrorText picks and bounds the message, ErrorBoxText closes it with a full stop, and the file's
// name goes in front when an Error carries one. Format runs vsnprintf twice, first on a copy of
// the arguments to learn the length, because one pass uses up a va_list.
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // Room for the terminating zero, which the second resize drops.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return text;
}

std::string BoundedText(const std::string& text) {
    if (text.size() <= MaxErrorTextLength) return text;
    static const std::string ellipsis = "...";
    const size_t kept = MaxErrorTextLength - ellipsis.size();
    // Cut between characters of UTF-8, never inside one.
    const auto continues = [&](size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    size_t head = kept / 2;
    while (head > 0 && continues(head)) --head;
    // An odd byte goes to the tail: of 7 bytes kept, the head gets 3 and the tail 4. Adjusting the
    // cuts only shortens both parts, so the limit holds.
    size_t tail = text.size() - (kept - kept / 2);
    while (tail < text.size() && continues(tail)) ++tail;
    return text.substr(0, head) + ellipsis + text.substr(tail);
}

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && message.back() == '.') return message;
    return message + ".";
}

Error CannotOpenFile(const std::string& path) { return Error("Cannot open file " + path, path); }

std::string ErrorText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "Out of memory";
    return BoundedText(error.what());
}

void LogError(const std::exception& error) {
    const auto* own = dynamic_cast<const Error*>(&error);
    const std::string text = ErrorBoxText(ErrorText(error));
    if (own && !own->File().empty())
        std::fprintf(stderr, "ardisle: %s: %s\n", own->File().c_str(), text.c_str());
    else
        std::fprintf(stderr, "ardisle: %s\n", text.c_str());
    std::fflush(stderr);
}

}  // namespace platform
