// The sound device and the wave list over SDL_mixer. Without a usable device every
// operation still keeps its settings but makes no sound.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Limiter.h"
#include "platform/system/Devices.h"

namespace platform {

class WaveList;

// Starts mapping the sound library (SDL_mixer and the seventy libraries it brings, some 4 ms)
// on a thread of its own, so that it runs while the assets load; the sound device's first
// opening waits for it. Once only; nothing when there is no thread to be had. (Beside the
// display's connection it would gain nothing: that maps libraries too, and waits.)
void LoadSoundLibraryAhead();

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
    // While it is open a watch of its own sees whether it still plays: a device that stops
    // (its sound server ended or restarted) is closed and tried again every second, and
    // when it opens the looped sounds that should be playing play again, with their
    // volumes and pans. Its loss and its return are each said in one line on stderr.
    void Initialize();
    void Finalize();
    // Closes and opens the device again for a new bring-up of the display, unless it was
    // opened (or tried) since the last one: the device is opened once per bring-up.
    void Reinitialize();
    bool IsOpen() const { return open_.load(); }
    // Once nothing has played for a while (RestAfter), the watch closes the device, so that
    // a silent screen wakes no thread of it and keeps no sound server busy; the next Play
    // opens it again at once. Not open while it rests.
    bool IsResting() const { return resting_.load(); }
    // How long the device plays nothing before it rests, from its next opening on (3 s
    // unless told; tests shorten it).
    void RestAfter(std::chrono::milliseconds silence) { restAfter_ = silence; }
    // Increases each time the device is opened; wave items use it to rebuild their buffers.
    int Generation() const { return generation_.load(); }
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
    friend class WaveItem;
    friend class WaveList;
    friend struct SoundDeviceCallbacks;  // the mixer's and SDL's calls into the device
    bool OpenMixer();                    // the mixer on the driver SDL has; true when it opened
    void CloseMixer();                   // what OpenMixer opened
    void Opened();                       // with the guard held, after OpenMixer
    void StartWatch();
    void StopWatch();
    void Watch();  // the watch's thread
    void Lose();
    void TryToReopen();
    void Rest();  // the watch's, once nothing played for restAfter_
    // With the guard held, for a Play: opens a resting device; true when it is open.
    bool WakeFromRest();
    void ResumeLoops();  // with the guard held, on a device that came back
    void Guarded();      // the watch is done with the mixer
    void FreeChunk(void* chunk);

    bool dummyDriver_;
    // Held by every call into the mixer from the game and by the watch while it closes or
    // opens the device, so that the two never meet. The watch never holds it while it
    // waits on a sound server: the game does not wait for the device.
    mutable std::recursive_mutex guard_;
    std::atomic<bool> open_{false};
    std::atomic<int> generation_{0};
    bool fresh_ = false;                // opened or tried, and no bring-up has used it yet
    bool subsystem_ = false;            // SDL's audio is ours to quit
    bool lost_ = false;                 // stopped by itself and not back yet
    bool unguarded_ = false;            // the watch is closing or opening it without the guard
    bool closingToRest_ = false;        // the watch is closing it without the guard, to rest
    bool wakeWanted_ = false;           // a Play came meanwhile
    bool watchLoss_ = true;             // a dummy device never stops: its watch only rests it
    std::vector<void*> retiredChunks_;  // freed once the watch is done
    Output output_;
    WaveList* list_ = nullptr;  // whose loops play again when the device comes back
    std::unique_ptr<Limiter> limiter_;
    std::atomic<uint64_t> mixes_{0};    // buffers mixed: what the watch looks at
    std::atomic<bool> removed_{false};  // SDL says the device is gone
    std::atomic<bool> resting_{false};
    std::chrono::milliseconds restAfter_{3000};
    // The mixer's thread's own: frames mixed with nothing playing since something last did.
    int64_t silentFrames_ = 0;
    int64_t restAfterFrames_ = 0;
    std::atomic<bool> restWanted_{false};
    std::thread watch_;
    std::mutex watchLock_;
    std::condition_variable watchWake_;
    bool stopWatch_ = false;
};

// One call made on a wave item, as the script runner reports it.
struct SoundCall {
    std::string Op;  // "play", "stop", "volume", "pan"
    int Index = 0;
    std::optional<int> Value;
};

class WaveStream;

class WaveItem {
public:
    WaveItem(WaveList& owner, int index);
    ~WaveItem();

    // Errors: "Cannot open file %s", "Wave is invalid" (also for a header that claims more
    // than the file holds, see WaveHeaderFits). A sound in 16-bit PCM plays as it is
    // wherever the device plays at the file's own rate, and is decoded for the device
    // elsewhere: a long one (more than a megabyte as 16-bit stereo) keeps only its file
    // open and is read from there as it plays, a short one keeps the file's bytes.
    void LoadFromFile(const std::string& path);
    // Keeps only its file open.
    bool IsStreamed() const;
    // Makes the item ready to play on the current device (a no-op while it is closed).
    void Restore();

    bool Looped = false;
    // A looped item restarts from its beginning; others play once on a new copy, so
    // copies overlap. Never waits.
    void Play();
    // Stops every playing copy.
    void Stop();
    // Hundredths of a decibel, 0 full .. -10000 (silent from SilentVolume down); applies to
    // copies playing now too.
    void SetVolume(int volume);
    int Volume() const { return volume_; }
    // -10000 left .. 10000 right.
    void SetPan(int pan);
    int Pan() const { return pan_; }
    bool IsPlaying() const;

    int Index() const { return index_; }

private:
    friend class SoundDevice;
    void Resume();  // plays the loop again on a device that came back
    void StartOnDevice();
    void ReadFile(const std::string& path);
    std::unique_ptr<WaveStream> StreamFromBytes();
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
    bool loopWanted_ = false;             // a looped item played and not stopped since
};

class WaveList {
public:
    // The device may be constructed after the list (the form declares it later), and
    // destroyed before it.
    explicit WaveList(SoundDevice* device) : Device(*device) {}
    ~WaveList();
    WaveList(const WaveList&) = delete;
    WaveList& operator=(const WaveList&) = delete;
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
    friend class SoundDevice;
    friend class WaveItem;
    bool deviceGone_ = false;
    std::vector<std::unique_ptr<WaveItem>> items_;
};

// A RIFF WAVE file whose format and data chunks fit in the file, with a sane format (1 to
// 8 channels, 1 to 384 kHz) and at most ten minutes of sound.
bool WaveHeaderFits(const std::vector<uint8_t>& bytes);

// The volume of silence, in hundredths of a decibel: the options' lowest step, so that a
// player can turn the music or the other sounds off.
constexpr int SilentVolume = -4000;
// Linear gain of a volume in hundredths of a decibel: 10^(v / 2000), and 0 at SilentVolume
// and below.
double VolumeGain(int volume);
// Left and right gains of a pan: p > 0 attenuates the left side by p hundredths of a dB.
void PanGains(int pan, double& left, double& right);

}  // namespace platform
