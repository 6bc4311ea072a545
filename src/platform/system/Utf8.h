// Reading UTF-8 text one character at a time: for the player's files and for names drawn
// on the screen, whatever bytes they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The length of the well-formed UTF-8 character at text[at], with its code point in code; 0
// where the bytes there are no such character (overlong, a surrogate, cut short, stray).
size_t Utf8CharacterAt(std::string_view text, size_t at, uint32_t& code);

}  // namespace platform
