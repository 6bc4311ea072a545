// The sound device and wave list over SDL_mixer: each item keeps its file's bytes and
// builds a mixer chunk on each device generation; copies play on free channels. A long
// sound streams from its file instead, through the mixer's music hook.
#include "Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Error.h"
#include "Files.h"
#include "SdlDrivers.h"
#include "WaveStream.h"

namespace platform {

namespace {

constexpr int initialChannels = 32;
const char* const invalidWave = "Wave is invalid";
// The sounds' own rate: loading them then converts mono to stereo and nothing else (no
// resampling), and mixing costs half of what it does at 44,100 Hz.
constexpr int deviceRate = 22050;
constexpr int deviceBufferFrames = 512;             // about 23 ms
constexpr size_t maxFileBytes = size_t{256} << 20;  // far beyond ten minutes of CD sound
// A sound longer than this as 16-bit stereo (about 12 s at 22,050 Hz) is streamed from its
// file rather than held in memory: the music's loop would otherwise be most of the heap.
constexpr uint64_t streamAboveBytes = uint64_t{1} << 20;

std::atomic<int> outputChannels{2};

// The mixer calls its music hook first into a silent buffer, then adds its channels.
void SDLCALL MixStreamsIntoOutput(void*, Uint8* stream, int length) {
    const int channels = outputChannels.load(std::memory_order_relaxed);
    MixStreams(reinterpret_cast<int16_t*>(stream), length / (2 * channels), channels);
}

Mix_Chunk* AsChunk(void* chunk) { return static_cast<Mix_Chunk*>(chunk); }

// ALSA writes its own lines to stderr when there is no sound card (eight for each try).
// SDL loads the library itself; taking the same library first lets us hand it a silent
// error handler. Without the library there is nothing to quiet.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void SilentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return true;
        auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(SilentAlsaHandler);
        return true;  // the library stays loaded, so the handler stays in place
    }();
    (void)done;
}

void SayPlayingSilent() {
    static bool told = false;
    if (told) return;
    told = true;
    std::fprintf(stderr, "ardisle: no sound device, playing silent\n");
    std::fflush(stderr);
}

int ToByte(double gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * 255)); }

}  // namespace

double VolumeGain(int volume) { return std::pow(10.0, volume / 2000.0); }

void PanGains(int pan, double& left, double& right) {
    left = pan > 0 ? VolumeGain(-pan) : 1.0;
    right = pan < 0 ? VolumeGain(pan) : 1.0;
}

SoundDevice::SoundDevice(Devices devices) : dummyDriver_(devices != Devices::Real) {}
SoundDevice::~SoundDevice() { Finalize(); }

void SoundDevice::Initialize() {
    if (open_) return;
    fresh_ = true;
    QuietAlsa();
    PrepareSdlEnvironment();
    ChooseSdlDriver(SDL_HINT_AUDIODRIVER, dummyDriver_);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SayPlayingSilent();
        return;
    }
    if (Mix_OpenAudio(deviceRate, AUDIO_S16SYS, 2, deviceBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SayPlayingSilent();
        return;
    }
    Mix_AllocateChannels(initialChannels);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    output_ = {frequency, format, channels};
    outputChannels.store(std::max(1, channels));
    Mix_HookMusic(MixStreamsIntoOutput, nullptr);
    open_ = true;
    ++generation_;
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
    if (!open_) return;
    StopStreams();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

WaveItem::WaveItem(WaveList& owner, int index) : owner_(owner), index_(index) {}

// Freeing is safe after the device closed: the mixer then only releases the buffer.
WaveItem::~WaveItem() {
    if (chunk_) Mix_FreeChunk(AsChunk(chunk_));
}

void WaveItem::LoadFromFile(const std::string& path) {
    OpenFile file = OpenFileForReading(path, maxFileBytes, invalidWave);
    std::optional<WaveLayout> layout = FindWaveLayout(
        file.Size(), [&file](uint64_t at, uint8_t* out, size_t count) { return file.ReadAt(at, out, count) == count; });
    if (!layout) throw Error(invalidWave, path);
    const uint64_t stereoBytes = layout->DataBytes / std::max(1, layout->BlockAlign) * 4;
    std::unique_ptr<WaveStream> stream;
    if (stereoBytes > streamAboveBytes && WaveStream::Fits(*layout, layout->Rate, true, 2))
        stream = std::make_unique<WaveStream>(std::move(file), *layout);
    else
        ReadFile(path);
    stream_ = std::move(stream);
    streamGeneration_ = -1;
    if (stream_) {
        fileBytes_.clear();
        fileBytes_.shrink_to_fit();
        SetStreamLevels();
    }
    path_ = path;
    if (chunk_) Mix_FreeChunk(AsChunk(chunk_));
    chunk_ = nullptr;
    chunkGeneration_ = -1;
    channels_.clear();
}

void WaveItem::ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes = ReadFileBytes(path, maxFileBytes, invalidWave);
    if (!WaveHeaderFits(bytes)) throw Error(invalidWave, path);
    fileBytes_ = std::move(bytes);
}

void WaveItem::Restore() {
    SoundDevice& device = owner_.Device;
    if (!device.IsOpen() || path_.empty()) return;
    const SoundDevice::Output& output = device.CurrentOutput();
    if (stream_ &&
        WaveStream::Fits(stream_->Layout(), output.Rate, output.SampleFormat == AUDIO_S16SYS, output.Channels)) {
        if (chunk_) Mix_FreeChunk(AsChunk(chunk_));
        chunk_ = nullptr;
        chunkGeneration_ = -1;
        channels_.clear();
        streamGeneration_ = device.Generation();
        return;
    }
    streamGeneration_ = -1;  // a device at another rate plays a converted buffer
    if (chunk_ && chunkOutput_ == device.CurrentOutput()) {
        // A device opened again in the same format plays the same buffer: nothing to convert.
        if (chunkGeneration_ != device.Generation()) channels_.clear();
        chunkGeneration_ = device.Generation();
        return;
    }
    if (chunk_) Mix_FreeChunk(AsChunk(chunk_));
    chunk_ = nullptr;
    channels_.clear();
    if (fileBytes_.empty()) ReadFile(path_);  // a device in another format than the buffer's
    SDL_RWops* memory = SDL_RWFromConstMem(fileBytes_.data(), static_cast<int>(fileBytes_.size()));
    Mix_Chunk* chunk = memory ? Mix_LoadWAV_RW(memory, 1) : nullptr;
    if (!chunk) throw Error(invalidWave, path_);
    // The converter's buffer is sized for its widest step (16-bit mono by way of 32-bit
    // float stereo: four times the file's samples) and kept; only alen bytes of it play.
    if (chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fitted);
    chunk_ = chunk;
    chunkGeneration_ = device.Generation();
    chunkOutput_ = device.CurrentOutput();
    // The converted buffer is what plays from now on; the file's bytes are not kept beside it.
    fileBytes_.clear();
    fileBytes_.shrink_to_fit();
    Mix_VolumeChunk(chunk, static_cast<int>(std::lround(std::min(1.0, VolumeGain(volume_)) * MIX_MAX_VOLUME)));
}

bool WaveItem::Streaming() const {
    return stream_ && owner_.Device.IsOpen() && streamGeneration_ == owner_.Device.Generation();
}

void WaveItem::SetStreamLevels() const {
    double left, right;
    PanGains(pan_, left, right);
    stream_->SetLevels(static_cast<int>(std::lround(std::min(1.0, VolumeGain(volume_)) * MIX_MAX_VOLUME)), ToByte(left),
                       ToByte(right));
}

void WaveItem::Report(const char* op, std::optional<int> value) {
    if (owner_.Observer) owner_.Observer(SoundCall{op, index_, value});
}

void WaveItem::ApplyToChannel(int channel) const {
    double left, right;
    PanGains(pan_, left, right);
    // Also at pan 0: the mixer keeps a channel's panning for whatever plays there next.
    Mix_SetPanning(channel, static_cast<Uint8>(ToByte(left)), static_cast<Uint8>(ToByte(right)));
}

void WaveItem::Play() {
    Report("play", std::nullopt);
    if (!owner_.Device.IsOpen()) return;
    Restore();
    if (Streaming()) {
        stream_->Start(Looped);
        return;
    }
    if (!chunk_) return;
    Mix_Chunk* chunk = AsChunk(chunk_);
    // Channels since taken over by other sounds are forgotten.
    std::erase_if(channels_, [chunk](int channel) { return Mix_GetChunk(channel) != chunk || !Mix_Playing(channel); });
    int channel = -1;
    if (Looped) {
        int own = channels_.empty() ? -1 : channels_.front();
        channel = Mix_PlayChannel(own, chunk, -1);  // on its own channel: restarts from the beginning
    } else {
        channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) {  // every channel busy: make room so that copies still overlap
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
            channel = Mix_PlayChannel(-1, chunk, 0);
        }
    }
    if (channel < 0) return;
    ApplyToChannel(channel);
    if (std::find(channels_.begin(), channels_.end(), channel) == channels_.end()) channels_.push_back(channel);
}

void WaveItem::Stop() {
    Report("stop", std::nullopt);
    if (stream_) stream_->Stop();
    if (!owner_.Device.IsOpen() || !chunk_ || chunkGeneration_ != owner_.Device.Generation()) return;
    for (int channel : channels_)
        if (Mix_GetChunk(channel) == AsChunk(chunk_)) Mix_HaltChannel(channel);
    channels_.clear();
}

void WaveItem::SetVolume(int volume) {
    volume_ = volume;
    Report("volume", volume);
    if (stream_) SetStreamLevels();
    // The chunk's volume applies to every copy playing now.
    if (chunk_ && owner_.Device.IsOpen())
        Mix_VolumeChunk(AsChunk(chunk_),
                        static_cast<int>(std::lround(std::min(1.0, VolumeGain(volume)) * MIX_MAX_VOLUME)));
}

void WaveItem::SetPan(int pan) {
    pan_ = pan;
    Report("pan", pan);
    if (stream_) SetStreamLevels();
    if (!chunk_ || !owner_.Device.IsOpen() || chunkGeneration_ != owner_.Device.Generation()) return;
    for (int channel : channels_)
        if (Mix_GetChunk(channel) == AsChunk(chunk_) && Mix_Playing(channel)) ApplyToChannel(channel);
}

bool WaveItem::IsPlaying() const {
    if (Streaming()) return stream_->Playing();
    if (!chunk_ || !owner_.Device.IsOpen() || chunkGeneration_ != owner_.Device.Generation()) return false;
    for (int channel : channels_)
        if (Mix_GetChunk(channel) == AsChunk(chunk_) && Mix_Playing(channel)) return true;
    return false;
}

WaveItem& WaveList::Add() {
    items_.push_back(std::make_unique<WaveItem>(*this, Count()));
    return *items_.back();
}

void WaveList::RestoreAll() {
    for (auto& item : items_) item->Restore();
}

}  // namespace platform
