// Paths of the asset files, built with "/" and relative to the working directory.
#include "assets/AssetTables.h"
#include "assets/TextHelpers.h"

// A row is looked up with at(), so an index outside the table throws std::out_of_range.
std::string SoundPath(int index) { return std::string("Sound/") + SoundNames.at(index) + ".wav"; }

std::string GraphPath(int index) { return std::string("graph/interface/") + Graphs.at(index).Name + ".bmp"; }

std::string MenuButtonPath(int button, bool highlighted) {
    // Buttons count from 1, names from 0: button 2 highlighted gives "Option1.bmp".
    return std::string("graph/interface/Menu/") + MenuButtonNames.at(button - 1) + (highlighted ? "1.bmp" : ".bmp");
}

std::string LevelPicturePath(const std::string& theme, int level) {
    return "graph/background/" + theme + "/Level" + DecimalText(level) + ".jpg";
}

bool IsThemeFolderName(const std::string& theme) {
    if (theme == "." || theme == "..") return false;
    // The length 3 brings the NUL into the set, which would otherwise end before it.
    return theme.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}
