// Start-up: the loading order of FormCreate, its error texts, and the display's bring-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <new>
#include <fstream>
#include <unistd.h>

#include "app/Form.h"
#include "app/Handlers.h"
#include "platform/Error.h"
#include "support/FormFixture.h"

namespace {

// Runs FormCreate in the given asset tree and gives the error text it ends with.
std::string FormCreateError(const std::string& assetDir, TForm1*& formOut, std::unique_ptr<TForm1>& keep,
                            platform::Clock& clock) {
    EXPECT_EQ(chdir(assetDir.c_str()), 0);
    keep = std::make_unique<TForm1>(clock, /*headless=*/true);
    formOut = keep.get();
    try {
        keep->FormCreate();
    } catch (const platform::Error& error) {
        return error.what();
    }
    return "(no error)";
}

void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(Startup, EachStartupFileFailureHasItsText) {
    struct Case {
        const char* name;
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
        {"missing button", [](const AssetTreeCopy& t) { std::filesystem::remove(t.File("graph/interface/Menu/Exit1.bmp")); },
         "Cannot open file graph/interface/Menu/Exit1.bmp"},
        {"not a bitmap", [](const AssetTreeCopy& t) { Overwrite(t.File("graph/interface/Ball.bmp"), "not a bitmap"); },
         "Bitmap image is not valid"},
        {"missing theme list", [](const AssetTreeCopy& t) { std::filesystem::remove(t.File("graph/background/Theme.lst")); },
         "File not found"},
        {"missing background folder", [](const AssetTreeCopy& t) { std::filesystem::remove_all(t.File("graph/background")); },
         "Invalid filename"},
    };
    for (const Case& c : cases) {
        AssetTreeCopy tree;
        c.breakTree(tree);
        platform::VirtualClock clock;
        TForm1* form = nullptr;
        std::unique_ptr<TForm1> keep;
        EXPECT_EQ(FormCreateError(tree.Path(), form, keep, clock), c.message) << c.name;
    }
}

TEST(Startup, ALoadFailureStopsTheLoadingOrderThere) {
    AssetTreeCopy tree;
    std::filesystem::remove(tree.File("Sound/Put.wav"));
    platform::VirtualClock clock;
    TForm1* form = nullptr;
    std::unique_ptr<TForm1> keep;
    FormCreateError(tree.Path(), form, keep, clock);
    EXPECT_EQ(form->DXWaveList1.Count(), 3) << "Select, Level, then the failing Put";
    EXPECT_EQ(form->DXImageList1.Count(), 0);
    EXPECT_EQ(form->DXImageList2.Count(), 0);
    EXPECT_EQ(form->Explosions, nullptr);
    EXPECT_EQ(form->Themes, nullptr);
    EXPECT_NE(form->Cross, nullptr) << "the wall builder comes first";
    EXPECT_TRUE(form->Windowed);
}

TEST(Startup, TheErrorBoxAddsAFullStopUnlessThereIsOne) {
    EXPECT_EQ(platform::ErrorBoxText("File not found"), "File not found.");
    EXPECT_EQ(platform::ErrorBoxText("Cannot open file Sound/Put.wav"), "Cannot open file Sound/Put.wav.");
    EXPECT_EQ(platform::ErrorBoxText("Done."), "Done.");
}

TEST(Startup, TheDisplayComesUpOnTheTitleMenuWithEverythingLoaded) {
    HeadlessForm form;
    EXPECT_EQ(form->State, gsMenu);
    EXPECT_EQ(form->MenuIndex, 1);
    EXPECT_EQ(form->DXWaveList1.Count(), 9);
    EXPECT_TRUE(form->DXWaveList1[5].Looped);
    EXPECT_TRUE(form->DXWaveList1[8].Looped);
    for (int i : {0, 1, 2, 3, 4, 6, 7}) EXPECT_FALSE(form->DXWaveList1[i].Looped) << "sound " << i;
    EXPECT_EQ(form->DXImageList1.Count(), 5);
    EXPECT_EQ(form->DXImageList2.Count(), 8);
    const bool transparent[] = {false, true, false, true, true};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form->DXImageList1[i].Transparent, transparent[i]) << "image " << i;
    ASSERT_NE(form->Themes, nullptr);
    EXPECT_GE(form->Themes->Count(), 2);
    EXPECT_EQ(form->Themes->CurrentIndex, 0);
    ASSERT_NE(form->BoardSurface, nullptr);
    EXPECT_EQ(form->BoardSurface->Width(), 640) << "the title picture";
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_FALSE(form->Timer2.Enabled());
    EXPECT_EQ(form->Timer2.Interval(), 10);
}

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

TEST(Startup, EveryErrorThatLeavesAHandlerIsShownInWords) {
    struct Case {
        const char* name;
        void (*raise)();
        const char* shown;
    };
    const Case cases[] = {
        {"the game's own", [] { throw platform::Error("Wave is invalid", "Sound/Put.wav"); }, "Wave is invalid"},
        {"memory that ran out", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"any other", [] { throw std::length_error("vector::_M_default_append"); }, "vector::_M_default_append"},
    };
    for (const Case& c : cases) {
        std::string shown = "(nothing)";
        RunHandler(c.raise, [&](const std::string& message) { shown = message; });
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST(Startup, TheSoundDeviceOpensOncePerBringUp) {
    HeadlessForm form;
    EXPECT_EQ(form->DXSound1.Generation(), 1) << "opened with the form, and used by the first bring-up";
    form->DXDraw1.Finalize();
    form->DXDraw1.Initialize();
    EXPECT_EQ(form->DXSound1.Generation(), 2) << "opened again for the second bring-up";
    EXPECT_TRUE(form->DXSound1.IsOpen());
}
