// Small text helpers: decimal text of a number, and whether a path names a file.
#pragma once

#include <cstdint>
#include <string>

std::string DecimalText(int32_t n);
// True for an existing file; false when it does not exist or is a directory.
bool FileFound(const std::string& path);
