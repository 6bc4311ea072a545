// The options screen: its table of lines, volume steps and limits, the knobs on the screen,
// the theme's wrap-around, the labels and the selection frame, and the change of display
// mode. Counts and places come from the table; the table's own test pins today's lines.
#include <gtest/gtest.h>

#include <cstring>

#include "assets/AssetTables.h"
#include "platform/draw/Canvas.h"
#include "platform/system/Error.h"
#include "platform/window/Input.h"
#include "screens/OptionLines.h"
#include "support/FormFixture.h"
#include "support/ScreenProbe.h"

namespace {

// Opens the options screen on a headless form, presses keys and compares volumes, theme, display
// mode, logged sounds and presented pixels with what the table returned by OptionLines() leads one
// to expect. Lines are looked up by name and loops run over the whole table, so a line added at
// its end is covered without changing most tests. The selected line is the form's MenuIndex,
// counted from 1, while the table is indexed from 0. Many picture tests build the expected pixels
// on a surface of their own and count the differences.
const uint16_t Blue = platform::ColorToRaw(0xFF0000);

int LineCount() { return static_cast<int>(OptionLines().size()); }

// The MenuIndex (from 1) of the line of that name.
int LineNamed(const char* name) {
    // An unknown name marks the test as failed but still returns 1, so that callers such as TopOf
    // index the table within its bounds. ADD_FAILURE is used because FAIL returns without a value
    // and does not compile in a function that returns int.
    for (int k = 1; k <= LineCount(); ++k)
        if (std::strcmp(OptionLines()[k - 1].Name, name) == 0) return k;
    ADD_FAILURE() << "no line named " << name;
    return 1;
}

// The top of the line of that name, below PanelY.
int TopOf(const char* name) { return OptionLines()[LineNamed(name) - 1].Top; }

// A form on the options screen, entered from the menu as the player does.
struct OptionsScreen {
    // Entry 2 of the menu is the options screen. Entering starts two loops, and their log entries
    // are dropped here, so that a test sees only the sounds of its own keys.
    OptionsScreen() {
        form->MenuIndex = 2;
        form->MenuKey(platform::vkReturn);
        form.TakeSounds();
    }
    // Walks with Down, which wraps, so any line from 1 to LineCount() is reached from anywhere. A
    // number outside that range would loop for ever. Each press plays Select, so the log is
    // emptied at the end.
    void SelectLine(int line) {
        while (form->MenuIndex != line) form->OptionsKey(platform::vkDown);
        form.TakeSounds();
    }
    int MusicVolume() { return form->DXWaveList1[sndMusic].Volume(); }
    HeadlessForm form;
};

// The sounds that follow the effects volume, in the table's order.
std::vector<int> Effects() {
    // The order matters as well as the content: one test expects the volume calls to arrive in
    // just this sequence.
    std::vector<int> effects;
    for (int i = 0; i < SoundCount; ++i)
        if (!Sounds[i].Music) effects.push_back(i);
    return effects;
}

// Keeps the order of the calls, so that they can be matched one by one with the list from
// Effects().
std::vector<platform::SoundCall> VolumeCalls(const std::vector<platform::SoundCall>& calls) {
    std::vector<platform::SoundCall> volumes;
    for (const platform::SoundCall& call : calls)
        if (call.Op == "volume") volumes.push_back(call);
    return volumes;
}

// Cuts the 15 x 15 knob out of the scroll bar picture, where it lies right of the 114 columns of
// the bar itself.
platform::Surface Knob(const TForm1& form) {
    platform::Surface knob(15, 15);
    knob.CopyRect(0, 0, form.DXImageList1[imgScrollBar].Picture, platform::Rect{114, 0, 129, 15}, false);
    return knob;
}

// The panel over a flat board, as the alpha copy at opacity 100 draws it.
platform::Surface PanelOverFlatBoard(const TForm1& form, uint16_t board) {
    // The panel is read from the form at the time of the call, so a test that repaints Info must
    // do so before it asks for the expected picture.
    const platform::ImageItem& info = form.DXImageList1[imgInfo];
    platform::Surface expected(640, 480);
    expected.Fill(board);
    platform::AlphaCopy(
        expected, platform::Rect{form.PanelX, form.PanelY, form.PanelX + info.Width(), form.PanelY + info.Height()},
        info.Picture, 100);
    return expected;
}

}  // namespace

TEST(OptionLines, TheFirstFourAreTheVolumesTheThemeAndTheDisplayModeThirtyPixelsApart) {
    struct Row {
        const char* name;
        int top;
        OptionControl control;
    };
    const Row today[] = {
        {"Music", 20, OptionControl::Slider},
        {"Sounds", 50, OptionControl::Slider},
        {"Theme", 80, OptionControl::Text},
        {"Display", 110, OptionControl::Text},
    };
    // The table may grow beyond these four, but with fewer the loop below would read past its end.
    ASSERT_GE(OptionLines().size(), std::size(today));
    for (size_t i = 0; i < std::size(today); ++i) {
        EXPECT_STREQ(OptionLines()[i].Name, today[i].name) << "line " << i + 1;
        EXPECT_EQ(OptionLines()[i].Top, today[i].top) << "line " << i + 1;
        EXPECT_EQ(OptionLines()[i].Control, today[i].control) << "line " << i + 1;
    }
    // These rules hold for the whole table, including lines after the first four: 30 pixels apart,
    // a Change to call, and a source for what the control shows, Volume for a slider and Text
    // otherwise.
    for (size_t i = 0; i < OptionLines().size(); ++i) {
        const OptionLine& line = OptionLines()[i];
        // The first line has no predecessor, and i - 1 would wrap round, as size_t is unsigned.
        if (i > 0) {
            EXPECT_EQ(line.Top, OptionLines()[i - 1].Top + 30) << line.Name;
        }
        EXPECT_NE(line.Change, nullptr) << line.Name;
        const bool shows = line.Control == OptionControl::Slider ? line.Volume != nullptr : line.Text != nullptr;
        EXPECT_TRUE(shows) << line.Name << " has nothing to show";
    }
}

TEST(OptionsScreen, EnteringSelectsTheFirstLineAndStartsBothLoops) {
    HeadlessForm form;
    form->MenuIndex = 2;
    form.TakeSounds();
    form->MenuKey(platform::vkReturn);
    EXPECT_EQ(form->State, gsOptions);
    // The menu and the options share MenuIndex. It was 2 to choose the entry and must be set back
    // to 1, or the screen would open on its second line.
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
    const int last = LineCount();
    // Every line is tried with both keys, so the wrap is tested at the real ends of the table:
    // with four lines, Up from 1 gives 4 and Down from 4 gives 1.
    for (int from = 1; from <= last; ++from) {
        for (uint16_t key : {uint16_t(platform::vkUp), uint16_t(platform::vkDown)}) {
            o.form->MenuIndex = static_cast<uint8_t>(from);
            o.form->OptionsKey(key);
            const int to = key == platform::vkUp ? (from == 1 ? last : from - 1) : (from == last ? 1 : from + 1);
            EXPECT_EQ(o.form->MenuIndex, to) << "key " << key << " from " << from;
            const std::vector<platform::SoundCall> sounds = o.form.TakeSounds();
            ASSERT_EQ(sounds.size(), 1u) << "key " << key << " from " << from;
            EXPECT_EQ(sounds[0].Op, "play");
            EXPECT_EQ(sounds[0].Index, sndSelect);
        }
    }
    for (uint16_t key : {uint16_t(platform::vkReturn), uint16_t(platform::vkEscape)}) {
        // Either key leaves the screen, so each one gets a screen of its own.
        OptionsScreen again;
        again.form->OptionsKey(key);
        EXPECT_EQ(again.form->State, gsMenu) << "key " << key;
        const std::vector<platform::SoundCall> stops = again.form.TakeSounds();
        // Only the last two log entries are looked at, so other sounds may come before them. The
        // size check keeps size() - 2 from wrapping round.
        ASSERT_GE(stops.size(), 2u) << "key " << key;
        EXPECT_EQ(stops[stops.size() - 2].Op, "stop") << "the music stops; key " << key;
        EXPECT_EQ(stops.back().Index, sndHeliLoop) << "HELILOOP stops; key " << key;
    }
}

TEST(OptionsKeys, VolumesMoveInStepsOf200WithinTheirLimits) {
    struct Case {
        bool music;  // else the effects
        int start;
        uint16_t key;
        int result;
    };
    // For both volumes the range runs from -4000 to 0. At an end the key that would lead out of it
    // changes nothing: Left at -4000 stays, while Right gives -3800.
    const Case cases[] = {
        {true, 0, platform::vkRight, 0},         {true, 0, platform::vkLeft, -200},
        {true, -4000, platform::vkLeft, -4000},  {true, -4000, platform::vkRight, -3800},
        {false, 0, platform::vkRight, 0},        {false, 0, platform::vkLeft, -200},
        {false, -4000, platform::vkLeft, -4000}, {false, -200, platform::vkRight, 0},
    };
    for (const Case& c : cases) {
        OptionsScreen o;
        const char* line = c.music ? "Music" : "Sounds";
        o.SelectLine(LineNamed(line));
        // The music's volume is kept in its wave, that of the effects in the one field
        // EffectsVolume, so each is set and read at its own place. The log is emptied afterwards,
        // so that the setup does not count as a step.
        if (c.music)
            o.form->DXWaveList1[sndMusic].SetVolume(c.start);
        else
            o.form->EffectsVolume = c.start;
        o.form.TakeSounds();
        o.form->OptionsKey(c.key);
        const int after = c.music ? o.MusicVolume() : o.form->EffectsVolume;
        EXPECT_EQ(after, c.result) << line << " from " << c.start << " key " << c.key;
        const std::vector<platform::SoundCall> volumes = VolumeCalls(o.form.TakeSounds());
        // A step that changes nothing must not set any volume either. Otherwise the music takes
        // one call and the effects one for each sound that is not music.
        const size_t calls = c.result == c.start ? 0 : (c.music ? 1 : Effects().size());
        EXPECT_EQ(volumes.size(), calls) << line << " from " << c.start << " key " << c.key;
    }
}

TEST(OptionsKeys, TwentyStepsDownReachTheLimitAndTheTwentyFirstDoesNothing) {
    OptionsScreen o;
    o.SelectLine(LineNamed("Music"));
    // 20 * 200 = 4000, so the last of these presses lands exactly on the lower limit.
    for (int i = 0; i < 20; ++i) o.form->OptionsKey(platform::vkLeft);
    EXPECT_EQ(o.MusicVolume(), -4000);
    o.form.TakeSounds();
    o.form->OptionsKey(platform::vkLeft);
    EXPECT_EQ(o.MusicVolume(), -4000);
    EXPECT_TRUE(VolumeCalls(o.form.TakeSounds()).empty());
}

// The lowest step of either slider is silence, for the music and for every other sound;
// the step above it plays at -38 dB, as before.
TEST(OptionsKeys, TheLowestStepIsSilenceAndTheOneAboveKeepsItsGain) {
    for (const char* line : {"Music", "Sounds"}) {
        OptionsScreen o;
        o.SelectLine(LineNamed(line));
        // Reads the volumes anew at each call, so the same lambda serves before and after the step
        // up. The comparison picks the music when the line is "Music" and all other sounds when it
        // is not.
        const auto gains = [&] {
            std::vector<double> all;
            for (int i = 0; i < SoundCount; ++i)
                if (Sounds[i].Music == (std::strcmp(line, "Music") == 0))
                    all.push_back(platform::VolumeGain(o.form->DXWaveList1[i].Volume()));
            return all;
        };
        for (int i = 0; i < 20; ++i) o.form->OptionsKey(platform::vkLeft);
        // Exactly 0, not merely quiet: by the decibel formula -4000, or -40 dB, would still give a
        // gain of 0.01.
        for (double gain : gains()) EXPECT_EQ(gain, 0.0) << line << " at the lowest step";
        o.form->OptionsKey(platform::vkRight);
        // -3800 stands for -38 dB, and 10 to the power of -38 / 20 is 0.0125893.
        for (double gain : gains()) EXPECT_NEAR(gain, 0.0125893, 1e-6) << line << " one step up";
    }
}

TEST(OptionsKeys, TheEffectsVolumeGoesToEverySoundButTheMusicOnlyOnceChanged) {
    OptionsScreen o;
    const std::vector<int> effects = Effects();
    ASSERT_FALSE(effects.empty());
    for (int i = 0; i < SoundCount; ++i)
        EXPECT_EQ(o.form->DXWaveList1[i].Volume(), 0) << Sounds[i].Name << " before any change";
    o.SelectLine(LineNamed("Sounds"));
    o.form->OptionsKey(platform::vkLeft);
    o.form->OptionsKey(platform::vkLeft);
    const std::vector<platform::SoundCall> volumes = VolumeCalls(o.form.TakeSounds());
    ASSERT_EQ(volumes.size(), 2 * effects.size()) << "each step sets every effect once";
    for (size_t step = 0; step < 2; ++step) {
        for (size_t i = 0; i < effects.size(); ++i) {
            // The log holds all calls of the first step and then all of the second. With 5
            // effects, call 2 of the second step would be entry 1 * 5 + 2 = 7.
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
    // The knob moves one pixel for 40 units of volume: 145 - 200 / 40 = 140, and 145 - 4000 / 40 =
    // 45 at the lower end.
    const Case cases[] = {{0, 145}, {-200, 140}, {-2000, 95}, {-4000, 45}};
    int sliders = 0;
    for (int moved = 1; moved <= LineCount(); ++moved) {
        if (OptionLines()[moved - 1].Control != OptionControl::Slider) continue;
        ++sliders;
        for (const Case& c : cases) {
            // One slider turned down by Left as the player does; the others stay at 0.
            OptionsScreen o;
            o.SelectLine(moved);
            // Turns the volume into a number of presses: -2000 needs 10, and 0 needs none.
            for (int step = 0; step < -c.volume / 200; ++step) o.form->OptionsKey(platform::vkLeft);
            o.form.Frame();
            const platform::Surface knob = Knob(*o.form);
            const int x = o.form->PanelX, y = o.form->PanelY;
            const platform::Surface& screen = o.form->DXDraw1.Presented();
            for (int k = 1; k <= LineCount(); ++k) {
                const OptionLine& line = OptionLines()[k - 1];
                if (line.Control != OptionControl::Slider) continue;
                const int top = y + line.Top;
                // The area is a single row high although the knob has 15, so it limits where the
                // knob's top left corner may lie, not the whole knob.
                const std::vector<Point> found = FindSprite(screen, knob, platform::Rect{x, top, x + 170, top + 1});
                const int offset = k == moved ? c.knobOffset : 145;
                // Compares the whole list, so a second knob left anywhere on that row fails just
                // as a misplaced one does.
                EXPECT_EQ(found, (std::vector<Point>{{x + offset, top}}))
                    << line.Name << " with " << OptionLines()[moved - 1].Name << " at " << c.volume << ": "
                    << Describe(found);
            }
        }
    }
    // Guards against a loop that skipped every line and so checked nothing.
    EXPECT_GE(sliders, 2) << "the music and the effects";
}

TEST(OptionsKeys, ThemesWrapAroundWithOneThreeAndNoThemes) {
    struct Case {
        int count;
        int start;
        uint16_t key;
        int result;
    };
    // With themes the index wraps: of three, Left from 0 gives 2 and Right from 2 gives 0. With
    // none there is nothing to wrap round, so the index just moves by one, even to -2 or 2, and
    // GetCurrent has to answer each of these with an empty name.
    const Case cases[] = {
        {1, 0, platform::vkLeft, 0},  {1, 0, platform::vkRight, 0},  {3, 0, platform::vkLeft, 2},
        {3, 2, platform::vkRight, 0}, {3, 1, platform::vkRight, 2},  {3, 1, platform::vkLeft, 0},
        {0, 0, platform::vkLeft, -1}, {0, -1, platform::vkLeft, -2}, {0, -1, platform::vkRight, 0},
        {0, 0, platform::vkRight, 1}, {0, 1, platform::vkRight, 2},
    };
    for (const Case& c : cases) {
        OptionsScreen o;
        o.SelectLine(LineNamed("Theme"));
        // Removes whatever themes the form came with, so that c.count alone decides how many there
        // are.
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

TEST(OptionsScreen, TheThemeNameIsBlueOnItsLineAndAbsentWithoutThemes) {
    OptionsScreen o;
    o.form->Themes->Clear();
    o.form.Frame();
    // The two frames differ only in the theme name, so their difference box is the extent of the
    // name. The first one is copied because the second frame presents a new picture.
    const platform::Surface without = CopyOf(o.form->DXDraw1.Presented());
    o.form->Themes->Add("Forest");
    o.form.Frame();
    const platform::Surface& with = o.form->DXDraw1.Presented();
    const Box box = Difference(without, with, platform::Rect{0, 0, 640, 430});
    const int x = o.form->PanelX, top = o.form->PanelY + TopOf("Theme");
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.Left, x + 45);
    EXPECT_LE(box.Left, x + 48);
    EXPECT_GE(box.Top, top);
    EXPECT_LE(box.Bottom, top + 18);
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
        const int x = o.form->PanelX, top = o.form->PanelY + TopOf("Display");
        // The label alone in bold blue at its place: its solid blue pixels are the same
        // whatever lies under them.
        platform::Surface alone(640, 480);
        platform::Canvas& canvas = alone.GetCanvas();
        canvas.Font.Name = SerifFont;
        canvas.Font.Bold = true;
        // Colours hold blue in the high byte, so 0xFF0000 is blue here. Blue is the same colour
        // converted to the raw form of a pixel.
        canvas.Font.Color = 0xFF0000;
        canvas.Brush.Clear = true;
        canvas.TextOut(x + 45, top, c.label);
        const platform::Surface& screen = o.form->DXDraw1.Presented();
        int blue = 0, differ = 0;
        // Left of the line's own name, which stands right of the controls.
        for (int py = top - 10; py < top + 30; ++py)
            for (int px = 0; px < x + 200; ++px) {
                const bool expected = alone.Pixel(px, py) == Blue;
                blue += expected;
                // Counts a pixel that is blue on only one of the two pictures, so both lost
                // strokes and extra ones show. The test on blue above makes sure that there was a
                // label to compare at all.
                differ += expected != (screen.Pixel(px, py) == Blue);
            }
        EXPECT_GT(blue, 20) << c.label;
        EXPECT_EQ(differ, 0) << c.label;
    }
}

TEST(OptionsScreen, SelectionFrameOutlinesTheSelectedLine) {
    for (int k = 1; k <= LineCount(); ++k) {
        OptionsScreen o;
        o.SelectLine(k);
        o.form.Frame();
        const platform::Surface& screen = o.form->DXDraw1.Presented();
        // The slider bar's 114 x 15 place on the line, 5 pixels more on every side.
        const int x = o.form->PanelX, top = o.form->PanelY + OptionLines()[k - 1].Top - 5, bottom = top + 24;
        const std::string name = OptionLines()[k - 1].Name;
        for (int px = x + 40; px <= x + 163; ++px) {
            EXPECT_EQ(screen.Pixel(px, top), Blue) << name << ": top edge x " << px;
            EXPECT_EQ(screen.Pixel(px, bottom), Blue) << name << ": bottom edge x " << px;
        }
        for (int py = top; py <= bottom; ++py) {
            EXPECT_EQ(screen.Pixel(x + 40, py), Blue) << name << ": left edge y " << py;
            EXPECT_EQ(screen.Pixel(x + 163, py), Blue) << name << ": right edge y " << py;
        }
        // The rectangle's right and bottom edges, x + 164 and top + 25, lie outside it. One pixel
        // beyond each of three sides is probed, so a frame drawn too large fails although the
        // loops above would pass.
        EXPECT_NE(screen.Pixel(x + 164, top + 15), Blue) << name << ": the right edge is excluded";
        EXPECT_NE(screen.Pixel(x + 100, bottom + 1), Blue) << name << ": the bottom edge is excluded";
        EXPECT_NE(screen.Pixel(x + 100, top - 1), Blue) << name;
    }
}

TEST(OptionsScreen, OnlyTheOptionsNameTheirLinesBesideTheControls) {
    struct Case {
        const char* screen;
        void (*enter)(HeadlessForm&);
        bool named;
    };
    // The lambdas capture nothing and so convert to plain function pointers. Pause is reached by
    // starting a game and pressing Escape; game over is set directly with its Counter at 0, so no
    // game has to be lost first.
    const Case cases[] = {
        {"options", [](HeadlessForm& f) { f->MenuIndex = 2, f->MenuKey(platform::vkReturn); }, true},
        {"pause", [](HeadlessForm& f) { f->MenuKey(platform::vkReturn), f->PlayKey(platform::vkEscape); }, false},
        {"about", [](HeadlessForm& f) { f->MenuIndex = 3, f->MenuKey(platform::vkReturn); }, false},
        {"game over", [](HeadlessForm& f) { f->State = gsGameOver, f->Counter = 0; }, false},
    };
    for (const Case& c : cases) {
        HeadlessForm form;
        c.enter(form);
        // The board is made flat after the screen was entered, so nothing done on the way in can
        // paint over it.
        form->BoardSurface->SetSize(640, 480);
        form->BoardSurface->Fill(0x4545);
        // A face without anything on it, so that whatever shows there is the screen's own.
        form->DXImageList1[imgInfo].Picture.Fill(0xFFFF);
        form.Frame();
        const platform::Surface expected = PanelOverFlatBoard(*form, 0x4545);
        // Right of the controls and of every dialog's centred lines, on each of the lines.
        const int x = form->PanelX, y = form->PanelY;
        for (const OptionLine& line : OptionLines()) {
            // 25 rows around each line, the same rows as its selection frame but well to the right
            // of it. The other screens are held against the options' lines too, and there the bare
            // panel must show.
            const platform::Rect beside{x + 236, y + line.Top - 5, x + 292, y + line.Top + 20};
            const int written = CountDifferent(expected, form->DXDraw1.Presented(), beside);
            if (c.named)
                EXPECT_GT(written, 20) << c.screen << ": no name beside " << line.Name;
            else
                EXPECT_EQ(written, 0) << c.screen << ": something beside " << line.Name;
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
    // With the first line at 20 this leaves the 15 rows from the panel's top down to the selection
    // frame, where only the panel itself is drawn.
    const platform::Rect above{x, y, x + w, y + OptionLines()[0].Top - 5};  // above the selection frame
    EXPECT_EQ(CountDifferent(expected, o.form->DXDraw1.Presented(), above), 0);
    platform::Surface flat(640, 480);
    flat.Fill(0x4545);
    // If the expected picture were no different from the bare board, the check above would pass
    // without any panel on the screen.
    EXPECT_GT(CountDifferent(expected, flat, above), 0) << "the panel shows";
}

TEST(OptionsDisplayMode, ToggleThereAndBackEndsOnTheMenuWithSettingsKept) {
    OptionsScreen o;
    o.SelectLine(LineNamed("Music"));
    o.form->OptionsKey(platform::vkLeft);  // music -200
    o.form->OptionsKey(platform::vkLeft);  // music -400
    o.SelectLine(LineNamed("Sounds"));
    o.form->OptionsKey(platform::vkLeft);  // effects -200
    o.form->Themes->Add("second");
    o.SelectLine(LineNamed("Theme"));
    // The index reached is stored rather than assumed, since the test only needs it to be the same
    // after each switch.
    o.form->OptionsKey(platform::vkRight);
    const int theme = o.form->Themes->CurrentIndex;
    o.SelectLine(LineNamed("Display"));

    struct Step {
        uint16_t key;
        bool windowed;
    };
    // Either key toggles the mode, so Left goes to full screen here and Right goes back to the
    // window.
    for (const Step& step : {Step{platform::vkLeft, false}, Step{platform::vkRight, true}}) {
        // A switch ends on the menu, so before the second one the options have to be entered again
        // and the display line selected. In the first pass the options are still open.
        if (o.form->State == gsMenu) {
            o.form->MenuIndex = 2;
            o.form->MenuKey(platform::vkReturn);
            o.SelectLine(LineNamed("Display"));
        }
        o.form->OptionsKey(step.key);
        EXPECT_EQ(o.form->Windowed, step.windowed) << "key " << step.key;
        EXPECT_EQ(o.form->DXDraw1.FullScreen, !step.windowed) << "key " << step.key;
        EXPECT_TRUE(o.form->DXDraw1.CanDraw()) << "key " << step.key;
        EXPECT_EQ(o.form->State, gsMenu) << "key " << step.key;
        EXPECT_EQ(o.form->MenuIndex, 1) << "key " << step.key;
        EXPECT_EQ(o.MusicVolume(), -400) << "key " << step.key;
        EXPECT_EQ(o.form->EffectsVolume, -200) << "key " << step.key;
        // The field EffectsVolume alone would not prove that the sounds were given their volume
        // again, so one of the waves is asked as well.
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
    o.SelectLine(LineNamed("Display"));
    // Makes just the next start of the display fail, so the toggle back further down can succeed.
    o.form->DXDraw1.Dummy()->FailNextInitialize = true;
    // Caught by hand rather than with EXPECT_THROW, because the text of the message is checked
    // too. FAIL leaves the test if nothing was thrown.
    try {
        o.form->OptionsKey(platform::vkRight);
        FAIL() << "the switch should fail";
    } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), "Display mode cannot be changed (640x480 16bit)");
    }
    EXPECT_FALSE(o.form->DXDraw1.CanDraw());
    EXPECT_FALSE(o.form->Timer1.Enabled());
    EXPECT_EQ(o.form->State, gsOptions);
    EXPECT_EQ(o.form->MenuIndex, LineNamed("Display"));
    // The flag already names the mode that could not be entered. The next toggle therefore leads
    // back to the window.
    EXPECT_FALSE(o.form->Windowed);
    const int32_t counter = o.form->Counter;
    // With the timer off no tick would come by itself, so one is called by hand. The unchanged
    // counter shows that the handler also refuses to draw.
    o.form->Timer1Timer();
    EXPECT_EQ(o.form->Counter, counter) << "no frame is drawn while the display is down";

    o.form->OptionsKey(platform::vkLeft);
    EXPECT_TRUE(o.form->DXDraw1.CanDraw());
    EXPECT_TRUE(o.form->Windowed);
    EXPECT_EQ(o.form->State, gsMenu);
}
