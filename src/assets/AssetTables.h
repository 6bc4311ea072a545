// The names of the asset files, in the order that gives their indices, and their paths.
#pragma once

#include <array>
#include <string>

struct TGraph {
    const char* Name;
    bool Transparent;
};

inline constexpr std::array<const char*, 9> SoundNames = {
    "Select", "Level", "Put", "Break", "GameOver", "Sound", "HVYBELL", "SIREN", "HELILOOP"};

inline constexpr std::array<TGraph, 5> Graphs = {{
    {"Panel", false}, {"Ball", true}, {"Info", false}, {"ScrollBar", true}, {"Kradd", true}}};

inline constexpr std::array<const char*, 4> MenuButtonNames = {"Start", "Option", "About", "Exit"};

// Sound indices.
enum SoundIndex : int {
    sndSelect = 0, sndLevel = 1, sndPut = 2, sndBreak = 3, sndGameOver = 4,
    sndMusic = 5, sndHeavyBell = 6, sndSiren = 7, sndHeliLoop = 8,
};

// Interface image indices.
enum GraphIndex : int { imgPanel = 0, imgBall = 1, imgInfo = 2, imgScrollBar = 3, imgKradd = 4 };

// Asset paths, relative to the working directory.
std::string SoundPath(int index);
std::string GraphPath(int index);
std::string MenuButtonPath(int button, bool highlighted);  // button 1..4
inline const std::string ThemeListPath = "graph/background/Theme.lst";
inline const std::string LogoPath = "graph/background/Logo.jpg";
std::string LevelPicturePath(const std::string& theme, int level);
// A theme name that names a folder right inside graph/background: no path separator, no
// NUL, not "." or "..". Any other name stands for a folder that holds no pictures.
bool IsThemeFolderName(const std::string& theme);
