// Row loops over RGB565 pixels, eight at a time in the compiler's vector types (SSE2 on
// x86-64, NEON on ARM), for the fills and copies of the surfaces and effects.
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

inline void FillPixels(uint16_t* to, int count, uint16_t value) {
    const Pixels8 v = Pixels8{} + value;
    int i = 0;
    for (; i + 8 <= count; i += 8) StorePixels(to + i, v);
    for (; i < count; ++i) to[i] = value;
}

// Source pixels of raw value 0 leave the destination as it is.
void CopyKeyedPixels(uint16_t* to, const uint16_t* from, int count);

}  // namespace platform
