// The input device: which virtual keys are held, as the last update saw them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform {

// Windows virtual-key codes: those the game uses, and the few more the keyboard gives it.
// Letters and digits are their capital ASCII codes ('A' = 65, '0' = 48).
enum VirtualKey : int {
    vkBack = 8,
    vkTab = 9,
    vkReturn = 13,
    vkShift = 16,
    vkControl = 17,
    vkMenu = 18,
    vkEscape = 27,
    vkSpace = 32,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkF1 = 112,
};

// The virtual-key code of a key by the window system's key code, or 0 for a key the game
// has no code for.
int VirtualKeyOf(int keyCode);
// The same by the window system's name of the key ("Return", "Left Shift", "A").
int VirtualKeyNamed(const std::string& name);
// Every virtual-key code the keyboard gives, in increasing order.
const std::vector<int>& KeyboardVirtualKeys();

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
