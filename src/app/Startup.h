// Program start and end of the game and of the script runner.
#pragma once

#include <optional>
#include <string>

// Makes the asset tree the working directory: the current one when it holds a "graph"
// folder, else the first of the "data" folder beside the executable, the installed data
// folder relative to the executable and the compiled-in one that does. Error when none does.
void EnterAssetTree();

// The game: the form, its assets, the window and the event loop. fullScreen: this run's
// display mode, over the kept one (unset: the kept one). Returns the exit status.
int RunGame(std::optional<bool> fullScreen = std::nullopt);
