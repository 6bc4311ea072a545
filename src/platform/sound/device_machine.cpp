// The sound device's states and their moves, on the game loop's clock.
#include <algorithm>

#include "DeviceMachine.h"

namespace platform {

// Records the state the job leads through and what should follow it, then hands the job to the
// caller to run. It is reached only from states with no job running, or from Finished once one has
// ended, so two jobs never overlap.
DeviceSteps DeviceMachine::StartJob(DeviceState state, DeviceJob job, Then then) {
    state_ = state;
    then_ = then;
    DeviceSteps steps;
    steps.Job = job;
    return steps;
}

DeviceSteps DeviceMachine::Start(int64_t) {
    switch (state_) {
        case DeviceState::Closed:
        case DeviceState::Resting:
        case DeviceState::Waiting: return StartJob(DeviceState::Opening, DeviceJob::Open, Then::Nothing);
        case DeviceState::Opening: then_ = Then::Nothing; break;  // a closing asked for meanwhile is off
        // A closing cannot be called back, so the wish is kept in then_ and Finished opens the
        // device afterwards.
        case DeviceState::Closing: then_ = Then::Open; break;
        case DeviceState::Open:
        case DeviceState::Unavailable: break;
    }
    return {};
}

DeviceSteps DeviceMachine::Stop(int64_t) {
    switch (state_) {
        case DeviceState::Open: return StartJob(DeviceState::Closing, DeviceJob::Close, Then::Nothing);
        case DeviceState::Opening: then_ = Then::Close; break;
        case DeviceState::Closing: then_ = Then::Nothing; break;
        case DeviceState::Resting:
        // No device is held in these two states, so stopping needs no job; it only ends the
        // retries or the rest.
        case DeviceState::Waiting: state_ = DeviceState::Closed; break;
        case DeviceState::Closed:
        case DeviceState::Unavailable: break;
    }
    return {};
}

DeviceSteps DeviceMachine::Restart(int64_t nowMs) {
    switch (state_) {
        case DeviceState::Open: return StartJob(DeviceState::Closing, DeviceJob::Close, Then::Open);
        case DeviceState::Closing: then_ = Then::Open; break;
        default: return Start(nowMs);  // an opening that runs is this bring-up's
    }
    return {};
}

DeviceSteps DeviceMachine::Played(int64_t nowMs) {
    quietSinceMs_ = nowMs;
    // A Waiting device is left alone here: playing a sound does not bring its next retry forward.
    if (state_ == DeviceState::Resting) return StartJob(DeviceState::Opening, DeviceJob::Open, Then::Nothing);
    if (state_ == DeviceState::Closing && then_ == Then::Rest) then_ = Then::Open;  // wanted again at once
    return {};
}

DeviceSteps DeviceMachine::Finished(bool opened, int64_t nowMs) {
    const Then then = then_;
    // Cleared before the branches below, since StartJob may store a new follow-up for the next
    // job.
    then_ = Then::Nothing;
    DeviceSteps steps;
    if (state_ == DeviceState::Opening) {
        // A stop came during the opening: the device goes straight to closing without ever
        // counting as Open, so no loops resume.
        if (opened && then == Then::Close) return StartJob(DeviceState::Closing, DeviceJob::Close, Then::Nothing);
        if (opened) {
            state_ = DeviceState::Open;
            seenMixes_ = 0;
            // All three clocks start at the opening, so time spent away counts neither as a
            // stalled mixer nor as quiet.
            mixesSeenAtMs_ = lastLookMs_ = quietSinceMs_ = nowMs;
            steps.SayBack = lost_;
            lost_ = false;
            steps.ResumeLoops = true;
            return steps;
        }
        // Said at the first failure only. After a loss the player was already told that the sound
        // stopped, and lost_ keeps each failed retry quiet.
        if (!lost_ && !toldSilent_) {
            steps.SaySilent = true;
            toldSilent_ = true;
        }
        lost_ = true;  // the line that it is back comes when it opens
        state_ = then == Then::Close ? DeviceState::Closed : DeviceState::Waiting;
        retryAtMs_ = nowMs + RetryEveryMs;
        return steps;
    }
    if (state_ != DeviceState::Closing) return steps;
    switch (then) {
        case Then::Open: return StartJob(DeviceState::Opening, DeviceJob::Open, Then::Nothing);
        case Then::Rest: state_ = DeviceState::Resting; break;
        case Then::Wait:
            state_ = DeviceState::Waiting;
            retryAtMs_ = nowMs + RetryEveryMs;
            break;
        case Then::Nothing:
        case Then::Close: state_ = DeviceState::Closed; break;
    }
    return steps;
}

DeviceSteps DeviceMachine::Lose(int64_t) {
    DeviceSteps steps = StartJob(DeviceState::Closing, DeviceJob::Close, Then::Wait);
    steps.SayStopped = !lost_;
    lost_ = true;
    return steps;
}

DeviceSteps DeviceMachine::Look(const DeviceLook& look) {
    const int64_t now = look.NowMs;
    if (state_ == DeviceState::Waiting) {
        if (look.RetryAllowed && now >= retryAtMs_)
            return StartJob(DeviceState::Opening, DeviceJob::Open, Then::Nothing);
        return {};
    }
    if (state_ != DeviceState::Open) return {};
    // A long gap between looks means the game loop itself was held up. What the mixer did
    // meanwhile is unknown, so both the stall clock and the quiet clock restart below instead of
    // reporting a loss or a rest.
    const bool late = now - lastLookMs_ >= LateLookMs;
    lastLookMs_ = now;
    if (look.Removed) return Lose(now);
    if (look.Mixes != seenMixes_ || late) {
        seenMixes_ = look.Mixes;
        mixesSeenAtMs_ = now;
    } else if (watchMixes_ && look.Mixes >= MixesPlaying && now - mixesSeenAtMs_ >= LostAfterMs) {
        // The count stood still for LostAfterMs although looks came on time, and at least
        // MixesPlaying buffers had been mixed before.
        return Lose(now);
    }
    if (look.Playing || late) {
        quietSinceMs_ = now;
    } else if (restAfterMs_ > 0 && now - quietSinceMs_ >= restAfterMs_) {
        return StartJob(DeviceState::Closing, DeviceJob::Close, Then::Rest);
    }
    return {};
}

// Gives the longest wait before the next look, or -1 when no look is needed. While Waiting, a
// retry due in 300 ms gives 300, and one already overdue gives 50.
int64_t DeviceMachine::NextLookInMs(int64_t nowMs) const {
    switch (state_) {
        case DeviceState::Open: return 250;
        case DeviceState::Opening:
        case DeviceState::Closing:
            return 50;  // the job's end is seen by looking
        // At least a little: a retry that the display holds back must not spin the loop.
        case DeviceState::Waiting: return std::clamp<int64_t>(retryAtMs_ - nowMs, 50, RetryEveryMs);
        case DeviceState::Closed:
        case DeviceState::Resting:
        case DeviceState::Unavailable: break;
    }
    // In these states nothing changes with time; only a call such as Start or Played moves a
    // closed or resting device on.
    return -1;
}

}  // namespace platform
