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
    // thread may read while another waits for nothing. When it stops on a read error,
    // error (if given) gets its errno, else 0.
    size_t ReadAt(uint64_t at, void* out, size_t count, int* error = nullptr) const;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Every file the game reads is opened by one of these. The open never waits (a FIFO, a
// device or a socket in place of a file is refused at once, never waited on) and only a
// regular file is kept.

// Opens a regular file. Errors, naming the file: "Cannot open file %s" when it is missing,
// unreadable or no regular file (a folder, a FIFO, a device); tooLong when it holds more
// than maxBytes.
OpenFile OpenFileForReading(const std::string& path, size_t maxBytes, const std::string& tooLong);

// The same open for a reader with texts of its own: a closed file when it cannot, with
// error the open's errno, or 0 when path names anything but a regular file.
OpenFile OpenRegularFile(const std::string& path, int& error);

// The bytes of a regular file, opened as above. Errors, naming the file: "Cannot open file
// %s" when it is missing, unreadable or no regular file; tooLong when it holds more than
// maxBytes.
std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes, const std::string& tooLong);

// The files the game writes when asked (the shot, the stage figures) are opened by the same
// rule: the open never waits, and only a regular file, or a new one, is written; a FIFO, a
// device or a folder in its place is refused at once. Writes bytes into path, replacing what
// it held, and gives the empty text, or what failed ("is not a regular file (a FIFO, a device
// or a folder)", "cannot be written: No space left on device"), the write and the close
// included.
std::string WriteOutputFile(const std::string& path, const void* bytes, size_t count);

}  // namespace platform
