// The player's small files: XDG folders, bounded reads that never wait, whole replacement.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Files.h"
#include "PlayerFiles.h"

namespace platform {

namespace {

// Finds the player's folders, reads small files within a bound and replaces them whole. An
// environment variable counts only when it holds an absolute path; otherwise it is treated as
// unset. ReadSmallFile reports an outcome with its errno, which SmallFileProblem puts into words.
// ReplaceFileWhole makes the folders, fills and flushes a temporary file, and only then renames it
// over the old one, so a failure before the rename leaves the old contents in place.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string ErrnoText(int error) { return std::strerror(error); }

// A write may take only part of the bytes, so it goes on from where the last one stopped. On
// false, the caller reports errno.
bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string MakeFolders(const std::string& dir) {
    // Starts at 1 to skip a leading slash: "/a/b" makes "/a", then "/a/b". A folder already there
    // is passed over by EEXIST, which also covers "." and "/".
    for (size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? dir : dir.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create folder " + part + ": " + ErrnoText(errno);
        if (slash == std::string::npos) break;
    }
    return "";
}

std::string XdgFolder(const char* variable, const char* homeRelative, bool homeFallback) {
    std::string folder = AbsoluteVariable(variable);
    // Without homeFallback, an unset variable gives an empty string, and so does a missing or
    // relative HOME.
    if (!folder.empty() || !homeFallback) return folder;
    const std::string home = AbsoluteVariable("HOME");
    return home.empty() ? "" : home + "/" + homeRelative;
}

SmallFile ReadSmallFile(const std::string& path, size_t maxBytes) {
    SmallFile file;
    int error = 0;
    const OpenFile open = OpenRegularFile(path, error);
    if (!open.IsOpen()) {
        // ENOTDIR means a parent in the path is no folder, so the file cannot exist either. An
        // error of 0 with nothing open is how OpenRegularFile tells of something other than a
        // regular file.
        file.Result = error == ENOENT || error == ENOTDIR ? SmallFile::Outcome::Missing
                      : error == 0                        ? SmallFile::Outcome::NotRegular
                                                          : SmallFile::Outcome::Unreadable;
        file.Error = error;
        return file;
    }
    if (open.Size() > maxBytes) {
        file.Result = SmallFile::Outcome::TooLarge;
        return file;
    }
    // One byte past the bound tells a file that grew since it was opened.
    file.Bytes.resize(maxBytes + 1);
    // With maxBytes 1024, 1025 bytes are asked for: getting 1024 is accepted, getting 1025 is
    // TooLarge.
    const size_t got = open.ReadAt(0, file.Bytes.data(), file.Bytes.size(), &error);
    file.Bytes.resize(got);
    if (error != 0) {
        file.Result = SmallFile::Outcome::Unreadable;
        file.Error = error;
        file.Bytes.clear();
    } else if (got > maxBytes) {
        file.Result = SmallFile::Outcome::TooLarge;
        file.Bytes.clear();
    } else {
        file.Result = SmallFile::Outcome::Read;
    }
    return file;
}

std::string SmallFileProblem(const SmallFile& file, size_t maxBytes) {
    switch (file.Result) {
        case SmallFile::Outcome::Read:
        // A missing file is no problem to report; callers who care must look at Result.
        case SmallFile::Outcome::Missing: return "";
        case SmallFile::Outcome::NotRegular: return "is not a regular file";
        case SmallFile::Outcome::TooLarge: return "is larger than " + std::to_string(maxBytes / 1024) + " KB";
        case SmallFile::Outcome::Unreadable: return "cannot be read: " + ErrnoText(file.Error);
    }
    return "";
}

std::string ReplaceFileWhole(const std::string& path, const std::string& contents,
                             const std::function<bool(const std::string& newFile)>& beforeRename) {
    const size_t slash = path.rfind('/');
    // "save" gives ".", "/save" gives "/", and "/a/save" gives "/a".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (std::string failed = MakeFolders(dir); !failed.empty()) return failed;
    // A name of its own in the same folder, so that the rename stays on one file system.
    std::string newFile = path + ".new-XXXXXX";
    // Creates the file readable and writable by the owner only, and puts the real name into
    // newFile, which the later steps use.
    const int fd = ::mkostemp(newFile.data(), O_CLOEXEC);
    if (fd < 0) return "cannot write in " + dir + ": " + ErrnoText(errno);
    const auto abandon = [&](const std::string& what) {
        // Saved first, since close and unlink may change errno.
        const int error = errno;
        ::close(fd);
        ::unlink(newFile.c_str());
        return what + ErrnoText(error);
    };
    // The new file takes the old one's permissions (a new one stays the owner's alone).
    struct stat old {};
    // The mask drops the file type: 0100644 becomes 0644.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon("cannot write " + newFile + ": ");
    if (!WriteAll(fd, contents)) return abandon("cannot write " + newFile + ": ");
    // Flushed before the rename; otherwise a power cut could leave the final name on a file whose
    // contents never reached the disk.
    if (::fsync(fd) != 0) return abandon("cannot flush " + newFile + ": ");
    if (beforeRename && !beforeRename(newFile)) {
        errno = ECANCELED;
        return abandon("replacing " + path + " was abandoned: ");
    }
    // The descriptor is gone even when close fails, so abandon, which closes it again, must not be
    // used from here on.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(newFile.c_str());
        return "cannot write " + newFile + ": " + ErrnoText(error);
    }
    if (::rename(newFile.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(newFile.c_str());
        return "cannot replace " + path + ": " + ErrnoText(error);
    }
    // The rename itself reaches the disk with the folder.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The replacement has already happened, so a folder that cannot be opened or flushed is not
    // reported as a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return "";
}

}  // namespace platform
