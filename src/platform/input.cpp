// The held keys of the input device, by virtual-key code.
#include "Input.h"

namespace platform {

namespace {
bool InRange(int virtualKey) { return virtualKey >= 0 && virtualKey < 256; }
}  // namespace

bool Input::IsHeld(int virtualKey) const { return InRange(virtualKey) && held_[virtualKey]; }

void Input::SetHeld(int virtualKey, bool held) {
    if (InRange(virtualKey)) pending_[virtualKey] = held;
}

}  // namespace platform
