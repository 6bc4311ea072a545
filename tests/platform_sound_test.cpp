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

#include "platform/Error.h"
#include "platform/Sound.h"

namespace {

namespace fs = std::filesystem;
using platform::SoundCall;

// A RIFF WAVE file of 16-bit mono PCM at 22050 Hz holding a quiet square wave.
std::string WaveBytes(int samples) {
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i));
        return s;
    };
    std::string data;
    for (int i = 0; i < samples; ++i) data += le(static_cast<uint16_t>((i / 20) % 2 ? 2000 : -2000), 2);
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(static_cast<uint32_t>(data.size()), 4) +
           data;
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

TEST_F(Sounds, OneShotCopiesOverlapAndStopStopsThemAll) {
    device_.Initialize();
    ASSERT_TRUE(device_.IsOpen());
    platform::WaveItem& shot = list_.Add();
    shot.LoadFromFile(Write("shot.wav", WaveBytes(22050)));  // a second
    shot.Restore();
    for (int i = 0; i < 40; ++i) shot.Play();  // more copies than the first channels
    EXPECT_TRUE(shot.IsPlaying());
    shot.SetPan(10000);
    shot.SetVolume(-4000);
    shot.Stop();
    EXPECT_FALSE(shot.IsPlaying());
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

TEST(SoundLevels, VolumeAndPanInHundredthsOfADecibel) {
    struct Case {
        int value;
        double gain;
    } volumes[] = {{0, 1.0}, {-2000, 0.1}, {-4000, 0.01}, {-600, 0.501187}};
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
