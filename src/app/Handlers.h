// The edge of every event handler: an error that leaves a handler is shown, with its
// line on stderr, and the loop goes on. Program end passes through.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/Error.h"

// Shows the text of an error that left a handler (the error box, or the runner's line).
using ErrorSink = std::function<void(const std::string& message)>;

template <typename Handler>
void RunHandler(Handler&& handler, const ErrorSink& showError) {
    try {
        handler();
    } catch (const platform::ProgramEnd&) {
        throw;
    } catch (const std::exception& error) {
        platform::LogError(error);
        showError(platform::ErrorText(error));
    }
}
