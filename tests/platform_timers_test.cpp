// The timers on a virtual clock: the message timer's due times (enable, interval
// change, within a tick and outside, dropping a backlog) and the frame timer's rate count.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/system/Timers.h"

namespace {

using platform::FrameTimer;
using platform::MessageTimer;
using platform::VirtualClock;

constexpr int64_t ms = 1000;

TEST(MessageTimer, EnablingStartsANewPeriod) {
    VirtualClock clock;
    clock.Set(5 * ms);
    MessageTimer timer(clock);
    timer.SetInterval(50);
    EXPECT_FALSE(timer.IsDue());  // disabled
    timer.SetEnabled(true);
    EXPECT_EQ(timer.DueAt(), 55 * ms);
    clock.Set(54 * ms);
    EXPECT_FALSE(timer.IsDue());
    clock.Set(55 * ms);
    EXPECT_TRUE(timer.IsDue());
    // Enabling an enabled timer does not restart it.
    timer.SetEnabled(true);
    EXPECT_EQ(timer.DueAt(), 55 * ms);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.IsDue());
}

TEST(MessageTimer, FireMovesOnByOnePeriodAndCallsOnTimer) {
    VirtualClock clock;
    MessageTimer timer(clock);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);  // interval 10
    clock.Set(35 * ms);      // a long frame: three ticks are due
    while (timer.IsDue()) timer.Fire();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer.DueAt(), 40 * ms);
}

TEST(MessageTimer, ANewIntervalRestartsTheCount) {
    VirtualClock clock;
    MessageTimer timer(clock);
    timer.SetEnabled(true);
    clock.Set(7 * ms);
    timer.SetInterval(10);  // the same value: nothing changes
    EXPECT_EQ(timer.DueAt(), 10 * ms);
    timer.SetInterval(50);
    EXPECT_EQ(timer.DueAt(), 57 * ms);
    timer.SetEnabled(false);
    timer.SetInterval(10);  // disabled: the next enable starts the count
    clock.Set(100 * ms);
    timer.SetEnabled(true);
    EXPECT_EQ(timer.DueAt(), 110 * ms);
}

TEST(MessageTimer, ATickChangingItsTimerCountsFromItsDueTime) {
    // The tick due at 10 ms is delivered at 16 ms (in a frame's wake-up) and changes the
    // interval or restarts the timer: the new period starts at 10 ms. An error leaving the
    // tick ends its turn: a change after it counts from now again.
    VirtualClock clock;
    MessageTimer timer(clock);
    timer.SetEnabled(true);
    clock.Set(16 * ms);
    timer.OnTimer = [&] { timer.SetInterval(50); };
    timer.Fire();
    EXPECT_EQ(timer.DueAt(), 60 * ms);
    clock.Set(66 * ms);
    timer.OnTimer = [&] {
        timer.SetEnabled(false);
        timer.SetEnabled(true);
        throw std::runtime_error("a handler's error");
    };
    EXPECT_THROW(timer.Fire(), std::runtime_error);
    EXPECT_EQ(timer.DueAt(), 110 * ms);
    timer.SetInterval(10);
    EXPECT_EQ(timer.DueAt(), 76 * ms);
}

TEST(MessageTimer, DroppingTheBacklogKeepsOneTickDue) {
    VirtualClock clock;
    MessageTimer timer(clock);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetEnabled(true);
    clock.Set(5000 * ms);  // as after a suspend: 500 ticks due
    timer.DropBacklog();
    EXPECT_TRUE(timer.IsDue());
    timer.Fire();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.DueAt(), 5010 * ms);
    EXPECT_FALSE(timer.IsDue());
    // Nothing due: nothing to drop.
    timer.DropBacklog();
    EXPECT_EQ(timer.DueAt(), 5010 * ms);
}

TEST(FrameTimer, RateIsZeroUntilTheFirstSecondHasPassed) {
    VirtualClock clock;
    FrameTimer timer(clock);
    // 60 frames a second: one tick every 16 or 17 ms.
    for (int frame = 0; frame <= 59; ++frame) {
        clock.Set(frame * 1000000 / 60);
        timer.CountTick();
    }
    EXPECT_EQ(timer.FrameRate(), 0);
    clock.Set(1000 * ms);
    timer.CountTick();
    EXPECT_EQ(timer.FrameRate(), 60);
    // The next count starts there: a tick every 95 ms, the 11th at 1045 ms, is 10.53 a second.
    for (int i = 1; i <= 11; ++i) {
        clock.Set(1000 * ms + i * 95 * ms);
        timer.CountTick();
        if (i < 11) {
            EXPECT_EQ(timer.FrameRate(), 60) << "tick " << i;
        }
    }
    EXPECT_EQ(timer.FrameRate(), 11);
}

}  // namespace
