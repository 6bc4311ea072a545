// Seeded chance and coherent noise for the generated art and sound. Everything is pure
// arithmetic on fixed seeds, so every run draws the same values.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace maker {

// xorshift64*: small, fast, and the same sequence on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) { Next(); }
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    float Unit() { return float(Next() >> 40) * (1.0f / 16777216.0f); }
    float Range(float low, float high) { return low + (high - low) * Unit(); }
    int Below(int n) { return int((Next() >> 33) % uint64_t(n)); }
    // Uniform in [-1, 1).
    float Signed() { return Unit() * 2 - 1; }

private:
    uint64_t state_;
};

uint32_t Hash(int x, int y, uint32_t seed);
// A hash as a number in [0, 1).
inline float HashUnit(int x, int y, uint32_t seed) { return float(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

namespace detail {
// A shuffled 0..255 twice over (Perlin's permutation), made from a fixed seed.
extern const std::array<uint8_t, 512> Permutation;
extern const float GradientX[16], GradientY[16];
}  // namespace detail

// Gradient noise, about -1..1, smooth, one unit between lattice points; it repeats every
// 256 units, far beyond the pictures' extent. Inline: the pictures call it millions of times.
inline float Noise(float x, float y, uint32_t seed) {
    using namespace detail;
    int fx = int(x), fy = int(y);
    fx -= x < float(fx);  // floor without a library call
    fy -= y < float(fy);
    int ix = (fx + int(seed & 255)) & 255, iy = (fy + int((seed >> 8) & 255)) & 255;
    float dx = x - float(fx), dy = y - float(fy);
    float u = dx * dx * dx * (dx * (dx * 6 - 15) + 10), v = dy * dy * dy * (dy * (dy * 6 - 15) + 10);
    int row0 = Permutation[ix], row1 = Permutation[ix + 1];
    int ha = Permutation[row0 + iy] & 15, hc = Permutation[row0 + iy + 1] & 15;
    int hb = Permutation[row1 + iy] & 15, hd = Permutation[row1 + iy + 1] & 15;
    float a = GradientX[ha] * dx + GradientY[ha] * dy;
    float b = GradientX[hb] * (dx - 1) + GradientY[hb] * dy;
    float c = GradientX[hc] * dx + GradientY[hc] * (dy - 1);
    float d = GradientX[hd] * (dx - 1) + GradientY[hd] * (dy - 1);
    float top = a + (b - a) * u;
    float bottom = c + (d - c) * u;
    return (top + (bottom - top) * v) * 1.4f;
}
// Sum of octaves, each twice the frequency and half the amplitude; about -1..1.
float Fbm(float x, float y, int octaves, uint32_t seed);
// Ridged octaves (sharp crests), 0..1.
float Ridged(float x, float y, int octaves, uint32_t seed);

}  // namespace maker

#include <functional>
#include <vector>

namespace maker {

// A smooth function of the pixel position sampled every step pixels and read back
// bilinearly: slow, low-frequency layers cost a fraction of a per-pixel evaluation.
class CoarseField {
public:
    CoarseField(int width, int height, int step, const std::function<float(float, float)>& f);
    float At(int x, int y) const {
        int gx = x / step_, gy = y / step_;
        float tx = float(x - gx * step_) / float(step_), ty = float(y - gy * step_) / float(step_);
        const float* row = values_.data() + size_t(gy) * columns_;
        float top = row[gx] + (row[gx + 1] - row[gx]) * tx;
        float bottom = row[columns_ + gx] + (row[columns_ + gx + 1] - row[columns_ + gx]) * tx;
        return top + (bottom - top) * ty;
    }

private:
    int step_, columns_;
    std::vector<float> values_;
};

}  // namespace maker
