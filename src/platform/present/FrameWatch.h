// Whether a Wayland compositor still shows the window: it answers a commit with a frame
// callback once it has shown it, and sends none for a window it does not show (hidden,
// minimised), which nothing else tells a Wayland client.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class FrameWatch {
public:
    // No commit shown for this long: the window is taken to be unseen.
    static constexpr uint64_t UnseenAfterMs = 250;

    // A commit asked for a frame callback at nowMs.
    void Committed(uint64_t nowMs) {
        if (!waitingSince_) waitingSince_ = nowMs;
    }
    // The last commit's callback came.
    void Shown() { waitingSince_.reset(); }
    bool Unseen(uint64_t nowMs) const { return waitingSince_ && nowMs - *waitingSince_ >= UnseenAfterMs; }

private:
    std::optional<uint64_t> waitingSince_;  // the first commit since the compositor last showed one
};

}  // namespace platform
