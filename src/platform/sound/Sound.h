// The sound device and the wave list over SDL_mixer. Without a usable device every
// operation still keeps its settings but makes no sound.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeviceJobs.h"
#include "DeviceMachine.h"
#include "platform/system/Devices.h"

namespace platform {

class WaveList;
struct MixerSide;

// The game's thread owns the device: its state (DeviceMachine) moves only on the calls below,
// all made on that thread. Other threads only notice: SDL's audio thread counts the buffers
// it mixes and SDL says when the device is gone; the game loop looks at both in Service. The
// openings and closings, which can wait on a sound server, run on a thread of their own
// (DeviceJobs); meanwhile the game plays silent, and a sound asked for is dropped.
class SoundDevice {
public:
    // Devices::Real: the machine's sound card, opened and closed on a thread of its own;
    // otherwise SDL's dummy audio driver (it mixes and plays in real time but is heard
    // nowhere), opened and closed at once on the caller's thread.
    explicit SoundDevice(Devices devices);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Asks for the device. A first opening that fails is said once on stderr ("playing
    // silent") and tried again, as a lost device is; the sound library's own complaints are
    // kept off stderr. A sound library other than SDL_mixer 2 is said in one line, and the
    // game plays silent for the run.
    void Initialize();
    // Closes the device, waiting at most a second for it (program end, an error box): a
    // closing not done by then is left behind, and the game goes on or ends without it. An
    // opening that runs is left behind at once.
    void Finalize();
    // Closes and opens the device again for a new bring-up of the display, unless it was
    // asked for since the last one: the device is opened once per bring-up.
    void Reinitialize();
    // The game loop's look, on a tick or a frame, never waiting: takes a finished opening or
    // closing back, and acts on what fell due. A device that stopped (its sound server ended
    // or stopped answering: SDL says it is gone, or no buffer was mixed for 2 s once it had
    // played) is closed and tried again at most once a second while retryAllowed (the
    // display is up), as is one that did not open; when it opens, the loops that should play
    // play again with their volumes and pans. The loss and the return are each said in one
    // line on stderr. After RestAfter of silence the device rests (closed) until the next
    // sound asked for, so that a silent screen wakes no thread of it and keeps no sound
    // server busy.
    void Service(bool retryAllowed = true);
    // Milliseconds until Service has something to look at; -1 when nothing can fall due.
    int ServiceWithinMs() const;
    DeviceState State() const { return machine_.State(); }
    bool IsOpen() const { return State() == DeviceState::Open; }
    bool IsResting() const { return State() == DeviceState::Resting; }
    // How long the device plays nothing before it rests (3 s unless told; tests shorten it).
    void RestAfter(std::chrono::milliseconds silence) { machine_.RestAfter(silence.count()); }
    // Increases each time an opening is handed over; wave items use it to rebuild their buffers.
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
    friend class WaveItem;
    friend class WaveList;
    void Apply(const DeviceSteps& steps);
    void Collect();  // takes back every job that has ended, and what follows from it
    void StartOpening();
    void StartClosing();
    void TakeOver(const DeviceJobResult& opened);
    void ResumeLoops();
    bool LibraryUsable();
    void Played();  // a sound was asked for
    void FreeChunk(void* chunk);
    void FreeRetiredChunks();

    bool dummyDriver_;
    DeviceMachine machine_;
    DeviceJobs jobs_;
    bool fresh_ = false;  // asked for, and no bring-up has used it yet
    std::optional<bool> libraryUsable_;
    int generation_ = 0;
    int64_t lastLookMs_ = -1;
    Output output_;
    WaveList* list_ = nullptr;  // whose loops play again when the device comes back
    // What SDL's threads read and write: the limiter, the buffers mixed, the device's loss.
    // Shared with a closing, which may outlive the device when it is left behind.
    std::shared_ptr<MixerSide> mixer_;
    std::vector<void*> retiredChunks_;  // freed once no job runs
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

// Frees a mixer buffer once its device is gone (kept for the mixer when a closing was left behind).
void FreeChunkAfterDevice(void* chunk);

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
