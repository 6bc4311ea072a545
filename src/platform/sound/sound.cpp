// The wave list over SDL_mixer. A sound in 16-bit PCM at the device's rate plays through
// the streams, which the mixer's music hook adds: a long one from its file, a short one
// from its file's bytes. Any other keeps its file's bytes and builds a mixer chunk on each
// device generation, its copies on free channels. Every call is the game's thread's, and
// reaches the mixer only while the device is open (a chunk's volume aside).
#include "Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "WaveStream.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"

namespace platform {

namespace {

const char* const invalidWave = "Wave is invalid";
constexpr size_t maxFileBytes = size_t{256} << 20;  // far beyond ten minutes of CD sound
// A sound longer than this as 16-bit stereo (about 12 s at 22,050 Hz) is streamed from its
// file rather than held in memory: the music's loop would otherwise be most of the heap.
constexpr uint64_t streamAboveBytes = uint64_t{1} << 20;

Mix_Chunk* AsChunk(void* chunk) { return static_cast<Mix_Chunk*>(chunk); }

int ChunkVolume(int volume) {
    return static_cast<int>(std::lround(std::min(1.0, VolumeGain(volume)) * MIX_MAX_VOLUME));
}

int ToByte(double gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * 255)); }

}  // namespace

double VolumeGain(int volume) { return volume <= SilentVolume ? 0.0 : std::pow(10.0, volume / 2000.0); }

void PanGains(int pan, double& left, double& right) {
    left = pan > 0 ? std::pow(10.0, -pan / 2000.0) : 1.0;
    right = pan < 0 ? std::pow(10.0, pan / 2000.0) : 1.0;
}

WaveItem::WaveItem(WaveList& owner, int index) : owner_(owner), index_(index) {}

// Freeing is safe after the device closed: the mixer then only releases the buffer.
WaveItem::~WaveItem() {
    if (!chunk_) return;
    if (owner_.deviceGone_)
        FreeChunkAfterDevice(chunk_);
    else
        owner_.Device.FreeChunk(chunk_);
}

void WaveItem::LoadFromFile(const std::string& path) {
    OpenFile file = OpenFileForReading(path, maxFileBytes, invalidWave);
    std::optional<WaveLayout> layout = FindWaveLayout(
        file.Size(), [&file](uint64_t at, uint8_t* out, size_t count) { return file.ReadAt(at, out, count) == count; });
    if (!layout) throw Error(invalidWave, path);
    const uint64_t stereoBytes = layout->DataBytes / std::max(1, layout->BlockAlign) * 4;
    std::unique_ptr<WaveStream> stream;
    if (!WaveStream::Fits(*layout, layout->Rate, true, 2)) {
        ReadFile(path);
    } else if (stereoBytes > streamAboveBytes) {
        stream = std::make_unique<WaveStream>(std::move(file), *layout);
    } else {
        ReadFile(path);
        stream = StreamFromBytes();
    }
    stream_ = std::move(stream);
    streamGeneration_ = -1;
    if (stream_) {
        fileBytes_.clear();
        fileBytes_.shrink_to_fit();
        SetStreamLevels();
    }
    path_ = path;
    owner_.Device.FreeChunk(chunk_);
    chunk_ = nullptr;
    chunkGeneration_ = -1;
    channels_.clear();
}

// The bytes just read, played as they are when they still fit the streams (the file may
// have changed since its layout was read); null when they do not.
std::unique_ptr<WaveStream> WaveItem::StreamFromBytes() {
    const std::vector<uint8_t>& bytes = fileBytes_;
    std::optional<WaveLayout> layout = FindWaveLayout(bytes.size(), [&bytes](uint64_t at, uint8_t* out, size_t count) {
        if (at > bytes.size() || count > bytes.size() - at) return false;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, out);
        return true;
    });
    if (!layout || !WaveStream::Fits(*layout, layout->Rate, true, 2)) return nullptr;
    return std::make_unique<WaveStream>(std::move(fileBytes_), *layout);
}

bool WaveItem::IsStreamed() const { return stream_ && stream_->ReadsItsFile(); }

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
        WaveStream::Fits(stream_->Layout(), output.Rate, output.SampleFormat == AUDIO_F32SYS, output.Channels)) {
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
        Mix_VolumeChunk(AsChunk(chunk_), ChunkVolume(volume_));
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
    Mix_VolumeChunk(chunk, ChunkVolume(volume_));
}

bool WaveItem::Streaming() const {
    return stream_ && owner_.Device.IsOpen() && streamGeneration_ == owner_.Device.Generation();
}

void WaveItem::SetStreamLevels() const {
    double left, right;
    PanGains(pan_, left, right);
    stream_->SetLevels(ChunkVolume(volume_), ToByte(left), ToByte(right));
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
    if (Looped) loopWanted_ = true;       // also while the device is away: it plays when it is back
    owner_.Device.Played();               // a resting device opens
    if (!owner_.Device.IsOpen()) return;  // dropped, not kept for later
    Restore();
    StartOnDevice();
}

void WaveItem::Resume() {
    if (!loopWanted_ || !Looped) return;
    try {
        Restore();
    } catch (const Error&) {
        return;  // cannot be made ready on the device as it came back: it stays silent
    }
    StartOnDevice();
}

void WaveItem::StartOnDevice() {
    if (Streaming()) {
        stream_->Start(Looped);
        return;
    }
    if (!chunk_) return;
    Mix_Chunk* chunk = AsChunk(chunk_);
    // Channels since taken over by other sounds are forgotten.
    std::erase_if(channels_, [chunk](int channel) { return Mix_GetChunk(channel) != chunk || !Mix_Playing(channel); });
    // Mix_PlayChannelTimed rather than Mix_PlayChannel, a function of its own only from
    // SDL_mixer 2.6 on: a library of another version under the same name still loads, and
    // the device finds its version wrong and plays silent.
    int channel = -1;
    if (Looped) {
        int own = channels_.empty() ? -1 : channels_.front();
        channel = Mix_PlayChannelTimed(own, chunk, -1, -1);  // on its own channel: restarts from the beginning
    } else {
        channel = Mix_PlayChannelTimed(-1, chunk, 0, -1);
        if (channel < 0) {  // every channel busy: make room so that copies still overlap
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
            channel = Mix_PlayChannelTimed(-1, chunk, 0, -1);
        }
    }
    if (channel < 0) return;
    ApplyToChannel(channel);
    if (std::find(channels_.begin(), channels_.end(), channel) == channels_.end()) channels_.push_back(channel);
}

void WaveItem::Stop() {
    Report("stop", std::nullopt);
    loopWanted_ = false;
    if (stream_) stream_->Stop();
    if (!owner_.Device.IsOpen() || !chunk_ || chunkGeneration_ != owner_.Device.Generation()) return;
    for (int channel : channels_)
        if (Mix_GetChunk(channel) == AsChunk(chunk_)) Mix_HaltChannel(channel);
    channels_.clear();
}

void WaveItem::SetVolume(int volume) {
    Report("volume", volume);
    volume_ = volume;
    if (stream_) SetStreamLevels();
    // The chunk's volume applies to every copy playing now (and only sets a field of the
    // chunk: no device is needed).
    if (chunk_) Mix_VolumeChunk(AsChunk(chunk_), ChunkVolume(volume));
}

void WaveItem::SetPan(int pan) {
    Report("pan", pan);
    pan_ = pan;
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

WaveList::~WaveList() {
    if (deviceGone_) return;
    if (Device.list_ == this) Device.list_ = nullptr;
}

WaveItem& WaveList::Add() {
    Device.list_ = this;  // constructed by now, whatever the order of the two
    items_.push_back(std::make_unique<WaveItem>(*this, Count()));
    return *items_.back();
}

void WaveList::RestoreAll() {
    for (auto& item : items_) item->Restore();
}

}  // namespace platform
