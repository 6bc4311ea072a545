// The limiter's gain: each frame allows at most the gain that keeps it under the ceiling.
// Within a buffer the gain falls towards a loud frame over a few milliseconds, so that it
// is there in time without a step; after it, the gain rises back slowly, at a rate the ear
// does not hear as pumping. Across buffers it cannot look ahead: a buffer whose first
// frames are too loud lowers the gain at once (the mixer starts a sound at a buffer's
// beginning, where the new sound itself masks the change).
#include "Limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float attackSeconds = 0.005f;
constexpr float releaseDecibelsPerSecond = 20.0f;

}  // namespace

Limiter::Limiter(int rate)
    : attackStep_(1.0f / (attackSeconds * static_cast<float>(std::max(rate, 1)))),
      releaseFactor_(std::pow(10.0f, releaseDecibelsPerSecond / 20.0f / static_cast<float>(std::max(rate, 1)))) {}

void Limiter::Process(float* samples, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    // With the gain back at 1, a buffer under the ceiling passes as it is (the passes below
    // would leave it so): one look at its peak, for the silence and the quiet play of most
    // buffers.
    if (gain_ == 1.0f) {
        float peak = 0.0f;
        const int count = frames * channels;
        for (int i = 0; i < count; ++i) peak = std::max(peak, std::fabs(samples[i]));
        if (peak <= Ceiling) return;
    }
    allowed_.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(samples[i * channels + c]));
        allowed_[i] = peak > Ceiling ? Ceiling / peak : 1.0f;
    }
    // From the end: a frame may keep only a little more gain than the next one allows.
    float later = 1.0f;
    for (int i = frames - 1; i >= 0; --i) {
        later = std::min(allowed_[i], later + attackStep_);
        allowed_[i] = later;
    }
    for (int i = 0; i < frames; ++i) {
        gain_ = std::min(allowed_[i], gain_ * releaseFactor_);
        if (gain_ == 1.0f) continue;  // a sound under the ceiling passes as it is
        for (int c = 0; c < channels; ++c) {
            float& sample = samples[i * channels + c];
            sample = std::clamp(sample * gain_, -Ceiling, Ceiling);  // the product may round above
        }
    }
}

}  // namespace platform
