// The RIFF WAVE header check: what a sound file claims must fit in the file and in the
// bounds of a sound the game could play, before the mixer decodes and converts it or the
// file is streamed.
#include <algorithm>
#include <cstring>

#include "Sound.h"
#include "WaveStream.h"

namespace platform {

namespace {

uint32_t Little(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

// Ten minutes: the longest loop of music is well under one. Converted for the device this
// is about 100 MB, whatever rate and depth the file has.
constexpr uint64_t maxSeconds = 600;
constexpr uint32_t minRate = 1000, maxRate = 384000;
constexpr uint32_t maxChannels = 8;
// As many chunks as the decoder walks before it gives up on a file.
constexpr int maxChunks = 10000;

}  // namespace

std::optional<WaveLayout> FindWaveLayout(uint64_t size, const ReadBytesAt& read) {
    uint8_t head[16];
    if (size < 12 || !read(0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveLayout layout;
    bool haveFormat = false, haveData = false;
    uint32_t channels = 0, rate = 0, bits = 0;
    uint64_t at = 12;
    for (int chunk = 0; at + 8 <= size; ++chunk) {
        if (!read(at, head, 8)) return std::nullopt;
        const uint64_t length = Little(head + 4, 4);
        const uint64_t body = at + 8;
        // Too many chunks, or one that claims more than the file: refused before the sound;
        // after it, where the walk ends.
        if (chunk == maxChunks || body + length > size) {
            if (haveData) break;
            return std::nullopt;
        }
        if (std::memcmp(head, "fmt ", 4) == 0) {
            // The decoder takes the first format and the check must judge that one; a file
            // with two is refused rather than read two ways.
            if (haveFormat) return std::nullopt;
            if (length < 16 || !read(body, head, 16)) return std::nullopt;
            channels = Little(head + 2, 2);
            rate = Little(head + 4, 4);
            bits = Little(head + 14, 2);
            layout.Encoding = static_cast<int>(Little(head, 2));
            layout.BlockAlign = static_cast<int>(Little(head + 12, 2));
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0 && !haveData) {
            if (!haveFormat || channels == 0 || channels > maxChannels || rate < minRate || rate > maxRate ||
                bits == 0 || bits > 64)
                return std::nullopt;
            // Compressed formats hold at least 4 bits a sample.
            const uint64_t frames = length * 8 / (uint64_t{channels} * std::max<uint32_t>(bits, 4));
            if (frames > maxSeconds * rate) return std::nullopt;
            layout.Channels = static_cast<int>(channels);
            layout.Rate = static_cast<int>(rate);
            layout.Bits = static_cast<int>(bits);
            layout.DataAt = body;
            layout.DataBytes = length;
            haveData = true;
        }
        at = body + length + (length & 1);  // chunks pad to an even length
    }
    if (!haveData) return std::nullopt;  // no sound data
    return layout;
}

bool WaveHeaderFits(const std::vector<uint8_t>& bytes) {
    return FindWaveLayout(bytes.size(),
                          [&bytes](uint64_t at, uint8_t* out, size_t count) {
                              std::memcpy(out, bytes.data() + at,
                                          count);  // the walk reads only inside the size it is given
                              return true;
                          })
        .has_value();
}

}  // namespace platform
