// Which devices a form is given, chosen once where the form is made.
#pragma once

namespace platform {

enum class Devices {
    // A window on the machine's display and its sound card, as SDL finds them (or as the
    // player names them in SDL_VIDEODRIVER and SDL_AUDIODRIVER): the game.
    Real,
    // The real window and sound code on SDL's dummy drivers, whatever the environment
    // names: nothing is shown or heard, but the window's presenting and the event loop's
    // waits run as in a window (benchmarks, tests of the window).
    Invisible,
    // No window, only the screen surface, and the mixer on SDL's dummy audio driver: the
    // script runner and the tests.
    Dummy,
};

}  // namespace platform
