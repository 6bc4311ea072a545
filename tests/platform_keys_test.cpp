// The keyboard's keys as the game's virtual-key codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/window/Input.h"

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
    const std::vector<int>& all = platform::KeyboardVirtualKeys();
    for (const Case& c : cases) {
        EXPECT_EQ(platform::VirtualKeyNamed(c.key), c.code) << c.key;
        if (c.code)
            EXPECT_TRUE(std::binary_search(all.begin(), all.end(), c.code)) << c.key << " in the keyboard's codes";
    }
}

TEST(Keys, ALetterOfAnotherScriptGivesTheLetterOfItsPlace) {
    struct Case {
        const char* symbol;  // what the layout puts on the key
        const char* place;   // the key, named as on a US keyboard
        int code;
    };
    const Case cases[] = {
        {"ф", "A", 'A'}, {"я", "Z", 'Z'}, {"й", "Q", 'Q'},  // Russian
        {"ω", "V", 'V'}, {"ς", "W", 'W'},                   // Greek
        {"ı", "I", 'I'},                                    // Turkish dotless i
        {"a", "Q", 'A'}, {"q", "A", 'Q'}, {"w", "Z", 'W'},  // AZERTY: by the symbol
        {",", "M", 0},   {"é", "2", 0},   {"ü", "[", 0},    // no letter key there
        {"ж", ";", 0},                                      // beyond A..Z's places
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VirtualKeyNamed(c.symbol, c.place), c.code) << c.symbol << " at " << c.place;
}

TEST(Keys, TheKeyboardsCodesAreEachGivenOnce) {
    const std::vector<int>& all = platform::KeyboardVirtualKeys();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 26u + 10 + 12 + 12) << "letters, digits, F1..F12 and the twelve keys of their own";
    EXPECT_GT(all.front(), 0);
    EXPECT_LT(all.back(), 256);
}
