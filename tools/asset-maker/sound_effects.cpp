// The short effects: the menu click, the placing of a wall, the breaking of one, and the
// two background sounds, a heavy bell and a siren.
#include <algorithm>

#include "Sounds.h"
#include "Synth.h"

namespace maker {
namespace {

Sound Blank(float seconds) {
    Sound sound;
    sound.Rate = EffectRate;
    sound.Samples.assign(size_t(seconds * EffectRate), 0.0f);
    return sound;
}

// A short burst of band-passed noise with a faint ping, one piece of falling debris.
void AddDebris(std::vector<float>& out, int start, float amplitude, Rng& rng) {
    auto filter = Biquad::BandPass(EffectRate, rng.Range(1400, 5200), rng.Range(2, 5));
    float decay = rng.Range(0.006f, 0.022f), ping = rng.Range(1800, 4800);
    int length = int(decay * 6 * EffectRate);
    for (int i = 0; i < length && start + i < int(out.size()); ++i) {
        float t = float(i) / EffectRate;
        float e = Percussive(t, 0.0005f, decay);
        out[start + i] += amplitude * e * (filter.Process(rng.Signed()) * 2.5f + 0.25f * Sine(ping * t));
    }
}

}  // namespace

Sound MakeSelect() {
    Sound sound = Blank(0.05f);
    Rng rng(11);
    for (size_t i = 0; i < sound.Samples.size(); ++i) {
        float t = float(i) / EffectRate;
        float tone = 0.6f * Sine(2200 * t) + 0.3f * Sine(3300 * t);
        sound.Samples[i] = tone * Percussive(t, 0.0004f, 0.007f) + 0.35f * rng.Signed() * Percussive(t, 0, 0.0012f);
    }
    FadeEnds(sound.Samples, 0, 200);
    return sound;
}

Sound MakePut() {
    Sound sound = Blank(0.2f);
    Rng rng(12);
    auto low = Biquad::LowPass(EffectRate, 900, 0.7f);
    double phase = 0;
    for (size_t i = 0; i < sound.Samples.size(); ++i) {
        float t = float(i) / EffectRate;
        phase += (170 + 240 * std::exp(-t / 0.018f)) / EffectRate;
        float body = Sine(phase) * Percussive(t, 0.002f, 0.045f);
        float tap = low.Process(rng.Signed()) * Percussive(t, 0.0005f, 0.008f);
        sound.Samples[i] = body + 0.9f * tap;
    }
    FadeEnds(sound.Samples, 0, 600);
    return sound;
}

Sound MakeBreak() {
    Sound sound = Blank(1.0f);
    Rng rng(13);
    auto crack = Biquad::HighPass(EffectRate, 1800, 0.8f);
    auto body = Biquad::BandPass(EffectRate, 650, 1.2f);
    auto rumble = Biquad::LowPass(EffectRate, 160, 0.8f);
    for (size_t i = 0; i < sound.Samples.size(); ++i) {
        float t = float(i) / EffectRate;
        float n = rng.Signed();
        sound.Samples[i] = crack.Process(n) * Percussive(t, 0.0003f, 0.011f) * 1.2f +
                           body.Process(n) * Percussive(t, 0.001f, 0.07f) * 2.0f +
                           rumble.Process(n) * Percussive(t, 0.004f, 0.22f) * 4.0f;
    }
    // Debris falls thick at first, then ever more sparsely and softly.
    float t = 0.02f;
    for (int k = 0; k < 34 && t < 0.85f; ++k) {
        AddDebris(sound.Samples, int(t * EffectRate), 0.8f * std::exp(-t / 0.35f), rng);
        t += rng.Range(0.004f, 0.03f) * (1 + 4 * t);
    }
    FadeEnds(sound.Samples, 0, 2000);
    return sound;
}

Sound MakeHeavyBell() {
    Sound sound = Blank(7.0f);
    // Partials of a large bell relative to its prime: hum, prime, tierce, quint, nominal and
    // the upper ones; each with its own strength and decay. Close pairs beat slowly.
    struct Partial {
        float Ratio, Amplitude, Decay;
    };
    const Partial partials[] = {
        {0.5f, 0.55f, 3.2f},  {1.0f, 0.7f, 2.4f},   {1.19f, 0.45f, 1.8f},  {1.5f, 0.25f, 1.2f},   {2.0f, 0.5f, 1.1f},
        {2.52f, 0.22f, 0.7f}, {3.0f, 0.18f, 0.55f}, {4.17f, 0.12f, 0.35f}, {5.43f, 0.08f, 0.25f}, {6.8f, 0.05f, 0.18f}};
    const float prime = 116.5f;
    Rng rng(14);
    auto strikeFilter = Biquad::LowPass(EffectRate, 2500, 0.7f);
    for (size_t i = 0; i < sound.Samples.size(); ++i) {
        float t = float(i) / EffectRate;
        float s = 0;
        for (const Partial& p : partials) {
            float f = prime * p.Ratio;
            s += p.Amplitude * std::exp(-t / p.Decay) * (Sine(f * t) + 0.6f * Sine((f + 0.35f) * t + 0.3f));
        }
        s *= std::min(1.0f, t / 0.002f);
        s += 0.5f * strikeFilter.Process(rng.Signed()) * Percussive(t, 0.0003f, 0.01f);
        sound.Samples[i] = s;
    }
    FadeEnds(sound.Samples, 0, EffectRate / 2);
    return sound;
}

Sound MakeSiren() {
    Sound sound = Blank(4.6f);
    double phase = 0;
    const float cycle = 2.3f;  // seconds for one rise and fall
    for (size_t i = 0; i < sound.Samples.size(); ++i) {
        float t = float(i) / EffectRate;
        float sweep = 0.5f - 0.5f * std::cos(TwoPi * t / cycle);
        float f = 560 + 520 * sweep + 6 * Sine(5.5 * t);
        phase += f / EffectRate;
        float s = Sine(phase) + 0.45f * Sine(2 * phase) + 0.25f * Sine(3 * phase) + 0.12f * Sine(4 * phase);
        float envelope = std::min(1.0f, t / 0.25f) * std::min(1.0f, (4.6f - t) / 0.6f);
        sound.Samples[i] = s * envelope;
    }
    return sound;
}

}  // namespace maker
