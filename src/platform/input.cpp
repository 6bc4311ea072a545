// The held keys of the input device, by virtual-key code, and the keyboard's keys mapped
// to those codes.
#include "Input.h"

#include <SDL.h>

namespace platform {

// Letters and digits keep their ASCII value, letters in upper case, because SDL's codes for them
// run in order: SDLK_c gives 'A' + 2, which is 'C'. The left and right shift, control and alt keys
// share one code each, so callers cannot tell the sides apart. A key without a mapping gives 0.
int VirtualKeyOf(int keyCode) {
    const SDL_Keycode key = keyCode;
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vkF1 + (key - SDLK_F1);
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return vkReturn;
        case SDLK_ESCAPE: return vkEscape;
        case SDLK_SPACE: return vkSpace;
        case SDLK_LEFT: return vkLeft;
        case SDLK_UP: return vkUp;
        case SDLK_RIGHT: return vkRight;
        case SDLK_DOWN: return vkDown;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return vkShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return vkControl;
        case SDLK_LALT:
        case SDLK_RALT: return vkMenu;
        case SDLK_BACKSPACE: return vkBack;
        case SDLK_TAB: return vkTab;
        default: return 0;
    }
}

// SDL answers an unknown name with SDLK_UNKNOWN, which has no mapping above, so the result is 0.
int VirtualKeyNamed(const std::string& name) { return VirtualKeyOf(SDL_GetKeyFromName(name.c_str())); }

namespace {
bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey < 256; }
}  // namespace

bool Input::IsHeld(int virtualKey) const { return InRange(virtualKey) && held_[virtualKey]; }

// Writes pending_, while IsHeld reads held_, so this call alone does not change what IsHeld
// answers. Codes outside 0 to 255 are ignored.
void Input::SetHeld(int virtualKey, bool held) {
    if (InRange(virtualKey)) pending_[virtualKey] = held;
}

}  // namespace platform
