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

// A regular file open for reading; closed with the object.
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~OpenFile();
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    bool IsOpen() const { return fd_ >= 0; }
    uint64_t Size() const { return size_; }  // when it was opened
    // Reads up to `count` bytes at `at` and returns how many it got: fewer at the end of
    // the file, 0 also when it cannot read. Does not move any shared position, so one
    // thread may read while another waits for nothing.
    size_t ReadAt(uint64_t at, void* out, size_t count) const;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Opens a regular file. Errors, naming the file: "Cannot open file %s" when it is missing,
// a folder or unreadable; tooLong when it holds more than maxBytes.
OpenFile OpenFileForReading(const std::string& path, size_t maxBytes, const std::string& tooLong);

// The bytes of a regular file. Errors, naming the file: "Cannot open file %s" when it is
// missing, a folder or unreadable; tooLong when it holds more than maxBytes.
std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes, const std::string& tooLong);

}  // namespace platform
