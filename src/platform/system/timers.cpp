// The steady clock, the frame timer's rate count and the message timer's due times.
#include "Timers.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

int64_t SteadyClock::NowMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void FrameTimer::CountTick() {
    int64_t now = clock_.NowMicroseconds();
    if (!started_) {
        started_ = true;
        lastUpdate_ = now;
        ticks_ = 0;
        return;  // the first tick only starts the count: ticks are the frames after it
    }
    ++ticks_;
    int64_t elapsedMs = (now - lastUpdate_) / 1000;
    if (elapsedMs >= 1000) {
        frameRate_ = static_cast<int>(std::lround(ticks_ * 1000.0 / static_cast<double>(elapsedMs)));
        ticks_ = 0;
        lastUpdate_ = now;
    }
}

int64_t MessageTimer::PeriodStart() const { return firing_ ? firedDueAt_ : clock_.NowMicroseconds(); }

void MessageTimer::SetEnabled(bool enabled) {
    if (enabled && !enabled_) dueAt_ = PeriodStart() + interval_ * int64_t{1000};
    enabled_ = enabled;
}

void MessageTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    if (enabled_) dueAt_ = PeriodStart() + interval_ * int64_t{1000};
}

void MessageTimer::Fire() {
    firedDueAt_ = dueAt_;
    dueAt_ += interval_ * int64_t{1000};
    // Reset however OnTimer leaves (an error it throws is shown and the game goes on).
    struct Firing {
        bool& firing;
        explicit Firing(bool& f) : firing(f) { firing = true; }
        ~Firing() { firing = false; }
    } firing(firing_);
    if (OnTimer) OnTimer();
}

void MessageTimer::DropBacklog() { dueAt_ = std::max(dueAt_, clock_.NowMicroseconds()); }

}  // namespace platform
