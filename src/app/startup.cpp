// Program start: the asset tree, the form, the window and the loop.
#include "app/Startup.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/EventLoop.h"
#include "app/FormHost.h"
#include "app/InstallLayout.h"
#include "app/ScoreTable.h"
#include "app/Settings.h"
#include "assets/AssetTables.h"
#include "assets/DataFolder.h"
#include "platform/sound/Sound.h"
#include "platform/system/Account.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/system/Signals.h"
#include "platform/window/ErrorBox.h"

void EnterAssetTree() {
    std::error_code unknown;
    const DataFolderPlaces places{std::filesystem::current_path(unknown).string(), platform::ExecutableDir(),
                                  ARDISLE_RELATIVE_DATA_DIR, ARDISLE_INSTALLED_DATA_DIR};
    const DataFolderChoice choice =
        FindDataFolder(places, [](const std::string& folder) { return platform::DirectoryExists(folder + "/graph"); });
    if (choice.Folder.empty() || !platform::ChangeDirectory(choice.Folder))
        throw platform::Error(NoDataFolderText(choice.LookedIn));
}

namespace {

// The box's process is forked while no other thread runs: the sound device (with the threads
// that play it) is closed while the box shows, waiting a second at most for its closing, and
// what looped plays on after it, once the device has opened again.
void ShowErrorBoxAlone(TForm1* form, const std::string& message) {
    if (!form) {
        platform::ShowErrorBox(ApplicationTitle, message);
        return;
    }
    std::vector<int> looping;
    for (int i = 0; i < form->DXWaveList1.Count(); ++i)
        if (form->DXWaveList1[i].Looped && form->DXWaveList1[i].IsPlaying()) looping.push_back(i);
    form->DXSound1.Finalize();
    platform::ShowErrorBox(ApplicationTitle, message);
    if (platform::QuitSignalled()) return;
    form->DXSound1.Initialize();
    for (int i : looping) form->DXWaveList1[i].Play();
}

}  // namespace

int RunGame(std::optional<bool> fullScreen) {
    TForm1* form = nullptr;
    const auto showError = [&form](const std::string& message) { ShowErrorBoxAlone(form, message); };
    FormHost host(std::make_unique<platform::SteadyClock>(), platform::Devices::Real, showError);
    host.KeepSettings(SettingsFile(true), std::cerr, fullScreen);
    if (const std::string scores = ScoreTableFile(true); !scores.empty())
        host.KeepBestGames(scores, std::cerr, platform::AccountName());
    try {
        {
            const platform::SdlTakesQuitSignals sdlTakesThem;
            if (!host.Start(StartStage::Created)) return 1;
        }
        // A quit signal that came before SDL took them over ends the game now.
        if (platform::QuitSignalled()) return 0;
        form = &host.Form();
        // A missing asset tree is told once the display is connected, in a box.
        if (!host.Handle([&] {
                EnterAssetTree();
                host.Form().DXDraw1.IconFile = "graph/interface/Icon.bmp";
            }))
            return 1;
        if (!host.Start()) return 1;
        return EventLoop(host).Run();
    } catch (const platform::ProgramEnd&) {
        return 0;
    }
}
