// The sound device's states on virtual time: each row is what the game loop does and sees,
// step by step, with the state after each step and what the loop is told to do and say.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/DeviceMachine.h"

namespace {

using platform::DeviceMachine;
using platform::DeviceState;
using platform::DeviceSteps;
using S = DeviceState;

// What a step does to the machine. Opened reports a finished job as a success, while Failed and
// Closed both report it as no success, so the two names differ only for the reader of a table.
// Look and LookWithoutRetry make the same call with RetryAllowed true or false.
enum class Call { Start, Stop, Restart, Played, Opened, Failed, Closed, Look, Unusable, LookWithoutRetry };

// One row of a table. Rows are filled by position, as in {2250, Call::Look, S::Closing, "stopped
// close", 25, false, true}, so a new field belongs at the end, with a default, or the existing
// rows change meaning.
struct MachineStep {
    // Virtual milliseconds counted from the start of the case, not from the step before.
    int64_t At;
    Call What;
    S After;
    // Left empty, it still checks something: the step must then ask for no job and say nothing.
    const char* Told = "";  // the job and the lines, as MachineTold writes them
    // The same number in two looks means no buffer was mixed between them.
    uint64_t Mixes = 0;     // for a look
    // Read only by the two look calls, as are Mixes and Playing; on other rows they have no
    // effect.
    bool Removed = false;
    bool Playing = false;
};

// Flattens the returned steps into one string so that a single comparison catches a missing word
// as well as an unexpected one. The order is fixed: lines to say, then resume, then the job. A row
// must therefore write "back resume" or "stopped close", never the reverse.
std::string MachineTold(const DeviceSteps& steps) {
    std::string told;
    const auto add = [&told](const char* word) { told += told.empty() ? word : std::string(" ") + word; };
    if (steps.SaySilent) add("silent");
    if (steps.SayStopped) add("stopped");
    if (steps.SayBack) add("back");
    if (steps.ResumeLoops) add("resume");
    if (steps.Job == platform::DeviceJob::Open) add("open");
    if (steps.Job == platform::DeviceJob::Close) add("close");
    return told;
}

// Gives failures a readable state instead of a number. Without a default label, a compiler that
// warns about unhandled enumerators can point here when a state is added.
const char* StateName(S state) {
    switch (state) {
        case S::Closed: return "closed";
        case S::Opening: return "opening";
        case S::Open: return "open";
        case S::Closing: return "closing";
        case S::Resting: return "resting";
        case S::Waiting: return "waiting";
        case S::Unavailable: return "unavailable";
    }
    return "?";
}

// Turns a row into the one call it stands for and hands back what the machine asks for. The row's
// time goes in as the current time, so no clock is read and a wait of many seconds costs nothing.
DeviceSteps MachineCall(DeviceMachine& machine, const MachineStep& step) {
    switch (step.What) {
        case Call::Start: return machine.Start(step.At);
        case Call::Stop: return machine.Stop(step.At);
        case Call::Restart: return machine.Restart(step.At);
        case Call::Played: return machine.Played(step.At);
        case Call::Opened: return machine.Finished(true, step.At);
        case Call::Failed:
        // Both end a job without an open device. The machine has to tell them apart by its own
        // state: in the tables this call leads from Opening to Waiting, but from Closing to
        // Waiting, Resting, Closed or Opening.
        case Call::Closed: return machine.Finished(false, step.At);
        // This call returns no steps, so empty ones stand in and the row expects an empty Told.
        case Call::Unusable: machine.Unusable(); return {};
        case Call::Look:
        case Call::LookWithoutRetry:
            return machine.Look({.NowMs = step.At,
                                 .Mixes = step.Mixes,
                                 .Removed = step.Removed,
                                 .Playing = step.Playing,
                                 .RetryAllowed = step.What == Call::Look});
    }
    return {};
}

// Opened at 0, something playing.
const std::vector<MachineStep> openAtZero = {{0, Call::Start, S::Opening, "open"},
                                             {0, Call::Opened, S::Open, "resume"}};

// Puts the shared opening in front of a case's own steps. Those steps keep their times, counted
// from the opening at 0, and start with the machine in Open.
std::vector<MachineStep> AfterOpening(std::vector<MachineStep> steps) {
    steps.insert(steps.begin(), openAtZero.begin(), openAtZero.end());
    return steps;
}

// Looks every 250 ms from `from` to `to` with the same count, something playing.
std::vector<MachineStep> PlayingLooks(int64_t from, int64_t to, uint64_t mixes, S state = S::Open) {
    std::vector<MachineStep> looks;
    // The end is included: 250 to 2000 gives eight looks, the last at 2000. A case that expects a
    // loss adds the deciding look itself, at 2250.
    for (int64_t at = from; at <= to; at += 250) looks.push_back({at, Call::Look, state, "", mixes, false, true});
    return looks;
}

// Strings the parts together in order without shifting times, so each part must begin no earlier
// than the one before it ended.
std::vector<MachineStep> Joined(std::initializer_list<std::vector<MachineStep>> parts) {
    std::vector<MachineStep> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct MachineCase {
    const char* Name;
    std::vector<MachineStep> Steps;
    // False only for the dummy driver case, where the count stays at 25 up to 10000 ms and the
    // device must stay open; with true, the same count is a loss at 2250.
    bool WatchMixes = true;
};

TEST(SoundDeviceMachine, MovesAsTheGameLoopCallsAndLooks) {
    // The times in the rows pin the limits. A count of 25 first seen at 250 is a loss at 2250,
    // 2000 ms later. When looks jump from 1250 to 2600, counting restarts at 2600 and the loss
    // comes at 4600. Rest works alike: after the late look at 6500, the device closes at 9500,
    // 3000 ms on. A failure at 30000 is not retried at 30900 but is at 31000.
    const MachineCase cases[] = {
        {"an opening that opens: nothing to say", openAtZero},
        {"a first opening that fails: silent said once, tried again a second after each failure, back when it opens",
         {{0, Call::Start, S::Opening, "open"},
          {30000, Call::Failed, S::Waiting, "silent"},
          {30900, Call::Look, S::Waiting},
          {31000, Call::Look, S::Opening, "open"},
          {31010, Call::Failed, S::Waiting},
          {32010, Call::Look, S::Opening, "open"},
          {32020, Call::Opened, S::Open, "back resume"}}},
        {"a retry waits while the display is down",
         {{0, Call::Start, S::Opening, "open"},
          {10, Call::Failed, S::Waiting, "silent"},
          {2000, Call::LookWithoutRetry, S::Waiting},
          {2100, Call::Look, S::Opening, "open"}}},
        {"a device SDL says is gone: the loss said once, closed, tried again a second after the closing",
         AfterOpening({{100, Call::Look, S::Closing, "stopped close", 5, true},
                       {40000, Call::Look, S::Closing},  // a closing held by the server: nothing new starts
                       {40100, Call::Closed, S::Waiting},
                       {41000, Call::Look, S::Waiting},
                       {41100, Call::Look, S::Opening, "open"},
                       {41200, Call::Failed, S::Waiting},
                       {42200, Call::Look, S::Opening, "open"},
                       {42300, Call::Opened, S::Open, "back resume"}})},
        {"no buffer for 2 s once it has played is a loss",
         Joined({openAtZero,
                 PlayingLooks(250, 2000, 25),
                 {{2250, Call::Look, S::Closing, "stopped close", 25, false, true}}})},
        {"no buffer before it has played is no loss (a server still starting the stream)",
         Joined({openAtZero, PlayingLooks(250, 10000, 3)})},
        {"on SDL's dummy driver quiet buffers are no loss", Joined({openAtZero, PlayingLooks(250, 10000, 25)}), false},
        {"a look that comes late starts the count of quiet buffers again",
         Joined({openAtZero,
                 PlayingLooks(250, 1250, 25),
                 {{2600, Call::Look, S::Open, "", 25, false, true}},
                 PlayingLooks(2850, 4350, 25),
                 {{4600, Call::Look, S::Closing, "stopped close", 25, false, true}}})},
        {"3 s of silence rest it; the next sound opens it again",
         AfterOpening({{1000, Call::Look, S::Open, "", 30, false, true},
                       {1500, Call::Look, S::Open, "", 40},
                       {2000, Call::Look, S::Open, "", 50},
                       {2500, Call::Look, S::Open, "", 60},
                       {3000, Call::Look, S::Open, "", 70},
                       {3500, Call::Look, S::Open, "", 80},
                       {3900, Call::Played, S::Open},
                       {4500, Call::Look, S::Open, "", 90},
                       {6500, Call::Look, S::Open, "", 91},  // late: proves nothing
                       {7000, Call::Look, S::Open, "", 92},
                       {7500, Call::Look, S::Open, "", 93},
                       {8000, Call::Look, S::Open, "", 94},
                       {8500, Call::Look, S::Open, "", 95},
                       {9000, Call::Look, S::Open, "", 96},
                       {9500, Call::Look, S::Closing, "close", 97},
                       {9600, Call::Closed, S::Resting},
                       {20000, Call::Look, S::Resting},
                       {20100, Call::Played, S::Opening, "open"},
                       {20200, Call::Opened, S::Open, "resume"}})},
        {"a sound asked for while it closes to rest opens it once closed",
         AfterOpening({{500, Call::Look, S::Open, "", 30},
                       {1000, Call::Look, S::Open, "", 40},
                       {1500, Call::Look, S::Open, "", 50},
                       {2000, Call::Look, S::Open, "", 60},
                       {2500, Call::Look, S::Open, "", 70},
                       {3000, Call::Look, S::Closing, "close", 80},
                       {3050, Call::Played, S::Closing},
                       {3100, Call::Closed, S::Opening, "open"}})},
        {"stopped while it opens: closed as soon as it has opened",
         {{0, Call::Start, S::Opening, "open"},
          {10, Call::Stop, S::Opening},
          {20, Call::Opened, S::Closing, "close"},
          {30, Call::Closed, S::Closed},
          {5000, Call::Look, S::Closed}}},
        {"started again while it closes: opened once closed", AfterOpening({{10, Call::Stop, S::Closing, "close"},
                                                                            {20, Call::Start, S::Closing},
                                                                            {30, Call::Closed, S::Opening, "open"}})},
        {"a new bring-up: closed and opened again", AfterOpening({{10, Call::Restart, S::Closing, "close"},
                                                                  {20, Call::Closed, S::Opening, "open"},
                                                                  {30, Call::Opened, S::Open, "resume"}})},
        {"a new bring-up while it opens: that opening serves it",
         {{0, Call::Start, S::Opening, "open"}, {5, Call::Restart, S::Opening}, {10, Call::Opened, S::Open, "resume"}}},
        {"a new bring-up while it waits for a retry: opened at once",
         AfterOpening({{100, Call::Look, S::Closing, "stopped close", 0, true},
                       {200, Call::Closed, S::Waiting},
                       {300, Call::Restart, S::Opening, "open"},
                       {400, Call::Opened, S::Open, "back resume"}})},
        {"stopped while a closing after a loss runs: closed, never tried again",
         AfterOpening({{100, Call::Look, S::Closing, "stopped close", 0, true},
                       {200, Call::Stop, S::Closing},
                       {300, Call::Closed, S::Closed},
                       {5000, Call::Look, S::Closed}})},
        {"no usable library: nothing is ever tried",
         {{0, Call::Unusable, S::Unavailable},
          {0, Call::Start, S::Unavailable},
          {10, Call::Played, S::Unavailable},
          {5000, Call::Look, S::Unavailable},
          {6000, Call::Restart, S::Unavailable}}},
    };
    for (const MachineCase& c : cases) {
        // A fresh machine for each case, so no state or timer carries over from the one before.
        DeviceMachine machine;
        // Set before the first step, so that it holds for the whole case.
        machine.WatchMixes(c.WatchMixes);
        for (size_t i = 0; i < c.Steps.size(); ++i) {
            const MachineStep& step = c.Steps[i];
            // The call must come before the state is read below, since After is the state the step
            // leaves behind.
            const std::string told = MachineTold(MachineCall(machine, step));
            // The std::string makes this compare text; two plain char pointers would be compared
            // by address. A mismatch does not end the case, so one wrong step can make later ones
            // fail too: read the first failure first.
            EXPECT_EQ(StateName(machine.State()), std::string(StateName(step.After)))
                << c.Name << ", step " << i << " at " << step.At << " ms";
            EXPECT_EQ(told, step.Told) << c.Name << ", step " << i << " at " << step.At << " ms";
        }
    }
}

// The loop sleeps no longer than the device allows, and never spins on a retry it holds back.
TEST(SoundDeviceMachine, TellsTheLoopWhenToLookNext) {
    DeviceMachine machine;
    // -1 means there is no look to wait for.
    EXPECT_EQ(machine.NextLookInMs(0), -1) << "closed";
    machine.Start(0);
    EXPECT_EQ(machine.NextLookInMs(0), 50) << "an opening runs";
    machine.Finished(false, 100);
    // The failure at 100 sets the retry for 1100, a second later, and 300 has already passed: 1100
    // - 300 = 800.
    EXPECT_EQ(machine.NextLookInMs(300), 800) << "waiting for the retry at 1100";
    // The retry is 3900 ms overdue here. The answer must stay above zero, or the loop would wake
    // again at once for as long as the retry is held back.
    EXPECT_EQ(machine.NextLookInMs(5000), 50) << "a retry due, held back by the display";
    // Only the time is given, so the other inputs keep their defaults. Asking for the next look
    // starts nothing by itself; this look takes up the overdue retry, whose success is reported
    // next.
    machine.Look({.NowMs = 5000});
    machine.Finished(true, 5010);
    EXPECT_EQ(machine.NextLookInMs(5010), 250) << "open: looked at four times a second";
}

}  // namespace
