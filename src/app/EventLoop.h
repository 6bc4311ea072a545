// The game's one loop: window events first, then due motion ticks, then a frame paced to
// the display's refresh; it sleeps in between and draws nothing while inactive.
#pragma once

#include "app/Form.h"
#include "app/Handlers.h"

class EventLoop {
public:
    EventLoop(TForm1& form, const platform::Clock& clock, ErrorSink showError)
        : form_(form), clock_(clock), showError_(std::move(showError)) {}

    // Runs until the window is closed or the program is ended. Returns the exit status.
    int Run();

private:
    // Handles one window event; false when the window was closed.
    bool Handle(const platform::Event& event);
    void DrawFrame();
    int WaitTimeoutMs(int64_t now) const;

    TForm1& form_;
    const platform::Clock& clock_;
    ErrorSink showError_;
    int64_t nextFrameAt_ = 0;
};
