// The sound device over SDL_mixer: the mixer in floating point with the limiter after it,
// and the watch that closes a device which stopped playing and opens it again when it can.
// The watch learns of a stop from SDL's word that the device is gone (PulseAudio's driver
// says so when its server ends, and then goes on asking for buffers it plays nowhere), or
// from the mixer asking for no buffer for a second and a half (a driver that just stops).
// The watch also rests a device that has had nothing to play for a while: the mixer's
// thread wakes some 43 times a second whether anything plays or not, and a sound server
// keeps its output running for every stream open on it.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

#include "MixerLibrary.h"
#include "Sound.h"
#include "WaveStream.h"
#include "platform/system/SdlDrivers.h"
#include "platform/system/SharedLibrary.h"

namespace platform {

namespace {

constexpr int initialChannels = 32;
// The sounds' own rate: loading them then converts mono to stereo and nothing else (no
// resampling), and mixing costs half of what it does at 44,100 Hz.
constexpr int deviceRate = 22050;
constexpr int deviceBufferFrames = 512;  // about 23 ms
// Floating-point samples: the mixer adds sounds without clipping them, so the limiter sees
// the whole sum and brings it under full scale smoothly.
constexpr SDL_AudioFormat deviceFormat = AUDIO_F32SYS;
// The watch looks twice a second; four looks in a row without a buffer mixed are a lost
// device, once it has been seen playing (PulseAudio's driver mixes one buffer and then
// waits a second or two for its server as a stream starts). A look that comes late (the
// machine slept) proves nothing and starts again.
constexpr auto lookEvery = std::chrono::milliseconds(500);
constexpr int quietLooksLost = 4;
constexpr uint64_t mixesPlaying = 20;  // about half a second of buffers
constexpr auto retryEvery = std::chrono::seconds(1);

std::atomic<int> outputChannels{2};
// Whether a stream plays on after the buffer being mixed: the mixer's thread's own. Kept
// here, not on a device, as the mixer keeps its music hook after a device closes (and,
// opened twice, serves the second device's hook to the first).
bool streamsPlaying = false;

// ALSA writes its own lines to stderr when there is no sound card (eight for each try).
// SDL loads the library itself; taking the same library first lets us hand it a silent
// error handler. Without the library there is nothing to quiet.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
#define ARDISLE_ALSA_FUNCTIONS(FUNCTION) FUNCTION(snd_lib_error_set_handler, int (*)(AlsaErrorHandler))
ARDISLE_FUNCTION_TABLE(AlsaFunctions, ARDISLE_ALSA_FUNCTIONS);

void SilentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    // The library stays loaded, so the handler stays in place.
    static const LoadedTable<AlsaFunctions> alsa("libasound.so.2");
    static const bool done = alsa.Get() && alsa.Get()->snd_lib_error_set_handler(SilentAlsaHandler) == 0;
    (void)done;
}

void Say(const char* line) {
    std::fprintf(stderr, "ardisle: %s\n", line);
    std::fflush(stderr);
}

void SayPlayingSilent() {
    static bool told = false;
    if (told) return;
    told = true;
    Say("no sound device, playing silent");
}

}  // namespace

// What SDL and the mixer call on their own threads.
struct SoundDeviceCallbacks {
    // The mixer calls its music hook first into a silent buffer, then adds its channels.
    static void SDLCALL MixStreamsIntoOutput(void*, Uint8* stream, int length) {
        const int channels = outputChannels.load(std::memory_order_relaxed);
        streamsPlaying =
            MixStreams(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * channels), channels);
    }
    static void SDLCALL AfterMix(void* device, Uint8* stream, int length) {
        auto& self = *static_cast<SoundDevice*>(device);
        const int channels = self.output_.Channels;
        if (self.limiter_ && self.output_.SampleFormat == deviceFormat && channels > 0)
            self.limiter_->Process(reinterpret_cast<float*>(stream),
                                   length / static_cast<int>(sizeof(float) * channels), channels);
        self.mixes_.fetch_add(1, std::memory_order_relaxed);
        if (streamsPlaying || Mixer().Playing(-1) > 0) {
            self.silentFrames_ = 0;
            return;
        }
        self.silentFrames_ += length / static_cast<int>(sizeof(float) * std::max(1, channels));
        if (self.silentFrames_ < self.restAfterFrames_ || self.restWanted_.exchange(true)) return;
        {
            std::lock_guard<std::mutex> hold(self.watchLock_);  // not between the watch's look and its wait
        }
        self.watchWake_.notify_all();
    }
    static int SDLCALL OnEvent(void* device, SDL_Event* event) {
        if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture) {
            auto& self = *static_cast<SoundDevice*>(device);
            self.removed_ = true;
            self.watchWake_.notify_all();
        }
        return 1;
    }
};

SoundDevice::SoundDevice(Devices devices) : dummyDriver_(devices != Devices::Real) {}

SoundDevice::~SoundDevice() {
    Finalize();
    std::lock_guard<std::recursive_mutex> hold(guard_);
    if (list_) list_->deviceGone_ = true;
}

bool SoundDevice::OpenMixer() {
    if (Mixer().OpenAudio(deviceRate, deviceFormat, 2, deviceBufferFrames) != 0) return false;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mixer().QuerySpec(&frequency, &format, &channels);
    output_ = {frequency, format, channels};
    outputChannels.store(std::max(1, channels));
    limiter_ = std::make_unique<Limiter>(frequency);
    Mixer().AllocateChannels(initialChannels);
    silentFrames_ = 0;
    restAfterFrames_ = static_cast<int64_t>(frequency) * restAfter_.count() / 1000;
    restWanted_ = false;
    Mixer().HookMusic(SoundDeviceCallbacks::MixStreamsIntoOutput, nullptr);
    Mixer().SetPostMix(SoundDeviceCallbacks::AfterMix, this);
    removed_ = false;
    SDL_AddEventWatch(SoundDeviceCallbacks::OnEvent, this);
    return true;
}

void SoundDevice::CloseMixer() {
    SDL_DelEventWatch(SoundDeviceCallbacks::OnEvent, this);
    StopStreams();
    Mixer().HaltChannel(-1);
    Mixer().SetPostMix(nullptr, nullptr);
    Mixer().CloseAudio();
}

void SoundDevice::Opened() {
    open_ = true;
    resting_ = false;
    ++generation_;
    mixes_ = 0;
}

void SoundDevice::Initialize() {
    if (open_) return;
    StopWatch();  // a watch still trying to open a lost device gives way to this opening
    std::lock_guard<std::recursive_mutex> hold(guard_);
    fresh_ = true;
    // A machine without SDL_mixer plays silent as one without a sound card does.
    if (!LoadMixer()) {
        SayPlayingSilent();
        return;
    }
    QuietAlsa();
    PrepareSdlEnvironment();
    ChooseSdlDriver(SDL_HINT_AUDIODRIVER, dummyDriver_);
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            SayPlayingSilent();
            return;
        }
        subsystem_ = true;
    }
    if (!OpenMixer()) {
        if (lost_) {
            StartWatch();  // lost before: keep trying
            return;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        SayPlayingSilent();
        return;
    }
    Opened();
    if (lost_) {
        lost_ = false;
        Say("the sound device is back");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    watchLoss_ = !driver || std::strcmp(driver, "dummy") != 0;
    StartWatch();
}

void SoundDevice::Reinitialize() {
    if (fresh_) {
        fresh_ = false;
        return;
    }
    Finalize();
    Initialize();
    fresh_ = false;
}

void SoundDevice::Finalize() {
    StopWatch();  // first, without the guard: the watch may be waiting for it
    std::lock_guard<std::recursive_mutex> hold(guard_);
    // What played is silent when the device opens again.
    if (list_)
        for (auto& item : list_->items_) item->loopWanted_ = false;
    if (open_) {
        CloseMixer();
        open_ = false;
    }
    resting_ = false;
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SoundDevice::StartWatch() {
    if (watch_.joinable()) return;
    stopWatch_ = false;
    watch_ = std::thread([this] { Watch(); });
}

void SoundDevice::StopWatch() {
    if (!watch_.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(watchLock_);
        stopWatch_ = true;
    }
    watchWake_.notify_all();
    watch_.join();
}

void SoundDevice::Watch() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> hold(watchLock_);
    uint64_t seen = mixes_.load();
    int quietLooks = 0;
    Clock::time_point lastLook = Clock::now();
    while (!stopWatch_) {
        if (resting_) {  // nothing to look at until a Play opens it again
            watchWake_.wait(hold, [this] { return stopWatch_ || !resting_; });
            seen = mixes_.load();
            quietLooks = 0;
            lastLook = Clock::now();
            continue;
        }
        const bool open = open_.load();
        watchWake_.wait_for(hold, open ? lookEvery : retryEvery,
                            [this] { return stopWatch_ || (open_ && (removed_ || restWanted_)); });
        if (stopWatch_) break;
        const Clock::time_point now = Clock::now();
        const bool onTime = now - lastLook < 2 * lookEvery;
        lastLook = now;
        hold.unlock();
        if (!open) {
            TryToReopen();
            seen = mixes_.load();
            quietLooks = 0;
        } else if (removed_) {
            Lose();
        } else if (restWanted_) {
            Rest();
        } else if (!watchLoss_) {  // a dummy device: nothing more to look for
        } else if (const uint64_t mixes = mixes_.load(); mixes != seen || !onTime) {
            seen = mixes;
            quietLooks = 0;
        } else if (mixes >= mixesPlaying && ++quietLooks == quietLooksLost) {
            Lose();
        }
        hold.lock();
    }
}

// The watch closes and opens the device without the guard (a sound server that stopped
// answering could keep it there), while `unguarded_` keeps the game's thread off the mixer.
void SoundDevice::Lose() {
    {
        std::lock_guard<std::recursive_mutex> hold(guard_);
        if (!open_) return;
        open_ = false;
        lost_ = true;
        unguarded_ = true;
    }
    Say("the sound device stopped; trying to open it again every second");
    CloseMixer();
    SDL_AudioQuit();  // its driver too: a sound server is found again only by a new one
    removed_ = false;
    Guarded();
}

void SoundDevice::TryToReopen() {
    {
        std::lock_guard<std::recursive_mutex> hold(guard_);
        if (open_ || !lost_ || !subsystem_) return;
        unguarded_ = true;
    }
    SDL_AudioQuit();
    const bool opened = SDL_AudioInit(nullptr) == 0 && OpenMixer();
    std::lock_guard<std::recursive_mutex> hold(guard_);
    Guarded();
    if (!opened) return;
    Opened();
    lost_ = false;
    ResumeLoops();
    Say("the sound device is back");
}

void SoundDevice::ResumeLoops() {
    if (list_)
        for (auto& item : list_->items_) item->Resume();
}

// Closed without the guard, as a lost device is: a server could stop answering just now.
// A Play meanwhile asks for it again (wakeWanted_), which opens it once closed.
void SoundDevice::Rest() {
    {
        std::lock_guard<std::recursive_mutex> hold(guard_);
        restWanted_ = false;
        // Something started since the mixer found nothing playing: it plays on.
        if (!open_ || Mixer().Playing(-1) > 0 || StreamsPlaying()) return;
        open_ = false;
        closingToRest_ = true;
        unguarded_ = true;
    }
    CloseMixer();
    std::lock_guard<std::recursive_mutex> hold(guard_);
    Guarded();
    closingToRest_ = false;
    resting_ = true;
    if (std::exchange(wakeWanted_, false) && WakeFromRest()) ResumeLoops();
}

bool SoundDevice::WakeFromRest() {
    if (closingToRest_) {  // the watch is still closing it
        wakeWanted_ = true;
        return false;
    }
    if (!resting_) return open_;
    const bool opened = OpenMixer();
    {
        std::lock_guard<std::mutex> hold(watchLock_);
        resting_ = false;
        if (opened)
            Opened();
        else
            lost_ = true;  // the watch tries again every second
    }
    watchWake_.notify_all();
    if (!opened) Say("the sound device stopped; trying to open it again every second");
    return opened;
}

void SoundDevice::Guarded() {
    std::lock_guard<std::recursive_mutex> hold(guard_);
    unguarded_ = false;
    for (void* chunk : retiredChunks_) Mixer().FreeChunk(static_cast<Mix_Chunk*>(chunk));
    retiredChunks_.clear();
}

void SoundDevice::FreeChunk(void* chunk) {
    if (!chunk) return;
    std::lock_guard<std::recursive_mutex> hold(guard_);
    if (unguarded_)
        retiredChunks_.push_back(chunk);
    else
        Mixer().FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

}  // namespace platform
