// Fuzzes the wave loader as the start-up uses it: a file loaded into a wave item and made
// ready to play on a sound device (SDL's dummy driver, which decodes like a real one).
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/sound/Sound.h"
#include "platform/system/Error.h"

namespace {

platform::SoundDevice& Device() {
    static platform::SoundDevice* device = [] {
        auto* opened = new platform::SoundDevice(platform::Devices::Dummy);  // kept for the whole run
        opened->Initialize();
        if (!opened->IsOpen()) std::abort();
        return opened;
    }();
    return *device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzInput input;
    platform::WaveList list(&Device());
    platform::WaveItem& item = list.Add();
    try {
        item.LoadFromFile(input.Hold(data, size));
        item.Restore();
    } catch (const platform::Error&) {
    }
    return 0;
}
