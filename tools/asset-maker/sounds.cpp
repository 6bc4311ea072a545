// Writes the Sound folder: each sound normalised to its own peak, so that the music, a
// background sound and an effect playing together still stay below full scale.
#include "Parts.h"
#include "SoundMakers.h"
#include "Synth.h"

namespace maker {

void WriteSounds(const std::string& outDir) {
    for (const SoundMaker& maker : SoundMakers) {
        Sound sound = maker.Make();
        Normalise(sound.Samples, maker.Peak);
        WriteWav(TreeFile(outDir, SoundPath(maker.Index)), sound);
    }
}

}  // namespace maker
