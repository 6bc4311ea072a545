// Text rendering for the canvas (internal to the platform): fonts found by name (the
// packaged Liberation faces, or through fontconfig), rendered by SDL_ttf at 96 dots per inch
// to a coverage mask.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace platform {

// The coverage of rendered text, 0 (none) to 255 (full), one byte a pixel, rows top down.
struct TextMask {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Coverage;
};

// Where fonts-liberation2 installs its faces.
inline constexpr const char* PackagedFontFolder = "/usr/share/fonts/truetype/liberation2";

// A face's file and its weight on fontconfig's scale (80 regular, 200 bold).
struct FontFile {
    std::string Path;
    int Weight = 80;
};
// The file of a family's regular or bold face: for the families the game names (Times New
// Roman, Courier New, Liberation Serif) the Liberation face in packagedFolder (none when
// empty) where it is there, otherwise fontconfig's match; an empty path where there is none.
// The game passes PackagedFontFolder, or none where FONTCONFIG_FILE names a configuration.
FontFile FindFontFile(const std::string& family, bool bold, const std::string& packagedFolder);

// Windows-1251 bytes as UTF-16.
std::u16string FromWindows1251(const std::string& text);
// UTF-8 bytes as UTF-16 of the basic plane, which the renderer takes: U+FFFD for a run of
// bytes that start no well-formed character, and for a character beyond the plane.
std::u16string FromUtf8(const std::string& text);

// The text's coverage (kept, and shared with later calls for the same text); null when no
// font could be found or the text is empty.
std::shared_ptr<const TextMask> RenderText(const CanvasFont& font, const std::u16string& text);
int MeasureText(const CanvasFont& font, const std::u16string& text);
// How many characters of text begin within the first width pixels (all when no font).
size_t CharactersWithin(const CanvasFont& font, const std::u16string& text, int width);

}  // namespace platform
