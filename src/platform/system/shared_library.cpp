// Libraries opened at run time, and their functions found by name.
#include <dlfcn.h>

#include "SharedLibrary.h"

namespace platform {

SharedLibrary::SharedLibrary(const char* fileName) : fileName_(fileName) {
    // Lazily bound, as the loader binds the libraries the executable names.
    handle_ = dlopen(fileName, RTLD_LAZY | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        failure_ = why ? why : fileName_ + ": cannot be opened";
    }
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found && failure_.empty()) failure_ = fileName_ + " has no " + name;
    return found;
}

}  // namespace platform
