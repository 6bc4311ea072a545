// A surface drawn as text for the tests: one character a pixel, a line a row, each pixel's
// character chosen by the test's own alphabet.
#pragma once

#include <cstdint>
#include <string>

#include "platform/draw/Surface.h"

template <class Alphabet>
std::string SurfaceText(const platform::Surface& surface, Alphabet symbolOf) {
    std::string text;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) text += symbolOf(static_cast<uint16_t>(surface.Pixel(x, y)));
        text += '\n';
    }
    return text;
}
