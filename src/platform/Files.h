// File-system helpers of the machine.
#pragma once

#include <string>

namespace platform {

// The folder of the running executable, ending in "/", or empty when unknown.
std::string ExecutableDir();
// Changes the working directory; false when it cannot.
bool ChangeDirectory(const std::string& path);
bool DirectoryExists(const std::string& path);

}  // namespace platform
