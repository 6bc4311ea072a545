// The asset files, one row each: their names, in the order that gives their indices, with
// what the game needs to know of each; and their paths. The game, the asset maker and the
// tests all read these rows.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// --- sounds: one item of DXWaveList1 each ---

enum SoundIndex : int {
    sndSelect = 0,
    sndLevel = 1,
    sndPut = 2,
    sndBreak = 3,
    sndGameOver = 4,
    sndMusic = 5,
    sndHeavyBell = 6,
    sndSiren = 7,
    sndHeliLoop = 8,
    SoundCount
};

struct TSound {
    const char* Name;  // Sound/<Name>.wav
    bool Looped;
    bool Music;  // its volume is the music volume; every other sound follows the effects volume
};

inline constexpr auto Sounds = std::to_array<TSound>({
    {"Select", false, false},    // sndSelect
    {"Level", false, false},     // sndLevel
    {"Put", false, false},       // sndPut
    {"Break", false, false},     // sndBreak
    {"GameOver", false, false},  // sndGameOver
    {"Sound", true, true},       // sndMusic
    {"HVYBELL", false, false},   // sndHeavyBell
    {"SIREN", false, false},     // sndSiren
    {"HELILOOP", true, false},   // sndHeliLoop
});
static_assert(Sounds.size() == SoundCount, "one row per sound index");

// The names alone, in index order.
inline constexpr auto SoundNames = [] {
    std::array<const char*, SoundCount> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = Sounds[i].Name;
    return names;
}();

// --- interface images: one item of DXImageList1 each ---

enum GraphIndex : int { imgPanel = 0, imgBall = 1, imgInfo = 2, imgScrollBar = 3, imgKradd = 4, GraphCount };

struct TGraph {
    const char* Name;  // graph/interface/<Name>.bmp
    bool Transparent;  // drawn with black as the colour key
};

inline constexpr auto Graphs = std::to_array<TGraph>({
    {"Panel", false},     // imgPanel
    {"Ball", true},       // imgBall
    {"Info", false},      // imgInfo
    {"ScrollBar", true},  // imgScrollBar
    {"Kradd", true},      // imgKradd
});
static_assert(Graphs.size() == GraphCount, "one row per image index");

// The "Kradd" strip: KraddFrames square frames of KraddFrameSize pixels side by side.
inline constexpr int KraddFrameSize = 64;
inline constexpr int KraddFrames = 25;

// --- menu buttons: two items of DXImageList2 each, normal and highlighted ---

inline constexpr std::array<const char*, 4> MenuButtonNames = {"Start", "Option", "About", "Exit"};

// --- paths, relative to the asset tree ---

std::string SoundPath(int index);
std::string GraphPath(int index);
std::string MenuButtonPath(int button, bool highlighted);  // button 1..4
inline const std::string ThemeListPath = "graph/background/Theme.lst";
inline const std::string LogoPath = "graph/background/Logo.jpg";
std::string LevelPicturePath(const std::string& theme, int level);
// A theme name that names a folder right inside graph/background: no path separator, no
// NUL, not "." or "..". Any other name stands for a folder that holds no pictures.
bool IsThemeFolderName(const std::string& theme);
