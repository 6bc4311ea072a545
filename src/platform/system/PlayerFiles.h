// The small files the game keeps for its player (settings, and the like): where they live
// by the XDG base directories, read with a bound and without waiting, replaced whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// The folder of a kind of the player's files: the value of the XDG variable when it is an
// absolute path (a relative one is ignored, as the XDG base directories want), else, when
// homeFallback, $HOME/homeRelative where HOME is absolute; empty when there is none.
std::string XdgFolder(const char* variable, const char* homeRelative, bool homeFallback);

// Makes every missing folder of dir (0700), as the XDG base directories ask. Gives the
// empty text, or what failed ("cannot create folder ...: ...").
std::string MakeFolders(const std::string& dir);

// What reading a small file found.
struct SmallFile {
    enum class Outcome {
        Read,        // Bytes holds the whole file
        Missing,     // nothing by that name (a folder on the way is missing, or a file)
        NotRegular,  // a folder, a FIFO, a device or a socket: never waited on, never read
        TooLarge,    // more than the bound: nothing of it is read
        Unreadable,  // the open or a read failed with Error (a symlink loop, no permission)
    };
    Outcome Result = Outcome::Missing;
    std::string Bytes;
    int Error = 0;  // errno of Unreadable
};

// Reads a regular file of at most maxBytes. The open never waits (a FIFO without a writer
// is refused at once) and at most maxBytes + 1 bytes are ever read, however large the file
// is or grows while it is read.
SmallFile ReadSmallFile(const std::string& path, size_t maxBytes);

// A short text for what a read found ("is not a regular file", "cannot be read: ..."),
// empty for Read and Missing.
std::string SmallFileProblem(const SmallFile& file, size_t maxBytes);

// Replaces path with a file holding contents, whole or not at all: missing folders are made
// (0700), a new file of a unique name is written beside it, flushed to the disk and renamed
// over path, so that a crash or a full disk leaves the old file whole, and of two writers at
// once the last wins, whole. The new file has the old one's permissions, or only its
// owner's. beforeRename (a seam for tests) runs when the new file is
// flushed; when it returns false the new file is removed and path left as it was. Returns
// the empty text when path was replaced, else what failed ("cannot create folder ...: ...").
std::string ReplaceFileWhole(const std::string& path, const std::string& contents,
                             const std::function<bool(const std::string& newFile)>& beforeRename = {});

}  // namespace platform
