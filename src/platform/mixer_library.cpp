// SDL_mixer's functions found in the library at run time, once, before the sound device opens.
#include <dlfcn.h>

#include "MixerLibrary.h"

namespace platform {

namespace {

// The name of the library's ABI, as its Debian package installs it.
constexpr const char* systemMixer = "libSDL2_mixer-2.0.so.0";

MixerLibrary systemTable;

template <typename Function>
bool Resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

// Opens the library and fills the table from it; false (the table left empty) when the library
// cannot be opened or lacks one of the functions.
bool LoadMixerLibrary(const char* fileName, MixerLibrary& table) {
    // Lazily bound, as the loader binds the libraries the executable names.
    void* library = dlopen(fileName, RTLD_LAZY | RTLD_LOCAL);
    if (!library) return false;
    MixerLibrary found;
    const bool complete =
        Resolve(library, "Mix_OpenAudio", found.OpenAudio) && Resolve(library, "Mix_CloseAudio", found.CloseAudio) &&
        Resolve(library, "Mix_QuerySpec", found.QuerySpec) &&
        Resolve(library, "Mix_AllocateChannels", found.AllocateChannels) &&
        Resolve(library, "Mix_HookMusic", found.HookMusic) && Resolve(library, "Mix_SetPostMix", found.SetPostMix) &&
        Resolve(library, "Mix_LoadWAV_RW", found.LoadWAV_RW) && Resolve(library, "Mix_FreeChunk", found.FreeChunk) &&
        Resolve(library, "Mix_VolumeChunk", found.VolumeChunk) &&
        Resolve(library, "Mix_PlayChannelTimed", found.PlayChannelTimed) &&
        Resolve(library, "Mix_HaltChannel", found.HaltChannel) && Resolve(library, "Mix_Playing", found.Playing) &&
        Resolve(library, "Mix_GetChunk", found.GetChunk) && Resolve(library, "Mix_SetPanning", found.SetPanning);
    if (!complete) {
        dlclose(library);
        return false;
    }
    table = found;
    return true;
}

}  // namespace

bool LoadMixer() {
    static const bool loaded = LoadMixerLibrary(systemMixer, systemTable);
    return loaded;
}

const MixerLibrary& Mixer() { return systemTable; }

}  // namespace platform
