// Sounds played by the device's own thread straight from their 16-bit samples: a long one
// read from its file while it plays, a short one from its file's bytes in memory. The sound
// device adds every playing stream to its output ahead of the mixer's channels, with the
// same volume and pan arithmetic as the mixer uses for a channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/system/Files.h"

namespace platform {

// Where a RIFF WAVE file keeps its sound and how, as its header says.
struct WaveLayout {
    int Encoding = 0;  // 1: integer PCM
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
    int BlockAlign = 0;   // bytes of one frame
    uint64_t DataAt = 0;  // the first byte of the samples
    uint64_t DataBytes = 0;
};

// Reads `count` bytes at `at` into `out`; false when it cannot.
using ReadBytesAt = std::function<bool(uint64_t at, uint8_t* out, size_t count)>;
// The layout of a file of `size` bytes whose header passes the checks of WaveHeaderFits.
// Reads only the chunk headers and the format, never outside `size`.
std::optional<WaveLayout> FindWaveLayout(uint64_t size, const ReadBytesAt& read);

// One sound played from its open file, or from the bytes of one: 16-bit PCM, mono or
// stereo. Any number of voices (copies) play it at once, each at its own place in it.
class WaveStream {
public:
    // Whether the file's samples can go to a device of this output as they are (mono
    // widened to stereo at most): 16-bit PCM at the device's own rate, onto an output of
    // floating-point samples.
    static bool Fits(const WaveLayout& layout, int rate, bool floatOutput, int channels);

    WaveStream(OpenFile file, const WaveLayout& layout);
    // From a whole file's bytes, kept here; the layout is theirs.
    WaveStream(std::vector<uint8_t> bytes, const WaveLayout& layout);
    ~WaveStream();
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;

    const WaveLayout& Layout() const { return layout_; }
    bool ReadsItsFile() const { return file_.IsOpen(); }
    uint64_t Frames() const { return frames_; }

    // Looped: its first voice starts again from the beginning and loops; otherwise a new
    // voice plays the sound once beside the others.
    void Start(bool looped);
    void Stop();  // every voice
    bool Playing() const;
    // The mixer's chunk volume (0..128) and panning (0..255 each side, 255 both: none).
    void SetLevels(int volume, int left, int right);

    // Adds the next `frames` frames of every voice to `out` (frames of `channels` samples,
    // full scale 1.0) and moves the voices on. Nothing is clipped: the limiter after the
    // mixer keeps the sum in range.
    void MixInto(float* out, int frames, int channels);

private:
    friend bool MixStreams(float* out, int frames, int channels);
    friend void StopStreams();
    friend bool StreamsPlaying();
    struct Voice {
        uint64_t Frame = 0;  // the next frame to play
        bool Looped = false;
    };
    void MixVoices(float* out, int frames, int channels);  // with the streams' lock held
    bool MixVoice(Voice& voice, float* out, int frames, int channels);

    OpenFile file_;
    std::vector<uint8_t> bytes_;  // without a file
    WaveLayout layout_;
    uint64_t frames_;
    std::vector<Voice> voices_;
    int volume_ = 128;
    int left_ = 255, right_ = 255;
};

// Every stream that plays, added to the device's output; called by the device for each
// buffer it fills. False when no stream plays on after it.
bool MixStreams(float* out, int frames, int channels);
// Whether any stream has a voice playing.
bool StreamsPlaying();
// Silences every stream: the device closes, and what played does not resume on its return.
void StopStreams();

}  // namespace platform
