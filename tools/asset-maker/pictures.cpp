// Writes graph/background: the theme list, the title picture and every theme's level
// pictures.
#include "Parts.h"
#include "assets/AssetTables.h"

namespace maker {

const Theme Themes[] = {{"Nebula", PaintNebula}, {"Seas", PaintSeas}, {"Mosaic", PaintMosaic}};

void WritePictures(const std::string& outDir) {
    // The game reads the list line by line with CR LF line ends.
    std::string list;
    for (const Theme& theme : Themes) list += std::string(theme.Name) + "\r\n";
    WriteBytes(TreeFile(outDir, ThemeListPath), list);
    WriteJpeg(TreeFile(outDir, LogoPath), MakeLogo(), 90);
    for (const Theme& theme : Themes) {
        for (int n = 1; n <= LevelPictures; ++n)
            WriteJpeg(TreeFile(outDir, LevelPicturePath(theme.Name, n)), theme.Paint(n), 85);
    }
}

}  // namespace maker
