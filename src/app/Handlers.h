// The edge of every event handler and of start-up: an error that leaves a handler is
// shown, with its line on stderr, and the loop goes on. Program end passes through.
#pragma once

#include <exception>
#include <functional>
#include <new>
#include <string>

#include "platform/system/Error.h"

// Shows the text of an error that left a handler (the error box, or the runner's line).
using ErrorSink = std::function<void(const std::string& message)>;

// Runs the handler; true when it ran to its end, false when an error left it (shown).
template <typename Handler>
bool RunHandler(Handler&& handler, const ErrorSink& showError) {
    try {
        handler();
        return true;
    } catch (const platform::ProgramEnd&) {
        throw;
    } catch (const std::exception& error) {
        platform::LogError(error);
        showError(platform::ErrorText(error));
    }
    return false;
}
