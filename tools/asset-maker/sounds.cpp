// Writes the Sound folder: every sound normalised to the same peak, below full scale so
// that nothing clips.
#include "Sounds.h"

#include "Parts.h"
#include "Synth.h"

namespace assets {

void WriteSounds(const std::string& outDir) {
    struct Entry {
        const char* Name;
        Sound (*Make)();
    };
    const Entry entries[] = {
        {"Select", MakeSelect},           {"Level", MakeLevelFanfare}, {"Put", MakePut},           {"Break", MakeBreak},
        {"GameOver", MakeGameOverPhrase}, {"Sound", MakeMusic},        {"HVYBELL", MakeHeavyBell}, {"SIREN", MakeSiren},
        {"HELILOOP", MakeHeliLoop},
    };
    std::string folder = outDir + "/Sound";
    MakeFolder(folder);
    for (const Entry& entry : entries) {
        Sound sound = entry.Make();
        Normalise(sound.Samples, 0.89f);
        WriteWav(folder + "/" + entry.Name + ".wav", sound);
    }
}

}  // namespace assets
