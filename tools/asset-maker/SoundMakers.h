// The maker's row for each sound of the game's table: its generator, the peak it is
// normalised to, and the length its file must have. The maker writes from these rows and
// the asset tree's test checks each file against its row.
#pragma once

#include <array>

#include "Sounds.h"
#include "assets/AssetTables.h"

namespace maker {

struct SoundMaker {
    SoundIndex Index;
    Sound (*Make)();
    float Peak;  // the background sounds sit under the music, the music under the effects
    double MinSeconds, MaxSeconds;
};

// One maker per row of the game's sound table, in its order.
inline constexpr auto SoundMakers = std::to_array<SoundMaker>({
    {sndSelect, MakeSelect, 0.45f, 0.01, 0.3},
    {sndLevel, MakeLevelFanfare, 0.5f, 0.5, 4},
    {sndPut, MakePut, 0.4f, 0.05, 0.8},
    {sndBreak, MakeBreak, 0.45f, 0.2, 2.5},
    {sndGameOver, MakeGameOverPhrase, 0.5f, 1, 6},
    {sndMusic, MakeMusic, 0.45f, 90, 90},
    {sndHeavyBell, MakeHeavyBell, 0.3f, 2, 12},
    {sndSiren, MakeSiren, 0.28f, 1.5, 10},
    {sndHeliLoop, MakeHeliLoop, 0.3f, 0.5, 10},
});
static_assert(SoundMakers.size() == SoundCount, "one maker per sound");
static_assert(
    [] {
        for (int i = 0; i < SoundCount; ++i)
            if (SoundMakers[i].Index != i || SoundMakers[i].MinSeconds > SoundMakers[i].MaxSeconds) return false;
        return true;
    }(),
    "the makers in the order of the sound table, each with a length range");

}  // namespace maker
