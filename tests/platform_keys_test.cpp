// The keyboard's keys as the game's virtual-key codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/window/Input.h"

// Checks how key names become virtual-key codes and that the list of the keyboard's codes agrees
// with them. VirtualKeyNamed is tried with a name alone, then with a layout's symbol together with
// the key's place on a US keyboard. A result of 0 means that the key has no code. The first test
// searches the list by halving, which works only while it is sorted, as the last test requires.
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

// Each layout's keys as SDL gives them: the unshifted symbol, and the place named as on a
// US keyboard. A Latin letter is its own base letter wherever it lies; only a letter of
// another script takes its place's; a key of no letter gives nothing.
TEST(Keys, LatinLettersGiveTheirBaseLetterAndOtherScriptsTheirPlace) {
    struct Case {
        const char* layout;
        const char* symbol;
        const char* place;
        int code;
    };
    const Case cases[] = {
        {"tr-f", "ı", "R", 'I'}, {"tr-f", "ğ", "E", 'G'}, {"tr-f", "ü", "G", 'U'}, {"tr-f", "ş", "'", 'S'},
        {"tr-f", "ö", "X", 'O'}, {"tr-f", "ç", "B", 'C'}, {"tr-f", "i", "S", 'I'}, {"tr-f", "f", "Q", 'F'},
        {"tr", "ı", "I", 'I'},   {"tr", "i", "'", 'I'},   {"tr", "İ", "'", 'I'},   {"tr", "ğ", "[", 'G'},
        {"tr", "ü", "]", 'U'},   {"tr", "ş", ";", 'S'},   {"tr", "ö", ",", 'O'},   {"tr", "ç", ".", 'C'},
        {"de", "ü", "[", 'U'},   {"de", "ö", ";", 'O'},   {"de", "ä", "'", 'A'},   {"de", "ß", "-", 'S'},
        {"de", "z", "Y", 'Z'},   {"de", "y", "Z", 'Y'},   {"fr", "a", "Q", 'A'},   {"fr", "q", "A", 'Q'},
        {"fr", "w", "Z", 'W'},   {"fr", "m", ";", 'M'},   {"fr", "é", "2", 'E'},   {"fr", "è", "7", 'E'},
        {"fr", "ç", "9", 'C'},   {"fr", "à", "0", 'A'},   {"fr", "ù", "'", 'U'},   {"fr", ",", "M", 0},
        {"ru", "ф", "A", 'A'},   {"ru", "я", "Z", 'Z'},   {"ru", "й", "Q", 'Q'},   {"ru", "ш", "I", 'I'},
        {"ru", "ж", ";", 0},     {"ru", "ё", "`", 0},     {"ru", ".", "/", 0},     {"el", "ω", "V", 'V'},
        {"el", "ς", "W", 'W'},   {"vn", "ư", "[", 'U'},   {"", "×", "X", 'X'},  // no letter, at a letter's place
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VirtualKeyNamed(c.symbol, c.place), c.code)
            << c.layout << ": " << c.symbol << " at " << c.place;
}

TEST(Keys, TheKeyboardsCodesAreEachGivenOnce) {
    const std::vector<int>& all = platform::KeyboardVirtualKeys();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // adjacent_find sees only equal neighbours, so it proves there are no duplicates only because
    // the list is sorted.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // The sum is 60. Left and right Shift share one code, as do Return and Keypad Enter, so each
    // pair counts once.
    EXPECT_EQ(all.size(), 26u + 10 + 12 + 12) << "letters, digits, F1..F12 and the twelve keys of their own";
    // In a sorted list the two ends bound every code, here to 1..255, which also keeps out the 0
    // of keys without a code.
    EXPECT_GT(all.front(), 0);
    EXPECT_LT(all.back(), 256);
}
