// The sound device's openings and closings, each on a short-lived thread of its own, and the
// one exchange by which the game's thread hands a job over and takes its result back.
//
// Opening the device (SDL's audio, then the mixer) and closing it are the calls that wait on
// a sound server: libpulse gives up on a server that does not answer after some 30 s, and a
// closing waits for SDL's audio thread, which waits for the server for as long as it is
// stopped. So they run here, the one place besides the game's thread that calls SDL and
// SDL_mixer, and the game never waits for them. The exchange's rules:
// - the game's thread hands over a job (Run) only while none runs, after it has set what
//   the job reads (SDL's audio hint, the environment), and until it has taken the result
//   back (TakeResult) it calls nothing of SDL's audio or of the mixer but a chunk's volume;
// - the job is given everything by value, touches nothing of the game's, and gives back one
//   DeviceJobResult, under the slot's lock;
// - the game's thread looks for the result without waiting; only at program end and before
//   an error box does it wait, a bounded time (WaitUntil), after which the job is left behind
//   (LeaveBehind): its thread ends by itself whenever the server answers, or with the process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// What an opening found (nothing for a closing).
struct DeviceJobResult {
    bool Opened = false;
    int Rate = 0;
    int SampleFormat = 0;
    int Channels = 0;
    bool DummyDriver = false;  // SDL's dummy audio driver, which never stops mixing
};

class DeviceJobs {
public:
    // onThread false: each job runs at once on the caller's thread (SDL's dummy driver waits
    // on nothing), and its result is there when Run returns.
    explicit DeviceJobs(bool onThread) : onThread_(onThread) {}
    ~DeviceJobs();
    DeviceJobs(const DeviceJobs&) = delete;
    DeviceJobs& operator=(const DeviceJobs&) = delete;

    // A job was handed over and its result not taken back yet.
    bool Running() const { return slot_ != nullptr; }
    // Hands over a job, only while none runs. `keep` stays alive as long as the job runs
    // (what SDL's threads may still call into until a closing ends). Where no thread can be
    // had (an address-space limit), the job runs at once on this thread.
    void Run(std::function<DeviceJobResult()> job, std::shared_ptr<void> keep = nullptr);
    // The result of the job, once it has ended; never waits.
    std::optional<DeviceJobResult> TakeResult();
    // Waits until the job has ended or the deadline has passed; true when it has ended.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);
    // Lets the job's thread go on alone: the process may end before it does.
    void LeaveBehind();
    // Whether a job was ever left behind and has not ended (SDL's audio is its till then).
    bool HoldsLeftBehind() const { return Running() && leftBehind_; }

private:
    struct Slot {
        std::mutex Lock;
        std::condition_variable Ended;
        bool Done = false;
        DeviceJobResult Result;
    };
    bool onThread_;
    bool leftBehind_ = false;
    std::shared_ptr<Slot> slot_;
    std::thread thread_;
};

}  // namespace platform
