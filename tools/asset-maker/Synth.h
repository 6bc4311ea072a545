// Sound building blocks: oscillators, filters, envelopes, and loop-friendly mixing where a
// note that runs past the end of a loop wraps round to its start.
#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "FileWriters.h"
#include "Noise.h"

namespace maker {

// Sine of a phase given in cycles, from a table (the synth calls it millions of times).
float Sine(double cycles);
// The frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float NoteFrequency(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// A biquad filter (RBJ cookbook forms).
class Biquad {
public:
    static Biquad LowPass(float rate, float frequency, float q);
    static Biquad HighPass(float rate, float frequency, float q);
    static Biquad BandPass(float rate, float frequency, float q);
    float Process(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Attack then exponential decay (time constant in seconds), 0 before the start.
inline float Percussive(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Scales so that the largest magnitude is peak.
void Normalise(std::vector<float>& samples, float peak);
// Short fades at both ends of a one-shot sound, so it starts and ends at silence.
void FadeEnds(std::vector<float>& samples, int fadeIn, int fadeOut);
// White noise, deterministic for a seed.
std::vector<float> WhiteNoise(size_t count, uint64_t seed);
// Runs a filter over a loop twice round, keeping the second pass, so the filter's state at
// the end matches its state at the start and the loop joins without a step.
template <class Filter>
void FilterLoop(std::vector<float>& samples, Filter filter) {
    for (float s : samples) filter.Process(s);
    for (float& s : samples) s = filter.Process(s);
}

}  // namespace maker
