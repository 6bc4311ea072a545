// Writes the Sound folder: each sound normalised to its own peak, so that the music, a
// background sound and an effect playing together still stay below full scale.
#include "Sounds.h"

#include <array>

#include "Parts.h"
#include "Synth.h"
#include "assets/AssetTables.h"

namespace maker {
namespace {

struct SoundMaker {
    SoundIndex Index;
    Sound (*Make)();
    float Peak;  // the background sounds sit under the music, the music under the effects
};

// One maker per row of the game's sound table, in its order.
constexpr auto SoundMakers = std::to_array<SoundMaker>({
    {sndSelect, MakeSelect, 0.45f},
    {sndLevel, MakeLevelFanfare, 0.5f},
    {sndPut, MakePut, 0.4f},
    {sndBreak, MakeBreak, 0.45f},
    {sndGameOver, MakeGameOverPhrase, 0.5f},
    {sndMusic, MakeMusic, 0.45f},
    {sndHeavyBell, MakeHeavyBell, 0.3f},
    {sndSiren, MakeSiren, 0.28f},
    {sndHeliLoop, MakeHeliLoop, 0.3f},
});
static_assert(SoundMakers.size() == SoundCount, "one maker per sound");
static_assert(
    [] {
        for (int i = 0; i < SoundCount; ++i)
            if (SoundMakers[i].Index != i) return false;
        return true;
    }(),
    "the makers in the order of the sound table");

}  // namespace

void WriteSounds(const std::string& outDir) {
    for (const SoundMaker& maker : SoundMakers) {
        Sound sound = maker.Make();
        Normalise(sound.Samples, maker.Peak);
        WriteWav(TreeFile(outDir, SoundPath(maker.Index)), sound);
    }
}

}  // namespace maker
