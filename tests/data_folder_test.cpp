// The data folder's lookup order: the working directory, the "data" folder beside the
// executable, the installed folder relative to the executable, the compiled-in path.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/DataFolder.h"

namespace {

// A game installed under /opt/ardisle with the prefix /usr compiled in, started from /home/p.
const DataFolderPlaces Places{"/home/p", "/opt/ardisle/games/", "../share/games/ardisle", "/usr/share/games/ardisle"};
// The folders that Places stands for, in lookup order. The second adds "data" to the executable's
// folder; the third resolves the relative path against it, so the ".." takes away "games".
const std::vector<std::string> AllFour = {"/home/p", "/opt/ardisle/games/data", "/opt/ardisle/share/games/ardisle",
                                          "/usr/share/games/ardisle"};

// Several entries have more than one folder holding a tree, which shows that the order decides.
// The search stops at the first match, so the folders tried are a prefix of AllFour.
TEST(DataFolder, TheFirstFolderHoldingTheTreeInTheLookupOrderIsTaken) {
    struct Case {
        const char* name;
        std::set<std::string> holding;  // the folders that hold an asset tree
        const char* found;
        size_t lookedIn;  // how many of AllFour were tried
    };
    const Case cases[] = {
        {"started in the tree", {"/home/p", "/opt/ardisle/games/data", "/usr/share/games/ardisle"}, "/home/p", 1},
        {"build tree", {"/opt/ardisle/games/data", "/opt/ardisle/share/games/ardisle"}, "/opt/ardisle/games/data", 2},
        {"installed or moved prefix",
         {"/opt/ardisle/share/games/ardisle", "/usr/share/games/ardisle"},
         "/opt/ardisle/share/games/ardisle",
         3},
        {"compiled-in path", {"/usr/share/games/ardisle"}, "/usr/share/games/ardisle", 4},
        {"none", {}, "", 4},
    };
    for (const Case& c : cases) {
        DataFolderChoice choice =
            FindDataFolder(Places, [&](const std::string& folder) { return c.holding.count(folder) > 0; });
        EXPECT_EQ(choice.Folder, c.found) << c.name;
        // lookedIn must not exceed 4, or the range would run past the end of AllFour.
        EXPECT_EQ(choice.LookedIn, std::vector<std::string>(AllFour.begin(), AllFour.begin() + c.lookedIn)) << c.name;
    }
}

// The message joins the tried folders with commas in the order of the lookup.
TEST(DataFolder, NoneHoldingTheTreeNamesEveryFolderLookedIn) {
    DataFolderChoice choice = FindDataFolder(Places, [](const std::string&) { return false; });
    EXPECT_EQ(NoDataFolderText(choice.LookedIn),
              "The game's data folder was not found; looked in /home/p, /opt/ardisle/games/data, "
              "/opt/ardisle/share/games/ardisle, /usr/share/games/ardisle");
}

// Two of the places depend on the executable's folder, so not knowing it removes both. Repeats are
// found after the paths are resolved: "/usr/games/" with "../share/games/ardisle" gives the
// compiled-in path, and "/b/data/" loses its slash and equals the "data" folder beside the
// executable. Each is then listed once, at its earlier position.
TEST(DataFolder, UnknownPlacesAndRepeatsAreLeftOut) {
    struct Case {
        const char* name;
        DataFolderPlaces places;
        std::vector<std::string> lookedIn;
    };
    const Case cases[] = {
        {"executable's folder unknown",
         {"/home/p", "", "../share/games/ardisle", "/usr/share/games/ardisle"},
         {"/home/p", "/usr/share/games/ardisle"}},
        {"nothing compiled in", {"/home/p", "/opt/a/games/", "", ""}, {"/home/p", "/opt/a/games/data"}},
        {"installed where it was configured for",
         {"/", "/usr/games/", "../share/games/ardisle", "/usr/share/games/ardisle"},
         {"/", "/usr/games/data", "/usr/share/games/ardisle"}},
        {"started in the build tree's data",
         {"/b/data/", "/b/", "../share/games/ardisle", "/usr/share/games/ardisle"},
         {"/b/data", "/share/games/ardisle", "/usr/share/games/ardisle"}},
    };
    for (const Case& c : cases) {
        // Refusing every folder makes the search go through the whole list, so LookedIn shows all
        // candidates.
        DataFolderChoice choice = FindDataFolder(c.places, [](const std::string&) { return false; });
        EXPECT_EQ(choice.LookedIn, c.lookedIn) << c.name;
    }
}

}  // namespace
