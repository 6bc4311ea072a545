// BMP images: the error texts of missing and invalid files, a saved surface loading
// back exactly, and image items drawn with or without the colour key.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pictures/ImageList.h"
#include "platform/system/Error.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own under the system's temporary directory and deletes it with
// its contents afterwards. The process id in the name keeps test runs going on at the same time
// apart.
class BmpFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ardisle_bmp_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Only builds the path and creates nothing, so it also serves for files that must be missing.
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Turns the outcome of a load into text. "no error" matches none of the expected messages, so an
// unexpected success fails the comparison; exceptions of other types pass through to the test
// framework.
std::string ErrorOf(const std::string& path) {
    try {
        platform::ImageItem item;
        item.LoadFromFile(path);
    } catch (const platform::Error& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(BmpFiles, LoadErrorsGiveThePlayersTexts) {
    std::ofstream(PathOf("text.bmp"), std::ios::binary) << "this is not a bitmap";
    // The explicit length is needed because a plain literal would end at its first zero byte. The
    // 14 bytes are a BMP file header with nothing after it.
    std::ofstream(PathOf("cut.bmp"), std::ios::binary) << std::string("BM\x36\x10\0\0\0\0\0\0\x36\0\0\0", 14);
    // Nobody ever writes to this FIFO, so a loader that opened it in the ordinary blocking way
    // would hang the test.
    ASSERT_EQ(mkfifo(PathOf("fifo.bmp").c_str(), 0644), 0);
    const std::string rle8192 = std::string(ARDISLE_SOURCE_DIR) + "/tests/regressions/bmp_rle8_8192x8192.bmp";
    // Whole and valid, 4097 x 1 at 24 bits: one pixel wider than any interface image may be.
    platform::Picture wide{int(platform::MaxInterfaceSide) + 1, 1,
                           std::vector<uint8_t>((platform::MaxInterfaceSide + 1) * 3)};
    platform::SaveBmp24(wide, PathOf("wide.bmp"));
    struct Case {
        const char* name;
        std::string path;
        std::string expected;
    } cases[] = {
        {"missing file", PathOf("Missing.bmp"), "Cannot open file " + PathOf("Missing.bmp")},
        {"a folder", dir_.string(), "Cannot open file " + dir_.string()},
        {"text file", PathOf("text.bmp"), "Bitmap image is not valid"},
        {"header cut short", PathOf("cut.bmp"), "Bitmap image is not valid"},
        {"a FIFO, refused without waiting for a writer", PathOf("fifo.bmp"), "Cannot open file " + PathOf("fifo.bmp")},
        {"72 bytes of runs claiming 8192 x 8192", rle8192, "Bitmap image is not valid"},
        {"a picture larger than an interface needs", PathOf("wide.bmp"), "Bitmap image is not valid"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.path), c.expected) << "case: " << c.name;
}

TEST_F(BmpFiles, ASavedSurfaceLoadsBackExactly) {
    // Width 3 makes every row padded; 565 values survive the round trip through 24 bits.
    platform::Surface surface(3, 2);
    // Black, white, a mixed value and each channel alone at full strength, so swapped or truncated
    // channels show.
    uint16_t values[6] = {0x0000, 0xFFFF, 0x4545, 0xF800, 0x07E0, 0x001F};
    for (int i = 0; i < 6; ++i) surface.SetPixel(i % 3, i / 3, values[i]);
    platform::SaveBmp24(surface, PathOf("round.bmp"));
    platform::Picture picture = platform::LoadBmp(PathOf("round.bmp"));
    ASSERT_EQ(picture.Width, 3);
    ASSERT_EQ(picture.Height, 2);
    // Rgb[3] is the first channel of pixel 1, the white one. Five bits of 31 widen to 31 * 8 + 31
    // / 4 = 248 + 7 = 255.
    EXPECT_EQ(picture.Rgb[3], 255);  // white by bit replication, not 248
    platform::ImageItem item;
    item.LoadFromFile(PathOf("round.bmp"));
    // Widening loses nothing: the top five bits of 0x4545 are 8, which becomes 66 in eight bits,
    // and the top five bits of 66 are 8 again.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(item.Picture.Pixel(i % 3, i / 3), values[i]) << "pixel " << i;
    EXPECT_EQ(item.Width(), 3);
    EXPECT_EQ(item.Height(), 2);
}

TEST_F(BmpFiles, SavingWhereNoFileCanBeMadeFails) {
    platform::Surface surface(1, 1);
    // The parent folders do not exist, and saving must report that with the system's reason rather
    // than create them.
    std::string path = PathOf("no/such/folder/x.bmp");
    try {
        platform::SaveBmp24(surface, path);
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file " + path + ": cannot be created: No such file or directory");
    }
}

TEST(ImageItem, DrawUsesTheTransparentFlag) {
    platform::ImageList list;
    platform::ImageItem& item = list.Add();
    item.Picture.SetSize(2, 1);
    item.Picture.SetPixel(1, 0, 7);  // pixel 0 is black
    EXPECT_EQ(list.Count(), 1);
    for (bool transparent : {true, false}) {
        platform::Surface dest(3, 1);
        // 5 differs from both source pixels, 0 and 7, so an untouched pixel can be told from a
        // drawn one.
        dest.Fill(5);
        list[0].Transparent = transparent;
        // Drawn one column in: source pixel 0 lands on column 1 and pixel 1 on column 2. With the
        // flag set, the black one is skipped and the 5 stays.
        list[0].Draw(dest, 1, 0);
        EXPECT_EQ(dest.Pixel(1, 0), transparent ? 5 : 0) << "transparent " << transparent;
        EXPECT_EQ(dest.Pixel(2, 0), 7);
    }
}

}  // namespace
