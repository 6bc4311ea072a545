// Writes the Sound folder: each sound normalised to its own peak, so that the music, a
// background sound and an effect playing together still stay below full scale.
#include "Sounds.h"

#include "Parts.h"
#include "Synth.h"

namespace assets {

void WriteSounds(const std::string& outDir) {
    struct Entry {
        const char* Name;
        Sound (*Make)();
        float Peak;  // the background sounds sit under the music, the music under the effects
    };
    const Entry entries[] = {
        {"Select", MakeSelect, 0.45f},   {"Level", MakeLevelFanfare, 0.5f},  {"Put", MakePut, 0.4f},
        {"Break", MakeBreak, 0.45f},     {"GameOver", MakeGameOverPhrase, 0.5f}, {"Sound", MakeMusic, 0.45f},
        {"HVYBELL", MakeHeavyBell, 0.3f}, {"SIREN", MakeSiren, 0.28f},         {"HELILOOP", MakeHeliLoop, 0.3f},
    };
    std::string folder = outDir + "/Sound";
    MakeFolder(folder);
    for (const Entry& entry : entries) {
        Sound sound = entry.Make();
        Normalise(sound.Samples, entry.Peak);
        WriteWav(folder + "/" + entry.Name + ".wav", sound);
    }
}

}  // namespace assets
