// Routes from the title menu to every screen, found by playing the game: from each place
// reached (a screen with its selected line), every key the keyboard gives and a few longer
// inputs of a player: frames passing, the console's NEXT, play with no life left. The random walks start legs on these
// routes, so that they reach every screen up to LastScreen by construction, whatever key leads there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/FormFixture.h"

struct RouteStep {
    enum Kind : uint8_t { Key, Frames, ConsoleNext, NoLivesLeft } What;
    uint16_t Code = 0;  // the key of a Key step
};
using Route = std::vector<RouteStep>;

// Plays the step on the form (a ProgramEnd of the game goes through).
void Take(const RouteStep& step, HeadlessForm& form);
void Follow(const Route& route, HeadlessForm& form);

// One route per GameState value, from a form fresh on the title menu; none for gsNone and for
// a screen that no route reached. Found once per test program.
const std::array<std::optional<Route>, LastScreen + 1>& ScreenRoutes();
