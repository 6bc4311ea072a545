// The options screen: music and effects volumes, the picture theme and the change
// between a window and full screen.
#include "app/Form.h"
#include "assets/AssetTables.h"
#include "platform/draw/Canvas.h"
#include "platform/window/Input.h"
#include "screens/Panel.h"

namespace {

constexpr uint32_t OptionsBlue = 0xFF0000;  // $BBGGRR
constexpr int VolumeStep = 200;
constexpr int QuietestVolume = -4000;
constexpr int LineLeft = 45;     // every line starts this far right of PanelX
constexpr int LabelRight = 291;  // the lines' names end here, right of the controls (x 40..163)

const platform::Rect SliderBar{0, 0, 114, 15};
const platform::Rect SliderKnob{114, 0, 129, 15};

// Between window and full screen: the display down and up again, which ends on the title
// menu. When the mode cannot be set the error leaves the key handler with the display down;
// Left or Right again toggles back.
void ToggleDisplayMode(TForm1& form) {
    form.Windowed = !form.Windowed;
    form.DXDraw1.Finalize();
    if (form.Windowed) {
        form.Width = 648;
        form.Height = 504;
    }
    form.DXDraw1.FullScreen = !form.Windowed;
    form.DXDraw1.Initialize();
}

}  // namespace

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

    const int volumes[2] = {DXWaveList1[sndMusic].Volume(), EffectsVolume};
    for (int line = 0; line < 2; ++line) {
        const int top = PanelY + 20 + 30 * line;
        // (-V) div 40: 5 pixels per step of 200, so -4000..0 spans the bar's 100 pixels.
        const int knobLeft = PanelX + LineLeft + 100 - (-volumes[line]) / 40;
        screen.CopyRect(PanelX + LineLeft, top, scrollBar.Picture, SliderBar, true);
        screen.CopyRect(knobLeft, top, scrollBar.Picture, SliderKnob, true);
    }

    platform::Canvas& canvas = screen.GetCanvas();
    canvas.Font.Name = SerifFont;
    canvas.Font.Bold = true;
    canvas.Font.Color = OptionsBlue;
    canvas.Brush.Clear = true;
    // The names of the four lines, right of their controls and clear of the frame.
    const char* const labels[] = {"Music", "Sounds", "Theme", "Display"};
    for (int line = 0; line < 4; ++line)
        canvas.TextOut(PanelX + LabelRight - canvas.TextWidth(labels[line]), PanelY + 20 + 30 * line, labels[line]);
    canvas.TextOut(PanelX + LineLeft, PanelY + 80, Themes->GetCurrent());
    // The label names the mode that this line switches to.
    canvas.TextOut(PanelX + LineLeft, PanelY + 110, Windowed ? "Full Screen" : "Window Box");
    canvas.Pen.Color = OptionsBlue;
    const int frameTop = PanelY + 15 + 30 * (MenuIndex - 1);
    canvas.Rectangle(PanelX + 40, frameTop, PanelX + 164, frameTop + 25);
    canvas.Release();
}

void TForm1::OptionsKey(uint16_t Key) {
    const bool lower = Key == platform::vkLeft;
    switch (Key) {
        case platform::vkReturn:
        case platform::vkEscape: ShowMenu(); return;
        case platform::vkUp: StepMenuCursor(*this, -1); return;
        case platform::vkDown: StepMenuCursor(*this, +1); return;
        case platform::vkLeft:
        case platform::vkRight: break;
        default: return;
    }

    switch (MenuIndex) {
        case 1: {
            platform::WaveItem& music = DXWaveList1[sndMusic];
            if (lower && music.Volume() > QuietestVolume) music.SetVolume(music.Volume() - VolumeStep);
            if (!lower && music.Volume() < 0) music.SetVolume(music.Volume() + VolumeStep);
            break;
        }
        case 2: {
            const int before = EffectsVolume;
            if (lower && EffectsVolume > QuietestVolume) EffectsVolume -= VolumeStep;
            if (!lower && EffectsVolume < 0) EffectsVolume += VolumeStep;
            // Until the first change here every sound plays at full volume.
            if (EffectsVolume != before) {
                for (int i = 0; i < SoundCount; ++i)
                    if (!Sounds[i].Music) DXWaveList1[i].SetVolume(EffectsVolume);
            }
            break;
        }
        case 3:
            // With an empty list Left counts down from 0 and Right up from -1, without end;
            // GetCurrent then gives the empty text.
            if (lower) {
                Themes->CurrentIndex = Themes->CurrentIndex != 0 ? Themes->CurrentIndex - 1 : Themes->Count() - 1;
            } else {
                Themes->CurrentIndex = Themes->CurrentIndex == Themes->Count() - 1 ? 0 : Themes->CurrentIndex + 1;
            }
            break;
        case 4: ToggleDisplayMode(*this); break;
        default: break;
    }
}
