// Clocks and the two timers: the frame timer with its frame-rate count, and the
// message timer with Enabled and Interval on a clock.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMicroseconds() const = 0;
};

class SteadyClock : public Clock {
public:
    int64_t NowMicroseconds() const override;
};

class VirtualClock : public Clock {
public:
    int64_t NowMicroseconds() const override { return now_; }
    void Advance(int64_t microseconds) { now_ += microseconds; }
    void Set(int64_t microseconds) { now_ = microseconds; }

private:
    int64_t now_ = 0;
};

// The idle-loop timer of the frame loop: fires on every idle pass while enabled and
// counts the frame rate.
class FrameTimer {
public:
    explicit FrameTimer(const Clock& clock) : clock_(clock) {}
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    // Counts one tick; each time at least 1000 ms have passed since the last update the
    // rate becomes round(ticks * 1000 / elapsed ms) and the count starts again.
    void CountTick();
    int FrameRate() const { return frameRate_; }

    std::function<void()> OnTimer;

private:
    const Clock& clock_;
    bool enabled_ = true;
    bool started_ = false;
    int64_t lastUpdate_ = 0;
    int ticks_ = 0;
    int frameRate_ = 0;
};

// A window-message timer: fires every Interval ms while enabled.
class MessageTimer {
public:
    explicit MessageTimer(const Clock& clock) : clock_(clock) {}
    // Enabling starts the count of a new period. Made by a tick's OnTimer, the change counts
    // from that tick's due time, as a change elsewhere counts from now: a loop serves a tick a
    // little after its time (in a frame's wake-up), and counting from then would lose the rest.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // Setting the interval it already has changes nothing; a new value restarts the count, from
    // the tick's due time within OnTimer as for SetEnabled.
    void SetInterval(int milliseconds);
    int Interval() const { return interval_; }

    // When the next tick is due, in clock microseconds (meaningful while enabled).
    int64_t DueAt() const { return dueAt_; }
    bool IsDue() const { return enabled_ && clock_.NowMicroseconds() >= dueAt_; }
    // Delivers one tick: moves the due time on by one period and calls OnTimer.
    void Fire();
    // Forgets the ticks still due but one (a loop that fell far behind): the next Fire
    // delivers that one, and the count goes on one period from now.
    void DropBacklog();

    std::function<void()> OnTimer;

private:
    // Where a new period starts: the due time of the tick being delivered, else now.
    int64_t PeriodStart() const;

    const Clock& clock_;
    bool enabled_ = false;
    int interval_ = 10;
    int64_t dueAt_ = 0;
    bool firing_ = false;  // inside OnTimer of the tick that was due at firedDueAt_
    int64_t firedDueAt_ = 0;
};

}  // namespace platform
