// The options screen: music and effects volumes, the picture theme and the change
// between a window and full screen, each a row of OptionTable with its handler.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "platform/draw/Canvas.h"
#include "platform/window/Input.h"
#include "screens/OptionLines.h"
#include "screens/Panel.h"

namespace {

constexpr uint32_t OptionsBlue = 0xFF0000;  // $BBGGRR
constexpr int LineLeft = 45;                // every line starts this far right of PanelX
constexpr int LabelRight = 291;             // the lines' names end here, right of the controls (x 40..163)
constexpr int FrameMargin = 5;

const platform::Rect SliderBar{0, 0, 114, 15};
const platform::Rect SliderKnob{114, 0, 129, 15};

// One step of 200 within -4000..0.
void ChangeVolume(int& volume, bool lower) {
    if (lower && volume > QuietestVolume) volume -= VolumeStep;
    if (!lower && volume < 0) volume += VolumeStep;
}

// The music is sound 5's own volume; every other sound follows EffectsVolume.
void ChangeMusic(TForm1& form, bool lower) {
    platform::WaveItem& music = form.DXWaveList1[sndMusic];
    int volume = music.Volume();
    ChangeVolume(volume, lower);
    if (volume != music.Volume()) music.SetVolume(volume);
}

// Until the first change here every sound plays at full volume.
void ChangeEffects(TForm1& form, bool lower) {
    int volume = form.EffectsVolume;
    ChangeVolume(volume, lower);
    if (volume != form.EffectsVolume) SetEffectsVolume(form, volume);
}

// With an empty list Left counts down from 0 and Right up from -1, without end; GetCurrent
// then gives the empty text.
void ChangeTheme(TForm1& form, bool lower) {
    TStringList& themes = *form.Themes;
    if (lower) {
        themes.CurrentIndex = themes.CurrentIndex != 0 ? themes.CurrentIndex - 1 : themes.Count() - 1;
    } else {
        themes.CurrentIndex = themes.CurrentIndex == themes.Count() - 1 ? 0 : themes.CurrentIndex + 1;
    }
}

// Between window and full screen, whichever way: the display down and up again, which ends
// on the title menu. When the mode cannot be set the error leaves the key handler with the
// display down; Left or Right again toggles back.
void ToggleDisplayMode(TForm1& form, bool /*lower*/) {
    form.Windowed = !form.Windowed;
    form.DXDraw1.Finalize();
    if (form.Windowed) {
        form.Width = 648;
        form.Height = 504;
    }
    form.DXDraw1.FullScreen = !form.Windowed;
    form.DXDraw1.Initialize();
    if (form.OnOptionsLeft) form.OnOptionsLeft();
}

const OptionLine OptionTable[] = {
    {.Name = "Music",
     .Top = 20,
     .Control = OptionControl::Slider,
     .Volume = [](const TForm1& form) { return form.DXWaveList1[sndMusic].Volume(); },
     .Change = ChangeMusic},
    {.Name = "Sounds",
     .Top = 50,
     .Control = OptionControl::Slider,
     .Volume = [](const TForm1& form) { return int(form.EffectsVolume); },
     .Change = ChangeEffects},
    {.Name = "Theme",
     .Top = 80,
     .Control = OptionControl::Text,
     .Text = [](const TForm1& form) { return form.Themes->GetCurrent(); },
     .Change = ChangeTheme},
    // The label names the mode that this line switches to.
    {.Name = "Display",
     .Top = 110,
     .Control = OptionControl::Text,
     .Text = [](const TForm1& form) { return std::string(form.Windowed ? "Full Screen" : "Window Box"); },
     .Change = ToggleDisplayMode},
};

// The selected line, or none when MenuIndex lies outside the table.
const OptionLine* SelectedLine(const TForm1& form) {
    const std::span<const OptionLine> lines = OptionLines();
    const size_t index = form.MenuIndex;
    return index >= 1 && index <= lines.size() ? &lines[index - 1] : nullptr;
}

}  // namespace

void SetEffectsVolume(TForm1& form, int volume) {
    form.EffectsVolume = volume;
    for (int i = 0; i < form.DXWaveList1.Count() && i < SoundCount; ++i)
        if (!Sounds[i].Music) form.DXWaveList1[i].SetVolume(volume);
}

std::span<const OptionLine> OptionLines() { return OptionTable; }

void TForm1::ShowOptions() {
    State = gsOptions;
    MenuIndex = 1;
    // Both loop, so the two volumes can be heard while they change.
    DXWaveList1[sndMusic].Play();
    DXWaveList1[sndHeliLoop].Play();
}

void TForm1::DrawOptions() {
    platform::Surface& screen = DXDraw1.Screen();
    const platform::ImageItem& scrollBar = DXImageList1[imgScrollBar];
    CopyBoardToScreen(*this);
    BlendInfoPanel(*this);

    for (const OptionLine& line : OptionLines()) {
        if (line.Control != OptionControl::Slider) continue;
        const int top = PanelY + line.Top;
        // (-V) div 40: 5 pixels per step of 200, so -4000..0 spans the bar's 100 pixels.
        const int knobLeft = PanelX + LineLeft + 100 - (-line.Volume(*this)) / 40;
        screen.CopyRect(PanelX + LineLeft, top, scrollBar.Picture, SliderBar, true);
        screen.CopyRect(knobLeft, top, scrollBar.Picture, SliderKnob, true);
    }

    platform::Canvas& canvas = screen.GetCanvas();
    canvas.Font.Name = SerifFont;
    canvas.Font.Bold = true;
    canvas.Font.Color = OptionsBlue;
    canvas.Brush.Clear = true;
    // The lines' names right of their controls and clear of the frame, then the texts.
    for (const OptionLine& line : OptionLines())
        canvas.TextOut(PanelX + LabelRight - canvas.TextWidth(line.Name), PanelY + line.Top, line.Name);
    for (const OptionLine& line : OptionLines())
        if (line.Control == OptionControl::Text) canvas.TextOut(PanelX + LineLeft, PanelY + line.Top, line.Text(*this));
    canvas.Pen.Color = OptionsBlue;
    if (const OptionLine* selected = SelectedLine(*this)) {
        // The slider bar's rectangle on that line grown by FrameMargin on every side.
        const int frameTop = PanelY + selected->Top - FrameMargin;
        canvas.Rectangle(PanelX + LineLeft - FrameMargin, frameTop, PanelX + LineLeft + SliderBar.Right + FrameMargin,
                         frameTop + SliderBar.Bottom + 2 * FrameMargin);
    }
    canvas.Release();
}

void TForm1::OptionsKey(uint16_t Key) {
    const int lines = static_cast<int>(OptionLines().size());
    switch (Key) {
        case platform::vkReturn:
        case platform::vkEscape:
            ShowMenu();
            if (OnOptionsLeft) OnOptionsLeft();
            return;
        case platform::vkUp: StepMenuCursor(*this, -1, lines); return;
        case platform::vkDown: StepMenuCursor(*this, +1, lines); return;
        case platform::vkLeft:
        case platform::vkRight: break;
        default: return;
    }
    if (const OptionLine* selected = SelectedLine(*this)) selected->Change(*this, Key == platform::vkLeft);
}
