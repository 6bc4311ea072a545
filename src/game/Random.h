// The game's one source of chance: a 32-bit linear congruential generator whose seed
// starts at 0 in every run, so every run draws the same sequence.
#pragma once

#include <cstdint>

class RandomGenerator {
public:
    // A number from 0 to n - 1.
    uint32_t Next(uint32_t n) {
        Seed = Seed * 134775813u + 1u;
        return static_cast<uint32_t>((static_cast<uint64_t>(n) * Seed) >> 32);
    }
    uint32_t Seed = 0;
};
