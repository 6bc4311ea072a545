// SDL_mixer, opened at run time (ahead on a thread of its own, or when the sound device first
// opens) rather than by the loader before main: the library brings some seventy others
// (decoders and synthesisers the game never uses, for it plays only waves and its own streams),
// and while the loader maps them a quit signal would kill the game instead of ending it.
// Without the library the game plays silent.
#pragma once

#include <SDL_mixer.h>

namespace platform {

// The mixer's functions that the sound code calls, named as the mixer names them.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HookMusic) HookMusic = nullptr;
    decltype(&Mix_SetPostMix) SetPostMix = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_VolumeChunk) VolumeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_GetChunk) GetChunk = nullptr;
    decltype(&Mix_SetPanning) SetPanning = nullptr;

    // Plays until the chunk ends `loops` more times (-1: for ever), as the mixer's macro does.
    int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const {
        return PlayChannelTimed(channel, chunk, loops, -1);
    }
};

// The system's SDL_mixer, opened on the first call (later calls give the same answer), after
// the load started ahead has ended; true when Mixer() may be used. From the game's thread.
bool LoadMixer();
// Waits until a load started ahead has ended: before a fork, a thread that maps libraries holds
// the loader's lock, which the child would then wait on for ever.
void FinishLoadingMixer();

// The table of the system's SDL_mixer, once LoadMixer has returned true.
const MixerLibrary& Mixer();

}  // namespace platform
