// The one schedule of the motion tick and the frames on the game's clock, for the game's
// event loop and the script runner: what is served next, and until when the loop sleeps.
#pragma once

#include <cstdint>

#include "platform/system/Timers.h"

class Scheduler {
public:
    // A tick or a frame falling due this soon after the loop woke for the other is served in
    // the same wake-up. Each wake-up costs more than a frame's drawing (the caches went cold
    // while the loop slept); the tick's count and the frames' pace stay on their own times.
    static constexpr int64_t ShareWakeUpUs = 2000;
    // While frames are drawn, a tick falling due at most this long before the next frame waits
    // for that frame's wake-up: only frames show what a tick moved, and the sound a tick
    // starts waits for the device's next buffer anyway. The tick's period and count stay.
    static constexpr int64_t TickWaitsForFrameUs = 20000;
    // A loop that fell this far behind (a suspend, a very long stall) drops the ticks still
    // due instead of running them in a burst.
    static constexpr int64_t BacklogLimitUs = 1000000;
    // How long the loop sleeps at most when nothing at all is due (an inactive title menu, a
    // pause): only an event (a key, the focus back, a quit signal) can change that, so the
    // bound only keeps the sleep finite.
    static constexpr int64_t IdleWakeUpUs = 60000000;

    enum class Work { Tick, Frame, Sleep };

    Scheduler(const platform::Clock& clock, platform::MessageTimer& ticks) : clock_(clock), ticks_(ticks) {}

    // What the loop serves now: every due tick before the frame, then the frame, else sleep
    // (the loop then sleeps: the next work starts a new wake-up). framing: a frame may be
    // drawn now (the window active, the display able to draw).
    Work Next(bool framing);
    // A tick is due now. A backlog longer than BacklogLimitUs is dropped here: the tick due
    // now is the only one, and the next comes one period later.
    bool TickDue();
    // When the loop that was told to sleep wakes up at the latest, in clock microseconds.
    int64_t WakeAt(bool framing) const;

    // The frame is being drawn now: the next one is due a refresh period later, on the pace
    // kept so far, or a period from now when the loop fell more than a period behind.
    void FrameDrawn(int refreshRate);
    // The tick is being served now (its timer moves its due time on as it fires).
    void TickServed();

private:
    // While frames come, the tick due at dueAt can wait for the next frame's wake-up.
    bool TickWaitsForFrame(bool framing, int64_t dueAt) const;

    const platform::Clock& clock_;
    platform::MessageTimer& ticks_;
    int64_t nextFrameAt_ = 0;
    bool awake_ = false;  // served a tick or a frame since the loop last slept
};
