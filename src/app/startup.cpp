// Program start: the asset tree, the form, the window and the loop.
#include "app/Startup.h"

#include <exception>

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
    const auto showError = [](const std::string& message) { platform::ShowErrorBox(ApplicationTitle, message); };
    // Anything that leaves the start-up (a missing asset, memory that ran out) ends the game:
    // it cannot run without its assets.
    const auto fail = [&](const std::exception& error) {
        platform::LogError(error);
        showError(platform::ErrorText(error));
        return 1;
    };
    try {
        TForm1 form(clock, /*headless=*/false);
        try {
            form.DXDraw1.Open();
        } catch (const platform::Error& error) {
            platform::LogError(error);  // no display to show a box on
            return 1;
        }
        try {
            form.FormCreate();
            RunHandler([&] { form.DXDraw1.Initialize(); }, showError);
            if (!form.DXDraw1.IsUp()) return 1;
            return EventLoop(form, clock, showError).Run();
        } catch (const platform::ProgramEnd&) {
            return 0;
        } catch (const std::exception& error) {
            return fail(error);  // the box is shown while the form's window system is up
        }
    } catch (const std::exception& error) {
        return fail(error);
    }
}
