// File-system helpers of the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The folder of the running executable, ending in "/", or empty when unknown.
std::string ExecutableDir();
// Changes the working directory; false when it cannot.
bool ChangeDirectory(const std::string& path);
bool DirectoryExists(const std::string& path);

// The bytes of a regular file. Errors, naming the file: "Cannot open file %s" when it is
// missing, a folder or unreadable; tooLong when it holds more than maxBytes.
std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes, const std::string& tooLong);

// Starts reading these files, in this order, on a thread of its own, for the ReadFileBytes
// calls that follow: each call for one of them waits for its turn and takes its bytes
// instead of reading the file again (once). A file that cannot be read ahead is left to its
// ReadFileBytes, which reports it as ever.
void ReadFilesAhead(std::vector<std::string> paths);
// Stops reading ahead and drops what was read and not taken. Returns how many of the
// files were not taken.
size_t DropFilesReadAhead();

}  // namespace platform
