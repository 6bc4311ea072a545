// Program start: the asset tree, the form, the window and the loop.
#include "app/Startup.h"

#include "app/EventLoop.h"
#include "app/FormHost.h"
#include "platform/Error.h"
#include "platform/Files.h"

void EnterAssetTree() {
    if (platform::DirectoryExists("graph")) return;
    const std::string dir = platform::ExecutableDir();
    if (!dir.empty()) platform::ChangeDirectory(dir + "data");
}

int RunGame() {
    EnterAssetTree();
    const auto showError = [](const std::string& message) { platform::ShowErrorBox(ApplicationTitle, message); };
    FormHost host(std::make_unique<platform::SteadyClock>(), /*headless=*/false, showError);
    try {
        if (!host.Start()) return 1;
        return EventLoop(host).Run();
    } catch (const platform::ProgramEnd&) {
        return 0;
    }
}
