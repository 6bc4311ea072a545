// A peak limiter on the mixer's output: a sum of sounds louder than the ceiling is turned
// down smoothly, and anything quieter passes unchanged, bit for bit.
#pragma once

#include <vector>

namespace platform {

class Limiter {
public:
    // -1 dB below full scale: the sound server may resample the output, and a resampled
    // wave can peak a little above its samples.
    static constexpr float Ceiling = 0.891f;

    explicit Limiter(int rate);

    // Limits `frames` frames of `channels` interleaved samples (full scale 1.0) in place.
    // Every channel gets the same gain, so a sound keeps its place between the speakers.
    void Process(float* samples, int frames, int channels);
    // The gain the last frame was given: 1 when nothing was too loud for a while.
    float Gain() const { return gain_; }

private:
    float attackStep_;     // the largest fall of the gain a frame, ahead of a loud frame
    float releaseFactor_;  // the largest rise of the gain a frame, after it
    float gain_ = 1.0f;
    std::vector<float> allowed_;  // the largest gain each frame of a buffer allows
};

}  // namespace platform
