// The schedule of ticks and frames on virtual time, served as the game's loop serves it:
// the frames' pace after a stall, ticks and frames sharing wake-ups, the backlog rule, and the
// tick count across a change of the interval.
#include "app/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::MessageTimer;
using platform::VirtualClock;

constexpr int64_t ms = 1000;
constexpr int64_t framePeriod = 1000000 / 60;

struct Served {
    char What;      // 't' a tick, 'f' a frame
    int64_t At;     // when it was served
    int WakeUp;     // the wake-up that served it, counted from 1
    int64_t DueAt;  // a tick's due time
};

// The loop over virtual time: serves what the scheduler says, sleeps exactly until it says,
// until `end`. cost(what, at) is how long that tick or frame takes.
class Loop {
public:
    Loop() {
        ticks.SetEnabled(true);  // a tick every 10 ms, the first at 10 ms
    }

    std::vector<Served> RunUntil(int64_t end, const std::function<int64_t(char, int64_t)>& cost = nullptr) {
        std::vector<Served> served;
        for (;;) {
            const Scheduler::Work work = scheduler.Next(framing);
            if (work == Scheduler::Work::Sleep) {
                const int64_t wakeAt = scheduler.WakeAt(framing);
                EXPECT_GT(wakeAt, clock.NowMicroseconds()) << "a sleep that ends at once is a busy loop";
                if (wakeAt > end || wakeAt <= clock.NowMicroseconds()) break;
                clock.Set(wakeAt);
                ++wakeUps;
                continue;
            }
            const char what = work == Scheduler::Work::Tick ? 't' : 'f';
            const int64_t at = clock.NowMicroseconds();
            served.push_back({what, at, wakeUps, ticks.DueAt()});
            if (what == 't') {
                ServeTick();
            } else {
                scheduler.FrameDrawn(refreshRate);
            }
            if (cost) clock.Advance(cost(what, at));
        }
        return served;
    }

    // An event at `at` (a key): the loop wakes for it, serves the ticks due before it, then
    // calls handle.
    std::vector<Served> EventAt(int64_t at, const std::function<void()>& handle) {
        std::vector<Served> served = RunUntil(at);
        clock.Set(at);
        while (scheduler.TickDue()) {
            served.push_back({'t', at, wakeUps, ticks.DueAt()});
            ServeTick();
        }
        handle();
        return served;
    }

    void ServeTick() {
        scheduler.TickServed();
        ticks.Fire();
    }

    VirtualClock clock;
    MessageTimer ticks{clock};
    Scheduler scheduler{clock, ticks};
    bool framing = true;
    int refreshRate = 60;
    int wakeUps = 0;
};

std::vector<int64_t> TimesOf(const std::vector<Served>& served, char what) {
    std::vector<int64_t> times;
    for (const Served& s : served)
        if (s.What == what) times.push_back(s.At);
    return times;
}

int Count(const std::vector<Served>& served, char what) { return static_cast<int>(TimesOf(served, what).size()); }

TEST(Scheduler, FramesKeepTheirPaceAndStartItAgainAfterAStall) {
    Loop loop;
    loop.ticks.SetEnabled(false);
    // Frame 3 takes 25 ms, ending less than a period after the next one's time: that one
    // comes at once and the pace holds. Frame 6 stalls for 100 ms: the next frame comes at
    // once and the pace starts again from it.
    int frame = 0;
    const auto cost = [&](char, int64_t) -> int64_t {
        ++frame;
        return frame == 3 ? 25 * ms : frame == 6 ? 100 * ms : 0;
    };
    const std::vector<int64_t> frames = TimesOf(loop.RunUntil(300 * ms, cost), 'f');
    ASSERT_GE(frames.size(), 9u);
    const int64_t p = framePeriod;
    const int64_t stallEnd = 5 * p + 100 * ms;
    const std::vector<int64_t> expected = {0,     p,        2 * p,        2 * p + 25 * ms, 4 * p,
                                           5 * p, stallEnd, stallEnd + p, stallEnd + 2 * p};
    EXPECT_EQ(std::vector<int64_t>(frames.begin(), frames.begin() + 9), expected);
}

TEST(Scheduler, ATickWaitsForTheFrameAndIsServedBeforeItInTheSameWakeUp) {
    Loop loop;
    const std::vector<Served> served = loop.RunUntil(1000 * ms);
    // A second: the first frame at once, the 61st at 999.96 ms; a wake-up a frame and none
    // of its own for a tick.
    EXPECT_EQ(Count(served, 't'), 100);
    EXPECT_EQ(Count(served, 'f'), 61);
    EXPECT_EQ(loop.wakeUps, 60);
    int64_t dueAt = 0;
    for (size_t i = 0; i < served.size(); ++i) {
        if (served[i].What != 't') continue;
        dueAt += 10 * ms;
        // Served in the wake-up of the first frame due after it (or within 2 ms before it),
        // ahead of that frame.
        const auto frame =
            std::find_if(served.begin() + i, served.end(), [](const Served& o) { return o.What == 'f'; });
        ASSERT_NE(frame, served.end());
        EXPECT_EQ(frame->WakeUp, served[i].WakeUp) << "tick due at " << dueAt;
        EXPECT_GE(served[i].At, dueAt - Scheduler::ShareWakeUpUs) << "tick due at " << dueAt;
        EXPECT_LE(served[i].At - dueAt, framePeriod) << "tick due at " << dueAt;
    }
}

TEST(Scheduler, WithoutFramesATickWakesTheLoopAtItsTime) {
    struct Case {
        const char* name;
        bool framing;
        int refreshRate;
    };
    // Inactive: nothing is drawn. At 25 Hz a frame is further off than a tick may wait.
    for (const Case c : {Case{"inactive", false, 60}, Case{"25 Hz", true, 25}}) {
        Loop loop;
        loop.framing = c.framing;
        loop.refreshRate = c.refreshRate;
        const std::vector<Served> served = loop.RunUntil(1000 * ms);
        const std::vector<int64_t> ticks = TimesOf(served, 't');
        ASSERT_EQ(ticks.size(), 100u) << c.name;
        int late = 0, onTime = 0;
        for (size_t k = 0; k < ticks.size(); ++k) {
            const int64_t lateBy = ticks[k] - static_cast<int64_t>(k + 1) * 10 * ms;
            late += lateBy > Scheduler::TickWaitsForFrameUs;
            onTime += lateBy == 0;
        }
        EXPECT_EQ(late, 0) << c.name;
        if (!c.framing) {
            EXPECT_EQ(onTime, 100) << c.name;
            EXPECT_EQ(loop.wakeUps, 100) << c.name << ": a wake-up a tick";
        }
    }
}

TEST(Scheduler, NothingDueWakesNothing) {
    // No tick, no frame (an inactive window on the title menu): only an event wakes the loop.
    Loop loop;
    loop.ticks.SetEnabled(false);
    loop.framing = false;
    EXPECT_TRUE(loop.RunUntil(30000 * ms).empty());
    EXPECT_EQ(loop.wakeUps, 0);
}

TEST(Scheduler, AWakeUpForAFrameServesATickDueWithinTwoMilliseconds) {
    Loop loop;
    loop.framing = false;
    loop.RunUntil(5 * ms);  // the first frame would be due at once: none is drawn
    loop.framing = true;
    // Now the frame is overdue and the tick due at 10 ms: the loop is awake for the frame, and
    // serves the tick first when it falls due within 2 ms.
    loop.clock.Set(8500);
    const std::vector<Served> served = loop.RunUntil(9 * ms);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[0].What, 't');
    EXPECT_EQ(served[1].What, 'f');
    EXPECT_EQ(served[0].At, 8500);
}

TEST(Scheduler, ALoopFarBehindDropsTheBacklog) {
    struct Case {
        int64_t stall;
        int ticksAfterStall;  // served in the wake-up after the stall
    };
    // 900 ms behind: the 90 ticks due are all served before the next frame; 5 s behind
    // (as after a suspend): one.
    for (const Case c : {Case{900 * ms, 90}, Case{5000 * ms, 1}}) {
        Loop loop;
        loop.RunUntil(0);  // the first frame
        loop.clock.Advance(c.stall);
        std::vector<Served> served = loop.RunUntil(c.stall);
        ASSERT_FALSE(served.empty());
        const auto frame = std::find_if(served.begin(), served.end(), [](const Served& s) { return s.What == 'f'; });
        EXPECT_EQ(std::count_if(served.begin(), frame, [](const Served& s) { return s.What == 't'; }),
                  c.ticksAfterStall)
            << c.stall;
        // The count goes on from there, a tick every 10 ms.
        served = loop.RunUntil(c.stall + 100 * ms);
        EXPECT_EQ(Count(served, 't'), 10) << c.stall;
    }
}

TEST(Scheduler, AChangeOfTheIntervalKeepsTheTickCount) {
    // The 11th tick slows the ticks to 50 ms and the 15th sets 10 ms again, as Shift held and
    // let go does: the count goes on from the due time of the tick that changed it, however
    // late its wake-up served it (with frames, the ticks due at 110 and 310 ms wait 6.7 ms for
    // theirs). A key handler's change counts from the key's time.
    std::vector<int64_t> fromTicks;
    for (int64_t t = 10; t <= 110; t += 10) fromTicks.push_back(t * ms);
    for (int64_t t = 160; t <= 310; t += 50) fromTicks.push_back(t * ms);
    for (int64_t t = 320; t <= 600; t += 10) fromTicks.push_back(t * ms);
    std::vector<int64_t> fromKeys;
    for (int64_t t = 10; t <= 120; t += 10) fromKeys.push_back(t * ms);
    for (int64_t t = 173400; t <= 273400; t += 50 * ms) fromKeys.push_back(t);
    for (int64_t t = 311; t <= 600; t += 10) fromKeys.push_back(t * ms);
    struct Case {
        const char* name;
        bool framing;
        bool byTicks;  // else by key handlers at 123.4 ms and 301 ms
        const std::vector<int64_t>& dueTimes;
    };
    for (const Case c :
         {Case{"ticks, no frames", false, true, fromTicks}, Case{"ticks, frames", true, true, fromTicks},
          Case{"keys, no frames", false, false, fromKeys}, Case{"keys, frames", true, false, fromKeys}}) {
        Loop loop;
        loop.framing = c.framing;
        int count = 0;
        if (c.byTicks) {
            loop.ticks.OnTimer = [&] {
                ++count;
                if (count == 11) loop.ticks.SetInterval(50);
                if (count == 15) loop.ticks.SetInterval(10);
            };
        }
        std::vector<Served> served;
        const auto take = [&](const std::vector<Served>& more) {
            served.insert(served.end(), more.begin(), more.end());
        };
        if (!c.byTicks) {
            take(loop.EventAt(123400, [&] { loop.ticks.SetInterval(50); }));
            take(loop.EventAt(301 * ms, [&] { loop.ticks.SetInterval(10); }));
        }
        take(loop.RunUntil(500 * ms));
        std::vector<int64_t> dueTimes;
        for (const Served& s : served) {
            if (s.What != 't') continue;
            dueTimes.push_back(s.DueAt);
            EXPECT_GE(s.At, s.DueAt - Scheduler::ShareWakeUpUs) << c.name << ": tick due at " << s.DueAt;
            EXPECT_LE(s.At - s.DueAt, framePeriod) << c.name << ": tick due at " << s.DueAt;
        }
        // Every tick due by 480 ms was served, none due after 520 ms (the frame's wake-up at
        // 500 ms serves one due 2 ms later; one due just before may wait for the next frame).
        const auto dueBy = [&](int64_t t) {
            return std::count_if(c.dueTimes.begin(), c.dueTimes.end(), [&](int64_t d) { return d <= t; });
        };
        ASSERT_GE(static_cast<int64_t>(dueTimes.size()), dueBy(480 * ms)) << c.name;
        ASSERT_LE(static_cast<int64_t>(dueTimes.size()), dueBy(520 * ms)) << c.name;
        EXPECT_EQ(dueTimes, std::vector<int64_t>(c.dueTimes.begin(), c.dueTimes.begin() + dueTimes.size())) << c.name;
    }
}

}  // namespace
