// The lattice hash, the gradient noise tables and the octave sums.
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace maker {

// Multiplies each input by its own odd constant, then alternates shifts and multiplications so
// that high bits also reach the low ones. Unsigned arithmetic wraps, so negative coordinates work
// too. All-zero input gives 0.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x27D4EB2Du ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

namespace detail {

// Unit vectors 22.5 degrees apart. X and Y pair by index: entry 2 is (0.7071, 0.7071), 45 degrees.
const float GradientX[16] = {1,  0.9239f,  0.7071f,  0.3827f,  0, -0.3827f, -0.7071f, -0.9239f,
                             -1, -0.9239f, -0.7071f, -0.3827f, 0, 0.3827f,  0.7071f,  0.9239f};
const float GradientY[16] = {0, 0.3827f,  0.7071f,  0.9239f,  1,  0.9239f,  0.7071f,  0.3827f,
                             0, -0.3827f, -0.7071f, -0.9239f, -1, -0.9239f, -0.7071f, -0.3827f};

namespace {
constexpr std::array<uint8_t, 512> MakePermutation() {
    std::array<uint8_t, 512> values{};
    for (int i = 0; i < 256; ++i) values[i] = uint8_t(i);
    uint32_t state = 1234;
    // Shuffles from the top down, swapping each entry with one at or below it, so every byte value
    // stays present exactly once.
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        int j = int((state >> 8) % uint32_t(i + 1));
        uint8_t t = values[i];
        values[i] = values[j];
        values[j] = t;
    }
    // The second half repeats the first, so indices up to 511 need no wrapping.
    for (int i = 0; i < 256; ++i) values[256 + i] = values[i];
    return values;
}
}  // namespace

constexpr std::array<uint8_t, 512> Permutation = MakePermutation();

}  // namespace detail

float Fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + uint32_t(i) * 101u) * amplitude;
        total += amplitude;
        // A slight rotation between octaves hides the lattice.
        float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
        // The step above has length 2 (1.6² + 1.2² = 4), so it doubles the frequency while
        // rotating. Without the offset, (0, 0) would stay put in every octave.
        x = nx + 17.3f;
        y = ny + 5.1f;
        amplitude *= 0.5f;
    }
    // Dividing by the summed weights keeps the range independent of the octave count, which must
    // be at least 1.
    return sum / total;
}

float Ridged(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0, weight = 1;
    for (int i = 0; i < octaves; ++i) {
        // Highest where the noise crosses zero, which forms the ridges.
        float n = 1 - std::fabs(Noise(x, y, seed + uint32_t(i) * 131u));
        n *= n * weight;
        // Lets detail gather on ridges: n = 0.5 squares to 0.25, so the next octave counts half.
        weight = std::min(1.0f, n * 2);
        sum += n * amplitude;
        total += amplitude;
        float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
        x = nx + 3.7f;
        y = ny + 11.9f;
        amplitude *= 0.5f;
    }
    return sum / total;
}

}  // namespace maker

namespace maker {

CoarseField::CoarseField(int width, int height, int step, const std::function<float(float, float)>& f)
    : step_(step), columns_(width / step + 2) {
    // Two extra samples reach past the edge: height 100 with step 8 gives 14 rows, the last at
    // 104.
    int rows = height / step + 2;
    values_.resize(size_t(columns_) * rows);
    for (int gy = 0; gy < rows; ++gy)
        for (int gx = 0; gx < columns_; ++gx)
            values_[size_t(gy) * columns_ + gx] = f(float(gx * step), float(gy * step));
}

}  // namespace maker
