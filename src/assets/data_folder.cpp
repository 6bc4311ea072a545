// The data folder's lookup order and the error that names the folders looked in.
#include <filesystem>

#include "DataFolder.h"

namespace {

// "/opt/ardisle/games/../share/games/ardisle" is shown and tried as
// "/opt/ardisle/share/games/ardisle".
std::string Tidy(const std::filesystem::path& path) {
    std::string text = path.lexically_normal().string();
    // Normalising keeps a trailing slash, and "/g/data/" would then not match "/g/data" in the
    // repeat test; the root "/" stays whole.
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

DataFolderChoice FindDataFolder(const DataFolderPlaces& places,
                                const std::function<bool(const std::string&)>& holdsTree) {
    std::vector<std::string> candidates;
    if (!places.WorkingDir.empty()) candidates.push_back(Tidy(places.WorkingDir));
    // Both folders hang on the executable's; with that unknown they are left out, since they would
    // otherwise be taken relative to the working directory.
    if (!places.ExecutableDir.empty()) {
        std::filesystem::path exeDir = places.ExecutableDir;
        candidates.push_back(Tidy(exeDir / "data"));
        if (!places.RelativeDataDir.empty()) candidates.push_back(Tidy(exeDir / places.RelativeDataDir));
    }
    if (!places.InstalledDataDir.empty()) candidates.push_back(Tidy(places.InstalledDataDir));

    DataFolderChoice choice;
    for (const std::string& folder : candidates) {
        bool repeat = false;
        // Paths are compared as tidied text. With the executable in /g and the game started in
        // /g/data, the first two candidates are equal and the folder is tried once.
        for (const std::string& seen : choice.LookedIn) repeat = repeat || seen == folder;
        if (repeat) continue;
        // Noted before the test, so the list also names the folder that is chosen.
        choice.LookedIn.push_back(folder);
        if (holdsTree(folder)) {
            choice.Folder = folder;
            break;
        }
    }
    return choice;
}

std::string NoDataFolderText(const std::vector<std::string>& lookedIn) {
    std::string text = "The game's data folder was not found; looked in";
    for (size_t i = 0; i < lookedIn.size(); ++i) text += (i == 0 ? " " : ", ") + lookedIn[i];
    return text;
}
