// The game's entry point. The quit signals are the game's from its first line on.
#include "app/Startup.h"
#include "platform/system/Signals.h"

int main() {
    platform::InstallQuitSignals();
    return RunGame();
}
