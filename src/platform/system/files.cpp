// File-system helpers: the executable's folder, changing and testing directories, reading
// a whole file or parts of an open one.
#include "Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Error.h"

namespace platform {

std::string ExecutableDir() {
    if (char* base = SDL_GetBasePath()) {
        std::string dir = base;
        SDL_free(base);
        if (!dir.empty() && dir.back() != '/') dir += '/';
        return dir;
    }
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    std::string dir = exe.parent_path().string();
    return dir.empty() ? "" : dir + "/";
}

bool ChangeDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool DirectoryExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

namespace {

// Opens path for reading without waiting on whatever it names: a FIFO with no writer, a
// device or a socket would hold open() or read() for ever, so the open does not wait and
// only a regular file is kept. Gives the descriptor, or -1 with error set to the open's
// errno, or to 0 when path names anything but a regular file.
int OpenRegularNoWait(const std::string& path, int& error, uint64_t& size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = 0;
        return -1;
    }
    // Reads of a regular file never wait on a writer; the flag only mattered for the open.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    error = 0;
    size = static_cast<uint64_t>(info.st_size);
    return fd;
}

// The descriptor of a regular file of at most maxBytes, with its size.
int OpenBoundedFile(const std::string& path, size_t maxBytes, const std::string& tooLong, uint64_t& size) {
    int error = 0;
    int fd = OpenRegularNoWait(path, error, size);
    if (fd < 0) throw CannotOpenFile(path);
    if (size > maxBytes) {
        ::close(fd);
        throw Error(tooLong, path);
    }
    return fd;
}

}  // namespace

OpenFile::~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
}

OpenFile::OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

size_t OpenFile::ReadAt(uint64_t at, void* out, size_t count, int* error) const {
    size_t got = 0;
    if (error) *error = 0;
    while (got < count) {
        ssize_t n = ::pread(fd_, static_cast<char*>(out) + got, count - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && error) *error = errno;
        if (n <= 0) break;  // the end, or the file shrank or failed since it was opened
        got += static_cast<size_t>(n);
    }
    return got;
}

OpenFile OpenFileForReading(const std::string& path, size_t maxBytes, const std::string& tooLong) {
    uint64_t size = 0;
    int fd = OpenBoundedFile(path, maxBytes, tooLong, size);
    return OpenFile(fd, size);
}

OpenFile OpenRegularFile(const std::string& path, int& error) {
    uint64_t size = 0;
    int fd = OpenRegularNoWait(path, error, size);
    return fd < 0 ? OpenFile() : OpenFile(fd, size);
}

namespace {

std::vector<uint8_t> ReadNow(const std::string& path, size_t maxBytes, const std::string& tooLong) {
    uint64_t size = 0;
    int fd = OpenBoundedFile(path, maxBytes, tooLong, size);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw CannotOpenFile(path);
        }
        if (n == 0) break;  // the file shrank while it was read
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes, const std::string& tooLong) {
    return ReadNow(path, maxBytes, tooLong);
}

std::string WriteOutputFile(const std::string& path, const void* bytes, size_t count) {
    static const std::string notRegular = "is not a regular file (a FIFO, a device or a folder)";
    const auto failed = [](const char* what, int error) { return std::string(what) + ": " + std::strerror(error); };
    // No O_TRUNC: a device or FIFO found in place is left as it was. A FIFO without a reader
    // refuses a non-blocking open for writing (ENXIO); a folder refuses any (EISDIR).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return errno == ENXIO || errno == EISDIR ? notRegular : failed("cannot be created", errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return notRegular;
    }
    if (::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return failed("cannot be written", error);
    }
    const char* at = static_cast<const char*>(bytes);
    size_t left = count;
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return failed("cannot be written", error);
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return failed("cannot be written", errno);
    return "";
}

}  // namespace platform
