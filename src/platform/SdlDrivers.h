// The SDL driver of a subsystem, chosen by the platform before the subsystem starts.
#pragma once

namespace platform {

// dummy: SDL's dummy driver, whatever the environment names. Otherwise SDL's own choice,
// or the driver the player names in the hint's environment variable.
void ChooseSdlDriver(const char* hint, bool dummy);

}  // namespace platform
