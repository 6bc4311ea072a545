// asset-maker OUTDIR: writes the game's whole asset tree (sounds, interface images, menu
// buttons, the theme list and every picture) into OUTDIR, the same bytes on every run.
#include <cstdio>
#include <exception>

#include "Parts.h"
#include "platform/Error.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: asset-maker OUTDIR\n");
        return 2;
    }
    std::string outDir = argv[1];
    try {
        maker::WriteSounds(outDir);
        maker::WriteInterfaceImages(outDir);
        maker::WriteMenuButtons(outDir);
        maker::WritePictures(outDir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "asset-maker: %s\n", error.what());
        return 1;
    }
    return 0;
}
