// The held keys of the input device, by virtual-key code, and the keyboard's keys mapped
// to those codes.
#include "Input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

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

// The base letter of each Latin letter with a mark, and of the few without one that a Latin
// layout puts on a letter key (ß, æ, ø, ð, þ, ı, ŋ...), one character per code point from the
// block's first on; '.' where the code is no such letter (×, ÷, ə, ʒ...).
struct LatinBlock {
    int32_t First;
    std::string_view Bases;
};
constexpr LatinBlock LatinBlocks[] = {
    // Latin-1: À..ÿ
    {0x00C0, "AAAAAAACEEEEIIIIDNOOOOO.OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO.OUUUUYTY"},
    // Latin Extended-A: Ā..ſ (ğ, ı, İ, ş, ł, ő...)
    {0x0100,
     "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLL"
     "LLLNNNNNNNNNOOOOOOOORRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS"},
    // Latin Extended-B: ƀ..ɏ (ơ, ư, ǎ, ș, ț...)
    {0x0180,
     "BBBB...CC.DDD....FFG...IKKL..NNOOO..PP.....TTTTUU.VYYZZ........."
     ".....D..L..N.AAIIOOUUUUUUUUUU.AAAAAAGGGGKKOOOO..J.D.GG..NNAAAAOO"
     "AAAAEEEEIIIIOOOORRRRUUUUSSTT..HHND..ZZAAEEOOOOOOOOYYLNTJ..ACCLTS"
     "Z..B..EEJJ.QRRYY"},
    // Latin Extended Additional: Ḁ..ỿ (Vietnamese)
    {0x1E00,
     "AABBBBBBCCDDDDDDDDDDEEEEEEEEEEFFGGHHHHHHHHHHIIIIKKKKKKLLLLLLLLMM"
     "MMMMNNNNNNNNOOOOOOOOPPPPRRRRRRRRSSSSSSSSSSTTTTTTTTUUUUUUUUUUVVVV"
     "WWWWWWWWWWXXXXYYZZZZZZHTWYASSSS.AAAAAAAAAAAAAAAAAAAAAAAAEEEEEEEE"
     "EEEEEEEEIIIIOOOOOOOOOOOOOOOOOOOOOOOOUUUUUUUUUUUUUUYYYYYYYY....YY"},
};

// 'A'..'Z' for a symbol that is a Latin letter with a mark (or one of the few above), else 0.
int LatinBaseLetter(SDL_Keycode key) {
    for (const LatinBlock& block : LatinBlocks)
        if (key >= block.First && key - block.First < static_cast<int32_t>(block.Bases.size())) {
            const char base = block.Bases[key - block.First];
            return base == '.' ? 0 : base;
        }
    return 0;
}

// A symbol beyond ASCII (SDL's key code of a character key is the character), not a key
// without a character of its own.
bool IsBeyondAscii(SDL_Keycode key) { return key >= 0x80 && !(key & SDLK_SCANCODE_MASK); }

}  // namespace

int VirtualKeyOf(int keyCode, int scanCode) {
    const SDL_Keycode key = keyCode;
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vkF1 + (key - SDLK_F1);
    for (const NamedKey& named : NamedKeys)
        if (named.Key == key) return named.Code;
    // A Latin letter with a mark is its letter wherever the layout puts it (Turkish ı and ş,
    // German ü, French é); a comma or a digit key keeps its own meaning; only a letter of
    // another script takes the letter of its place.
    if (const int letter = LatinBaseLetter(key)) return letter;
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
