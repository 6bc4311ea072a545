// Row helpers that measured their keep: eight RGB565 pixels in the compiler's vector type
// (the presenter's conversion), rows asked for ahead of use (the draw list), the keyed copy.
#pragma once

#include <cstdint>
#include <cstring>

namespace platform {

typedef uint16_t Pixels8 __attribute__((vector_size(16)));

inline Pixels8 LoadPixels(const uint16_t* from) {
    Pixels8 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

inline void StorePixels(uint16_t* to, Pixels8 v) { std::memcpy(to, &v, sizeof v); }

// Asks for rows [top, bottom) of columns [left, right) of pixels `pitch` apart, ahead of their
// use: a frame's areas are small and scattered, and after the loop's sleep every row of them
// misses the cache; asked for together, the misses overlap instead of following one another.
// The draw list asks for each area's rows this way (its figure is above DrawList::Prefetch).
inline void PrefetchRows(const uint16_t* pixels, int pitch, int left, int top, int right, int bottom, bool forWriting) {
    for (int y = top; y < bottom; ++y) {
        const uint16_t* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = left; x < right; x += 32) {
            if (forWriting)
                __builtin_prefetch(row + x, 1);
            else
                __builtin_prefetch(row + x, 0);
        }
        if (forWriting)
            __builtin_prefetch(row + right - 1, 1);
        else
            __builtin_prefetch(row + right - 1, 0);
    }
}

// Source pixels of raw value 0 leave the destination as it is.
void CopyKeyedPixels(uint16_t* to, const uint16_t* from, int count);

}  // namespace platform
