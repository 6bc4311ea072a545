// The game's one loop: window events first, then the motion ticks and frames its scheduler
// serves (frames paced to the display's refresh); it sleeps in between and draws nothing
// while inactive.
#pragma once

#include <cstdint>
#include <string>

#include "app/FormHost.h"
#include "app/Scheduler.h"

class EventLoop {
public:
    // Two settings from the environment serve the window tests: ARDISLE_FRAME_LIMIT=N draws
    // N frames and then holds the last one on screen (events and ticks go on), and
    // ARDISLE_SHOT=FILE writes the last presented frame as a BMP when the window is closed.
    explicit EventLoop(FormHost& host);

    // Runs until the window is closed or the program is ended. Returns the exit status.
    int Run();

private:
    // Handles one window event; false when the window was closed.
    bool Handle(const platform::Event& event);
    void ServeTick();
    void ServeSound();
    void DrawFrame();
    // Sleeps until the scheduler's wake-up or an event; false when the window was closed.
    bool Sleep();
    bool CanFrame() const;

    FormHost& host_;
    TForm1& form_;
    const platform::Clock& clock_;
    Scheduler scheduler_;
    int64_t framesLeft_ = -1;  // -1: no limit
    std::string shotPath_;
};
