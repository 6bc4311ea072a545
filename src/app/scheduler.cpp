// The schedule of ticks and frames: shared wake-ups, the frames' pace and the backlog rule.
#include "app/Scheduler.h"

#include <algorithm>

// Chooses between a tick, a frame and sleep from the two due times. The caller serves what Next
// returns, reports it through TickServed or FrameDrawn, and asks again; after Sleep it waits until
// WakeAt. Those reports keep the schedule awake, which lets work due soon share the wake-up.
bool Scheduler::TickDue() {
    if (!ticks_.Enabled()) return false;
    const int64_t now = clock_.NowMicroseconds();
    if (now < ticks_.DueAt()) return false;
    if (now - ticks_.DueAt() > BacklogLimitUs) ticks_.DropBacklog();
    return true;
}

bool Scheduler::TickWaitsForFrame(bool framing, int64_t dueAt) const {
    return framing && nextFrameAt_ - dueAt <= TickWaitsForFrameUs;
}

Scheduler::Work Scheduler::Next(bool framing) {
    const int64_t now = clock_.NowMicroseconds();
    const bool tickDue = TickDue();
    const bool frameDue = framing && now >= nextFrameAt_;
    // Awake (serving, or woken for something due), the loop serves what falls due soon.
    const int64_t soon = awake_ || tickDue || frameDue ? ShareWakeUpUs : 0;
    const bool frameNow = framing && now + soon >= nextFrameAt_;
    if (ticks_.Enabled() && now + soon >= ticks_.DueAt() &&
        (awake_ || frameNow || !TickWaitsForFrame(framing, ticks_.DueAt())))
        return Work::Tick;
    if (frameNow) return Work::Frame;
    awake_ = false;
    return Work::Sleep;
}

int64_t Scheduler::WakeAt(bool framing) const {
    const int64_t now = clock_.NowMicroseconds();
    int64_t until = now + IdleWakeUpUs;
    if (framing) until = std::min(until, nextFrameAt_);
    if (ticks_.Enabled() && !TickWaitsForFrame(framing, ticks_.DueAt())) until = std::min(until, ticks_.DueAt());
    return until;
}

void Scheduler::FrameDrawn(int refreshRate) {
    const int64_t period = 1000000 / std::max(1, refreshRate);
    const int64_t now = clock_.NowMicroseconds();
    // Adding the period to the due time keeps lateness from piling up. At 60 Hz the period is
    // 16666 us: a frame due at 100000 and drawn at 105000 puts the next at 116666. Drawn at
    // 130000, over a period late, it restarts from now, at 146666.
    nextFrameAt_ = now - nextFrameAt_ > period ? now + period : nextFrameAt_ + period;
    awake_ = true;
}

void Scheduler::TickServed() { awake_ = true; }
