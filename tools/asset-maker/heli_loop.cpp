// The helicopter loop: rotor chops, a tail-rotor buzz and a turbine whine. Every periodic
// part makes a whole number of cycles in the loop and the noise is filtered round the loop,
// so the last sample leads into the first as any sample leads into the next.
#include <cmath>

#include "Sounds.h"
#include "Synth.h"

namespace maker {

Sound MakeHeliLoop() {
    const int frames = 2 * EffectRate;      // two seconds
    const int chops = 22;                   // 11 blade passes a second
    const double tailCycles = 2 * 47.0;     // tail rotor at 47 Hz
    const double whineCycles = 2 * 1730.0;  // turbine at 1730 Hz
    const float chopSeconds = 2.0f / chops;

    std::vector<float> air = WhiteNoise(frames, 21);
    FilterLoop(air, Biquad::LowPass(EffectRate, 420, 0.8f));
    std::vector<float> slap = WhiteNoise(frames, 22);
    FilterLoop(slap, Biquad::BandPass(EffectRate, 1100, 1.5f));

    Sound sound;
    sound.Rate = EffectRate;
    sound.Samples.resize(frames);
    for (int i = 0; i < frames; ++i) {
        double loop = double(i) / frames;  // 0..1 round the loop
        double chopPhase = loop * chops - std::floor(loop * chops);
        float inChop = float(chopPhase) * chopSeconds;
        float whoosh = air[i] * 3.2f * (0.3f + std::exp(-float(chopPhase) * 6));
        float thump = Sine(58 * inChop) * std::exp(-inChop / 0.018f);
        float blade = slap[i] * 1.6f * std::exp(-float(chopPhase) * 22);
        double tail = loop * tailCycles;
        float buzz = 0.06f * (Sine(tail) + 0.5f * Sine(2 * tail) + 0.33f * Sine(3 * tail));
        float whine = 0.025f * Sine(loop * whineCycles) * (0.8f + 0.2f * Sine(loop));
        // The rotor's loudness wanders a little, once and three times round the loop.
        float sway = 1 + 0.08f * Sine(loop + 0.2) + 0.05f * Sine(3 * loop);
        sound.Samples[i] = (whoosh + 0.9f * thump + blade) * sway + buzz + whine;
    }
    return sound;
}

}  // namespace maker
