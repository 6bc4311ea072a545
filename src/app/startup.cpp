// Program start: the asset tree, the form, the window and the loop.
#include "app/Startup.h"

#include <filesystem>
#include <string>

#include "app/EventLoop.h"
#include "app/FormHost.h"
#include "app/InstallLayout.h"
#include "assets/AssetTables.h"
#include "assets/DataFolder.h"
#include "platform/Error.h"
#include "platform/Files.h"

void EnterAssetTree() {
    std::error_code unknown;
    const DataFolderPlaces places{std::filesystem::current_path(unknown).string(), platform::ExecutableDir(),
                                  ARDISLE_RELATIVE_DATA_DIR, ARDISLE_INSTALLED_DATA_DIR};
    const DataFolderChoice choice =
        FindDataFolder(places, [](const std::string& folder) { return platform::DirectoryExists(folder + "/graph"); });
    if (choice.Folder.empty() || !platform::ChangeDirectory(choice.Folder))
        throw platform::Error(NoDataFolderText(choice.LookedIn));
}

int RunGame() {
    const auto showError = [](const std::string& message) { platform::ShowErrorBox(ApplicationTitle, message); };
    FormHost host(std::make_unique<platform::SteadyClock>(), platform::Devices::Real, showError);
    try {
        // A missing asset tree is told once the display is connected, in a box.
        if (!host.Start(StartStage::Created)) return 1;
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
