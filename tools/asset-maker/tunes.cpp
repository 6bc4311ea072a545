// The two short tunes on a brass-like voice: the fanfare of a won level and the falling
// phrase of a lost game.
#include <algorithm>

#include "Sounds.h"
#include "Synth.h"

namespace maker {
namespace {

struct BrassNote {
    float Start, Length, Note, Amplitude;
    float Slide = 0;  // semitones the pitch falls over the note
    float Wah = 0;    // how much the tone darkens again after the attack
};

// Additive harmonics whose brightness follows the loudness, as a horn's does.
void AddBrass(std::vector<float>& out, int rate, const BrassNote& n) {
    int begin = int(n.Start * rate), count = int((n.Length + 0.25f) * rate);
    double phase = 0;
    for (int i = 0; i < count && begin + i < int(out.size()); ++i) {
        float t = float(i) / rate;
        float attack = std::min(1.0f, t / 0.03f);
        float release = t < n.Length ? 1.0f : std::exp(-(t - n.Length) / 0.06f);
        float vibrato = t > 0.18f ? 0.004f * Sine(5.5 * t) * std::min(1.0f, (t - 0.18f) / 0.2f) : 0.0f;
        float pitch = n.Note - n.Slide * std::min(1.0f, t / n.Length);
        phase += NoteFrequency(pitch) * (1 + vibrato) / rate;
        float bright = attack * release * (1 - n.Wah * std::min(1.0f, t / std::max(0.05f, n.Length)));
        float s = 0;
        for (int k = 1; k <= 10; ++k) s += Sine(phase * k) / float(k) * std::exp(-(k - 1) * (1.25f - bright));
        out[begin + i] += n.Amplitude * attack * release * s;
    }
}

Sound Render(float seconds, const std::vector<BrassNote>& notes) {
    Sound sound;
    sound.Rate = EffectRate;
    sound.Samples.assign(size_t(seconds * EffectRate), 0.0f);
    for (const BrassNote& n : notes) AddBrass(sound.Samples, EffectRate, n);
    FadeEnds(sound.Samples, 40, 1500);
    return sound;
}

}  // namespace

Sound MakeLevelFanfare() {
    // C E G, then a held C over a C major chord.
    return Render(1.9f, {{0.00f, 0.12f, 72, 0.5f},
                         {0.15f, 0.12f, 76, 0.5f},
                         {0.30f, 0.12f, 79, 0.5f},
                         {0.45f, 1.10f, 84, 0.55f},
                         {0.45f, 1.10f, 67, 0.28f},
                         {0.45f, 1.10f, 72, 0.28f},
                         {0.45f, 1.10f, 76, 0.28f}});
}

Sound MakeGameOverPhrase() {
    // Three falling steps and a long last note that droops, each darkening as it sounds.
    return Render(3.2f, {{0.00f, 0.36f, 67, 0.6f, 0.2f, 0.6f},
                         {0.42f, 0.36f, 66, 0.6f, 0.2f, 0.6f},
                         {0.84f, 0.36f, 65, 0.6f, 0.2f, 0.6f},
                         {1.26f, 1.50f, 64, 0.65f, 1.0f, 0.8f},
                         {1.26f, 1.50f, 52, 0.3f, 1.0f, 0.8f}});
}

}  // namespace maker
