// The window's icon from a BMP: a picture larger than an icon needs is shrunk (each icon
// pixel the average of the pixels it covers), because X carries the icon in one property
// request, and a picture of 2048 x 2048 or more is longer than the server takes.
#include <SDL.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "SdlWindow.h"
#include "platform/pictures/BmpSurface.h"

namespace platform {

namespace {

// Desktops show icons at 256 pixels at most; the property then holds 256 KB.
constexpr int MaxIconSide = 256;

SDL_Surface* Shrunk(SDL_Surface* picture) {
    SDL_Surface* from = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!from) return nullptr;
    const int w = from->w, h = from->h;
    const int side = std::max(w, h);
    const int toW = std::max(1, w * MaxIconSide / side), toH = std::max(1, h * MaxIconSide / side);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, toW, toH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (to) {
        std::vector<uint64_t> sum(static_cast<size_t>(toW) * 4);
        for (int ty = 0; ty < toH; ++ty) {
            const int top = ty * h / toH, bottom = std::max(top + 1, (ty + 1) * h / toH);
            std::fill(sum.begin(), sum.end(), 0);
            for (int y = top; y < bottom; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                                    static_cast<size_t>(y) * from->pitch);
                for (int x = 0; x < w; ++x) {
                    const uint32_t p = row[x];
                    uint64_t* s = &sum[static_cast<size_t>(x * toW / w) * 4];
                    s[0] += p >> 24;
                    s[1] += (p >> 16) & 0xFF;
                    s[2] += (p >> 8) & 0xFF;
                    s[3] += p & 0xFF;
                }
            }
            auto* out =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(ty) * to->pitch);
            for (int tx = 0; tx < toW; ++tx) {
                const int left = (tx * w + toW - 1) / toW, right = ((tx + 1) * w + toW - 1) / toW;
                const uint64_t n = static_cast<uint64_t>(std::max(1, right - left)) * (bottom - top);
                const uint64_t* s = &sum[static_cast<size_t>(tx) * 4];
                out[tx] = static_cast<uint32_t>(s[0] / n) << 24 | static_cast<uint32_t>(s[1] / n) << 16 |
                          static_cast<uint32_t>(s[2] / n) << 8 | static_cast<uint32_t>(s[3] / n);
            }
        }
    }
    SDL_FreeSurface(from);
    return to;
}

}  // namespace

void SetWindowIcon(SDL_Window* window, const std::string& iconFile) {
    if (iconFile.empty()) return;
    SDL_Surface* icon = nullptr;
    try {
        icon = LoadBmpSurface(iconFile);  // never waits on a FIFO, never takes more than a header fits
    } catch (const std::exception&) {
        return;  // the window goes without an icon
    }
    if (icon->w > MaxIconSide || icon->h > MaxIconSide) {
        SDL_Surface* small = Shrunk(icon);
        SDL_FreeSurface(icon);
        icon = small;
        if (!icon) return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace platform
