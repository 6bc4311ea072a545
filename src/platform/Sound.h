// The sound device and the wave list over SDL_mixer. Without a usable device every
// operation still keeps its settings but makes no sound.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Devices.h"

namespace platform {

class SoundDevice {
public:
    // Devices::Real: the machine's sound card; otherwise SDL's dummy audio driver, which
    // mixes and plays in real time but is heard nowhere.
    explicit SoundDevice(Devices devices);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Opens the device; a failure leaves it closed and the game runs silent, which is said
    // once on stderr. The sound library's own complaints are kept off stderr.
    void Initialize();
    void Finalize();
    // Closes and opens the device again for a new bring-up of the display, unless it was
    // opened (or tried) since the last one: the device is opened once per bring-up.
    void Reinitialize();
    bool IsOpen() const { return open_; }
    // Increases each time the device is opened; wave items use it to rebuild their buffers.
    int Generation() const { return generation_; }
    // What the device plays: a buffer converted for one output serves every opening with
    // the same.
    struct Output {
        int Rate = 0;
        int SampleFormat = 0;
        int Channels = 0;
        bool operator==(const Output&) const = default;
    };
    const Output& CurrentOutput() const { return output_; }

private:
    bool dummyDriver_;
    bool open_ = false;
    bool fresh_ = false;  // opened or tried, and no bring-up has used it yet
    int generation_ = 0;
    Output output_;
};

// One call made on a wave item, as the script runner reports it.
struct SoundCall {
    std::string Op;  // "play", "stop", "volume", "pan"
    int Index = 0;
    std::optional<int> Value;
};

class WaveList;
class WaveStream;

class WaveItem {
public:
    WaveItem(WaveList& owner, int index);
    ~WaveItem();

    // Errors: "Cannot open file %s", "Wave is invalid" (also for a header that claims more
    // than the file holds, see WaveHeaderFits). A long sound (more than a megabyte as 16-bit
    // stereo) in 16-bit PCM keeps only its file open: it is read from there as it plays
    // wherever the device plays at the file's own rate, and decoded into memory elsewhere.
    void LoadFromFile(const std::string& path);
    bool IsStreamed() const { return stream_ != nullptr; }
    // Makes the item ready to play on the current device (a no-op while it is closed).
    void Restore();

    bool Looped = false;
    // A looped item restarts from its beginning; others play once on a new copy, so
    // copies overlap. Never waits.
    void Play();
    // Stops every playing copy.
    void Stop();
    // Hundredths of a decibel, 0 full .. -10000; applies to copies playing now too.
    void SetVolume(int volume);
    int Volume() const { return volume_; }
    // -10000 left .. 10000 right.
    void SetPan(int pan);
    int Pan() const { return pan_; }
    bool IsPlaying() const;

    int Index() const { return index_; }

private:
    void ReadFile(const std::string& path);
    void Report(const char* op, std::optional<int> value);
    void ApplyToChannel(int channel) const;
    bool Streaming() const;  // plays from its file on the device as it is now
    void SetStreamLevels() const;

    WaveList& owner_;
    int index_;
    std::string path_;
    std::vector<unsigned char> fileBytes_;  // until converted for the device
    // Mix_Chunk for a device of chunkOutput_, last restored on device generation chunkGeneration_
    void* chunk_ = nullptr;
    int chunkGeneration_ = -1;
    SoundDevice::Output chunkOutput_;
    int volume_ = 0;
    int pan_ = 0;
    std::vector<int> channels_;           // mixer channels this item was last started on
    std::unique_ptr<WaveStream> stream_;  // a long sound's file
    int streamGeneration_ = -1;           // the device generation it streams on
};

class WaveList {
public:
    // The device may be constructed after the list (the form declares it later).
    explicit WaveList(SoundDevice* device) : Device(*device) {}
    WaveItem& Add();
    int Count() const { return static_cast<int>(items_.size()); }
    WaveItem& operator[](int index) { return *items_.at(index); }
    const WaveItem& operator[](int index) const { return *items_.at(index); }
    // Gives every item a fresh playing buffer on the device as it is now.
    void RestoreAll();

    SoundDevice& Device;
    // Told of every play, stop, volume and pan call, for the script runner.
    std::function<void(const SoundCall&)> Observer;

private:
    std::vector<std::unique_ptr<WaveItem>> items_;
};

// A RIFF WAVE file whose format and data chunks fit in the file, with a sane format (1 to
// 8 channels, 1 to 384 kHz) and at most ten minutes of sound.
bool WaveHeaderFits(const std::vector<uint8_t>& bytes);

// Linear gain of a volume in hundredths of a decibel: 10^(v / 2000).
double VolumeGain(int volume);
// Left and right gains of a pan: p > 0 attenuates the left side by p hundredths of a dB.
void PanGains(int pan, double& left, double& right);

}  // namespace platform
