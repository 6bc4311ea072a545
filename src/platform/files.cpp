// File-system helpers: the executable's folder, changing and testing directories.
#include "Files.h"

#include <filesystem>
#include <system_error>

#include <SDL.h>
#include <unistd.h>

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

}  // namespace platform
