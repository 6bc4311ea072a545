// The music, "Sound": 48 bars in A minor at 128 beats a minute (90 seconds) in three
// sections of 16 bars: the tune (A); a calmer middle (B) on another progression, with a
// bell lead, half-time drums, a slower bass and an eighth-note arpeggio; and the tune again
// (A'), the arpeggio all through and the lead doubled an octave down in its last eight bars.
// Every note is mixed round a circular buffer: a tail that runs past the end sounds at the
// start, so the loop joins as if it had always played.
#include <algorithm>
#include <sstream>
#include <string>

#include "Sounds.h"
#include "Synth.h"

namespace maker {
namespace {

constexpr int Rate = 22050;
constexpr int SectionBars = 16;
constexpr int Bars = 3 * SectionBars;
constexpr double BeatFrames = Rate * 60 / 128.0;
constexpr double EighthFrames = BeatFrames / 2;
// 48 bars of four beats at 128 a minute are exactly 90 seconds of frames.
constexpr int LoopFrames = int(Bars * 4 * BeatFrames);
static_assert(LoopFrames == 90 * Rate);

enum class Section { Tune, Middle, Return };
Section SectionOf(int bar) {
    return bar < SectionBars ? Section::Tune : bar < 2 * SectionBars ? Section::Middle : Section::Return;
}

struct Track {
    std::vector<float> Left = std::vector<float>(LoopFrames), Right = std::vector<float>(LoopFrames);
    // Adds a voice from frame start on; pan -1 left .. 1 right.
    template <class Voice>
    void Add(long start, int count, float pan, Voice voice) {
        float left = std::sqrt(0.5f * (1 - pan)), right = std::sqrt(0.5f * (1 + pan));
        for (int i = 0; i < count; ++i) {
            float s = voice(float(i) / Rate);
            size_t at = size_t(((start + i) % LoopFrames + LoopFrames) % LoopFrames);
            Left[at] += s * left;
            Right[at] += s * right;
        }
    }
};

long EighthStart(double eighth) { return std::lround(eighth * EighthFrames); }

// "E5" -> 76; "G#4" -> 68.
int ParseNote(const std::string& name) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int note = semitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') note += 1, ++at;
    return note + 12 * (std::stoi(name.substr(at)) + 1);
}

struct Chord {
    int Root;  // pitch class, 0 = C
    bool Minor;
};
const Chord TuneChords[SectionBars] = {{9, true},  {5, false}, {0, false}, {7, false}, {9, true}, {5, false},
                                       {0, false}, {7, false}, {5, false}, {7, false}, {4, true}, {9, true},
                                       {2, true},  {5, false}, {7, false}, {4, false}};
// The middle starts from the subdominant and changes chord every two bars at first.
const Chord MiddleChords[SectionBars] = {{2, true},  {2, true},  {9, true},  {9, true},  {5, false}, {7, false},
                                         {0, false}, {4, false}, {2, true},  {7, false}, {0, false}, {5, false},
                                         {2, true},  {9, true},  {4, false}, {4, false}};
const Chord& ChordOf(int bar) {
    return SectionOf(bar) == Section::Middle ? MiddleChords[bar % SectionBars] : TuneChords[bar % SectionBars];
}

// The tunes, a bar a line, each note with its length in eighths ("-" rests).
const char* const TuneMelody[SectionBars] = {
    "E5:2 A5:2 G5:1 E5:1 C5:2", "F5:3 E5:1 C5:2 A4:2",      "G4:2 C5:2 E5:2 G5:2", "D5:3 B4:1 G4:4",
    "A4:1 C5:1 E5:2 A5:3 B5:1", "C6:2 A5:2 F5:2 A5:2",      "G5:3 E5:1 C5:2 E5:2", "D5:6 -:2",
    "A5:2 G5:1 F5:1 C5:2 F5:2", "G5:2 F5:1 D5:1 B4:2 D5:2", "E5:2 G5:2 B5:3 A5:1", "A5:4 E5:2 C5:2",
    "D5:2 F5:2 A5:2 D6:2",      "C6:3 A5:1 F5:2 A5:2",      "B5:2 G5:2 D5:2 B4:2", "G#5:3 E5:1 B4:2 G#4:2",
};
// Lower and slower than the tune, for the bell.
const char* const MiddleMelody[SectionBars] = {
    "A4:3 F4:1 D4:2 F4:2", "A4:2 D5:2 C5:2 A4:2", "C5:6 B4:1 A4:1",      "E4:4 -:2 A4:1 B4:1",
    "C5:3 A4:1 F4:2 A4:2", "B4:3 G4:1 D5:4",      "C5:2 E5:2 G5:2 E5:2", "B4:3 G#4:1 E4:4",
    "F5:3 E5:1 D5:2 A4:2", "B4:3 D5:1 G5:4",      "E5:3 D5:1 C5:2 G4:2", "A4:3 C5:1 F5:4",
    "D5:2 F5:2 A5:2 F5:2", "E5:4 C5:2 A4:2",      "B4:3 C5:1 D5:2 B4:2", "G#4:3 B4:1 D5:2 G#4:2",
};

// Calls note(start eighth, MIDI note, length in eighths) for every note of the bar.
template <class Note>
void ForEachNote(const char* bar, double firstEighth, Note note) {
    std::istringstream tokens(bar);
    std::string token;
    double eighth = firstEighth;
    while (tokens >> token) {
        size_t colon = token.find(':');
        int length = std::stoi(token.substr(colon + 1));
        std::string name = token.substr(0, colon);
        if (name != "-") note(eighth, ParseNote(name), length);
        eighth += length;
    }
}

// The tune's voice: a reedy tone of a few harmonics with a delayed vibrato.
void AddReed(Track& lead, double eighth, int note, int length, float amplitude) {
    float f = NoteFrequency(float(note));
    float seconds = float(length * EighthFrames) / Rate * 0.92f;
    lead.Add(EighthStart(eighth), int((seconds + 0.2f) * Rate), 0.15f, [=, p = 0.0](float t) mutable {
        float vibrato = t > 0.2f ? 0.005f * Sine(5.2 * t) * std::min(1.0f, (t - 0.2f) * 4) : 0;
        p += f * (1 + vibrato) / Rate;
        float s = Sine(p) + 0.35f * Sine(2 * p) + 0.28f * Sine(3 * p) + 0.1f * Sine(4 * p) + 0.08f * Sine(5 * p);
        float env = std::min(1.0f, t / 0.012f) * (0.7f + 0.3f * std::exp(-t / 0.12f));
        if (t > seconds) env *= std::exp(-(t - seconds) / 0.05f);
        return amplitude * env * s;
    });
}

// The middle's voice: a soft electric bell, one sine bending another, brighter as it strikes.
void AddBell(Track& lead, double eighth, int note, int length) {
    float f = NoteFrequency(float(note));
    float seconds = float(length * EighthFrames) / Rate;
    lead.Add(EighthStart(eighth), int((seconds + 0.6f) * Rate), -0.1f, [=](float t) {
        float index = 0.25f + 0.9f * std::exp(-t / 0.25f);
        float s = Sine(f * t + index * Sine(f * t) / TwoPi) + 0.12f * Sine(4 * f * t) * std::exp(-t / 0.08f);
        float env = std::min(1.0f, t / 0.004f) * std::exp(-t / 1.1f);
        if (t > seconds) env *= std::exp(-(t - seconds) / 0.12f);
        return 0.25f * env * s;
    });
}

void AddLead(Track& lead) {
    for (int bar = 0; bar < Bars; ++bar) {
        Section section = SectionOf(bar);
        double first = bar * 8;
        if (section == Section::Middle) {
            ForEachNote(MiddleMelody[bar % SectionBars], first,
                        [&](double e, int note, int length) { AddBell(lead, e, note, length); });
            continue;
        }
        // The return doubles the tune an octave down for its last eight bars.
        bool doubled = section == Section::Return && bar % SectionBars >= 8;
        ForEachNote(TuneMelody[bar % SectionBars], first, [&](double e, int note, int length) {
            AddReed(lead, e, note, length, 0.2f);
            if (doubled) AddReed(lead, e, note - 12, length, 0.07f);
        });
    }
}

// A ping-pong echo round the loop: two passes so the echoes of the end reach the start.
void AddEcho(Track& mix, const Track& dry, int delay, float feedback) {
    std::vector<float> left(LoopFrames), right(LoopFrames);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < LoopFrames; ++i) {
            int from = (i - delay + LoopFrames) % LoopFrames;
            left[i] = feedback * (dry.Right[from] + right[from]);
            right[i] = feedback * (dry.Left[from] + left[from]);
        }
    for (int i = 0; i < LoopFrames; ++i) {
        mix.Left[i] += dry.Left[i] + 0.6f * left[i];
        mix.Right[i] += dry.Right[i] + 0.6f * right[i];
    }
}

// A small room (four damped combs and two all-passes per side, after Schroeder), run
// twice round the loop so that the room's tail at the end rings on into the start.
class Room {
public:
    explicit Room(int spread) {
        const int combs[4] = {1116, 1188, 1277, 1356}, passes[2] = {556, 441};
        for (int i = 0; i < 4; ++i) combs_[i].Buffer.assign(size_t(combs[i] / 2 + spread), 0.0f);
        for (int i = 0; i < 2; ++i) passes_[i].Buffer.assign(size_t(passes[i] / 2 + spread), 0.0f);
    }
    float Process(float x) {
        float out = 0;
        for (Delay& c : combs_) {
            float y = c.Buffer[c.At];
            c.Low = y * 0.7f + c.Low * 0.3f;
            c.Buffer[c.At] = x + c.Low * 0.78f;
            c.At = (c.At + 1) % c.Buffer.size();
            out += y;
        }
        for (Delay& a : passes_) {
            float y = a.Buffer[a.At];
            a.Buffer[a.At] = out + y * 0.5f;
            a.At = (a.At + 1) % a.Buffer.size();
            out = y - out;
        }
        return out * 0.25f;
    }

private:
    struct Delay {
        std::vector<float> Buffer;
        size_t At = 0;
        float Low = 0;
    };
    Delay combs_[4], passes_[2];
};

void AddRoom(Track& mix, const Track& send, float wet) {
    Room left(0), right(23);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < LoopFrames; ++i) {
            float l = left.Process(send.Left[i]), r = right.Process(send.Right[i]);
            if (pass == 1) mix.Left[i] += wet * l, mix.Right[i] += wet * r;
        }
}

int InRange(int pitchClass, int low) { return low + ((pitchClass - low) % 12 + 12) % 12; }

constexpr float BarSeconds = float(8 * EighthFrames / Rate);

void AddPad(Track& mix) {
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = ChordOf(bar);
        int root = InRange(chord.Root, 55);
        int notes[3] = {root, root + (chord.Minor ? 3 : 4), root + 7};
        // Under the bell the pad carries more of the harmony.
        float amplitude = SectionOf(bar) == Section::Middle ? 0.065f : 0.05f;
        for (int k = 0; k < 3; ++k) {
            float f = NoteFrequency(float(notes[k]));
            for (int side = -1; side <= 1; side += 2) {
                float detune = 1 + 0.0012f * side;
                mix.Add(EighthStart(bar * 8), int((BarSeconds + 0.6f) * Rate), 0.6f * side, [=](float t) {
                    double p = f * detune * t;
                    float env =
                        std::min(1.0f, t / 0.35f) * (t > BarSeconds ? std::exp(-(t - BarSeconds) / 0.18f) : 1.0f);
                    return amplitude * env * (Sine(p) + 0.3f * Sine(2 * p) + 0.12f * Sine(3 * p));
                });
            }
        }
    }
}

// A plucked bass; a slower pluck rings on through its longer notes.
void AddBassNote(Track& mix, double eighth, int note, double eighths, float slowness) {
    float f = NoteFrequency(float(note));
    float seconds = float(eighths * EighthFrames) / Rate * 0.85f;
    mix.Add(EighthStart(eighth), int((seconds + 0.08f) * Rate), 0, [=](float t) {
        float s = 0;
        for (int k = 1; k <= 7; ++k) s += Sine(f * k * t) / float(k) * std::exp(-t * (2 + 5.0f * k) / slowness);
        float env = std::min(1.0f, t / 0.004f) * (t > seconds ? std::exp(-(t - seconds) / 0.02f) : 1.0f);
        return 0.42f * env * s;
    });
}

void AddBass(Track& mix) {
    const int pattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};  // eighths
    struct Held {
        int Eighth, Interval, Length;
    };
    const Held held[4] = {{0, 0, 3}, {3, 0, 1}, {4, 7, 2}, {6, 12, 2}};  // the middle's longer notes
    for (int bar = 0; bar < Bars; ++bar) {
        int root = InRange(ChordOf(bar).Root, 36);
        if (SectionOf(bar) == Section::Middle) {
            for (const Held& h : held) AddBassNote(mix, bar * 8 + h.Eighth, root + h.Interval, h.Length, 2.5f);
        } else {
            for (int e = 0; e < 8; ++e) AddBassNote(mix, bar * 8 + e, root + pattern[e], 1, 1);
        }
    }
}

void AddArpNote(Track& mix, double eighth, int note, float pan, float amplitude, float decay) {
    float f = NoteFrequency(float(note));
    mix.Add(EighthStart(eighth), int(decay * 3.5f * Rate), pan, [=](float t) {
        return amplitude * std::min(1.0f, t / 0.003f) * std::exp(-t / decay) * (Sine(f * t) + 0.2f * Sine(3 * f * t));
    });
}

void AddArpeggio(Track& mix) {
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = ChordOf(bar);
        Section section = SectionOf(bar);
        if (section == Section::Middle) {
            // Eighths a fifth lower, rising and falling, longer and closer to the middle.
            int root = InRange(chord.Root, 60);
            int notes[4] = {root, root + (chord.Minor ? 3 : 4), root + 7, root + 12};
            const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            for (int e = 0; e < 8; ++e)
                AddArpNote(mix, bar * 8 + e, notes[order[e]], e % 2 ? 0.35f : -0.35f, 0.055f, 0.16f);
            continue;
        }
        // The chord's notes in sixteenths, high and soft, swinging left and right: in the
        // tune's second half and all through its return.
        if (section == Section::Tune && bar < 8) continue;
        int root = InRange(chord.Root, 67);
        int notes[4] = {root, root + (chord.Minor ? 3 : 4), root + 7, root + 12};
        for (int s = 0; s < 16; ++s)
            AddArpNote(mix, bar * 8 + s * 0.5, notes[(s * 3) % 4], s % 2 ? 0.55f : -0.55f, 0.05f, 0.09f);
    }
}

void AddKick(Track& mix, double eighth) {
    mix.Add(EighthStart(eighth), int(0.35f * Rate), 0, [phase = 0.0](float t) mutable {
        phase += (48 + 95 * std::exp(-t / 0.028f)) / Rate;
        return 0.55f * std::exp(-t / 0.13f) * Sine(phase) * std::min(1.0f, t / 0.001f);
    });
}

void AddSnare(Track& mix, double eighth, float amplitude, uint64_t seed) {
    mix.Add(EighthStart(eighth), int(0.3f * Rate), 0.05f,
            [rng = Rng(seed), band = Biquad::BandPass(Rate, 1900, 0.9f), amplitude](float t) mutable {
                float noise = band.Process(rng.Signed()) * 1.8f * std::exp(-t / 0.07f);
                float body = Sine(185 * t) * std::exp(-t / 0.045f) * 0.6f;
                return amplitude * (noise + body) * std::min(1.0f, t / 0.001f);
            });
}

void AddHat(Track& mix, double eighth, float amplitude, float decay, uint64_t seed) {
    mix.Add(EighthStart(eighth), int((decay * 6 + 0.01f) * Rate), -0.3f,
            [rng = Rng(seed), high = Biquad::HighPass(Rate, 7000, 0.7f), amplitude, decay](float t) mutable {
                return amplitude * high.Process(rng.Signed()) * std::exp(-t / decay);
            });
}

// The tune's beat: kick on one and three, snare on two and four once the intro is over.
void AddBackBeatBar(Track& mix, int bar, bool snare, uint64_t& seed) {
    double b = bar * 8;
    AddKick(mix, b);
    AddKick(mix, b + 4);
    if (bar % 2 == 1) AddKick(mix, b + 5);
    if (snare) {
        AddSnare(mix, b + 2, 0.32f, ++seed);
        AddSnare(mix, b + 6, 0.32f, ++seed);
    }
    for (int e = 0; e < 8; ++e) {
        bool open = e == 7 && bar % 4 == 3;
        AddHat(mix, b + e, e % 2 ? 0.16f : 0.09f, open ? 0.07f : 0.012f, ++seed);
    }
}

// The middle's beat in half time: one kick and one soft snare a bar, hats on the beats.
void AddHalfTimeBar(Track& mix, int bar, uint64_t& seed) {
    double b = bar * 8;
    AddKick(mix, b);
    if (bar % 2 == 1) AddKick(mix, b + 3);
    AddSnare(mix, b + 4, 0.24f, ++seed);
    for (int e = 0; e < 8; ++e) {
        bool open = e == 7 && bar % 4 == 3;
        AddHat(mix, b + e, e % 2 ? 0.05f : 0.12f, open ? 0.07f : 0.02f, ++seed);
    }
}

void AddDrums(Track& mix) {
    uint64_t seed = 100;
    for (int bar = 0; bar < Bars; ++bar) {
        double b = bar * 8;
        if (SectionOf(bar) == Section::Middle) {
            AddHalfTimeBar(mix, bar, seed);
        } else {
            AddBackBeatBar(mix, bar, bar >= 4, seed);
        }
        if (bar % SectionBars == SectionBars - 1)  // a fill into the next section, or back to the top
            for (double e = 6.5; e < 8; e += 0.5) AddSnare(mix, b + e, 0.2f + 0.05f * float(e - 6.5), ++seed);
        if (bar % 8 == 0) AddHat(mix, b, 0.3f, 0.35f, ++seed);  // a cymbal every eight bars
    }
}

}  // namespace

Sound MakeMusic() {
    Track mix, lead, tonal;
    AddLead(lead);
    AddEcho(tonal, lead, int(std::lround(3 * EighthFrames / 2)), 0.33f);  // a dotted eighth
    AddPad(tonal);
    AddArpeggio(tonal);
    AddRoom(mix, tonal, 0.6f);
    for (int i = 0; i < LoopFrames; ++i) mix.Left[i] += tonal.Left[i], mix.Right[i] += tonal.Right[i];
    AddBass(mix);
    AddDrums(mix);
    Sound sound;
    sound.Rate = Rate;
    sound.Channels = 2;
    sound.Samples.resize(size_t(LoopFrames) * 2);
    for (int i = 0; i < LoopFrames; ++i) {
        sound.Samples[2 * i] = mix.Left[i];
        sound.Samples[2 * i + 1] = mix.Right[i];
    }
    return sound;
}

}  // namespace maker
