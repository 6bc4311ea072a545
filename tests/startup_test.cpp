// Start-up: the loading order of FormCreate, its error texts, and the display's bring-up.
#include "app/Startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FormHost.h"
#include "assets/AssetTables.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "support/FormFixture.h"

namespace {

// The error text that start-up ends with, once FormCreate has run in the form's tree.
std::string FormCreateError(const HeadlessForm& form) {
    // An empty list gets a text of its own because back() on an empty vector is undefined; that
    // text matches none of the expected messages, so a start without an error fails as a plain
    // comparison.
    return form.Errors.empty() ? "(no error)" : form.Errors.back();
}

// Replaces the whole file, and the temporary stream closes at the end of the statement, so the new
// bytes are on disk before a form reads them.
void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// Each case breaks one asset in a copy of the tree and expects the exact text of the failure.
// Sounds and images name the file by its path inside the tree, damaged contents give a text
// without a path, and the theme list tells a missing file ("File not found") from a missing folder
// ("Invalid filename").
TEST(Startup, EachStartupFileFailureHasItsText) {
    struct Case {
        const char* name;
        // A plain function pointer is enough as long as the lambdas capture nothing; the tree
        // reaches them as the argument.
        void (*breakTree)(const AssetTreeCopy&);
        const char* message;
    };
    const Case cases[] = {
        {"missing sound", [](const AssetTreeCopy& t) { std::filesystem::remove(t.File("Sound/Put.wav")); },
         "Cannot open file Sound/Put.wav"},
        {"not a wave", [](const AssetTreeCopy& t) { Overwrite(t.File("Sound/Level.wav"), "RIFF\4\0\0\0AVI "); },
         "Wave is invalid"},
        {"missing image", [](const AssetTreeCopy& t) { std::filesystem::remove(t.File("graph/interface/Info.bmp")); },
         "Cannot open file graph/interface/Info.bmp"},
        {"missing button",
         [](const AssetTreeCopy& t) { std::filesystem::remove(t.File("graph/interface/Menu/Exit1.bmp")); },
         "Cannot open file graph/interface/Menu/Exit1.bmp"},
        {"not a bitmap", [](const AssetTreeCopy& t) { Overwrite(t.File("graph/interface/Ball.bmp"), "not a bitmap"); },
         "Bitmap image is not valid"},
        {"missing theme list",
         [](const AssetTreeCopy& t) { std::filesystem::remove(t.File("graph/background/Theme.lst")); },
         "File not found"},
        {"missing background folder",
         [](const AssetTreeCopy& t) { std::filesystem::remove_all(t.File("graph/background")); }, "Invalid filename"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage from reaching the next. It has to be
        // broken before the form is constructed, since the constructor already runs the loading
        // and the errors are read straight after it.
        AssetTreeCopy tree;
        c.breakTree(tree);
        const HeadlessForm form(tree.Path(), StartStage::Started, /*errorsExpected=*/true);
        EXPECT_EQ(FormCreateError(form), c.message) << c.name;
    }
}

TEST(Startup, ALoadFailureStopsTheLoadingOrderThere) {
    AssetTreeCopy tree;
    std::filesystem::remove(tree.File("Sound/Put.wav"));
    HeadlessForm form(tree.Path(), StartStage::Started, /*errorsExpected=*/true);
    EXPECT_EQ(FormCreateError(form), "Cannot open file Sound/Put.wav");
    // The slot of the failing sound is counted too, so two loaded sounds and the one that threw
    // give 3. The empty image lists below show that no image is loaded before the sounds are
    // through.
    EXPECT_EQ(form->DXWaveList1.Count(), 3) << "Select, Level, then the failing Put";
    EXPECT_EQ(form->DXImageList1.Count(), 0);
    EXPECT_EQ(form->DXImageList2.Count(), 0);
    EXPECT_EQ(form->Explosions, nullptr);
    EXPECT_EQ(form->Themes, nullptr);
    EXPECT_NE(form->Cross, nullptr) << "the wall builder comes first";
    EXPECT_TRUE(form->Windowed);
}

TEST(Startup, AnErrorTextCutsALongNameInItsMiddle) {
    // The middle part alone is 16 * 1,048,576 = 16,777,216 characters, so the text fits the limit
    // only if it is cut, while both ends of the path stay recognisable.
    const std::string path = "graph/background/" + std::string(size_t{16} << 20, 'x') + "/Level1.jpg";
    const platform::Error error = platform::CannotOpenFile(path);
    const std::string text = platform::ErrorText(error);
    EXPECT_LE(text.size(), platform::MaxErrorTextLength);
    // The file name kept inside the error is bounded as well, not just the text made from it.
    EXPECT_LE(error.File().size(), platform::MaxErrorTextLength);
    // With position 0, rfind can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(text.rfind("Cannot open file graph/background/xxx", 0), 0u) << text.substr(0, 60);
    EXPECT_NE(text.find("xxx...xxx"), std::string::npos);
    // 14 is the length of "xxx/Level1.jpg": three letters of the filler, the slash and the ten
    // characters of the name.
    EXPECT_EQ(text.substr(text.size() - 14), "xxx/Level1.jpg") << "the file's own name still shows";
    EXPECT_EQ(platform::ErrorText(platform::CannotOpenFile("Sound/Put.wav")), "Cannot open file Sound/Put.wav");
    // A cut never splits a character of UTF-8 (two bytes each here).
    std::string wide;
    for (int i = 0; i < 1000; ++i) wide += "\xd0\x96";
    const std::string cut = platform::BoundedText(wide);
    EXPECT_LE(cut.size(), platform::MaxErrorTextLength);
    // Whole two-byte characters add an even number of bytes and the three dots add 3, so a proper
    // cut is odd. Half a character left at the cut would make the size even, and so would the
    // uncut text of 2000 bytes.
    EXPECT_EQ(cut.size() % 2, 1u) << "whole characters around the three dots";
}

// Only the last character decides: the dot inside "Put.wav" does not count, so that text still
// gets its full stop, while "Done." is left as it is.
TEST(Startup, TheErrorBoxAddsAFullStopUnlessThereIsOne) {
    EXPECT_EQ(platform::ErrorBoxText("File not found"), "File not found.");
    EXPECT_EQ(platform::ErrorBoxText("Cannot open file Sound/Put.wav"), "Cannot open file Sound/Put.wav.");
    EXPECT_EQ(platform::ErrorBoxText("Done."), "Done.");
}

TEST(Startup, TheDisplayComesUpOnTheTitleMenuWithEverythingLoaded) {
    HeadlessForm form;
    EXPECT_EQ(form->State, gsMenu);
    EXPECT_EQ(form->MenuIndex, 1);
    // The counts are asserted, not just expected, because the loops after them index the lists up
    // to the table's size.
    ASSERT_EQ(form->DXWaveList1.Count(), SoundCount);
    for (int i = 0; i < SoundCount; ++i) EXPECT_EQ(form->DXWaveList1[i].Looped, Sounds[i].Looped) << Sounds[i].Name;
    ASSERT_EQ(form->DXImageList1.Count(), GraphCount);
    for (int i = 0; i < GraphCount; ++i)
        EXPECT_EQ(form->DXImageList1[i].Transparent, Graphs[i].Transparent) << Graphs[i].Name;
    EXPECT_EQ(form->DXImageList2.Count(), int(2 * MenuButtonNames.size())) << "a normal and a lit image per button";
    ASSERT_NE(form->Themes, nullptr);
    EXPECT_GE(form->Themes->Count(), 2);
    EXPECT_EQ(form->Themes->CurrentIndex, 0);
    ASSERT_NE(form->BoardSurface, nullptr);
    EXPECT_EQ(form->BoardSurface->Width(), 640) << "the title picture";
    // On the title menu the first timer runs and the second stands ready with its interval set but
    // switched off.
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_FALSE(form->Timer2.Enabled());
    EXPECT_EQ(form->Timer2.Interval(), 10);
}

// Finalize stops the frame timer and leaves both surface pointers null, so nothing may draw
// through them until Initialize has run. Initialize makes the board surface again and restarts the
// timer, and the form is still on the title menu.
TEST(Startup, TakingTheDisplayDownFreesTheSurfacesAndStopsFrames) {
    HeadlessForm form;
    form->DXDraw1.Finalize();
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_EQ(form->BoardSurface, nullptr);
    EXPECT_EQ(form->PictureSurface, nullptr);
    form->DXDraw1.Initialize();
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_NE(form->BoardSurface, nullptr);
    EXPECT_EQ(form->State, gsMenu);
}

// RunHandler calls the function, hands the text of an exception to the callback and returns false.
// Memory running out gets a fixed wording, while the other two cases show the exception's own
// text.
TEST(Startup, EveryErrorMeetsTheSameEdge) {
    struct Case {
        const char* what;
        void (*fail)();
        const char* shown;
    };
    const Case cases[] = {
        {"the game's own error", [] { throw platform::Error("Cannot open file Sound/Put.wav"); },
         "Cannot open file Sound/Put.wav"},
        {"memory runs out", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"an index out of range", [] { throw std::out_of_range("vector::at"); }, "vector::at"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        const bool ranToEnd = RunHandler(c.fail, [&](const std::string& m) { shown.push_back(m); });
        EXPECT_FALSE(ranToEnd) << c.what;
        // Comparing the whole vector also proves that the message was shown exactly once.
        EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << c.what;
    }
    // ProgramEnd must pass through RunHandler to its caller; if it were caught like the others,
    // ending the program would show up as an error message.
    EXPECT_THROW(RunHandler([] { throw platform::ProgramEnd{}; }, [](const std::string&) {}), platform::ProgramEnd)
        << "program end is not an error";
}

TEST(Startup, AStartThatCannotCreateTheFormShowsWhyAndFails) {
    // The form is made in a folder without assets: FormCreate fails, the display never
    // comes up, and the host says so through the same edge as every handler.
    AssetTreeCopy tree;
    std::filesystem::remove_all(tree.File("Sound"));
    HeadlessForm form(tree.Path(), StartStage::Up, /*errorsExpected=*/true);
    // The list holds a single entry although the form was asked to go as far as Up: the failed
    // creation is reported once, with no second message about the display.
    EXPECT_EQ(form.Errors, std::vector<std::string>{"Cannot open file Sound/Select.wav"});
    EXPECT_FALSE(form->DXDraw1.IsUp());
    EXPECT_FALSE(form.Host().Start()) << "a failed start stays failed";
}

// Generation goes up with each opening of the device. If the first bring-up opened it again after
// the assets were loaded, the count would already be 2 here instead of 1.
TEST(Startup, TheSoundDeviceOpensOncePerBringUp) {
    HeadlessForm form;
    EXPECT_EQ(form->DXSound1.Generation(), 1) << "opened after the assets, and used by the first bring-up";
    form->DXDraw1.Finalize();
    form->DXDraw1.Initialize();
    EXPECT_EQ(form->DXSound1.Generation(), 2) << "opened again for the second bring-up";
    EXPECT_TRUE(form->DXSound1.IsOpen());
}
