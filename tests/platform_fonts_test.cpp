// The font files of the families the game names come from fonts-liberation2's folder
// without asking fontconfig; a face missing there, or another family, is fontconfig's match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/draw/Fonts.h"

namespace {

namespace fs = std::filesystem;
using platform::FindFontFile;

// A family and weight as asked for, with the file name that should answer it.
struct Face {
    const char* family;
    bool bold;
    const char* file;
};
constexpr Face gameFaces[] = {
    {"Times New Roman", false, "LiberationSerif-Regular.ttf"},  {"Times New Roman", true, "LiberationSerif-Bold.ttf"},
    {"Courier New", false, "LiberationMono-Regular.ttf"},       {"Courier New", true, "LiberationMono-Bold.ttf"},
    {"Liberation Serif", false, "LiberationSerif-Regular.ttf"}, {"Liberation Serif", true, "LiberationSerif-Bold.ttf"},
};

// Gives each test an empty folder of its own, so the test decides which faces are there.
class FontFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, which is why it gets the string's own buffer and
        // folder_ is set only afterwards.
        std::string name = (fs::temp_directory_path() / "ardisle-fonts-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }
    // The content is no real font, so a lookup that finds it must be going by the file name.
    void Add(const char* file) { std::ofstream(folder_ / file) << "a face"; }
    fs::path folder_;
};

TEST_F(FontFolder, TheGamesFamiliesAreThePackagedFacesWhereTheyAreThere) {
    for (const Face& face : gameFaces) Add(face.file);
    for (const Face& face : gameFaces) {
        const platform::FontFile found = FindFontFile(face.family, face.bold, folder_.string());
        EXPECT_EQ(found.Path, (folder_ / face.file).string()) << face.family << (face.bold ? " bold" : "");
        // 200 and 80 are fontconfig's values for bold and regular.
        EXPECT_EQ(found.Weight, face.bold ? 200 : 80) << face.family;
    }
    // On this machine the package's own folder holds them all.
    for (const Face& face : gameFaces)
        EXPECT_EQ(FindFontFile(face.family, face.bold, platform::PackagedFontFolder).Path,
                  std::string(platform::PackagedFontFolder) + "/" + face.file);
}

// Three ways past the folder: the serif family is there but not in bold, Courier New's file is
// absent, and DejaVu Sans is not among the game's families. Each must still give an existing file
// from elsewhere, so the machine needs some font installed.
TEST_F(FontFolder, AMissingFaceOrAnotherFamilyIsFontconfigsMatch) {
    Add("LiberationSerif-Regular.ttf");
    for (const auto& [family, bold] :
         {std::pair{"Times New Roman", true}, {"Courier New", false}, {"DejaVu Sans", false}}) {
        const std::string path = FindFontFile(family, bold, folder_.string()).Path;
        EXPECT_TRUE(fs::is_regular_file(path)) << family << ": " << path;
        EXPECT_NE(fs::path(path).parent_path(), folder_) << family;
    }
}

}  // namespace

// One replacement stands for a whole run of bad bytes: FF FE 80 gives one, not three. C0 AF must
// not turn into a slash, and the real slash after it splits the bad bytes into two runs. F0 9F 8E
// B2 is valid but needs more than 16 bits, so it is replaced too.
TEST(FontText, UnicodeNamesComeThroughAndWhatCannotBeShownIsTheReplacementCharacter) {
    struct Case {
        const char* What;
        std::string Bytes;
        std::u16string Wide;
    };
    const Case cases[] = {
        {"Latin, Cyrillic, Greek", "Zoë Шу Ω", u"Zoë Шу Ω"},
        {"a run of stray bytes is one replacement",
         "a\xFF\xFE\x80"
         "b",
         u"a\uFFFDb"},
        {"an overlong slash and a cut-short character", "\xC0\xAF/\xE2\x82", u"\uFFFD/\uFFFD"},
        {"beyond the basic plane", "\xF0\x9F\x8E\xB2!", u"\uFFFD!"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::FromUtf8(c.Bytes), c.Wide) << c.What;
}
