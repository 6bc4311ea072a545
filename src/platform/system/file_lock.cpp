// The lock on a player's file: flock on a lock file, taken without waiting and tried again
// a while, so that a program holding it for ever never freezes the game.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "FileLock.h"
#include "PlayerFiles.h"

namespace platform {

FileLock::FileLock(const std::string& path, int waitMilliseconds) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        problem_ = MakeFolders(path.substr(0, slash));
        if (!problem_.empty()) return;
    }
    // Never waits on the open either: a FIFO put in its place is refused below.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) {
        problem_ = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem_ = path + " is not a regular file";
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(fd);
            problem_ = "cannot lock " + path + ": " + std::strerror(error);
            return;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            problem_ = path + " is held by another program";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
}

}  // namespace platform
