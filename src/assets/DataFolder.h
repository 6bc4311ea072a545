// Where the asset tree is: the folders the game looks in, in their order, and the first
// that holds the tree. Pure, so that the order can be tested without a file system.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DataFolderPlaces {
    std::string WorkingDir;     // absolute
    std::string ExecutableDir;  // the executable's folder; empty when unknown
    // The installed data folder relative to the executable's folder ("../share/games/ardisle"),
    // so that a moved install prefix still finds its data; empty for none.
    std::string RelativeDataDir;
    std::string InstalledDataDir;  // the install path compiled in; empty for none
};

struct DataFolderChoice {
    std::string Folder;                 // the folder that holds the tree; empty when none does
    std::vector<std::string> LookedIn;  // every folder tried, in order, without repeats
};

// The working directory when it holds the tree (as when the game is started in it), else
// the "data" folder beside the executable (the build tree), else the relative data folder,
// else the compiled-in one. holdsTree tells whether a folder holds the asset tree.
DataFolderChoice FindDataFolder(const DataFolderPlaces& places,
                                const std::function<bool(const std::string&)>& holdsTree);

// The error text when no folder holds the tree, naming the folders looked in.
std::string NoDataFolderText(const std::vector<std::string>& lookedIn);
