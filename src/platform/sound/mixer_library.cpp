// SDL_mixer's functions found in the library at run time, once, before the sound device opens.
#include <dlfcn.h>
#include <sys/resource.h>

#include <system_error>
#include <thread>

#include "MixerLibrary.h"
#include "Sound.h"
#include "platform/system/Signals.h"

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

namespace {

// The thread of LoadMixerAhead, joined at the latest at program end.
class AheadLoad {
public:
    ~AheadLoad() { Wait(); }
    void Start() {
        if (started_) return;
        started_ = true;
        // Under a limit of address space the thread's stack would take room that the fonts'
        // lookups and the libraries need: the library then opens with the device, as ever.
        rlimit space{};
        if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur != RLIM_INFINITY) return;
        try {
            const QuitSignalsBlocked forTheThread;
            worker_ = std::thread([] { LoadMixer(); });
        } catch (const std::system_error&) {
            // No thread to be had: the library opens when the sound device does.
        }
    }
    void Wait() {
        if (worker_.joinable()) worker_.join();
    }

private:
    bool started_ = false;
    std::thread worker_;
};

AheadLoad& Ahead() {
    static AheadLoad ahead;
    return ahead;
}

}  // namespace

void LoadSoundLibraryAhead() { Ahead().Start(); }

void FinishLoadingMixer() { Ahead().Wait(); }

const MixerLibrary& Mixer() { return systemTable; }

}  // namespace platform
