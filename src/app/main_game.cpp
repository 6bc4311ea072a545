// The game's entry point. The quit signals are the game's from its first line on; the
// command line is answered before anything of the display or the sound is touched.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/system/Signals.h"

int main(int argc, char** argv) {
    platform::InstallQuitSignals();
    const CommandLine line = ReadCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (const std::optional<int> status = AnswerCommandLine(line, std::cout, std::cerr)) return *status;
    return RunGame(line.FullScreen);
}
