// The keyboard's keys as the game's virtual-key codes.
#include <gtest/gtest.h>

#include "platform/Input.h"

TEST(Keys, KeyboardKeysMapToTheGamesVirtualKeyCodes) {
    struct Case {
        const char* key;  // the window system's name of the key
        int code;
    };
    const Case cases[] = {
        {"Return", platform::vkReturn},
        {"Keypad Enter", platform::vkReturn},
        {"Escape", platform::vkEscape},
        {"Space", platform::vkSpace},
        {"Left", platform::vkLeft},
        {"Up", platform::vkUp},
        {"Right", platform::vkRight},
        {"Down", platform::vkDown},
        {"Left Shift", platform::vkShift},
        {"Right Shift", platform::vkShift},
        {"Left Ctrl", platform::vkControl},
        {"Right Alt", platform::vkMenu},
        {"Backspace", platform::vkBack},
        {"Tab", platform::vkTab},
        {"A", 65},
        {"Z", 90},
        {"0", 48},
        {"9", 57},
        {"F1", 112},
        {"F12", 123},
        {"Home", 0},
        {"Keypad 5", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::VirtualKeyNamed(c.key), c.code) << c.key;
}
