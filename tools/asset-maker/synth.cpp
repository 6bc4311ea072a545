// The synth building blocks.
#include "Synth.h"

#include <algorithm>
#include <array>

namespace maker {
namespace {

constexpr int SineSize = 4096;
// Built once, on the first call. The extra last entry closes the cycle, giving interpolation from
// entry 4095 a right neighbour.
const std::array<float, SineSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SineSize + 1> t{};
        for (int i = 0; i <= SineSize; ++i) t[i] = float(std::sin(2 * std::numbers::pi * i / SineSize));
        return t;
    }();
    return table;
}

struct Coefficients {
    float W, CosW, Alpha;
};
// Caps the frequency at 0.45 of the rate, below the limit of half the rate. A larger q gives a
// smaller Alpha and a narrower resonance; q must not be 0.
Coefficients Prepare(float rate, float frequency, float q) {
    float w = TwoPi * std::min(frequency, rate * 0.45f) / rate;
    return {w, std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

// Takes cycles, not radians, and uses only the fraction: -0.25 becomes 0.75, entry 3072, which is
// -1.
float Sine(double cycles) {
    double f = cycles - std::floor(cycles);
    double position = f * SineSize;
    int i = int(position);
    float t = float(position - i);
    const auto& table = SineTable();
    return table[i] + (table[i + 1] - table[i]) * t;
}

// Passes a constant signal at gain 1 and blocks half the sample rate. Dividing by a0 makes the
// leading feedback coefficient 1, so it needs no field.
Biquad Biquad::LowPass(float rate, float frequency, float q) {
    auto [w, c, alpha] = Prepare(rate, frequency, q);
    (void)w;
    float a0 = 1 + alpha;
    Biquad f;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(float rate, float frequency, float q) {
    auto [w, c, alpha] = Prepare(rate, frequency, q);
    (void)w;
    float a0 = 1 + alpha;
    Biquad f;
    f.b0_ = (1 + c) / 2 / a0;
    // The three b values sum to 0, which removes any constant offset.
    f.b1_ = -(1 + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(float rate, float frequency, float q) {
    auto [w, c, alpha] = Prepare(rate, frequency, q);
    (void)w;
    float a0 = 1 + alpha;
    Biquad f;
    // Gain is 1 at the centre frequency, whatever the q, and 0 at both ends of the spectrum.
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

void Normalise(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // Silence stays as it is, which also avoids dividing by zero.
    if (largest <= 0) return;
    float k = peak / largest;
    for (float& s : samples) s *= k;
}

// The outermost samples become exactly 0. A length of 0 skips that fade, and where both fades
// overlap their factors multiply.
void FadeEnds(std::vector<float>& samples, int fadeIn, int fadeOut) {
    int n = int(samples.size());
    for (int i = 0; i < std::min(fadeIn, n); ++i) samples[i] *= float(i) / float(fadeIn);
    for (int i = 0; i < std::min(fadeOut, n); ++i) samples[n - 1 - i] *= float(i) / float(fadeOut);
}

std::vector<float> WhiteNoise(size_t count, uint64_t seed) {
    Rng rng(seed);
    std::vector<float> noise(count);
    for (float& s : noise) s = rng.Signed();
    return noise;
}

}  // namespace maker
