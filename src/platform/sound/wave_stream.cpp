// Streams: each reads its samples from its file in small blocks while the device plays,
// so a long sound costs a few kilobytes instead of its whole length in memory; a short one
// plays from its file's bytes in memory, as they are (a quarter of the floating-point
// stereo buffer the mixer would make of a mono sound). The device
// calls MixStreams from its own thread; the lock keeps the voices and the list of streams
// consistent with the game's thread, which holds it only to start, stop or set levels.
#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

#include "WaveStream.h"

namespace platform {

namespace {

std::mutex& StreamsLock() {
    static std::mutex lock;
    return lock;
}

std::vector<WaveStream*>& Streams() {
    static std::vector<WaveStream*> streams;
    return streams;
}

constexpr int blockFrames = 512;  // read at a time: 2 KB of 16-bit stereo

int16_t Sample(const uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        int16_t sample;  // one load where the machine's order is the file's
        std::memcpy(&sample, bytes, sizeof sample);
        return sample;
    }
    return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

// Adds frames of 16-bit samples into out as the mixer adds a channel of floating-point
// samples: each scaled to full scale 1.0, times its side's panning when the output is stereo,
// times the volume, in that order. The layouts are template arguments so that the loop that
// runs 22,050 times a second for the music is a handful of instructions a sample.
template <int FileChannels, int OutChannels>
void AddSamples(const uint8_t* samples, int frames, float* out, const float (&gains)[2], float volume) {
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < OutChannels; ++c) {
            float sample = Sample(samples + 2 * (i * FileChannels + std::min(c, FileChannels - 1))) / 32768.0f;
            if constexpr (OutChannels == 2) sample *= gains[c];
            out[i * OutChannels + c] += sample * volume;
        }
}

}  // namespace

bool WaveStream::Fits(const WaveLayout& layout, int rate, bool floatOutput, int channels) {
    const bool pcm16 = layout.Encoding == 1 && layout.Bits == 16 && layout.BlockAlign == 2 * layout.Channels;
    const bool widens = layout.Channels == channels || (layout.Channels == 1 && channels == 2);
    return pcm16 && floatOutput && layout.Rate == rate && widens && (layout.Channels == 1 || layout.Channels == 2);
}

WaveStream::WaveStream(OpenFile file, const WaveLayout& layout)
    : file_(std::move(file)), layout_(layout), frames_(layout.DataBytes / std::max(1, layout.BlockAlign)) {
    std::lock_guard<std::mutex> hold(StreamsLock());
    Streams().push_back(this);
}

WaveStream::WaveStream(std::vector<uint8_t> bytes, const WaveLayout& layout)
    : bytes_(std::move(bytes)), layout_(layout), frames_(0) {
    // Only the frames the bytes hold, whatever the header claims.
    const uint64_t held = layout.DataAt < bytes_.size() ? bytes_.size() - layout.DataAt : 0;
    frames_ = std::min(layout.DataBytes, held) / std::max(1, layout.BlockAlign);
    std::lock_guard<std::mutex> hold(StreamsLock());
    Streams().push_back(this);
}

WaveStream::~WaveStream() {
    std::lock_guard<std::mutex> hold(StreamsLock());
    std::erase(Streams(), this);
}

void WaveStream::Start(bool looped) {
    std::lock_guard<std::mutex> hold(StreamsLock());
    if (frames_ == 0) return;
    if (looped && !voices_.empty())
        voices_.front() = Voice{0, true};
    else
        voices_.push_back(Voice{0, looped});
}

void WaveStream::Stop() {
    std::lock_guard<std::mutex> hold(StreamsLock());
    voices_.clear();
}

bool WaveStream::Playing() const {
    std::lock_guard<std::mutex> hold(StreamsLock());
    return !voices_.empty();
}

void WaveStream::SetLevels(int volume, int left, int right) {
    std::lock_guard<std::mutex> hold(StreamsLock());
    volume_ = std::clamp(volume, 0, 128);
    left_ = std::clamp(left, 0, 255);
    right_ = std::clamp(right, 0, 255);
}

void WaveStream::MixInto(float* out, int frames, int channels) {
    std::lock_guard<std::mutex> hold(StreamsLock());
    MixVoices(out, frames, channels);
}

void WaveStream::MixVoices(float* out, int frames, int channels) {
    std::erase_if(voices_, [&](Voice& voice) { return !MixVoice(voice, out, frames, channels); });
}

// Adds one voice as the mixer adds a channel of floating-point samples: the 16-bit sample
// scaled to full scale 1.0, times the panning (255ths), times the volume (128ths).
// False once the voice has ended.
bool WaveStream::MixVoice(Voice& voice, float* out, int frames, int channels) {
    const int fileChannels = layout_.Channels;
    // The layouts Fits lets through; any other voice has nothing to add.
    void (*add)(const uint8_t*, int, float*, const float(&)[2], float) =
        fileChannels == 1 && channels == 2   ? AddSamples<1, 2>
        : fileChannels == 2 && channels == 2 ? AddSamples<2, 2>
        : fileChannels == 1 && channels == 1 ? AddSamples<1, 1>
                                             : nullptr;
    if (!add || layout_.BlockAlign != 2 * fileChannels) return false;
    const float volume = static_cast<float>(volume_) / 128.0f;
    const float gains[2] = {static_cast<float>(left_) / 255.0f, static_cast<float>(right_) / 255.0f};
    uint8_t block[blockFrames * 4];
    while (frames > 0) {
        if (voice.Frame >= frames_) {
            if (!voice.Looped) return false;
            voice.Frame = 0;  // the loop joins without a gap
        }
        const int want =
            static_cast<int>(std::min<uint64_t>({uint64_t(frames), uint64_t(blockFrames), frames_ - voice.Frame}));
        const uint8_t* samples = block;
        int got = want;
        if (file_.IsOpen()) {
            const size_t bytes = file_.ReadAt(layout_.DataAt + voice.Frame * layout_.BlockAlign, block,
                                              static_cast<size_t>(want) * layout_.BlockAlign);
            got = static_cast<int>(bytes / layout_.BlockAlign);
        } else {
            samples = bytes_.data() + layout_.DataAt + voice.Frame * layout_.BlockAlign;
        }
        if (got == 0) {
            // The file shrank or failed since it was checked: what is left is silence.
            if (!voice.Looped || voice.Frame == 0) return false;
            voice.Frame = frames_;
            continue;
        }
        add(samples, got, out, gains, volume);
        out += got * channels;
        frames -= got;
        voice.Frame += static_cast<uint64_t>(got);
        if (got < want) voice.Frame = frames_;  // short read: the file ends here now
    }
    if (voice.Frame >= frames_ && !voice.Looped) return false;
    return true;
}

bool MixStreams(float* out, int frames, int channels) {
    std::lock_guard<std::mutex> hold(StreamsLock());
    bool playing = false;
    for (WaveStream* stream : Streams()) {
        stream->MixVoices(out, frames, channels);
        playing = playing || !stream->voices_.empty();
    }
    return playing;
}

bool StreamsPlaying() {
    std::lock_guard<std::mutex> hold(StreamsLock());
    return std::any_of(Streams().begin(), Streams().end(), [](const WaveStream* s) { return !s->voices_.empty(); });
}

void StopStreams() {
    std::lock_guard<std::mutex> hold(StreamsLock());
    for (WaveStream* stream : Streams()) stream->voices_.clear();
}

}  // namespace platform
