// Reading UTF-8 text one character at a time.
#include "Utf8.h"

namespace platform {

// Decodes the character at at, which must lie inside text, and returns its byte count, or 0 for
// invalid or cut-off UTF-8, when code may hold a partial value.
size_t Utf8CharacterAt(std::string_view text, size_t at, uint32_t& code) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        code = byte;
        return 1;
    }
    const size_t length = byte >= 0xC2 && byte < 0xE0    ? 2
                          : byte >= 0xE0 && byte < 0xF0  ? 3
                          : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || at + length > text.size()) return 0;
    // The mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    code = byte & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const uint32_t lowest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // Overlong forms such as E0 80 80 get past the lead byte's test and stop here.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace platform
