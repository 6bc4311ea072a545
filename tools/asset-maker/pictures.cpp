// Writes graph/background: the theme list, the title picture and every theme's level
// pictures.
#include "Parts.h"

namespace assets {

const Theme Themes[] = {{"Nebula", PaintNebula}, {"Seas", PaintSeas}, {"Mosaic", PaintMosaic}};

void WritePictures(const std::string& outDir) {
    std::string folder = outDir + "/graph/background";
    MakeFolder(folder);
    // The game reads the list line by line with CR LF line ends.
    std::string list;
    for (const Theme& theme : Themes) list += std::string(theme.Name) + "\r\n";
    WriteBytes(folder + "/Theme.lst", list);
    WriteJpeg(folder + "/Logo.jpg", MakeLogo(), 90);
    for (const Theme& theme : Themes) {
        std::string themeFolder = folder + "/" + theme.Name;
        MakeFolder(themeFolder);
        for (int n = 1; n <= LevelPictures; ++n)
            WriteJpeg(themeFolder + "/Level" + std::to_string(n) + ".jpg", theme.Paint(n), 85);
    }
}

}  // namespace assets
