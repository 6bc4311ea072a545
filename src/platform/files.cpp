// File-system helpers: the executable's folder, changing and testing directories, reading
// a whole file or parts of an open one.
#include "Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "Error.h"
#include "SdlDrivers.h"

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

// The files given to ReadFilesAhead, read in turn by a thread of their own. Program end
// stops and waits for the thread.
class FilesAhead {
public:
    ~FilesAhead() { Drop(); }

    void Start(std::vector<std::string> paths) {
        Drop();
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::string& path : paths) entries_.push_back(Entry{std::move(path), false, false, false, std::nullopt});
        try {
            worker_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            entries_.clear();  // no thread to be had: every file is read by its reader
        }
    }

    // The bytes of path if it is read ahead, waiting for its turn; once.
    std::optional<std::vector<uint8_t>> Take(const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex_);
        const auto found =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.Taken && e.Path == path; });
        if (found == entries_.end()) return std::nullopt;
        const size_t index = static_cast<size_t>(found - entries_.begin());
        // While this waits, the entries may be dropped (and others started): it is looked up again.
        const auto mine = [&] { return index < entries_.size() && entries_[index].Path == path; };
        read_.wait(lock, [&] { return !mine() || entries_[index].Read; });
        if (!mine() || entries_[index].Taken) return std::nullopt;
        Entry& entry = entries_[index];
        entry.Taken = true;
        std::optional<std::vector<uint8_t>> bytes = std::move(entry.Bytes);
        entry.Bytes.reset();
        return bytes;
    }

    size_t Drop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        if (worker_.joinable()) worker_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        const size_t notTaken = static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.Taken && !e.Unreadable; }));
        entries_.clear();
        stop_ = false;
        read_.notify_all();
        return notTaken;
    }

private:
    // Beyond this a file is left to its reader, which may well refuse it, or, for a long
    // sound, open it and stream it without ever taking these bytes.
    static constexpr size_t maxAheadBytes = size_t{1} << 20;

    struct Entry {
        std::string Path;
        bool Read = false;  // tried: Bytes hold the file, or nothing when it could not be read
        bool Taken = false;
        bool Unreadable = false;  // tried and not read: too large, missing, a folder
        std::optional<std::vector<uint8_t>> Bytes;
    };

    void Run() {
        for (size_t i = 0;; ++i) {
            std::string path;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_ || i >= entries_.size()) break;
                path = entries_[i].Path;
            }
            std::optional<std::vector<uint8_t>> bytes;
            try {
                bytes = ReadNow(path, maxAheadBytes, "");
            } catch (const std::exception&) {
                // Told by the reader that wants the file, when it reads it.
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                entries_[i].Unreadable = !bytes;
                entries_[i].Bytes = std::move(bytes);
                entries_[i].Read = true;
            }
            read_.notify_all();
        }
        // Whatever is left unread is read by its reader.
        std::lock_guard<std::mutex> lock(mutex_);
        for (Entry& entry : entries_) entry.Read = true;
        read_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable read_;
    std::vector<Entry> entries_;  // fixed while the thread runs: it refers to them by index
    bool stop_ = false;
    std::thread worker_;
};

FilesAhead& Ahead() {
    static FilesAhead ahead;
    return ahead;
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path, size_t maxBytes, const std::string& tooLong) {
    if (std::optional<std::vector<uint8_t>> bytes = Ahead().Take(path))
        if (bytes->size() <= maxBytes) return std::move(*bytes);
    return ReadNow(path, maxBytes, tooLong);
}

void ReadFilesAhead(std::vector<std::string> paths) {
    PrepareSdlEnvironment();  // settled before our first thread reads it
    Ahead().Start(std::move(paths));
}

size_t DropFilesReadAhead() { return Ahead().Drop(); }

}  // namespace platform
