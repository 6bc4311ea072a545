// The RIFF WAVE header check: what a sound file claims must fit in the file and in the
// bounds of a sound the game could play, before the mixer decodes and converts it.
#include <algorithm>
#include <cstring>

#include "Sound.h"

namespace platform {

namespace {

uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Ten minutes: the longest loop of music is well under one. Converted for the device this
// is about 100 MB, whatever rate and depth the file has.
constexpr uint64_t maxSeconds = 600;
constexpr uint32_t minRate = 1000, maxRate = 384000;
constexpr uint32_t maxChannels = 8;

}  // namespace

bool WaveHeaderFits(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    uint32_t channels = 0, rate = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint64_t length = Little(bytes, at + 4, 4);
        const size_t body = at + 8;
        if (body + length > bytes.size()) return false;  // a chunk that claims more than the file
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (length < 16) return false;
            channels = Little(bytes, body + 2, 2);
            rate = Little(bytes, body + 4, 4);
            bits = Little(bytes, body + 14, 2);
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!haveFormat || channels == 0 || channels > maxChannels || rate < minRate || rate > maxRate ||
                bits == 0 || bits > 64)
                return false;
            // Compressed formats hold at least 4 bits a sample.
            const uint64_t frames = length * 8 / (uint64_t{channels} * std::max<uint32_t>(bits, 4));
            return frames <= maxSeconds * rate;
        }
        at = body + length + (length & 1);  // chunks pad to an even length
    }
    return false;  // no sound data
}

}  // namespace platform
