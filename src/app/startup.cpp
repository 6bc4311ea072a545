// Program start: the asset tree, the form, the window and the loop.
#include "app/Startup.h"

#include <iostream>

#include "app/EventLoop.h"
#include "app/Form.h"
#include "platform/Error.h"
#include "platform/Files.h"

void EnterAssetTree() {
    if (platform::DirectoryExists("graph")) return;
    const std::string dir = platform::ExecutableDir();
    if (!dir.empty()) platform::ChangeDirectory(dir + "data");
}

int RunGame() {
    EnterAssetTree();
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
