// The held keys of the input device, by virtual-key code, and the keyboard's keys mapped
// to those codes.
#include "Input.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

// The keys with a code of their own, by symbol; letters, digits and F1..F12 are ranges.
struct NamedKey {
    SDL_Keycode Key;
    int Code;
};
constexpr NamedKey NamedKeys[] = {
    {SDLK_RETURN, vkReturn}, {SDLK_KP_ENTER, vkReturn}, {SDLK_ESCAPE, vkEscape},  {SDLK_SPACE, vkSpace},
    {SDLK_LEFT, vkLeft},     {SDLK_UP, vkUp},           {SDLK_RIGHT, vkRight},    {SDLK_DOWN, vkDown},
    {SDLK_LSHIFT, vkShift},  {SDLK_RSHIFT, vkShift},    {SDLK_LCTRL, vkControl},  {SDLK_RCTRL, vkControl},
    {SDLK_LALT, vkMenu},     {SDLK_RALT, vkMenu},       {SDLK_BACKSPACE, vkBack}, {SDLK_TAB, vkTab},
};

// A symbol of another script than Latin's A..Z: a character beyond ASCII (SDL's key code of
// a character key is the character), not a key without a character of its own.
bool IsBeyondAscii(SDL_Keycode key) { return key >= 0x80 && !(key & SDLK_SCANCODE_MASK); }

}  // namespace

int VirtualKeyOf(int keyCode, int scanCode) {
    const SDL_Keycode key = keyCode;
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vkF1 + (key - SDLK_F1);
    for (const NamedKey& named : NamedKeys)
        if (named.Key == key) return named.Code;
    // A comma or a digit key of a Latin layout keeps its own meaning; only a letter of
    // another script takes the letter of its place.
    if (IsBeyondAscii(key) && scanCode >= SDL_SCANCODE_A && scanCode <= SDL_SCANCODE_Z)
        return 'A' + (scanCode - SDL_SCANCODE_A);
    return 0;
}

int VirtualKeyNamed(const std::string& name, const std::string& place) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    const SDL_Scancode scan = place.empty() ? SDL_GetScancodeFromKey(key) : SDL_GetScancodeFromName(place.c_str());
    return VirtualKeyOf(key, scan);
}

const std::vector<int>& KeyboardVirtualKeys() {
    static const std::vector<int> codes = [] {
        std::vector<int> all;
        for (int c = 'A'; c <= 'Z'; ++c) all.push_back(c);
        for (int c = '0'; c <= '9'; ++c) all.push_back(c);
        for (int c = vkF1; c < vkF1 + 12; ++c) all.push_back(c);
        for (const NamedKey& named : NamedKeys) all.push_back(named.Code);
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return codes;
}

namespace {
bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey < 256; }
}  // namespace

bool Input::IsHeld(int virtualKey) const { return InRange(virtualKey) && held_[virtualKey]; }

void Input::SetHeld(int virtualKey, bool held) {
    if (InRange(virtualKey)) pending_[virtualKey] = held;
}

}  // namespace platform
