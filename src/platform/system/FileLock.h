// A lock that games running at once take on a file of the player's before they change it:
// an flock on a small lock file beside it, held for the lock's life.
#pragma once

#include <string>

namespace platform {

class FileLock {
public:
    // Takes the lock on path (made, with its folders, when missing), waiting at most
    // waitMilliseconds for another holder to let it go.
    FileLock(const std::string& path, int waitMilliseconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Why the lock is not held ("cannot open ...: ...", "... is held by another program"),
    // empty when it is.
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace platform
