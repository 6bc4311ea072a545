// The options screen's lines, one row each: the screen draws them, its keys step through
// and change them, and its tests read them.
#pragma once

#include <span>
#include <string>

#include "app/Form.h"

// A volume slider's step, and its lowest place (the highest is 0), in hundredths of a
// decibel. The lowest place is silence; the step above it plays at -38 dB.
constexpr int VolumeStep = 200;
constexpr int QuietestVolume = platform::SilentVolume;

// Every sound but the music at this volume, as the "Sounds" slider sets it.
void SetEffectsVolume(TForm1& form, int volume);

// What stands at a line's left, 45 pixels right of PanelX: the 114 x 15 slider bar with its
// knob, or a text in bold blue.
enum class OptionControl { Slider, Text };

struct OptionLine {
    const char* Name = "";  // right of the control, ending 291 pixels right of PanelX
    int Top = 0;            // of the control and the name, below PanelY; the frame is 5 more all round
    OptionControl Control = OptionControl::Text;
    int (*Volume)(const TForm1&) = nullptr;         // a slider's: -4000 (knob at the left) .. 0
    std::string (*Text)(const TForm1&) = nullptr;   // a text's words
    void (*Change)(TForm1&, bool lower) = nullptr;  // Left (lower) or Right on the line
};

// From the top down; MenuIndex k selects line k - 1 of these.
std::span<const OptionLine> OptionLines();
