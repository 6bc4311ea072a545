// The form: its components, FormCreate, the display's bring-up and tear-down, program end.
#include "app/Form.h"

#include "assets/AssetTables.h"
#include "platform/system/Error.h"

// The handlers hold this form's address, so it must stay where it was built. Timer2 starts
// switched off, while Timer1 starts switched on.
TForm1::TForm1(const platform::Clock& clock, platform::Devices devices)
    : Timer1(clock), DXWaveList1(&DXSound1), DXSound1(devices), Timer2(clock), DXDraw1(devices) {
    Timer1.SetEnabled(true);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer2.SetEnabled(false);
    Timer2.SetInterval(10);
    Timer2.OnTimer = [this] { Timer2Timer(); };
    DXDraw1.OnInitialize = [this] { DXDraw1Initialize(); };
    DXDraw1.OnFinalize = [this] { DXDraw1Finalize(); };
    DXDraw1.Caption = ApplicationTitle;
}

// The handler is cleared first, so that taking the display down cannot call back into a form being
// destroyed.
TForm1::~TForm1() {
    DXDraw1.OnFinalize = nullptr;
    DXDraw1.Finalize();
    DXSound1.Finalize();
}

// Runs before the display comes up. An error from any load leaves it, and FormHost::Start then
// gives up.
void TForm1::FormCreate() {
    Cross = std::make_unique<TCross>(*this);
    Windowed = true;
    for (int i = 0; i < SoundCount; ++i) {
        platform::WaveItem& wave = DXWaveList1.Add();
        wave.LoadFromFile(SoundPath(i));
        wave.Restore();
    }
    // Looping is set once every sound has loaded.
    for (int i = 0; i < SoundCount; ++i) DXWaveList1[i].Looped = Sounds[i].Looped;
    for (int i = 0; i < GraphCount; ++i) {
        platform::ImageItem& image = DXImageList1.Add();
        image.LoadFromFile(GraphPath(i));
        image.Transparent = Graphs[i].Transparent;
    }
    // Buttons count from 1 and add two pictures each, normal then highlighted: button 3 adds the
    // fifth and sixth.
    for (int button = 1; button <= static_cast<int>(MenuButtonNames.size()); ++button) {
        platform::ImageItem& normal = DXImageList2.Add();
        platform::ImageItem& highlighted = DXImageList2.Add();
        normal.LoadFromFile(MenuButtonPath(button, false));
        highlighted.LoadFromFile(MenuButtonPath(button, true));
    }
    Explosions = std::make_unique<TKradd>(*this);
    Themes = std::make_unique<TStringList>();
    Themes->LoadFromFile(ThemeListPath);
    // Only a starting choice: FormHost::Start loads the kept settings after this, and they may
    // pick another theme.
    Themes->CurrentIndex = 0;
}

// The surfaces are made anew at each bring-up, before the menu is shown.
void TForm1::DXDraw1Initialize() {
    Timer1.SetEnabled(true);
    PictureSurface = std::make_unique<platform::Surface>();
    BoardSurface = std::make_unique<platform::Surface>();
    DXSound1.Reinitialize();
    DXWaveList1.RestoreAll();
    ShowMenu();
}

// With Timer1 off FormHost::CanFrame is false, so no frame is drawn while the surfaces are gone.
void TForm1::DXDraw1Finalize() {
    Timer1.SetEnabled(false);
    PictureSurface.reset();
    BoardSurface.reset();
}

// Nothing after a call to this runs: RunHandler lets the exception through and EventLoop::Run
// returns 0 for it.
void TForm1::Terminate() { throw platform::ProgramEnd{}; }
