// The game's one loop: window events first, then due motion ticks, then a frame paced to
// the display's refresh; it sleeps in between and draws nothing while inactive.
#pragma once

#include "app/FormHost.h"

class EventLoop {
public:
    explicit EventLoop(FormHost& host) : host_(host), form_(host.Form()), clock_(host.Clock()) {}

    // Runs until the window is closed or the program is ended. Returns the exit status.
    int Run();

private:
    // Handles one window event; false when the window was closed.
    bool Handle(const platform::Event& event);
    void DrawFrame();
    int WaitTimeoutMs(int64_t now) const;

    FormHost& host_;
    TForm1& form_;
    const platform::Clock& clock_;
    int64_t nextFrameAt_ = 0;
};
