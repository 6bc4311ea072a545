// SDL_mixer's functions found in the library at run time, once, before the sound device opens.
#include "MixerLibrary.h"
#include "Sound.h"
#include "platform/system/Ahead.h"
#include "platform/system/SharedLibrary.h"

namespace platform {

namespace {

// The name of the library's ABI, as its Debian package installs it.
constexpr const char* systemMixer = "libSDL2_mixer-2.0.so.0";

MixerLibrary systemTable;

// Opens the library and fills the table from it; false (the table left empty) when the library
// cannot be opened or lacks one of the functions.
bool LoadMixerLibrary(const char* fileName, MixerLibrary& table) {
    SharedLibrary library(fileName);
    MixerLibrary found;
    library.Find("Mix_OpenAudio", found.OpenAudio);
    library.Find("Mix_CloseAudio", found.CloseAudio);
    library.Find("Mix_QuerySpec", found.QuerySpec);
    library.Find("Mix_AllocateChannels", found.AllocateChannels);
    library.Find("Mix_HookMusic", found.HookMusic);
    library.Find("Mix_SetPostMix", found.SetPostMix);
    library.Find("Mix_LoadWAV_RW", found.LoadWAV_RW);
    library.Find("Mix_FreeChunk", found.FreeChunk);
    library.Find("Mix_VolumeChunk", found.VolumeChunk);
    library.Find("Mix_PlayChannelTimed", found.PlayChannelTimed);
    library.Find("Mix_HaltChannel", found.HaltChannel);
    library.Find("Mix_Playing", found.Playing);
    library.Find("Mix_GetChunk", found.GetChunk);
    library.Find("Mix_SetPanning", found.SetPanning);
    if (!library.Complete()) return false;
    table = found;
    return true;
}

bool LoadMixerOnce() {
    static const bool loaded = LoadMixerLibrary(systemMixer, systemTable);
    return loaded;
}

// Mapped ahead while the assets load: the first frame comes at 41 ms with it and 46 ms
// without (bench/first_frame.sh's timer, medians of 31 interleaved runs; 12 % later).
Ahead& MixerAhead() {
    static Ahead ahead;  // joined by the first LoadMixer, at the latest at program end
    return ahead;
}

}  // namespace

bool LoadMixer() {
    MixerAhead().Join();
    return LoadMixerOnce();
}

void LoadSoundLibraryAhead() {
    MixerAhead().Start([] { LoadMixerOnce(); });
}

void FinishLoadingMixer() { MixerAhead().Join(); }

const MixerLibrary& Mixer() { return systemTable; }

}  // namespace platform
