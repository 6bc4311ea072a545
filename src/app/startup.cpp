// Program start: the asset tree, the form, the window and the loop.
#include "app/Startup.h"

#include <filesystem>
#include <iostream>

#include "app/EventLoop.h"
#include "app/Form.h"
#include "app/InstallLayout.h"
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
    platform::SteadyClock clock;
    TForm1 form(clock, /*headless=*/false);
    try {
        form.DXDraw1.Open();
    } catch (const platform::Error& error) {
        std::cerr << "ardisle: " << error.what() << "\n";
        return 1;
    }
    const auto showError = [](const std::string& message) { platform::ShowErrorBox(ApplicationTitle, message); };
    try {
        EnterAssetTree();
        form.DXDraw1.IconFile = "graph/interface/Icon.bmp";
        form.FormCreate();
    } catch (const platform::Error& error) {
        // The game cannot run without its assets.
        showError(error.what());
        return 1;
    }
    try {
        RunHandler([&] { form.DXDraw1.Initialize(); }, showError);
        if (!form.DXDraw1.IsUp()) return 1;
        return EventLoop(form, clock, showError).Run();
    } catch (const platform::ProgramEnd&) {
        return 0;
    }
}
