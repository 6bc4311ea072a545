// The error box's text: valid UTF-8 and lines short enough for the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "ErrorBox.h"
#include "platform/system/Utf8.h"

namespace platform {

namespace {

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
        uint32_t code = 0;
        const size_t length = Utf8CharacterAt(text, at, code);
        line.push_back(length > 0 ? text.substr(at, length) : "\xEF\xBF\xBD");
        at += length > 0 ? length : 1;
    }
    return out;
}

}  // namespace platform
