// SDL's drivers through its hints: an environment variable beats an ordinary hint, so the
// dummy driver is set with the overriding priority and a real device drops it again.
#include <SDL.h>

#include "SdlDrivers.h"

namespace platform {

void ChooseSdlDriver(const char* hint, bool dummy) {
    if (dummy)
        SDL_SetHintWithPriority(hint, "dummy", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(hint);
}

}  // namespace platform
