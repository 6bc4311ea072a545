// What the sound device is doing and what the game loop does about it next: one state, moved
// only by the game loop's calls, on the loop's own clock (milliseconds), without SDL. The
// openings and closings it asks for run elsewhere and are reported back through Finished.
#pragma once

#include <cstdint>

namespace platform {

enum class DeviceState {
    Closed,       // not wanted: before the first opening, after the last closing
    Opening,      // an opening runs
    Open,         // it mixes; the game plays on it
    Closing,      // a closing runs
    Resting,      // closed after a silence: the next sound asked for opens it again
    Waiting,      // lost, or it did not open: tried again at most once a second
    Unavailable,  // no usable sound library: silent for the run
};

// A job for the device's own thread.
enum class DeviceJob { None, Open, Close };

// What the game loop does after a call: the job to start, and what to tell.
struct DeviceSteps {
    DeviceJob Job = DeviceJob::None;
    bool SayStopped = false;   // a device that played stopped by itself
    bool SayBack = false;      // a device lost (or never opened) is open again
    bool SaySilent = false;    // the first opening of the run failed
    bool ResumeLoops = false;  // the device was handed over open: the loops that should play, play
    bool operator==(const DeviceSteps&) const = default;
};

// What the game loop sees of the device when it looks.
struct DeviceLook {
    int64_t NowMs = 0;
    uint64_t Mixes = 0;        // buffers mixed since it opened (the mixer's thread counts)
    bool Removed = false;      // SDL said the device is gone
    bool Playing = false;      // something plays on it now
    bool RetryAllowed = true;  // the display is up
};

class DeviceMachine {
public:
    // A device that has mixed this many buffers (about half a second) has been seen playing:
    // from then on, no buffer for LostAfterMs is a loss. (PulseAudio's driver mixes a buffer
    // or two and then waits for its server as a stream starts.)
    static constexpr uint64_t MixesPlaying = 20;
    static constexpr int64_t LostAfterMs = 2000;
    static constexpr int64_t RetryEveryMs = 1000;
    // A look that comes this long after the last proves nothing about the buffers: the loop
    // itself was held (the machine slept), so the count of the quiet time starts again.
    static constexpr int64_t LateLookMs = 1000;

    DeviceState State() const { return state_; }
    // How long the device plays nothing before it rests (3 s unless told; tests shorten it);
    // 0: never.
    void RestAfter(int64_t ms) { restAfterMs_ = ms; }
    // Whether a device's silent buffers are a loss (not on SDL's dummy driver, whose timer
    // never stops), told as each opening is handed over.
    void WatchMixes(bool watch) { watchMixes_ = watch; }

    // The device is wanted (the game starts, an error box has gone).
    DeviceSteps Start(int64_t nowMs);
    // The device is not wanted (program end, an error box).
    DeviceSteps Stop(int64_t nowMs);
    // A new bring-up of the display: closed and opened again.
    DeviceSteps Restart(int64_t nowMs);
    // A sound was asked for: the silence starts again, and a resting device opens.
    DeviceSteps Played(int64_t nowMs);
    // The job that ran has ended; `opened`: an opening that opened the device.
    DeviceSteps Finished(bool opened, int64_t nowMs);
    // The game loop's look, on a tick or a frame: a loss, a rest or a retry falls due.
    DeviceSteps Look(const DeviceLook& look);
    // No usable sound library: nothing more is tried.
    void Unusable() { state_ = DeviceState::Unavailable; }
    // Milliseconds until the loop should look again; -1 when nothing can fall due.
    int64_t NextLookInMs(int64_t nowMs) const;

private:
    // What follows the job that runs.
    enum class Then { Nothing, Open, Close, Rest, Wait };
    DeviceSteps StartJob(DeviceState state, DeviceJob job, Then then);
    DeviceSteps Lose(int64_t nowMs);

    DeviceState state_ = DeviceState::Closed;
    Then then_ = Then::Nothing;
    bool lost_ = false;  // stopped by itself or never opened, and not back yet
    bool toldSilent_ = false;
    bool watchMixes_ = true;
    int64_t restAfterMs_ = 3000;
    int64_t retryAtMs_ = 0;
    uint64_t seenMixes_ = 0;
    int64_t mixesSeenAtMs_ = 0;  // when the count last moved (or the watch started again)
    int64_t lastLookMs_ = 0;
    int64_t quietSinceMs_ = 0;  // when something last played
};

}  // namespace platform
