// Decimal text, the file test, UTF-8 characters and digits.
#include <filesystem>

#include "assets/TextHelpers.h"

// Converts numbers to decimal text and back, and tests for regular files, reporting failure as
// false instead of throwing.
std::string DecimalText(int32_t n) { return std::to_string(n); }

bool FileFound(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

bool ReadDigits(std::string_view text, size_t most, int64_t& value) {
    if (text.empty() || text.size() > most) return false;
    value = 0;
    for (char c : text) {
        // Digits read before a bad character stay in value: "12x" returns false with 12 left
        // there.
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}
