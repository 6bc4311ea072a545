// Sounds: the load errors, the calls reported to the observer with or without a device,
// looping on the dummy audio driver, and the volume and pan arithmetic.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound/Limiter.h"
#include "platform/sound/Sound.h"
#include "platform/sound/WaveStream.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"

namespace {

namespace fs = std::filesystem;
using platform::SoundCall;

std::string Little(uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
}

// A RIFF WAVE file of 16-bit PCM, the samples interleaved by channel.
std::string PcmWave(int channels, const std::vector<int16_t>& samples, uint32_t rate = 22050) {
    std::string data;
    for (int16_t sample : samples) data += Little(static_cast<uint16_t>(sample), 2);
    const auto frameBytes = static_cast<uint32_t>(2 * channels);
    return "RIFF" + Little(36 + static_cast<uint32_t>(data.size()), 4) + "WAVE" + "fmt " + Little(16, 4) +
           Little(1, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * frameBytes, 4) + Little(frameBytes, 2) +
           Little(16, 2) + "data" + Little(static_cast<uint32_t>(data.size()), 4) + data;
}

// A mono file holding a quiet square wave.
std::string WaveBytes(int samples, uint32_t rate = 22050) {
    std::vector<int16_t> wave;
    for (int i = 0; i < samples; ++i) wave.push_back((i / 20) % 2 ? 2000 : -2000);
    return PcmWave(1, wave, rate);
}

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ardisle_sound_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        list_.Observer = [this](const SoundCall& call) { calls_.push_back(call); };
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string CallsText() const {
        std::string text;
        for (const SoundCall& c : calls_)
            text += c.Op + " " + std::to_string(c.Index) + (c.Value ? " " + std::to_string(*c.Value) : "") + "; ";
        return text;
    }

    fs::path dir_;
    // SDL's dummy driver, which plays in real time, whatever the environment says.
    platform::SoundDevice device_{platform::Devices::Dummy};
    platform::WaveList list_{&device_};
    std::vector<SoundCall> calls_;
};

TEST_F(Sounds, LoadErrorsGiveThePlayersTexts) {
    std::string wave = WaveBytes(100);
    struct Case {
        const char* name;
        std::string path;
        std::string expected;
    } cases[] = {
        {"missing file", (dir_ / "Put.wav").string(), "Cannot open file " + (dir_ / "Put.wav").string()},
        {"not RIFF", Write("text.wav", "RIFX" + wave.substr(4)), "Wave is invalid"},
        {"RIFF but not WAVE", Write("avi.wav", wave.substr(0, 8) + "AVI " + wave.substr(12)), "Wave is invalid"},
        {"too short", Write("short.wav", "RIFF"), "Wave is invalid"},
    };
    platform::WaveItem& item = list_.Add();
    for (const Case& c : cases) {
        std::string error = "no error";
        try {
            item.LoadFromFile(c.path);
        } catch (const platform::Error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.expected) << "case: " << c.name;
    }
}

std::string Chunk(const std::string& id, const std::string& body) {
    return id + Little(static_cast<uint32_t>(body.size()), 4) + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string FormatBody(int channels, int rate, int bits) {
    const int align = channels * bits / 8;
    return Little(1, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * align, 4) + Little(align, 2) +
           Little(bits, 2);
}

std::string Riff(const std::string& chunks) {
    return "RIFF" + Little(4 + static_cast<uint32_t>(chunks.size()), 4) + "WAVE" + chunks;
}

// The decoder reads the first format and the first sound data and stops there; the check
// must judge the file the same way.
TEST(WaveHeaders, AreJudgedByTheFormatTheDecoderUses) {
    const std::string format = Chunk("fmt ", FormatBody(1, 22050, 16));
    const std::string slow = Chunk("fmt ", FormatBody(1, 1, 8));  // a second of sound a byte
    const std::string data = Chunk("data", std::string(2000, '\x11'));
    const std::string beyond = "LIST" + Little(1000000, 4) + "INFO";  // claims far more than the file
    struct Case {
        const char* name;
        std::string bytes;
        bool fits;
    } cases[] = {
        {"one format, then the sound", Riff(format + data), true},
        {"a second format before the sound", Riff(slow + format + data), false},
        {"a second format after the sound", Riff(format + data + slow), false},
        {"after the sound, a chunk that claims more than the file", Riff(format + data + beyond), true},
        {"a chunk that claims more than the file before the sound", Riff(format + beyond + data), false},
        {"the sound before its format", Riff(data + format), false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(platform::WaveHeaderFits(bytes), c.fits) << c.name;
    }
}

TEST_F(Sounds, CallsAreReportedAndSettingsKeptWithoutADevice) {
    platform::WaveItem& first = list_.Add();
    platform::WaveItem& second = list_.Add();
    second.LoadFromFile(Write("a.wav", WaveBytes(100)));
    second.Restore();  // closed: nothing to do
    first.Play();
    second.SetVolume(-1500);
    second.SetPan(-300);
    second.Play();
    second.Stop();
    EXPECT_EQ(CallsText(), "play 0; volume 1 -1500; pan 1 -300; play 1; stop 1; ");
    EXPECT_EQ(second.Volume(), -1500);
    EXPECT_EQ(second.Pan(), -300);
    EXPECT_FALSE(second.IsPlaying());
}

TEST_F(Sounds, ALoopedItemKeepsLoopingAndStopsOnStop) {
    device_.Initialize();
    ASSERT_TRUE(device_.IsOpen()) << "the dummy audio driver did not open";
    platform::WaveItem& loop = list_.Add();
    loop.LoadFromFile(Write("loop.wav", WaveBytes(441)));  // 20 ms
    loop.Looped = true;
    loop.Restore();
    loop.Play();
    loop.Play();  // restarts on its own channel
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(loop.IsPlaying());
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(CallsText(), "play 0; play 0; stop 0; ");
}

// At the device's rate a sound plays from its file's bytes; at another, from the mixer's
// buffer converted for the device.
TEST_F(Sounds, OneShotCopiesOverlapAndStopStopsThemAll) {
    device_.Initialize();
    ASSERT_TRUE(device_.IsOpen());
    for (uint32_t rate : {22050u, 11025u}) {
        SCOPED_TRACE(rate);
        platform::WaveItem& shot = list_.Add();
        shot.LoadFromFile(Write("shot.wav", WaveBytes(static_cast<int>(rate), rate)));  // a second
        shot.Restore();
        for (int i = 0; i < 40; ++i) shot.Play();  // more copies than the first channels
        EXPECT_TRUE(shot.IsPlaying());
        shot.SetPan(10000);
        shot.SetVolume(-4000);
        shot.Stop();
        EXPECT_FALSE(shot.IsPlaying());
        shot.Play();
        for (int i = 0; i < 100 && shot.IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(shot.IsPlaying()) << "a copy did not end after its second";
    }
}

TEST_F(Sounds, ReopeningTheDeviceSilencesCopiesAndKeepsSettings) {
    device_.Initialize();
    ASSERT_TRUE(device_.IsOpen());
    int generation = device_.Generation();
    platform::WaveItem& music = list_.Add();
    music.LoadFromFile(Write("music.wav", WaveBytes(22050)));
    music.Looped = true;
    music.SetVolume(-800);
    music.Restore();
    music.Play();
    device_.Finalize();
    device_.Initialize();
    EXPECT_EQ(device_.Generation(), generation + 1);
    list_.RestoreAll();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(music.Volume(), -800);
    EXPECT_TRUE(music.Looped);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
}

// The threads SDL runs to mix for a playback device.
int MixingThreads() {
    int count = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.rfind("SDLAudioP", 0) == 0) ++count;
    }
    return count;
}

// The game loop's looks at the device, every 20 ms for `ms`.
void ServeFor(platform::SoundDevice& device, int ms) {
    for (int i = 0; i < ms / 20; ++i) {
        device.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool BecomesResting(platform::SoundDevice& device) {
    for (int i = 0; i < 250 && !device.IsResting(); ++i) ServeFor(device, 20);
    return device.IsResting();
}

// With nothing to play the device rests, its mixing thread gone, and the next Play plays at
// once (SDL's dummy driver opens on the game's thread); while anything plays it stays open.
TEST_F(Sounds, ADeviceWithNothingToPlayRestsUntilTheNextPlay) {
    device_.RestAfter(std::chrono::milliseconds(200));
    device_.Initialize();
    ASSERT_TRUE(device_.IsOpen());
    platform::WaveItem& loop = list_.Add();
    loop.LoadFromFile(Write("loop.wav", WaveBytes(441)));
    loop.Looped = true;
    platform::WaveItem& shot = list_.Add();
    // Long enough to be playing still when the test looks, on a loaded machine too.
    shot.LoadFromFile(Write("shot.wav", WaveBytes(11025)));  // half a second
    list_.RestoreAll();
    loop.Play();
    ServeFor(device_, 600);
    EXPECT_TRUE(device_.IsOpen()) << "it rested while a loop played";
    EXPECT_EQ(MixingThreads(), 1) << "playing";

    loop.Stop();
    ASSERT_TRUE(BecomesResting(device_));
    EXPECT_FALSE(device_.IsOpen());
    EXPECT_EQ(MixingThreads(), 0) << "resting";
    const int generation = device_.Generation();
    shot.Play();
    EXPECT_TRUE(device_.IsOpen());
    EXPECT_TRUE(shot.IsPlaying());
    EXPECT_EQ(device_.Generation(), generation + 1);
    for (int i = 0; i < 50 && MixingThreads() == 0; ++i)  // a new thread names itself once it runs
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(MixingThreads(), 1) << "open again";

    ASSERT_TRUE(BecomesResting(device_)) << "it did not rest again once the sound ended";
    loop.Play();
    EXPECT_TRUE(loop.IsPlaying());
    device_.Finalize();
    EXPECT_FALSE(device_.IsResting());
    EXPECT_EQ(MixingThreads(), 0) << "closed";
}

// A long sound keeps only its file; Play, Stop and a re-opened device act on it as on any
// other, and the device's own thread reads it: cut short on disk, a copy ends by itself.
TEST_F(Sounds, ALongSoundPlaysFromItsFileOnTheDevice) {
    const std::string path = Write("long.wav", WaveBytes(22050 * 13));  // beyond a megabyte as stereo
    platform::WaveItem& music = list_.Add();
    music.LoadFromFile(path);
    music.Looped = true;
    EXPECT_TRUE(music.IsStreamed());
    music.Play();  // no device: silent
    EXPECT_FALSE(music.IsPlaying());
    device_.Initialize();
    ASSERT_TRUE(device_.IsOpen());
    list_.RestoreAll();
    music.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    device_.Finalize();
    EXPECT_FALSE(music.IsPlaying());
    device_.Initialize();
    list_.RestoreAll();
    EXPECT_FALSE(music.IsPlaying()) << "what played before the device closed stays silent";
    music.Looped = false;
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    fs::resize_file(path, 44 + 2 * 2205);  // a tenth of a second left
    for (int i = 0; i < 100 && music.IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(music.IsPlaying()) << "the copy did not end with its shortened file";

    platform::WaveItem& shortSound = list_.Add();
    shortSound.LoadFromFile(Write("short.wav", WaveBytes(22050 * 11)));
    EXPECT_FALSE(shortSound.IsStreamed());
}

class WaveStreams : public Sounds {
protected:
    // A stream over a file of `frames` frames whose every sample differs from its
    // neighbours, read from the file or from its bytes in memory.
    std::unique_ptr<platform::WaveStream> Stream(int channels, int frames, bool fromMemory = false) {
        samples_.clear();
        for (int i = 0; i < frames * channels; ++i) samples_.push_back(static_cast<int16_t>(i * 7 - 9000));
        const std::string path = Write("stream.wav", PcmWave(channels, samples_));
        platform::OpenFile file = platform::OpenFileForReading(path, 1 << 20, "too long");
        auto layout = platform::FindWaveLayout(file.Size(), [&file](uint64_t at, uint8_t* out, size_t count) {
            return file.ReadAt(at, out, count) == count;
        });
        EXPECT_TRUE(layout.has_value());
        if (fromMemory)
            return std::make_unique<platform::WaveStream>(platform::ReadFileBytes(path, 1 << 20, "too long"), *layout);
        return std::make_unique<platform::WaveStream>(std::move(file), *layout);
    }
    // Frame `frame` of the file on the left (0) or right (1) of a stereo output, full scale 1.
    float FileSample(int channels, int frame, int side) const {
        return samples_[static_cast<size_t>(frame * channels + std::min(side, channels - 1))] / 32768.0f;
    }
    std::vector<int16_t> samples_;
};

TEST_F(WaveStreams, TheFilesSamplesPlayWidenedToStereoAcrossTheLoopJoin) {
    for (int channels : {1, 2})
        for (bool fromMemory : {false, true}) {
            SCOPED_TRACE(std::string(channels == 1 ? "mono" : "stereo") +
                         (fromMemory ? ", from memory" : ", from the file"));
            constexpr int frames = 300;
            auto stream = Stream(channels, frames, fromMemory);
            EXPECT_EQ(stream->ReadsItsFile(), !fromMemory);
            stream->Start(true);
            // Two buffers that end and begin in odd places and cross the join three times.
            std::vector<float> out(2 * 1000, 0.0f);
            stream->MixInto(out.data(), 700, 2);
            stream->MixInto(out.data() + 2 * 700, 300, 2);
            int wrong = 0;
            for (int i = 0; i < 1000; ++i)
                for (int side = 0; side < 2; ++side)
                    if (out[2 * i + side] != FileSample(channels, i % frames, side) && wrong++ < 3)
                        ADD_FAILURE() << "frame " << i << " side " << side << ": " << out[2 * i + side];
            stream->Stop();
            EXPECT_FALSE(stream->Playing());
            std::vector<float> after(2 * 50, 0.0f);
            stream->MixInto(after.data(), 50, 2);
            EXPECT_EQ(after, std::vector<float>(2 * 50, 0.0f)) << "stopped, it adds nothing";
            stream->Start(true);
            stream->MixInto(after.data(), 50, 2);
            EXPECT_EQ(after[0], FileSample(channels, 0, 0)) << "a new start plays from the beginning";
            EXPECT_EQ(after[2 * 49 + 1], FileSample(channels, 49, 1));
        }
}

TEST_F(WaveStreams, CopiesOverlapEndWithTheSoundAndMixAtTheMixersLevels) {
    auto stream = Stream(1, 100);
    stream->Start(false);
    std::vector<float> out(2 * 150, 0.0f);
    stream->MixInto(out.data(), 40, 2);
    stream->Start(false);  // a second copy, 40 frames behind the first
    stream->MixInto(out.data() + 2 * 40, 70, 2);
    EXPECT_EQ(out[2 * 50], FileSample(1, 50, 0) + FileSample(1, 10, 0));
    EXPECT_EQ(out[2 * 105], FileSample(1, 65, 0)) << "the first copy ended after its 100 frames";
    EXPECT_TRUE(stream->Playing());
    stream->MixInto(out.data() + 2 * 110, 30, 2);
    EXPECT_EQ(out[2 * 139 + 1], FileSample(1, 99, 1));
    EXPECT_FALSE(stream->Playing()) << "both copies ended";

    // Half volume, the right side panned to 128 of 255, and a sum beyond full scale kept as
    // it is for the limiter.
    constexpr float rightGain = 128.0f / 255.0f;
    struct Case {
        int16_t sample;
        float already;  // in the output before
        float left, right;
    } cases[] = {{16384, 0.0f, 0.25f, 0.25f * rightGain},
                 {-1000, 0.0f, -1000 / 65536.0f, -1000 / 65536.0f * rightGain},
                 {32000, 0.9f, 0.9f + 32000 / 65536.0f, 0.9f + 32000 / 65536.0f * rightGain},
                 {-32768, -0.9f, -1.4f, -0.9f - 0.5f * rightGain}};
    for (const Case& c : cases) {
        std::string path = Write("level.wav", PcmWave(1, {c.sample}));
        platform::OpenFile file = platform::OpenFileForReading(path, 1 << 20, "too long");
        auto layout = platform::FindWaveLayout(file.Size(), [&file](uint64_t at, uint8_t* to, size_t count) {
            return file.ReadAt(at, to, count) == count;
        });
        ASSERT_TRUE(layout.has_value());
        platform::WaveStream one(std::move(file), *layout);
        one.SetLevels(64, 255, 128);
        one.Start(false);
        float frame[2] = {c.already, c.already};
        one.MixInto(frame, 1, 2);
        EXPECT_FLOAT_EQ(frame[0], c.left) << "sample " << c.sample;
        EXPECT_FLOAT_EQ(frame[1], c.right) << "sample " << c.sample;
    }
}

// The limiter on the device's output as the mixer hands it over: stereo at 22,050 Hz in
// buffers of 512 frames.
constexpr int limiterRate = 22050;
constexpr float pi = 3.14159265f;

// Adds a sine of `amplitude` at `hz` to both sides of `mix` from frame `from` for `frames`.
void AddTone(std::vector<float>& mix, float amplitude, float hz, int from, int frames) {
    for (int i = 0; i < frames && from + i < static_cast<int>(mix.size() / 2); ++i) {
        const float sample = amplitude * std::sin(2 * pi * hz * static_cast<float>(i) / limiterRate);
        mix[2 * (from + i)] += sample;
        mix[2 * (from + i) + 1] += sample;
    }
}

void LimitInBuffers(platform::Limiter& limiter, std::vector<float>& mix) {
    const int frames = static_cast<int>(mix.size() / 2);
    for (int at = 0; at < frames; at += 512) limiter.Process(mix.data() + 2 * at, std::min(512, frames - at), 2);
}

TEST(Limiter, ASoundUnderTheCeilingPassesBitForBit) {
    for (float amplitude : {0.05f, 0.45f, 0.89f}) {
        std::vector<float> mix(2 * limiterRate, 0.0f);
        AddTone(mix, amplitude, 440, 0, limiterRate);
        const std::vector<float> before = mix;
        platform::Limiter limiter(limiterRate);
        LimitInBuffers(limiter, mix);
        EXPECT_EQ(mix, before) << "amplitude " << amplitude;
        EXPECT_EQ(limiter.Gain(), 1.0f);
    }
}

// Music at 0.45 with five wall sounds of 0.4 starting 50 ms apart (a sum of 2.45 at most):
// every sample stays under the ceiling, the gain moves in small steps (no click), both
// sides alike, and once the walls have ended the music passes unchanged again.
TEST(Limiter, ASumOverFullScaleStaysUnderTheCeilingWithoutSteps) {
    const int seconds = 3;
    std::vector<float> music(2 * seconds * limiterRate, 0.0f);
    AddTone(music, 0.45f, 220, 0, seconds * limiterRate);
    std::vector<float> mix = music;
    const int firstWall = 5000;  // inside a buffer, as a sound that started in an earlier one
    for (int wall = 0; wall < 5; ++wall) AddTone(mix, 0.4f, 330 + 40 * wall, firstWall + wall * 1102, 4410);
    const std::vector<float> before = mix;
    platform::Limiter limiter(limiterRate);
    LimitInBuffers(limiter, mix);

    float peak = 0, largestStep = 0, lastGain = 1;
    int unbalanced = 0;
    for (size_t i = 0; i < mix.size(); i += 2) {
        peak = std::max({peak, std::fabs(mix[i]), std::fabs(mix[i + 1])});
        if (mix[i] != mix[i + 1]) ++unbalanced;
        if (std::fabs(before[i]) < 0.05f) continue;  // too quiet to tell the gain from
        const float gain = mix[i] / before[i];
        largestStep = std::max(largestStep, std::fabs(gain - lastGain));
        lastGain = gain;
    }
    EXPECT_LE(peak, platform::Limiter::Ceiling);
    EXPECT_GT(peak, 0.8f) << "turned down far more than needed";
    EXPECT_LT(largestStep, 0.02f) << "the gain jumps between neighbouring frames";
    EXPECT_EQ(unbalanced, 0) << "the two sides were turned down differently";
    const size_t calm = 2 * (2 * limiterRate + limiterRate / 2);  // 2.5 s: the walls ended at 0.68 s
    EXPECT_EQ(std::vector<float>(mix.begin() + calm, mix.end()), std::vector<float>(music.begin() + calm, music.end()))
        << "the music after the walls is not back at its level";
}

TEST(SoundLevels, VolumeAndPanInHundredthsOfADecibel) {
    struct Case {
        int value;
        double gain;
    } volumes[] = {{0, 1.0},           {-2000, 0.1}, {-600, 0.501187}, {-3800, 0.0125893},
                   {-3999, 0.0100115}, {-4000, 0.0}, {-10000, 0.0}};  // silence from the lowest step down
    for (const Case& c : volumes) EXPECT_NEAR(platform::VolumeGain(c.value), c.gain, 1e-6) << "volume " << c.value;
    double left, right;
    platform::PanGains(2000, left, right);
    EXPECT_NEAR(left, 0.1, 1e-9);
    EXPECT_EQ(right, 1.0);
    platform::PanGains(-10000, left, right);
    EXPECT_EQ(left, 1.0);
    EXPECT_NEAR(right, 1e-5, 1e-12);
    platform::PanGains(0, left, right);
    EXPECT_EQ(left, 1.0);
    EXPECT_EQ(right, 1.0);
}

}  // namespace
