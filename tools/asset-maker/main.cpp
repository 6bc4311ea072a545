// asset-maker OUTDIR: writes the game's whole asset tree (sounds, interface images, menu
// buttons, the theme list and every picture) into OUTDIR, the same bytes on every run.
// asset-maker --icons OUTDIR: writes the desktop's icons into OUTDIR/hicolor.
#include <cstdio>
#include <exception>
#include <string_view>

#include "Icon.h"
#include "Parts.h"
#include "platform/system/Error.h"

int main(int argc, char** argv) {
    bool icons = argc == 3 && std::string_view(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: asset-maker OUTDIR | asset-maker --icons OUTDIR\n");
        return 2;
    }
    std::string outDir = argv[argc - 1];
    try {
        if (icons) {
            maker::WriteIcons(outDir);
            return 0;
        }
        maker::WriteSounds(outDir);
        maker::WriteInterfaceImages(outDir);
        maker::WriteMenuButtons(outDir);
        maker::WritePictures(outDir);
        maker::WriteWindowIcon(outDir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset-maker: %s\n", error.what());
        return 1;
    }
    return 0;
}
