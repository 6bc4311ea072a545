// The generated asset tree as the game reads it: every sound, image, picture and the theme
// list in its format and size, the looped sounds joining without a jump, and the asset
// maker writing the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SoundMakers.h"
#include "assets/AssetTables.h"
#include "platform/pictures/Jpeg.h"
#include "platform/system/Error.h"

namespace {

namespace fs = std::filesystem;

// A macro that the build must define as a string; the paths below are made by adding "/" and a
// relative name to it.
const std::string DataDir = ARDISLE_DATA_DIR;

// A file that cannot be opened gives an empty string and no error, so the size checks of the
// callers are what reports it. Binary mode keeps CR LF pairs as they stand in the file.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each byte passes through uint8_t first: where char is signed, 0xFF would otherwise widen to
// 0xFFFFFFFF and spill into the higher bytes. There is no range check, so the caller makes sure
// that four bytes stand at the offset.
uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// A RIFF WAVE file read the way a strict reader does, or the reason it cannot be.
struct Wave {
    // Empty after a full read. Otherwise the other fields may be half filled, so a test asserts on
    // this before it looks at them.
    std::string Problem;
    int Channels = 0, Rate = 0;
    std::vector<std::vector<int>> Samples;  // per channel
    // The first channel's sample count over the rate: 44100 samples at 22050 Hz give 2.0.
    double Seconds() const { return Samples.empty() ? 0 : double(Samples[0].size()) / Rate; }
};

// Walks the chunks from byte 12, takes the format from "fmt ", skips unknown chunks and returns at
// the first "data" chunk, so nothing after that is looked into.
Wave ReadWave(const std::string& path) {
    Wave wave;
    auto fail = [&](const std::string& why) {
        wave.Problem = why;
        return wave;
    };
    std::string b = ReadBytes(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return fail("no RIFF WAVE header");
    // The RIFF size counts what follows its own first 8 bytes, so a file cut short or with bytes
    // added at the end is refused here.
    if (Le32(b, 4) != b.size() - 8) return fail("RIFF size is not the file size - 8");
    size_t at = 12;
    bool format = false;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = Le32(b, at + 4);
        if (at + 8 + size > b.size()) return fail("chunk " + id + " runs past the end");
        if (id == "fmt ") {
            if (Le16(b, at + 8) != 1) return fail("not PCM");
            wave.Channels = Le16(b, at + 10);
            wave.Rate = int(Le32(b, at + 12));
            if (Le16(b, at + 22) != 16) return fail("not 16-bit");
            // For 16-bit stereo at 22050 Hz the block align must be 4 and the byte rate 88200.
            if (Le16(b, at + 20) != wave.Channels * 2 || Le32(b, at + 16) != uint32_t(wave.Rate * wave.Channels * 2))
                return fail("block align or byte rate wrong");
            format = true;
        } else if (id == "data") {
            // The channel count from "fmt " sizes the sample lists and deals the samples out
            // below, so it has to be known first.
            if (!format) return fail("data before fmt");
            wave.Samples.assign(wave.Channels, {});
            // Here i counts bytes and i / 2 samples: in stereo the samples at bytes 0, 2, 4 and 6
            // go to channels 0, 1, 0 and 1. A single byte left at the end is dropped.
            for (uint32_t i = 0; i + 2 <= size; i += 2)
                wave.Samples[(i / 2) % wave.Channels].push_back(int16_t(Le16(b, at + 8 + i)));
            return wave;
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out: size 5 moves on by
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return fail("no data chunk");
}

// Each sound of the game's table, with the length its maker's row gives it.
struct SoundCase {
    const char* Name;
    bool Looped;
    double MinSeconds, MaxSeconds;
    std::string Path;
};
// The maker's rows drive the loop, and row.Index picks the game's entry for the name, the looping
// flag and the path, so both tables must number the sounds alike.
std::vector<SoundCase> SoundCases() {
    std::vector<SoundCase> cases;
    for (const maker::SoundMaker& row : maker::SoundMakers) {
        const TSound& sound = Sounds[row.Index];
        cases.push_back(
            {sound.Name, sound.Looped, row.MinSeconds, row.MaxSeconds, DataDir + "/" + SoundPath(row.Index)});
    }
    return cases;
}

TEST(AssetTree, EverySoundIsPcm16WithItsLengthAndNoClipping) {
    for (const SoundCase& c : SoundCases()) {
        Wave wave = ReadWave(c.Path);
        // An assertion here ends the whole test, since the figures of an unreadable file mean
        // nothing; the expectations below let the remaining sounds be checked.
        ASSERT_EQ(wave.Problem, "") << c.Name;
        EXPECT_TRUE(wave.Channels == 1 || wave.Channels == 2) << c.Name << ": " << wave.Channels << " channels";
        EXPECT_TRUE(wave.Rate == 22050 || wave.Rate == 44100) << c.Name << ": " << wave.Rate << " Hz";
        EXPECT_GE(wave.Seconds(), c.MinSeconds) << c.Name;
        EXPECT_LE(wave.Seconds(), c.MaxSeconds) << c.Name;
        // The loudest sample of all channels together. Full scale in 16 bits is 32767, so the
        // upper bound leaves some headroom and the lower one asks for about a quarter of it.
        int peak = 0;
        for (const auto& channel : wave.Samples)
            for (int s : channel) peak = std::max(peak, std::abs(s));
        EXPECT_LT(peak, 31500) << c.Name << " reaches full scale";
        EXPECT_GT(peak, 8000) << c.Name << " is nearly silent";
    }
}

TEST(AssetTree, OneShotSoundsEndInSilence) {
    for (const SoundCase& c : SoundCases()) {
        if (c.Looped) continue;
        Wave wave = ReadWave(c.Path);
        ASSERT_EQ(wave.Problem, "") << c.Name;
        // Only the very last sample of each channel counts. A sound that stops far from zero ends
        // in a click; 300 is under one percent of full scale.
        for (const auto& channel : wave.Samples) EXPECT_LE(std::abs(channel.back()), 300) << c.Name;
    }
}

// Where |value| of a join stands among the same measure taken everywhere in the loop.
bool Typical(int joinValue, std::vector<int> values) {
    // The list is a copy, so sorting it leaves the caller's order alone. It must not be empty.
    // With 4408 values the limit is the sorted value at index 4363, so a few sharp steps inside
    // the loop do not raise it.
    std::sort(values.begin(), values.end());
    return joinValue <= values[values.size() * 99 / 100];
}

// A loop joins smoothly when the step from its last sample to its first, and the change of
// slope there, are no bigger than the steps and slope changes inside it (99th percentile).
std::string JoinProblem(const std::vector<int>& s) {
    size_t n = s.size();
    std::vector<int> steps, bends;
    // A bend takes three samples, hence the start at 2, and a loop needs at least three for the
    // lists to hold anything. Samples 10, 20, 35 give the step 15 and the bend |35 - 40 + 10| = 5.
    for (size_t i = 2; i < n; ++i) {
        steps.push_back(std::abs(s[i] - s[i - 1]));
        bends.push_back(std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
    }
    // The first sample is treated as the one that follows the last, as it does when the loop plays
    // round.
    int joinStep = std::abs(s[0] - s[n - 1]);
    int joinBend = std::abs(s[0] - 2 * s[n - 1] + s[n - 2]);
    if (!Typical(joinStep, steps)) return "the last sample jumps to the first by " + std::to_string(joinStep);
    if (!Typical(joinBend, bends)) return "the slope breaks at the join by " + std::to_string(joinBend);
    return "";
}

// With a whole number of cycles the sample after the last would equal the first, so the loop is
// seamless; any fraction leaves a gap. The phase is in turns: 0.25 starts at the peak.
std::vector<int> SineLoop(int frames, double cycles, double phase) {
    std::vector<int> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = int(std::lround(20000 * std::sin(2 * M_PI * (cycles * i / frames + phase))));
    return s;
}

// Tests the check itself on loops whose answer is known, so that a pass on the real sounds means
// something.
TEST(AssetTree, JoinCheckTellsASeamlessLoopFromAClick) {
    struct Case {
        const char* Name;
        std::vector<int> Samples;
        bool Smooth;
    };
    // With half a period left over, the loop ends near -20000 and starts at 20000, a jump of about
    // 40000 where the steps inside stay below 300. The quarter period jumps by about 20000.
    const Case cases[] = {
        {"whole periods", SineLoop(4410, 10, 0), true},
        {"whole periods, starting at a peak", SineLoop(4410, 10, 0.25), true},
        {"half a period left over", SineLoop(4410, 10.5, 0.25), false},
        {"a quarter period left over", SineLoop(4410, 10.25, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinProblem(c.Samples).empty(), c.Smooth) << c.Name;
}

TEST(AssetTree, LoopedSoundsJoinTheirEndToTheirStart) {
    for (const SoundCase& c : SoundCases()) {
        if (!c.Looped) continue;
        Wave wave = ReadWave(c.Path);
        ASSERT_EQ(wave.Problem, "") << c.Name;
        // Each channel is judged by itself: differences between left and right samples are not
        // steps of the sound.
        for (size_t ch = 0; ch < wave.Samples.size(); ++ch)
            EXPECT_EQ(JoinProblem(wave.Samples[ch]), "") << c.Name << " channel " << ch;
    }
}

// A 24-bit uncompressed BMP: its size and pixels (rows top to bottom, bytes B, G, R).
struct Bitmap {
    std::string Problem;
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // 0xRRGGBB
    // No range check: an x beyond the width reads from a following row or past the end.
    uint32_t At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
};

Bitmap ReadBitmap(const std::string& path) {
    Bitmap bmp;
    auto fail = [&](const std::string& why) {
        bmp.Problem = why;
        return bmp;
    };
    std::string b = ReadBytes(path);
    // 54 bytes are the file header of 14 and the smallest info header accepted here, 40, which
    // covers every field read below.
    if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return fail("no BM header");
    // The pixels are found by this offset and not assumed at byte 54, so a longer info header is
    // read correctly too.
    uint32_t offset = Le32(b, 10);
    bmp.Width = int(Le32(b, 18));
    int height = int(Le32(b, 22));
    if (Le32(b, 14) < 40 || Le16(b, 26) != 1 || Le16(b, 28) != 24 || Le32(b, 30) != 0)
        return fail("not a 24-bit uncompressed bitmap");
    // The height is signed, and a negative one marks rows stored from the top down. Those are
    // refused, because the copy below turns the rows over.
    if (height <= 0 || bmp.Width <= 0) return fail("not bottom-up or empty");
    bmp.Height = height;
    // BMP rows are padded to a multiple of four bytes: 129 pixels take 387 bytes, stored as 388.
    size_t rowBytes = (size_t(bmp.Width) * 3 + 3) & ~size_t(3);
    if (b.size() < offset + rowBytes * height) return fail("pixel data cut short");
    bmp.Pixels.resize(size_t(bmp.Width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < bmp.Width; ++x) {
            // The file's first row is the bottom one: at height 50 the picture's row 0 is read
            // from stored row 49.
            size_t at = offset + rowBytes * (height - 1 - y) + size_t(x) * 3;
            bmp.Pixels[size_t(y) * bmp.Width + x] =
                uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 1])) << 8 | uint8_t(b[at]);
        }
    return bmp;
}

// Both bounds are inclusive; equal ones demand an exact size.
struct BitmapCase {
    GraphIndex Index;
    int MinWidth, MaxWidth, MinHeight, MaxHeight;
};

TEST(AssetTree, InterfaceImagesHaveTheSizesTheScreensDrawThemAt) {
    // The 129 x 15 of the scroll bar are the 114 pixels of the options screen's SliderBar and the
    // 15 of its SliderKnob beside it; another size would shift what those rectangles cut out.
    const BitmapCase cases[] = {
        {imgPanel, 640, 640, 50, 50},
        {imgBall, 9, 13, 9, 13},
        {imgInfo, 260, 340, 120, 160},
        {imgScrollBar, 129, 129, 15, 15},
        {imgKradd, KraddFrameSize * KraddFrames, KraddFrameSize * KraddFrames, KraddFrameSize, KraddFrameSize},
    };
    // An image added to the game's table without a row here stops the compilation.
    static_assert(std::size(cases) == GraphCount);
    for (const BitmapCase& c : cases) {
        const std::string path = DataDir + "/" + GraphPath(c.Index);
        // A sprite drawn with its colour key stands on the transparent black.
        const bool blackCorners = Graphs[c.Index].Transparent;
        Bitmap bmp = ReadBitmap(path);
        ASSERT_EQ(bmp.Problem, "") << path;
        EXPECT_GE(bmp.Width, c.MinWidth) << path;
        EXPECT_LE(bmp.Width, c.MaxWidth) << path;
        EXPECT_GE(bmp.Height, c.MinHeight) << path;
        EXPECT_LE(bmp.Height, c.MaxHeight) << path;
        if (blackCorners) {
            EXPECT_EQ(bmp.At(0, 0), 0u) << path;
            EXPECT_EQ(bmp.At(bmp.Width - 1, bmp.Height - 1), 0u) << path;
        }
    }
}

TEST(AssetTree, SpritesShowOnTheirTransparentBlack) {
    Bitmap ball = ReadBitmap(DataDir + "/" + GraphPath(imgBall));
    ASSERT_EQ(ball.Problem, "");
    EXPECT_NE(ball.At(ball.Width / 2, ball.Height / 2), 0u) << "the ball's middle is transparent";
    // Every explosion frame has its corners clear, and the first frames show something.
    Bitmap kradd = ReadBitmap(DataDir + "/" + GraphPath(imgKradd));
    ASSERT_EQ(kradd.Problem, "");
    const int size = KraddFrameSize;
    // The frames lie side by side, frame f starting at x = f * size. The top left and bottom right
    // corners stand for all four.
    for (int frame = 0; frame < KraddFrames; ++frame) {
        EXPECT_EQ(kradd.At(frame * size, 0), 0u) << "frame " << frame;
        EXPECT_EQ(kradd.At(frame * size + size - 1, size - 1), 0u) << "frame " << frame;
    }
    // KraddFrames must be at least 12, or x would run beyond the row.
    for (int frame = 0; frame < 12; ++frame)
        EXPECT_NE(kradd.At(frame * size + size / 2, size / 2), 0u) << "frame " << frame;
    // The slider's knob is drawn in its own 15 x 15 square at the right end.
    Bitmap bar = ReadBitmap(DataDir + "/" + GraphPath(imgScrollBar));
    ASSERT_EQ(bar.Problem, "");
    // Column 121 is the middle of the knob, 114 + 7, and column 57 the middle of the bar, 114 / 2;
    // row 7 is the middle of 15.
    EXPECT_NE(bar.At(121, 7), 0u);
    EXPECT_NE(bar.At(57, 7), 0u);
}

TEST(AssetTree, MenuButtonsFitTheMenuBoxAndTheHighlightDiffers) {
    Bitmap info = ReadBitmap(DataDir + "/" + GraphPath(imgInfo));
    ASSERT_EQ(info.Problem, "");
    for (int button = 1; button <= static_cast<int>(MenuButtonNames.size()); ++button) {
        const char* name = MenuButtonNames[button - 1];
        Bitmap normal = ReadBitmap(DataDir + "/" + MenuButtonPath(button, false));
        Bitmap lit = ReadBitmap(DataDir + "/" + MenuButtonPath(button, true));
        ASSERT_EQ(normal.Problem, "") << name;
        ASSERT_EQ(lit.Problem, "") << name;
        for (const Bitmap* b : {&normal, &lit}) {
            // Buttons stand 25 pixels apart inside the black box within the panel's frame.
            EXPECT_LE(b->Width, info.Width - 10) << name;
            EXPECT_LE(b->Height, 25) << name;
            EXPECT_GE(b->Height, 12) << name;
        }
        // The width is compared as well, because a pixel list does not show its shape: 2 x 3 and 3
        // x 2 pixels of one colour have equal lists.
        EXPECT_TRUE(normal.Width != lit.Width || normal.Pixels != lit.Pixels) << name << ": highlight looks the same";
    }
}

// The weights add up to 1, so the result runs from 0 for black to 1 for white. Grey 0x808080 gives
// 0.502 and 0x7F7F7F 0.498, on either side of the 0.5 used below.
double Luma(uint32_t rgb) { return (0.299 * (rgb >> 16 & 255) + 0.587 * (rgb >> 8 & 255) + 0.114 * (rgb & 255)) / 255; }

// Every screen that shows "Info" writes its own text on it, so inside its 5-pixel frame
// the panel is a plain light face.
TEST(AssetTree, InfoIsAPlainLightPanelInsideItsFrame) {
    Bitmap info = ReadBitmap(DataDir + "/" + GraphPath(imgInfo));
    ASSERT_EQ(info.Problem, "");
    const int frame = 5;
    // Dark pixels are counted first and judged once, so a bad panel gives one failure with the
    // total and not one for each pixel.
    int dark = 0;
    for (int y = frame; y < info.Height - frame; ++y)
        for (int x = frame; x < info.Width - frame; ++x) dark += Luma(info.At(x, y)) < 0.5;
    EXPECT_EQ(dark, 0) << "dark pixels on the face";
}

// Only lines closed by CR LF are returned: "A\r\nB" gives just "A". An empty line gives an empty
// name, which the test of the list refuses.
std::vector<std::string> ThemeNames() {
    std::string list = ReadBytes(DataDir + "/graph/background/Theme.lst");
    std::vector<std::string> names;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find("\r\n", at);
        if (end == std::string::npos) break;
        names.push_back(list.substr(at, end - at));
        at = end + 2;
    }
    return names;
}

TEST(AssetTree, ThemeListNamesShortCapitalisedFoldersWithCrLfLineEnds) {
    std::string list = ReadBytes(DataDir + "/graph/background/Theme.lst");
    // Has to stop the test: on an empty list size() - 2 wraps round and substr throws.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.substr(list.size() - 2), "\r\n") << "the last line ends in CR LF";
    for (size_t i = 0; i < list.size(); ++i) {
        bool loneLf = list[i] == '\n' && (i == 0 || list[i - 1] != '\r');
        bool loneCr = list[i] == '\r' && (i + 1 == list.size() || list[i + 1] != '\n');
        EXPECT_FALSE(loneLf || loneCr) << "a line end that is not CR LF at byte " << i;
    }
    std::vector<std::string> names = ThemeNames();
    EXPECT_GE(names.size(), 3u);
    for (const std::string& name : names) {
        // An empty name must not go on, as the folder check below would then find the background
        // folder itself and pass.
        ASSERT_FALSE(name.empty());
        EXPECT_LE(name.size(), 12u) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
        })) << name;
        // A theme's name is also the name of its folder, with the same capitals.
        EXPECT_TRUE(fs::is_directory(DataDir + "/graph/background/" + name)) << name;
    }
}

TEST(AssetTree, TitleAndEveryLevelPictureAre640x480JpegsAllDistinct) {
    std::vector<std::string> paths = {DataDir + "/graph/background/Logo.jpg"};
    for (const std::string& theme : ThemeNames())
        for (int n = 1; n <= 22; ++n)
            paths.push_back(DataDir + "/graph/background/" + theme + "/Level" + std::to_string(n) + ".jpg");
    // Holds the whole bytes of each file, so a picture counts as a repeat only when its file is
    // identical to an earlier one, also across themes.
    std::set<std::string> contents;
    for (const std::string& path : paths) {
        platform::Picture picture;
        // A picture that does not load is reported and left out of the set, and the loop goes on,
        // so one run names every bad file.
        try {
            picture = platform::LoadJpeg(path);
        } catch (const platform::Error& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        EXPECT_EQ(picture.Width, 640) << path;
        EXPECT_EQ(picture.Height, 480) << path;
        EXPECT_TRUE(contents.insert(ReadBytes(path)).second) << path << " repeats another picture";
    }
}

// Every file under a folder, by its path relative to the folder, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // The keys use forward slashes on every platform. Folders have no entry of their own, so an
    // empty one goes unnoticed.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = ReadBytes(entry.path());
    return files;
}

// The build wrote DataDir with the same maker; one more run must give the same bytes, file for
// file (the build's own completion stamp aside).
TEST(AssetTree, ASecondRunOfTheAssetMakerWritesTheBuildsTreeAgain) {
    const std::string maker = ARDISLE_ASSET_MAKER;
    // The process number keeps test runs at the same time out of each other's folder.
    fs::path again = fs::temp_directory_path() / ("ardisle_assets_" + std::to_string(::getpid()));
    // Files left by an earlier process with the same number would be taken for fresh output.
    fs::remove_all(again);
    std::string command = "'" + maker + "' '" + again.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::map<std::string, std::string> fresh = Tree(again), built = Tree(DataDir);
    // Both trees are in memory by now, so the folder can go before the comparison and a mismatch
    // leaves nothing behind.
    fs::remove_all(again);
    built.erase(".complete");
    // At least 90 files: without a floor, two trees that lack the same files would compare as
    // equal.
    EXPECT_GE(fresh.size(), 9u + 13u + 2u + 66u);
    for (const auto& [path, bytes] : fresh) {
        // The bytes are compared inside EXPECT_TRUE, since EXPECT_EQ would print both binary files
        // on a mismatch.
        auto other = built.find(path);
        if (other == built.end())
            ADD_FAILURE() << path << " is missing from the build's tree";
        else
            EXPECT_TRUE(bytes == other->second) << path << " differs from the build's tree";
    }
    // The loop above goes through the fresh files only; this one finds those that just the build's
    // tree has.
    for (const auto& [path, bytes] : built) EXPECT_TRUE(fresh.count(path)) << path << " was not written again";
}

}  // namespace
