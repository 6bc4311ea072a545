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
    vkF2 = 113,
};

// The virtual-key code of a key by the window system's key code (its symbol on the layout)
// and scan code (its place on the keyboard), or 0 for a key the game has no code for. A
// Latin letter with a mark, or a dotless or dotted i, gives its base letter (ş S, ı I, é E)
// wherever the layout puts it; a letter key whose symbol is of another script (a Cyrillic
// or Greek layout) gives the letter of its place, as virtual-key codes do on Windows.
int VirtualKeyOf(int keyCode, int scanCode);
// The same by the window system's names: of the key's symbol ("Return", "Left Shift", "A",
// "ф") and of its place, named as on a US keyboard ("A"; the symbol's own place when empty).
int VirtualKeyNamed(const std::string& name, const std::string& place = "");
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
