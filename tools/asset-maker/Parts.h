// The asset maker's parts: each writes its share of the asset tree under the output folder.
#pragma once

#include <string>
#include <vector>

#include "FileWriters.h"
#include "Image.h"

namespace maker {

// Sound/*.wav: one file per row of the sound table, from the makers' rows (SoundMakers.h).
void WriteSounds(const std::string& outDir);

// graph/interface/*.bmp and graph/interface/Menu/*.bmp.
void WriteInterfaceImages(const std::string& outDir);
Image MakeKradd();
void WriteMenuButtons(const std::string& outDir);

// graph/background: Theme.lst, Logo.jpg and each theme's Level1.jpg .. Level22.jpg.
void WritePictures(const std::string& outDir);
Image MakeLogo();

// A theme: its folder name and its picture painter for n = 1..22.
struct Theme {
    const char* Name;
    Image (*Paint)(int n);
};
Image PaintNebula(int n);
Image PaintSeas(int n);
Image PaintMosaic(int n);

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;
constexpr int LevelPictures = 22;

}  // namespace maker
