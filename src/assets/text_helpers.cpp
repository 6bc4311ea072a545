// Decimal text and the file test.
#include <filesystem>

#include "assets/TextHelpers.h"

std::string DecimalText(int32_t n) { return std::to_string(n); }

bool FileFound(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}
