// The sound device over SDL_mixer: the mixer in floating point with the limiter after it, its
// openings and closings handed to their own thread, and the game loop's look at it. A loss
// is learnt from SDL's word that the device is gone (PulseAudio's driver says so when its
// server ends, and then goes on asking for buffers it plays nowhere), or from the mixer
// asking for no buffer for two seconds (a server that stopped answering). A device with
// nothing to play rests: the mixer's thread wakes some 43 times a second whether anything
// plays or not, and a sound server keeps its output running for every stream open on it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Limiter.h"
#include "Sound.h"
#include "WaveStream.h"
#include "platform/system/SdlDrivers.h"
#include "platform/system/SharedLibrary.h"

namespace platform {

// What SDL's threads use: the mixer's thread limits and counts each buffer, and the thread
// that pushes SDL's events says when the device is gone. Set by the game's thread only while
// the mixer calls none of it (before its hooks are set, after they are taken off).
struct MixerSide {
    std::unique_ptr<Limiter> limiter;
    int channels = 2;
    bool floatOutput = false;
    std::atomic<uint64_t> mixes{0};
    std::atomic<bool> removed{false};
    std::vector<void*> keptChunks;  // the mixer's buffers, when a closing was left behind
};

namespace {

constexpr int initialChannels = 32;
// The sounds' own rate: loading them then converts mono to stereo and nothing else (no
// resampling), and mixing costs half of what it does at 44,100 Hz.
constexpr int deviceRate = 22050;
constexpr int deviceBufferFrames = 512;  // about 23 ms
// Floating-point samples: the mixer adds sounds without clipping them, so the limiter sees
// the whole sum and brings it under full scale smoothly.
constexpr SDL_AudioFormat deviceFormat = AUDIO_F32SYS;
// At program end and before an error box: how long a closing may take before it is left behind.
constexpr auto closingWaitedFor = std::chrono::seconds(1);
// The game loop looks at an open device no more often than this; between looks it only
// takes back a job that has ended.
constexpr int64_t lookEveryMs = 50;

std::atomic<int> outputChannels{2};
// Whether a stream plays on after the buffer being mixed: the mixer's thread's own. Kept
// here, not on a device, as the mixer keeps its music hook after a device closes.
bool streamsPlaying = false;
// A closing was left behind at program end: the mixer's buffers are the mixer's to the end.
bool closingLeftBehind = false;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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

void Say(const std::string& line) {
    std::fprintf(stderr, "ardisle: %s\n", line.c_str());
    std::fflush(stderr);
}

// The mixer calls its music hook first into a silent buffer, then adds its channels.
void SDLCALL MixStreamsIntoOutput(void*, Uint8* stream, int length) {
    const int channels = outputChannels.load(std::memory_order_relaxed);
    streamsPlaying =
        MixStreams(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * channels), channels);
}

void SDLCALL AfterMix(void* side, Uint8* stream, int length) {
    auto& mixer = *static_cast<MixerSide*>(side);
    if (mixer.limiter && mixer.floatOutput && mixer.channels > 0)
        mixer.limiter->Process(reinterpret_cast<float*>(stream),
                               length / static_cast<int>(sizeof(float) * mixer.channels), mixer.channels);
    mixer.mixes.fetch_add(1, std::memory_order_relaxed);
}

int SDLCALL OnSdlEvent(void* side, SDL_Event* event) {
    if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture)
        static_cast<MixerSide*>(side)->removed = true;
    return 1;
}

// The jobs, on their own thread: SDL's audio comes and goes with the device, since a sound
// server is found again only by a new driver.
DeviceJobResult OpenDevice() {
    DeviceJobResult result;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return result;
    if (Mix_OpenAudio(deviceRate, deviceFormat, 2, deviceBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&result.Rate, &format, &result.Channels);
    result.SampleFormat = format;
    const char* driver = SDL_GetCurrentAudioDriver();
    result.DummyDriver = driver && std::strcmp(driver, "dummy") == 0;
    result.Opened = true;
    return result;
}

DeviceJobResult CloseDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return {};
}

}  // namespace

SoundDevice::SoundDevice(Devices devices)
    : dummyDriver_(devices != Devices::Real), jobs_(devices == Devices::Real), mixer_(std::make_shared<MixerSide>()) {}

SoundDevice::~SoundDevice() {
    Finalize();
    if (jobs_.HoldsLeftBehind()) {
        closingLeftBehind = true;
        mixer_->keptChunks = std::move(retiredChunks_);  // reachable from the closing's thread
    }
    if (list_) list_->deviceGone_ = true;
}

bool SoundDevice::LibraryUsable() {
    if (!libraryUsable_) {
        // A library of another version under SDL_mixer 2's name has the same functions with
        // other structures behind them: nothing of it is called.
        const SDL_version* version = Mix_Linked_Version();
        libraryUsable_ = version && version->major == SDL_MIXER_MAJOR_VERSION;
        if (!*libraryUsable_) {
            const std::string found = version ? std::to_string(version->major) + "." + std::to_string(version->minor) +
                                                    "." + std::to_string(version->patch)
                                              : std::string("of no version");
            Say("the sound library is SDL_mixer " + found + ", not 2; playing silent");
            machine_.Unusable();
        }
    }
    return *libraryUsable_;
}

void SoundDevice::Initialize() {
    fresh_ = true;
    if (!LibraryUsable()) return;
    Apply(machine_.Start(NowMs()));
    Collect();
}

void SoundDevice::Reinitialize() {
    if (fresh_) {
        fresh_ = false;
        return;
    }
    // What played is silent when the device opens again.
    if (list_)
        for (auto& item : list_->items_) item->loopWanted_ = false;
    Apply(machine_.Restart(NowMs()));
    Collect();
    fresh_ = false;
}

void SoundDevice::Finalize() {
    if (list_)
        for (auto& item : list_->items_) item->loopWanted_ = false;
    Apply(machine_.Stop(NowMs()));
    Collect();
    if (jobs_.HoldsLeftBehind()) return;  // waited for once already
    const auto deadline = std::chrono::steady_clock::now() + closingWaitedFor;
    while (jobs_.Running()) {
        // An opening is not waited for at all: left behind, it is taken back by a later look
        // (after an error box), or the process ends first.
        if (State() == DeviceState::Opening || !jobs_.WaitUntil(deadline)) {
            jobs_.LeaveBehind();
            return;
        }
        Collect();
    }
}

void SoundDevice::Service(bool retryAllowed) {
    Collect();
    const int64_t now = NowMs();
    if (lastLookMs_ >= 0 && now - lastLookMs_ < lookEveryMs) return;
    lastLookMs_ = now;
    DeviceLook look;
    look.NowMs = now;
    look.RetryAllowed = retryAllowed;
    if (IsOpen()) {
        look.Mixes = mixer_->mixes.load();
        look.Removed = mixer_->removed.load();
        look.Playing = Mix_Playing(-1) > 0 || StreamsPlaying();
    }
    Apply(machine_.Look(look));
    Collect();
}

int SoundDevice::ServiceWithinMs() const {
    const int64_t within = machine_.NextLookInMs(NowMs());
    return within < 0 ? -1 : static_cast<int>(std::max(within, lookEveryMs));
}

void SoundDevice::Played() {
    Apply(machine_.Played(NowMs()));
    Collect();
}

void SoundDevice::Apply(const DeviceSteps& steps) {
    if (steps.SaySilent) Say("no sound device, playing silent");
    if (steps.SayStopped) Say("the sound device stopped; trying to open it again every second");
    if (steps.SayBack) Say("the sound device is back");
    if (steps.ResumeLoops) ResumeLoops();
    if (steps.Job == DeviceJob::Open)
        StartOpening();
    else if (steps.Job == DeviceJob::Close)
        StartClosing();
}

void SoundDevice::Collect() {
    while (std::optional<DeviceJobResult> result = jobs_.TakeResult()) {
        FreeRetiredChunks();
        const bool opened = State() == DeviceState::Opening && result->Opened;
        if (opened) TakeOver(*result);
        Apply(machine_.Finished(opened, NowMs()));
    }
}

void SoundDevice::StartOpening() {
    // What the job reads is settled here, while no other thread of SDL's audio runs.
    QuietAlsa();
    PrepareSdlEnvironment();
    ChooseSdlDriver(SDL_HINT_AUDIODRIVER, dummyDriver_);
    jobs_.Run(OpenDevice);
}

// The mixer's hooks come off here, on the game's thread (SDL's audio thread holds the mixer's
// lock only while it mixes, never while it waits for a server), so that nothing of the game
// is called once the closing is handed over.
void SoundDevice::StartClosing() {
    SDL_DelEventWatch(OnSdlEvent, mixer_.get());
    StopStreams();
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    jobs_.Run(CloseDevice, mixer_);
}

void SoundDevice::TakeOver(const DeviceJobResult& opened) {
    output_ = {opened.Rate, opened.SampleFormat, opened.Channels};
    outputChannels.store(std::max(1, opened.Channels));
    mixer_->limiter = std::make_unique<Limiter>(opened.Rate);
    mixer_->channels = opened.Channels;
    mixer_->floatOutput = opened.SampleFormat == deviceFormat;
    mixer_->mixes = 0;
    mixer_->removed = false;
    Mix_AllocateChannels(initialChannels);
    Mix_HookMusic(MixStreamsIntoOutput, nullptr);
    Mix_SetPostMix(AfterMix, mixer_.get());
    SDL_AddEventWatch(OnSdlEvent, mixer_.get());
    machine_.WatchMixes(!opened.DummyDriver);
    ++generation_;
    lastLookMs_ = -1;
}

void SoundDevice::ResumeLoops() {
    if (!list_) return;
    list_->RestoreAll();
    for (auto& item : list_->items_) item->Resume();
}

void SoundDevice::FreeChunk(void* chunk) {
    if (!chunk) return;
    if (jobs_.Running())
        retiredChunks_.push_back(chunk);
    else
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

void SoundDevice::FreeRetiredChunks() {
    for (void* chunk : retiredChunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    retiredChunks_.clear();
}

void FreeChunkAfterDevice(void* chunk) {
    if (!chunk) return;
    if (!closingLeftBehind) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
        return;
    }
    static auto* const kept = new std::vector<void*>;  // the mixer may still read them
    kept->push_back(chunk);
}

}  // namespace platform
