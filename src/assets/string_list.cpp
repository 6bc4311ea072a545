// TStrings and TStringList, and the text-file reading rules of LoadFromFile.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "assets/StringList.h"
#include "platform/Error.h"

namespace {

// The error text for a file that cannot be opened for reading.
std::string OpenErrorText(const std::string& path, int error) {
    if (error == ENOENT) {
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code ignored;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
            return "Invalid filename";
        }
        return "File not found";
    }
    if (error == ENOTDIR) return "Invalid filename";
    if (error == EACCES || error == EPERM) return "File access denied";
    return platform::Format("I/O error %d", error);
}

}  // namespace

void TStrings::Assign(const TStrings& other) {
    if (other.Count() == 0) return;
    Clear();
    for (int32_t i = 0; i < other.Count(); ++i) Add(other.Get(i));
}

void TStrings::AddStrings(const TStrings& other) {
    const int32_t count = other.Count();  // taken once, so adding a list to itself ends
    for (int32_t i = 0; i < count; ++i) Add(other.Get(i));
}

void TStrings::SaveToFile(const std::string& path) const {
    if (Count() == 0) return;
    std::string text;
    for (int32_t i = 0; i < Count(); ++i) text += Get(i) + "\r\n";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw platform::Error("Cannot create file " + path);
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            throw platform::Error(platform::Format("I/O error %d", error));
        }
        written += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) throw platform::Error(platform::Format("I/O error %d", errno));
}

void TStrings::LoadFromFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw platform::Error(OpenErrorText(path, errno), path);

    // Lines are added as they are completed, so a read error keeps the lines read before it.
    std::string line;
    bool afterCr = false;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            throw platform::Error(platform::Format("I/O error %d", error), path);
        }
        if (n == 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == 26) {  // Ctrl-Z ends a text file
                ::close(fd);
                if (!line.empty()) Add(line);
                return;
            }
            if (afterCr) {
                afterCr = false;
                if (c == '\n') continue;
            }
            if (c == '\r') {
                Add(line);
                line.clear();
                afterCr = true;
            } else {
                line += c;
            }
        }
    }
    ::close(fd);
    if (!line.empty()) Add(line);
}

void TStringList::Add(const std::string& text) {
    ++count_;
    Entries.resize(static_cast<size_t>(count_));
    Entries[static_cast<size_t>(count_ - 1)] = text;
}

void TStringList::Delete(int32_t index) {
    if (index < 0 || index >= count_) return;
    for (int32_t i = index; i + 1 < count_; ++i) Entries[i] = Entries[i + 1];
    --count_;
}

void TStringList::Clear() {
    count_ = 0;
    Entries.clear();
}

void TStringList::Assign(const TStrings& other) {
    const int32_t count = other.Count();
    if (count == 0) return;
    std::vector<std::string> copy(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) copy[i] = other.Get(i);
    Entries = std::move(copy);
    count_ = count;
}

std::string TStringList::GetCurrent() const {
    if (CurrentIndex >= 0 && CurrentIndex < count_) return Entries[CurrentIndex];
    return std::string();
}
