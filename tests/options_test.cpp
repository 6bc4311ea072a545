// The options screen: volume steps and limits, the knobs on the screen, the theme's
// wrap-around, the labels and the selection frame, and the change of display mode.
#include <gtest/gtest.h>

#include "assets/AssetTables.h"
#include "platform/draw/Canvas.h"
#include "platform/system/Error.h"
#include "platform/window/Input.h"
#include "support/FormFixture.h"
#include "support/ScreenProbe.h"

namespace {

const uint16_t Blue = platform::ColorToRaw(0xFF0000);

// A form on the options screen, entered from the menu as the player does.
struct OptionsScreen {
    OptionsScreen() {
        form->MenuIndex = 2;
        form->MenuKey(platform::vkReturn);
        form.TakeSounds();
    }
    void SelectLine(int line) {
        while (form->MenuIndex != line) form->OptionsKey(platform::vkDown);
        form.TakeSounds();
    }
    int MusicVolume() { return form->DXWaveList1[sndMusic].Volume(); }
    HeadlessForm form;
};

// The sounds that follow the effects volume, in the table's order.
std::vector<int> Effects() {
    std::vector<int> effects;
    for (int i = 0; i < SoundCount; ++i)
        if (!Sounds[i].Music) effects.push_back(i);
    return effects;
}

std::vector<platform::SoundCall> VolumeCalls(const std::vector<platform::SoundCall>& calls) {
    std::vector<platform::SoundCall> volumes;
    for (const platform::SoundCall& call : calls)
        if (call.Op == "volume") volumes.push_back(call);
    return volumes;
}

platform::Surface Knob(const TForm1& form) {
    platform::Surface knob(15, 15);
    knob.CopyRect(0, 0, form.DXImageList1[imgScrollBar].Picture, platform::Rect{114, 0, 129, 15}, false);
    return knob;
}

// The panel over a flat board, as the alpha copy at opacity 100 draws it.
platform::Surface PanelOverFlatBoard(const TForm1& form, uint16_t board) {
    const platform::ImageItem& info = form.DXImageList1[imgInfo];
    platform::Surface expected(640, 480);
    expected.Fill(board);
    platform::AlphaCopy(
        expected, platform::Rect{form.PanelX, form.PanelY, form.PanelX + info.Width(), form.PanelY + info.Height()},
        info.Picture, 100);
    return expected;
}

}  // namespace

TEST(OptionsScreen, EnteringSelectsTheFirstLineAndStartsBothLoops) {
    HeadlessForm form;
    form->MenuIndex = 2;
    form.TakeSounds();
    form->MenuKey(platform::vkReturn);
    EXPECT_EQ(form->State, gsOptions);
    EXPECT_EQ(form->MenuIndex, 1);
    const std::vector<platform::SoundCall> sounds = form.TakeSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].Op, "play");
    EXPECT_EQ(sounds[0].Index, sndMusic);
    EXPECT_EQ(sounds[1].Op, "play");
    EXPECT_EQ(sounds[1].Index, sndHeliLoop);
}

TEST(OptionsKeys, UpAndDownWrapAndPlaySelectEnterAndEscapeReturnToTheMenu) {
    OptionsScreen o;
    o.form->OptionsKey(platform::vkUp);
    EXPECT_EQ(o.form->MenuIndex, 4);
    o.form->OptionsKey(platform::vkDown);
    EXPECT_EQ(o.form->MenuIndex, 1);
    const std::vector<platform::SoundCall> sounds = o.form.TakeSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].Index, sndSelect);
    EXPECT_EQ(sounds[1].Index, sndSelect);
    for (uint16_t key : {uint16_t(platform::vkReturn), uint16_t(platform::vkEscape)}) {
        OptionsScreen again;
        again.form->OptionsKey(key);
        EXPECT_EQ(again.form->State, gsMenu) << "key " << key;
        const std::vector<platform::SoundCall> stops = again.form.TakeSounds();
        ASSERT_GE(stops.size(), 2u) << "key " << key;
        EXPECT_EQ(stops[stops.size() - 2].Op, "stop") << "the music stops; key " << key;
        EXPECT_EQ(stops.back().Index, sndHeliLoop) << "HELILOOP stops; key " << key;
    }
}

TEST(OptionsKeys, VolumesMoveInStepsOf200WithinTheirLimits) {
    struct Case {
        int line;
        int start;
        uint16_t key;
        int result;
    };
    const Case cases[] = {
        {1, 0, platform::vkRight, 0},         {1, 0, platform::vkLeft, -200},  {1, -4000, platform::vkLeft, -4000},
        {1, -4000, platform::vkRight, -3800}, {2, 0, platform::vkRight, 0},    {2, 0, platform::vkLeft, -200},
        {2, -4000, platform::vkLeft, -4000},  {2, -200, platform::vkRight, 0},
    };
    for (const Case& c : cases) {
        OptionsScreen o;
        o.SelectLine(c.line);
        if (c.line == 1)
            o.form->DXWaveList1[sndMusic].SetVolume(c.start);
        else
            o.form->EffectsVolume = c.start;
        o.form.TakeSounds();
        o.form->OptionsKey(c.key);
        const int after = c.line == 1 ? o.MusicVolume() : o.form->EffectsVolume;
        EXPECT_EQ(after, c.result) << "line " << c.line << " from " << c.start << " key " << c.key;
        const std::vector<platform::SoundCall> volumes = VolumeCalls(o.form.TakeSounds());
        const size_t calls = c.result == c.start ? 0 : (c.line == 1 ? 1 : Effects().size());
        EXPECT_EQ(volumes.size(), calls) << "line " << c.line << " from " << c.start << " key " << c.key;
    }
}

TEST(OptionsKeys, TwentyStepsDownReachTheLimitAndTheTwentyFirstDoesNothing) {
    OptionsScreen o;
    for (int i = 0; i < 20; ++i) o.form->OptionsKey(platform::vkLeft);
    EXPECT_EQ(o.MusicVolume(), -4000);
    o.form.TakeSounds();
    o.form->OptionsKey(platform::vkLeft);
    EXPECT_EQ(o.MusicVolume(), -4000);
    EXPECT_TRUE(VolumeCalls(o.form.TakeSounds()).empty());
}

TEST(OptionsKeys, TheEffectsVolumeGoesToEverySoundButTheMusicOnlyOnceChanged) {
    OptionsScreen o;
    const std::vector<int> effects = Effects();
    ASSERT_FALSE(effects.empty());
    for (int i = 0; i < SoundCount; ++i)
        EXPECT_EQ(o.form->DXWaveList1[i].Volume(), 0) << Sounds[i].Name << " before any change";
    o.SelectLine(2);
    o.form->OptionsKey(platform::vkLeft);
    o.form->OptionsKey(platform::vkLeft);
    const std::vector<platform::SoundCall> volumes = VolumeCalls(o.form.TakeSounds());
    ASSERT_EQ(volumes.size(), 2 * effects.size()) << "each step sets every effect once";
    for (size_t step = 0; step < 2; ++step) {
        for (size_t i = 0; i < effects.size(); ++i) {
            const platform::SoundCall& call = volumes[step * effects.size() + i];
            EXPECT_EQ(call.Index, effects[i]) << "step " << step + 1 << ", call " << i;
            EXPECT_EQ(call.Value, step == 0 ? -200 : -400) << "step " << step + 1 << ", call " << i;
        }
    }
    for (int i : effects) EXPECT_EQ(o.form->DXWaveList1[i].Volume(), -400) << Sounds[i].Name;
    EXPECT_EQ(o.MusicVolume(), 0) << "the music keeps its own volume";
}

TEST(OptionsScreen, KnobsStandByTheirVolume) {
    struct Case {
        int volume;
        int knobOffset;  // from PanelX
    };
    const Case cases[] = {{0, 145}, {-200, 140}, {-2000, 95}, {-4000, 45}};
    for (const Case& c : cases) {
        OptionsScreen o;
        o.form->DXWaveList1[sndMusic].SetVolume(c.volume);
        o.form->EffectsVolume = -4000 - c.volume;  // the other end, so the two knobs differ
        o.form.Frame();
        const platform::Surface knob = Knob(*o.form);
        const int x = o.form->PanelX, y = o.form->PanelY;
        const platform::Surface& screen = o.form->DXDraw1.Presented();
        const std::vector<Point> music = FindSprite(screen, knob, platform::Rect{x, y + 20, x + 170, y + 21});
        const std::vector<Point> effects = FindSprite(screen, knob, platform::Rect{x, y + 50, x + 170, y + 51});
        const int effectsOffset = 145 - (4000 + c.volume) / 40;
        EXPECT_EQ(music, (std::vector<Point>{{x + c.knobOffset, y + 20}}))
            << "music at " << c.volume << ": " << Describe(music);
        EXPECT_EQ(effects, (std::vector<Point>{{x + effectsOffset, y + 50}}))
            << "effects at " << -4000 - c.volume << ": " << Describe(effects);
    }
}

TEST(OptionsKeys, ThemesWrapAroundWithOneThreeAndNoThemes) {
    struct Case {
        int count;
        int start;
        uint16_t key;
        int result;
    };
    const Case cases[] = {
        {1, 0, platform::vkLeft, 0},  {1, 0, platform::vkRight, 0},  {3, 0, platform::vkLeft, 2},
        {3, 2, platform::vkRight, 0}, {3, 1, platform::vkRight, 2},  {3, 1, platform::vkLeft, 0},
        {0, 0, platform::vkLeft, -1}, {0, -1, platform::vkLeft, -2}, {0, -1, platform::vkRight, 0},
        {0, 0, platform::vkRight, 1}, {0, 1, platform::vkRight, 2},
    };
    for (const Case& c : cases) {
        OptionsScreen o;
        o.SelectLine(3);
        o.form->Themes->Clear();
        for (int i = 0; i < c.count; ++i) o.form->Themes->Add("theme" + std::to_string(i));
        o.form->Themes->CurrentIndex = c.start;
        o.form->OptionsKey(c.key);
        EXPECT_EQ(o.form->Themes->CurrentIndex, c.result) << c.count << " themes, from " << c.start << " key " << c.key;
        if (c.count == 0) {
            EXPECT_EQ(o.form->Themes->GetCurrent(), "");
        }
        EXPECT_TRUE(o.form.TakeSounds().empty()) << "Left and Right play nothing";
    }
}

TEST(OptionsScreen, TheThemeNameIsBlueOnTheThirdLineAndAbsentWithoutThemes) {
    OptionsScreen o;
    o.form->Themes->Clear();
    o.form.Frame();
    const platform::Surface without = CopyOf(o.form->DXDraw1.Presented());
    o.form->Themes->Add("Forest");
    o.form.Frame();
    const platform::Surface& with = o.form->DXDraw1.Presented();
    const Box box = Difference(without, with, platform::Rect{0, 0, 640, 430});
    const int x = o.form->PanelX, y = o.form->PanelY;
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.Left, x + 45);
    EXPECT_LE(box.Left, x + 48);
    EXPECT_GE(box.Top, y + 80);
    EXPECT_LE(box.Bottom, y + 80 + 18);
    int blue = 0;
    for (int py = box.Top; py <= box.Bottom; ++py)
        for (int px = box.Left; px <= box.Right; ++px) blue += with.Pixel(px, py) == Blue;
    EXPECT_GT(blue, 10) << "solid blue strokes of the bold text";
}

TEST(OptionsScreen, TheModeLabelNamesTheModeItSwitchesTo) {
    struct Case {
        bool windowed;
        const char* label;
    };
    for (const Case& c : {Case{true, "Full Screen"}, Case{false, "Window Box"}}) {
        OptionsScreen o;
        o.form->Windowed = c.windowed;
        o.form.Frame();
        const int x = o.form->PanelX, y = o.form->PanelY;
        // The label alone in bold blue at its place: its solid blue pixels are the same
        // whatever lies under them.
        platform::Surface alone(640, 480);
        platform::Canvas& canvas = alone.GetCanvas();
        canvas.Font.Name = SerifFont;
        canvas.Font.Bold = true;
        canvas.Font.Color = 0xFF0000;
        canvas.Brush.Clear = true;
        canvas.TextOut(x + 45, y + 110, c.label);
        const platform::Surface& screen = o.form->DXDraw1.Presented();
        int blue = 0, differ = 0;
        // Left of the line's own name, which stands right of the controls.
        for (int py = y + 100; py < y + 140; ++py)
            for (int px = 0; px < x + 200; ++px) {
                const bool expected = alone.Pixel(px, py) == Blue;
                blue += expected;
                differ += expected != (screen.Pixel(px, py) == Blue);
            }
        EXPECT_GT(blue, 20) << c.label;
        EXPECT_EQ(differ, 0) << c.label;
    }
}

TEST(OptionsScreen, SelectionFrameOutlinesTheSelectedLine) {
    OptionsScreen o;
    o.SelectLine(3);
    o.form.Frame();
    const platform::Surface& screen = o.form->DXDraw1.Presented();
    const int x = o.form->PanelX, y = o.form->PanelY;
    for (int px = x + 40; px <= x + 163; ++px) {
        EXPECT_EQ(screen.Pixel(px, y + 75), Blue) << "top edge x " << px;
        EXPECT_EQ(screen.Pixel(px, y + 99), Blue) << "bottom edge x " << px;
    }
    for (int py = y + 75; py <= y + 99; ++py) {
        EXPECT_EQ(screen.Pixel(x + 40, py), Blue) << "left edge y " << py;
        EXPECT_EQ(screen.Pixel(x + 163, py), Blue) << "right edge y " << py;
    }
    EXPECT_NE(screen.Pixel(x + 164, y + 90), Blue) << "the right edge is excluded";
    EXPECT_NE(screen.Pixel(x + 100, y + 100), Blue) << "the bottom edge is excluded";
    EXPECT_NE(screen.Pixel(x + 100, y + 74), Blue);
}

TEST(OptionsScreen, OnlyTheOptionsNameTheirLinesBesideTheControls) {
    struct Case {
        const char* screen;
        void (*enter)(HeadlessForm&);
        bool named;
    };
    const Case cases[] = {
        {"options", [](HeadlessForm& f) { f->MenuIndex = 2, f->MenuKey(platform::vkReturn); }, true},
        {"pause", [](HeadlessForm& f) { f->MenuKey(platform::vkReturn), f->PlayKey(platform::vkEscape); }, false},
        {"about", [](HeadlessForm& f) { f->MenuIndex = 3, f->MenuKey(platform::vkReturn); }, false},
        {"game over", [](HeadlessForm& f) { f->State = gsGameOver, f->Counter = 0; }, false},
    };
    for (const Case& c : cases) {
        HeadlessForm form;
        c.enter(form);
        form->BoardSurface->SetSize(640, 480);
        form->BoardSurface->Fill(0x4545);
        // A face without anything on it, so that whatever shows there is the screen's own.
        form->DXImageList1[imgInfo].Picture.Fill(0xFFFF);
        form.Frame();
        const platform::Surface expected = PanelOverFlatBoard(*form, 0x4545);
        // Right of the controls and of every dialog's centred lines, on each of the four lines.
        const int x = form->PanelX, y = form->PanelY;
        for (int line = 0; line < 4; ++line) {
            const platform::Rect beside{x + 236, y + 15 + 30 * line, x + 292, y + 40 + 30 * line};
            const int written = CountDifferent(expected, form->DXDraw1.Presented(), beside);
            if (c.named)
                EXPECT_GT(written, 20) << c.screen << ": no name beside line " << line + 1;
            else
                EXPECT_EQ(written, 0) << c.screen << ": something beside line " << line + 1;
        }
    }
}

TEST(OptionsScreen, ThePanelIsBlendedOverTheTitlePicture) {
    OptionsScreen o;
    o.form->BoardSurface->SetSize(640, 480);
    o.form->BoardSurface->Fill(0x4545);
    o.form.Frame();
    const platform::Surface expected = PanelOverFlatBoard(*o.form, 0x4545);
    const int x = o.form->PanelX, y = o.form->PanelY;
    const int w = o.form->DXImageList1[imgInfo].Width();
    const platform::Rect above{x, y, x + w, y + 15};  // above the selection frame
    EXPECT_EQ(CountDifferent(expected, o.form->DXDraw1.Presented(), above), 0);
    platform::Surface flat(640, 480);
    flat.Fill(0x4545);
    EXPECT_GT(CountDifferent(expected, flat, above), 0) << "the panel shows";
}

TEST(OptionsDisplayMode, ToggleThereAndBackEndsOnTheMenuWithSettingsKept) {
    OptionsScreen o;
    o.form->OptionsKey(platform::vkLeft);  // music -200
    o.form->OptionsKey(platform::vkLeft);  // music -400
    o.SelectLine(2);
    o.form->OptionsKey(platform::vkLeft);  // effects -200
    o.form->Themes->Add("second");
    o.SelectLine(3);
    o.form->OptionsKey(platform::vkRight);
    const int theme = o.form->Themes->CurrentIndex;
    o.SelectLine(4);

    struct Step {
        uint16_t key;
        bool windowed;
    };
    for (const Step& step : {Step{platform::vkLeft, false}, Step{platform::vkRight, true}}) {
        if (o.form->State == gsMenu) {
            o.form->MenuIndex = 2;
            o.form->MenuKey(platform::vkReturn);
            o.SelectLine(4);
        }
        o.form->OptionsKey(step.key);
        EXPECT_EQ(o.form->Windowed, step.windowed) << "key " << step.key;
        EXPECT_EQ(o.form->DXDraw1.FullScreen, !step.windowed) << "key " << step.key;
        EXPECT_TRUE(o.form->DXDraw1.CanDraw()) << "key " << step.key;
        EXPECT_EQ(o.form->State, gsMenu) << "key " << step.key;
        EXPECT_EQ(o.form->MenuIndex, 1) << "key " << step.key;
        EXPECT_EQ(o.MusicVolume(), -400) << "key " << step.key;
        EXPECT_EQ(o.form->EffectsVolume, -200) << "key " << step.key;
        EXPECT_EQ(o.form->DXWaveList1[sndHeliLoop].Volume(), -200) << "key " << step.key;
        EXPECT_EQ(o.form->Themes->CurrentIndex, theme) << "key " << step.key;
        const std::vector<platform::SoundCall> sounds = o.form.TakeSounds();
        ASSERT_GE(sounds.size(), 2u);
        EXPECT_EQ(sounds[sounds.size() - 2].Op, "stop") << "key " << step.key;
        o.form.Frame();
        EXPECT_EQ(o.form->Counter, 5) << "the menu's first frame; key " << step.key;
    }
    EXPECT_EQ(o.form->Width, 648);
    EXPECT_EQ(o.form->Height, 504);
}

TEST(OptionsDisplayMode, AFailedSwitchLeavesTheDisplayDownUntilToggledBack) {
    OptionsScreen o;
    o.SelectLine(4);
    o.form->DXDraw1.Dummy()->FailNextInitialize = true;
    try {
        o.form->OptionsKey(platform::vkRight);
        FAIL() << "the switch should fail";
    } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), "Display mode cannot be changed (640x480 16bit)");
    }
    EXPECT_FALSE(o.form->DXDraw1.CanDraw());
    EXPECT_FALSE(o.form->Timer1.Enabled());
    EXPECT_EQ(o.form->State, gsOptions);
    EXPECT_EQ(o.form->MenuIndex, 4);
    EXPECT_FALSE(o.form->Windowed);
    const int32_t counter = o.form->Counter;
    o.form->Timer1Timer();
    EXPECT_EQ(o.form->Counter, counter) << "no frame is drawn while the display is down";

    o.form->OptionsKey(platform::vkLeft);
    EXPECT_TRUE(o.form->DXDraw1.CanDraw());
    EXPECT_TRUE(o.form->Windowed);
    EXPECT_EQ(o.form->State, gsMenu);
}
