// Small text helpers: decimal text of a number, whether a path names a file, and reading the
// text of the player's files (UTF-8 characters, runs of digits).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/Utf8.h"

std::string DecimalText(int32_t n);
// True for an existing file; false when it does not exist or is a directory.
bool FileFound(const std::string& path);

using platform::Utf8CharacterAt;
// The value of text when it is 1 to `most` decimal digits and nothing else.
bool ReadDigits(std::string_view text, size_t most, int64_t& value);
