// Program start: the asset tree, the form, the window and the loop.
#include "app/Startup.h"

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/EventLoop.h"
#include "app/FormHost.h"
#include "app/InstallLayout.h"
#include "assets/AssetTables.h"
#include "assets/DataFolder.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Jpeg.h"

void EnterAssetTree() {
    std::error_code unknown;
    const DataFolderPlaces places{std::filesystem::current_path(unknown).string(), platform::ExecutableDir(),
                                  ARDISLE_RELATIVE_DATA_DIR, ARDISLE_INSTALLED_DATA_DIR};
    const DataFolderChoice choice =
        FindDataFolder(places, [](const std::string& folder) { return platform::DirectoryExists(folder + "/graph"); });
    if (choice.Folder.empty() || !platform::ChangeDirectory(choice.Folder))
        throw platform::Error(NoDataFolderText(choice.LookedIn));
}

std::vector<std::string> FormCreateFiles() {
    std::vector<std::string> files;
    for (int i = 0; i < SoundCount; ++i) files.push_back(SoundPath(i));
    for (int i = 0; i < GraphCount; ++i) files.push_back(GraphPath(i));
    for (int button = 1; button <= static_cast<int>(MenuButtonNames.size()); ++button) {
        files.push_back(MenuButtonPath(button, false));
        files.push_back(MenuButtonPath(button, true));
    }
    return files;
}

int RunGame() {
    const auto showError = [](const std::string& message) { platform::ShowErrorBox(ApplicationTitle, message); };
    FormHost host(std::make_unique<platform::SteadyClock>(), platform::Devices::Real, showError);
    try {
        // The asset tree is entered first, so that the title picture is decoded and the
        // assets' files are read while the display connects; a missing tree is told once the
        // display is connected, in a box.
        std::exception_ptr noAssetTree;
        try {
            EnterAssetTree();
            platform::DecodeJpegAhead(LogoPath);
            platform::ReadFilesAhead(FormCreateFiles());
        } catch (...) {
            noAssetTree = std::current_exception();
        }
        if (!host.Start(StartStage::Created)) return 1;
        if (!host.Handle([&] {
                if (noAssetTree) std::rethrow_exception(noAssetTree);
                host.Form().DXDraw1.IconFile = "graph/interface/Icon.bmp";
            }))
            return 1;
        const bool started = host.Start();
        platform::DropFilesReadAhead();
        if (!started) return 1;
        return EventLoop(host).Run();
    } catch (const platform::ProgramEnd&) {
        return 0;
    }
}
