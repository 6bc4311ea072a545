// TStrings and TStringList, and the text-file reading rules of LoadFromFile.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "assets/StringList.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"

namespace {

// The error text for a file that cannot be opened for reading.
std::string OpenErrorText(const std::string& path, int error) {
    // A missing file and a missing folder give the same error code, so the folder is tested apart:
    // "a/b.txt" without a folder "a" is an invalid filename, while a bare "b.txt" has no folder
    // part and is simply not found.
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
    // An empty source leaves this list as it was instead of clearing it.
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
    // One write may take fewer bytes than asked, so the loop goes on from what was written, and a
    // call interrupted by a signal is tried again.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Kept before close, which may overwrite errno.
            int error = errno;
            ::close(fd);
            throw platform::Error(platform::Format("I/O error %d", error));
        }
        written += static_cast<size_t>(n);
    }
    // Closing can report a write error that the writes themselves did not.
    if (::close(fd) != 0) throw platform::Error(platform::Format("I/O error %d", errno));
}

// Lines are appended to what the list already holds; a caller that wants only the file's lines
// must call Clear first.
void TStrings::LoadFromFile(const std::string& path) {
    int error = 0;
    const platform::OpenFile file = platform::OpenRegularFile(path, error);
    if (!file.IsOpen()) {
        if (error == 0) throw platform::CannotOpenFile(path);  // a FIFO, a device, a folder
        throw platform::Error(OpenErrorText(path, error), path);
    }
    const platform::Error tooLarge(platform::Format("I/O error %d", EFBIG), path);
    if (file.Size() > MaxTextFileBytes) throw tooLarge;

    // Lines are added as they are completed, so a read error keeps the lines read before it.
    // The bound holds also for a file that grows while it is read, and so for every line.
    std::string line;
    // Kept outside the read loop, so a CR as the last byte of one 4096-byte block and a LF as the
    // first of the next still make one line end.
    bool afterCr = false;
    char buffer[4096];
    uint64_t at = 0;
    for (;;) {
        const size_t n = file.ReadAt(at, buffer, sizeof buffer, &error);
        if (error != 0) throw platform::Error(platform::Format("I/O error %d", error), path);
        if (n == 0) break;
        at += n;
        if (at > MaxTextFileBytes) throw tooLarge;
        for (size_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == 26) {  // Ctrl-Z ends a text file
                if (!line.empty()) Add(line);
                return;
            }
            if (afterCr) {
                afterCr = false;
                // Only the LF directly after a CR is dropped: CR LF LF B gives one line end, and
                // the next line is a LF followed by B.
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
    // A last line without a CR still counts, but a file that ends in a line end adds no empty line
    // after it.
    if (!line.empty()) Add(line);
}

void TStringList::Add(const std::string& text) {
    ++count_;
    // Entries may be longer than the count after a Delete, so this resize either grows the vector
    // by one or trims leftovers; the last slot is then overwritten in both cases.
    Entries.resize(static_cast<size_t>(count_));
    Entries[static_cast<size_t>(count_ - 1)] = text;
}

// Later entries move down one place and only the count shrinks, so a stale string stays at the end
// of Entries; go by Count, not by the vector's size. An index outside the list is ignored, and
// CurrentIndex stays put.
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
    // The copy is complete before Entries is replaced, so assigning a list to itself keeps its
    // entries.
    std::vector<std::string> copy(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) copy[i] = other.Get(i);
    Entries = std::move(copy);
    count_ = count;
}

std::string TStringList::GetCurrent() const {
    // Tested against the count, since Entries can hold deleted leftovers beyond it.
    if (CurrentIndex >= 0 && CurrentIndex < count_) return Entries[CurrentIndex];
    return std::string();
}
