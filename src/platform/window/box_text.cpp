// The error box's text: valid UTF-8 and lines short enough for the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "ErrorBox.h"

namespace platform {

namespace {

// The length of the valid UTF-8 character at text[at], or 0 when its byte starts none.
size_t CharacterLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint32_t code = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // Overlong forms, UTF-16's surrogates and values past Unicode's last are no characters.
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

// One line cut into lines of at most columns characters: each ends before the last space
// (which goes) or after the last '/' that keeps it that short, else at columns.
void WrapLine(const std::vector<std::string>& characters, size_t columns, std::string& out) {
    size_t start = 0;
    while (characters.size() - start > columns) {
        size_t end = start + columns, next = end;  // the line is [start, end), the next starts at next
        for (size_t i = start + columns; i > start; --i) {
            if (characters[i] == " ") {
                end = i, next = i + 1;
                break;
            }
            if (characters[i - 1] == "/") {
                end = next = i;
                break;
            }
        }
        for (size_t i = start; i < end; ++i) out += characters[i];
        out += '\n';
        start = next;
    }
    for (size_t i = start; i < characters.size(); ++i) out += characters[i];
}

}  // namespace

std::string BoxText(const std::string& text, size_t columns) {
    if (columns == 0) columns = 1;
    std::string out;
    std::vector<std::string> line;  // the line's characters
    for (size_t at = 0; at <= text.size();) {
        if (at == text.size() || text[at] == '\n') {
            WrapLine(line, columns, out);
            line.clear();
            if (at < text.size()) out += '\n';
            ++at;
            continue;
        }
        const size_t length = CharacterLength(text, at);
        line.push_back(length > 0 ? text.substr(at, length) : "\xEF\xBF\xBD");
        at += length > 0 ? length : 1;
    }
    return out;
}

}  // namespace platform
