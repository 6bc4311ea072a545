// The input device: which virtual keys are held, as the last update saw them.
#pragma once

#include <array>

namespace platform {

// Windows virtual-key codes used by the game.
enum VirtualKey : int {
    vkReturn = 13, vkShift = 16, vkEscape = 27, vkSpace = 32,
    vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40,
};

class Input {
public:
    // Takes the held keys as the window's key events left them.
    void Update() { held_ = pending_; }
    bool IsHeld(int virtualKey) const;
    // Called by the event loop on key events (and by the script runner's hold and release).
    void SetHeld(int virtualKey, bool held);
    // Forgets every held key (the window lost the focus).
    void ReleaseAll() { pending_.fill(false); }

private:
    std::array<bool, 256> pending_{};
    std::array<bool, 256> held_{};
};

}  // namespace platform
