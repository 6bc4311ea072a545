// The JPEG codec: a saved picture loads back with its size and colours, and bad files
// give the player's error texts instead of ending the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/pictures/Jpeg.h"
#include "platform/system/Error.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder that exists before its body runs and is gone after it, so a test writes
// its pictures under plain names through PathOf and WriteBytes and cleans up nothing itself.
class JpegFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process share the path one after another, which is why TearDown has to
        // empty it.
        dir_ = fs::temp_directory_path() / ("ardisle_jpeg_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a test loads it. The string's own length is written, zero bytes included.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }

    fs::path dir_;
};

// Left half red, right half a vertical blue-to-green ramp: flat areas and a gradient.
platform::Picture TwoHalves(int width, int height) {
    // Three bytes a pixel, rows with no padding. The cast comes first so that the product is
    // worked out in size_t and not in int.
    platform::Picture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &picture.Rgb[(size_t(y) * width + x) * 3];
            // A picture one pixel wide has no left half: 1 / 2 is 0, so its only pixel takes the
            // ramp's colour.
            if (x < width / 2) {
                p[0] = 200, p[1] = 30, p[2] = 40;
            } else {
                // Runs from 0 in the top row to 255 in the bottom one: with a height of 21, row 10
                // gives 10 * 255 / 20 = 127. A single row would divide by zero, so it takes 0,
                // which is full blue.
                int ramp = height > 1 ? y * 255 / (height - 1) : 0;
                p[0] = 10, p[1] = uint8_t(ramp), p[2] = uint8_t(255 - ramp);
            }
        }
    return picture;
}

// Turns the outcome of a load into text that a test can compare. A load that succeeds gives "(no
// error)", which matches none of the expected texts; an exception of another type passes through
// and fails the test.
std::string ErrorText(const std::string& path) {
    try {
        platform::LoadJpeg(path);
    } catch (const platform::Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST_F(JpegFiles, SavedPictureLoadsBackWithSizeAndColours) {
    struct Case {
        int Width, Height, Quality;
    };
    // 37 x 21 is no multiple of the codec's 8 pixel blocks in either direction, so its last blocks
    // are only partly filled; 1 x 1 is the extreme of that.
    for (Case c : {Case{640, 480, 90}, Case{37, 21, 75}, Case{1, 1, 95}}) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " q" << c.Quality);
        platform::Picture original = TwoHalves(c.Width, c.Height);
        platform::SaveJpeg(original, PathOf("round.jpg"), c.Quality);
        platform::Picture loaded = platform::LoadJpeg(PathOf("round.jpg"));
        ASSERT_EQ(loaded.Width, c.Width);
        ASSERT_EQ(loaded.Height, c.Height);
        // The size is asserted before the loop because the loop indexes both buffers by the
        // original's dimensions.
        ASSERT_EQ(loaded.Rgb.size(), size_t(c.Width) * c.Height * 3);
        // Away from the edge between the halves, each channel stays close to the original.
        for (int y = 0; y < c.Height; y += 7)
            for (int x = 0; x < c.Width; x += 5) {
                // Compression bleeds colour across the sharp edge. At width 640 the columns 315,
                // 320 and 325 are skipped, while 310, exactly 10 away, is still checked. Without
                // the width condition the 1 x 1 picture's only pixel would be skipped and nothing
                // compared.
                if (std::abs(x - c.Width / 2) < 10 && c.Width > 20) continue;
                size_t at = (size_t(y) * c.Width + x) * 3;
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_NEAR(loaded.Rgb[at + channel], original.Rgb[at + channel], 24)
                        << "pixel " << x << "," << y << " channel " << channel;
            }
    }
}

// An 8 x 8 single-component (grayscale) JPEG file of mid grey, made with ImageMagick here.
const unsigned char GreyJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01,
    0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03, 0x03, 0x03, 0x03, 0x04,
    0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07, 0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c,
    0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d, 0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10,
    0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f, 0x17, 0x18, 0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0xff,
    0xc0, 0x00, 0x0b, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x00, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4,
    0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0x3f, 0xff, 0xd9};

TEST_F(JpegFiles, GrayscaleFileLoadsAsRgb) {
    // The length is passed because the array holds zero bytes, and a string made from the pointer
    // alone would end at the first.
    WriteBytes("grey.jpg", std::string(reinterpret_cast<const char*>(GreyJpeg), sizeof GreyJpeg));
    platform::Picture loaded = platform::LoadJpeg(PathOf("grey.jpg"));
    ASSERT_EQ(loaded.Width, 8);
    ASSERT_EQ(loaded.Height, 8);
    // One grey component must come out as three equal channels: 192 bytes, not 64.
    ASSERT_EQ(loaded.Rgb.size(), 8u * 8 * 3);
    for (size_t i = 0; i < loaded.Rgb.size(); ++i) ASSERT_NEAR(loaded.Rgb[i], 128, 3) << "byte " << i;
}

TEST_F(JpegFiles, MissingFileSaysCannotOpenFile) {
    std::string path = PathOf("nowhere.jpg");
    EXPECT_EQ(ErrorText(path), "Cannot open file " + path);
}

TEST_F(JpegFiles, BrokenFilesGiveJpegErrorWithNumber) {
    platform::SaveJpeg(TwoHalves(64, 64), PathOf("good.jpg"), 90);
    std::ifstream in(PathOf("good.jpg"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    for (const Case& c :
         {Case{"empty", ""}, Case{"text", "this is not a picture at all"}, Case{"header only", good.substr(0, 20)}}) {
        WriteBytes("bad.jpg", c.Bytes);
        std::string text = ErrorText(PathOf("bad.jpg"));
        // The prefix is 12 characters long, so text[12] is the first character of the number; the
        // size is checked before it is read. The cast is needed because isdigit is undefined for
        // negative values.
        EXPECT_TRUE(text.rfind("JPEG error #", 0) == 0 && text.size() > 12 &&
                    std::isdigit(static_cast<unsigned char>(text[12])))
            << c.Name << ": " << text;
    }
}

TEST_F(JpegFiles, TruncatedDataStillDecodesWithoutEndingTheProcess) {
    // A file cut in the middle of its image data is padded by libjpeg with a warning;
    // the warning must neither end the process nor fail the load.
    platform::SaveJpeg(TwoHalves(64, 64), PathOf("good.jpg"), 90);
    std::ifstream in(PathOf("good.jpg"), std::ios::binary);
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WriteBytes("cut.jpg", good.substr(0, good.size() * 3 / 4));
    platform::Picture loaded = platform::LoadJpeg(PathOf("cut.jpg"));
    // The dimensions stand in the header at the file's start, which the cut leaves alone. Pixels
    // are not compared, since the lost part is filled in by the decoder.
    EXPECT_EQ(loaded.Width, 64);
    EXPECT_EQ(loaded.Height, 64);
}

// Colour changing from pixel to pixel in both directions, so that every shown pixel
// depends on its neighbours' chroma.
platform::Picture Busy(int width, int height) {
    platform::Picture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &picture.Rgb[(size_t(y) * width + x) * 3];
            // The casts wrap on purpose: at x = 100, y = 0 red is 700, stored as 188. The wraps
            // give sharp jumps between neighbours.
            p[0] = uint8_t(x * 7 + y * 3), p[1] = uint8_t((x ^ y) * 5), p[2] = uint8_t(x * y / 3);
        }
    return picture;
}

TEST_F(JpegFiles, OnlyTheShownTopLeftIsDecodedAndItsPixelsAreTheWholePictures) {
    struct Case {
        const char* name;
        int width, height;
        platform::JpegCoding coding;
        size_t cutTo;  // bytes kept of the file, 0 for all: an unfinished progressive picture is smoothed
    };
    const Case cases[] = {
        {"baseline, larger both ways", 1003, 757, platform::JpegCoding::Baseline, 0},
        {"progressive, larger both ways", 1003, 757, platform::JpegCoding::Progressive, 0},
        {"progressive, cut after its first scans", 1003, 757, platform::JpegCoding::Progressive, 60000},
        {"progressive, narrower and taller", 600, 1300, platform::JpegCoding::Progressive, 0},
        {"baseline, smaller", 320, 200, platform::JpegCoding::Baseline, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SaveJpeg(Busy(c.width, c.height), PathOf("big.jpg"), 85, c.coding);
        // resize_file lengthens a file that is shorter than the size given, so cutTo must stay
        // below the saved file's size for this to cut anything.
        if (c.cutTo) fs::resize_file(PathOf("big.jpg"), c.cutTo);
        // The area is larger than each case, so this is the full decode. It serves as the
        // reference instead of Busy's pixels: both loads read the same lossy file, so they can be
        // compared for exact equality.
        const platform::Picture whole = platform::LoadJpeg(PathOf("big.jpg"), platform::ShownArea{16384, 16384});
        ASSERT_EQ(whole.Width, c.width);
        ASSERT_EQ(whole.Height, c.height);
        // Without an area the load stops at 640 x 480: 1003 x 757 gives 640 x 480, 600 x 1300
        // gives 600 x 480, and 320 x 200 stays whole.
        const platform::Picture shown = platform::LoadJpeg(PathOf("big.jpg"));
        ASSERT_EQ(shown.Width, std::min(c.width, 640));
        ASSERT_EQ(shown.Height, std::min(c.height, 480));
        ASSERT_EQ(shown.Rgb.size(), size_t(shown.Width) * shown.Height * 3);
        // Rows are compared one at a time because the strides differ: for the 1003 wide picture a
        // shown row is 1920 bytes and a whole one 3009.
        for (int y = 0; y < shown.Height; ++y)
            ASSERT_TRUE(std::equal(shown.Rgb.begin() + ptrdiff_t(y) * shown.Width * 3,
                                   shown.Rgb.begin() + ptrdiff_t(y + 1) * shown.Width * 3,
                                   whole.Rgb.begin() + ptrdiff_t(y) * whole.Width * 3))
                << "row " << y;
    }
}

TEST_F(JpegFiles, ASmallFileClaimingTheLargestPictureCostsOnlyItsShownPart) {
    // Arithmetic code has no least length a block: a few bytes claim any picture. Decoded
    // in one scan, only the shown rows are; a picture of several scans keeps its
    // coefficients while it decodes, and beyond the decoder's memory it is refused.
    const std::string regressions = std::string(ARDISLE_SOURCE_DIR) + "/tests/regressions/";
    // These files come from the source tree, not the test's folder, so ARDISLE_SOURCE_DIR must be
    // defined by the build as a string literal.
    const platform::Picture shown = platform::LoadJpeg(regressions + "jpeg_arith_8192x8192.jpg");
    EXPECT_EQ(shown.Width, 640);
    EXPECT_EQ(shown.Height, 480);
    EXPECT_EQ(ErrorText(regressions + "jpeg_arith_progressive_16384x4096.jpg"), "JPEG error #49");
}

TEST_F(JpegFiles, UnwritablePathSaysCannotCreateFile) {
    // The parent folders do not exist, and SaveJpeg is expected to report that, not to create
    // them.
    std::string path = PathOf("no/such/folder/out.jpg");
    try {
        platform::SaveJpeg(TwoHalves(8, 8), path, 90);
        // Reached only if SaveJpeg returns normally; without it a save that raised nothing would
        // pass.
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + path);
    }
}

}  // namespace
